// Reading and writing flat JSON suite files.
#include "formats/VersionedJSONFile.hpp"

#include "AtomicFile.hpp"
#include "KelvoDokumentSperre.hpp"
#include "formats/DocumentFormatError.hpp"

namespace kelvo::interop {

using json::JSONValue;

VersionedJSONFile VersionedJSONFile::read(const Bytes& data, const std::string& fileName,
                                          const DocumentFormat& format,
                                          const DocumentFormatMigrator& migrator) {
    JSONValue value;
    try {
        value = JSONValue::parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    } catch (const JSONValue::ParseError& e) {
        throw DocumentFormatError::corruptJSON(fileName, fileName,
                                               e.reason + " (Position " + std::to_string(e.offset) + ")");
    }
    if (!value.asObject()) throw DocumentFormatError::corruptJSON(fileName, fileName, "kein JSON-Objekt");
    VersionedJSONFile file;
    file.format = format;
    file.fileName = fileName;
    int64_t version = 0;
    if (const auto* v = value.asObject()->get(format.versionKey); v && !v->isNull()) {
        const auto i = v->asNumber() ? v->asNumber()->intValue() : std::nullopt;
        if (!i || *i < 0) throw DocumentFormatError::invalidVersionField(fileName, v->serialized(false));
        version = *i;
    }
    if (version > format.currentVersion) throw DocumentFormatError::fileIsNewer(fileName, format, version);
    MigrationPayload payload;
    payload.meta = std::move(*value.asObject());
    payload.sourceVersion = version;
    file.appliedMigrations = migrator.migrate(payload, format, version, fileName);
    file.originalFileVersion = version;
    file.root = std::move(payload.meta);
    return file;
}

void VersionedJSONFile::write(const std::filesystem::path& url) const {
    ui::KelvoDokumentSperre::shared().pruefeSchreiben(url);
    try {
        platform::AtomicFile::write(url, JSONValue(root).serialized(true));
    } catch (const platform::AtomicFileError& e) {
        throw DocumentFormatError::unreadableContainer(url.filename().string(), e.code.message());
    }
}

} // namespace kelvo::interop
