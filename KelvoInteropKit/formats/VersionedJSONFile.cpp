// Reading and writing flat JSON suite files.
#include "KelvoInteropKit/formats/VersionedJSONFile.hpp"

#include "KelvoInteropKit/formats/DocumentFormatError.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include "KelvoInteropKit/formats/DocumentWriteCheck.hpp"
#include <cerrno>
#include <fstream>
#include <system_error>

namespace kelvo::interop {

using json::JSONValue;

// The result counts as already current: originalFileVersion is the format's current version and
// the list of applied migrations is empty.
VersionedJSONFile VersionedJSONFile::make(const DocumentFormat& format, std::string fileName) {
    VersionedJSONFile file(format, std::move(fileName), format.currentVersion, {}, json::JSONObject());
    file.root.set(format.versionKey, JSONValue::integer(format.currentVersion));
    return file;
}

VersionedJSONFile VersionedJSONFile::read(const std::filesystem::path& url, const DocumentFormat& format,
                                          const DocumentFormatMigrator& migrator) {
    const std::string name = url.filename().string();
    std::error_code ec;
    // Tested before opening, because on some systems a directory opens as a stream and fails only
    // at the first read. If the query itself fails it yields false, and the open below reports the
    // problem.
    if (std::filesystem::is_directory(url, ec))
        throw DocumentFormatError::unreadableContainer(
            name, std::make_error_code(std::errc::is_a_directory).message());
    // Cleared so that a value left by an earlier call is not reported as the cause. Streams need
    // not set errno, so ENOENT stands in when it is still 0.
    errno = 0;
    std::ifstream in(url, std::ios::binary);
    if (!in)
        throw DocumentFormatError::unreadableContainer(
            name, std::generic_category().message(errno ? errno : ENOENT));
    Bytes data(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) throw DocumentFormatError::unreadableContainer(name, "Lesefehler");
    return read(data, name, format, migrator);
}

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
    // A missing or null version key counts as version 0, the version that a step such as
    // MotionPrototypeToSchema1Migration starts from. Any other non-number and a negative number
    // are refused, not treated as 0.
    int64_t version = 0;
    if (const auto* v = value.asObject()->get(format.versionKey); v && !v->isNull()) {
        const auto i = v->asNumber() ? v->asNumber()->intValue() : std::nullopt;
        if (!i || *i < 0) throw DocumentFormatError::invalidVersionField(fileName, v->serialized(false));
        version = *i;
    }
    // Refused before any migration runs: with a current version of 6, a file at 7 stops here,
    // while one at 6 goes on.
    if (version > format.currentVersion) throw DocumentFormatError::fileIsNewer(fileName, format, version);
    // The object is moved out, so `value` must not be read after this line.
    MigrationPayload payload(std::move(*value.asObject()), {}, {}, version, std::nullopt, false);
    // The steps work on the payload itself, so its meta may be moved into the result only
    // afterwards. `version` keeps the number the file came with.
    auto applied = migrator.migrate(payload, format, version, fileName);
    return VersionedJSONFile(format, fileName, version, std::move(applied), std::move(payload.meta));
}

Bytes VersionedJSONFile::serialized() const {
    json::JSONObject copy = root;
    // Set on a copy, which leaves root as it is and also overrides a version key that merge()
    // brought in.
    copy.set(format.versionKey, JSONValue::integer(format.currentVersion));
    const std::string text = JSONValue(std::move(copy)).serialized(true);
    return Bytes(text.begin(), text.end());
}

void VersionedJSONFile::write(const std::filesystem::path& url) const {
    // Stands outside the try so that a refusal reaches the caller unchanged, before anything is
    // serialized or written.
    checkDocumentWrite(url);
    const Bytes bytes = serialized();
    try {
        platform::AtomicFile::write(
            url, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const platform::AtomicFileError& e) {
        // A failed write is named as one: "cannot be opened as a container" would tell the user a read
        // failed.
        throw DocumentFormatError::writeFailed(url.filename().string(), e.code.message());
    }
}

void VersionedJSONFile::merge(const JSONValue& encoded) {
    if (const auto* object = encoded.asObject()) root = root.merging(*object);
}

} // namespace kelvo::interop
