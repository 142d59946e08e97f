// The service's answers to team version sync, read strictly: a required member that is missing or null,
// a value of another JSON type, an integer with a fraction or outside 64 bits, or an office-link id that
// is no UUID fails the whole answer with AssetDecodingError naming the member path
// ("versions[2].createdAt"). Optional members may be missing or null; members not listed are ignored.
// Identifiers stay text until a record converts to the local model.
#pragma once

#include "KelvoAssetKit/versions/ApprovalRound.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

// Each remote record is made from all its fields in field order; none has a default.
struct RemoteVersionDocument {
    RemoteVersionDocument(std::string id, std::string title, std::string appType,
                          std::optional<VersionOfficeLink> officeLink, int64_t modifiedAt)
        : id(std::move(id))
        , title(std::move(title))
        , appType(std::move(appType))
        , officeLink(std::move(officeLink))
        , modifiedAt(modifiedAt) {}

    std::string id;
    std::string title;
    std::string appType;
    std::optional<VersionOfficeLink> officeLink;
    int64_t modifiedAt;

    json::JSONValue encoded() const;
    bool operator==(const RemoteVersionDocument&) const = default;
};

struct RemoteVersion {
    RemoteVersion(std::string id, std::string documentId, std::string branchId, int64_t sequenceNumber,
                  std::string displayName, std::string kind, std::optional<VersionAuthor> createdBy,
                  int64_t createdAt, std::optional<std::string> note, std::optional<int64_t> fileSize)
        : id(std::move(id))
        , documentId(std::move(documentId))
        , branchId(std::move(branchId))
        , sequenceNumber(sequenceNumber)
        , displayName(std::move(displayName))
        , kind(std::move(kind))
        , createdBy(std::move(createdBy))
        , createdAt(createdAt)
        , note(std::move(note))
        , fileSize(std::move(fileSize)) {}

    std::string id;
    std::string documentId;
    std::string branchId;
    int64_t sequenceNumber;
    std::string displayName;
    std::string kind;
    std::optional<VersionAuthor> createdBy;
    int64_t createdAt;
    std::optional<std::string> note;
    std::optional<int64_t> fileSize;

    // None when an identifier is no UUID or the time lies outside the years 0000 to 9999; an unknown
    // kind is a manual checkpoint, no author "Remote".
    std::optional<DocumentVersion> documentVersion() const;
    json::JSONValue encoded() const;
    bool operator==(const RemoteVersion&) const = default;
};

struct RemoteApprovalRound {
    RemoteApprovalRound(std::string id, std::string documentId, std::string versionId, std::string title,
                        std::string status, std::optional<VersionAuthor> reviewer,
                        std::optional<int64_t> dueDate, std::optional<VersionOfficeLink> officeLink,
                        int64_t modifiedAt)
        : id(std::move(id))
        , documentId(std::move(documentId))
        , versionId(std::move(versionId))
        , title(std::move(title))
        , status(std::move(status))
        , reviewer(std::move(reviewer))
        , dueDate(std::move(dueDate))
        , officeLink(std::move(officeLink))
        , modifiedAt(modifiedAt) {}

    std::string id;
    std::string documentId;
    std::string versionId;
    std::string title;
    std::string status;
    std::optional<VersionAuthor> reviewer;
    std::optional<int64_t> dueDate;
    std::optional<VersionOfficeLink> officeLink;
    int64_t modifiedAt;

    // None when an identifier is no UUID or a time lies outside the years 0000 to 9999; an unknown
    // status is pending; created at modifiedAt, no
    // comments; of the office link only the project and the contact person are kept.
    std::optional<ApprovalRound> approvalRound() const;
    json::JSONValue encoded() const;
    bool operator==(const RemoteApprovalRound&) const = default;
};

struct RemoteApprovalComment {
    RemoteApprovalComment(std::string id, std::string roundId, std::string body,
                          std::optional<VersionAuthor> author, int64_t createdAt)
        : id(std::move(id))
        , roundId(std::move(roundId))
        , body(std::move(body))
        , author(std::move(author))
        , createdAt(createdAt) {}

    std::string id;
    std::string roundId;
    std::string body;
    std::optional<VersionAuthor> author;
    int64_t createdAt;

    // None when the id is no UUID or the time lies outside the years 0000 to 9999; no author is "Remote".
    std::optional<ApprovalComment> approvalComment() const;
    json::JSONValue encoded() const;
    bool operator==(const RemoteApprovalComment&) const = default;
};

struct RemoteVersionsPull {
    RemoteVersionsPull(int64_t since, std::vector<RemoteVersionDocument> documents,
                       std::vector<RemoteVersion> versions)
        : since(since)
        , documents(std::move(documents))
        , versions(std::move(versions)) {}

    int64_t since;
    std::vector<RemoteVersionDocument> documents;
    std::vector<RemoteVersion> versions;

    static RemoteVersionsPull decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const RemoteVersionsPull&) const = default;
};

struct RemoteApprovalsPull {
    RemoteApprovalsPull(int64_t since, std::vector<RemoteApprovalRound> approvalRounds,
                        std::vector<RemoteApprovalComment> comments)
        : since(since)
        , approvalRounds(std::move(approvalRounds))
        , comments(std::move(comments)) {}

    int64_t since;
    std::vector<RemoteApprovalRound> approvalRounds;
    std::vector<RemoteApprovalComment> comments;

    static RemoteApprovalsPull decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const RemoteApprovalsPull&) const = default;
};

struct SyncCountResult {
    SyncCountResult(int64_t accepted, int64_t conflicts)
        : accepted(accepted)
        , conflicts(conflicts) {}

    int64_t accepted;
    int64_t conflicts;

    json::JSONValue encoded() const;
    bool operator==(const SyncCountResult&) const = default;
};

struct SyncVersionsPushResult {
    SyncCountResult documents;
    SyncCountResult versions;

    static SyncVersionsPushResult decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const SyncVersionsPushResult&) const = default;
};

struct SyncApprovalsPushResult {
    SyncCountResult rounds;
    SyncCountResult comments;

    static SyncApprovalsPushResult decode(const json::JSONValue& json);
    json::JSONValue encoded() const;
    bool operator==(const SyncApprovalsPushResult&) const = default;
};

} // namespace kelvo::assets
