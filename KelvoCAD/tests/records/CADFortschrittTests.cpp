// Renovation progress: states by date, the state in effect at a date, and setting states.
#include "KelvoCAD/records/CADFortschritt.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoCAD/tests/records/RecordsTestHilfen.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace kelvo::cad {

namespace cad_fortschritt_tests {

// An entry takes its component and state, a state its four fields; neither has a default.
static_assert(!std::is_default_constructible_v<CADFortschrittsEintrag>);
// An id alone is not enough either: code that builds an entry has to name the state. Only the JSON
// reader fills in a missing one.
static_assert(!std::is_constructible_v<CADFortschrittsEintrag, UUID>);
static_assert(!std::is_default_constructible_v<CADFortschrittsStand>);
namespace {

using test::nr;
using Z = CADBauteilZustand;

CADFortschrittsStand stand(const UUID& id, std::string datum, std::vector<CADFortschrittsEintrag> e) {
    return CADFortschrittsStand{id, std::move(datum), std::move(e), {}};
}

// A reference point for the lookup, not a record of the document: it has no entries of its own,
// and the tests vary only its date.
CADFortschrittsStand bezug(std::string datum) {
    return stand(UUID::generate(), std::move(datum), {});
}

TEST(CADFortschrittTest, StateInEffectWalksBackToTheNewestMention) {
    const UUID w = nr(1), andere = nr(2);
    CADDocument d = testhilfen::leeresDokument();
    // The states are stored out of date order, so the lookup has to go by date and not by position
    // in the list.
    CADAktenListen::setzeFortschrittsStaende(
        d, {stand(nr(20), "2024-03-01", {{andere, Z::neu}}), stand(nr(10), "2024-01-10", {{w, Z::abbruch}}),
            stand(nr(30), "2024-05-01", {{andere, Z::abbruch}, {w, Z::bestand}, {w, Z::neu}})});
    // One day before the first state nothing has been recorded for the component, and it counts as
    // existing.
    EXPECT_EQ(CADFortschritt::zustand(w, bezug("2024-01-09"), d), Z::bestand);
    EXPECT_EQ(CADFortschritt::zustand(w, bezug("2024-01-10"), d), Z::abbruch);
    // The state of this very date mentions only the other component, so the search goes on back to
    // 2024-01-10.
    EXPECT_EQ(CADFortschritt::zustand(w, bezug("2024-03-01"), d), Z::abbruch);
    // Within one state the last entry for the component counts.
    EXPECT_EQ(CADFortschritt::zustand(w, bezug("2024-05-01"), d), Z::neu);
    EXPECT_EQ(CADFortschritt::zustand(w, bezug("2099-12-31"), d), Z::neu);
    // The state's own lookup takes its first entry.
    EXPECT_EQ(d.fortschrittsStaende->size(), 3u);
    // Index 2 is the state of 2024-05-01 in document order. It names the component twice: its own
    // lookup stops at bestand, while the dated lookup above gave neu.
    EXPECT_EQ(CADAktenListen::fortschrittsStaende(d)[2].zustand(w), Z::bestand);
    // This state does not mention the component at all, so the same answer is the default here.
    EXPECT_EQ(CADAktenListen::fortschrittsStaende(d)[0].zustand(w), Z::bestand);
}

TEST(CADFortschrittTest, StatesSortAndAreFoundByExactDate) {
    CADDocument d = testhilfen::leeresDokument();
    EXPECT_TRUE(CADFortschritt::staende(d).empty());
    EXPECT_FALSE(CADFortschritt::stand(d, "2024-01-01"));
    // nr(9) is stored ahead of nr(3) with the same date, so that only a sort by id within a date
    // can give the order checked below.
    CADAktenListen::setzeFortschrittsStaende(d,
                                             {stand(nr(9), "2024-02-01", {}), stand(nr(3), "2024-02-01", {}),
                                              ausJSON<CADFortschrittsStand>(json::JSONValue::parse("{}"))});
    const auto s = CADFortschritt::staende(d);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].datum, ""); // read without a date: empty, sorting first
    EXPECT_EQ(s[1].id, nr(3));
    // With two states on one date the lookup returns the first in sorted order, nr(3), although
    // nr(9) comes first in the document.
    EXPECT_EQ(CADFortschritt::stand(d, "2024-02-01")->id, nr(3));
    // No state carries exactly this date. Unlike the lookup for a component, this one does not go
    // back to the day before.
    EXPECT_FALSE(CADFortschritt::stand(d, "2024-02-02"));
}

TEST(CADFortschrittTest, SetzenReplacesTheEntryAndMirrorsIntoTheComponent) {
    CADDocument d = CADDocument::neu("Unbenannt");
    Wand w(nr(1), UUID(), UUID(), CADPoint(), CADPoint(), 200, 2800, WandAusrichtung::mittig, "", "vollwand");
    d.waende.push_back(w);
    Oeffnung o(nr(2), std::nullopt, UUID(), 0, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links, false,
               std::nullopt, std::nullopt);
    d.oeffnungen.push_back(o);
    const UUID foto = nr(7);

    // The first call creates the state for the date and the later ones extend it. Its entries go
    // from wall abbruch, to wall abbruch and opening neu, to opening neu and wall neu: the old
    // wall entry is removed and the new one appended.
    CADFortschritt::setzen(d, "2024-05-01", w.id, Z::abbruch, foto);
    CADFortschritt::setzen(d, "2024-05-01", o.id, Z::neu, std::nullopt);
    const auto s = CADFortschritt::setzen(d, "2024-05-01", w.id, Z::neu, foto);
    ASSERT_EQ(CADAktenListen::fortschrittsStaende(d).size(), 1u);
    // The returned state equals the stored one, including the changes of the last call.
    EXPECT_EQ(CADAktenListen::fortschrittsStaende(d)[0], s);
    EXPECT_EQ(s.eintraege, (std::vector<CADFortschrittsEintrag>{{o.id, Z::neu}, {w.id, Z::neu}}));
    // The same photo was passed twice but is listed once.
    EXPECT_EQ(s.fotoPunktIds, (std::vector<UUID>{foto}));
    EXPECT_EQ(d.waende[0].zustand, Z::neu);
    EXPECT_EQ(d.oeffnungen[0].zustand, Z::neu);

    // An older date: the wall's own field follows, the state in effect at the newest date does not.
    CADFortschritt::setzen(d, "2024-01-01", w.id, Z::abbruch, std::nullopt);
    // The component's own field holds whatever was set last, whatever its date. For the state at a
    // given date, ask the dated lookup instead.
    EXPECT_EQ(d.waende[0].zustand, Z::abbruch);
    EXPECT_EQ(CADFortschritt::zustand(w.id, bezug("2024-05-01"), d), Z::neu);

    // An id of no component only records the entry.
    const CADDocument vorher = d;
    CADFortschritt::setzen(d, "2024-01-01", nr(99), Z::neu, std::nullopt);
    EXPECT_EQ(d.waende, vorher.waende);
    EXPECT_EQ(d.oeffnungen, vorher.oeffnungen);
    // The wall's entry from the earlier call and the new one for nr(99) share this date's state.
    EXPECT_EQ(CADFortschritt::stand(d, "2024-01-01")->eintraege.size(), 2u);
}

TEST(CADFortschrittTest, JSONDefaultsAndKeys) {
    const auto e = ausJSON<CADFortschrittsEintrag>(json::JSONValue::parse("{}"));
    EXPECT_EQ(e.zustand, Z::bestand);
    // A missing component id is not read as the nil id.
    EXPECT_FALSE(e.bauteilId.isNil());
    EXPECT_THROW(ausJSON<CADFortschrittsEintrag>(json::JSONValue::parse(R"({"zustand":"Neu"})")),
                 CADJSONFehler);
    const CADFortschrittsStand s{nr(1), "2024-01-01", {{nr(2), Z::abbruch}}, {nr(3)}};
    // Compares the exact text, which fixes the key order, the spacing and the spelling of the
    // state, none of which a round trip alone would show.
    EXPECT_EQ(
        zuJSON(s).serialized(),
        R"({"id":"00000000-0000-0000-0000-000000000001","datum":"2024-01-01","eintraege":[{"bauteilId":"00000000-0000-0000-0000-000000000002","zustand":"abbruch"}],"fotoPunktIds":["00000000-0000-0000-0000-000000000003"]})");
    EXPECT_EQ(ausJSON<CADFortschrittsStand>(zuJSON(s)), s);
    EXPECT_EQ(anzeigeSchluessel(Z::abbruch), "cad.bauakte.fortschritt.zustand.abbruch");
}

} // namespace
} // namespace cad_fortschritt_tests

} // namespace kelvo::cad
