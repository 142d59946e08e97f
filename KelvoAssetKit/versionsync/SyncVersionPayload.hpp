// The records team version sync sends: a document, a version, an approval round and a comment, each
// built from the local version model and written as the JSON object the service reads. Identifiers go
// upper case, points in time as whole milliseconds since 1970 (truncated toward zero), enumerations as
// their raw text; absent optional values are left out.
#pragma once

#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoAssetKit/sync/SyncAssetPayload.hpp"
#include "KelvoAssetKit/versions/ApprovalRound.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvo::assets {

// The author object: "displayName" always, "userID" and "email" when present.
json::JSONValue authorDictionary(const VersionAuthor& author);
// The office-link object with the ids that are set; none when no id is set.
std::optional<json::JSONValue> officeLinkDictionary(const VersionOfficeLink& link);

struct SyncDocumentPayload {
    std::string id;
    std::string title;
    std::string appType;
    std::optional<VersionOfficeLink> officeLink;
    int64_t modifiedAt;

    SyncDocumentPayload(const UUID& id, std::string title, std::string appType,
                        std::optional<VersionOfficeLink> officeLink, AssetTime modifiedAt);
    json::JSONValue dictionary() const;
};

struct SyncVersionPayload {
    std::string id;
    std::string documentId;
    std::string branchId;
    int64_t sequenceNumber;
    std::string displayName;
    std::string kind;
    VersionAuthor createdBy;
    int64_t createdAt;
    std::optional<std::string> note;
    std::optional<int64_t> fileSize;

    explicit SyncVersionPayload(const DocumentVersion& version);
    json::JSONValue dictionary() const;
};

struct SyncApprovalRoundPayload {
    std::string id;
    std::string documentId;
    std::string versionId;
    std::string title;
    std::string status;
    std::optional<VersionAuthor> reviewer;
    std::optional<int64_t> dueDate;
    std::optional<VersionOfficeLink> officeLink;
    int64_t modifiedAt;

    explicit SyncApprovalRoundPayload(const ApprovalRound& round);
    json::JSONValue dictionary() const;
};

struct SyncApprovalCommentPayload {
    std::string id;
    std::string roundId;
    std::string body;
    VersionAuthor author;
    int64_t createdAt;

    SyncApprovalCommentPayload(const ApprovalComment& comment, const UUID& roundID);
    // Exactly "id", "roundId", "body", "author" and "createdAt".
    json::JSONValue dictionary() const;
};

// The later of the round's creation and its newest comment.
AssetTime roundModificationTime(const ApprovalRound& round);

} // namespace kelvo::assets
