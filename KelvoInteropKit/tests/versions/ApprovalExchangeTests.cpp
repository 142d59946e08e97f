// Approval exchange files: the file's form as json.tool sees it, the failures, file names and the
// conversions to and from rounds.
#include "KelvoInteropKit/tests/TestSupport.hpp"
#include "KelvoInteropKit/versions/ApprovalExchange.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <type_traits>

namespace approval_exchange_tests {

using namespace kelvo;
using namespace kelvo::interop;
using Kind = ApprovalExchangeError::Kind;
namespace svc = ApprovalExchangeService;

// The exchange and its revisions and comments are made from all their fields, in constructor order.
static_assert(!std::is_default_constructible_v<ApprovalExchange>);
// Aggregate-style `{...}` entries in sample() go through these constructors, so a forgotten field
// is a compile error and not a silently empty one.
static_assert(!std::is_default_constructible_v<ApprovalExchangeRevision>);
static_assert(!std::is_default_constructible_v<ApprovalExchangeComment>);

// Seconds count from 1970 in UTC: at(1742000000) is the 2025-03-15T00:53:20Z that the JSON test
// looks for in the file text.
assets::AssetTime at(double seconds) {
    return assets::timeFromSeconds(seconds);
}

// Each call generates new ids, so two samples never compare equal; a test that compares has to
// keep its own copy. The reviewer, the due date and the revision's note are left out on purpose of
// the absent-key checks, and the slash in the comment text feeds the escaping check.
ApprovalExchange sample() {
    return ApprovalExchange(
        UUID::generate(), "Entwurf Haus 3/2", "Jörg", std::nullopt, ApprovalExchangeStatus::changesRequested,
        at(1742000000), std::nullopt, {{UUID::generate(), "B", "Ana", std::nullopt, at(1742000200)}},
        {{UUID::generate(), "Fenster / Tür prüfen", "Ana", at(1742000100), UUID::generate()}},
        {UUID::generate()});
}

// Runs f and returns the kind of the service error it throws. An exception of another type passes
// through and fails the test in gtest. If nothing is thrown, the failure is recorded and the
// returned kind is only a filler; no test here expects encodingFailed.
Kind failure(const std::function<void()>& f) {
    try {
        f();
    } catch (const ApprovalExchangeError& e) {
        return e.kind;
    }
    ADD_FAILURE() << "no error";
    return Kind::encodingFailed;
}

// Binary mode keeps the bytes as written, so before and after texts can be compared exactly. A
// file that can't be opened gives an empty string.
std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ApprovalExchange, SuggestedFileNames) {
    ApprovalExchange x = sample();
    // Both kinds of slash become "-" and a space becomes "_", while colons, inner dots and umlauts
    // stay. The title ".." keeps its two dots and gains the one before the extension, which makes
    // three.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Entwurf Haus 3/2", "Entwurf_Haus_3-2.qvapproval"},
        {"a\\b", "a-b.qvapproval"},
        {"", ".qvapproval"},
        {"..", "...qvapproval"},
        {"Stand: Grün.v2", "Stand:_Grün.v2.qvapproval"},
    };
    for (const auto& [title, name] : cases) {
        x.title = title;
        EXPECT_EQ(svc::suggestedFileName(x), name) << title;
    }
}

TEST(ApprovalExchange, FileIsSortedPrettyJSONWithoutAbsentKeys) {
    test::ScratchFolder folder;
    const auto file = folder / "a.qvapproval";
    const ApprovalExchange x = sample();
    svc::write(x, file);
    const std::string text = slurp(file);
    // A search of the whole text is enough here because none of the sample's own titles, names or
    // comments contains these key words.
    EXPECT_EQ(text.find("reviewer"), std::string::npos);
    EXPECT_EQ(text.find("dueDate"), std::string::npos);
    EXPECT_EQ(text.find("note"), std::string::npos);
    EXPECT_NE(text.find("Fenster \\/ Tür"), std::string::npos);
    EXPECT_NE(text.find("\"createdAt\": \"2025-03-15T00:53:20Z\""), std::string::npos) << text;
    // Equality holds only because the sample's dates are whole seconds; the next test shows what a
    // fraction does.
    EXPECT_EQ(svc::read(file), x);

    if (!kelvo::testwerkzeuge::programmVorhanden("python3")) KELVO_WERKZEUG_FEHLT("python3 is needed");
    // json.tool with sort_keys gives the same key order as the file.
    const std::string keys = kelvo::testwerkzeuge::befehlsAusgabe(
        "/usr/bin/python3 -c \"import json,sys\nd=json.load(open(sys.argv[1]))\n"
        "print(list(d)==sorted(d), list(d['comments'][0])==sorted(d['comments'][0]))\" " +
        file.string());
    // Python keeps a JSON object's members in file order, so comparing list(d) with sorted(d)
    // tests the order in the file. The first value is for the top-level object, the second for the
    // first comment.
    EXPECT_EQ(keys, "True True\n");
    // The shell reaches echo only when json.tool exits with 0, so "ok" in the output means that
    // the file parsed.
    EXPECT_NE(
        kelvo::testwerkzeuge::befehlsAusgabe("/usr/bin/python3 -m json.tool " + file.string() + " && echo ok")
            .find("ok"),
        std::string::npos);
}

TEST(ApprovalExchange, FractionsAreDroppedAndNullOptionalsRead) {
    ApprovalExchange x = sample();
    // The text holds whole seconds, so 1742000000.75 comes back as 1742000000 and the decoded
    // exchange differs from x.
    x.createdAt = at(1742000000.75);
    const ApprovalExchange back = svc::decoded(svc::encoded(x));
    EXPECT_EQ(back.createdAt, at(1742000000));
    EXPECT_FALSE(back == x);
    std::string text = svc::encoded(sample());
    // Position 1 is just behind the opening brace. The sample has no reviewer or due date, so no
    // key is doubled. A null counts as absent, and the unknown key "extra" is ignored.
    text.insert(1, "\"reviewer\": null, \"dueDate\": null, \"extra\": 1,");
    EXPECT_FALSE(svc::decoded(text).reviewer);
}

TEST(ApprovalExchange, FailuresAreTheServiceErrors) {
    test::ScratchFolder folder;
    const std::string good = svc::encoded(sample());
    // Parses and serializes again after the removal, so the text is still valid JSON and the
    // failure can only come from the missing member.
    auto without = [&](std::string key) {
        auto value = json::JSONValue::parse(good);
        value.asObject()->remove(key);
        return value.serialized();
    };
    std::string approved = good;
    // 16 is the length of "changesRequested". The capital A matters: status texts are matched
    // exactly, so "Approved" is unknown although "approved" is valid.
    approved.replace(approved.find("changesRequested"), 16, "Approved");
    for (const std::string& text :
         {without("comments"), without("revisions"), without("assetIDs"), approved, std::string("kein JSON")})
        EXPECT_EQ(failure([&] { svc::decoded(text); }), Kind::decodingFailed) << text;
    EXPECT_EQ(failure([&] { svc::read(folder / "fehlt.qvapproval"); }), Kind::readFailed);
    // Too big to be an exchange: refused before anything is read (a sparse file costs no disk).
    { std::ofstream(folder / "gross.qvapproval") << good; }
    // One byte over the limit. The kind readFailed shows that the size stopped it, since a
    // decoding attempt would report decodingFailed.
    std::filesystem::resize_file(folder / "gross.qvapproval", svc::maxFileBytes + 1);
    EXPECT_EQ(failure([&] { svc::read(folder / "gross.qvapproval"); }), Kind::readFailed);
    // The parent folder doesn't exist and write doesn't create it.
    EXPECT_EQ(failure([&] { svc::write(sample(), folder / "fehlt" / "a.qvapproval"); }), Kind::writeFailed);
    // An earlier file stays when a write fails halfway; a good write replaces it whole.
    const auto file = folder / "a.qvapproval";
    svc::write(sample(), file);
    const std::string before = slurp(file);
    platform::AtomicFile::setFailureForTesting(platform::AtomicFileError::Kind::rename);
    // This sample has other ids than the one on disk, so a replaced file would differ from the
    // text kept in before.
    EXPECT_EQ(failure([&] { svc::write(sample(), file); }), Kind::writeFailed);
    // Cleared again so that the forced failure can't reach later writes in this process.
    platform::AtomicFile::setFailureForTesting(std::nullopt);
    EXPECT_EQ(slurp(file), before);
}

TEST(ApprovalExchange, RoundsConvertBothWays) {
    assets::ApprovalRound round(UUID::generate(), UUID::generate(), UUID::generate(), "Runde",
                                assets::ApprovalRoundStatus::inReview, std::nullopt, at(1742000000),
                                std::nullopt, {}, std::nullopt, std::nullopt);
    round.comments.push_back(
        {UUID::generate(), "ok", assets::VersionAuthor{"u1", "Ana", "a@x.de"}, at(1742000001), std::nullopt});
    round.linkedOfficeContactID = UUID::generate();

    // With neither a version nor a reviewer there is no name to use, so the author is empty while
    // the reviewer is absent.
    const ApprovalExchange bare = toExchange(round, std::nullopt, {});
    EXPECT_EQ(bare.author, "");
    EXPECT_FALSE(bare.reviewer);

    round.reviewer = assets::VersionAuthor{"u2", "Bea", "b@x.de"};
    round.dueDate = at(1743000000);
    // toExchange takes only the creator's display name from the version; the other arguments are
    // fillers.
    const assets::DocumentVersion version(
        UUID(), UUID(), UUID(), 0, "", assets::VersionKind::manualCheckpoint, assets::AssetTime{},
        assets::VersionAuthor::local("Cem"), std::nullopt, std::nullopt, std::nullopt, false, std::nullopt);
    const ApprovalExchange x = toExchange(round, version, {UUID::generate()});
    EXPECT_EQ(x.author, "Cem");
    EXPECT_EQ(x.reviewer, "Bea");
    EXPECT_EQ(x.status, ApprovalExchangeStatus::inReview);
    // Without a version the reviewer's name stands in as author.
    EXPECT_EQ(toExchange(round, std::nullopt, {}).author, "Bea");

    const auto back = svc::decoded(svc::encoded(x)).toApprovalRound(round.documentID, round.versionID);
    EXPECT_EQ(back.id, round.id);
    EXPECT_EQ(back.title, round.title);
    EXPECT_EQ(back.status, round.status);
    // An exchange carries display names only, so the user id and mail address set above are gone
    // after the trip. The same holds for comment authors.
    EXPECT_EQ(back.reviewer, (assets::VersionAuthor{std::nullopt, "Bea", std::nullopt}));
    EXPECT_EQ(back.createdAt, round.createdAt);
    EXPECT_EQ(back.dueDate, round.dueDate);
    ASSERT_EQ(back.comments.size(), 1u);
    EXPECT_EQ(back.comments[0].id, round.comments[0].id);
    EXPECT_EQ(back.comments[0].author, (assets::VersionAuthor{std::nullopt, "Ana", std::nullopt}));
    // The contact id was set on the round, but the exchange has no field for it.
    EXPECT_FALSE(back.linkedOfficeContactID);

    ApprovalExchange emptyReviewer = x;
    emptyReviewer.reviewer = "";
    // An empty reviewer text is still a reviewer; only an absent one leaves the round without.
    EXPECT_EQ(emptyReviewer.toApprovalRound(round.documentID, round.versionID).reviewer->displayName, "");
    // The two status enums are linked by their raw texts. A spelling that differed on one side
    // would come back as pending and fail here.
    for (auto s : allApprovalExchangeStatuses)
        EXPECT_EQ(exchangeStatus(roundStatus(s)), s);
    EXPECT_EQ(displayName(ApprovalExchangeStatus::inReview), "In Prüfung");
}

} // namespace approval_exchange_tests
