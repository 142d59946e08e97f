/*
 * Captures a document as a numbered version: the caller's writer puts a file into the snapshot
 * folder, then a version record and the document's row go into the index. The document's lock is
 * held from before the highest number is read until the index is updated, so two captures in the
 * process cannot read the same highest number. When the file step fails, the version is still
 * filed, only without a path. When storing the record or the row fails, the result is empty.
 */
#include "KelvoAssetKit/snapshots/SnapshotService.hpp"

#include "KelvoAssetKit/AssetLog.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserAccount.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

namespace kelvo::assets {

namespace fs = std::filesystem;

namespace snapshot_service {

// One lock per document for the whole capture: two captures read the highest number one after the other.
std::shared_ptr<std::mutex> documentLock(const UUID& documentID) {
    // Guards the map alone and is released on return, so a capture waiting for its document's
    // mutex does not hold up captures of other documents.
    static std::mutex guard;
    static std::map<std::string, std::weak_ptr<std::mutex>> locks;
    std::lock_guard lock(guard);
    // The map holds weak references: a mutex lives as long as some capture holds it, and a new or
    // expired slot gets a fresh one. Concurrent captures of one document therefore share a mutex.
    auto& slot = locks[documentID.uuidString()];
    auto held = slot.lock();
    if (!held) {
        held = std::make_shared<std::mutex>();
        slot = held;
    }
    return held;
}

void logFailure(const std::string& message, const UUID& documentID, const std::string& reason) {
    assetLog(AssetLogLevel::error, message, {{"documentID", documentID.uuidString()}, {"reason", reason}});
}

// A writer that throws has not written the snapshot.
bool writes(const SnapshotWriter& writeSnapshot, const fs::path& url) {
    // Without a writer the capture goes on as if the write had failed.
    if (!writeSnapshot) return false;
    try {
        return writeSnapshot(url);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace snapshot_service

fs::path SnapshotService::snapshotsDirectory() {
    return platform::PlatformFolders::applicationSupport() / ui::SuiteNamespace::dataFolderName() /
           "Snapshots";
}

fs::path SnapshotService::snapshotFileURL(const UUID& documentID, const UUID& versionID,
                                          std::string_view fileExtension) {
    return snapshotsDirectory() / documentID.uuidString() /
           (versionID.uuidString() + "." + std::string(fileExtension));
}

std::optional<DocumentVersion> SnapshotService::capture(VersionIndexStore& store,
                                                        const SnapshotCapture& request,
                                                        const SnapshotWriter& writeSnapshot,
                                                        const SnapshotEnvironment& environment) {
    using namespace snapshot_service;
    const UUID& documentID = request.documentID;
    // The length 2 is given explicitly because a view made from the bare literal would end at the
    // NUL and search for "/" only.
    if (request.fileExtension.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
        logFailure("Snapshot refused: the file extension leaves the snapshot folder", documentID,
                   request.fileExtension);
        return std::nullopt;
    }
    // Must be declared before the guard: locals are destroyed in reverse order, so the mutex is
    // unlocked before this reference to it goes.
    const auto held = documentLock(documentID);
    std::lock_guard serial(*held);

    const UUID versionID = UUID::generate();

    // The next number follows the highest one, not the count: with versions 1 and 3 on file it is
    // 4, where the count plus one would give 3 again. A document without versions starts at 1.
    int64_t highest = 0;
    try {
        for (const auto& known : store.versions(documentID))
            highest = std::max(highest, known.sequenceNumber);
    } catch (const std::exception&) {
    }
    const int64_t sequence = highest + 1;

    // A name lookup that throws leaves the text empty, so the fallback below covers it as well as
    // an account without a name.
    std::string author;
    try {
        author = environment.fullUserName ? environment.fullUserName() : platform::UserAccount::fullName();
    } catch (const std::exception&) {
    }
    if (author.empty()) author = "Lokal";

    const fs::path url = snapshotFileURL(documentID, versionID, request.fileExtension);
    std::error_code ec;
    fs::create_directories(url.parent_path(), ec);
    std::optional<std::string> snapshotURL;
    std::optional<int64_t> fileSize;
    // The path is recorded only when the folder could be made and the writer reported success;
    // otherwise path and size both stay absent.
    if (!ec && writes(writeSnapshot, url)) {
        snapshotURL = url.string();
        const auto size = fs::file_size(url, ec);
        // If the size cannot be read, only the size is absent; the path set above stays.
        if (!ec) fileSize = static_cast<int64_t>(size);
    }

    DocumentVersion version(versionID, documentID, documentID, sequence,
                            request.name && !request.name->empty() ? *request.name
                                                                   : "v" + std::to_string(sequence),
                            VersionKind::manualCheckpoint, environment.now ? environment.now() : assetNow(),
                            VersionAuthor{std::nullopt, author, std::nullopt}, request.note, snapshotURL,
                            fileSize, false, std::nullopt);

    std::optional<VersionIndexEntry> found;
    try {
        found = store.entry(documentID);
    } catch (const std::exception&) {
    }
    const bool isNew = !found;
    // The lambda builds a row only when none was found; a known row is copied.
    VersionIndexEntry entry = found ? *found : [&] {
        const fs::path documentFile =
            request.documentFileURL
                ? *request.documentFileURL
                : fs::temp_directory_path() / (request.title + "." + request.fileExtension);
        return VersionIndexEntry(documentID, documentID, documentFile.filename().string(), request.title,
                                 request.appType, VersionAuthor{std::nullopt, author, std::nullopt},
                                 version.createdAt, sequence, std::nullopt, std::nullopt, 0,
                                 VersionOfficeLink::empty(), {}, false, documentFile);
    }();
    // From here on new and known rows are treated alike. What is not assigned here keeps its
    // stored value in a known row.
    entry.title = request.title;
    entry.appType = request.appType;
    entry.lastModifiedBy = VersionAuthor{std::nullopt, author, std::nullopt};
    entry.lastModifiedAt = version.createdAt;
    entry.versionCount = sequence;
    entry.currentVersion = version.displayName;

    // The index files versions only under an existing row: recording the version before the row would
    // fail for every document's first snapshot. So a new row goes in first (and out again when the
    // version cannot be filed); a known row is updated once the version is recorded.
    if (isNew) {
        // Nothing has been filed in the index at this point, so a failure needs no undoing there.
        try {
            store.upsert(entry);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    try {
        store.upsertVersion(version, documentID);
    } catch (const std::exception&) {
        if (isNew) {
            try {
                // An error while taking the row out again is swallowed, as the capture has failed
                // either way and reports that with the empty result.
                store.deleteEntry(documentID);
            } catch (const std::exception&) {
            }
        }
        return std::nullopt;
    }
    if (!isNew) {
        try {
            store.upsert(entry);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return version;
}

} // namespace kelvo::assets
