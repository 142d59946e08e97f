/*
 * Keeps directories, entries and binaries in maps and answers the client calls from them under one
 * lock. A push judges its entries one by one and stores those that pass; a pull returns what is
 * newer than the caller's mark. Entries belong to a directory's UUID, while binaries are keyed by
 * content hash alone, so deleting a directory leaves them in place. Push, pull and delete first
 * look the directory up through existingDirectory, which ends the call before anything is logged
 * or changed.
 */
#include "KelvoAssetKit/sync/FakeSharedDirectoryClient.hpp"

#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoAssetKit/sync/SharedDirectoryClient.hpp"
#include "KelvoAssetKit/sync/SharedDirectoryError.hpp"
#include "KelvoAssetKit/sync/SyncAssetPayload.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <algorithm>

namespace kelvo::assets {

namespace fake_shared_directory {

SharedDirectoryError notFound() {
    return SharedDirectoryError::serverError(404, "Not found");
}

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace fake_shared_directory

// The order of the checks decides the code when several apply: "/a/../b" gives ABSOLUTE_PATH,
// because the leading slash is seen before the pieces are.
std::optional<std::string> FakeSharedDirectoryClient::pathRejection(std::string_view path) {
    using namespace fake_shared_directory;
    if (path.empty()) return "EMPTY_PATH";
    // User-perceived characters, not bytes.
    if (platform::UnicodeText::graphemeCount(path) > 1024) return "PATH_TOO_LONG";
    // A letter and a colon are enough, so "C:notes" counts as absolute too. The size test must
    // come before path[1] is read.
    if (path.front() == '/' || (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':'))
        return "ABSOLUTE_PATH";
    if (path.find('\\') != std::string_view::npos) return "BACKSLASH_IN_PATH";
    if (path.find('\0') != std::string_view::npos) return "NUL_BYTE";
    // The first offending piece decides.
    size_t start = 0;
    // Pieces are compared whole, so a name like "..a" passes. A slash at the end leaves an empty
    // last piece: "a/b/" splits into "a", "b" and "", and the third gives EMPTY_SEGMENT. There
    // `start` equals the size, which substr still allows.
    while (true) {
        const size_t end = path.find('/', start);
        const auto piece =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (piece == "..") return "PATH_TRAVERSAL";
        if (piece.empty() || piece == ".") return "EMPTY_SEGMENT";
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return std::nullopt;
}

// The caller must already hold lock_: the map is read here without locking, and std::mutex cannot
// be locked twice by one thread.
UUID FakeSharedDirectoryClient::existingDirectory(const std::string& identifier) const {
    const auto id = UUID::parse(identifier);
    if (!id || !directories_.count(*id)) throw fake_shared_directory::notFound();
    return *id;
}

SharedDirectory
FakeSharedDirectoryClient::createDirectory(const std::string& name,
                                           const std::optional<std::string>& projectIdentifier) {
    std::lock_guard guard(lock_);
    // A project identifier that does not parse as a UUID leaves the directory without a project;
    // no error is raised for it.
    const SharedDirectory directory(UUID::generate(), name,
                                    projectIdentifier ? UUID::parse(*projectIdentifier) : std::nullopt,
                                    syncMilliseconds(assetNow()));
    directories_.insert_or_assign(directory.id, directory);
    entries_[directory.id] = {};
    return directory;
}

std::vector<SharedDirectory> FakeSharedDirectoryClient::listDirectories() {
    std::lock_guard guard(lock_);
    std::vector<SharedDirectory> out;
    for (const auto& [id, directory] : directories_)
        out.push_back(directory);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

void FakeSharedDirectoryClient::deleteDirectory(const std::string& identifier) {
    std::lock_guard guard(lock_);
    const auto id = existingDirectory(identifier);
    directories_.erase(id);
    // The entries must go too: setDirectory keeps those it finds, so adding the same UUID again
    // would otherwise bring them back.
    entries_.erase(id);
}

SharedDirectoryPushResult
FakeSharedDirectoryClient::pushEntries(const std::string& directoryIdentifier,
                                       const std::vector<SharedDirectoryEntry>& entries) {
    std::lock_guard guard(lock_);
    const auto id = existingDirectory(directoryIdentifier);
    pushCalls_.push_back({directoryIdentifier, entries});
    // The loop works on a copy that is put back at the end, so an exception midway leaves the
    // stored entries as they were.
    auto working = entries_[id];
    SharedDirectoryPushResult result(0, {});
    for (const auto& entry : entries) {
        std::optional<std::string> code = pathRejection(entry.relativePath);
        // A tombstone needs no content hash, and one that it carries is not checked.
        if (!code && !entry.deleted && (!entry.contentHash || !isContentHash(*entry.contentHash)))
            code = "INVALID_CONTENT_HASH";
        if (!code) {
            // Equal times pass: against a stored time of 100, an entry of 100 replaces it and one
            // of 99 is refused. A stored tombstone counts like any other entry here.
            const auto stored = working.find(entry.relativePath);
            if (stored != working.end() && stored->second.modifiedAt > entry.modifiedAt)
                code = "OLDER_THAN_SERVER";
        }
        if (code) {
            result.skipped.push_back({entry.relativePath, *code});
            continue;
        }
        // At once, so a later entry of the same path in this push is judged against this one.
        working.insert_or_assign(entry.relativePath, entry);
        ++result.accepted;
    }
    entries_[id] = std::move(working);
    return result;
}

// The mark is exclusive: with `since` at 200 an entry modified at 200 stays out and one at 201 is
// returned, so asking with the last time received does not fetch that entry again.
std::vector<SharedDirectoryEntry>
FakeSharedDirectoryClient::pullEntries(const std::string& directoryIdentifier, int64_t since) {
    std::lock_guard guard(lock_);
    const auto id = existingDirectory(directoryIdentifier);
    pullCalls_.push_back({directoryIdentifier, since});
    std::vector<SharedDirectoryEntry> out;
    if (const auto it = entries_.find(id); it != entries_.end())
        for (const auto& [path, entry] : it->second)
            if (entry.modifiedAt > since) out.push_back(entry);
    // Paths are unique within a directory, so time and then path leave no ties and a plain sort
    // gives one fixed order.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.modifiedAt != b.modifiedAt ? a.modifiedAt < b.modifiedAt : a.relativePath < b.relativePath;
    });
    return out;
}

// The hash is tested before locking, as that touches no shared state. A second upload under the
// same hash replaces the first.
void FakeSharedDirectoryClient::uploadBinary(const std::string& contentHash, const std::string& data) {
    if (!isContentHash(contentHash)) throw SharedDirectoryError::invalidContentHash(contentHash);
    std::lock_guard guard(lock_);
    binaries_[contentHash] = data;
}

// The hash's form is not tested here, so a malformed one ends in the same 404 as an unknown one,
// unless setBinary stored data under it.
std::string FakeSharedDirectoryClient::downloadBinary(const std::string& contentHash) {
    std::lock_guard guard(lock_);
    const auto it = binaries_.find(contentHash);
    if (it == binaries_.end()) throw SharedDirectoryError::serverError(404, "Binary not found");
    return it->second;
}

void FakeSharedDirectoryClient::setBinary(const std::string& data, const std::string& contentHash) {
    std::lock_guard guard(lock_);
    binaries_[contentHash] = data;
}

// Replaces the directory's record but keeps its entries: try_emplace adds an empty map only where
// none exists, so entries seeded earlier through setEntry remain.
void FakeSharedDirectoryClient::setDirectory(const SharedDirectory& directory) {
    std::lock_guard guard(lock_);
    directories_.insert_or_assign(directory.id, directory);
    entries_.try_emplace(directory.id);
}

void FakeSharedDirectoryClient::setEntry(const UUID& directoryID, const SharedDirectoryEntry& entry) {
    std::lock_guard guard(lock_);
    // operator[] creates the map for a UUID not seen before. Unlike in a push, an older entry
    // replaces a newer one.
    entries_[directoryID].insert_or_assign(entry.relativePath, entry);
}

// This and the getters below return copies made under the lock; a reference would be read after
// the lock is released, while another thread may be changing the container.
std::map<UUID, SharedDirectory> FakeSharedDirectoryClient::directories() const {
    std::lock_guard guard(lock_);
    return directories_;
}

std::map<UUID, FakeSharedDirectoryClient::EntryMap> FakeSharedDirectoryClient::entries() const {
    std::lock_guard guard(lock_);
    return entries_;
}

std::map<std::string, std::string> FakeSharedDirectoryClient::binaries() const {
    std::lock_guard guard(lock_);
    return binaries_;
}

std::vector<FakeSharedDirectoryClient::PushCall> FakeSharedDirectoryClient::pushCalls() const {
    std::lock_guard guard(lock_);
    return pushCalls_;
}

std::vector<FakeSharedDirectoryClient::PullCall> FakeSharedDirectoryClient::pullCalls() const {
    std::lock_guard guard(lock_);
    return pullCalls_;
}

} // namespace kelvo::assets
