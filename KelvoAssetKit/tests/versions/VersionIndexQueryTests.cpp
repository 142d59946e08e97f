// The listing statement of the version index: exact text, fixed condition order, bound values only.
#include "KelvoAssetKit/versions/VersionIndexQuery.hpp"

#include <gtest/gtest.h>

namespace version_index_query_tests {

using namespace kelvo;
using namespace kelvo::assets;

// Start shared by all listing statements, compared character for character, line breaks and the
// closing space included. The subquery counts version rows filed under the entry's own id or under
// its document id and adds that number as an extra column after d.*.
const std::string prefix = "SELECT d.*, (SELECT COUNT(*) FROM document_versions v\n"
                           "             WHERE v.document_id = d.id OR v.document_id = d.document_id) AS "
                           "echte_versionen\nFROM document_index d ";

// Wraps each literal in std::string, since the value type holds numbers as well as text and the
// expected list must hold the same alternative as the bound one.
std::vector<VersionIndexValue> texts(std::initializer_list<const char*> values) {
    std::vector<VersionIndexValue> out;
    for (const char* v : values)
        out.emplace_back(std::string(v));
    return out;
}

TEST(VersionIndexQueryStatement, StandardListingAndTheWorkedExample) {
    // Stops the test if the literal above was altered by accident, before the comparisons that
    // build on it.
    ASSERT_EQ(prefix.size(), 169u);
    const auto standard = VersionIndexQuery::standard().statement();
    EXPECT_EQ(standard.sql, prefix + "WHERE is_archived = 0 ORDER BY last_modified_at DESC");
    EXPECT_TRUE(standard.values.empty());

    VersionIndexQuery archived = VersionIndexQuery::standard();
    archived.includeArchived = true;
    // The archive filter was the only condition, so the word WHERE goes with it. Two spaces
    // remain: one ends the prefix, one starts " ORDER BY".
    EXPECT_EQ(archived.statement().sql, prefix + " ORDER BY last_modified_at DESC");
    EXPECT_TRUE(archived.statement().values.empty());

    VersionIndexQuery q = VersionIndexQuery::standard();
    q.searchText = "S";
    q.tags = {"T"};
    const auto worked = q.statement();
    EXPECT_EQ(worked.sql, prefix +
                              "WHERE is_archived = 0 AND (title LIKE ? OR file_name LIKE ? OR "
                              "last_modified_by_name LIKE ?) AND tags LIKE ? ORDER BY last_modified_at DESC");
    // One search text fills three placeholders, one per column. The tag pattern carries the quotes
    // of the stored JSON list, so T finds the tag "T" but not "Tor".
    EXPECT_EQ(worked.values, texts({"%S%", "%S%", "%S%", "%\"T\"%"}));
}

TEST(VersionIndexQueryStatement, EveryFilterInItsFixedOrder) {
    VersionIndexQuery q = VersionIndexQuery::standard();
    q.includeArchived = true;
    // Given in lower case, expected in upper case below: ids are bound in their upper-case form,
    // whatever the spelling that was parsed.
    q.customerID = UUID::parse("aaaaaaaa-0000-4000-8000-000000000001");
    q.projectID = UUID::parse("BBBBBBBB-0000-4000-8000-000000000002");
    q.contactID = UUID::parse("CCCCCCCC-0000-4000-8000-000000000003");
    q.approvalStatus = ApprovalRoundStatus::changesRequested;
    q.modifiedAfter = timeFromSeconds(100.5);
    q.modifiedBefore = timeFromSeconds(200);
    // A single blank counts as a search text and is not trimmed; it becomes "% %".
    q.searchText = " ";
    q.tags = {"a", "b_c"};
    q.sortBy = VersionIndexSortBy::title;
    q.sortOrder = SortOrder::ascending;
    const auto s = q.statement();
    EXPECT_EQ(s.sql,
              prefix +
                  "WHERE customer_id = ? AND project_id = ? AND contact_id = ? AND approval_status = ? AND "
                  "last_modified_at >= ? AND last_modified_at <= ? AND (title LIKE ? OR file_name LIKE ? "
                  "OR last_modified_by_name LIKE ?) AND tags LIKE ? AND tags LIKE ? ORDER BY title ASC");
    // Values stand in the order of the placeholders. Times are bound as numbers of seconds, so the
    // column is compared numerically, and each tag brings its own condition and value.
    const std::vector<VersionIndexValue> expected{std::string("AAAAAAAA-0000-4000-8000-000000000001"),
                                                  std::string("BBBBBBBB-0000-4000-8000-000000000002"),
                                                  std::string("CCCCCCCC-0000-4000-8000-000000000003"),
                                                  std::string("changesRequested"),
                                                  100.5,
                                                  200.0,
                                                  std::string("% %"),
                                                  std::string("% %"),
                                                  std::string("% %"),
                                                  std::string("%\"a\"%"),
                                                  std::string("%\"b_c\"%")};
    EXPECT_EQ(s.values, expected);

    q = VersionIndexQuery::standard();
    // Unlike the blank above, an empty text adds no condition.
    q.searchText = "";
    EXPECT_EQ(q.statement().sql, VersionIndexQuery::standard().statement().sql);
    // A column name cannot be bound as a value, so each sort case has to map to a fixed column
    // name in the SQL text.
    const std::pair<VersionIndexSortBy, std::string> columns[] = {
        {VersionIndexSortBy::approvalStatus, "approval_status"},
        {VersionIndexSortBy::versionCount, "version_count"}};
    for (const auto& [sortBy, column] : columns) {
        q.sortBy = sortBy;
        EXPECT_TRUE(q.statement().sql.ends_with(" ORDER BY " + column + " DESC")) << column;
    }
}

TEST(VersionIndexQueryJSON, RequiredKeysAndRawValues) {
    VersionIndexQuery q = VersionIndexQuery::standard();
    q.tags = {"x"};
    q.modifiedAfter = timeFromSeconds(1742000000);
    const auto encoded = q.encoded();
    EXPECT_EQ(VersionIndexQuery::decoded(encoded), q);
    // Four keys are always written: tags, includeArchived, sortBy and sortOrder. modifiedAfter is
    // the fifth, as the one optional filter set here.
    EXPECT_EQ(encoded.asObject()->count(), 5u);

    auto without = encoded;
    without.asObject()->remove("tags");
    EXPECT_THROW(VersionIndexQuery::decoded(without), AssetDecodingError);
    auto badSort = encoded;
    // Raw values are case-sensitive: "title" is a sort case, "Title" is refused rather than
    // replaced by a default.
    badSort.asObject()->set("sortBy", json::JSONValue("Title"));
    EXPECT_THROW(VersionIndexQuery::decoded(badSort), AssetDecodingError);
    EXPECT_FALSE(enumFromRaw<VersionIndexSortBy>("LastModifiedAt"));
    EXPECT_FALSE(enumFromRaw<SortOrder>("Ascending"));

    const VersionIndexEntry e(UUID::generate(), UUID::generate(), "", "", "", VersionAuthor::local("Ana"),
                              timeFromSeconds(1742000000), 0, std::nullopt, std::nullopt, 0,
                              VersionOfficeLink::empty(), {"a/b"}, false, "/tmp/mit Leerzeichen/a.kvd");
    const auto entryJSON = e.encoded();
    // The plain path is written as a file URL with the blank percent-encoded, and decoding has to
    // give back the plain path.
    EXPECT_EQ(entryJSON.asObject()->get("fileURL")->serialized(), "\"file:///tmp/mit%20Leerzeichen/a.kvd\"");
    EXPECT_EQ(VersionIndexEntry::decoded(entryJSON), e);
    // Fifteen fields less the two absent ones, the current version and the approval status.
    EXPECT_EQ(entryJSON.asObject()->count(), 13u);
}

} // namespace version_index_query_tests
