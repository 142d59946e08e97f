/*
 * Keeps one document's version history in memory, answers questions about it and turns it into
 * JSON and back. The lists are linked by ids alone: a version carries its branchID and a round its
 * versionID, and lookups scan the lists in stored order. Queries return copies, so editing a
 * returned branch, version or round leaves the manifest as it was. encoded and decoded share five
 * keys and ISO 8601 dates, so a change to one needs the same change in the other.
 */
#include "KelvoAssetKit/versions/VersionManifest.hpp"

#include <algorithm>
#include <limits>

namespace kelvo::assets {

using json::JSONValue;
namespace c = assets::coding;

namespace {

template <typename T> JSONValue manifestList(const std::vector<T>& items) {
    json::JSONArray list;
    list.reserve(items.size());
    for (const auto& item : items)
        list.push_back(item.encoded(DateCoding::iso8601));
    return JSONValue(std::move(list));
}

// A value that is not an array throws wrongType with the key's name. An exception from a single
// item also ends the read, so no shortened list is returned.
template <typename T> std::vector<T> manifestItems(const json::JSONObject& object, std::string_view key) {
    const auto* list = c::requiredMember(object, key).asArray();
    if (!list) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, std::string(key));
    std::vector<T> out;
    out.reserve(list->size());
    for (const auto& item : *list)
        out.push_back(T::decoded(item, DateCoding::iso8601));
    return out;
}

} // namespace

VersionManifest::VersionManifest(UUID documentID, std::vector<VersionBranch> branches,
                                 std::vector<DocumentVersion> versions,
                                 std::vector<ApprovalRound> approvalRounds, VersionOfficeLink officeLink)
    : documentID(documentID)
    , branches(std::move(branches))
    , versions(std::move(versions))
    , approvalRounds(std::move(approvalRounds))
    , officeLink(std::move(officeLink)) {
    // The parameter of the same name hides the member and has already been moved from, so the test
    // has to go through this->.
    if (this->branches.empty()) this->branches.push_back(VersionBranch::main(std::string(mainBranchName)));
}

std::optional<VersionBranch> VersionManifest::defaultBranch() const {
    for (const auto& branch : branches)
        if (branch.isDefault) return branch;
    // Reached when a decoded manifest had no branches or the public list was emptied later.
    if (branches.empty()) return std::nullopt;
    return branches.front();
}

std::vector<DocumentVersion> VersionManifest::versionsInBranch(const UUID& branchID) const {
    std::vector<DocumentVersion> out;
    for (const auto& version : versions)
        if (version.branchID == branchID) out.push_back(version);
    // Versions sharing a sequence number keep their stored order: numbers 2, 1, 2 come out as 1,
    // then the two 2s as they were filed.
    std::stable_sort(out.begin(), out.end(), [](const DocumentVersion& a, const DocumentVersion& b) {
        return a.sequenceNumber < b.sequenceNumber;
    });
    return out;
}

// Gaps are not filled: numbers 1, 2 and 5 give 6. The optional separates a branch without versions
// from one whose highest number is 0 or below.
int64_t VersionManifest::nextSequenceNumber(const UUID& branchID) const {
    std::optional<int64_t> highest;
    for (const auto& version : versions)
        if (version.branchID == branchID && (!highest || version.sequenceNumber > *highest))
            highest = version.sequenceNumber;
    if (!highest) return 1;
    // Adding one here would overflow a signed integer, which is undefined behaviour.
    if (*highest == std::numeric_limits<int64_t>::max()) return *highest;
    return *highest + 1;
}

bool VersionManifest::setThumbnailPath(std::optional<std::string> path, const UUID& versionID) {
    for (auto& version : versions)
        if (version.id == versionID) {
            // An absent path clears the stored one and still counts as success.
            version.thumbnailPath = std::move(path);
            return true;
        }
    return false;
}

void VersionManifest::updateApprovalRound(ApprovalRound round) {
    for (auto& existing : approvalRounds)
        if (existing.id == round.id) {
            // The entire round is replaced, comments included, so the caller must pass a complete
            // round and not just the changed fields.
            existing = std::move(round);
            return;
        }
    approvalRounds.push_back(std::move(round));
}

std::vector<ApprovalRound> VersionManifest::approvalRoundsForVersion(const UUID& versionID) const {
    std::vector<ApprovalRound> out;
    for (const auto& round : approvalRounds)
        if (round.versionID == versionID) out.push_back(round);
    return out;
}

std::vector<ApprovalRound> VersionManifest::openApprovalRounds() const {
    std::vector<ApprovalRound> out;
    for (const auto& round : approvalRounds)
        if (isOpen(round.status)) out.push_back(round);
    return out;
}

bool VersionManifest::operator==(const VersionManifest& o) const {
    return documentID == o.documentID && branches == o.branches && versions == o.versions &&
           approvalRounds == o.approvalRounds && officeLink == o.officeLink;
}

JSONValue VersionManifest::encoded() const {
    json::JSONObject out;
    out.set("documentID", JSONValue(documentID.uuidString()));
    out.set("branches", manifestList(branches));
    out.set("versions", manifestList(versions));
    out.set("approvalRounds", manifestList(approvalRounds));
    // Written even when no id is set, because decoded requires the key.
    out.set("officeLink", officeLink.encoded());
    return JSONValue(std::move(out));
}

VersionManifest VersionManifest::decoded(const JSONValue& value) {
    const auto& o = c::object(value);
    VersionManifest m;
    m.documentID = c::uuid(c::requiredMember(o, "documentID"), "documentID");
    m.branches = manifestItems<VersionBranch>(o, "branches");
    m.versions = manifestItems<DocumentVersion>(o, "versions");
    m.approvalRounds = manifestItems<ApprovalRound>(o, "approvalRounds");
    m.officeLink = VersionOfficeLink::decoded(c::requiredMember(o, "officeLink"));
    return m;
}

} // namespace kelvo::assets
