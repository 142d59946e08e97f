// Hit testing by priority and the wall and polygon helpers.
#include "KelvoCAD/geometry/CADBemassungsFabrik.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/EditHilfen.hpp"

#include <cmath>

namespace kelvo::cad::test {

TEST(CADTreffer, HilfsfunktionenDerWand) {
    const std::vector<CADPoint> q{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(CADWerkzeugController::punktInPolygon({5, 5}, q));
    EXPECT_FALSE(CADWerkzeugController::punktInPolygon({15, 5}, q));
    // An empty outline contains no point.
    EXPECT_FALSE(CADWerkzeugController::punktInPolygon({5, 5}, {}));

    Wand w(UUID(), UUID(), UUID(), CADPoint(), {10, 0}, 200, 2800, WandAusrichtung::mittig, "", "vollwand");
    // The normal is the axis direction turned a quarter counterclockwise: (1, 0) gives (0, 1), and
    // below (0, 1) gives (-1, 0).
    erwartePunkt(CADWerkzeugController::normale(w), {0, 1});
    auto p = CADWerkzeugController::projektion(w, {5, 3});
    ASSERT_TRUE(p);
    // Both values are lengths, not fractions of the wall: the point lies 3 off the axis and 5
    // along it from the start.
    EXPECT_DOUBLE_EQ(p->quer, 3);
    EXPECT_DOUBLE_EQ(p->laengst, 5);
    // The position along the axis is not clamped to the wall. A point before the start gives -2,
    // so callers must check the range themselves.
    p = CADWerkzeugController::projektion(w, {-2, 0});
    EXPECT_DOUBLE_EQ(p->quer, 0);
    EXPECT_DOUBLE_EQ(p->laengst, -2);
    w.achseEnde = {0, 10};
    erwartePunkt(CADWerkzeugController::normale(w), {-1, 0});
    // A wall of zero length has no direction. The normal falls back to (0, 1), while the
    // projection reports nullopt, so its result must be tested before use.
    w.achseEnde = {0, 0};
    erwartePunkt(CADWerkzeugController::normale(w), {0, 1});
    EXPECT_FALSE(CADWerkzeugController::projektion(w, {1, 1}));
}

TEST(CADTreffer, WaendeOeffnungenUndSchnitte) {
    CADWerkzeugController c;
    const auto dick = wandIn(c, {0, 0}, {3000, 0}, 300);
    const auto duenn = wandIn(c, {0, 5000}, {3000, 5000}, 100);
    const auto tuer = oeffnungIn(c, dick, 1500);
    const CADSchnitt s(UUID::generate(), c.aktiveEbene()->id, "A", {0, 10000}, {2000, 10000}, true);
    aendereDokument(c, [&](CADDocument& d) { d.schnitte = CADListe<CADSchnitt>{s}; });

    struct Fall {
        CADPoint p;
        std::optional<CADAuswahl> erwartet;
    };
    // A wall's reach depends on its thickness, not on the click tolerance alone: the thin wall is
    // missed from 200 away although 300 is passed. The section likewise answers 100 past its end
    // but not 200 past it.
    const std::vector<Fall> faelle{
        {{1500, 0}, CADAuswahl::oeffnung(tuer.id)}, // openings before walls
        {{500, 200}, CADAuswahl::wand(dick.id)},    // max(300, 150) ≥ 200
        {{500, 5200}, std::nullopt},                // max(100, 150) < 200
        {{5000, 0}, std::nullopt},                  // 2 m beyond the wall's end
        {{2100, 10000}, CADAuswahl::schnitt(s.id)}, // 100 mm past the section's end
        {{2200, 10000}, std::nullopt},
    };
    for (const auto& f : faelle) {
        // Names the clicked point in a failure message, since the cases share one check.
        SCOPED_TRACE(testing::Message() << f.p.x << "," << f.p.y);
        EXPECT_EQ(c.auswahl(f.p, 300.0), f.erwartet);
    }
    (void)duenn;
}

TEST(CADTreffer, SymbolImRahmenUndBogenKreis) {
    CADWerkzeugController c;
    const auto sym = symbolIn(c, {0, 0}, 0, 2);
    // The lookup gives a box for one id only. At scale 2 its 500 becomes 1000, so x = 1050 is 50
    // outside and still hits, while 1200 is 200 outside and misses.
    c.symbolRahmen = [](const std::string& id) -> std::optional<CADSymbolRahmen> {
        if (id != "tisch") return std::nullopt;
        return CADSymbolRahmen{{0, 0}, {500, 500}};
    };
    EXPECT_EQ(c.auswahl({1050, 500}, 300.0), CADAuswahl::symbol(sym.id));
    EXPECT_EQ(c.auswahl({1200, 500}, 300.0), std::nullopt);
    // With the lookup removed, the point near the scaled box no longer hits, but one 250 from the
    // insertion point does.
    c.symbolRahmen = nullptr;
    EXPECT_EQ(c.auswahl({1050, 500}, 300.0), std::nullopt);
    EXPECT_EQ(c.auswahl({250, 0}, 300.0), CADAuswahl::symbol(sym.id));

    CADBogen b(UUID::generate(), c.aktiveEbene()->id, {10000, 0}, 1000, 0, 90, 0);
    aendereDokument(c, [&](CADDocument& d) { d.boegen.push_back(b); });
    // The point is about 1001.25 from the centre, so 1.25 off the circle, at roughly 183°. The arc
    // spans only 0° to 90°: hits count on the full circle.
    EXPECT_EQ(c.auswahl({9000, -50}, 300.0), CADAuswahl::bogen(b.id)); // opposite the drawn arc
}

// Without a plugged-in lookup the catalogue drawings give the boxes for clicks; the rubber band
// takes a symbol by its insertion point only.
TEST(CADTreffer, SymbolImKatalograhmen) {
    CADWerkzeugController c;
    auto sym = symbolIn(c, {0, 0}, 90);
    // Only the document's symbol becomes a sofa. The local copy keeps its old catalogue id, but
    // the checks need just its element id.
    aendereDokument(c, [&](CADDocument& d) { d.symbole.bearbeiten(0).symbolId = "sofa"; });
    // The sofa's (-1000, -450)…(1000, 250) turned a quarter: x -250…450, y -1000…1000.
    EXPECT_EQ(c.auswahl({0, 950}, 10.0), CADAuswahl::symbol(sym.id));
    // These points tell the turned box from the unturned one, whose y ends at -450 and 250: y =
    // 950 and y = -900 would miss it, whereas (600, 0) would hit.
    EXPECT_EQ(c.auswahl({400, -900}, 10.0), CADAuswahl::symbol(sym.id));
    EXPECT_EQ(c.auswahl({600, 0}, 10.0), std::nullopt);
    // A band over a corner of the drawing but not the insertion point catches nothing.
    EXPECT_TRUE(c.auswahl(CADPoint{400, 900}, CADPoint{500, 1100}).empty());
    EXPECT_TRUE(c.auswahl(CADPoint{600, 900}, CADPoint{700, 1100}).empty());
    // A band of 20 by 20 is far smaller than the drawing, yet it holds the insertion point and so
    // takes the symbol.
    EXPECT_EQ(c.auswahl(CADPoint{-10, -10}, CADPoint{10, 10}),
              std::vector<CADAuswahl>{CADAuswahl::symbol(sym.id)});
}

TEST(CADTreffer, DachVorRaumUndEntarteterRaum) {
    CADWerkzeugController c;
    Raum r(UUID::generate(), c.aktivesGeschoss()->id, c.aktiveEbene()->id,
           {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}}, "Raum", {}, 2500, {}, std::nullopt, std::nullopt,
           std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    Raum linie = r;
    linie.id = UUID::generate();
    // Three points on one line enclose no area. A click exactly on that line must find nothing,
    // even with a tolerance of 300.
    linie.umriss = {{10000, 0}, {11000, 0}, {12000, 0}};
    aendereDokument(c, [&](CADDocument& d) {
        d.raeume.push_back(r);
        d.raeume.push_back(linie);
    });
    EXPECT_EQ(c.auswahl({2000, 2000}, 300.0), CADAuswahl::raum(r.id));
    EXPECT_EQ(c.auswahl({11000, 0}, 300.0), std::nullopt);

    CADDach dach(UUID::generate(), r.geschossId, r.ebeneId, "Dach", CADDach::Form::satteldach, {2000, 2000},
                 5000, 5000, 0, 30, 0, 0, std::nullopt, std::nullopt);
    aendereDokument(c, [&](CADDocument& d) {
        // The roof list is optional and has to exist before it is dereferenced. This would discard
        // roofs already there; the test has none.
        d.daecher.emplace();
        listenzugriff::haengeAn(*d.daecher, dach);
    });
    // The same point answered with the room before, so a roof above a room takes precedence.
    EXPECT_EQ(c.auswahl({2000, 2000}, 300.0), CADAuswahl::dach(dach.id));
}

// A hidden storey's wall and opening, and walls on an invisible and on a locked layer, all over a
// room of the visible storey: a pick finds the room through them.
TEST(CADTreffer, VerborgenesUndGesperrtesWirdNieGetroffen) {
    CADWerkzeugController c;
    // Read before the second storey is made, because the new storey becomes the active one.
    const UUID eg = c.aktivesGeschoss()->id;
    const auto unten = wandIn(c, {0, 0}, {4000, 0}, 300);
    const auto fenster = oeffnungIn(c, unten, 2000);
    c.geschossAnlegen("OG", std::nullopt);
    const auto unsichtbar = c.ebeneAnlegen("unsichtbar").id;
    const auto gesperrt = c.ebeneAnlegen("gesperrt").id;
    auto mitte = wandAuf(c, {0, 2000}, {4000, 2000}, 300);
    mitte.ebeneId = unsichtbar;
    auto oben = wandAuf(c, {0, 3000}, {4000, 3000}, 300);
    oben.ebeneId = gesperrt;
    fuegeWaendeHinzu(c, {mitte, oben});
    // The room reaches 500 beyond the walls and lies on the first layer, which stays visible and
    // unlocked. Each point clicked below is therefore inside it, and a missed wall shows up as the
    // room.
    Raum r(UUID::generate(), c.aktivesGeschoss()->id, c.dokument().ebenen[0].id,
           {{-500, -500}, {4500, -500}, {4500, 4500}, {-500, 4500}}, "Raum", {}, 2500, {}, std::nullopt,
           std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    aendereDokument(c, [&](CADDocument& d) {
        d.raeume.push_back(r);
        // The layers are hidden and locked only now, after the walls are in the document.
        for (auto& e : d.ebenen.bearbeiten()) {
            if (e.id == unsichtbar) e.sichtbar = false;
            if (e.id == gesperrt) e.gesperrt = true;
        }
    });
    // Shown, the ground floor's wall and opening lie above the room.
    EXPECT_EQ(c.auswahl({1000, 0}, 300.0), CADAuswahl::wand(unten.id));
    EXPECT_EQ(c.auswahl({2000, 0}, 300.0), CADAuswahl::oeffnung(fenster.id));

    // Switches the ground floor off. Its wall and opening, which answered a moment ago, must now
    // let clicks through to the room.
    c.geschossUmschalten(eg);
    for (const CADPoint p :
         {CADPoint{1000, 0}, CADPoint{2000, 0}, CADPoint{1000, 2000}, CADPoint{1000, 3000}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(c.auswahl(p, 300.0), CADAuswahl::raum(r.id));
    }
    // The opening is still in the document, but a hidden storey makes it unavailable to a pick.
    EXPECT_FALSE(c.trefferbar(CADAuswahl::oeffnung(fenster.id)));
    EXPECT_TRUE(c.trefferbar(CADAuswahl::raum(r.id)));
    // An id that is not in the document cannot be hit either.
    EXPECT_FALSE(c.trefferbar(CADAuswahl::raum(UUID::generate())));
    // The rubber band takes only what a pick may answer.
    c.waehleAufzug({-1000, -1000}, {5000, 5000});
    // The band encloses both storeys' walls, the opening and the room, yet only the room is
    // selected.
    EXPECT_EQ(c.auswahlMenge(), std::vector<CADAuswahl>{CADAuswahl::raum(r.id)});
}

TEST(CADTreffer, BemassungstextAntwortetIn400mm) {
    CADWerkzeugController c;
    const auto b = c.bemassungZeichnen({0, 0}, {4000, 0});
    ASSERT_TRUE(b);
    const auto g = c.auswahl({2000, 0}, 300.0);
    EXPECT_EQ(g, CADAuswahl::bemassung(b->id));
    EXPECT_EQ(c.auswahl({2000, 5000}, 300.0), std::nullopt);

    // A text moved far off the line still answers at its place.
    c.bemassungTextVersatzSetzen(b->id, CADPoint{0, 6000});
    // The text position comes from the same dimension the document holds, with its offset of 6000
    // applied, so the test need not work out the layout itself.
    const auto g2 = CADBemassungsFabrik::darstellung(c.dokument().bemassungen[0], c.dokument(), std::nullopt,
                                                     std::nullopt, std::nullopt);
    ASSERT_TRUE(g2);
    // The click is 350 from the text and thus beyond the passed tolerance of 300; the text has a
    // wider reach of its own. The line is too far away to answer instead.
    EXPECT_EQ(c.auswahl({g2->textPosition.x + 350, g2->textPosition.y}, 300.0), CADAuswahl::bemassung(b->id));
}

TEST(CADTreffer, PolyederUndReferenz) {
    CADWerkzeugController c;
    CADPolyeder p(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {});
    // Eight corners at 45° steps form an octagon of radius 1000 around (10000, 0). Only corners
    // are filled in, so the hit test has to work from them.
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265358979 / 4;
        p.vertices.push_back({10000 + 1000 * std::cos(a), 1000 * std::sin(a), 0});
    }
    // The flat list holds x, y and z in turn: a triangle with corners (0, 10000), (2000, 10000)
    // and (0, 12000) in plan.
    CADMeshReferenz m(UUID::generate(), "Referenz", "", {0, 10000, 0, 2000, 10000, 0, 0, 12000, 0}, {},
                      std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    aendereDokument(c, [&](CADDocument& d) {
        listenzugriff::haengeAn(d.polyeder, p);
        listenzugriff::haengeAn(d.meshReferenzen, m);
    });
    // This point is 10 inside the corner at (10000, 1000). The next is 200 beyond that corner and
    // misses despite the tolerance of 300.
    EXPECT_EQ(c.auswahl({10000, 990}, 300.0), CADAuswahl::polyeder(p.id));
    EXPECT_EQ(c.auswahl({10000, 1200}, 300.0), std::nullopt);
    // The point lies 100 below the triangle's lower edge, so a reference also answers slightly
    // outside its outline.
    EXPECT_EQ(c.auswahl({1000, 9900}, 300.0), CADAuswahl::referenz(m.id));
    EXPECT_EQ(c.auswahl({3000, 13000}, 300.0), std::nullopt);
}

} // namespace kelvo::cad::test

namespace kelvo::cad::test {

// A plan of several hundred walls (so their list is in many chunks): hit test and band follow a moved
// wall, its opening with it, and an undo step back.
TEST(CADTreffer, FolgtAenderungUndRueckgaengig) {
    CADWerkzeugController c;
    ohneSmartWand(c);
    std::vector<Wand> waende;
    for (int i = 0; i < 400; ++i)
        waende.push_back(wandAuf(c, {i * 5000.0, 0}, {i * 5000.0 + 3000, 0}, 200));
    // Sets the whole list in one change, so 400 walls cost at most one undo step.
    aendereDokument(c, [&](CADDocument& d) { d.waende = CADListe<Wand>(waende); });
    // This refers to the local vector, not the document, so it keeps the old axis after the move.
    // The vector must not grow from here on.
    const auto& w = waende[250];
    const auto tuer = oeffnungIn(c, w, 1500);
    // 500 along the wall, clear of the opening at 1500, which is clicked through the extra 1000
    // added to x below.
    const CADPoint alt{250 * 5000.0 + 500, 0};
    const CADPoint neu{250 * 5000.0 + 500, 40000};
    const auto band = [&](const CADPoint& p) {
        // With p 500 from the wall's start, the band runs from 100 before the start to 100 past
        // the end at 3000. The neighbouring walls are 2000 away and stay outside.
        return c.auswahl(CADPoint{p.x - 600, p.y - 100}, CADPoint{p.x + 2600, p.y + 100});
    };
    EXPECT_EQ(c.auswahl(alt, 100.0), CADAuswahl::wand(w.id));
    EXPECT_EQ(c.auswahl({alt.x + 1000, 0}, 100.0), CADAuswahl::oeffnung(tuer.id));

    // The move leaves x alone and lifts the wall to y = 40000, far from the others, so the old
    // place must be empty afterwards.
    c.verschiebeWand(w.id, w.achseStart.x, 40000); // the new start
    EXPECT_EQ(c.auswahl(alt, 100.0), std::nullopt);
    EXPECT_EQ(c.auswahl(neu, 100.0), CADAuswahl::wand(w.id));
    EXPECT_EQ(c.auswahl({neu.x + 1000, neu.y}, 100.0), CADAuswahl::oeffnung(tuer.id));
    EXPECT_TRUE(band(alt).empty());
    // The expected order matters, since vectors are compared: the wall comes before its opening.
    EXPECT_EQ(band(neu), (std::vector<CADAuswahl>{CADAuswahl::wand(w.id), CADAuswahl::oeffnung(tuer.id)}));

    // One undo returns wall and opening together. Hits must follow the restored document; a
    // position remembered from the move would still answer at the new place.
    c.rueckgaengig();
    EXPECT_EQ(c.auswahl(alt, 100.0), CADAuswahl::wand(w.id));
    EXPECT_EQ(c.auswahl(neu, 100.0), std::nullopt);
    EXPECT_EQ(band(alt), (std::vector<CADAuswahl>{CADAuswahl::wand(w.id), CADAuswahl::oeffnung(tuer.id)}));
}

} // namespace kelvo::cad::test
