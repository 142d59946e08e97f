// Approval rounds on a version, their comments and statuses, and a document's link to office records.
#pragma once

#include "KelvoAssetKit/versions/DocumentVersion.hpp"

#include <utility>
#include <vector>

namespace kelvo::assets {

enum class ApprovalRoundStatus { pending, inReview, approved, rejected, changesRequested };

template <> struct EnumCases<ApprovalRoundStatus> {
    static constexpr std::array<std::pair<ApprovalRoundStatus, std::string_view>, 5> cases{{
        {ApprovalRoundStatus::pending, "pending"},
        {ApprovalRoundStatus::inReview, "inReview"},
        {ApprovalRoundStatus::approved, "approved"},
        {ApprovalRoundStatus::rejected, "rejected"},
        {ApprovalRoundStatus::changesRequested, "changesRequested"},
    }};
};

// "approval.status." and the raw value.
std::string displayKey(ApprovalRoundStatus status);
// The localised text of the display key; the key itself where no table translates it.
std::string displayName(ApprovalRoundStatus status);
// Pending, in review and changes requested are open; approved and rejected are closed.
bool isOpen(ApprovalRoundStatus status);

// Made from every field in field order; none has a default.
struct ApprovalComment {
    ApprovalComment(UUID id, std::string text, VersionAuthor author, AssetTime createdAt,
                    std::optional<UUID> annotationID)
        : id(id)
        , text(std::move(text))
        , author(std::move(author))
        , createdAt(createdAt)
        , annotationID(annotationID) {}

    UUID id;
    std::string text;
    VersionAuthor author;
    AssetTime createdAt;
    std::optional<UUID> annotationID;

    bool operator==(const ApprovalComment& other) const;
    json::JSONValue encoded(DateCoding dates = DateCoding::iso8601) const;
    static ApprovalComment decoded(const json::JSONValue& value, DateCoding dates = DateCoding::iso8601);
};

// Made from all five ids in field order; none has a default (empty() links to nothing).
struct VersionOfficeLink {
    VersionOfficeLink(std::optional<UUID> customerID, std::optional<UUID> projectID,
                      std::optional<UUID> contactPersonID, std::optional<UUID> taskID,
                      std::optional<UUID> invoiceID)
        : customerID(customerID)
        , projectID(projectID)
        , contactPersonID(contactPersonID)
        , taskID(taskID)
        , invoiceID(invoiceID) {}

    std::optional<UUID> customerID;
    std::optional<UUID> projectID;
    std::optional<UUID> contactPersonID;
    std::optional<UUID> taskID;
    std::optional<UUID> invoiceID;

    // Linked to nothing.
    static const VersionOfficeLink& empty();
    bool operator==(const VersionOfficeLink&) const = default;
    json::JSONValue encoded() const;
    static VersionOfficeLink decoded(const json::JSONValue& value);
};

// Made from every field in field order; none has a default.
struct ApprovalRound {
    ApprovalRound(UUID id, UUID versionID, UUID documentID, std::string title, ApprovalRoundStatus status,
                  std::optional<VersionAuthor> reviewer, AssetTime createdAt,
                  std::optional<AssetTime> dueDate, std::vector<ApprovalComment> comments,
                  std::optional<UUID> linkedOfficeContactID, std::optional<UUID> linkedOfficeProjectID)
        : id(id)
        , versionID(versionID)
        , documentID(documentID)
        , title(std::move(title))
        , status(status)
        , reviewer(std::move(reviewer))
        , createdAt(createdAt)
        , dueDate(dueDate)
        , comments(std::move(comments))
        , linkedOfficeContactID(linkedOfficeContactID)
        , linkedOfficeProjectID(linkedOfficeProjectID) {}

    UUID id;
    UUID versionID;
    UUID documentID;
    std::string title;
    ApprovalRoundStatus status;
    std::optional<VersionAuthor> reviewer;
    AssetTime createdAt;
    std::optional<AssetTime> dueDate;
    std::vector<ApprovalComment> comments;
    std::optional<UUID> linkedOfficeContactID;
    std::optional<UUID> linkedOfficeProjectID;

    bool operator==(const ApprovalRound& other) const;
    json::JSONValue encoded(DateCoding dates = DateCoding::iso8601) const;
    static ApprovalRound decoded(const json::JSONValue& value, DateCoding dates = DateCoding::iso8601);
};

} // namespace kelvo::assets
