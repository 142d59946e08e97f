// The version history kept inside one document: branches, versions, approval rounds and office link.
#pragma once

#include "KelvoAssetKit/versions/ApprovalRound.hpp"

#include <vector>

namespace kelvo::assets {

struct VersionManifest {
    UUID documentID;
    std::vector<VersionBranch> branches;
    std::vector<DocumentVersion> versions;
    std::vector<ApprovalRound> approvalRounds;
    VersionOfficeLink officeLink;

    static constexpr std::string_view mainBranchName = "Hauptversion";

    // Without branches the manifest starts with a fresh main branch.
    VersionManifest(UUID documentID, std::vector<VersionBranch> branches,
                    std::vector<DocumentVersion> versions, std::vector<ApprovalRound> approvalRounds,
                    VersionOfficeLink officeLink);

    // The first default branch, else the first branch.
    std::optional<VersionBranch> defaultBranch() const;
    // Sorted by sequence number, stable.
    std::vector<DocumentVersion> versionsInBranch(const UUID& branchID) const;
    // One above the branch's highest number, 1 for an empty branch; saturates at the largest number.
    int64_t nextSequenceNumber(const UUID& branchID) const;
    void addBranch(VersionBranch branch) { branches.push_back(std::move(branch)); }
    void addVersion(DocumentVersion version) { versions.push_back(std::move(version)); }
    void addApprovalRound(ApprovalRound round) { approvalRounds.push_back(std::move(round)); }
    // False when no version has that id.
    bool setThumbnailPath(std::optional<std::string> path, const UUID& versionID);
    // Replaces the first round with the same id, else appends.
    void updateApprovalRound(ApprovalRound round);
    std::vector<ApprovalRound> approvalRoundsForVersion(const UUID& versionID) const;
    std::vector<ApprovalRound> openApprovalRounds() const;

    bool operator==(const VersionManifest& other) const;

    json::JSONValue encoded() const;
    // Every key is required; a read with no branches keeps none. Throws AssetDecodingError.
    static VersionManifest decoded(const json::JSONValue& value);

private:
    // Reading fills every field; it must not add the main branch the public constructor adds.
    VersionManifest()
        : officeLink(VersionOfficeLink::empty()) {}
};

} // namespace kelvo::assets
