// The records of a shared directory: the directory, one entry per relative path, and a push's answer.
// A directory's JSON uses camel-case keys, an entry's snake case, as the service writes them.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

// A directory and an entry are each made from all their fields in field order; none has a default.
struct SharedDirectory {
    SharedDirectory(UUID id, std::string name, std::optional<UUID> projectIdentifier, int64_t modifiedAt)
        : id(id)
        , name(std::move(name))
        , projectIdentifier(projectIdentifier)
        , modifiedAt(modifiedAt) {}

    UUID id;
    std::string name;
    std::optional<UUID> projectIdentifier;
    int64_t modifiedAt; // milliseconds since 1970

    // "id", "name", "modifiedAt" required, "projectIdentifier" optional; throws AssetDecodingError.
    static SharedDirectory decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const SharedDirectory&) const = default;
};

struct SharedDirectoryEntry {
    SharedDirectoryEntry(std::string relativePath, std::optional<std::string> contentHash, int64_t sizeBytes,
                         int64_t modifiedAt, bool deleted)
        : relativePath(std::move(relativePath))
        , contentHash(std::move(contentHash))
        , sizeBytes(sizeBytes)
        , modifiedAt(modifiedAt)
        , deleted(deleted) {}

    std::string relativePath; // "/"-separated inside the directory
    std::optional<std::string> contentHash;
    int64_t sizeBytes;
    int64_t modifiedAt; // milliseconds since 1970
    bool deleted;       // a tombstone

    // "relative_path", "size_bytes", "modified_at", "deleted" required, "content_hash" optional.
    static SharedDirectoryEntry decode(const json::JSONValue& json);
    // "content_hash" only when there is one.
    json::JSONValue encoded() const;
    bool operator==(const SharedDirectoryEntry&) const = default;
};

struct SharedDirectorySkippedEntry {
    std::string path;
    std::string reason; // the service's code
    bool operator==(const SharedDirectorySkippedEntry&) const = default;
};

struct SharedDirectoryPushResult {
    SharedDirectoryPushResult(int64_t accepted, std::vector<SharedDirectorySkippedEntry> skipped)
        : accepted(accepted)
        , skipped(std::move(skipped)) {}

    int64_t accepted;
    std::vector<SharedDirectorySkippedEntry> skipped;
    bool operator==(const SharedDirectoryPushResult&) const = default;
};

} // namespace kelvo::assets
