// A version sync run: the engine's step order and last sync time with the real client against the
// loopback server, and the manifest store's selection and merge on manifests built here.
#include "KelvoAssetKit/tests/sync/SyncTestServer.hpp"
#include "KelvoAssetKit/versionsync/VersionManifestSyncStore.hpp"
#include "KelvoAssetKit/versionsync/VersionSyncEngine.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"

#include <gtest/gtest.h>

#include <mutex>

namespace version_sync_engine_tests {

using namespace kelvo;
using namespace kelvo::assets;
using synctest::ScriptedAnswer;
using synctest::SeenRequest;
using synctest::SyncTestServer;

// Ids are fixed so that failures are readable and runs repeat. They share their form with
// numbered(), so numbered(1), used below for a version, has the same value as this document id.
const UUID documentID = *UUID::parse("00000000-0000-4000-8000-000000000001");
const UUID branchID = *UUID::parse("00000000-0000-4000-8000-000000000002");
const UUID otherDocumentID = *UUID::parse("00000000-0000-4000-8000-000000000009");

// Puts n into the last twelve digits, so numbered(50) ends in 000000000050. The buffer holds the
// 36 characters of a UUID and the terminator. The result of parse is dereferenced unchecked, so n
// must not be negative or longer than twelve digits.
UUID numbered(int n) {
    char text[37];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
    return *UUID::parse(text);
}

AssetTime atMilliseconds(int64_t ms) {
    return syncTime(ms);
}

// The number fixes the id and the title, while the sequence is given separately. That lets a test
// build two versions with different ids and the same sequence, or the reverse.
DocumentVersion versionAt(int n, int64_t ms, int64_t sequence) {
    return DocumentVersion(numbered(n), documentID, branchID, sequence, "V" + std::to_string(n),
                           VersionKind::manualCheckpoint, atMilliseconds(ms), VersionAuthor::local("Ana"),
                           std::nullopt, std::nullopt, std::nullopt, false, std::nullopt);
}

// A bare round: no reviewer, due date or comments, so its creation time is the only time it
// carries until a test adds more.
ApprovalRound roundAt(int n, ApprovalRoundStatus status, int64_t ms) {
    return ApprovalRound(numbered(n), numbered(1), documentID, "Runde", status, std::nullopt,
                         atMilliseconds(ms), std::nullopt, {}, std::nullopt, std::nullopt);
}

// A manifest kept in memory, with a count of writes.
struct ManifestHolder {
    VersionManifest manifest{documentID, {}, {}, {}, VersionOfficeLink::empty()};
    int writes = 0;
    std::mutex lock;

    // Both callbacks hold this holder's address, so it must outlive the store and any engine using
    // it. The tests declare the holder before the engine, which makes it the last to be destroyed.
    // Loading returns a copy under the lock, and saving replaces the whole manifest.
    std::shared_ptr<VersionManifestSyncStore> store() {
        return std::make_shared<VersionManifestSyncStore>(
            "Plan", "cad",
            [this] {
                std::lock_guard guard(lock);
                return manifest;
            },
            [this](const VersionManifest& changed) {
                std::lock_guard guard(lock);
                manifest = changed;
                // Tests read this count to see that an apply which changes nothing does not save
                // either, and that one batch is saved once.
                ++writes;
            });
    }
};

// No session token and no refresh credentials are set, so a run's request count is not raised by
// renewals.
std::shared_ptr<VersionSyncClient> clientFor(const SyncTestServer& server) {
    SyncTransport::Settings s;
    s.baseURL = server.base();
    s.accessKey = "k";
    return std::make_shared<VersionSyncClient>(std::move(s));
}

// The versions text goes into the array unchecked, so it must be valid JSON elements or empty.
std::string versionsAnswer(int64_t since, const std::string& versions = "") {
    return R"({"since":)" + std::to_string(since) + R"(,"documents":[],"versions":[)" + versions + "]}";
}
std::string approvalsAnswer(int64_t since) {
    return R"({"since":)" + std::to_string(since) + R"(,"approvalRounds":[],"comments":[]})";
}
constexpr const char* versionsPushed =
    R"({"documents":{"accepted":1,"conflicts":0},"versions":{"accepted":1,"conflicts":0}})";

// The server's answers by method and stream; "failPush" refuses the versions push.
void script(SyncTestServer& server, int64_t versionsSince, int64_t approvalsSince, bool failPush = false) {
    // Captures by value, because the server keeps the handler after script() has returned and its
    // parameters are gone.
    server.answer([=](const SeenRequest& seen) {
        // Everything that is not a versions path is answered as approvals, so this script does not
        // suit tests with session requests.
        const bool versions = seen.target.find("/versions") != std::string::npos;
        if (seen.method == "POST") {
            if (versions)
                return failPush ? ScriptedAnswer{500, "kaputt"} : ScriptedAnswer{200, versionsPushed};
            return ScriptedAnswer{200, R"({"rounds":{"accepted":0,"conflicts":0},)"
                                       R"("comments":{"accepted":0,"conflicts":0}})"};
        }
        return versions ? ScriptedAnswer{200, versionsAnswer(versionsSince)}
                        : ScriptedAnswer{200, approvalsAnswer(approvalsSince)};
    });
}

// Reduces each request to method and path, so that a test can compare the order of steps in one
// go. A target without a query stays whole, since substr takes npos as "to the end".
std::vector<std::string> requests(const SyncTestServer& server) {
    std::vector<std::string> out;
    for (const auto& seen : server.seen())
        out.push_back(seen.method + " " + seen.target.substr(0, seen.target.find('?')));
    return out;
}

// Runs the engine as the program does: a job on its queue, the completion on the main executor.
std::exception_ptr run(VersionSyncEngine& engine, reactive::MainExecutor& main) {
    // The completion runs inside runUntil on this thread, so these two locals need no lock.
    bool done = false;
    std::exception_ptr error;
    engine.sync([&](std::exception_ptr e) {
        error = e;
        done = true;
    });
    // Without this the completion would never be delivered, as nothing else drives the main
    // executor. The 60 seconds are only an upper bound; the wait ends once done is set. A null
    // result means that the run succeeded.
    EXPECT_TRUE(main.runUntil([&] { return done; }, std::chrono::seconds(60)));
    return error;
}

TEST(VersionSyncEngine, PushesWhatIsPendingThenPullsBothStreamsFromTheSameTime) {
    SyncTestServer server;
    script(server, 1000, 900);
    reactive::MainExecutor main;
    ManifestHolder holder;
    // Created at 200, after the starting time of 100, so the version and its document are pending.
    // There are no rounds or comments, so no approvals push appears among the requests.
    holder.manifest.versions = {versionAt(1, 200, 1)};
    VersionSyncEngine engine(holder.store(), clientFor(server), "team", 100, main);
    EXPECT_FALSE(run(engine, main));
    // The new time is the larger of the two answers, 1000 for versions and 900 for approvals.
    EXPECT_EQ(engine.lastSyncTimestamp(), 1000);
    EXPECT_EQ(requests(server), (std::vector<std::string>{"POST /v1/sync/workspaces/team/versions",
                                                          "GET /v1/sync/workspaces/team/versions",
                                                          "GET /v1/sync/workspaces/team/approvals"}));
    const auto seen = server.seen();
    // Both pulls ask from the time at which the run began. If the second used the 1000 from the
    // first answer, approval changes between 100 and 1000 would be missed.
    EXPECT_NE(seen[1].target.find("since=100"), std::string::npos);
    EXPECT_NE(seen[2].target.find("since=100"), std::string::npos);

    // Nothing pending now; smaller answers move the time back.
    script(server, 500, 400);
    // With 2000 as the since point the version from 200 is no longer pending, so the second run
    // makes only its two pulls, 3 + 2 = 5 requests. The time then becomes 500, the larger of 500
    // and 400: the server's answer counts, not the greater of old and new.
    engine.setLastSyncTimestamp(2000);
    EXPECT_FALSE(run(engine, main));
    EXPECT_EQ(engine.lastSyncTimestamp(), 500);
    EXPECT_EQ(server.seen().size(), 5u);
}

TEST(VersionSyncEngine, AFailingPushKeepsTheTimeAndPullsNothing) {
    SyncTestServer server;
    script(server, 1000, 900, true);
    reactive::MainExecutor main;
    ManifestHolder holder;
    holder.manifest.versions = {versionAt(1, 200, 1)};
    VersionSyncEngine engine(holder.store(), clientFor(server), "team", 100, main);
    const auto error = run(engine, main);
    ASSERT_TRUE(error);
    // The exception pointer keeps the original type; rethrowing it is the way to check that type.
    EXPECT_THROW(std::rethrow_exception(error), VersionSyncError);
    // The time stays at 100, so the version from 200 is still pending on the next run and is
    // offered again.
    EXPECT_EQ(engine.lastSyncTimestamp(), 100);
    EXPECT_EQ(server.seen().size(), 1u);
}

// Answers from the test and a log of the calls, for the cases a manifest cannot set up.
class ScriptedLocalStore : public VersionSyncLocalStore {
public:
    std::vector<SyncApprovalCommentPayload> comments;
    bool failApplyingVersions = false;
    // Written during the run without a lock, so tests read it only once run() has returned.
    std::vector<std::string> calls;

    // The since point is ignored here and in the three queries below; what is pending is set by
    // the test alone.
    std::vector<SyncDocumentPayload> pendingDocuments(int64_t) override {
        log("documents");
        return {};
    }
    std::vector<SyncVersionPayload> pendingVersions(int64_t) override {
        log("versions");
        return {};
    }
    std::vector<SyncApprovalRoundPayload> pendingApprovalRounds(int64_t) override {
        log("rounds");
        return {};
    }
    std::vector<SyncApprovalCommentPayload> pendingApprovalComments(int64_t) override {
        log("comments");
        return comments;
    }
    void apply(const std::vector<RemoteVersionDocument>&) override { log("apply documents"); }
    void apply(const std::vector<RemoteVersion>&) override {
        log("apply versions");
        // The call is logged before the throw, so a failing apply still shows up as the last
        // entry.
        if (failApplyingVersions) throw std::runtime_error("disk full");
    }
    void apply(const std::vector<RemoteApprovalRound>&) override { log("apply rounds"); }
    void apply(const std::vector<RemoteApprovalComment>&) override { log("apply comments"); }

private:
    void log(std::string call) { calls.push_back(std::move(call)); }
};

TEST(VersionSyncEngine, ACommentAloneIsPushedWithAnEmptyRoundList) {
    SyncTestServer server;
    script(server, 10, 20);
    reactive::MainExecutor main;
    auto local = std::make_shared<ScriptedLocalStore>();
    SyncApprovalCommentPayload comment(
        ApprovalComment(UUID::generate(), "", VersionAuthor::local("Ana"), AssetTime{}, std::nullopt),
        UUID::generate());
    comment.id = "C";
    comment.roundId = "R";
    // Documents, versions and rounds stay empty, so this comment is the only reason for a push.
    local->comments = {comment};
    VersionSyncEngine engine(local, clientFor(server), "team", 0, main);
    EXPECT_FALSE(run(engine, main));
    // Here the approvals answer is the larger one, 20 against 10, so neither stream has precedence
    // for the new time.
    EXPECT_EQ(engine.lastSyncTimestamp(), 20);
    const auto seen = server.seen();
    // One push and two pulls. With no documents and no versions pending, the versions push is left
    // out altogether.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].target, "/v1/sync/workspaces/team/approvals");
    EXPECT_NE(seen[0].body.find(R"("approvalRounds":[])"), std::string::npos) << seen[0].body;
    // All four pending queries come before the first apply, so fetched records cannot be mistaken
    // for local changes and sent back. Rounds are applied before comments, because the manifest
    // store takes a comment only if its round is known.
    EXPECT_EQ(local->calls,
              (std::vector<std::string>{"documents", "versions", "rounds", "comments", "apply documents",
                                        "apply versions", "apply rounds", "apply comments"}));
}

TEST(VersionSyncEngine, AFailingApplySkipsTheApprovalsAndKeepsTheTime) {
    SyncTestServer server;
    script(server, 10, 20);
    reactive::MainExecutor main;
    auto local = std::make_shared<ScriptedLocalStore>();
    local->failApplyingVersions = true;
    VersionSyncEngine engine(local, clientFor(server), "team", 7, main);
    EXPECT_TRUE(run(engine, main));
    // Versions had been fetched but not stored. Keeping 7 makes the next run ask for the same
    // range again, so nothing is skipped.
    EXPECT_EQ(engine.lastSyncTimestamp(), 7);
    // The approvals are requested only after the versions have been applied, so the failure leaves
    // a single request.
    EXPECT_EQ(requests(server), (std::vector<std::string>{"GET /v1/sync/workspaces/team/versions"}));
    EXPECT_EQ(local->calls.back(), "apply versions");

    // Without client or workspace nothing is asked of anyone.
    auto untouched = std::make_shared<ScriptedLocalStore>();
    VersionSyncEngine noClient(untouched, nullptr, "team", 3, main);
    VersionSyncEngine noWorkspace(untouched, clientFor(server), std::nullopt, 3, main);
    // An engine that is not set up still calls its completion, and without an error, so a waiting
    // caller is released.
    EXPECT_FALSE(run(noClient, main));
    EXPECT_FALSE(run(noWorkspace, main));
    EXPECT_TRUE(untouched->calls.empty());
    EXPECT_EQ(noClient.lastSyncTimestamp(), 3);
    // The one request is still the pull from the first half of the test.
    EXPECT_EQ(server.seen().size(), 1u);
}

TEST(VersionManifestSyncStore, PendingMeansStrictlyAfterTheSincePoint) {
    ManifestHolder holder;
    auto store = holder.store();
    // An office link alone, with neither versions nor rounds, does not make the document pending.
    holder.manifest.officeLink.projectID = numbered(50);
    EXPECT_TRUE(store->pendingDocuments(0).empty());

    // One version lies exactly on the since point of 1000 and one a millisecond later; only the
    // second is returned.
    holder.manifest.versions = {versionAt(1, 1000, 1), versionAt(2, 1001, 2)};
    const auto versions = store->pendingVersions(1000);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].id, numbered(2).uuidString());
    // A sub-millisecond later version still counts: times stay exact inside the store.
    holder.manifest.versions[0].createdAt += std::chrono::microseconds(300);
    EXPECT_EQ(store->pendingVersions(1000).size(), 2u);

    // The round itself dates from 10, long before the since point of 4000. Its comment from 5000
    // counts as a change of the round, so the round is pending and reports 5000 as its change
    // time.
    auto round = roundAt(10, ApprovalRoundStatus::pending, 10);
    round.comments = {{numbered(11), "neu", VersionAuthor::local("Bea"), atMilliseconds(5000), std::nullopt}};
    holder.manifest.approvalRounds = {round};
    const auto rounds = store->pendingApprovalRounds(4000);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].modifiedAt, 5000);
    const auto comments = store->pendingApprovalComments(4000);
    ASSERT_EQ(comments.size(), 1u);
    // Comments sit inside their round in the manifest, so the payload has to name the round for
    // the other side to place it.
    EXPECT_EQ(comments[0].roundId, numbered(10).uuidString());
    const auto documents = store->pendingDocuments(4000);
    ASSERT_EQ(documents.size(), 1u);
    // The document takes its latest change from everything in the manifest: the versions lie
    // around 1000, the comment at 5000, so it is 5000. Asked with 5000 itself, the strict
    // comparison below leaves it out.
    EXPECT_EQ(documents[0].modifiedAt, 5000);
    EXPECT_EQ(documents[0].title, "Plan");
    EXPECT_EQ(documents[0].officeLink, holder.manifest.officeLink);
    EXPECT_TRUE(store->pendingDocuments(5000).empty());
    EXPECT_EQ(holder.writes, 0);
}

// The title "Fern" differs from the "Runde" of local rounds, so a test can tell from the title
// which side won. Reviewer, due date and office link are absent unless a test sets them.
RemoteApprovalRound remoteRound(int n, std::string status, int64_t modifiedAt) {
    return RemoteApprovalRound(numbered(n).uuidString(), documentID.uuidString(), numbered(1).uuidString(),
                               "Fern", std::move(status), std::nullopt, std::nullopt, std::nullopt,
                               modifiedAt);
}

TEST(VersionManifestSyncStore, RoundsMoveForwardByProgressThenByLaterChange) {
    struct Case {
        ApprovalRoundStatus local;
        std::string fetched;
        int64_t fetchedAt; // the local round was created at 1000 ms
        bool updates;
    };
    using S = ApprovalRoundStatus;
    // Progress comes first: approved replaces changesRequested even with the older time 10, and
    // inReview never pulls approved back, not even at 9999. approved and rejected rank equally, so
    // there only a strictly later change wins: 1001 does, 1000 does not. "Approved" with a capital
    // is no known status and is ignored whatever its time.
    const std::vector<Case> cases{
        {S::changesRequested, "approved", 10, true}, {S::approved, "inReview", 9999, false},
        {S::approved, "rejected", 1000, false},      {S::approved, "rejected", 1001, true},
        {S::pending, "pending", 1000, false},        {S::pending, "Approved", 9999, false},
    };
    for (const auto& c : cases) {
        ManifestHolder holder;
        holder.manifest.approvalRounds = {roundAt(10, c.local, 1000)};
        holder.store()->apply(std::vector{remoteRound(10, c.fetched, c.fetchedAt)});
        EXPECT_EQ(holder.writes, c.updates ? 1 : 0) << c.fetched << " at " << c.fetchedAt;
        EXPECT_EQ(holder.manifest.approvalRounds[0].title, c.updates ? "Fern" : "Runde");
    }

    ManifestHolder holder;
    auto local = roundAt(10, S::pending, 1000);
    local.reviewer = VersionAuthor::local("Bea");
    local.dueDate = atMilliseconds(3000);
    local.linkedOfficeProjectID = numbered(40);
    holder.manifest.approvalRounds = {local};
    auto fetched = remoteRound(10, "inReview", 1);
    // The link names a customer and a contact but no project, which sets up the check that the
    // local project is cleared.
    fetched.officeLink =
        VersionOfficeLink{numbered(41), std::nullopt, numbered(42), std::nullopt, std::nullopt};
    holder.store()->apply(
        std::vector{fetched, remoteRound(20, "Approved", 5), remoteRound(21, "rejected", 7)});
    // Fields merge differently. A missing reviewer keeps the local one, but due date and office
    // links are taken as fetched, so absent values erase the local ones. The creation time stays
    // at 1000, although the fetched change time is 1.
    const auto& updated = holder.manifest.approvalRounds[0];
    EXPECT_EQ(updated.status, S::inReview);
    EXPECT_EQ(updated.reviewer, VersionAuthor::local("Bea"));
    EXPECT_FALSE(updated.dueDate);
    EXPECT_FALSE(updated.linkedOfficeProjectID);
    EXPECT_EQ(updated.linkedOfficeContactID, numbered(42));
    EXPECT_EQ(updated.createdAt, atMilliseconds(1000));
    // The unknown status is not added even with a new id; the known one is, created at its change time.
    ASSERT_EQ(holder.manifest.approvalRounds.size(), 2u);
    EXPECT_EQ(holder.manifest.approvalRounds[1].id, numbered(21));
    EXPECT_EQ(holder.manifest.approvalRounds[1].createdAt, atMilliseconds(7));
    // Three fetched rounds led to one update and one addition, saved together in a single write.
    EXPECT_EQ(holder.writes, 1);
}

// Belongs to this document unless told otherwise, and always to the same branch, so equal sequence
// numbers clash.
RemoteVersion remoteVersion(int n, int64_t sequence, const UUID& document = documentID) {
    return RemoteVersion(numbered(n).uuidString(), document.uuidString(), branchID.uuidString(), sequence,
                         "R" + std::to_string(n), "revision", std::nullopt, 77, std::nullopt, std::nullopt);
}

TEST(VersionManifestSyncStore, FetchedVersionsAreAddedOnceAndOnlyForThisDocument) {
    ManifestHolder holder;
    holder.manifest.versions = {versionAt(1, 10, 1)};
    auto store = holder.store();
    auto lowerCase = remoteVersion(3, 3);
    // Peers may write ids in lower case. They have to be matched as ids, not as text, or this
    // version would be taken for one of another document.
    lowerCase.documentId = documentID.lowercaseString();
    // Traced in order: 2 is new and added; 4 has the sequence 1 that version 1 already holds in
    // this branch and is dropped; 5 belongs to another document; 3 is added despite its lower-case
    // document id; the second 2 repeats an id just added and is dropped. Versions 1, 2 and 3
    // remain.
    const std::vector<RemoteVersion> fetched{remoteVersion(2, 2), remoteVersion(4, 1),
                                             remoteVersion(5, 5, otherDocumentID), lowerCase,
                                             remoteVersion(2, 9)};
    store->apply(fetched);
    ASSERT_EQ(holder.manifest.versions.size(), 3u);
    EXPECT_EQ(holder.manifest.versions[1].id, numbered(2));
    EXPECT_EQ(holder.manifest.versions[2].id, numbered(3));
    EXPECT_EQ(holder.writes, 1);
    // The same batch again finds nothing new, so the manifest is not saved; a repeated pull is
    // harmless.
    store->apply(fetched);
    EXPECT_EQ(holder.manifest.versions.size(), 3u);
    EXPECT_EQ(holder.writes, 1);

    // A round of another document is not taken in either.
    auto foreign = remoteRound(30, "pending", 1);
    foreign.documentId = otherDocumentID.uuidString();
    store->apply(std::vector{foreign});
    EXPECT_TRUE(holder.manifest.approvalRounds.empty());
    EXPECT_EQ(holder.writes, 1);
}

// A peer's millisecond count beyond what the manifest's four-digit years hold would be written and
// then make the whole history unreadable; such records are not taken, the others are.
TEST(VersionManifestSyncStore, PeerDatesOutsideTheManifestYearsAreNotTaken) {
    // The first millisecond of year 10000 and the first of year 0. Accepted times run from year0,
    // included, up to year10000, excluded.
    constexpr int64_t year10000 = 253'402'300'800'000, year0 = -62'167'219'200'000;
    ManifestHolder holder;
    auto store = holder.store();
    std::vector<RemoteVersion> versions;
    // Three times outside the range, then the two outermost times inside it.
    for (const int64_t ms : {year10000, year0 - 1, int64_t{1'000'000'000'000'000}, year10000 - 1, year0}) {
        // Id and sequence come from the list size before the insertion, so the times get ids 2 to
        // 6 and no sequence clashes. Whatever is missing later was dropped for its date alone; 5
        // and 6 must remain.
        versions.push_back(
            remoteVersion(static_cast<int>(versions.size()) + 2, static_cast<int64_t>(versions.size()) + 2));
        versions.back().createdAt = ms;
    }
    store->apply(versions);
    // The change time is checked because it becomes the creation time of a new round. The due date
    // is checked as well, so lateDue is refused although its change time is fine.
    auto late = remoteRound(80, "pending", year10000);
    auto lateDue = remoteRound(81, "pending", 5);
    lateDue.dueDate = year10000;
    store->apply(std::vector{late, lateDue, remoteRound(82, "pending", 5)});
    // By progress this would move the round from pending to inReview. The bad due date refuses the
    // update as a whole, not just the date, so the round is still pending at the end.
    auto moved = remoteRound(82, "inReview", 6);
    moved.dueDate = year0 - 1;
    store->apply(std::vector{moved});
    const RemoteApprovalComment lateComment{numbered(90).uuidString(), numbered(82).uuidString(), "spät",
                                            std::nullopt, year10000};
    const RemoteApprovalComment comment{numbered(91).uuidString(), numbered(82).uuidString(), "gut",
                                        std::nullopt, 5};
    // The two comments differ in their time, and the bad one comes first: dropping it must not
    // stop the one behind it.
    store->apply(std::vector{lateComment, comment});

    // Encoding and decoding again is the real check, since a date that cannot be read back would
    // make this step fail for the whole manifest.
    const auto read = VersionManifest::decoded(holder.manifest.encoded());
    ASSERT_EQ(read.versions.size(), 2u);
    EXPECT_EQ(read.versions[0].id, numbered(5));
    EXPECT_EQ(read.versions[1].id, numbered(6));
    ASSERT_EQ(read.approvalRounds.size(), 1u);
    EXPECT_EQ(read.approvalRounds[0].id, numbered(82));
    EXPECT_EQ(read.approvalRounds[0].status, ApprovalRoundStatus::pending);
    ASSERT_EQ(read.approvalRounds[0].comments.size(), 1u);
    EXPECT_EQ(read.approvalRounds[0].comments[0].id, numbered(91));
}

TEST(VersionManifestSyncStore, DocumentLinkAndCommentsOfRoundsFromTheSamePull) {
    ManifestHolder holder;
    auto store = holder.store();
    RemoteVersionDocument document{documentID.lowercaseString(), "T", "cad", std::nullopt, 1};
    // The id matches in spite of its lower case, but there is no office link to take over, so
    // nothing is saved.
    store->apply(std::vector{document});
    EXPECT_EQ(holder.writes, 0);
    document.officeLink =
        VersionOfficeLink{numbered(60), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    // The foreign document comes first with an empty link. It must neither touch this manifest's
    // link nor keep the second document from being applied.
    store->apply(std::vector{
        RemoteVersionDocument{otherDocumentID.uuidString(), "", "", VersionOfficeLink::empty(), 1},
        document});
    EXPECT_EQ(holder.manifest.officeLink.customerID, numbered(60));
    EXPECT_EQ(holder.writes, 1);

    const RemoteApprovalComment comment{numbered(71).uuidString(), numbered(70).uuidString(), "gut",
                                        std::nullopt, 5};
    // Round 70 is not known yet, so the comment is dropped and not stored for later. This is why
    // rounds have to be applied before the comments of the same pull.
    store->apply(std::vector{comment});
    EXPECT_EQ(holder.writes, 1);
    store->apply(std::vector{remoteRound(70, "pending", 4)});
    // The same comment twice in one batch is added once. Writes now stand at 3: the link, the
    // round and this comment.
    store->apply(std::vector{comment, comment});
    ASSERT_EQ(holder.manifest.approvalRounds.size(), 1u);
    ASSERT_EQ(holder.manifest.approvalRounds[0].comments.size(), 1u);
    // The fetched comment has no author, so the store puts in "Remote" as the display name.
    EXPECT_EQ(holder.manifest.approvalRounds[0].comments[0].author.displayName, "Remote");
    EXPECT_EQ(holder.writes, 3);
}

} // namespace version_sync_engine_tests
