// The migrator loop and the generic steps.
#include "KelvoInteropKit/formats/DocumentFormatMigration.hpp"

#include "KelvoInteropKit/formats/DocumentFormatError.hpp"
#include "KelvoInteropKit/formats/MotionMigrations.hpp"
#include "KelvoPlatform/UUID.hpp"

namespace kelvo::interop {

using json::JSONObject;
using json::JSONValue;

bool DocumentFormatMigration::applies(const DocumentFormat& format) const {
    auto ids = formatIdentifiers();
    return !ids || ids->contains(format.identifier);
}

OptionalFieldsOnlyMigration::OptionalFieldsOnlyMigration(
    int64_t fromVersion, std::optional<std::set<std::string>> formatIdentifiers, std::string versionKey,
    std::string summary)
    : fromVersion_(fromVersion)
    , formatIdentifiers_(std::move(formatIdentifiers))
    , versionKey_(std::move(versionKey))
    , summary_(std::move(summary)) {}

void OptionalFieldsOnlyMigration::migrate(MigrationPayload& payload) const {
    payload.meta.set(versionKey_, JSONValue::integer(fromVersion_ + 1));
}

std::optional<std::set<std::string>> UnversionedToV1Migration::formatIdentifiers() const {
    return std::set<std::string>{"qvd",     "qvtext",    "qvsheet", "qvdesign",
                                 "qvphoto", "qvpublish", "qvcode",  "qvoffice"};
}

namespace {
bool isNonEmptyString(const JSONValue* v) {
    return v && v->asString() && !v->asString()->empty();
}
} // namespace

void UnversionedToV1Migration::migrate(MigrationPayload& payload) const {
    auto& meta = payload.meta;
    meta.set("version", JSONValue::integer(1));
    if (!isNonEmptyString(meta.get("document_id")))
        meta.set("document_id", UUID::generate().lowercaseString());
    if (!isNonEmptyString(meta.get("color_profile"))) meta.set("color_profile", "sRGB");
    for (const char* key : {"app", "app_version", "author", "title"})
        if (!meta.contains(key)) meta.set(key, "");

    auto* metadataValue = payload.document.get("metadata");
    if (!metadataValue || !metadataValue->asObject()) return;
    JSONObject metadata = *metadataValue->asObject();
    metadata.set("version", JSONValue::integer(1));
    for (const char* key : {"document_id", "color_profile", "app", "app_version"}) {
        if (metadata.contains(key)) continue;
        if (auto* v = meta.get(key)) metadata.set(key, *v);
    }
    payload.document.set("metadata", std::move(metadata));
}

DocumentFormatMigrator::DocumentFormatMigrator(std::vector<MigrationStep> migrations)
    : migrations_(std::move(migrations)) {}

void DocumentFormatMigrator::registerMigration(MigrationStep migration) {
    std::lock_guard lock(mutex_);
    migrations_.push_back(std::move(migration));
}

MigrationStep DocumentFormatMigrator::migration(int64_t fromVersion, const DocumentFormat& format) const {
    std::lock_guard lock(mutex_);
    for (const auto& m : migrations_)
        if (m->fromVersion() == fromVersion && m->applies(format)) return m;
    return nullptr;
}

std::vector<AppliedMigration> DocumentFormatMigrator::migrate(MigrationPayload& payload,
                                                              const DocumentFormat& format,
                                                              int64_t fromVersion,
                                                              const std::string& fileName) const {
    std::vector<AppliedMigration> applied;
    for (int64_t v = fromVersion; v < format.currentVersion; ++v) {
        auto step = migration(v, format); // the lock is released before the step runs
        if (!step) throw DocumentFormatError::missingMigration(fileName, format, v, v + 1);
        MigrationPayload copy = payload;
        copy.sourceVersion = v;
        try {
            step->migrate(copy);
        } catch (const DocumentFormatError& e) {
            // A step that read bytes without a path could not name the file; a message naming no file
            // would leave the user guessing which one failed. Everything else passes on as thrown.
            if (e.kind() == DocumentFormatError::Kind::migrationFailed && e.fileName().empty())
                throw DocumentFormatError::migrationFailed(fileName, e.version(), e.toVersion(), e.detail());
            throw;
        } catch (const std::exception& e) {
            // The user's text of a suite error, not its internal what().
            throw DocumentFormatError::migrationFailed(fileName, v, v + 1, errorText(e));
        } catch (...) {
            // A step's failure of any type is one format error, never an escape past the reader.
            throw DocumentFormatError::migrationFailed(fileName, v, v + 1, "unbekannter Fehler");
        }
        payload = std::move(copy);
        applied.push_back({v, v + 1, step->summary()});
    }
    return applied;
}

const std::vector<MigrationStep>& DocumentFormatMigrator::builtIn() {
    static const std::vector<MigrationStep> steps = [] {
        const std::set<std::string> motion{"qvmotion"};
        return std::vector<MigrationStep>{
            std::make_shared<UnversionedToV1Migration>(),
            std::make_shared<OptionalFieldsOnlyMigration>(
                0, std::set<std::string>{"brandkit", "version-manifest", "template-index"}, "version",
                "JSON-Datei ohne Versionsangabe auf Version 1 gehoben"),
            std::make_shared<MotionPrototypeToSchema1Migration>(),
            std::make_shared<MotionSchema1To2Migration>(),
            std::make_shared<OptionalFieldsOnlyMigration>(
                2, motion, "schemaVersion", "KelvoMotion-Schema 2 → 3 (optionale Untertitelspuren ergänzt)"),
            std::make_shared<OptionalFieldsOnlyMigration>(
                3, motion, "schemaVersion", "KelvoMotion-Schema 3 → 4 (nur optionale Felder ergänzt)"),
            std::make_shared<OptionalFieldsOnlyMigration>(
                4, motion, "schemaVersion",
                "KelvoMotion-Schema 4 → 5 (optionale Projekt-Kategorien ergänzt)"),
            std::make_shared<MotionFlatToContainerMigration>(),
            std::make_shared<OptionalFieldsOnlyMigration>(6, motion, "version",
                                                          "KelvoMotion 6 → 7 (Pre-Kompositionen ergänzt)"),
        };
    }();
    return steps;
}

DocumentFormatMigrator& DocumentFormatMigrator::shared() {
    static DocumentFormatMigrator migrator(builtIn());
    return migrator;
}

} // namespace kelvo::interop
