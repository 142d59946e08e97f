// The sync transport against a scripted loopback server: addresses, headers, the answer check and
// the one session renewal.
#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/sync/AssetSyncClient.hpp"
#include "KelvoAssetKit/tests/sync/SyncTestServer.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <type_traits>
#include <unistd.h>

namespace sync_transport_tests {

using namespace kelvo;
using namespace kelvo::assets;
using synctest::ScriptedAnswer;
using synctest::SeenRequest;
using synctest::SyncTestServer;

// The payload is always named, also for the cases without one.
static_assert(!std::is_constructible_v<AssetSyncError, SyncErrorKind>);

SyncTransport::Settings settingsFor(std::string base, std::string token = "",
                                    std::optional<SessionRefreshCredentials> credentials = std::nullopt) {
    SyncTransport::Settings s;
    s.baseURL = std::move(base);
    s.accessKey = "key-1";
    s.sessionToken = std::move(token);
    s.refreshCredentials = std::move(credentials);
    return s;
}

const SessionRefreshCredentials credentials{"ana@example.org", "Ana", "Werkbank"};

template <typename F> AssetSyncError syncErrorOf(F&& f) {
    try {
        f();
    } catch (const AssetSyncError& e) {
        return e;
    }
    ADD_FAILURE() << "no AssetSyncError";
    return AssetSyncError(SyncErrorKind::unexpectedResponse, 0, {});
}

TEST(SyncTransport, JoinReachesTheWorkspacePathUnderTheBasePath) {
    SyncTestServer server;
    server.answerAll(200, R"({"workspaceId":"w1"})");
    AssetSyncClient client(settingsFor(server.base("/api")));
    EXPECT_EQ(client.joinWorkspace("w1").workspaceId, "w1");
    AssetSyncClient bare(settingsFor(server.base()));
    bare.joinWorkspace("w1");
    AssetSyncClient slash(settingsFor(server.base("/api/")));
    slash.joinWorkspace("w1");

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/api/v1/sync/workspaces/w1/join");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].body, "");
    EXPECT_EQ(seen[0].header("X-Kelvo-Access-Key"), "key-1");
    EXPECT_FALSE(seen[0].has("X-Kelvo-Session-Token"));
    EXPECT_EQ(seen[1].target, "/v1/sync/workspaces/w1/join");
    EXPECT_EQ(seen[2].target, "/api/v1/sync/workspaces/w1/join");
}

TEST(SyncTransport, IdentifiersAndHashesAreOneSegmentEach) {
    SyncTestServer server;
    AssetSyncClient client(settingsFor(server.base(), "tok"));
    client.binaryExists("../../x y", "../x");
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "HEAD");
    EXPECT_EQ(seen[0].target, "/v1/sync/workspaces/..%2Fx/assets/..%2F..%2Fx%20y/data");
    EXPECT_EQ(seen[0].header("X-Kelvo-Session-Token"), "tok");
    for (const char* bad : {"", ".", ".."}) {
        EXPECT_EQ(syncErrorOf([&] { client.joinWorkspace(bad); }).kind, SyncErrorKind::invalidURL) << bad;
        EXPECT_EQ(syncErrorOf([&] { client.downloadBinary(bad, "w1"); }).kind, SyncErrorKind::invalidURL)
            << bad;
    }
    EXPECT_EQ(server.seen().size(), 1u);
}

// The server library drops headers without a value, so the empty key is looked for in the raw request.
TEST(SyncTransport, AnEmptyAccessKeyIsStillSent) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::string raw;
    std::thread peer([&] {
        const int connection = ::accept(listener, nullptr, nullptr);
        char buffer[4096];
        while (raw.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::read(connection, buffer, sizeof buffer);
            if (n <= 0) break;
            raw.append(buffer, static_cast<size_t>(n));
        }
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
        (void)!::write(connection, answer.data(), answer.size());
        ::close(connection);
    });
    auto settings = settingsFor("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    settings.accessKey = "";
    AssetSyncClient client(std::move(settings));
    EXPECT_TRUE(client.heartbeatDevice("d", "D", "w1") == false);
    peer.join();
    ::close(listener);
    EXPECT_NE(raw.find("\r\nX-Kelvo-Access-Key:\r\n"), std::string::npos) << raw;
    EXPECT_EQ(raw.find("X-Kelvo-Session-Token"), std::string::npos) << raw;
}

TEST(SyncTransport, CredentialsGoOverTLSOrToThisMachineOnly) {
    for (const char* base : {"http://example.org/api", "ftp://127.0.0.1/", "http://127.0.0.1.example.org",
                             "https://user@example.org", "no address", "http://[::2]:80"}) {
        AssetSyncClient client(settingsFor(base));
        EXPECT_EQ(syncErrorOf([&] { client.pullSettings("w1"); }).kind, SyncErrorKind::invalidURL) << base;
    }
    // Plain http to loopback passes the check and fails only in the transport (nothing listens).
    AssetSyncClient local(settingsFor("http://localhost:1"));
    EXPECT_THROW(local.pullSettings("w1"), platform::HttpError);
}

TEST(SyncTransport, StatusesOutside2xxAreServerErrorsWithTheBodyText) {
    SyncTestServer server;
    AssetSyncClient client(settingsFor(server.base()));
    struct Case {
        int status;
        std::string body;
        std::string message;
    };
    for (const auto& c : std::vector<Case>{{404, "", ""},
                                           {404, "kein Bestand", "kein Bestand"},
                                           {502, "\xFF\xFE", "HTTP 502"},
                                           {300, "moved", "moved"},
                                           {401, "no session", "no session"},
                                           {403, "", ""}}) {
        server.answerAll(c.status, c.body);
        const auto error = syncErrorOf([&] { client.downloadBinary("h", "w1"); });
        EXPECT_EQ(error.kind, SyncErrorKind::serverError) << c.status;
        EXPECT_EQ(error.status, c.status);
        EXPECT_EQ(error.message, c.message) << c.status;
    }
    server.answerAll(299, "raw");
    EXPECT_EQ(client.downloadBinary("h", "w1"), "raw");
    server.answerAll(200, "");
    EXPECT_EQ(client.downloadBinary("h", "w1"), "");
}

TEST(SyncTransport, RedirectsAreAnswersNotFollowed) {
    SyncTestServer server;
    server.answer([&](const SeenRequest&) {
        return ScriptedAnswer{302, "elsewhere", {{"Location", server.base("/other")}}};
    });
    AssetSyncClient client(settingsFor(server.base(), "tok"));
    const auto error = syncErrorOf([&] { client.pullSettings("w1"); });
    EXPECT_EQ(error.kind, SyncErrorKind::serverError);
    EXPECT_EQ(error.status, 302);
    EXPECT_EQ(server.seen().size(), 1u);
}

TEST(SyncTransport, OneRenewalThenOneRepetition) {
    SyncTestServer server;
    int calls = 0;
    server.answer([&](const SeenRequest& r) -> ScriptedAnswer {
        if (r.target.ends_with("/sessions")) return {200, R"({"token":"new","role":"editor"})"};
        return ++calls == 1 ? ScriptedAnswer{401, "expired"} : ScriptedAnswer{200, R"({"modifiedAt":1})"};
    });
    AssetSyncClient client(settingsFor(server.base(), "old", credentials));
    EXPECT_EQ(client.pullSettings("w1").modifiedAt, 1);
    EXPECT_EQ(client.sessionToken(), "new");
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].header("X-Kelvo-Session-Token"), "old");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].target, "/v1/sync/workspaces/w1/sessions");
    EXPECT_FALSE(seen[1].has("X-Kelvo-Session-Token"));
    EXPECT_EQ(seen[1].header("X-Kelvo-Access-Key"), "key-1");
    EXPECT_EQ(seen[1].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[1].body, R"({"user":{"email":"ana@example.org","name":"Ana"},"deviceName":"Werkbank"})");
    EXPECT_EQ(seen[2].target, "/v1/sync/workspaces/w1/settings");
    EXPECT_EQ(seen[2].header("X-Kelvo-Session-Token"), "new");
}

// A renewal that answers an empty token leaves the repeated request with the token it first carried.
TEST(SyncTransport, AnEmptyRenewedTokenKeepsTheFirstAttemptsHeader) {
    SyncTestServer server;
    int calls = 0;
    server.answer([&](const SeenRequest& r) -> ScriptedAnswer {
        if (r.target.ends_with("/sessions")) return {200, R"({"token":"","role":"editor"})"};
        return ++calls == 1 ? ScriptedAnswer{403, "expired"} : ScriptedAnswer{200, R"({"modifiedAt":2})"};
    });
    AssetSyncClient client(settingsFor(server.base(), "old", credentials));
    EXPECT_EQ(client.pullSettings("w1").modifiedAt, 2);
    EXPECT_EQ(client.sessionToken(), "");
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].target, "/v1/sync/workspaces/w1/settings");
    EXPECT_EQ(seen[2].header("X-Kelvo-Session-Token"), "old");
    EXPECT_EQ(seen[2].header("X-Kelvo-Access-Key"), "key-1");
}

TEST(SyncTransport, RenewalFailuresAndStatusesThatNeverRenew) {
    SyncTestServer server;
    // A second 401 is the answer: no further renewal.
    server.answer([](const SeenRequest& r) -> ScriptedAnswer {
        if (r.target.ends_with("/sessions")) return {200, R"({"token":"new","role":"editor"})"};
        return {401, "still expired"};
    });
    AssetSyncClient client(settingsFor(server.base(), "old", credentials));
    auto error = syncErrorOf([&] { client.pullSettings("w1"); });
    EXPECT_EQ(error.status, 401);
    EXPECT_EQ(server.seen().size(), 3u);

    // A renewal answered 500: its error, the token unchanged, no repetition.
    SyncTestServer failing;
    failing.answer([](const SeenRequest& r) -> ScriptedAnswer {
        if (r.target.ends_with("/sessions")) return {500, "down"};
        return {403, ""};
    });
    AssetSyncClient second(settingsFor(failing.base(), "old", credentials));
    error = syncErrorOf([&] { second.pullSettings("w1"); });
    EXPECT_EQ(error.status, 500);
    EXPECT_EQ(error.message, "down");
    EXPECT_EQ(second.sessionToken(), "old");
    EXPECT_EQ(failing.seen().size(), 2u);

    // A renewal answer without "role" is a decoding error; the token stays.
    failing.answer([](const SeenRequest& r) -> ScriptedAnswer {
        if (r.target.ends_with("/sessions")) return {200, R"({"token":"x"})"};
        return {401, ""};
    });
    EXPECT_THROW(second.pullSettings("w1"), AssetDecodingError);
    EXPECT_EQ(second.sessionToken(), "old");

    for (int status : {402, 500}) {
        SyncTestServer plain;
        plain.answerAll(status, "");
        AssetSyncClient third(settingsFor(plain.base(), "old", credentials));
        EXPECT_EQ(syncErrorOf([&] { third.pullSettings("w1"); }).status, status);
        EXPECT_EQ(plain.seen().size(), 1u) << status;
    }
    // Without credentials a 401 is the server's error at once.
    SyncTestServer bare;
    bare.answerAll(401, "who?");
    AssetSyncClient fourth(settingsFor(bare.base(), "old"));
    EXPECT_EQ(syncErrorOf([&] { fourth.pullSettings("w1"); }).message, "who?");
    EXPECT_EQ(bare.seen().size(), 1u);
}

// Renewals are not coalesced: each thread that meets a stale token renews on its own.
TEST(SyncTransport, OperationsOnSeveralThreadsShareTheToken) {
    SyncTestServer server;
    server.answer([](const SeenRequest& r) -> ScriptedAnswer {
        if (r.target.ends_with("/sessions")) return {200, R"({"token":"new","role":"editor"})"};
        if (r.header("X-Kelvo-Session-Token") != "new") return {401, ""};
        return {200, R"({"modifiedAt":1})"};
    });
    AssetSyncClient client(settingsFor(server.base(), "old", credentials));
    std::vector<std::thread> threads;
    std::atomic<int> done{0};
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            if (client.pullSettings("w1").modifiedAt == 1) ++done;
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(done.load(), 4);
    EXPECT_EQ(client.sessionToken(), "new");
}

TEST(SyncTransport, TheVersionFlavourRaisesVersionSyncError) {
    SyncTransport refused(settingsFor("http://example.org"), SyncTransport::Flavour::version);
    EXPECT_THROW(refused.makeGetRequest("/x", 1), VersionSyncError);
    SyncTransport transport(settingsFor("https://example.org"), SyncTransport::Flavour::version);
    EXPECT_THROW(transport.segment(".."), VersionSyncError);
    try {
        transport.check(platform::HttpResponse{500, "\xC3"});
        ADD_FAILURE() << "no VersionSyncError";
    } catch (const VersionSyncError& e) {
        EXPECT_EQ(e.status, 500);
        EXPECT_EQ(e.message, "HTTP 500");
    }
    EXPECT_NO_THROW(transport.check(platform::HttpResponse{200, ""}));
    EXPECT_THROW(transport.check(platform::HttpResponse{199, ""}), VersionSyncError);
    EXPECT_THROW(transport.check(platform::HttpResponse{0, ""}), VersionSyncError);
}

TEST(SyncTransport, TransportFailuresKeepTheirCurlCode) {
    // A port nobody listens on, taken from a server that is gone.
    std::string closed;
    {
        SyncTestServer gone;
        closed = gone.base();
    }
    AssetSyncClient client(settingsFor(closed));
    try {
        client.pullSettings("w1");
        ADD_FAILURE() << "no transport error";
    } catch (const platform::HttpError& e) {
        EXPECT_EQ(e.curlCode, 7); // CURLE_COULDNT_CONNECT
        EXPECT_EQ(e.kind, platform::HttpError::Kind::connectionFailed);
    }
}

} // namespace sync_transport_tests
