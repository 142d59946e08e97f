/*
 * Brings a local folder and a shared directory into agreement by a three-way comparison of the
 * remote hash, the local hash and the hash both sides last agreed on. A sync goes through pull,
 * apply, scan and push in that order, so that the scan already sees downloaded files and conflict
 * copies, and the push compares against the state the pull has just updated. The agreed hashes and
 * the last seen time are touched only by jobs on the serial queue, which is why they need no lock.
 * Failures of single entries are collected as messages, while a failed stage ends the sync with
 * its own status.
 */
#include "KelvoAssetKit/SharedDirectory/SharedDirectoryEngine.hpp"

#include "KelvoAssetKit/SharedDirectory/SharedFolder.hpp"
#include "KelvoAssetKit/SharedDirectory/SharedFolderPaths.hpp"
#include "KelvoAssetKit/sync/SharedDirectoryClient.hpp"
#include "KelvoAssetKit/sync/SharedDirectoryError.hpp"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <set>
#include <system_error>

namespace kelvo::assets {

namespace shared_directory_engine {

// Serves as the neutral start when looking for the earliest failure, and marks the one value to
// which 1 cannot be added.
constexpr int64_t latest = std::numeric_limits<int64_t>::max();

// An error of 0 is reported as EIO, so that a failure never reads as a success text.
std::string systemText(int error) {
    return std::generic_category().message(error ? error : EIO);
}

int64_t millisecondsOf(AssetTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// Lets a mismatch found by the client give the same message as the engine's own check after the
// download.
bool isHashMismatch(const std::exception& error) {
    const auto* shared = dynamic_cast<const SharedDirectoryError*>(&error);
    return shared && shared->kind == SharedDirectoryError::Kind::invalidContentHash;
}

SyncResult failure(SyncResult::Status status, std::string message) {
    return SyncResult(status, 0, 0, 0, 0, {}, {std::move(message)});
}

} // namespace shared_directory_engine

SharedDirectoryEngine::SharedDirectoryEngine(std::shared_ptr<SharedDirectoryClientProtocol> client,
                                             std::string deviceName)
    : SharedDirectoryEngine(std::move(client), std::move(deviceName), assetNow) {}

SharedDirectoryEngine::SharedDirectoryEngine(std::shared_ptr<SharedDirectoryClientProtocol> client,
                                             std::string deviceName, Clock clock)
    : client_(std::move(client))
    , deviceName_(std::move(deviceName))
    , clock_(std::move(clock))
    , queue_("com.kelvocreate.SharedDirectoryEngine") {}

SharedDirectoryEngine::~SharedDirectoryEngine() = default;

// Blocks the caller until the job has run, so it must not be called from a job on the queue: that
// would wait for itself. The promise is held by a shared pointer because a promise cannot be
// copied, which would make the lambda uncopyable too.
template <typename T> T SharedDirectoryEngine::onQueue(std::function<T()> job) {
    auto promise = std::make_shared<std::promise<T>>();
    auto future = promise->get_future();
    queue_.post([promise, job = std::move(job)] { promise->set_value(job()); });
    return future.get();
}

std::future<SyncResult> SharedDirectoryEngine::sync(std::string directoryIdentifier,
                                                    std::filesystem::path localURL) {
    auto promise = std::make_shared<std::promise<SyncResult>>();
    auto future = promise->get_future();
    // The job owns its arguments, since the caller may be long gone from this call when it runs.
    queue_.post([this, promise, directoryIdentifier = std::move(directoryIdentifier),
                 localURL = std::move(localURL)] { promise->set_value(run(directoryIdentifier, localURL)); });
    return future;
}

SharedDirectoryEngine::KnownState SharedDirectoryEngine::knownState(const std::string& directoryIdentifier) {
    return onQueue<KnownState>([this, directoryIdentifier] {
        const auto it = knownState_.find(directoryIdentifier);
        return it == knownState_.end() ? KnownState{} : it->second;
    });
}

// Gives 0 for a directory not synced yet, the same start value that run uses.
int64_t SharedDirectoryEngine::lastSeenSince(const std::string& directoryIdentifier) {
    return onQueue<int64_t>([this, directoryIdentifier] {
        const auto it = lastSeenSince_.find(directoryIdentifier);
        return it == lastSeenSince_.end() ? int64_t{0} : it->second;
    });
}

// "Plan.tar.gz" on device "A/B" becomes "Plan.tar (Konflikt von A_B).gz". A leading or a trailing
// dot starts no extension, so ".plan" and "Plan." get the suffix at their end. The same input
// gives the same name each time, so a second conflict can meet an earlier copy.
std::string SharedDirectoryEngine::conflictName(const std::string& fileName) const {
    // The device's name must not make the copy's name a path.
    std::string device = deviceName_;
    std::replace(device.begin(), device.end(), '/', '_');
    std::replace(device.begin(), device.end(), '\0', '_');
    const auto dot = fileName.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0 && dot + 1 < fileName.size();
    const std::string stem = hasExtension ? fileName.substr(0, dot) : fileName;
    return stem + " (Konflikt von " + device + ")" + (hasExtension ? fileName.substr(dot) : "");
}

SyncResult SharedDirectoryEngine::run(const std::string& directoryIdentifier,
                                      const std::filesystem::path& localURL) {
    using namespace shared_directory_engine;
    const auto seen = lastSeenSince_.find(directoryIdentifier);
    const int64_t since = seen == lastSeenSince_.end() ? 0 : seen->second;

    std::vector<SharedDirectoryEntry> pulled;
    try {
        // A failure here leaves the stored state untouched, and the next sync asks from the same
        // time again.
        pulled = client_->pullEntries(directoryIdentifier, since);
    } catch (const std::exception& error) {
        return failure(SyncResult::Status::pullFailed, errorText(error));
    }

    // A folder that is missing is made by the first download into it; one that cannot be opened fails
    // the downloads one by one and then the scan.
    std::optional<SharedFolder> folder;
    try {
        folder.emplace(localURL);
    } catch (const std::exception&) {
    }
    PullResult applied;
    try {
        applied = applyPull(pulled, directoryIdentifier, folder, localURL);
    } catch (const std::exception& error) {
        return failure(SyncResult::Status::pullFailed, errorText(error));
    }

    if (!pulled.empty()) {
        int64_t newest = since;
        for (const auto& entry : pulled)
            newest = std::max(newest, entry.modifiedAt);
        // What failed comes again with the next pull.
        if (applied.earliestFailure)
            newest = std::min(newest, *applied.earliestFailure == std::numeric_limits<int64_t>::min()
                                          ? *applied.earliestFailure
                                          : *applied.earliestFailure - 1);
        // Never moves backwards, and must be stored before the push, which derives its lowest time
        // stamp from it.
        lastSeenSince_[directoryIdentifier] = std::max(since, newest);
    }

    std::vector<SharedDirectoryEntry> local;
    std::vector<std::string> refusedLocally;
    try {
        // Still closed when nothing was downloaded. A folder that is missing throws here and ends
        // the sync; treated as an empty listing, it would make the push announce the known files
        // as deleted.
        if (!folder) folder.emplace(localURL);
        local = folder->scan(&refusedLocally);
    } catch (const std::exception& error) {
        return failure(SyncResult::Status::localScanFailed, errorText(error));
    }

    int64_t uploaded = 0;
    try {
        uploaded = push(local, directoryIdentifier, *folder, applied.unsettled).accepted;
    } catch (const std::exception& error) {
        // The pull's work is on disk and recorded by now, so its counts are reported although the
        // push failed.
        return SyncResult(SyncResult::Status::pushFailed, 0, applied.downloaded, applied.removed,
                          applied.conflicts, applied.conflictPaths, {errorText(error)});
    }
    std::vector<std::string> messages = std::move(applied.errorMessages);
    // A successful sync can therefore still carry messages, from refused entries, failed entries
    // and unlisted local names.
    messages.insert(messages.end(), refusedLocally.begin(), refusedLocally.end());
    return SyncResult(SyncResult::Status::success, uploaded, applied.downloaded, applied.removed,
                      applied.conflicts, applied.conflictPaths, std::move(messages));
}

SharedDirectoryEngine::PullResult
SharedDirectoryEngine::applyPull(const std::vector<SharedDirectoryEntry>& entries,
                                 const std::string& directoryIdentifier, std::optional<SharedFolder>& folder,
                                 const std::filesystem::path& localURL) {
    using namespace shared_directory_engine;
    using ItemKind = SharedFolder::ItemKind;
    const auto stored = knownState_.find(directoryIdentifier);
    // Works on a copy that is stored at the end, so an exception on the way leaves the recorded
    // state as it was.
    KnownState known = stored == knownState_.end() ? KnownState{} : stored->second;
    PullResult result;

    for (const auto& entry : entries) {
        const std::string& path = entry.relativePath;
        // For entries that are turned down for good: only a message, with no effect on the last
        // seen time, so they do not hold back later pulls.
        const auto refuse = [&](std::string message) { result.errorMessages.push_back(std::move(message)); };
        // For entries worth another try: the time makes the next pull start before them, and the
        // path is kept out of the push.
        const auto fail = [&](std::string message) {
            result.errorMessages.push_back(std::move(message));
            result.earliestFailure = std::min(result.earliestFailure.value_or(latest), entry.modifiedAt);
            result.unsettled.insert(path);
        };
        const auto moveAside = [&](const SharedFolder::Place& place) {
            const auto copy = conflictName(place.name);
            // An existing copy of that name is not replaced; the move then fails, the file stays
            // where it is and the entry counts as failed.
            if (const int error = SharedFolder::moveAside(place, copy)) {
                fail(path + ": " + systemText(error));
                return false;
            }
            ++result.conflicts;
            result.conflictPaths.push_back(copy);
            return true;
        };

        if (const auto code = SharedFolderPaths::rejectionReason(path)) {
            refuse(path + ": abgelehnt (" + *code + ")");
            continue;
        }
        // Matches two dots anywhere, so "a..b" is refused as well as "../b".
        if (path.find("..") != std::string::npos || path.front() == '/') {
            refuse(path + ": Pfad-Angriff abgelehnt");
            continue;
        }
        // Never listed by the scan, so never recorded: recording would push their deletion.
        if (SharedFolderPaths::isExcludedPath(path)) continue;
        // Without the folder nothing lies in it yet.
        SharedFolder::Place place;
        if (folder)
            place = folder->reach(path, false);
        else
            place.missing = true;
        // Set when a folder on the way is really a link or a file.
        if (place.outside) {
            refuse(path + ": würde Zielordner verlassen");
            continue;
        }
        if (place.error) {
            fail(path + ": " + systemText(place.error));
            continue;
        }
        const auto knownHash = known.find(path);
        const auto local = place.reached() ? SharedFolder::inspect(place) : SharedFolder::Item{};

        if (entry.deleted) {
            // The middle test matters: without it an unreadable local file, which has no hash,
            // would equal a path recorded without one and be deleted with no copy.
            const bool agreed =
                knownHash != known.end() && knownHash->second && local.hash == knownHash->second;
            if (local.kind == ItemKind::file && !agreed) {
                // Changed here since both sides agreed, or never agreed: kept beside as a copy.
                if (!moveAside(place)) continue;
            } else if (local.kind != ItemKind::missing && local.kind != ItemKind::folder) {
                // Reached by a file still as agreed, a link or another special item. A folder at
                // this path is left standing.
                if (const int error = SharedFolder::remove(place)) {
                    fail(path + ": " + systemText(error));
                    continue;
                }
            }
            ++result.removed;
            // Forgotten, so that the push does not take the absence for a local deletion and send
            // it back.
            known.erase(path);
            continue;
        }
        if (!entry.contentHash) {
            refuse("Fehlender Inhalts-Hash für " + path);
            continue;
        }
        const std::string& remote = *entry.contentHash;
        // Local edits stay in place here and go out with the push.
        if (knownHash != known.end() && knownHash->second == remote) continue; // nothing new remotely
        if (local.kind == ItemKind::folder) {
            fail(path + ": " + systemText(EISDIR));
            continue;
        }
        // A first meeting with the same content on both sides is recorded; a known path changed on both
        // sides gets its copy, whatever the content.
        if (knownHash == known.end() && local.kind == ItemKind::file && local.hash == remote) {
            known[path] = remote;
            continue;
        }
        // Agreed A, local A, remote C is overwritten without a copy; agreed A, local B, remote C
        // moves B aside first. An item without a readable hash, such as a link, counts as changed.
        const bool changedHere =
            local.kind != ItemKind::missing &&
            (knownHash == known.end() || !knownHash->second || local.hash != knownHash->second);
        // If the download fails after this move, the path is empty locally; its place in unsettled
        // keeps the push from announcing a deletion.
        if (changedHere && !moveAside(place)) continue;

        std::string bytes;
        try {
            bytes = client_->downloadBinary(remote);
        } catch (const std::exception& error) {
            fail(path + (isHashMismatch(error) ? ": Inhalts-Hash stimmt nicht" : ": " + errorText(error)));
            continue;
        }
        if (sha256Hex(bytes) != remote) {
            fail(path + ": Inhalts-Hash stimmt nicht");
            continue;
        }
        // Made only once verified content is at hand, so a failed download leaves no empty folder.
        // The error of the creation can be ignored because opening the folder then throws.
        if (!folder) {
            std::error_code ignored;
            std::filesystem::create_directories(localURL, ignored);
            try {
                folder.emplace(localURL);
            } catch (const std::exception& error) {
                fail(path + ": " + errorText(error));
                continue;
            }
        }
        // Reached anew, this time creating missing subfolders; it also notices a link put in the
        // way during the download.
        const auto target = folder->reach(path, true);
        if (target.outside) {
            refuse(path + ": würde Zielordner verlassen");
            continue;
        }
        if (!target.reached()) {
            fail(path + ": " + systemText(target.error ? target.error : ENOENT));
            continue;
        }
        // Gives the file the remote modification time, which the scan will then report.
        if (const int error = SharedFolder::writeAtomically(target, bytes, entry.modifiedAt)) {
            fail(path + ": " + systemText(error));
            continue;
        }
        ++result.downloaded;
        // Recorded only after the write succeeded; earlier, a failed file would look agreed and
        // not be fetched again.
        known[path] = remote;
    }
    knownState_[directoryIdentifier] = std::move(known);
    return result;
}

// Collects what differs from the agreed state, uploads the contents and then announces the
// entries. The new state is stored only after the service has answered, so an exception leaves the
// one from the pull in force.
SharedDirectoryPushResult SharedDirectoryEngine::push(const std::vector<SharedDirectoryEntry>& localEntries,
                                                      const std::string& directoryIdentifier,
                                                      const SharedFolder& folder,
                                                      const std::set<std::string>& unsettled) {
    using namespace shared_directory_engine;
    const auto stored = knownState_.find(directoryIdentifier);
    const KnownState known = stored == knownState_.end() ? KnownState{} : stored->second;
    KnownState next = known;
    const auto seen = lastSeenSince_.find(directoryIdentifier);
    const int64_t since = seen == lastSeenSince_.end() ? 0 : seen->second;
    // Pushed times must lie after what was already seen: with since 500, a file last changed at
    // 300 goes out as 501.
    const int64_t base = since == latest ? latest : since + 1;

    std::vector<SharedDirectoryEntry> list;
    // The views point into localEntries, which must stay unchanged while this set is used.
    std::set<std::string_view> scanned;
    for (const auto& entry : localEntries) {
        // Comes before the unsettled test, as the set records presence in the folder, not whether
        // the path is pushed.
        scanned.insert(entry.relativePath);
        if (unsettled.count(entry.relativePath)) continue;
        const auto it = known.find(entry.relativePath);
        if (it == known.end() || it->second != entry.contentHash) {
            auto changed = entry;
            changed.modifiedAt = std::max(changed.modifiedAt, base);
            list.push_back(std::move(changed));
        }
        next[entry.relativePath] = entry.contentHash;
    }
    // A deleted file has no time of its own, so the clock supplies it, raised to base if the clock
    // runs behind.
    const int64_t stamp = std::max(millisecondsOf(clock_()), base);
    for (const auto& [path, hash] : known) {
        // Absence proves a deletion only for paths the scan would list and the pull has settled.
        if (scanned.count(path) || unsettled.count(path) || SharedFolderPaths::isExcludedPath(path)) continue;
        list.emplace_back(path, std::nullopt, 0, stamp, true);
        next.erase(path);
    }

    // Read when due, one file at a time; a file changed since the scan waits for the next sync.
    for (auto it = list.begin(); it != list.end();) {
        if (it->deleted || !it->contentHash) {
            ++it;
            continue;
        }
        const auto place = folder.reach(it->relativePath, false);
        const auto bytes = place.reached() ? SharedFolder::read(place) : std::optional<std::string>();
        // The entry announces the scanned hash, so bytes that no longer match it must not be
        // uploaded under it.
        if (!bytes || sha256Hex(*bytes) != *it->contentHash) {
            // Takes back the hash noted above, so that the next sync finds the difference again.
            if (const auto old = known.find(it->relativePath); old != known.end())
                next[it->relativePath] = old->second;
            else
                next.erase(it->relativePath);
            it = list.erase(it);
            continue;
        }
        // All contents are uploaded before the entries are pushed, so that no announced hash
        // refers to content still to come.
        client_->uploadBinary(*it->contentHash, *bytes);
        ++it;
    }

    auto result = client_->pushEntries(directoryIdentifier, list);
    std::set<std::string> skipped;
    for (const auto& s : result.skipped)
        skipped.insert(s.path);
    for (const auto& entry : list)
        if (!skipped.count(entry.relativePath))
            next[entry.relativePath] = entry.deleted ? std::nullopt : entry.contentHash;
    knownState_[directoryIdentifier] = std::move(next);
    return result;
}

} // namespace kelvo::assets
