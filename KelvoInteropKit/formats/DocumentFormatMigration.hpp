// One-step format migrations, the payload they rewrite, and the migrator that chains them.
#pragma once

#include "KelvoInteropKit/formats/ContainerEntries.hpp"
#include "KelvoInteropKit/formats/DocumentFormat.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::interop {

struct MigrationPayload {
    MigrationPayload(json::JSONObject meta, json::JSONObject document, ContainerEntries entries,
                     int64_t sourceVersion, std::optional<std::filesystem::path> sourceURL,
                     bool isLegacyFlatSource)
        : meta(std::move(meta))
        , document(std::move(document))
        , entries(std::move(entries))
        , sourceVersion(sourceVersion)
        , sourceURL(std::move(sourceURL))
        , isLegacyFlatSource(isLegacyFlatSource) {}

    json::JSONObject meta;     // "meta.json", or a flat file's root
    json::JSONObject document; // "document.json"; empty for a flat file
    ContainerEntries entries;
    int64_t sourceVersion; // set by the migrator before each step
    std::optional<std::filesystem::path> sourceURL;
    bool isLegacyFlatSource;
};

struct AppliedMigration {
    int64_t fromVersion = 0;
    int64_t toVersion = 0;
    std::string summary;
    bool operator==(const AppliedMigration&) const = default;
};

// One step from fromVersion() to fromVersion() + 1.
class DocumentFormatMigration {
public:
    virtual ~DocumentFormatMigration() = default;
    virtual int64_t fromVersion() const = 0;
    // None: every format.
    virtual std::optional<std::set<std::string>> formatIdentifiers() const = 0;
    virtual std::string summary() const = 0;
    // Rewrites meta, document and entries; throws on failure.
    virtual void migrate(MigrationPayload& payload) const = 0;

    int64_t toVersion() const { return fromVersion() + 1; }
    bool applies(const DocumentFormat& format) const;
};

using MigrationStep = std::shared_ptr<const DocumentFormatMigration>;

// Sets the payload's version key to fromVersion + 1 in meta and nothing else.
class OptionalFieldsOnlyMigration : public DocumentFormatMigration {
public:
    OptionalFieldsOnlyMigration(int64_t fromVersion, std::optional<std::set<std::string>> formatIdentifiers,
                                std::string versionKey, std::string summary);
    int64_t fromVersion() const override { return fromVersion_; }
    std::optional<std::set<std::string>> formatIdentifiers() const override { return formatIdentifiers_; }
    std::string summary() const override { return summary_; }
    void migrate(MigrationPayload& payload) const override;
    const std::string& versionKey() const { return versionKey_; }

private:
    int64_t fromVersion_;
    std::optional<std::set<std::string>> formatIdentifiers_;
    std::string versionKey_;
    std::string summary_;
};

// Unversioned containers of the eight plain suite formats to version 1.
class UnversionedToV1Migration : public DocumentFormatMigration {
public:
    int64_t fromVersion() const override { return 0; }
    std::optional<std::set<std::string>> formatIdentifiers() const override;
    std::string summary() const override {
        return "Container ohne Versionsangabe auf Formatversion 1 gehoben";
    }
    void migrate(MigrationPayload& payload) const override;
};

class DocumentFormatMigrator {
public:
    explicit DocumentFormatMigrator(std::vector<MigrationStep> migrations);

    // Appended at the end; an earlier step of the same version and format keeps winning.
    void registerMigration(MigrationStep migration);
    // First step in list order for this version and format.
    MigrationStep migration(int64_t fromVersion, const DocumentFormat& format) const;

    // Lifts the payload step by step to the format's current version. Throws missingMigration when
    // a step is absent, passes DocumentFormatErrors through and wraps other errors as
    // migrationFailed; the payload then keeps the state after the last successful step.
    std::vector<AppliedMigration> migrate(MigrationPayload& payload, const DocumentFormat& format,
                                          int64_t fromVersion, const std::string& fileName) const;

    // The nine built-in steps, in registration order.
    static const std::vector<MigrationStep>& builtIn();
    static DocumentFormatMigrator& shared();

private:
    mutable std::mutex mutex_;
    std::vector<MigrationStep> migrations_;
};

} // namespace kelvo::interop
