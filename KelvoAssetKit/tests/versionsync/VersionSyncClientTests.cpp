// The version sync client against the scripted loopback server: request paths and bodies, the one
// renewal, answer checks, refused base addresses, and the statuses its failures become.
#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/tests/sync/SyncTestServer.hpp"
#include "KelvoAssetKit/versionsync/VersionSyncClient.hpp"
#include "KelvoAssetKit/versionsync/VersionSyncStatus.hpp"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <type_traits>

namespace version_sync_client_tests {

using namespace kelvo;
using namespace kelvo::assets;
using synctest::ScriptedAnswer;
using synctest::SeenRequest;
using synctest::SyncTestServer;

// The payload is always named, also for the cases without one.
static_assert(!std::is_constructible_v<VersionSyncError, SyncErrorKind>);

// The smallest answer a versions pull decodes, for tests that look at the request and not at the
// content.
constexpr const char* emptyVersionsPull = R"({"since":0,"documents":[],"versions":[]})";

// Without the optional arguments the client has neither a session token nor the means to renew
// one, so a 401 or 403 goes straight to the caller. Tests of renewal must pass both.
VersionSyncClient clientFor(std::string base, std::string token = "",
                            std::optional<SessionRefreshCredentials> credentials = std::nullopt) {
    SyncTransport::Settings s;
    s.baseURL = std::move(base);
    s.accessKey = "key-1";
    s.sessionToken = std::move(token);
    s.refreshCredentials = std::move(credentials);
    return VersionSyncClient(std::move(s));
}

// Runs the call and hands back a copy of its VersionSyncError, so that a test can check kind,
// status and message together. Other exception types pass through and fail the test by themselves.
// If nothing is thrown, the failure is recorded and a placeholder with status 0 is returned, so
// the caller's checks still have an object to read.
template <typename F> VersionSyncError versionErrorOf(F&& f) {
    try {
        f();
    } catch (const VersionSyncError& e) {
        return e;
    }
    ADD_FAILURE() << "no VersionSyncError";
    return VersionSyncError(SyncErrorKind::unexpectedResponse, 0, {});
}

TEST(VersionSyncClient, PullsAskUnderTheBasePathWithSinceAsTheOneQueryItem) {
    SyncTestServer server;
    server.answer([](const SeenRequest& seen) {
        if (seen.target.find("/approvals") != std::string::npos)
            return ScriptedAnswer{200, R"({"since":4,"approvalRounds":[],"comments":[]})"};
        return ScriptedAnswer{200, emptyVersionsPull};
    });
    // The base path is kept and the client's own path, which itself starts with /v1, is appended.
    // A base ending in /v1 therefore gives /v1/v1/sync, while the bare base further down gives
    // /v1/sync.
    auto client = clientFor(server.base("/v1"));
    EXPECT_EQ(client.pullVersions(0, "team").since, 0);
    // A negative time is passed on as it is, not raised to 0.
    client.pullVersions(-5, "team");
    // The workspace must stay a single path segment. Its slashes are percent-encoded, giving
    // a%2F..%2Fb, so the dots between them cannot climb out of the workspaces path.
    client.pullVersions(1, "a/../b");
    EXPECT_EQ(client.pullApprovals(9, "team").since, 4);
    auto bare = clientFor(server.base());
    bare.pullVersions(0, "team");

    const auto seen = server.seen();
    // An ASSERT, because the lines below index into the list and would read past its end if a
    // request were missing.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/v1/v1/sync/workspaces/team/versions?since=0");
    EXPECT_EQ(seen[0].header("X-Kelvo-Access-Key"), "key-1");
    // An empty token means that the header is left out, not sent empty. A GET has no body and so
    // names no content type either.
    EXPECT_FALSE(seen[0].has("X-Kelvo-Session-Token"));
    EXPECT_FALSE(seen[0].has("Content-Type"));
    EXPECT_EQ(seen[1].target, "/v1/v1/sync/workspaces/team/versions?since=-5");
    EXPECT_EQ(seen[2].target, "/v1/v1/sync/workspaces/a%2F..%2Fb/versions?since=1");
    EXPECT_EQ(seen[3].target, "/v1/v1/sync/workspaces/team/approvals?since=9");
    EXPECT_EQ(seen[4].target, "/v1/sync/workspaces/team/versions?since=0");
}

TEST(VersionSyncClient, ABaseQueryStaysAfterThePathAndSinceReplacesIt) {
    SyncTestServer server;
    server.answer([](const SeenRequest& seen) {
        if (seen.method == "POST")
            return ScriptedAnswer{200, R"({"documents":{"accepted":0,"conflicts":0},)"
                                       R"("versions":{"accepted":0,"conflicts":0}})"};
        return ScriptedAnswer{200, emptyVersionsPull};
    });
    // The base carries a query and a fragment. The fragment is never sent, and the @ inside the
    // query must not be taken for user info, or this base would be refused like the one further
    // down.
    auto client = clientFor(server.base("/v1?tenant=a@b#top"));
    client.pushVersions({}, {}, "team");
    client.pullVersions(3, "team");
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 2u);
    // A push has no query of its own, so the base's query survives, placed after the full path. A
    // pull sets since as the whole query, and tenant is gone from the next target.
    EXPECT_EQ(seen[0].target, "/v1/v1/sync/workspaces/team/versions?tenant=a@b");
    EXPECT_EQ(seen[1].target, "/v1/v1/sync/workspaces/team/versions?since=3");

    // User info names another host than it seems to; nothing is sent there.
    const std::string base = server.base();
    // Cuts the base behind "://" and puts a host-like user name before the real loopback address.
    // The URL reads as sync.example.org but would connect to this server, which is why the request
    // count below can show that nothing was sent.
    auto withUser = clientFor(base.substr(0, base.find("://") + 3) + "sync.example.org@" +
                              base.substr(base.find("://") + 3));
    EXPECT_EQ(versionErrorOf([&] { withUser.pullVersions(0, "team"); }).kind, SyncErrorKind::invalidURL);
    EXPECT_EQ(server.seen().size(), 2u);
}

TEST(VersionSyncClient, PushesSendBothArraysAndTheSessionToken) {
    SyncTestServer server;
    server.answer([](const SeenRequest& seen) {
        if (seen.target.find("/approvals") != std::string::npos)
            return ScriptedAnswer{200, R"({"rounds":{"accepted":0,"conflicts":0},)"
                                       R"("comments":{"accepted":1,"conflicts":0}})"};
        return ScriptedAnswer{200, R"({"documents":{"accepted":1,"conflicts":2},)"
                                   R"("versions":{"accepted":0,"conflicts":0}})"};
    });
    auto client = clientFor(server.base(), "tok");
    // The document has no office link, and the expected body below has no key for it: absent
    // optionals are left out, not written as null. Its time of 5 ms goes out as the plain number
    // 5.
    const SyncDocumentPayload document(*UUID::parse("00000000-0000-4000-8000-000000000001"), "Plan", "cad",
                                       std::nullopt, AssetTime(std::chrono::milliseconds(5)));
    const auto pushed = client.pushVersions({document}, {}, "team");
    EXPECT_EQ(pushed.documents, (SyncCountResult{1, 2}));
    SyncApprovalCommentPayload comment(ApprovalComment(UUID::generate(), "ok", VersionAuthor::local("Ana"),
                                                       AssetTime(std::chrono::milliseconds(7)), std::nullopt),
                                       UUID::generate());
    // The constructor fills in the generated ids; fixed texts replace them so that the whole body
    // can be compared.
    comment.id = "C";
    comment.roundId = "R";
    EXPECT_EQ(client.pushApprovals({}, {comment}, "team").comments.accepted, 1);

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/v1/sync/workspaces/team/versions");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].header("X-Kelvo-Session-Token"), "tok");
    const auto body = json::JSONValue::parse(seen[0].body);
    // An empty list is still sent as an array, so the server finds both keys in every push.
    EXPECT_EQ(body.asObject()->get("versions")->serialized(), "[]");
    // Compares the serialized text, so this check also holds the order of the keys: id, title,
    // appType, modifiedAt.
    EXPECT_EQ(
        body.asObject()->get("documents")->serialized(),
        R"([{"id":"00000000-0000-4000-8000-000000000001","title":"Plan","appType":"cad","modifiedAt":5}])");
    EXPECT_EQ(seen[1].target, "/v1/sync/workspaces/team/approvals");
    EXPECT_EQ(
        json::JSONValue::parse(seen[1].body),
        json::JSONValue::parse(R"({"approvalRounds":[],"comments":[{"id":"C","roundId":"R","body":"ok",)"
                               R"("author":{"displayName":"Ana"},"createdAt":7}]})"));
}

TEST(VersionSyncClient, ARefusedRequestRenewsTheSessionOnceAndRepeatsOnce) {
    SyncTestServer server;
    // Counts only requests that are not for a session, because the handler returns for those
    // before it reaches the increment. The first pull is refused and the repeat succeeds. The
    // handler refers to this local, so it has to live as long as the handler can be called.
    int pulls = 0;
    server.answer([&](const SeenRequest& seen) {
        if (seen.target.find("/sessions") != std::string::npos)
            return ScriptedAnswer{200, R"({"token":"T2","role":"r"})"};
        return ++pulls == 1 ? ScriptedAnswer{403, "expired"} : ScriptedAnswer{200, emptyVersionsPull};
    });
    auto client =
        clientFor(server.base(), "T1", SessionRefreshCredentials{"ana@example.org", "Ana", "Werkbank"});
    client.pullVersions(0, "team");
    EXPECT_EQ(client.sessionToken(), "T2");
    auto seen = server.seen();
    // One pull by the caller makes three requests: the refused one, the renewal and the repeat.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].target, "/v1/sync/workspaces/team/sessions");
    // The renewal identifies itself by access key and user data alone; the expired token is not
    // sent with it.
    EXPECT_FALSE(seen[1].has("X-Kelvo-Session-Token"));
    EXPECT_EQ(seen[1].header("X-Kelvo-Access-Key"), "key-1");
    EXPECT_EQ(json::JSONValue::parse(seen[1].body),
              json::JSONValue::parse(
                  R"({"user":{"email":"ana@example.org","name":"Ana"},"deviceName":"Werkbank"})"));
    EXPECT_EQ(seen[2].target, "/v1/sync/workspaces/team/versions?since=0");
    EXPECT_EQ(seen[2].header("X-Kelvo-Session-Token"), "T2");

    // A repeat refused again ends the operation; there is no second renewal.
    server.answer([](const SeenRequest& seen) {
        if (seen.target.find("/sessions") != std::string::npos)
            return ScriptedAnswer{200, R"({"token":"T3","role":"r"})"};
        // A 401 starts the renewal just as the 403 above did.
        return ScriptedAnswer{401, "still no"};
    });
    // The client comes in with T2. The pull is refused, the renewal brings T3, and the repeat is
    // refused as well, so the count goes from 3 to 6. The error carries the status and body of
    // that last answer.
    const auto error = versionErrorOf([&] { client.pullVersions(0, "team"); });
    EXPECT_EQ(error.kind, SyncErrorKind::serverError);
    EXPECT_EQ(error.status, 401);
    EXPECT_EQ(error.message, "still no");
    EXPECT_EQ(server.seen().size(), 6u);

    // A refused renewal leaves the token and does not repeat the request.
    server.answer([](const SeenRequest& seen) {
        if (seen.target.find("/sessions") != std::string::npos) return ScriptedAnswer{500, "down"};
        return ScriptedAnswer{403, ""};
    });
    // The caller sees the 500 of the renewal, not the 403 that led to it. Only the pull and the
    // renewal go out, 6 + 2 = 8 requests, and T3 from the step before stays in place.
    EXPECT_EQ(versionErrorOf([&] { client.pullApprovals(0, "team"); }).status, 500);
    EXPECT_EQ(client.sessionToken(), "T3");
    EXPECT_EQ(server.seen().size(), 8u);
}

TEST(VersionSyncClient, WithoutRefreshCredentialsA401IsTheError) {
    SyncTestServer server;
    server.answerAll(401, "no session");
    auto client = clientFor(server.base());
    const auto error = versionErrorOf([&] { client.pushVersions({}, {}, "team"); });
    EXPECT_EQ(error.status, 401);
    EXPECT_EQ(error.message, "no session");
    // With nothing to renew with, the request is neither repeated nor followed by a session
    // request.
    EXPECT_EQ(server.seen().size(), 1u);
}

TEST(VersionSyncClient, AnswerChecksAndDecodingFailures) {
    SyncTestServer server;
    auto client = clientFor(server.base());
    struct Case {
        int status;
        std::string body;
        std::string message;
    };
    // The body becomes the message when it is text. The single byte FF is not valid UTF-8 and is
    // replaced by the status text, while an empty body stays an empty message. 300 is the first
    // status above the accepted range.
    for (const auto& c : std::vector<Case>{{502, "\xFF", "HTTP 502"}, {500, "", ""}, {300, "m", "m"}}) {
        server.answerAll(c.status, c.body);
        const auto error = versionErrorOf([&] { client.pullVersions(0, "w"); });
        EXPECT_EQ(error.status, c.status);
        EXPECT_EQ(error.message, c.message) << c.status;
    }
    // 299 is the last status still taken as success, so its body is decoded as usual.
    server.answerAll(299, emptyVersionsPull);
    EXPECT_NO_THROW(client.pullVersions(0, "w"));
    // The version's id is a number where text is expected. A fault in the content surfaces as
    // AssetDecodingError, not as VersionSyncError, so callers have to be ready for both types.
    server.answerAll(200, R"({"since":0,"documents":[],"versions":[{"id":1}]})");
    EXPECT_THROW(client.pullVersions(0, "w"), AssetDecodingError);
}

TEST(VersionSyncClient, CredentialsNeverLeaveForAPlainHttpHost) {
    SyncTestServer server;
    for (const char* base : {"http://sync.example/v1", "http://127.0.0.2:1/v1"}) {
        auto client = clientFor(base);
        const auto error = versionErrorOf([&] { client.pullVersions(0, "team"); });
        EXPECT_EQ(error.kind, SyncErrorKind::invalidURL) << base;
        EXPECT_NE(std::string(error.what()).find("https"), std::string::npos);
    }
    auto client = clientFor(server.base());
    // As path segments these would disappear or be resolved away, and the request would reach a
    // different path. Encoding does not help with dots, so they are refused before anything is
    // sent.
    for (const char* workspace : {"", ".", ".."})
        EXPECT_EQ(versionErrorOf([&] { client.pullVersions(0, workspace); }).kind, SyncErrorKind::invalidURL);
    EXPECT_TRUE(server.seen().empty());
}

TEST(VersionSyncStatus, FailuresBecomeStatusesWithFixedTexts) {
    using platform::HttpError;
    // Each case throws for itself, so that the handler below receives the exception with its real
    // type behind a std::exception reference, which is all that from() is given.
    struct Case {
        std::function<void()> raise;
        std::string text;
    };
    // Only a truly empty message is replaced by the status, as in "HTTP 500"; a single blank is
    // kept. For 401 and 403 the server's own text is dropped in favour of a fixed hint.
    const std::vector<Case> cases{
        {[] { throw VersionSyncError(SyncErrorKind::serverError, 500, ""); }, "Serverfehler: HTTP 500"},
        {[] { throw VersionSyncError(SyncErrorKind::serverError, 404, "weg"); }, "Serverfehler: weg"},
        {[] { throw VersionSyncError(SyncErrorKind::serverError, 404, " "); }, "Serverfehler:  "},
        {[] { throw VersionSyncError(SyncErrorKind::serverError, 401, "x"); },
         "Anmeldung abgelehnt (401) \u2013 Zugangsschlüssel oder Workspace prüfen."},
        {[] { throw VersionSyncError(SyncErrorKind::serverError, 403, "x"); },
         "Zugriff verweigert (403) \u2013 keine Berechtigung für diesen Workspace."},
        {[] { throw HttpError(HttpError::Kind::timedOut, "t", "a", CURLE_OPERATION_TIMEDOUT); },
         "Netzwerk nicht erreichbar \u2013 später erneut versuchen."},
        {[] { throw HttpError(HttpError::Kind::transferFailed, "r", "a", CURLE_GOT_NOTHING); },
         "Netzwerk nicht erreichbar \u2013 später erneut versuchen."},
        {[] {
             // Same kind as the case before, but another curl code. CURLE_GOT_NOTHING counts as
             // offline while an abort by callback does not, so the kind alone cannot decide.
             throw HttpError(HttpError::Kind::transferFailed, "abgebrochen", "a", CURLE_ABORTED_BY_CALLBACK);
         },
         "Serverfehler: abgebrochen"},
        {[] {
             // A failed certificate check is reported as connectionFailed, yet it must not read as
             // a missing network: trying again later would not cure it.
             throw HttpError(HttpError::Kind::connectionFailed, "tls", "a", CURLE_PEER_FAILED_VERIFICATION);
         },
         "Serverfehler: tls"},
        {[] { throw AssetDecodingError(AssetDecodingError::Kind::missingKey, "since"); },
         "Serverfehler: Schlüssel fehlt: since"},
        {[] { throw VersionSyncError(SyncErrorKind::unexpectedResponse, 0, {}); },
         "Serverfehler: Der Sync-Dienst gab keine HTTP-Antwort."},
    };
    for (const auto& c : cases) {
        try {
            c.raise();
        } catch (const std::exception& e) {
            const auto status = VersionSyncStatus::from(e);
            EXPECT_EQ(status.displayMessage(), c.text);
            EXPECT_TRUE(status.isError());
        }
    }
    EXPECT_EQ(VersionSyncStatus::syncing().displayMessage(), "Synchronisiere \u2026");
    EXPECT_EQ(VersionSyncStatus::idle().displayMessage(), "Bereit.");
    EXPECT_EQ(VersionSyncStatus::misconfigured().displayMessage(), "Team-Sync ist nicht konfiguriert.");
    // The number given to ok() does not show in the text, but it takes part in equality, as the
    // comparison of ok(0) with ok(1) below shows.
    EXPECT_EQ(VersionSyncStatus::ok(3).displayMessage(), "Versionen synchronisiert.");
    for (const auto& calm :
         {VersionSyncStatus::ok(0), VersionSyncStatus::idle(), VersionSyncStatus::syncing()})
        EXPECT_FALSE(calm.isError());
    EXPECT_NE(VersionSyncStatus::ok(0), VersionSyncStatus::ok(1));
    EXPECT_EQ(VersionSyncStatus::idle(), VersionSyncStatus::idle());
    EXPECT_NE(VersionSyncStatus::server("a"), VersionSyncStatus::server("b"));
}

TEST(VersionSyncStatus, NothingListeningIsOffline) {
    // The test server's port once it has stopped: the connection is refused at once.
    std::string base;
    {
        // The inner scope destroys the server before the client is used. Only the base text is
        // kept, which still names the port that nobody listens on any more.
        SyncTestServer server;
        base = server.base("/v1");
    }
    auto client = clientFor(base);
    try {
        client.pullVersions(0, "team");
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        // Compares the whole status, so a server error that happened to carry the offline text
        // would not pass.
        EXPECT_EQ(VersionSyncStatus::from(e), VersionSyncStatus::offline());
    }
}

} // namespace version_sync_client_tests
