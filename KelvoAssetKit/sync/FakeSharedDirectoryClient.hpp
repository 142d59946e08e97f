// A shared-directory client in memory, with the service's acceptance rules (paths, content hashes,
// entries older than the stored ones, "Not found") and a log of every push and pull that reached a
// directory. It stands wherever a shared-directory client is expected; nothing is persisted.
// One operation runs at a time; callers may use it from any thread.
#pragma once

#include "KelvoAssetKit/sync/SharedDirectoryClientProtocol.hpp"

#include <map>
#include <mutex>

namespace kelvo::assets {

class FakeSharedDirectoryClient : public SharedDirectoryClientProtocol {
public:
    struct PushCall {
        std::string directoryIdentifier;           // as passed
        std::vector<SharedDirectoryEntry> entries; // as passed, before any check
        bool operator==(const PushCall&) const = default;
    };
    struct PullCall {
        std::string directoryIdentifier;
        int64_t since = 0;
        bool operator==(const PullCall&) const = default;
    };
    using EntryMap = std::map<std::string, SharedDirectoryEntry>;

    SharedDirectory createDirectory(const std::string& name,
                                    const std::optional<std::string>& projectIdentifier) override;
    // By name (byte order); directories of equal name in no particular order.
    std::vector<SharedDirectory> listDirectories() override;
    void deleteDirectory(const std::string& identifier) override;
    // Refused entries are listed in `skipped` with their code; the rest of the push goes on.
    SharedDirectoryPushResult pushEntries(const std::string& directoryIdentifier,
                                          const std::vector<SharedDirectoryEntry>& entries) override;
    // Tombstones included, by modification time and then path.
    std::vector<SharedDirectoryEntry> pullEntries(const std::string& directoryIdentifier,
                                                  int64_t since) override;
    void uploadBinary(const std::string& contentHash, const std::string& data) override;
    std::string downloadBinary(const std::string& contentHash) override;

    // Seeding, without checks and without a log entry.
    void setBinary(const std::string& data, const std::string& contentHash);
    void setDirectory(const SharedDirectory& directory);
    // The directory need not exist; its entries show once it does.
    void setEntry(const UUID& directoryID, const SharedDirectoryEntry& entry);

    std::map<UUID, SharedDirectory> directories() const;
    std::map<UUID, EntryMap> entries() const;
    std::map<std::string, std::string> binaries() const;
    std::vector<PushCall> pushCalls() const;
    std::vector<PullCall> pullCalls() const;

    // The service's code for a relative path it refuses, or none.
    static std::optional<std::string> pathRejection(std::string_view path);

private:
    // Throws 404 "Not found" for a text that names no UUID or no directory.
    UUID existingDirectory(const std::string& identifier) const;

    mutable std::mutex lock_;
    std::map<UUID, SharedDirectory> directories_;
    std::map<UUID, EntryMap> entries_;
    std::map<std::string, std::string> binaries_;
    std::vector<PushCall> pushCalls_;
    std::vector<PullCall> pullCalls_;
};

} // namespace kelvo::assets
