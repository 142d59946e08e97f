// One document's row of the shared version index, and the filter and order that list such rows.
#pragma once

#include "KelvoAssetKit/versions/ApprovalRound.hpp"

#include <filesystem>
#include <utility>
#include <variant>
#include <vector>

namespace kelvo::assets {

enum class VersionIndexSortBy { lastModifiedAt, title, approvalStatus, versionCount };
enum class SortOrder { ascending, descending };

template <> struct EnumCases<VersionIndexSortBy> {
    static constexpr std::array<std::pair<VersionIndexSortBy, std::string_view>, 4> cases{{
        {VersionIndexSortBy::lastModifiedAt, "lastModifiedAt"},
        {VersionIndexSortBy::title, "title"},
        {VersionIndexSortBy::approvalStatus, "approvalStatus"},
        {VersionIndexSortBy::versionCount, "versionCount"},
    }};
};

template <> struct EnumCases<SortOrder> {
    static constexpr std::array<std::pair<SortOrder, std::string_view>, 2> cases{{
        {SortOrder::ascending, "ascending"},
        {SortOrder::descending, "descending"},
    }};
};

// Made from all fifteen fields in field order; none has a default.
struct VersionIndexEntry {
    VersionIndexEntry(UUID id, UUID documentID, std::string fileName, std::string title, std::string appType,
                      VersionAuthor lastModifiedBy, AssetTime lastModifiedAt, int64_t versionCount,
                      std::optional<std::string> currentVersion,
                      std::optional<ApprovalRoundStatus> approvalStatus, int64_t openApprovalRounds,
                      VersionOfficeLink officeLink, std::vector<std::string> tags, bool isArchived,
                      std::optional<std::filesystem::path> fileURL)
        : id(id)
        , documentID(documentID)
        , fileName(std::move(fileName))
        , title(std::move(title))
        , appType(std::move(appType))
        , lastModifiedBy(std::move(lastModifiedBy))
        , lastModifiedAt(lastModifiedAt)
        , versionCount(versionCount)
        , currentVersion(std::move(currentVersion))
        , approvalStatus(approvalStatus)
        , openApprovalRounds(openApprovalRounds)
        , officeLink(std::move(officeLink))
        , tags(std::move(tags))
        , isArchived(isArchived)
        , fileURL(std::move(fileURL)) {}

    UUID id;
    UUID documentID;
    std::string fileName;
    std::string title;
    std::string appType;
    VersionAuthor lastModifiedBy;
    AssetTime lastModifiedAt;
    int64_t versionCount;
    std::optional<std::string> currentVersion;
    std::optional<ApprovalRoundStatus> approvalStatus;
    int64_t openApprovalRounds;
    // The index keeps the customer, project and contact person only.
    VersionOfficeLink officeLink;
    std::vector<std::string> tags;
    bool isArchived;
    // A local file, coded as a file URL.
    std::optional<std::filesystem::path> fileURL;

    bool operator==(const VersionIndexEntry& other) const;
    json::JSONValue encoded(DateCoding dates = DateCoding::iso8601) const;
    static VersionIndexEntry decoded(const json::JSONValue& value, DateCoding dates = DateCoding::iso8601);
};

// A value bound to a statement parameter.
using VersionIndexValue = std::variant<std::string, double>;

struct VersionIndexStatement {
    std::string sql;
    std::vector<VersionIndexValue> values;
};

// Made from all eleven fields in field order; none has a default (standard() is the usual listing).
struct VersionIndexQuery {
    VersionIndexQuery(std::optional<UUID> customerID, std::optional<UUID> projectID,
                      std::optional<UUID> contactID, std::optional<ApprovalRoundStatus> approvalStatus,
                      std::optional<AssetTime> modifiedAfter, std::optional<AssetTime> modifiedBefore,
                      std::vector<std::string> tags, std::optional<std::string> searchText,
                      bool includeArchived, VersionIndexSortBy sortBy, SortOrder sortOrder)
        : customerID(customerID)
        , projectID(projectID)
        , contactID(contactID)
        , approvalStatus(approvalStatus)
        , modifiedAfter(modifiedAfter)
        , modifiedBefore(modifiedBefore)
        , tags(std::move(tags))
        , searchText(std::move(searchText))
        , includeArchived(includeArchived)
        , sortBy(sortBy)
        , sortOrder(sortOrder) {}

    std::optional<UUID> customerID;
    std::optional<UUID> projectID;
    std::optional<UUID> contactID;
    std::optional<ApprovalRoundStatus> approvalStatus;
    std::optional<AssetTime> modifiedAfter;
    std::optional<AssetTime> modifiedBefore;
    std::vector<std::string> tags;
    std::optional<std::string> searchText;
    bool includeArchived;
    VersionIndexSortBy sortBy;
    SortOrder sortOrder;

    // Unarchived entries, newest first.
    static const VersionIndexQuery& standard();

    // The listing statement: every value bound, none written into the text. LIKE patterns are not
    // escaped, so "%" and "_" act as wildcards.
    VersionIndexStatement statement() const;

    bool operator==(const VersionIndexQuery& other) const;
    json::JSONValue encoded(DateCoding dates = DateCoding::iso8601) const;
    static VersionIndexQuery decoded(const json::JSONValue& value, DateCoding dates = DateCoding::iso8601);
};

} // namespace kelvo::assets
