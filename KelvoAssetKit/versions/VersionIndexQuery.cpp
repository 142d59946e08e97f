/*
 * Turns a query into a parameterised SELECT over the document index, and converts queries and
 * index entries to and from JSON. statement() collects conditions and their values side by side,
 * then joins the conditions behind a fixed listing prefix and appends the order. encoded() and
 * decoded() mirror each other by member name and must be given the same date coding. A new field
 * therefore has to be added to both of them and to operator==, and a new filter to statement() as
 * well.
 */
#include "KelvoAssetKit/versions/VersionIndexQuery.hpp"

#include "KelvoAssetKit/FileURL.hpp"
#include "KelvoAssetKit/versions/VersionCoding.hpp"

namespace kelvo::assets {

using json::JSONObject;
using json::JSONValue;
namespace c = assets::coding;
namespace vc = versions::coding;

namespace {

// The subquery runs per listed row and adds its count as an extra column after those of d. A
// version may refer to the row by either id; the OR counts a version matching both once. The
// trailing space matters, because WHERE is appended directly.
constexpr std::string_view listingPrefix =
    "SELECT d.*, (SELECT COUNT(*) FROM document_versions v\n"
    "             WHERE v.document_id = d.id OR v.document_id = d.document_id) AS echte_versionen\n"
    "FROM document_index d ";

// A column name cannot be bound as a parameter, so it is chosen from fixed literals. The return
// after the switch covers a value outside the enumerators.
std::string_view sortColumn(VersionIndexSortBy sortBy) {
    switch (sortBy) {
    case VersionIndexSortBy::lastModifiedAt:
        return "last_modified_at";
    case VersionIndexSortBy::title:
        return "title";
    case VersionIndexSortBy::approvalStatus:
        return "approval_status";
    case VersionIndexSortBy::versionCount:
        return "version_count";
    }
    return "last_modified_at";
}

template <typename E> E requiredCase(const JSONObject& o, std::string_view key) {
    return c::enumCase<E>(c::requiredMember(o, key), key);
}

// An absent member gives nullopt, while a present one still goes through enumCase like a required
// one.
template <typename E> std::optional<E> optionalCase(const JSONObject& o, std::string_view key) {
    const auto* m = c::optionalMember(o, key);
    return m ? std::optional<E>(c::enumCase<E>(*m, key)) : std::nullopt;
}

// Order counts: the lists a, b and b, a differ. The size check comes first because the loop
// indexes both lists by the length of the first.
bool sameTexts(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!versions::sameText(a[i], b[i])) return false;
    return true;
}

} // namespace

// Texts compare canonically, so a precomposed accented letter equals the same letter with a
// combining accent. Code that hashes or orders entries must not tell such texts apart if it is to
// agree with this.
bool VersionIndexEntry::operator==(const VersionIndexEntry& o) const {
    return id == o.id && documentID == o.documentID && versions::sameText(fileName, o.fileName) &&
           versions::sameText(title, o.title) && versions::sameText(appType, o.appType) &&
           lastModifiedBy == o.lastModifiedBy && lastModifiedAt == o.lastModifiedAt &&
           versionCount == o.versionCount && versions::sameOptionalText(currentVersion, o.currentVersion) &&
           approvalStatus == o.approvalStatus && openApprovalRounds == o.openApprovalRounds &&
           officeLink == o.officeLink && sameTexts(tags, o.tags) && isArchived == o.isArchived &&
           fileURL == o.fileURL;
}

// In the ISO form the time loses its fraction: an entry modified at 12:00:00.7 decodes as 12:00:00
// and no longer equals the one encoded. An absent approval status or file URL is left out, not
// written as null.
JSONValue VersionIndexEntry::encoded(DateCoding dates) const {
    JSONObject out;
    out.set("id", JSONValue(id.uuidString()));
    out.set("documentID", JSONValue(documentID.uuidString()));
    out.set("fileName", JSONValue(fileName));
    out.set("title", JSONValue(title));
    out.set("appType", JSONValue(appType));
    out.set("lastModifiedBy", lastModifiedBy.encoded());
    out.set("lastModifiedAt", vc::timeValue(lastModifiedAt, dates));
    out.set("versionCount", JSONValue::integer(versionCount));
    vc::setOptional(out, "currentVersion", currentVersion);
    if (approvalStatus) out.set("approvalStatus", JSONValue(rawValue(*approvalStatus)));
    out.set("openApprovalRounds", JSONValue::integer(openApprovalRounds));
    out.set("officeLink", officeLink.encoded());
    out.set("tags", c::textsValue(tags));
    out.set("isArchived", JSONValue(isArchived));
    if (fileURL) out.set("fileURL", JSONValue(fileURLText(*fileURL)));
    return JSONValue(std::move(out));
}

VersionIndexEntry VersionIndexEntry::decoded(const JSONValue& value, DateCoding dates) {
    const auto& o = c::object(value);
    auto req = [&](std::string_view key) -> const JSONValue& { return c::requiredMember(o, key); };
    // Read in field order, so the first fault named is the first field's.
    const UUID id = c::uuid(req("id"), "id");
    const UUID documentID = c::uuid(req("documentID"), "documentID");
    auto fileName = c::text(req("fileName"), "fileName");
    auto title = c::text(req("title"), "title");
    auto appType = c::text(req("appType"), "appType");
    auto lastModifiedBy = VersionAuthor::decoded(req("lastModifiedBy"));
    const AssetTime lastModifiedAt = vc::time(req("lastModifiedAt"), "lastModifiedAt", dates);
    const int64_t versionCount = c::integer(req("versionCount"), "versionCount");
    auto currentVersion = vc::optionalText(o, "currentVersion");
    const auto approvalStatus = optionalCase<ApprovalRoundStatus>(o, "approvalStatus");
    const int64_t openApprovalRounds = c::integer(req("openApprovalRounds"), "openApprovalRounds");
    auto officeLink = VersionOfficeLink::decoded(req("officeLink"));
    auto tags = c::texts(req("tags"), "tags");
    const bool isArchived = c::flag(req("isArchived"), "isArchived");
    std::optional<std::filesystem::path> fileURL;
    if (const auto* m = c::optionalMember(o, "fileURL")) {
        // The member may be absent, but a text that yields no path is an error, so a bad URL is
        // not mistaken for an entry without a file.
        fileURL = pathFromFileURL(c::text(*m, "fileURL"));
        if (!fileURL) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, "fileURL");
    }
    // The fields were read into locals because C++ leaves the evaluation order of constructor
    // arguments open; decoding inside this call could report a later field's fault first.
    return VersionIndexEntry(id, documentID, std::move(fileName), std::move(title), std::move(appType),
                             std::move(lastModifiedBy), lastModifiedAt, versionCount,
                             std::move(currentVersion), approvalStatus, openApprovalRounds,
                             std::move(officeLink), std::move(tags), isArchived, std::move(fileURL));
}

// Gives "WHERE is_archived = 0 ORDER BY last_modified_at DESC" with no values to bind. The object
// is shared and const, so a caller wanting a variation copies it first.
const VersionIndexQuery& VersionIndexQuery::standard() {
    static const VersionIndexQuery query(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                         std::nullopt, {}, std::nullopt, false,
                                         VersionIndexSortBy::lastModifiedAt, SortOrder::descending);
    return query;
}

// Placeholders are bound by position, so a block that adds a "?" must push its value in the same
// step and the blocks must keep one order for both lists. The archive condition has no placeholder
// and pushes nothing.
VersionIndexStatement VersionIndexQuery::statement() const {
    std::vector<std::string> conditions;
    VersionIndexStatement out;
    if (!includeArchived) conditions.emplace_back("is_archived = 0");
    if (customerID) {
        conditions.emplace_back("customer_id = ?");
        out.values.emplace_back(customerID->uuidString());
    }
    if (projectID) {
        conditions.emplace_back("project_id = ?");
        out.values.emplace_back(projectID->uuidString());
    }
    if (contactID) {
        conditions.emplace_back("contact_id = ?");
        out.values.emplace_back(contactID->uuidString());
    }
    if (approvalStatus) {
        conditions.emplace_back("approval_status = ?");
        out.values.emplace_back(std::string(rawValue(*approvalStatus)));
    }
    // Both time bounds are inclusive: a row stamped exactly at modifiedAfter or modifiedBefore is
    // listed. They are bound as numbers, in seconds since 1970.
    if (modifiedAfter) {
        conditions.emplace_back("last_modified_at >= ?");
        out.values.emplace_back(secondsSince1970(*modifiedAfter));
    }
    if (modifiedBefore) {
        conditions.emplace_back("last_modified_at <= ?");
        out.values.emplace_back(secondsSince1970(*modifiedBefore));
    }
    // An empty search text counts as no filter. The parentheses are needed because AND binds
    // tighter than OR; without them a file name match would bypass the other filters.
    if (searchText && !searchText->empty()) {
        conditions.emplace_back("(title LIKE ? OR file_name LIKE ? OR last_modified_by_name LIKE ?)");
        // One value for each of the three placeholders above: searching for plan binds %plan%
        // three times.
        for (int i = 0; i < 3; ++i)
            out.values.emplace_back("%" + *searchText + "%");
    }
    // Conditions are joined with AND, so a row must match every requested tag. The pattern
    // includes the double quotes around the tag, so plan looks for "plan" and does not match
    // "planning".
    for (const auto& tag : tags) {
        conditions.emplace_back("tags LIKE ?");
        out.values.emplace_back("%\"" + tag + "\"%");
    }
    out.sql = listingPrefix;
    // The first condition opens the WHERE and later ones extend it: a customer filter on
    // unarchived rows gives "WHERE is_archived = 0 AND customer_id = ?". With archived rows
    // included and no filter set, the loop adds nothing and ORDER BY follows the prefix.
    for (size_t i = 0; i < conditions.size(); ++i) {
        out.sql += i == 0 ? "WHERE " : " AND ";
        out.sql += conditions[i];
    }
    // There is one sort key, so rows that tie on it come in no guaranteed order.
    out.sql += " ORDER BY ";
    out.sql += sortColumn(sortBy);
    out.sql += sortOrder == SortOrder::descending ? " DESC" : " ASC";
    return out;
}

// Compares the fields, not the rows they would list: an absent search text and an empty one
// produce the same statement, yet the queries differ.
bool VersionIndexQuery::operator==(const VersionIndexQuery& o) const {
    return customerID == o.customerID && projectID == o.projectID && contactID == o.contactID &&
           approvalStatus == o.approvalStatus && modifiedAfter == o.modifiedAfter &&
           modifiedBefore == o.modifiedBefore && sameTexts(tags, o.tags) &&
           versions::sameOptionalText(searchText, o.searchText) && includeArchived == o.includeArchived &&
           sortBy == o.sortBy && sortOrder == o.sortOrder;
}

JSONValue VersionIndexQuery::encoded(DateCoding dates) const {
    JSONObject out;
    vc::setOptional(out, "customerID", customerID);
    vc::setOptional(out, "projectID", projectID);
    vc::setOptional(out, "contactID", contactID);
    if (approvalStatus) out.set("approvalStatus", JSONValue(rawValue(*approvalStatus)));
    if (modifiedAfter) out.set("modifiedAfter", vc::timeValue(*modifiedAfter, dates));
    if (modifiedBefore) out.set("modifiedBefore", vc::timeValue(*modifiedBefore, dates));
    // Written even when empty, because decoded() requires the member; the same holds for
    // includeArchived, sortBy and sortOrder.
    out.set("tags", c::textsValue(tags));
    vc::setOptional(out, "searchText", searchText);
    out.set("includeArchived", JSONValue(includeArchived));
    out.set("sortBy", JSONValue(rawValue(sortBy)));
    out.set("sortOrder", JSONValue(rawValue(sortOrder)));
    return JSONValue(std::move(out));
}

VersionIndexQuery VersionIndexQuery::decoded(const JSONValue& value, DateCoding dates) {
    const auto& o = c::object(value);
    // Read in field order, so the first fault named is the first field's.
    const auto customerID = vc::optionalUUID(o, "customerID");
    const auto projectID = vc::optionalUUID(o, "projectID");
    const auto contactID = vc::optionalUUID(o, "contactID");
    const auto approvalStatus = optionalCase<ApprovalRoundStatus>(o, "approvalStatus");
    std::optional<AssetTime> modifiedAfter, modifiedBefore;
    if (const auto* m = c::optionalMember(o, "modifiedAfter"))
        modifiedAfter = vc::time(*m, "modifiedAfter", dates);
    if (const auto* m = c::optionalMember(o, "modifiedBefore"))
        modifiedBefore = vc::time(*m, "modifiedBefore", dates);
    auto tags = c::texts(c::requiredMember(o, "tags"), "tags");
    auto searchText = vc::optionalText(o, "searchText");
    const bool includeArchived = c::flag(c::requiredMember(o, "includeArchived"), "includeArchived");
    const auto sortBy = requiredCase<VersionIndexSortBy>(o, "sortBy");
    // sortOrder can be read inside the call because it is the last field: the other arguments are
    // already decoded and are just copied or moved.
    return VersionIndexQuery(customerID, projectID, contactID, approvalStatus, modifiedAfter, modifiedBefore,
                             std::move(tags), std::move(searchText), includeArchived, sortBy,
                             requiredCase<SortOrder>(o, "sortOrder"));
}

} // namespace kelvo::assets
