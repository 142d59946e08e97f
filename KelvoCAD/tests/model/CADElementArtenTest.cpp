/*
 * Exercises the operations that treat elements of different kinds alike: finding, collecting,
 * counting, deleting, measuring and appending them through handles made of a kind and an id.
 * `JedeArt` walks the kind table at compile time and keeps a handle for what it appends, so tests
 * built on it cover a new kind once the table has it. `dachMitAbhaengigen` supplies a roof with
 * dependents, since deletion has to reach elements that merely refer to the deleted one. Deleting
 * a set is checked against deleting its entries one by one on a copy of the same document.
 */
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad {

namespace cad_element_arten_test {
namespace {

using Art = CADAuswahl::Art;

// One element of every kind, all on one layer except the mesh reference, which has none.
struct JedeArt {
    CADDocument d = CADDocument::neu("Unbenannt");
    // Initialised from `d`, so it has to stay declared after it; it also relies on a new document
    // having at least one layer.
    UUID ebene = d.ebenen[0].id;
    std::vector<CADAuswahl> handles;

    JedeArt() {
        fuerJedeElementArt([&](auto art) {
            using K = decltype(art);
            auto e = test::nurMitId<typename K::Record>(UUID::generate());
            // Decided at compile time per record type: a record without an `ebeneId` field skips
            // the assignment, so the same lambda compiles for the mesh reference.
            if constexpr (requires { e.ebeneId; }) e.ebeneId = ebene;
            art.haengeAn(d, e);
            // Handles come in walk order, and the first test picks two of them by their enum
            // value, so the walk and the enum have to agree on positions.
            handles.push_back({K::art, e.id});
        });
    }
};

// A roof with a roof window, a dormer and a gable of its own; its id.
UUID dachMitAbhaengigen(CADDocument& d) {
    CADDach dach(UUID::generate(), UUID(), UUID(), "", CADDach::Form::satteldach, {0, 0}, 0, 0, 0, 0, 0, 0,
                 std::nullopt, std::nullopt);
    // The roof list is optional: `JedeArt` has already filled it, while a fresh document has none,
    // and dereferencing it there would be undefined.
    if (d.daecher)
        d.daecher->push_back(dach);
    else
        d.daecher.emplace({dach});
    // Belongs to no wall; its tie to the roof is `dachOeffnung` alone, so deleting a wall must
    // leave it and deleting the roof must find it.
    Oeffnung fenster = test::oeffnung(std::nullopt, 800, 1000);
    fenster.dachOeffnung = DachOeffnungsBezug{dach.id, 0, 0};
    d.oeffnungen.push_back(fenster);
    const CADGaube gaube(UUID::generate(), dach.id, UUID(), "", CADGaube::Typ::schleppgaube, 0, 0, 0, 0, 0);
    // `emplace` replaces a list that is already there, here and for the gables, so a second call
    // on the same document would drop the first roof's dormer and gable.
    d.gauben.emplace({gaube});
    d.giebel.emplace(
        {CADGiebel(UUID::generate(), dach.id, UUID::generate(), "G", 1, CADGiebel::Stil::putz, {})});
    return dach.id;
}

TEST(CADElementArten, JedeArtWirdGefundenUndNenntIhreEbene) {
    JedeArt f;
    // Ends the test on a mismatch, because the indexing by `size_t(Art)` further down needs one
    // handle per kind.
    ASSERT_EQ(f.handles.size(), CADEnumTexte<Art>::faelle.size());
    for (const auto& a : f.handles) {
        SCOPED_TRACE(std::string(text(a.art)));
        EXPECT_TRUE(CADElementArten::existiert(f.d, a));
        EXPECT_FALSE(CADElementArten::existiert(f.d, {a.art, UUID::generate()}));
        if (a.art == Art::referenz) {
            // No layer is the answer here although the element exists, so `nullopt` alone does not
            // tell a caller that a handle is stale.
            EXPECT_EQ(CADElementArten::ebeneId(f.d, a), std::nullopt);
        } else {
            EXPECT_EQ(CADElementArten::ebeneId(f.d, a), f.ebene);
        }
    }
    // Every kind but the mesh reference counts on the layer.
    EXPECT_EQ(CADElementArten::anzahlAufEbene(f.d, f.ebene), f.handles.size() - 1);
    // The result follows the order in which the kinds are asked for: the section first, then the
    // wall.
    EXPECT_EQ(CADElementArten::alle(f.d, {Art::schnitt, Art::wand}),
              (std::vector<CADAuswahl>{f.handles[size_t(Art::schnitt)], f.handles[size_t(Art::wand)]}));
}

TEST(CADElementArten, LoeschenMachtLeereOptionaleListenAbwesend) {
    JedeArt f;
    for (const auto& a : f.handles)
        CADElementArten::loesche(f.d, a);
    // Taking the last element out of an optional list must leave it without a value, not with an
    // empty list; plain lists such as the walls just become empty.
    EXPECT_FALSE(f.d.treppen.has_value());
    EXPECT_FALSE(f.d.daecher.has_value());
    EXPECT_FALSE(f.d.schnitte.has_value());
    EXPECT_TRUE(f.d.waende.empty());
    EXPECT_TRUE(f.d.meshReferenzen.empty());
    EXPECT_EQ(CADElementArten::anzahlAufEbene(f.d, f.ebene), 0u);
}

TEST(CADElementArten, LeerenLaesstOptionaleListenAbwesend) {
    JedeArt f;
    // Goes through the table entry's own `leere`, not through deletion by handle, and must end in
    // the same absent state.
    fuerJedeElementArt([&](auto k) { k.leere(f.d); });
    EXPECT_FALSE(f.d.treppen.has_value());
    EXPECT_FALSE(f.d.schnitte.has_value());
    EXPECT_TRUE(f.d.waende.empty());
    EXPECT_TRUE(f.d.bemassungen.empty());
    // Collecting has to cope with a list that is absent (roofs) as well as with empty ones (walls,
    // references).
    EXPECT_EQ(CADElementArten::alle(f.d, {Art::wand, Art::dach, Art::referenz}).size(), 0u);
}

TEST(CADElementArten, LoeschenNimmtAbhaengigeMit) {
    CADDocument d = CADDocument::neu("Unbenannt");
    const Wand w = test::wand({0, 0}, {4000, 0});
    d.waende.push_back(w);
    d.oeffnungen.push_back(test::oeffnung(w.id, 900, 2000));
    d.oeffnungen.push_back(test::oeffnung(w.id, 900, 2000));
    const Oeffnung frei = test::oeffnung(std::nullopt, 900, 2000);
    d.oeffnungen.push_back(frei);

    const UUID dach = dachMitAbhaengigen(d);

    const CADAuswahl wand = CADAuswahl::wand(w.id);
    const CADLoeschFolgen wandFolgen = CADElementArten::loesche(d, wand);
    EXPECT_EQ(wandFolgen.oeffnungen, 2u);
    EXPECT_FALSE(CADElementArten::existiert(d, wand));
    // Four openings before: two in the wall, the free one and the roof window. The wall takes its
    // two, and the two without a wall stay.
    EXPECT_EQ(d.oeffnungen.size(), 2u);

    // The command line's rule keeps the gables; the roof's window and dormer go either way.
    CADDocument ohneGiebel = d;
    const CADLoeschFolgen cli =
        CADElementArten::loesche(d, CADAuswahl::dach(dach), {.giebelMitloeschen = false});
    EXPECT_EQ(cli.oeffnungen, 1u);
    EXPECT_EQ(cli.gauben, 1u);
    EXPECT_EQ(cli.giebel, 0u);
    EXPECT_FALSE(d.daecher.has_value());
    EXPECT_FALSE(d.gauben.has_value());
    // The gable outlives the roof it names, so with this rule a gable's roof id may point at
    // nothing.
    ASSERT_TRUE(d.giebel.has_value());
    EXPECT_EQ(d.giebel->size(), 1u);
    // Neither the roof window nor the free opening has a wall, so this shows that the window was
    // picked by its roof reference.
    ASSERT_EQ(d.oeffnungen.size(), 1u);
    EXPECT_EQ(d.oeffnungen[0].id, frei.id);

    // Without explicit rules the gables go too. The copy was taken before the other deletion, so
    // roof, window, dormer and gable are still in it.
    const CADLoeschFolgen alles = CADElementArten::loesche(ohneGiebel, CADAuswahl::dach(dach));
    EXPECT_EQ(alles.giebel, 1u);
    EXPECT_FALSE(ohneGiebel.giebel.has_value());

    // A handle whose element is gone changes nothing.
    const CADDocument vorher = d;
    const CADLoeschFolgen nichts = CADElementArten::loesche(d, wand);
    EXPECT_EQ(nichts.oeffnungen, 0u);
    EXPECT_TRUE(d == vorher);
}

TEST(CADElementArten, SchnittNimmtSeinePlaeneMit) {
    CADDocument d = CADDocument::neu("Unbenannt");
    const CADSchnitt s(UUID::generate(), UUID(), "", {}, {}, true);
    d.schnitte.emplace({s});
    // A plan is kept as raw JSON and names its section as text under `einstellungen.schnittId`, so
    // the match runs through the id's string form.
    const auto plan = [](const std::string& schnittId) {
        return CADRohElement{test::parse(R"({"id":")" + UUID::generate().uuidString() +
                                         R"(","einstellungen":{"schnittId":")" + schnittId + R"("}})")};
    };
    d.plaene.push_back(plan(s.id.uuidString()));
    d.plaene.push_back(plan(UUID::generate().uuidString()));
    EXPECT_EQ(CADElementArten::loesche(d, CADAuswahl::schnitt(s.id)).plaene, 1u);
    EXPECT_EQ(d.plaene.size(), 1u);
}

// A set goes as its entries one after the other would: an opening beside its wall, a repeated and a
// stale entry, a wall already gone with its openings left, a roof with its window, dormer and gable
// under both rules, a section with its plan, and one element of every other kind.
TEST(CADElementArten, MengeLoeschtWieJedesEinzeln) {
    JedeArt f;
    CADDocument& d = f.d;
    const Wand w1 = test::wand({0, 0}, {4000, 0}), w2 = test::wand({0, 0}, {0, 4000});
    const Wand bleibt = test::wand({0, 4000}, {4000, 4000});
    for (const Wand& w : {w1, w2, bleibt})
        d.waende.push_back(w);
    const Oeffnung o1 = test::oeffnung(w1.id, 900, 2000), o2 = test::oeffnung(w2.id, 900, 2000);
    // Names a wall that was never in the document. Its wall id goes into the set below, and the
    // opening must go although there is no wall to delete.
    const Oeffnung ohneWand = test::oeffnung(UUID::generate(), 900, 2000);
    const Oeffnung aufBleibt = test::oeffnung(bleibt.id, 900, 2000);
    for (const Oeffnung& o : {o1, o2, ohneWand, aufBleibt, test::oeffnung(w1.id, 800, 1000)})
        d.oeffnungen.push_back(o);
    const UUID dach = dachMitAbhaengigen(d);
    const CADSchnitt s(UUID::generate(), UUID(), "", {}, {}, true);
    // Dereferencing is valid because `JedeArt` has already put a section into this optional list.
    d.schnitte->push_back(s);
    d.plaene.push_back(
        CADRohElement{test::parse(R"({"id":")" + UUID::generate().uuidString() +
                                  R"(","einstellungen":{"schnittId":")" + s.id.uuidString() + R"("}})")});
    // Has no `einstellungen` at all; the search for a section's plans must pass over it, and it is
    // the one plan left at the end.
    d.plaene.push_back(CADRohElement{test::parse(R"({"id":")" + UUID::generate().uuidString() + R"("})")});

    std::vector<CADAuswahl> menge = f.handles;
    // `o1` follows its wall and is already gone by its turn, and `w1` comes twice. The last entry
    // is a room handle carrying a wall's id: it must match nothing, since an id counts only
    // together with its kind.
    menge.insert(menge.end(),
                 {CADAuswahl::wand(w1.id), CADAuswahl::oeffnung(o1.id), CADAuswahl::wand(w2.id),
                  CADAuswahl::wand(w1.id), CADAuswahl::wand(ohneWand.wandId.value()), CADAuswahl::dach(dach),
                  CADAuswahl::schnitt(s.id), CADAuswahl::linie(UUID::generate()), CADAuswahl::raum(w1.id)});
    for (const bool giebel : {true, false}) {
        SCOPED_TRACE(giebel);
        const CADLoeschRegeln regeln{.giebelMitloeschen = giebel};
        // Both ways start from fresh copies of `d`, so the second rule is not tested on what the
        // first one left over.
        CADDocument einzeln = d, mengeWeg = d;
        for (const auto& a : menge)
            CADElementArten::loesche(einzeln, a, regeln);
        CADElementArten::loescheMenge(mengeWeg, menge, regeln);
        EXPECT_TRUE(mengeWeg == einzeln);
        ASSERT_EQ(mengeWeg.waende.size(), 1u);
        EXPECT_EQ(mengeWeg.waende[0].id, bleibt.id);
        // Seven openings shrink to one: the fixture's own, two in `w1`, one in `w2`, the one with
        // the missing wall and the roof window go.
        ASSERT_EQ(mengeWeg.oeffnungen.size(), 1u);
        EXPECT_EQ(mengeWeg.oeffnungen[0].id, aufBleibt.id);
        EXPECT_EQ(mengeWeg.plaene.size(), 1u);
        EXPECT_EQ(mengeWeg.giebel.has_value(), !giebel);
    }
}

TEST(CADElementArten, SchluesselPunkte) {
    CADDocument d = CADDocument::neu("Unbenannt");
    const Wand w = test::wand({0, 0}, {4000, 0});
    d.waende.push_back(w);
    Oeffnung o = test::oeffnung(w.id, 900, 2000);
    // Measured along the wall's axis from its start: 1000 on a wall from (0, 0) to (4000, 0) gives
    // the key point (1000, 0).
    o.abstandAufAchse = 1000;
    d.oeffnungen.push_back(o);
    const Oeffnung ohneWand = test::oeffnung(UUID::generate(), 900, 2000);
    d.oeffnungen.push_back(ohneWand);

    EXPECT_EQ(CADElementArten::schluesselPunkte(d, CADAuswahl::wand(w.id)),
              (std::vector<CADPoint>{{0, 0}, {4000, 0}}));
    EXPECT_EQ(CADElementArten::schluesselPunkte(d, CADAuswahl::oeffnung(o.id)),
              (std::vector<CADPoint>{{1000, 0}}));
    // An opening takes its position from its wall, so without one it has no key point although the
    // element itself exists.
    EXPECT_EQ(CADElementArten::schluesselPunkte(d, CADAuswahl::oeffnung(ohneWand.id)), std::nullopt);
    EXPECT_EQ(CADElementArten::schluesselPunkte(d, CADAuswahl::wand(UUID::generate())), std::nullopt);
}

// Bounds kind by kind: arcs count as whole circles, roofs by their turned corners, openings along
// their wall; a storey drops the elements of other storeys but keeps kinds that sit on none.
TEST(CADElementArten, GrenzenJeArtUndGeschoss) {
    CADDocument d = CADDocument::neu("Unbenannt");
    const UUID eg = d.geschosse[0].id, og = UUID::generate();
    Wand w = test::wand({0, 0}, {4000, 0});
    w.geschossId = eg;
    d.waende.push_back(w);
    Wand oben = test::wand({0, 0}, {0, 9000});
    oben.geschossId = og;
    d.waende.push_back(oben);
    Oeffnung o = test::oeffnung(w.id, 1000, 2000);
    // The distance is to the opening's middle: 3800 with a width of 1000 spans 3300 to 4300, and
    // the bounds are not cut off at 4000.
    o.abstandAufAchse = 3800; // reaches past the wall's end
    d.oeffnungen.push_back(o);
    // Sweeps just 10 degrees, yet the expected box is centre plus and minus radius: x from -1250
    // to -750, y from 250 to 750.
    CADBogen b(UUID(), UUID(), {-1000, 500}, 250, 0, 10, 0);
    d.boegen.push_back(b);
    CADDach dach(UUID(), eg, UUID(), "", CADDach::Form::satteldach, {0, -2000}, 6000, 1000, 0, 0, 0, 0,
                 std::nullopt, std::nullopt);
    // Length 6000 and width 1000 about (0, -2000) swap axes: x runs from -500 to 500, y from -5000
    // to 1000.
    dach.richtungGrad = 90; // the long side along y
    d.daecher = CADListe<CADDach>{dach};

    const auto grenzen = [&](std::initializer_list<Art> arten, std::optional<UUID> geschoss) {
        CADGrenzen g;
        CADElementArten::nimmGrenzen(d, arten, g, geschoss);
        return g;
    };
    struct Fall {
        // An `initializer_list` merely points at its array. Aggregate initialisation keeps those
        // arrays alive as long as `faelle`, so a `Fall` must not be copied out to outlive it.
        std::initializer_list<Art> arten;
        std::optional<UUID> geschoss;
        double minX, minY, maxX, maxY;
    };
    const Fall faelle[] = {
        {{Art::wand}, std::nullopt, 0, 0, 4000, 9000},
        {{Art::wand}, eg, 0, 0, 4000, 0},
        {{Art::oeffnung}, std::nullopt, 3300, 0, 4300, 0},
        {{Art::bogen}, og, -1250, 250, -750, 750},
        {{Art::dach}, eg, -500, -5000, 500, 1000},
        {{Art::wand, Art::bogen, Art::dach}, eg, -1250, -5000, 4000, 1000},
    };
    for (const auto& f : faelle) {
        const CADGrenzen g = grenzen(f.arten, f.geschoss);
        ASSERT_FALSE(g.leer());
        EXPECT_NEAR(g.minX, f.minX, 1e-9);
        EXPECT_NEAR(g.minY, f.minY, 1e-9);
        EXPECT_NEAR(g.maxX, f.maxX, 1e-9);
        EXPECT_NEAR(g.maxY, f.maxY, 1e-9);
    }
    // The roof does carry a storey, so asking for the other one leaves the box empty, unlike the
    // arc above, which has none.
    EXPECT_TRUE(grenzen({Art::dach}, og).leer());
    EXPECT_TRUE(grenzen({Art::treppe, Art::referenz}, std::nullopt).leer());
}

// Records reach their kind's list by type alone; counts and stored list names follow the table.
TEST(CADElementArten, NachRecordTypAnhaengenZaehlenUndListenNamen) {
    CADDocument d = CADDocument::neu("Unbenannt");
    fuerJedeElementArt([&](auto k) {
        using K = decltype(k);
        // Appending by type needs each record type to lead back to its own kind; two kinds sharing
        // a record would stop the build here.
        static_assert(artDesRecords<typename K::Record> == K::art);
        EXPECT_EQ(CADElementArten::anzahl(d, K::art), 0u);
        for (int i = 0; i < 2; ++i) {
            CADElementArten::haengeAn(d, test::nurMitId<typename K::Record>(UUID::generate()));
        }
    });
    const auto objekt = kodiereJSON(d, {});
    std::size_t gesehen = 0;
    fuerJedeElementArt([&](auto k) {
        const Art art = decltype(k)::art;
        SCOPED_TRACE(std::string(text(art)));
        EXPECT_EQ(CADElementArten::anzahl(d, art), 2u);
        const auto* liste = objekt.asObject()->get(CADElementArten::listenName(art));
        ASSERT_NE(liste, nullptr);
        EXPECT_EQ(liste->asArray()->size(), 2u);
        // The kind and the walls: two lists of two.
        CADElementArten::fuerJedes<decltype(k)::art, Art::wand>(d, [&](const auto&) { ++gesehen; });
    });
    // Each kind contributes its two elements plus the two walls, so four. For the wall kind itself
    // the walls are named twice and have to be visited twice to keep the sum.
    EXPECT_EQ(gesehen, 4 * CADEnumTexte<Art>::faelle.size());

    // The second line is taken, so a search that looks just at the front of a list would fail.
    const UUID linie = (*CADElementArt<Art::linie>::liste(d))[1].id;
    EXPECT_EQ(CADElementArten::finde(d, linie, {Art::wand, Art::linie}), CADAuswahl::linie(linie));
    // The id is in the document, but as a line, and the search must stay within the kinds it was
    // given.
    EXPECT_EQ(CADElementArten::finde(d, linie, {Art::wand, Art::bogen}), std::nullopt);
}

} // namespace
} // namespace cad_element_arten_test

} // namespace kelvo::cad
