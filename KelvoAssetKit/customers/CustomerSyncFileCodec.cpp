/*
 * Moves the customer records between disk and memory and turns failures of the system calls, the
 * parser, the record decoder and the atomic writer into one error type, with a kind for the step
 * that failed. Reading goes through readAll and then decode. Writing goes through encode and then
 * the atomic replacement. No state is kept between calls.
 */
#include "KelvoAssetKit/customers/CustomerSyncFileCodec.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace kelvo::assets::CustomerSyncFileCodec {

namespace {

using Kind = CustomerSyncFileError::Kind;

// Rebuilds the tree from the bottom up, including the unknown members kept with the records.
// Arrays keep their element order because it carries meaning, as in the history:
// {"b":1,"a":[{"d":2,"c":3}]} becomes {"a":[{"c":3,"d":2}],"b":1}.
json::JSONValue sortedMembers(const json::JSONValue& value) {
    if (const auto* array = value.asArray()) {
        json::JSONArray out;
        out.reserve(array->size());
        for (const auto& element : *array)
            out.push_back(sortedMembers(element));
        return out;
    }
    const auto* object = value.asObject();
    if (!object) return value;
    std::vector<std::string> keys = object->keys();
    std::sort(keys.begin(), keys.end());
    json::JSONObject out;
    out.reserve(keys.size());
    for (const auto& key : keys)
        out.set(key, sortedMembers(*object->get(key)));
    return out;
}

CustomerSyncFileError systemError(Kind kind, const std::string& what, const std::filesystem::path& path,
                                  int code) {
    return CustomerSyncFileError(kind, what + " " + path.string() + ": " + std::strerror(code));
}

// Nothing when no file exists at the path; throws for every other failure.
std::optional<std::string> readAll(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing parent folder gives ENOENT as well, so that also counts as no file. A denied
        // permission does not, and throws.
        if (errno == ENOENT) return std::nullopt;
        throw systemError(Kind::unreadable, "Kundendatei nicht lesbar:", path, errno);
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal interrupted the call before any byte arrived, so the same read is simply
            // repeated.
            if (errno == EINTR) continue;
            // close may overwrite errno, so the cause is saved first.
            const int code = errno;
            ::close(fd);
            throw systemError(Kind::unreadable, "Kundendatei nicht lesbar:", path, code);
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

} // namespace

CustomerSyncFile read(const std::filesystem::path& from) {
    const auto bytes = readAll(from);
    // Tests for an absent file, not for empty content: an existing file of zero bytes goes on to
    // decode.
    if (!bytes) return {};
    return decode(*bytes);
}

CustomerSyncFile decode(std::string_view bytes) {
    try {
        return CustomerSyncFile::fromJSON(json::JSONValue::parse(bytes));
    } catch (const json::JSONValue::ParseError& e) {
        throw CustomerSyncFileError(Kind::invalidDocument, "Kundendatei ist kein JSON: " + e.reason +
                                                               " (Byte " + std::to_string(e.offset) + ")");
    } catch (const AssetDecodingError& e) {
        throw CustomerSyncFileError(Kind::invalidDocument,
                                    std::string("Kundendatei beschädigt: ") + e.what());
    }
}

std::string encode(const CustomerSyncFile& file) {
    try {
        return sortedMembers(file.toJSON()).serialized(true);
    } catch (const json::JSONError& e) {
        throw CustomerSyncFileError(Kind::encode, std::string("Kundendatei nicht schreibbar: ") + e.what());
    }
}

void write(const CustomerSyncFile& file, const std::filesystem::path& to) {
    // A bare file name has an empty parent path and needs no folder. Folders that already exist
    // are not an error for create_directories.
    if (const auto folder = to.parent_path(); !folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) throw systemError(Kind::createFolder, "Ordner nicht anlegbar:", folder, ec.value());
    }
    // Encoding comes before the replacement, so a record that cannot be encoded throws while the
    // old file is still untouched.
    const std::string bytes = encode(file);
    try {
        platform::AtomicFile::write(to, bytes);
    } catch (const platform::AtomicFileError& e) {
        throw CustomerSyncFileError(Kind::write, std::string("Kundendatei nicht schreibbar: ") + e.what());
    }
}

} // namespace kelvo::assets::CustomerSyncFileCodec
