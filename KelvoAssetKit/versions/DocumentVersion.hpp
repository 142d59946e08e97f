// The version model of a suite document: who made a version, its kind, the version and its branch.
#pragma once

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/AssetEnum.hpp"
#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace kelvo::assets {

// Made from its three fields in order; only the e-mail may be left out (an author without a user id
// is made with `local`).
struct VersionAuthor {
    VersionAuthor(std::optional<std::string> userID, std::string displayName,
                  std::optional<std::string> email = std::nullopt)
        : userID(std::move(userID))
        , displayName(std::move(displayName))
        , email(std::move(email)) {}

    std::optional<std::string> userID;
    std::string displayName;
    std::optional<std::string> email;

    static VersionAuthor local(std::string name);
    bool operator==(const VersionAuthor& other) const;

    json::JSONValue encoded() const;
    // Throws AssetDecodingError.
    static VersionAuthor decoded(const json::JSONValue& value);
};

enum class VersionKind { autoSave, manualCheckpoint, revision, approved, published };

template <> struct EnumCases<VersionKind> {
    static constexpr std::array<std::pair<VersionKind, std::string_view>, 5> cases{{
        {VersionKind::autoSave, "autoSave"},
        {VersionKind::manualCheckpoint, "manualCheckpoint"},
        {VersionKind::revision, "revision"},
        {VersionKind::approved, "approved"},
        {VersionKind::published, "published"},
    }};
};

// The German label shown to users.
std::string_view displayName(VersionKind kind);

// Made from every field in field order; none has a default.
struct DocumentVersion {
    DocumentVersion(UUID id, UUID documentID, UUID branchID, int64_t sequenceNumber, std::string displayName,
                    VersionKind kind, AssetTime createdAt, VersionAuthor createdBy,
                    std::optional<std::string> note, std::optional<std::string> snapshotURL,
                    std::optional<int64_t> fileSize, bool isPinned, std::optional<std::string> thumbnailPath)
        : id(id)
        , documentID(documentID)
        , branchID(branchID)
        , sequenceNumber(sequenceNumber)
        , displayName(std::move(displayName))
        , kind(kind)
        , createdAt(createdAt)
        , createdBy(std::move(createdBy))
        , note(std::move(note))
        , snapshotURL(std::move(snapshotURL))
        , fileSize(fileSize)
        , isPinned(isPinned)
        , thumbnailPath(std::move(thumbnailPath)) {}

    UUID id;
    UUID documentID;
    UUID branchID;
    int64_t sequenceNumber;
    std::string displayName;
    VersionKind kind;
    AssetTime createdAt;
    VersionAuthor createdBy;
    std::optional<std::string> note;
    // A plain file-system path of the snapshot file.
    std::optional<std::string> snapshotURL;
    std::optional<int64_t> fileSize;
    bool isPinned;
    std::optional<std::string> thumbnailPath;

    bool operator==(const DocumentVersion& other) const;

    json::JSONValue encoded(DateCoding dates = DateCoding::iso8601) const;
    static DocumentVersion decoded(const json::JSONValue& value, DateCoding dates = DateCoding::iso8601);
};

// Made from every field in field order; none has a default.
struct VersionBranch {
    VersionBranch(UUID id, std::string name, std::optional<UUID> parentBranchID,
                  std::optional<UUID> parentVersionID, AssetTime createdAt, bool isDefault)
        : id(id)
        , name(std::move(name))
        , parentBranchID(parentBranchID)
        , parentVersionID(parentVersionID)
        , createdAt(createdAt)
        , isDefault(isDefault) {}

    UUID id;
    std::string name;
    std::optional<UUID> parentBranchID;
    std::optional<UUID> parentVersionID;
    AssetTime createdAt;
    bool isDefault;

    // A fresh main branch: new id, no parents, created now, default.
    static VersionBranch main(std::string name);
    bool operator==(const VersionBranch& other) const;

    json::JSONValue encoded(DateCoding dates = DateCoding::iso8601) const;
    static VersionBranch decoded(const json::JSONValue& value, DateCoding dates = DateCoding::iso8601);
};

namespace versions::coding {
// Absent when the key is missing or null.
std::optional<std::string> optionalText(const json::JSONObject& object, std::string_view key);
std::optional<UUID> optionalUUID(const json::JSONObject& object, std::string_view key);
void setOptional(json::JSONObject& object, std::string_view key, const std::optional<std::string>& value);
void setOptional(json::JSONObject& object, std::string_view key, const std::optional<UUID>& value);
} // namespace versions::coding

} // namespace kelvo::assets
