/*
 * Connects one document's manifest with team sync: the pending calls list what is newer than a
 * given point, and the apply calls merge fetched records. Each call takes the lock, reads the
 * manifest afresh through readManifest_ and works on that copy, so nothing is cached between calls
 * and a change lasts only once writeManifest_ has run. Both callbacks run while the lock is held.
 * Fetched rounds need to be applied before their comments, because a comment whose round is not in
 * the manifest is skipped.
 */
#include "KelvoAssetKit/versionsync/VersionManifestSyncStore.hpp"

#include <algorithm>

namespace kelvo::assets {

namespace version_manifest_sync_store {

AssetTime sincePoint(int64_t since) {
    return syncTime(since);
}

// How far a round has come; approved and rejected are equally final.
int progressLevel(ApprovalRoundStatus status) {
    // The numbers serve only for comparison when a fetched round meets a local one. There is no
    // default case, so compilers can warn when a new status is not handled.
    switch (status) {
    case ApprovalRoundStatus::pending:
        return 0;
    case ApprovalRoundStatus::inReview:
        return 1;
    case ApprovalRoundStatus::changesRequested:
        return 2;
    case ApprovalRoundStatus::approved:
    case ApprovalRoundStatus::rejected:
        return 3;
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

// Ids are read in either letter case.
bool isDocument(std::string_view id, const VersionManifest& manifest) {
    // Text that does not parse as a UUID counts as another document.
    const auto parsed = UUID::parse(id);
    return parsed && *parsed == manifest.documentID;
}

} // namespace version_manifest_sync_store

namespace vmss = version_manifest_sync_store;

VersionManifestSyncStore::VersionManifestSyncStore(std::string title, std::string appType,
                                                   ReadManifest readManifest, WriteManifest writeManifest)
    : title_(std::move(title))
    , appType_(std::move(appType))
    , readManifest_(std::move(readManifest))
    , writeManifest_(std::move(writeManifest)) {}

// The newest time among versions and rounds, where a round counts with its latest comment.
// Branches and the office link have no influence. With neither versions nor rounds the result is
// the first day of year 1, which lies before 1970 and so is not newer than a since value of 0.
AssetTime VersionManifestSyncStore::manifestModificationTime(const VersionManifest& manifest) {
    if (manifest.versions.empty() && manifest.approvalRounds.empty())
        return std::chrono::time_point_cast<std::chrono::microseconds>(
            std::chrono::sys_days(std::chrono::year(1) / 1 / 1));
    std::optional<AssetTime> latest;
    for (const auto& version : manifest.versions)
        if (!latest || version.createdAt > *latest) latest = version.createdAt;
    for (const auto& round : manifest.approvalRounds) {
        const auto changed = roundModificationTime(round);
        if (!latest || changed > *latest) latest = changed;
    }
    // At least one of the lists has an item at this point, so latest is set.
    return *latest;
}

std::vector<SyncDocumentPayload> VersionManifestSyncStore::pendingDocuments(int64_t since) {
    std::lock_guard guard(lock_);
    const auto manifest = readManifest_();
    const auto changed = manifestModificationTime(manifest);
    // Strictly newer: a manifest last changed exactly at since is not listed.
    if (!(changed > vmss::sincePoint(since))) return {};
    std::optional<VersionOfficeLink> link;
    // A link without ids is passed on as no link at all.
    if (manifest.officeLink != VersionOfficeLink::empty()) link = manifest.officeLink;
    return {SyncDocumentPayload(manifest.documentID, title_, appType_, link, changed)};
}

std::vector<SyncVersionPayload> VersionManifestSyncStore::pendingVersions(int64_t since) {
    std::lock_guard guard(lock_);
    const auto manifest = readManifest_();
    const auto point = vmss::sincePoint(since);
    std::vector<SyncVersionPayload> out;
    for (const auto& version : manifest.versions)
        if (version.createdAt > point) out.emplace_back(version);
    return out;
}

std::vector<SyncApprovalRoundPayload> VersionManifestSyncStore::pendingApprovalRounds(int64_t since) {
    std::lock_guard guard(lock_);
    const auto manifest = readManifest_();
    const auto point = vmss::sincePoint(since);
    std::vector<SyncApprovalRoundPayload> out;
    // A fresh comment moves the round's time, so an old round is listed again after someone
    // comments on it.
    for (const auto& round : manifest.approvalRounds)
        if (roundModificationTime(round) > point) out.emplace_back(round);
    return out;
}

std::vector<SyncApprovalCommentPayload> VersionManifestSyncStore::pendingApprovalComments(int64_t since) {
    std::lock_guard guard(lock_);
    const auto manifest = readManifest_();
    const auto point = vmss::sincePoint(since);
    std::vector<SyncApprovalCommentPayload> out;
    // Comments are judged by their own time, not the round's: with since at 2000, a round with
    // comments at 1500 and 2500 yields only the second.
    for (const auto& round : manifest.approvalRounds)
        for (const auto& comment : round.comments)
            if (comment.createdAt > point) out.emplace_back(comment, round.id);
    return out;
}

void VersionManifestSyncStore::apply(const std::vector<RemoteVersionDocument>& remoteDocuments) {
    // The lock covers reading, changing and writing. If it were released in between, another call
    // could store a manifest that this one would then overwrite.
    std::lock_guard guard(lock_);
    auto manifest = readManifest_();
    const auto it = std::find_if(remoteDocuments.begin(), remoteDocuments.end(), [&](const auto& document) {
        return vmss::isDocument(document.id, manifest);
    });
    // A fetched document without an office link leaves the local link alone, and nothing is
    // written.
    if (it == remoteDocuments.end() || !it->officeLink) return;
    // The link is replaced as a whole, not merged id by id, so an id missing from the fetched link
    // is cleared locally. The fetched title is not taken over.
    manifest.officeLink = *it->officeLink;
    writeManifest_(manifest);
}

// Only adds versions; one already in the manifest is never altered. Records that cannot be
// converted or belong to another document are skipped without stopping the rest.
void VersionManifestSyncStore::apply(const std::vector<RemoteVersion>& remoteVersions) {
    std::lock_guard guard(lock_);
    auto manifest = readManifest_();
    bool changed = false;
    for (const auto& remote : remoteVersions) {
        const auto version = remote.documentVersion();
        if (!version || version->documentID != manifest.documentID) continue;
        const bool known =
            std::any_of(manifest.versions.begin(), manifest.versions.end(), [&](const auto& v) {
                // A version is known by its id or by its place in the branch. If the manifest
                // already has number 4 in a branch, a fetched number 4 with a different id is left
                // out, so the merge adds no second version with that number.
                return v.id == version->id ||
                       (v.documentID == version->documentID && v.branchID == version->branchID &&
                        v.sequenceNumber == version->sequenceNumber);
            });
        if (known) continue;
        // Added at once, so a duplicate later in the same batch is recognised as known.
        manifest.versions.push_back(*version);
        changed = true;
    }
    if (changed) writeManifest_(manifest);
}

void VersionManifestSyncStore::apply(const std::vector<RemoteApprovalRound>& remoteApprovalRounds) {
    std::lock_guard guard(lock_);
    auto manifest = readManifest_();
    bool changed = false;
    for (const auto& remote : remoteApprovalRounds) {
        const auto id = UUID::parse(remote.id);
        if (!id || !vmss::isDocument(remote.documentId, manifest)) continue;
        // An unknown status is not taken as pending here: it neither adds nor moves a round.
        const auto status = enumFromRaw<ApprovalRoundStatus>(remote.status);
        if (!status) continue;
        const auto modifiedAt = syncTime(remote.modifiedAt);
        auto local = std::find_if(manifest.approvalRounds.begin(), manifest.approvalRounds.end(),
                                  [&](const auto& round) { return round.id == *id; });
        // A round not yet in the manifest is taken over whole, provided it can be converted; the
        // progress comparison applies only to rounds that exist on both sides.
        if (local == manifest.approvalRounds.end()) {
            if (auto round = remote.approvalRound()) {
                manifest.approvalRounds.push_back(std::move(*round));
                changed = true;
            }
            continue;
        }
        const int fetchedLevel = vmss::progressLevel(*status);
        const int localLevel = vmss::progressLevel(local->status);
        // Progress comes before time. A fetched approved (3) replaces a local inReview (1) even
        // when it is older, and a fetched pending (0) never does, however new. Approved against
        // rejected is 3 against 3, so the fetched one wins only with a later time; equal times
        // keep the local round.
        const bool update = fetchedLevel > localLevel ||
                            (fetchedLevel == localLevel && modifiedAt > roundModificationTime(*local));
        // A due date the manifest could not read back leaves the round as it is.
        if (!update || (remote.dueDate && !hasISO8601Text(syncTime(*remote.dueDate)))) continue;
        local->title = remote.title;
        local->status = *status;
        // A missing reviewer keeps the local one, whereas a missing due date on the next line
        // clears the local date.
        if (remote.reviewer) local->reviewer = remote.reviewer;
        local->dueDate = remote.dueDate ? std::optional(syncTime(*remote.dueDate)) : std::nullopt;
        if (remote.officeLink) {
            // Once a link is present both ids follow it, so an unset project or contact clears the
            // local value. The round's comments stay untouched; they have their own apply.
            local->linkedOfficeProjectID = remote.officeLink->projectID;
            local->linkedOfficeContactID = remote.officeLink->contactPersonID;
        }
        changed = true;
    }
    if (changed) writeManifest_(manifest);
}

void VersionManifestSyncStore::apply(const std::vector<RemoteApprovalComment>& remoteComments) {
    std::lock_guard guard(lock_);
    auto manifest = readManifest_();
    bool changed = false;
    for (const auto& remote : remoteComments) {
        const auto roundID = UUID::parse(remote.roundId);
        if (!roundID) continue;
        auto round = std::find_if(manifest.approvalRounds.begin(), manifest.approvalRounds.end(),
                                  [&](const auto& r) { return r.id == *roundID; });
        if (round == manifest.approvalRounds.end()) continue;
        auto comment = remote.approvalComment();
        if (!comment) continue;
        // Comments are matched by id alone, so a fetched comment with a known id does not change
        // the stored text.
        const bool known = std::any_of(round->comments.begin(), round->comments.end(),
                                       [&](const auto& c) { return c.id == comment->id; });
        if (known) continue;
        round->comments.push_back(std::move(*comment));
        changed = true;
    }
    // One write after the loop covers the entire batch, and none happens when every comment was
    // skipped.
    if (changed) writeManifest_(manifest);
}

} // namespace kelvo::assets
