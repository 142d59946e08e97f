// Version records, approval rounds and the manifest: their JSON forms, equality and queries.
#include "KelvoAssetKit/versions/VersionCoding.hpp"
#include "KelvoAssetKit/versions/VersionIndexQuery.hpp"
#include "KelvoAssetKit/versions/VersionManifest.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace version_record_tests {

using namespace kelvo;
using namespace kelvo::assets;
using json::JSONValue;

// Versions, branches, comments and rounds are made from every field; nothing is left to a default.
static_assert(!std::is_default_constructible_v<VersionAuthor>);
static_assert(!std::is_default_constructible_v<DocumentVersion>);
static_assert(!std::is_default_constructible_v<VersionBranch>);
static_assert(!std::is_default_constructible_v<ApprovalComment>);
static_assert(!std::is_default_constructible_v<ApprovalRound>);
static_assert(!std::is_default_constructible_v<VersionOfficeLink>);
static_assert(!std::is_default_constructible_v<VersionIndexEntry>);
static_assert(!std::is_default_constructible_v<VersionIndexQuery>);

AssetTime at(double seconds) {
    return timeFromSeconds(seconds);
}

// All four optional fields are absent, which the key counts below rely on. The creation time is a
// whole second, so it survives the manifest's date text unchanged.
DocumentVersion makeVersion(UUID branch, int64_t number) {
    return DocumentVersion(UUID::generate(), UUID::generate(), branch, number,
                           "Stand " + std::to_string(number), VersionKind::revision, at(1742000000),
                           VersionAuthor::local("Ana"), std::nullopt, std::nullopt, std::nullopt, false,
                           std::nullopt);
}

// Each call makes fresh ids, so two rounds never share an id or a version even with the same title
// and status.
ApprovalRound makeRound(ApprovalRoundStatus status, std::string title = "Runde") {
    return ApprovalRound(UUID::generate(), UUID::generate(), UUID::generate(), std::move(title), status,
                         std::nullopt, at(1742000000), std::nullopt, {}, std::nullopt, std::nullopt);
}

TEST(VersionRecords, AbsentOptionalsLeaveTheirKeysOutAndNullReadsAbsent) {
    DocumentVersion v = makeVersion(UUID::generate(), 3);
    const JSONValue encoded = v.encoded();
    const auto* object = encoded.asObject();
    ASSERT_NE(object, nullptr);
    // Thirteen fields less the four absent ones. An absent value has no key at all; it is not
    // written as null.
    EXPECT_EQ(object->count(), 9u);
    for (const char* key : {"note", "snapshotURL", "fileSize", "thumbnailPath"})
        EXPECT_EQ(object->get(key), nullptr) << key;
    EXPECT_EQ(DocumentVersion::decoded(encoded), v);
    EXPECT_EQ(VersionAuthor::local("Ana").encoded().serialized(), R"({"displayName":"Ana"})");

    JSONValue withNull = encoded;
    withNull.asObject()->set("note", JSONValue());
    // Null is not written, but it is accepted on reading and means the same as a missing key.
    EXPECT_EQ(DocumentVersion::decoded(withNull).note, std::nullopt);

    v.note = "Notiz";
    // In the JSON form 0 is a real size and comes back as 0, unlike in the index database, where
    // it reads as absent.
    v.fileSize = 0;
    v.thumbnailPath = "/tmp/a.png";
    v.snapshotURL = "/tmp/a.json";
    EXPECT_EQ(v.encoded().asObject()->count(), 13u);
    EXPECT_EQ(DocumentVersion::decoded(v.encoded()), v);
}

TEST(VersionRecords, ReadingRefusesMissingKeysWrongTypesAndUnknownCases) {
    const JSONValue good = makeVersion(UUID::generate(), 1).encoded();
    // Copies the good record and replaces one key, or removes it when no value is given. With a
    // single change per copy, each refusal below has exactly one cause.
    auto changed = [&](std::string_view key, std::optional<JSONValue> value) {
        JSONValue copy = good;
        if (value)
            copy.asObject()->set(key, *value);
        else
            copy.asObject()->remove(key);
        return copy;
    };
    EXPECT_THROW(DocumentVersion::decoded(changed("isPinned", std::nullopt)), AssetDecodingError);
    EXPECT_THROW(DocumentVersion::decoded(changed("kind", JSONValue("Revision"))), AssetDecodingError);
    EXPECT_THROW(DocumentVersion::decoded(changed("id", JSONValue("kein-uuid"))), AssetDecodingError);
    // A number written as text is not converted.
    EXPECT_THROW(DocumentVersion::decoded(changed("sequenceNumber", JSONValue("3"))), AssetDecodingError);
    // The case of the letters in an id does not matter: lower case is read and equals the
    // upper-case form.
    EXPECT_EQ(DocumentVersion::decoded(changed("id", JSONValue("0a1b2c3d-0000-4000-8000-00000000abcd"))).id,
              UUID::parse("0A1B2C3D-0000-4000-8000-00000000ABCD"));
    // Only the exact raw value passes; the expected result is true for "approved" and false for
    // the other three.
    for (const char* text : {"Approved", "approved", "inreview", "InReview"})
        EXPECT_EQ(enumFromRaw<ApprovalRoundStatus>(text).has_value(), std::string_view(text) == "approved")
            << text;
    for (const char* text : {"AutoSave", "autosave", "PUBLISHED"})
        EXPECT_FALSE(enumFromRaw<VersionKind>(text)) << text;

    JSONValue round = makeRound(ApprovalRoundStatus::inReview).encoded();
    round.asObject()->set("status", JSONValue("Approved"));
    EXPECT_THROW(ApprovalRound::decoded(round), AssetDecodingError);
    // The status is made valid again first, so that the missing comments are the only reason left
    // to refuse.
    round.asObject()->set("status", JSONValue("approved"));
    round.asObject()->remove("comments");
    EXPECT_THROW(ApprovalRound::decoded(round), AssetDecodingError);
    // The key is required, its content is not: an empty list is enough.
    round.asObject()->set("comments", JSONValue(json::JSONArray()));
    EXPECT_TRUE(ApprovalRound::decoded(round).comments.empty());
}

TEST(VersionRecords, EqualityComparesCanonicalTextAndEveryField) {
    VersionAuthor a{"u1", "Ren\xC3\xA9", std::nullopt};  // precomposed é
    VersionAuthor b{"u1", "Rene\xCC\x81", std::nullopt}; // e and a combining accent
    // The bytes differ, C3 A9 against 65 CC 81, but both spell the same text under Unicode's
    // canonical equivalence. A plain byte comparison would call them different.
    EXPECT_EQ(a, b);
    b.email = "rene@example.com";
    EXPECT_NE(a, b);

    DocumentVersion v = makeVersion(UUID::generate(), 1);
    DocumentVersion w = v;
    w.thumbnailPath = "/x.png";
    EXPECT_NE(v, w);

    // Each call makes a new branch with an id of its own, so the same name does not make two
    // branches equal.
    EXPECT_NE(VersionBranch::main("Hauptversion"), VersionBranch::main("Hauptversion"));
    const VersionBranch main = VersionBranch::main("Hauptversion");
    EXPECT_TRUE(main.isDefault);
    EXPECT_FALSE(main.parentBranchID || main.parentVersionID);

    ApprovalRound r = makeRound(ApprovalRoundStatus::pending);
    ApprovalComment first{UUID::generate(), "eins", VersionAuthor::local("A"), at(1), std::nullopt};
    ApprovalComment second{UUID::generate(), "zwei", VersionAuthor::local("B"), at(2), UUID::generate()};
    r.comments = {first, second};
    ApprovalRound other = r;
    // Equality reaches into the comments: one changed text is enough to tell two rounds apart.
    other.comments[1].text = "drei";
    EXPECT_NE(r, other);
    // Same comments, other order: the order counts as well.
    other.comments = {second, first};
    EXPECT_NE(r, other);
    EXPECT_EQ(ApprovalRound::decoded(r.encoded()), r);

    JSONValue comment = first.encoded();
    comment.asObject()->set("annotationID", JSONValue());
    EXPECT_EQ(ApprovalComment::decoded(comment).annotationID, std::nullopt);
}

TEST(VersionRecords, OfficeLinkWritesOnlyItsPresentFields) {
    EXPECT_EQ(VersionOfficeLink::empty().encoded().serialized(), "{}");
    EXPECT_EQ(VersionOfficeLink::decoded(JSONValue::parse("{}")), VersionOfficeLink::empty());
    // The fourth argument is the task. Only its key may appear, with no empty places for the other
    // four.
    const VersionOfficeLink link(std::nullopt, std::nullopt, std::nullopt,
                                 UUID::parse("00000000-0000-4000-8000-0000000000AB"), std::nullopt);
    EXPECT_EQ(link.encoded().serialized(), R"({"taskID":"00000000-0000-4000-8000-0000000000AB"})");

    ApprovalRound r = makeRound(ApprovalRoundStatus::rejected);
    const auto encoded = r.encoded();
    const auto* object = encoded.asObject();
    for (const char* key : {"reviewer", "dueDate", "linkedOfficeContactID", "linkedOfficeProjectID"})
        EXPECT_EQ(object->get(key), nullptr) << key;
}

TEST(VersionRecords, StatusNamesComeFromTheBundleOrShowTheKey) {
    // The language is a setting of the whole process, so it is saved here and put back at the end.
    // The checks between are EXPECTs, which let the test run on to that line after a mismatch.
    const ui::AppLanguage before = ui::L10n::overrideLanguage();
    ui::L10n::setOverrideLanguage(ui::AppLanguage::en);
    EXPECT_EQ(displayName(ApprovalRoundStatus::changesRequested), "Changes requested");
    ui::L10n::setOverrideLanguage(ui::AppLanguage::de);
    EXPECT_EQ(displayName(ApprovalRoundStatus::inReview), "In Prüfung");
    ui::L10n::setOverrideLanguage(before);
    // A key without a text comes back as it is, so a gap shows up on screen instead of as an empty
    // label.
    EXPECT_EQ(ui::L10n::string("approval.status.unbekannt"), "approval.status.unbekannt");
}

TEST(ManifestDates, WholeSecondsInUTCWithZOrAnOffset) {
    using versions::manifestDate;
    using versions::manifestDateText;
    // 10:30 at +01:00 is 09:30 UTC. Only the moment is kept, so the offset is gone when the date
    // is written again.
    EXPECT_EQ(manifestDate("2025-03-14T10:30:00+01:00"), manifestDate("2025-03-14T09:30:00Z"));
    EXPECT_EQ(manifestDateText(*manifestDate("2025-03-14T10:30:00+01:00")), "2025-03-14T09:30:00Z");
    // A negative offset is added: 00:15 plus 2:30 gives 02:45.
    EXPECT_EQ(manifestDateText(*manifestDate("2025-03-14T00:15:00-02:30")), "2025-03-14T02:45:00Z");
    // Each text breaks one rule: a fraction, no zone, a blank in place of T, a day that does not
    // exist, hour 24, an offset without a colon, a small z and a trailing blank.
    for (const char* bad : {"2025-03-14T10:30:00.5Z", "2025-03-14T10:30:00", "2025-03-14 10:30:00Z",
                            "2025-02-30T10:30:00Z", "2025-03-14T24:00:00Z", "2025-03-14T10:30:00+0100",
                            "2025-03-14T10:30:00z", "2025-03-14T10:30:00Z "})
        EXPECT_FALSE(manifestDate(bad)) << bad;
    // Fractions round down, also before 1970.
    EXPECT_EQ(manifestDateText(at(1.75)), "1970-01-01T00:00:01Z");
    // Cutting towards zero would give 1970-01-01T00:00:00Z; rounding down gives the second before
    // it.
    EXPECT_EQ(manifestDateText(at(-0.5)), "1969-12-31T23:59:59Z");
    EXPECT_EQ(manifestDate("1969-12-31T23:59:59Z"), at(-1));
}

TEST(ManifestDates, OnlyYearsWithFourDigitsAreWrittenAndEachReadsBack) {
    using namespace std::chrono;
    using versions::manifestDate;
    using versions::manifestDateText;
    // The writable range includes this first moment and ends just before afterLast.
    const AssetTime first{sys_days{year{0} / January / 1}};
    const AssetTime afterLast{sys_days{year{10000} / January / 1}};
    EXPECT_EQ(manifestDateText(first), "0000-01-01T00:00:00Z");
    EXPECT_EQ(manifestDate(manifestDateText(first)), first);
    EXPECT_EQ(manifestDateText(afterLast - microseconds{1}), "9999-12-31T23:59:59Z");
    // The last microsecond is written as 23:59:59, so it reads back as that whole second, one
    // second before the end of the range.
    EXPECT_EQ(manifestDate(manifestDateText(afterLast - microseconds{1})), afterLast - seconds{1});
    // Before year 0, from year 10000 on and past 32767 (where the year's own type wraps).
    for (const AssetTime bad :
         {first - microseconds{1}, afterLast, at(1e12), at(-1e12), timeFromSeconds(1e300)}) {
        // 1e12 seconds lies near the year 33658, beyond the 32767 that the year type can hold, so
        // a check on the wrapped year alone could be misled. The query and both writers have to
        // agree on each of these times.
        EXPECT_FALSE(hasISO8601Text(bad));
        EXPECT_THROW(manifestDateText(bad), AssetTimeError);
        EXPECT_THROW(iso8601Text(bad), AssetTimeError);
    }
}

TEST(VersionManifestTest, StartsWithAMainBranchAndFindsItsDefault) {
    // Given no branches, the constructor adds one itself, so a new manifest has a place for
    // versions.
    const VersionManifest m(UUID::generate(), {}, {}, {}, VersionOfficeLink::empty());
    ASSERT_EQ(m.branches.size(), 1u);
    EXPECT_EQ(m.branches[0].name, "Hauptversion");
    EXPECT_TRUE(m.branches[0].isDefault);
    EXPECT_EQ(m.defaultBranch(), m.branches[0]);
    const VersionManifest n(UUID::generate(), {}, {}, {}, VersionOfficeLink::empty());
    EXPECT_NE(m.branches[0].id, n.branches[0].id);

    VersionBranch a = VersionBranch::main("A"), b = VersionBranch::main("B");
    a.isDefault = b.isDefault = false;
    // With no branch marked as default the first one serves.
    EXPECT_EQ(VersionManifest(UUID::generate(), {a, b}, {}, {}, VersionOfficeLink::empty()).defaultBranch(),
              a);
    b.isDefault = true;
    // A mark outweighs the position in the list.
    EXPECT_EQ(VersionManifest(UUID::generate(), {a, b}, {}, {}, VersionOfficeLink::empty()).defaultBranch(),
              b);
    a.isDefault = true;
    // With two marked, the first marked one wins.
    EXPECT_EQ(VersionManifest(UUID::generate(), {a, b}, {}, {}, VersionOfficeLink::empty()).defaultBranch(),
              a);

    JSONValue read = m.encoded();
    read.asObject()->set("branches", JSONValue(json::JSONArray()));
    // Reading does not add a branch as the constructor does: an empty list stays empty, and
    // callers must expect no default branch.
    EXPECT_EQ(VersionManifest::decoded(read).defaultBranch(), std::nullopt);
}

TEST(VersionManifestTest, NumbersAndListsVersionsPerBranch) {
    const UUID branch = UUID::generate(), other = UUID::generate();
    VersionManifest m(UUID::generate(), {}, {}, {}, VersionOfficeLink::empty());
    EXPECT_EQ(m.nextSequenceNumber(branch), 1);
    for (int64_t n : {3, 1, 7})
        m.addVersion(makeVersion(branch, n));
    m.addVersion(makeVersion(other, 12));
    // Highest number in the branch plus one: 3, 1 and 7 give 8, not 4 as counting them would. The
    // other branch has its own sequence.
    EXPECT_EQ(m.nextSequenceNumber(branch), 8);
    EXPECT_EQ(m.nextSequenceNumber(other), 13);
    m.addVersion(makeVersion(other, std::numeric_limits<int64_t>::max()));
    // One more would overflow int64_t, so the largest number is returned again.
    EXPECT_EQ(m.nextSequenceNumber(other), std::numeric_limits<int64_t>::max());

    VersionManifest s(UUID::generate(), {}, {}, {}, VersionOfficeLink::empty());
    const DocumentVersion two = makeVersion(branch, 2), one = makeVersion(branch, 1),
                          twoAgain = makeVersion(branch, 2);
    for (const auto& v : {two, one, twoAgain})
        s.addVersion(v);
    s.addVersion(makeVersion(other, 0));
    // Sorted by number; the two versions numbered 2 keep the order in which they were added. Their
    // ids differ, so a swap would be noticed.
    EXPECT_EQ(s.versionsInBranch(branch), (std::vector<DocumentVersion>{one, two, twoAgain}));

    const VersionManifest before = s;
    // An unknown version changes nothing and is reported as false.
    EXPECT_FALSE(s.setThumbnailPath("/x.png", UUID::generate()));
    EXPECT_EQ(s, before);
    EXPECT_TRUE(s.setThumbnailPath("/x.png", one.id));
    // The manifest keeps its versions in the order added, so version 1 is at index 1; only the
    // listing per branch sorts.
    EXPECT_EQ(s.versions[1].thumbnailPath, "/x.png");
    // An absent path is a valid value and clears the picture, which brings the manifest back to
    // its earlier state.
    EXPECT_TRUE(s.setThumbnailPath(std::nullopt, one.id));
    EXPECT_EQ(s, before);
}

TEST(VersionManifestTest, RoundsAreReplacedInPlaceAndOpenOnesListedInOrder) {
    VersionManifest m(UUID::generate(), {}, {}, {}, VersionOfficeLink::empty());
    std::vector<ApprovalRound> rounds;
    for (auto status :
         {ApprovalRoundStatus::approved, ApprovalRoundStatus::pending, ApprovalRoundStatus::changesRequested,
          ApprovalRoundStatus::rejected, ApprovalRoundStatus::inReview}) {
        rounds.push_back(makeRound(status));
        m.addApprovalRound(rounds.back());
    }
    // Indexes 1, 2 and 4 are pending, changes requested and in review. Approved and rejected
    // rounds are closed.
    EXPECT_EQ(m.openApprovalRounds(), (std::vector<ApprovalRound>{rounds[1], rounds[2], rounds[4]}));

    ApprovalRound changed = rounds[2];
    changed.status = ApprovalRoundStatus::approved;
    changed.comments.push_back({UUID::generate(), "ok", VersionAuthor::local("P"), at(5), std::nullopt});
    // The round is found by its id and keeps its place, so the order of the list stays stable.
    m.updateApprovalRound(changed);
    ASSERT_EQ(m.approvalRounds.size(), 5u);
    EXPECT_EQ(m.approvalRounds[2], changed);
    // This round has a new id, so there is nothing to replace and it is added at the end.
    m.updateApprovalRound(makeRound(ApprovalRoundStatus::pending, "neu"));
    ASSERT_EQ(m.approvalRounds.size(), 6u);
    EXPECT_EQ(m.approvalRounds.back().title, "neu");
    EXPECT_EQ(m.approvalRoundsForVersion(rounds[3].versionID), std::vector<ApprovalRound>{rounds[3]});
}

TEST(VersionManifestTest, JSONNeedsEveryKeyAndKeepsWholeSeconds) {
    const UUID branch = UUID::generate();
    VersionManifest m(UUID::generate(), {}, {makeVersion(branch, 1)},
                      {makeRound(ApprovalRoundStatus::pending)}, VersionOfficeLink::empty());
    m.branches[0].createdAt = at(1742000000); // the made branch's "now" has a fraction
    m.approvalRounds[0].dueDate = at(1742100000);
    m.officeLink.customerID = UUID::generate();
    const JSONValue encoded = m.encoded();
    // Goes through the written text and back, so number and date formats are tested as well as the
    // object form.
    EXPECT_EQ(VersionManifest::decoded(JSONValue::parse(encoded.serialized())), m);

    JSONValue missing = encoded;
    missing.asObject()->remove("approvalRounds");
    EXPECT_THROW(VersionManifest::decoded(missing), AssetDecodingError);
    // With an empty list back in place the same manifest is accepted, so it was the missing key
    // that was refused.
    missing.asObject()->set("approvalRounds", JSONValue(json::JSONArray()));
    EXPECT_TRUE(VersionManifest::decoded(missing).approvalRounds.empty());
    for (const char* key : {"documentID", "branches", "versions", "officeLink"}) {
        JSONValue without = encoded;
        without.asObject()->remove(key);
        EXPECT_THROW(VersionManifest::decoded(without), AssetDecodingError) << key;
    }

    VersionManifest fraction = m;
    // The quarter second is lost in writing, because manifest dates have whole seconds only.
    fraction.versions[0].createdAt = at(1742000000.25);
    const VersionManifest back = VersionManifest::decoded(fraction.encoded());
    EXPECT_EQ(back.versions[0].createdAt, at(1742000000));
    // Equality compares the full time, so a manifest with fractions in its dates does not equal
    // its own reading.
    EXPECT_NE(back, fraction);
}

} // namespace version_record_tests
