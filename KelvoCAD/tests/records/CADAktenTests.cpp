// Record entries: JSON defaults and failures, the two orders, open counts, the latest photo, and
// the room colours built on them.
#include "KelvoCAD/model/CADTextOrdnung.hpp"
#include "KelvoCAD/records/CADAktePlanFarbe.hpp"
#include "KelvoCAD/records/CADAktenVerzeichnis.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoCAD/tests/records/RecordsTestHilfen.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace kelvo::cad {

namespace cad_akten_tests {

// An entry is made from all eleven fields; the reader's defaults are no constructor's.
static_assert(!std::is_default_constructible_v<CADAktenEintrag>);
namespace {

using test::eintrag;
using test::nr;
using T = CADAktenTyp;
using S = CADAktenStatus;

// Reduces a result to its ids in order, so that one comparison checks both which entries were
// returned and how they were sorted.
std::vector<UUID> ids(const std::vector<CADAktenEintrag>& v) {
    std::vector<UUID> out;
    for (const auto& e : v)
        out.push_back(e.id);
    return out;
}

TEST(CADAktenEintragTest, EmptyObjectReadsAsOpenNoteOfToday) {
    const auto e = ausJSON<CADAktenEintrag>(json::JSONValue::parse("{}"));
    EXPECT_EQ(e.typ, T::notiz);
    EXPECT_EQ(e.status, S::offen);
    EXPECT_EQ(e.datum, CADAktenVerzeichnis::heute());
    EXPECT_FALSE(e.id.isNil());
    // Two ids missing from the JSON are filled with different values, so an entry read this way
    // does not end up with its own id as its room.
    EXPECT_NE(e.id, e.raumId);
    EXPECT_EQ(e.kostenCents, 0);
    EXPECT_TRUE(e.gewerk.empty() && e.text.empty() && e.fotoPunktIds.empty() && e.inventarIds.empty() &&
                e.verweise.empty());

    const auto j = zuJSON(e);
    // All eleven keys are written in this fixed order even when their values are empty; nothing is
    // left out because it equals a default.
    EXPECT_EQ(j.asObject()->keys(),
              (std::vector<std::string>{"id", "raumId", "typ", "status", "datum", "gewerk", "kostenCents",
                                        "text", "fotoPunktIds", "inventarIds", "verweise"}));
    EXPECT_EQ(ausJSON<CADAktenEintrag>(j), e);
}

TEST(CADAktenEintragTest, HeuteIsTheLocalDateInFixedDigits) {
    const auto h = CADAktenVerzeichnis::heute();
    // The length is asserted because the next lines index into the text. Year, month and day with
    // two dashes make 4 + 1 + 2 + 1 + 2 = 10 characters, and the fixed width lets dates be
    // compared as plain text: "2024-01-09" sorts before "2024-01-10".
    ASSERT_EQ(h.size(), 10u);
    EXPECT_EQ(h[4], '-');
    EXPECT_EQ(h[7], '-');
    std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    // Local time matters here: around midnight the UTC date can be a day earlier or later than the
    // one expected.
    localtime_r(&jetzt, &lokal);
    char erwartet[16];
    std::strftime(erwartet, sizeof erwartet, "%Y-%m-%d", &lokal);
    EXPECT_EQ(h, erwartet);
}

TEST(CADAktenEintragTest, ReadingFailsForWrongTypesAndUnknownCases) {
    // A valid type is read first, which shows that the failures below come from the values and not
    // from reading a partly filled object.
    EXPECT_EQ(ausJSON<CADAktenEintrag>(
                  json::JSONValue::parse(R"({"typ":"aufgabe","id":"0000000a-0000-0000-0000-00000000000b"})"))
                  .typ,
              T::aufgabe);
    // All of these are well-formed JSON, so the reader has to refuse them itself: wrong capitals,
    // an unknown case, a number given as text, a fraction of a cent, a malformed id, bad elements
    // inside lists and an array in place of the object. None of them falls back to a default.
    for (const char* text :
         {R"({"typ":"Aufgabe"})", R"({"status":"open"})", R"({"kostenCents":"5"})", R"({"kostenCents":1.5})",
          R"({"id":"keine-uuid"})", R"({"fotoPunktIds":["x"]})", R"({"verweise":[1]})", R"([])"}) {
        EXPECT_THROW(ausJSON<CADAktenEintrag>(json::JSONValue::parse(text)), CADJSONFehler) << text;
    }
    // Ids are read in either case and written upper case.
    const auto e =
        ausJSON<CADAktenEintrag>(json::JSONValue::parse(R"({"id":"0000000a-0000-0000-0000-00000000000b"})"));
    EXPECT_EQ(e.id.uuidString(), "0000000A-0000-0000-0000-00000000000B");
}

TEST(CADAktenVerzeichnisTest, OrdersOfTheRoomListAndOfAll) {
    const UUID raum = nr(100);
    CADDocument d = testhilfen::leeresDokument();
    // Same date, texts B and A; the id of B is smaller.
    CADAktenListen::setzeAktenEintraege(d, {eintrag(nr(2), raum, T::notiz, S::offen, "2024-05-01", "B"),
                                            eintrag(nr(3), raum, T::notiz, S::offen, "2024-05-01", "A"),
                                            eintrag(nr(4), raum, T::notiz, S::erledigt, "2023-12-31", "Z"),
                                            eintrag(nr(1), nr(999), T::befund, S::offen, "2024-01-01")});
    // The room list sorts by date, then text, then id. nr(4) has the earliest date; of the two
    // entries on 2024-05-01, text A puts nr(3) before nr(2).
    EXPECT_EQ(ids(CADAktenVerzeichnis::eintraege(d, raum)), (std::vector<UUID>{nr(4), nr(3), nr(2)}));
    // This order skips the text and goes from date straight to id, so the same two entries come
    // out as nr(2), nr(3).
    EXPECT_EQ(ids(CADAktenVerzeichnis::alle(d, raum, std::nullopt)),
              (std::vector<UUID>{nr(4), nr(2), nr(3)}));
    // Without filters every entry, including one whose room does not exist.
    EXPECT_EQ(ids(CADAktenVerzeichnis::alle(d, std::nullopt, std::nullopt)),
              (std::vector<UUID>{nr(4), nr(1), nr(2), nr(3)}));
    // The status filter works without a room filter; only nr(4) is done.
    EXPECT_EQ(ids(CADAktenVerzeichnis::alle(d, std::nullopt, S::erledigt)), (std::vector<UUID>{nr(4)}));
}

TEST(CADAktenVerzeichnisTest, TextsCompareByCodePointsAfterNFC) {
    // "é" composed and decomposed are one text; the id then decides. Upper case sorts before lower.
    const UUID raum = nr(100);
    CADDocument d = testhilfen::leeresDokument();
    CADAktenListen::setzeAktenEintraege(d,
                                        {eintrag(nr(5), raum, T::notiz, S::offen, "2024-05-01", "e\xCC\x81"),
                                         eintrag(nr(4), raum, T::notiz, S::offen, "2024-05-01", "\xC3\xA9"),
                                         eintrag(nr(6), raum, T::notiz, S::offen, "2024-05-01", "f"),
                                         eintrag(nr(7), raum, T::notiz, S::offen, "2024-05-01", "Z")});
    // By code point Z is 5A, f is 66 and the composed é is E9, giving nr(7), nr(6) and then the
    // two é entries by id. Without normalising, the decomposed text would start with e, 65, and
    // nr(5) would move ahead of f.
    EXPECT_EQ(ids(CADAktenVerzeichnis::eintraege(d, raum)), (std::vector<UUID>{nr(7), nr(6), nr(4), nr(5)}));
    EXPECT_EQ(CADTextOrdnung::vergleiche("e\xCC\x81", "\xC3\xA9"), 0);
    // U+FFFF sorts after every BMP text but before supplementary characters (code points, not UTF-16).
    EXPECT_LT(CADTextOrdnung::vergleiche("\xEF\xAC\x80", CADTextOrdnung::ende()), 0);
    // In UTF-16 this character, U+1F600, starts with the unit D83D and would sort below FFFF; as a
    // code point 1F600 is the greater.
    EXPECT_GT(CADTextOrdnung::vergleiche("\xF0\x9F\x98\x80", CADTextOrdnung::ende()), 0);
}

TEST(CADAktenVerzeichnisTest, OpenCountsLatestPhotoAndAbsentList) {
    const UUID raum = nr(100);
    CADDocument d = testhilfen::leeresDokument();
    // No record list has been set yet. The queries treat that like an empty list and answer with
    // nothing, zero or an empty text.
    EXPECT_TRUE(CADAktenVerzeichnis::alle(d, std::nullopt, std::nullopt).empty());
    EXPECT_EQ(CADAktenVerzeichnis::offene(d, raum, T::aufgabe), 0);
    EXPECT_EQ(CADAktenVerzeichnis::letztesFoto(d, raum), "");

    CADAktenListen::setzeAktenEintraege(d, {eintrag(nr(1), raum, T::befund, S::offen, "2024-01-01"),
                                            eintrag(nr(2), raum, T::aufgabe, S::erledigt, "2024-01-01"),
                                            eintrag(nr(3), raum, T::aufgabe, S::offen, "2024-01-01")});
    // Type and status must both match: the room has two tasks, but nr(2) is done and does not
    // count.
    EXPECT_EQ(CADAktenVerzeichnis::offene(d, raum, T::aufgabe), 1);
    EXPECT_EQ(CADAktenVerzeichnis::offene(d, raum, T::befund), 1);
    EXPECT_EQ(CADAktenVerzeichnis::offene(d, raum, T::notiz), 0);

    CADAktenListen::setzeFotoPunkte(d, {test::foto(nr(11), nr(50), raum, "2024-03-01"),
                                        test::foto(nr(12), nr(51), raum, "2024-04-01"),
                                        test::foto(nr(13), nr(50), std::nullopt, "2025-01-01")});
    // The newest photo, of 2025-01-01, belongs to no room and is passed over. Of the room's own
    // two, the one of 2024-04-01 is later.
    EXPECT_EQ(CADAktenVerzeichnis::letztesFoto(d, raum), "2024-04-01");
}

TEST(CADAktePlanFarbeTest, ColourRule) {
    const UUID raum = nr(100);
    const UUID anderer = nr(200);
    struct Fall {
        const char* name;
        std::vector<std::pair<T, S>> eintraege;
        std::optional<std::string> farbe;
    };
    // The cases fix a ranking: an open finding wins over an open task, and an open task over
    // finished entries. The colour for finished work is withheld while a note is still open, and a
    // room without entries gets no colour instead of counting as finished.
    const std::vector<Fall> faelle{
        {"open finding and task", {{T::befund, S::offen}, {T::aufgabe, S::offen}}, "#FFCDD2"},
        {"open task, done finding", {{T::aufgabe, S::offen}, {T::befund, S::erledigt}}, "#FFF9C4"},
        {"all done", {{T::aufgabe, S::erledigt}, {T::befund, S::erledigt}}, "#DCEDC8"},
        {"open note",
         {{T::notiz, S::offen}, {T::aufgabe, S::erledigt}, {T::befund, S::erledigt}},
         std::nullopt},
        {"open decision", {{T::entscheidung, S::offen}}, std::nullopt},
        {"no entries", {}, std::nullopt},
    };
    for (const auto& f : faelle) {
        CADDocument d = testhilfen::leeresDokument();
        std::vector<CADAktenEintrag> liste;
        // Numbering restarts for each case because each has its own document. The ids stay well
        // below nr(99), which the other room's entry uses.
        int n = 1;
        for (const auto& [typ, status] : f.eintraege)
            liste.push_back(eintrag(nr(n++), raum, typ, status, "2024-01-01"));
        // Another room's open finding never tints this room.
        liste.push_back(eintrag(nr(99), anderer, T::befund, S::offen, "2024-01-01"));
        CADAktenListen::setzeAktenEintraege(d, liste);
        // In the case without entries the document still holds the other room's open finding, so
        // an absent colour there also proves the room filter.
        EXPECT_EQ(CADAktePlanFarbe::farbeHex(raum, d), f.farbe) << f.name;
    }
}

} // namespace
} // namespace cad_akten_tests

} // namespace kelvo::cad
