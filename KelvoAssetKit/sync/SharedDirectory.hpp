// The records of a shared directory: the directory, one entry per relative path, and a push's answer.
// A directory's JSON uses camel-case keys, an entry's snake case, as the service writes them.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::assets {

struct SharedDirectory {
    UUID id;
    std::string name;
    std::optional<UUID> projectIdentifier;
    int64_t modifiedAt = 0; // milliseconds since 1970

    // "id", "name", "modifiedAt" required, "projectIdentifier" optional; throws AssetDecodingError.
    static SharedDirectory decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const SharedDirectory&) const = default;
};

struct SharedDirectoryEntry {
    std::string relativePath; // "/"-separated inside the directory
    std::optional<std::string> contentHash;
    int64_t sizeBytes = 0;
    int64_t modifiedAt = 0; // milliseconds since 1970
    bool deleted = false;   // a tombstone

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
    int64_t accepted = 0;
    std::vector<SharedDirectorySkippedEntry> skipped;
    bool operator==(const SharedDirectoryPushResult&) const = default;
};

} // namespace kelvo::assets
