// The shared-directory client against a scripted loopback server: what each operation sends, how it
// reads its answer, and that it never renews a session or repeats a request.
#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/sync/SharedDirectoryClient.hpp"
#include "KelvoAssetKit/sync/SharedDirectoryError.hpp"
#include "KelvoAssetKit/tests/sync/SyncTestServer.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace shared_directory_client_tests {

using namespace kelvo;
using namespace kelvo::assets;
using synctest::SeenRequest;
using synctest::SyncTestServer;

// The payload is always named, also for the cases without one.
static_assert(!std::is_constructible_v<SharedDirectoryError, SharedDirectoryError::Kind>);

// Directories, entries and renewal credentials are made from all their fields, in field order.
static_assert(!std::is_default_constructible_v<SharedDirectory>);
static_assert(!std::is_default_constructible_v<SharedDirectoryEntry>);
static_assert(!std::is_default_constructible_v<SharedDirectoryPushResult>);
static_assert(!std::is_default_constructible_v<SessionRefreshCredentials>);

SharedDirectoryClient clientOf(const SyncTestServer& server, std::string token = "t", std::string key = "k") {
    SyncTransport::Settings s;
    s.baseURL = server.base("/api");
    s.accessKey = std::move(key);
    s.sessionToken = std::move(token);
    s.refreshCredentials = SessionRefreshCredentials{"a@b.c", "A", "Werkbank"};
    return SharedDirectoryClient(std::move(s), "w1");
}

SeenRequest lastSeen(const SyncTestServer& server) {
    const auto seen = server.seen();
    return seen.empty() ? SeenRequest{} : seen.back();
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

constexpr const char* dirID = "0A1B2C3D-0000-4000-8000-000000000001";

TEST(SharedDirectoryClient, CreatesAndListsDirectories) {
    SyncTestServer server;
    auto client = clientOf(server);
    server.answerAll(200, R"({"directory_identifier":"0a1b2c3d-0000-4000-8000-000000000001","name":"Pläne",)"
                          R"("modified_at":5})");
    auto made = client.createDirectory("Pläne", std::string("not a uuid"));
    EXPECT_EQ(made.id.uuidString(), dirID);
    EXPECT_EQ(made.name, "Pläne");
    EXPECT_EQ(made.modifiedAt, 5);
    EXPECT_FALSE(made.projectIdentifier);
    auto seen = lastSeen(server);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/api/v1/sync/workspaces/w1/directories");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    EXPECT_EQ(seen.header("X-Kelvo-Access-Key"), "k");
    EXPECT_EQ(seen.header("X-Kelvo-Session-Token"), "t");
    EXPECT_EQ(seen.body, R"({"name":"Pläne","project_identifier":"not a uuid"})");
    made = client.createDirectory("P", std::string(dirID));
    EXPECT_EQ(made.projectIdentifier->uuidString(), dirID);
    client.createDirectory("P", std::nullopt);
    EXPECT_EQ(lastSeen(server).body, R"({"name":"P"})");

    server.answerAll(200, R"({"directory_identifier":"nope","name":"P","modified_at":5})");
    EXPECT_EQ(failure([&] { client.createDirectory("P", std::nullopt); }).kind,
              SharedDirectoryError::Kind::unexpectedResponse);

    server.answerAll(200, R"({"directories":[{"id":")" + std::string(dirID) +
                              R"(","name":"b","modifiedAt":1},{"id":")" + std::string(dirID) +
                              R"(","name":"a","modifiedAt":2,"projectIdentifier":null}]})");
    const auto listed = client.listDirectories();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].name, "b"); // the service's order
    EXPECT_EQ(lastSeen(server).method, "GET");
    EXPECT_FALSE(lastSeen(server).has("Content-Type"));
    server.answerAll(200, R"({"directories":[{"id":")" + std::string(dirID) +
                              R"(","name":"b","modified_at":1}]})");
    EXPECT_THROW(client.listDirectories(), AssetDecodingError);
}

TEST(SharedDirectoryClient, PushesAndPullsEntries) {
    SyncTestServer server;
    auto client = clientOf(server);
    server.answerAll(200, R"({"accepted":1,"skipped":[{"path":"a/../b","reason":"PATH_TRAVERSAL"}]})");
    const auto result =
        client.pushEntries(dirID, {{"x.txt", std::nullopt, 3, 7, true}, {"y", "ABC", 1, 2, false}});
    EXPECT_EQ(result.accepted, 1);
    EXPECT_EQ(result.skipped, (std::vector<SharedDirectorySkippedEntry>{{"a/../b", "PATH_TRAVERSAL"}}));
    auto seen = lastSeen(server);
    EXPECT_EQ(seen.target, "/api/v1/sync/workspaces/w1/directories/" + std::string(dirID) + "/entries");
    const auto body = json::JSONValue::parse(seen.body);
    const auto& entries = *coding::object(body).get("entries")->asArray();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(entries[0].asObject()->contains("content_hash"));
    EXPECT_EQ(std::string(*entries[1].asObject()->get("content_hash")->asString()),
              "ABC"); // passed unchecked
    client.pushEntries(dirID, {});
    EXPECT_EQ(lastSeen(server).body, R"({"entries":[]})");

    server.answerAll(200, R"({"since":9,"entries":[{"relative_path":"a","size_bytes":1,"modified_at":2,)"
                          R"("deleted":false,"content_hash":null}]})");
    const auto pulled = client.pullEntries(dirID, -5);
    EXPECT_EQ(pulled, (std::vector<SharedDirectoryEntry>{{"a", std::nullopt, 1, 2, false}}));
    EXPECT_EQ(lastSeen(server).target,
              "/api/v1/sync/workspaces/w1/directories/" + std::string(dirID) + "/entries?since=-5");
    client.pullEntries(dirID, 0);
    EXPECT_EQ(lastSeen(server).target.substr(lastSeen(server).target.size() - 8), "?since=0");
    server.answerAll(200, R"({"entries":[]})");
    EXPECT_THROW(client.pullEntries(dirID, 0), AssetDecodingError);

    // A directory identifier is one path segment, whatever it holds.
    server.answerAll(200, R"({"since":1,"entries":[]})");
    client.pullEntries("../x", 1);
    EXPECT_EQ(lastSeen(server).target, "/api/v1/sync/workspaces/w1/directories/..%2Fx/entries?since=1");
    EXPECT_EQ(failure([&] { client.pullEntries("..", 1); }).kind, SharedDirectoryError::Kind::invalidURL);
}

TEST(SharedDirectoryClient, EmptyAnswersAndStatuses) {
    SyncTestServer server;
    auto client = clientOf(server, "");
    server.answerAll(204, "");
    client.deleteDirectory(dirID);
    auto seen = lastSeen(server);
    EXPECT_EQ(seen.method, "DELETE");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    EXPECT_FALSE(seen.has("X-Kelvo-Session-Token"));
    EXPECT_TRUE(seen.has("X-Kelvo-Access-Key"));
    client.uploadBinary("h", "bytes");
    EXPECT_EQ(lastSeen(server).header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(lastSeen(server).body, "bytes");
    EXPECT_THROW(client.listDirectories(), json::JSONValue::ParseError);
    EXPECT_THROW(client.pushEntries(dirID, {}), json::JSONValue::ParseError);

    struct Case {
        int status;
        std::string body, message;
    };
    for (const auto& c : std::vector<Case>{{404, "gibt es nicht", "gibt es nicht"},
                                           {500, "", ""},
                                           {500, std::string("\xFF\xFE", 2), "HTTP 500"},
                                           {401, "expired", "expired"}}) {
        server.answerAll(c.status, c.body);
        const size_t before = server.seen().size();
        const auto error = failure([&] { client.deleteDirectory(dirID); });
        EXPECT_EQ(error, SharedDirectoryError::serverError(c.status, c.message)) << c.status;
        EXPECT_EQ(server.seen().size(), before + 1) << "no renewal, no second attempt";
    }
}

TEST(SharedDirectoryClient, DownloadsMustMatchTheirHash) {
    SyncTestServer server;
    auto client = clientOf(server);
    const std::string bytes = "hello";
    const std::string hash = "2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824"; // sha256sum
    server.answerAll(200, bytes);
    EXPECT_EQ(client.downloadBinary(hash), bytes);
    EXPECT_EQ(lastSeen(server).target, "/api/v1/sync/workspaces/w1/assets/" + hash + "/data");
    server.answerAll(200, "hellO");
    EXPECT_EQ(failure([&] { client.downloadBinary(hash); }), SharedDirectoryError::invalidContentHash(hash));
    server.answerAll(200, "");
    EXPECT_EQ(client.downloadBinary("not-a-hash"), "");
}

TEST(SharedDirectoryClient, RefusesPlainHttpElsewhere) {
    SyncTransport::Settings s;
    s.baseURL = "http://example.invalid";
    SharedDirectoryClient client(std::move(s), "w1");
    EXPECT_EQ(failure([&] { client.listDirectories(); }).kind, SharedDirectoryError::Kind::invalidURL);
}

} // namespace shared_directory_client_tests
