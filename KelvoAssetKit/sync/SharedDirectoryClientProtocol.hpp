// What a shared folder's sync needs of the service: directories, their entries and the binaries by
// content hash. The HTTP client and the in-memory client serve it alike; both block their caller.
#pragma once

#include "KelvoAssetKit/sync/SharedDirectory.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::assets {

class SharedDirectoryClientProtocol {
public:
    virtual ~SharedDirectoryClientProtocol() = default;
    virtual SharedDirectory createDirectory(const std::string& name,
                                            const std::optional<std::string>& projectIdentifier) = 0;
    virtual std::vector<SharedDirectory> listDirectories() = 0;
    virtual void deleteDirectory(const std::string& identifier) = 0;
    virtual SharedDirectoryPushResult pushEntries(const std::string& directoryIdentifier,
                                                  const std::vector<SharedDirectoryEntry>& entries) = 0;
    // The entries changed after `since` (milliseconds since 1970).
    virtual std::vector<SharedDirectoryEntry> pullEntries(const std::string& directoryIdentifier,
                                                          int64_t since) = 0;
    virtual void uploadBinary(const std::string& contentHash, const std::string& data) = 0;
    virtual std::string downloadBinary(const std::string& contentHash) = 0;
};

} // namespace kelvo::assets
