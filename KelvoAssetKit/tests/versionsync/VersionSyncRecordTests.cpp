// The records of team version sync: the outgoing payloads' JSON (checked with jq where the key set
// matters) and the strict reading and conversion of the service's answers.
#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/versionsync/SyncVersionPayload.hpp"
#include "KelvoAssetKit/versionsync/VersionSyncAnswer.hpp"

#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <type_traits>

namespace version_sync_record_tests {

using namespace kelvo;
using namespace kelvo::assets;
using json::JSONValue;

// The service's records are made from all their fields, in the order of their tables.
static_assert(!std::is_default_constructible_v<RemoteVersionDocument>);
static_assert(!std::is_default_constructible_v<RemoteVersion>);
static_assert(!std::is_default_constructible_v<RemoteApprovalRound>);
static_assert(!std::is_default_constructible_v<RemoteApprovalComment>);
static_assert(!std::is_default_constructible_v<RemoteVersionsPull>);
static_assert(!std::is_default_constructible_v<RemoteApprovalsPull>);
static_assert(!std::is_default_constructible_v<SyncCountResult>);
// The outgoing records are made only by their initialisers.
static_assert(!std::is_default_constructible_v<SyncDocumentPayload>);
static_assert(!std::is_default_constructible_v<SyncApprovalRoundPayload>);

// The parse result is dereferenced unchecked, so this helper is meant for well-formed UUID
// literals.
UUID uuid(const char* text) {
    return *UUID::parse(text);
}

// jq's answer to `filter` over the JSON text.
std::string jq(const std::string& text, const std::string& filter) {
    testwerkzeuge::TempOrdner folder("kelvo-jq");
    const auto file = folder / "in.json";
    // The stream is a temporary, destroyed at the end of this statement; that flushes and closes
    // the file before jq opens it.
    std::ofstream(file) << text;
    // The filter stands between single quotes, so it may hold double quotes, spaces and brackets
    // but no single quote of its own.
    const std::string command = "jq -c '" + filter + "' " + file.string();
    auto out = testwerkzeuge::befehlsAusgabe(command);
    // jq ends its output with a newline; cutting it lets the tests compare against the bare JSON
    // text.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// The time lies 1.5 ms after a full second, so the payload's createdAt shows whether the fraction
// is cut or rounded. The path and the flag near the end of the argument list have no key among the
// eight expected ones.
DocumentVersion sampleVersion() {
    return DocumentVersion(uuid("1b4e28ba-2fa1-11d2-883f-0016d3cca427"),
                           uuid("00000000-0000-4000-8000-000000000001"),
                           uuid("00000000-0000-4000-8000-000000000002"), 3, "Entwurf", VersionKind::autoSave,
                           timeFromSeconds(1700000000.0015), VersionAuthor::local("Ana"), std::nullopt,
                           "/tmp/x", std::nullopt, true, std::nullopt);
}

TEST(SyncVersionPayload, AVersionWithoutNoteAndSizeHasExactlyEightKeys) {
    if (!testwerkzeuge::programmVorhanden("jq")) KELVO_WERKZEUG_FEHLT("jq is missing");
    const SyncVersionPayload payload(sampleVersion());
    const auto text = payload.dictionary().serialized();
    // jq's keys filter sorts the names, so this pins the set of members and not the order in which
    // the payload writes them.
    EXPECT_EQ(
        jq(text, "keys"),
        R"(["branchId","createdAt","createdBy","displayName","documentId","id","kind","sequenceNumber"])");
    // The sample's identifier was given in lower case; the payload writes it in upper case.
    EXPECT_EQ(jq(text, ".id"), R"("1B4E28BA-2FA1-11D2-883F-0016D3CCA427")");
    EXPECT_EQ(jq(text, ".createdAt"), "1700000000001");
    EXPECT_EQ(jq(text, ".kind"), R"("autoSave")");
    // An author without user ID and email is sent as an object with the display name alone, not
    // with null members.
    EXPECT_EQ(jq(text, ".createdBy"), R"({"displayName":"Ana"})");

    // Present but empty is not the same as absent: an empty note and a size of 0 must still appear
    // in the payload.
    auto withExtras = sampleVersion();
    withExtras.note = "";
    withExtras.fileSize = 0;
    withExtras.kind = VersionKind::published;
    const auto extras = SyncVersionPayload(withExtras).dictionary().serialized();
    EXPECT_EQ(jq(extras, "[.note, .fileSize, .kind]"), R"(["",0,"published"])");
}

TEST(SyncVersionPayload, MillisecondsAreCutTowardZero) {
    EXPECT_EQ(syncMilliseconds(AssetTime(std::chrono::microseconds(1500))), 1);
    // Rounding down would give -2 here and -1 for the next value; the conversion must give -1 and
    // 0.
    EXPECT_EQ(syncMilliseconds(AssetTime(std::chrono::microseconds(-1500))), -1);
    EXPECT_EQ(syncMilliseconds(AssetTime(std::chrono::microseconds(-999))), 0);
    // The way back: -5 ms become -5000 ticks, since the time counts microseconds.
    EXPECT_EQ(syncTime(-5).time_since_epoch().count(), -5000);
}

TEST(SyncApprovalRoundPayload, OfficeLinkReviewerDueDateAndModificationTime) {
    if (!testwerkzeuge::programmVorhanden("jq")) KELVO_WERKZEUG_FEHLT("jq is missing");
    ApprovalRound round(
        uuid("00000000-0000-4000-8000-00000000000a"), uuid("00000000-0000-4000-8000-00000000000b"),
        uuid("00000000-0000-4000-8000-000000000001"), "", ApprovalRoundStatus::changesRequested, std::nullopt,
        timeFromSeconds(100), std::nullopt, {}, std::nullopt, std::nullopt);
    // Without comments the modification time is the creation time, 100 s or 100000 ms. The empty
    // title is sent, while the absent reviewer, due date and office link leave no key.
    const auto bare = SyncApprovalRoundPayload(round).dictionary().serialized();
    EXPECT_EQ(jq(bare, "keys"), R"(["documentId","id","modifiedAt","status","title","versionId"])");
    EXPECT_EQ(jq(bare, "[.status, .title, .modifiedAt]"), R"(["changesRequested","",100000])");

    // A single linked identifier is enough for an officeLink object; the contact goes out under
    // the key contactPersonID.
    round.linkedOfficeContactID = uuid("00000000-0000-4000-8000-0000000000cc");
    round.reviewer = VersionAuthor{"u1", "Bea", "bea@example.org"};
    round.dueDate = timeFromSeconds(200);
    // A comment before the round's creation never moves its time back; a later one does.
    round.comments = {{uuid("00000000-0000-4000-8000-0000000000d1"), "früh", VersionAuthor::local("A"),
                       timeFromSeconds(50), std::nullopt},
                      {uuid("00000000-0000-4000-8000-0000000000d2"), "spät", VersionAuthor::local("A"),
                       timeFromSeconds(150.25), std::nullopt}};
    // The modification time is the latest of creation (100 s) and comments (50 s and 150.25 s),
    // hence 150250 ms. The due date of 200 s is later still but has no part in it.
    const auto full = SyncApprovalRoundPayload(round).dictionary().serialized();
    EXPECT_EQ(jq(full, ".officeLink"), R"({"contactPersonID":"00000000-0000-4000-8000-0000000000CC"})");
    EXPECT_EQ(jq(full, "[.modifiedAt, .dueDate, .reviewer.userID, .reviewer.email]"),
              R"([150250,200000,"u1","bea@example.org"])");

    // The payload takes the identifier of its round as a second argument and sends it as roundId,
    // because comments travel as records of their own.
    const SyncApprovalCommentPayload comment(round.comments[1], round.id);
    EXPECT_EQ(jq(comment.dictionary().serialized(), "keys"),
              R"(["author","body","createdAt","id","roundId"])");
    EXPECT_EQ(comment.roundId, "00000000-0000-4000-8000-00000000000A");
}

TEST(SyncDocumentPayload, AnAllAbsentOfficeLinkIsLeftOut) {
    const auto id = uuid("00000000-0000-4000-8000-000000000001");
    // Both forms of having no link are tried: no value at all, and a link whose members are all
    // absent. Neither may leave an empty officeLink object behind, while the empty title next to
    // it has to stay.
    for (const auto& link : {std::optional<VersionOfficeLink>(), std::optional(VersionOfficeLink::empty())}) {
        const auto object = SyncDocumentPayload(id, "", "cad", link, timeFromSeconds(1)).dictionary();
        EXPECT_FALSE(object.asObject()->contains("officeLink"));
        EXPECT_EQ(object.asObject()->get("title")->serialized(), R"("")");
    }
    // One identifier set is enough to keep the link, and the absent ones are left out instead of
    // being written as null.
    const VersionOfficeLink link(std::nullopt, std::nullopt, std::nullopt, std::nullopt, id);
    const auto object = SyncDocumentPayload(id, "T", "cad", link, timeFromSeconds(1)).dictionary();
    EXPECT_EQ(object.asObject()->get("officeLink")->serialized(),
              R"({"invoiceID":"00000000-0000-4000-8000-000000000001"})");
}

// The member path of the decoding failure, or "" when the answer decodes.
template <typename Answer> std::string failurePath(std::string_view text) {
    try {
        Answer::decode(JSONValue::parse(text));
        return "";
    } catch (const AssetDecodingError& e) {
        // A failure at the top level carries an empty key. It is renamed so that it can't be
        // mistaken for the empty string that means success. Exceptions of other types are not
        // caught here and fail the test.
        return e.key.empty() ? "(root)" : e.key;
    }
}

// The smallest version record that decodes: note, fileSize and createdBy are missing, and the kind
// is a name the library does not know. The tests below extend it or convert it as it stands.
constexpr const char* aVersion =
    R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","documentId":"00000000-0000-4000-8000-000000000001",)"
    R"("branchId":"00000000-0000-4000-8000-000000000002","sequenceNumber":1,"displayName":"V","kind":"x",)"
    R"("createdAt":1500})";

TEST(RemoteVersionsPull, StrictDecodingNamesTheFailingMember) {
    const std::string v = aVersion;
    // Builds a pull with two versions: the plain record, then the same record with its closing
    // brace cut off and the extra members put in its place. A failure in the extras must therefore
    // name index 1, which shows that the index is counted and not fixed.
    const auto with = [&](const std::string& extra) {
        return R"({"since":0,"documents":[],"versions":[)" + v + "," + v.substr(0, v.size() - 1) + extra +
               "}]}";
    };
    struct Case {
        std::string text;
        std::string path; // "" decodes
    };
    // A whole number written as 1.0 passes as an integer, while 1.5 and 1e19 (above the 64-bit
    // limit of about 9.2e18) do not. Null is refused for a required member but counts as absent
    // for an optional one, and unknown members are ignored. In the createdAt case the key stands
    // twice, and the later value has to be the one read. The document id "d" passes as plain text,
    // whereas the customerID "x" fails during decoding.
    const std::vector<Case> cases{
        {R"({"since":0,"versions":[]})", "documents"},
        {R"({"since":0,"documents":[],"versions":[]})", ""},
        {R"({"since":1.0,"documents":[],"versions":[],"more":true})", ""},
        {R"({"since":1e19,"documents":[],"versions":[]})", "since"},
        {R"({"since":null,"documents":[],"versions":[]})", "since"},
        {R"({"since":0,"documents":{},"versions":[]})", "documents"},
        {with(R"(,"createdAt":1.5)"), "versions[1].createdAt"},
        {with(R"(,"fileSize":"12")"), "versions[1].fileSize"},
        {with(R"(,"fileSize":null,"note":null,"createdBy":null)"), ""},
        {with(R"(,"createdBy":{"userID":"u"})"), "versions[1].createdBy.displayName"},
        {R"({"since":0,"versions":[],"documents":[{"id":"d","title":"t","appType":"a","modifiedAt":1,)"
         R"("officeLink":{"customerID":"x"}}]})",
         "documents[0].officeLink.customerID"},
        {"[]", "(root)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failurePath<RemoteVersionsPull>(c.text), c.path) << c.text;
    // Both counters are required in both halves of the answer, so a missing conflicts is an error
    // and not a zero.
    EXPECT_EQ(failurePath<SyncVersionsPushResult>(
                  R"({"documents":{"accepted":1,"conflicts":0},"versions":{"accepted":1}})"),
              "versions.conflicts");
    EXPECT_EQ(failurePath<SyncApprovalsPushResult>(
                  R"({"rounds":{"accepted":1,"conflicts":0},"comments":{"accepted":2,"conflicts":1}})"),
              "");
}

TEST(RemoteVersion, ConvertsWithDefaultsAndSkipsBadIdentifiers) {
    const auto pull = RemoteVersionsPull::decode(
        JSONValue::parse(std::string(R"({"since":7,"documents":[],"versions":[)") + aVersion + "]}"));
    // Stops the test here when the list has another length, since the next line indexes into it.
    ASSERT_EQ(pull.versions.size(), 1u);
    const auto version = pull.versions[0].documentVersion();
    ASSERT_TRUE(version);
    // An unknown kind does not lose the version: "x" becomes a manual checkpoint, and the missing
    // author becomes a local one named "Remote".
    EXPECT_EQ(version->kind, VersionKind::manualCheckpoint);
    EXPECT_EQ(version->createdBy, VersionAuthor::local("Remote"));
    EXPECT_EQ(version->createdAt, timeFromSeconds(1.5));
    EXPECT_FALSE(version->fileSize);
    EXPECT_FALSE(version->isPinned);

    // Kinds are matched with their exact case: "AutoSave" falls back to the default, "revision" is
    // recognised.
    auto cased = pull.versions[0];
    cased.kind = "AutoSave";
    EXPECT_EQ(cased.documentVersion()->kind, VersionKind::manualCheckpoint);
    cased.kind = "revision";
    EXPECT_EQ(cased.documentVersion()->kind, VersionKind::revision);
    // Identifiers stay plain text while decoding and are checked at conversion; one bad identifier
    // yields no version at all.
    cased.branchId = "not-a-uuid";
    EXPECT_FALSE(cased.documentVersion());
    // Read back through its own JSON form unchanged.
    EXPECT_EQ(RemoteVersionsPull::decode(pull.encoded()), pull);
}

TEST(RemoteApprovalRound, ConvertsStatusLinkAndTime) {
    const auto pull = RemoteApprovalsPull::decode(JSONValue::parse(R"({"since":3,"approvalRounds":[
        {"id":"00000000-0000-4000-8000-00000000000a","documentId":"00000000-0000-4000-8000-000000000001",
         "versionId":"00000000-0000-4000-8000-00000000000b","title":"R","status":"Approved","modifiedAt":2500,
         "officeLink":{"customerID":"00000000-0000-4000-8000-0000000000c1",
                       "projectID":"00000000-0000-4000-8000-0000000000c2"}}],
        "comments":[{"id":"nope","roundId":"00000000-0000-4000-8000-00000000000a","body":"b","createdAt":1}]})"));
    const auto round = pull.approvalRounds.at(0).approvalRound();
    ASSERT_TRUE(round);
    // "Approved" with a capital letter is not a known status, so the round falls back to pending.
    EXPECT_EQ(round->status, ApprovalRoundStatus::pending);
    // The answer has no creation time for a round; the conversion uses modifiedAt, here 2500 ms.
    EXPECT_EQ(round->createdAt, timeFromSeconds(2.5));
    EXPECT_EQ(round->linkedOfficeProjectID, uuid("00000000-0000-4000-8000-0000000000c2"));
    EXPECT_FALSE(round->linkedOfficeContactID);
    // The pull's comment names this very round, yet the converted round carries no comments: they
    // are converted separately.
    EXPECT_TRUE(round->comments.empty());
    // The identifier "nope" decodes but does not convert; with a valid one the same record does,
    // and the missing author becomes "Remote".
    EXPECT_FALSE(pull.comments.at(0).approvalComment());
    auto comment = pull.comments[0];
    comment.id = "00000000-0000-4000-8000-0000000000d1";
    EXPECT_EQ(comment.approvalComment()->author.displayName, "Remote");
    // The comment with the bad identifier is still in the pull, so this also shows that such text
    // is written back unchanged.
    EXPECT_EQ(RemoteApprovalsPull::decode(pull.encoded()), pull);
}

} // namespace version_sync_record_tests
