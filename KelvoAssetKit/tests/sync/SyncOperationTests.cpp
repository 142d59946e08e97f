// The workspace sync operations against a scripted loopback server: what each sends and how each
// reads its answer.
#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/sync/AssetSyncClient.hpp"
#include "KelvoAssetKit/tests/sync/SyncTestServer.hpp"

#include <gtest/gtest.h>

namespace sync_operation_tests {

using namespace kelvo;
using namespace kelvo::assets;
using synctest::ScriptedAnswer;
using synctest::SeenRequest;
using synctest::SyncTestServer;

AssetSyncClient clientOf(const SyncTestServer& server) {
    SyncTransport::Settings s;
    s.baseURL = server.base();
    s.accessKey = "k";
    s.sessionToken = "t";
    return AssetSyncClient(std::move(s));
}

SeenRequest lastSeen(const SyncTestServer& server) {
    const auto seen = server.seen();
    return seen.empty() ? SeenRequest{} : seen.back();
}

TEST(SyncOperations, PushesSendTheirEnvelopes) {
    SyncTestServer server;
    auto client = clientOf(server);
    server.answerAll(200, R"({"accepted":0})");
    EXPECT_EQ(client.pushAssets({}, "w1").accepted, 0);
    auto seen = lastSeen(server);
    EXPECT_EQ(seen.target, "/v1/sync/workspaces/w1/assets");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    EXPECT_EQ(seen.body, R"({"assets":[]})");

    SyncAssetPayload payload("A", {}, {}, {}, {}, std::nullopt, std::nullopt, {}, {}, {}, 0, std::nullopt,
                             std::nullopt, true);
    client.pushAssets({payload, payload}, "w1");
    EXPECT_EQ(lastSeen(server).body, "{\"assets\":[" + payload.dictionary().serialized() + "," +
                                         payload.dictionary().serialized() + "]}");

    SyncEntityPayload tag(SyncEntityTable::tags, "ignored", {});
    tag.dictionary.set("name", json::JSONValue("rot"));
    client.pushEntities({tag}, SyncEntityTable::tags, "w1");
    seen = lastSeen(server);
    EXPECT_EQ(seen.target, "/v1/sync/workspaces/w1/entities");
    EXPECT_EQ(seen.body, R"({"table":"tags","entities":[{"name":"rot"}]})");

    server.answerAll(200, R"({"accepted":true,"conflict":false})");
    AnyCodableMap settings{{"a", AnyCodable(AnyCodable::Value(int64_t{1}))}, {"gone", AnyCodable()}};
    EXPECT_TRUE(client.pushSettings(settings, 5, "w1").accepted);
    EXPECT_EQ(lastSeen(server).body, R"({"payload":{"a":1},"modifiedAt":5})");
}

TEST(SyncOperations, PullsSendSinceOnlyWhereTheyShould) {
    SyncTestServer server;
    auto client = clientOf(server);
    server.answerAll(200, R"({"since":9,"assets":[]})");
    EXPECT_EQ(client.pullAssets(0, "w1").since, 9);
    EXPECT_EQ(lastSeen(server).target, "/v1/sync/workspaces/w1/assets?since=0");
    client.pullAssets(-5, "w1");
    EXPECT_EQ(lastSeen(server).target, "/v1/sync/workspaces/w1/assets?since=-5");
    EXPECT_EQ(lastSeen(server).method, "GET");
    EXPECT_FALSE(lastSeen(server).has("Content-Type"));

    server.answerAll(
        200, R"({"since":3,"entities":{"collections":[],"tags":[{"id":"x"}],"clients":[],"projects":[]}})");
    EXPECT_EQ(client.pullEntities(7, "w1").entities.tags.size(), 1u);
    EXPECT_EQ(lastSeen(server).target, "/v1/sync/workspaces/w1/entities?since=7");

    server.answerAll(200, R"({"modifiedAt":4,"payload":{"dark":true}})");
    EXPECT_EQ(client.pullSettings("w1").payload->at("dark").value, AnyCodable::Value(true));
    EXPECT_EQ(lastSeen(server).target, "/v1/sync/workspaces/w1/settings");

    server.answerAll(200,
                     R"({"devices":[{"deviceId":"b","deviceName":"B"},{"deviceId":"a","deviceName":"A"}]})");
    const auto devices = client.workspaceDevices("w1");
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].deviceId, "b");
    EXPECT_EQ(lastSeen(server).target, "/v1/sync/workspaces/w1/devices");

    // An answer that does not fit its record fails the operation.
    server.answerAll(200, R"({"since":1})");
    EXPECT_THROW(client.pullAssets(0, "w1"), AssetDecodingError);
    server.answerAll(200, "not json");
    EXPECT_THROW(client.pullAssets(0, "w1"), json::JSONValue::ParseError);
}

TEST(SyncOperations, BinariesGoAsTheyAre) {
    SyncTestServer server;
    auto client = clientOf(server);
    const std::string bytes("\x00\xFF{\"a\"\r\n", 7);
    server.answerAll(200, R"({"accepted":true,"content_hash":"h1","size_bytes":7})");
    const auto uploaded = client.uploadBinary(bytes, "h1", "w1");
    EXPECT_EQ(uploaded.sizeBytes, 7);
    auto seen = lastSeen(server);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/v1/sync/workspaces/w1/assets/h1/data");
    EXPECT_EQ(seen.header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(seen.headers.count("Content-Type"), 1u);
    EXPECT_EQ(seen.body, bytes);

    server.answerAll(200, bytes);
    EXPECT_EQ(client.downloadBinary("h1", "w1"), bytes);

    for (const auto& [status, exists] :
         std::vector<std::pair<int, bool>>{{200, true}, {204, false}, {404, false}, {500, false}}) {
        server.answerAll(status, "");
        EXPECT_EQ(client.binaryExists("h1", "w1"), exists) << status;
    }
}

TEST(SyncOperations, HeartbeatReadsAMapOfBooleans) {
    SyncTestServer server;
    auto client = clientOf(server);
    server.answerAll(200, "{}");
    EXPECT_FALSE(client.heartbeatDevice("d1", "Werkbank", "w1"));
    EXPECT_EQ(lastSeen(server).body, R"({"deviceId":"d1","deviceName":"Werkbank"})");
    EXPECT_EQ(lastSeen(server).target, "/v1/sync/workspaces/w1/devices/heartbeat");
    server.answerAll(200, R"({"success":true,"known":false})");
    EXPECT_TRUE(client.heartbeatDevice("d1", "Werkbank", "w1"));
    server.answerAll(200, R"({"success":true,"count":1})");
    EXPECT_THROW(client.heartbeatDevice("d1", "Werkbank", "w1"), AssetDecodingError);
}

} // namespace sync_operation_tests
