// The in-memory shared-directory client: the service's path, hash and age rules, its not-found
// answers and its call log.
#include "KelvoAssetKit/sync/FakeSharedDirectoryClient.hpp"
#include "KelvoAssetKit/sync/SharedDirectoryError.hpp"

#include <gtest/gtest.h>

namespace fake_shared_directory_tests {

using namespace kelvo;
using namespace kelvo::assets;

const std::string goodHash(64, 'a');

SharedDirectoryEntry live(std::string path, int64_t modifiedAt = 10) {
    return {std::move(path), goodHash, 1, modifiedAt, false};
}

template <typename F> SharedDirectoryError failure(F&& operation) {
    try {
        operation();
    } catch (const SharedDirectoryError& error) {
        return error;
    }
    ADD_FAILURE() << "no SharedDirectoryError";
    return SharedDirectoryError(SharedDirectoryError::Kind::invalidPath, 0, {});
}

TEST(FakeSharedDirectoryClient, PathRulesGiveTheServicesCodes) {
    FakeSharedDirectoryClient client;
    const auto directory = client.createDirectory("d", std::nullopt);
    std::string accent;
    for (int i = 0; i < 1024; ++i)
        accent += "e\xCC\x81"; // one user-perceived character of two code points
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"", "EMPTY_PATH"},
        {"/a", "ABSOLUTE_PATH"},
        {"C:x", "ABSOLUTE_PATH"},
        {"a\\b", "BACKSLASH_IN_PATH"},
        {std::string("a\0b", 3), "NUL_BYTE"},
        {"a/../b", "PATH_TRAVERSAL"},
        {"a//b", "EMPTY_SEGMENT"},
        {"a/./b", "EMPTY_SEGMENT"},
        {"a/", "EMPTY_SEGMENT"},
        {"a/..", "PATH_TRAVERSAL"},
        {"a//..", "EMPTY_SEGMENT"},
        {accent + "e\xCC\x81", "PATH_TOO_LONG"},
    };
    std::vector<SharedDirectoryEntry> pushed;
    std::vector<SharedDirectorySkippedEntry> expected;
    for (const auto& [path, code] : refused) {
        pushed.push_back(live(path));
        expected.push_back({path, code});
    }
    pushed.push_back(live(accent));
    pushed.push_back(live("a/b.c/..d"));
    const auto result = client.pushEntries(directory.id.uuidString(), pushed);
    EXPECT_EQ(result.skipped, expected);
    EXPECT_EQ(result.accepted, 2);
    ASSERT_EQ(client.pushCalls().size(), 1u);
    EXPECT_EQ(client.pushCalls()[0],
              (FakeSharedDirectoryClient::PushCall{directory.id.uuidString(), pushed}));
}

TEST(FakeSharedDirectoryClient, HashAndAgeRules) {
    FakeSharedDirectoryClient client;
    const auto id = client.createDirectory("d", std::nullopt).id.lowercaseString(); // either case
    std::string upper(64, 'A');
    const auto result = client.pushEntries(id, {
                                                   {"gone", std::nullopt, 0, 5, true},
                                                   {"upper", upper, 1, 5, false},
                                                   {"none", std::nullopt, 1, 5, false},
                                                   live("f", 10),
                                                   live("f", 10), // equal time replaces
                                                   live("f", 9),  // older than the one just taken
                                                   live("g", 20),
                                               });
    EXPECT_EQ(result.accepted, 4);
    EXPECT_EQ(result.skipped, (std::vector<SharedDirectorySkippedEntry>{{"upper", "INVALID_CONTENT_HASH"},
                                                                        {"none", "INVALID_CONTENT_HASH"},
                                                                        {"f", "OLDER_THAN_SERVER"}}));

    // Strictly after since, tombstones included, by time and then path.
    client.pushEntries(id, {live("e", 10)});
    std::vector<std::string> paths;
    for (const auto& e : client.pullEntries(id, 5))
        paths.push_back(e.relativePath);
    EXPECT_EQ(paths, (std::vector<std::string>{"e", "f", "g"}));
    EXPECT_EQ(client.pullEntries(id, 4).front().relativePath, "gone");
    EXPECT_EQ(client.pullCalls().back(), (FakeSharedDirectoryClient::PullCall{id, 4}));
}

TEST(FakeSharedDirectoryClient, UnknownDirectoriesAreNotFoundAndNotLogged) {
    FakeSharedDirectoryClient client;
    const auto notFound = SharedDirectoryError::serverError(404, "Not found");
    const UUID unknown = UUID::generate();
    for (const std::string& id : {unknown.uuidString(), std::string("not-a-uuid")}) {
        EXPECT_EQ(failure([&] { client.pushEntries(id, {live("a")}); }), notFound);
        EXPECT_EQ(failure([&] { client.pullEntries(id, 0); }), notFound);
        EXPECT_EQ(failure([&] { client.deleteDirectory(id); }), notFound);
    }
    EXPECT_TRUE(client.pushCalls().empty());
    EXPECT_TRUE(client.pullCalls().empty());

    // Seeded entries show only once their directory exists.
    client.setEntry(unknown, live("a"));
    EXPECT_EQ(failure([&] { client.pullEntries(unknown.uuidString(), 0); }), notFound);
    client.setDirectory({unknown, "seeded", std::nullopt, 1});
    EXPECT_EQ(client.pullEntries(unknown.uuidString(), 0).size(), 1u);
    client.deleteDirectory(unknown.uuidString());
    EXPECT_TRUE(client.directories().empty());
    EXPECT_TRUE(client.entries().empty());
}

TEST(FakeSharedDirectoryClient, DirectoriesAndBinaries) {
    FakeSharedDirectoryClient client;
    EXPECT_TRUE(client.listDirectories().empty());
    const UUID project = UUID::generate();
    client.createDirectory("b", project.lowercaseString());
    const auto a = client.createDirectory("a", std::string("kein Projekt"));
    EXPECT_FALSE(a.projectIdentifier);
    const auto listed = client.listDirectories();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].name, "a");
    EXPECT_EQ(listed[1].projectIdentifier, project);

    EXPECT_EQ(failure([&] { client.uploadBinary(std::string(63, 'a'), "x"); }),
              SharedDirectoryError::invalidContentHash(std::string(63, 'a')));
    client.uploadBinary(goodHash, "bytes");
    EXPECT_EQ(client.downloadBinary(goodHash), "bytes");
    EXPECT_EQ(failure([&] { client.downloadBinary("unknown"); }),
              SharedDirectoryError::serverError(404, "Binary not found"));
}

} // namespace fake_shared_directory_tests
