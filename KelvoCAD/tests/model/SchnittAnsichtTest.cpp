// Section lines and views, elevations.
#include "KelvoCAD/geometry/CADAnsichten.hpp"
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"

#include <string>
#include <type_traits>
#include <utility>

namespace kelvo::cad {

namespace schnitt_ansicht_test {
namespace {

using R = CADSchnittAnsicht::Rechteck;

// An elevation is always made for a direction.
static_assert(!std::is_default_constructible_v<CADFassadenAnsicht>);

// The builder behind the tests below: a fresh document plus helpers that add walls and openings to
// it. Whatever they add lands on the storey and layer the document starts with, so moving that
// storey or hiding that layer affects everything built so far. The document is public and tests
// change it directly between two views to see what the change does.
struct Plan {
    CADDocument d = CADDocument::neu("Unbenannt");
    // Both ids are read from d, which has to be declared first because members are initialised in
    // declaration order. They are copies, so replacing the lists in d later does not update them.
    UUID eg = d.geschosse[0].id;
    UUID ebene = d.ebenen[0].id;

    // Returns a reference into the document's list. Tests that need the wall later copy it into a
    // value, so further insertions or edits in the document cannot change what they compare
    // against.
    Wand& wand(CADPoint a, CADPoint b, double dicke = 200, double hoehe = 2500) {
        auto w = test::wand(a, b, dicke);
        w.geschossId = eg;
        w.ebeneId = ebene;
        w.hoehe = hoehe;
        d.waende.push_back(w);
        return d.waende.bearbeiten().back();
    }
    // abstand is the distance along the wall axis from its start to the middle of the opening:
    // 2000 with a width of 1000 covers 1500 to 2500.
    Oeffnung& oeffnung(const Wand& w, OeffnungsArt art, double abstand, double breite, double hoehe,
                       double bruestung) {
        auto o = test::oeffnung(w.id, breite, hoehe);
        o.ebeneId = ebene;
        o.art = art;
        o.abstandAufAchse = abstand;
        o.bruestung = bruestung;
        d.oeffnungen.push_back(o);
        return d.oeffnungen.bearbeiten().back();
    }
    // The line is returned without being stored in the document; views take it as an argument, and
    // p.d.schnitt(id) finds it after a test has put it into d.schnitte.
    CADSchnitt schnitt(CADPoint a, CADPoint b, bool blickLinks = true) const {
        return {UUID::generate(), ebene, "A", a, b, blickLinks};
    }
};

TEST(SchnittAnsicht, LeereLinie) {
    Plan p;
    p.wand({1100, -1000}, {1100, 1000});
    // Start and end coincide at a point on the wall's face (its outline is x 1000 to 1200). A line
    // without length cuts nothing, and the optional bounds stay empty.
    const auto v = CADAnsichten::schnittAnsicht(p.d, p.schnitt({1000, 0}, {1000, 0}));
    EXPECT_EQ(v.laenge, 0);
    EXPECT_TRUE(v.schneidetNichts());
    EXPECT_FALSE(v.grenzen());
}

TEST(SchnittAnsicht, WandQuerGeschnittenUndGespiegelt) {
    Plan p;
    const Wand w = p.wand({1100, -1000}, {1100, 1000}); // outline x 1000..1200
    auto v = CADAnsichten::schnittAnsicht(p.d, p.schnitt({0, 0}, {5000, 0}));
    ASSERT_EQ(v.waende.size(), 1u);
    EXPECT_NEAR(v.waende[0].s0, 1000, 1e-9);
    EXPECT_NEAR(v.waende[0].s1, 1200, 1e-9);
    EXPECT_EQ(v.waende[0].z0, 0);
    EXPECT_EQ(v.waende[0].z1, 2500);
    EXPECT_EQ(v.waende[0].bauteilId, w.id);
    // The bounds cover the full section line, 0 to 5000, although the cut wall takes up just 1000
    // to 1200 of it.
    EXPECT_EQ(*v.grenzen(), (CADAnsichtsGrenzen{0, 5000, 0, 2500}));

    // Looking the other way measures from the far end of the line: 5000 - 1200 = 3800 and 5000 -
    // 1000 = 4000, so s0 stays the smaller value.
    const auto gespiegelt = CADAnsichten::schnittAnsicht(p.d, p.schnitt({0, 0}, {5000, 0}, false));
    EXPECT_NEAR(gespiegelt.waende[0].s0, 3800, 1e-9);
    EXPECT_NEAR(gespiegelt.waende[0].s1, 4000, 1e-9);

    // Level of the storey; a wall whose storey is gone stands at 0.
    p.d.geschosse.bearbeiten(0).hoehenlage = 2750;
    v = CADAnsichten::schnittAnsicht(p.d, p.schnitt({0, 0}, {5000, 0}));
    EXPECT_EQ(v.waende[0].z0, 2750);
    EXPECT_EQ(v.waende[0].z1, 5250);
    p.d.waende.bearbeiten(0).geschossId = UUID::generate();
    EXPECT_EQ(CADAnsichten::schnittAnsicht(p.d, p.schnitt({0, 0}, {5000, 0})).waende[0].z0, 0);
}

TEST(SchnittAnsicht, EbenenSichtbarkeit) {
    Plan p;
    const Wand w = p.wand({1100, -1000}, {1100, 1000});
    // The door's middle is 1000 along an axis that starts at y = -1000, so it sits at y = 0, right
    // where the section line crosses the wall.
    p.oeffnung(w, OeffnungsArt::tuer, 1000, 800, 2000, 0);
    const auto linie = p.schnitt({0, 0}, {5000, 0});
    EXPECT_EQ(CADAnsichten::schnittAnsicht(p.d, linie).oeffnungen.size(), 1u);
    p.d.ebenen.bearbeiten(0).sichtbar = false;
    EXPECT_TRUE(CADAnsichten::schnittAnsicht(p.d, linie).schneidetNichts());
    // A layer id that names no layer hides nothing.
    p.d.ebenen.clear();
    EXPECT_EQ(CADAnsichten::schnittAnsicht(p.d, linie).waende.size(), 1u);
}

TEST(SchnittAnsicht, LaengsUndAnEcke) {
    Plan p;
    p.wand({1000, 0}, {3000, 0});
    const auto laengs = CADAnsichten::schnittAnsicht(p.d, p.schnitt({0, 0}, {5000, 0}));
    ASSERT_EQ(laengs.waende.size(), 1u);
    // A line running along the axis cuts the wall over its whole length, 3000 - 1000 = 2000, not
    // over its thickness.
    EXPECT_NEAR(laengs.waende[0].breite(), 2000, 1e-9);
    // Touching only the corner (3000, 100) gives nothing.
    EXPECT_TRUE(CADAnsichten::schnittAnsicht(p.d, p.schnitt({2000, 1100}, {4000, -900})).schneidetNichts());
    // Two points enclose no area, so there is no piece inside, even though the segment starts on
    // one of them.
    EXPECT_FALSE(CADAnsichten::segmentInKonvexem({0, 0}, {1, 1}, {{0, 0}, {1, 0}}));
}

TEST(SchnittAnsicht, OeffnungenImSchnitt) {
    Plan p;
    const Wand w = p.wand({0, 0}, {5000, 0});
    // The middle at 300 and half the width of 500 would give -200 to 800; the part before the wall
    // start is cut off. That is why the cut at x = 700 meets the door and the one at x = 900 does
    // not.
    const Oeffnung tuer = p.oeffnung(w, OeffnungsArt::tuer, 300, 1000, 2000, 0); // footprint 0..800
    const auto quer = [&](double x) {
        return CADAnsichten::schnittAnsicht(p.d, p.schnitt({x, -1000}, {x, 1000}));
    };
    ASSERT_EQ(quer(700).oeffnungen.size(), 1u);
    EXPECT_EQ(quer(700).oeffnungen[0].rechteck.bauteilId, tuer.id);
    EXPECT_TRUE(quer(900).oeffnungen.empty());

    p.d.geschosse.bearbeiten(0).hoehenlage = 2750;
    p.oeffnung(w, OeffnungsArt::fenster, 3000, 1000, 1200, 900);
    const auto v = quer(3000);
    ASSERT_EQ(v.oeffnungen.size(), 1u);
    const auto& f = v.oeffnungen[0];
    EXPECT_EQ(f.art, OeffnungsArt::fenster);
    // Heights in the rectangle include the storey level: 2750 + 900 = 3650, and 1200 more gives
    // 4850. The sill and lintel fields checked below stay relative to the storey: 900 and 900 +
    // 1200 = 2100.
    EXPECT_EQ(f.rechteck.z0, 3650);
    EXPECT_EQ(f.rechteck.z1, 4850);
    EXPECT_EQ(f.bruestung, 900);
    EXPECT_EQ(f.sturzhoehe, 2100);
    // The line starts at y = -1000 and the wall fills y from -100 to 100, which gives 900 to 1100
    // along the line.
    EXPECT_NEAR(f.rechteck.s0, 900, 1e-9);
    EXPECT_NEAR(f.rechteck.s1, 1100, 1e-9);
}

TEST(SchnittAnsicht, DeckenUndGeschosslinien) {
    Plan p;
    // The slab fills the gap between the top of one storey and the level of the next. With a
    // height of 2500 here and the next level at 2700 it is 200 thick.
    p.d.geschosse.bearbeiten(0).geschosshoehe = 2500;
    const UUID og = UUID::generate();
    p.d.geschosse.push_back({og, "OG", 2700, 2500});
    p.wand({1100, -1000}, {1100, 1000});
    p.wand({4100, -1000}, {4100, 1000});
    const auto linie = p.schnitt({0, 0}, {5000, 0});
    auto v = CADAnsichten::schnittAnsicht(p.d, linie);
    ASSERT_EQ(v.decken.size(), 1u);
    // The slab reaches from the near side of the first cut wall to the far side of the last one,
    // bridging the space between. It is derived from storeys and walls, so it carries no part id.
    EXPECT_NEAR(v.decken[0].s0, 1000, 1e-9);
    EXPECT_NEAR(v.decken[0].s1, 4200, 1e-9);
    EXPECT_EQ(v.decken[0].z0, 2500);
    EXPECT_EQ(v.decken[0].z1, 2700);
    EXPECT_FALSE(v.decken[0].bauteilId);

    // A gap of 0.5 is too thin to give a slab.
    p.d.geschosse.bearbeiten(1).hoehenlage = 2500.5;
    EXPECT_TRUE(CADAnsichten::schnittAnsicht(p.d, linie).decken.empty());
    // The level goes back to 2700 first, so that the missing walls below are the sole reason for
    // the empty list.
    p.d.geschosse.bearbeiten(1).hoehenlage = 2700;
    for (auto& w : p.d.waende.bearbeiten())
        w.geschossId = og; // nothing cut on the lower storey
    EXPECT_TRUE(CADAnsichten::schnittAnsicht(p.d, linie).decken.empty());

    Plan s;
    // The storeys are stored out of order on purpose: the lines must come back sorted by level,
    // lowest first. They appear although this section cuts no wall.
    s.d.geschosse = CADListe<Geschoss>{{UUID::generate(), "DG", 2800, 2500},
                                       {UUID::generate(), "KG", -2600, 2400},
                                       {UUID::generate(), "EG", 0, 2800}};
    const auto linien = CADAnsichten::schnittAnsicht(s.d, s.schnitt({0, 0}, {1, 0})).geschossHoehen;
    EXPECT_EQ(linien, (std::vector<CADGeschossHoehe>{{"KG", -2600}, {"EG", 0}, {"DG", 2800}}));
}

TEST(SchnittAnsicht, GleichheitOhneGeschosslinien) {
    CADSchnittAnsicht a, b;
    a.laenge = b.laenge = 5000;
    // The chained assignment gives both views the same generated id; building the rectangle twice
    // would make them differ. Storey lines are then set on a alone and must not affect equality,
    // while the part id must.
    a.waende = b.waende = {R{1000, 1200, 0, 2500, UUID::generate()}};
    a.geschossHoehen = {{"EG", 0}};
    EXPECT_EQ(a, b);
    b.waende[0].bauteilId.reset();
    EXPECT_NE(a, b);
}

TEST(SchnittAnsicht, SchnittJSONUndSuche) {
    Plan p;
    const auto s = p.schnitt({0, 0}, {3000, 4000}, false);
    EXPECT_EQ(s.laenge(), 5000);
    const auto j = zuJSON(s);
    EXPECT_EQ(ausJSON<CADSchnitt>(j), s);
    EXPECT_EQ(j.serialized(false).find("\"id\""), 1u); // written in the stored order
    // A copy of the JSON object is edited, so j keeps all its members for comparison.
    auto ohne = *j.asObject();
    ohne.remove("blickLinks");
    EXPECT_EQ(test::fehlerVon([&] { ausJSON<CADSchnitt>(json::JSONValue(ohne)); }).pfad, "blickLinks");
    EXPECT_EQ(p.d.schnitt(s.id), nullptr);
    p.d.schnitte = CADListe<CADSchnitt>{s};
    EXPECT_EQ(*p.d.schnitt(s.id), s);
    const auto d = CADDocumentJSON::lies(CADDocumentJSON::text(p.d));
    EXPECT_EQ(d.schnitte, p.d.schnitte);
}

TEST(SchnittAnsicht, SchnittAusAllenSechsFeldernMitFesterId) {
    // Made from all six fields in the stored order, none of them with a default.
    EXPECT_FALSE(std::is_default_constructible_v<CADSchnitt>);
    // The second pair of parentheses keeps the commas of the template arguments from splitting the
    // macro's argument.
    EXPECT_FALSE((std::is_constructible_v<CADSchnitt, UUID, UUID, std::string, CADPoint, CADPoint>));
    EXPECT_TRUE((std::is_constructible_v<CADSchnitt, UUID, UUID, std::string, CADPoint, CADPoint, bool>));
    // Every field but the id can be written.
    EXPECT_FALSE((std::is_assignable_v<decltype((std::declval<CADSchnitt&>().id)), UUID>));
    // The doubled parentheses inside decltype yield an lvalue reference. With a single pair it
    // would be the plain field type, treated as a temporary, and the bool check below would fail
    // because a temporary bool cannot be assigned to.
    EXPECT_TRUE((std::is_assignable_v<decltype((std::declval<CADSchnitt&>().ebeneId)), UUID>));
    EXPECT_TRUE((std::is_assignable_v<decltype((std::declval<CADSchnitt&>().blickLinks)), bool>));

    const UUID id = UUID::generate(), ebene = UUID::generate();
    CADSchnitt s(id, ebene, "B", {0, 0}, {1000, 0}, false);
    EXPECT_EQ(s.id, id);
    EXPECT_FALSE(s.blickLinks);
    s.name = "C";
    s.ende = {2000, 0};
    s.blickLinks = true;
    EXPECT_EQ(s.id, id);
    EXPECT_EQ(s, CADSchnitt(id, ebene, "C", {0, 0}, {2000, 0}, true));
    EXPECT_NE(s, CADSchnitt(UUID::generate(), ebene, "C", {0, 0}, {2000, 0}, true));

    // Read in the stored order: the first wrong member is the one named.
    auto j = *zuJSON(s).asObject();
    // Two members are wrong at once, id by type and ebeneId by absence. The error names id, and
    // ebeneId is reported once id is repaired.
    j.set("id", json::JSONValue::number(1));
    j.remove("ebeneId");
    EXPECT_EQ(test::fehlerVon([&] { ausJSON<CADSchnitt>(json::JSONValue(j)); }).pfad, "id");
    j.set("id", json::JSONValue(id.uuidString()));
    EXPECT_EQ(test::fehlerVon([&] { ausJSON<CADSchnitt>(json::JSONValue(j)); }).pfad, "ebeneId");
    j.set("ebeneId", json::JSONValue(ebene.uuidString()));
    // An unknown member is ignored on reading.
    j.set("unbekannt", json::JSONValue(true));
    EXPECT_EQ(ausJSON<CADSchnitt>(json::JSONValue(j)), s);
}

TEST(FassadenAnsicht, VierRichtungen) {
    Plan p;
    const Wand w = p.wand({0, 0}, {5000, 0});
    const auto n = CADAnsichten::fassadenAnsicht(p.d, Himmelsrichtung::n);
    ASSERT_EQ(n.waende.size(), 1u);
    EXPECT_EQ(n.waende[0], (R{0, 5000, 0, 2500, w.id}));
    // Seen from the opposite side the horizontal axis changes sign, so 0 to 5000 becomes -5000 to
    // 0. The values are not shifted back to start at 0.
    EXPECT_EQ(CADAnsichten::fassadenAnsicht(p.d, Himmelsrichtung::s).waende[0], (R{-5000, 0, 0, 2500, w.id}));
    EXPECT_TRUE(CADAnsichten::fassadenAnsicht(p.d, Himmelsrichtung::o).waende.empty());
    EXPECT_TRUE(CADAnsichten::fassadenAnsicht(p.d, Himmelsrichtung::w).waende.empty());

    Plan q;
    q.wand({0, 0}, {3000, 3000});
    q.wand({0, 0}, {3000, 3001});
    // The wall at exactly 45° shows in all four elevations. The other, one unit steeper, shows in
    // o and w alone, hence 1 and 2. The array is indexed by the enumeration's value, so its order
    // must match Himmelsrichtung.
    const std::size_t erwartet[] = {1, 2, 1, 2}; // n, o, s, w
    for (const auto r : alleFaelle<Himmelsrichtung>())
        EXPECT_EQ(CADAnsichten::fassadenAnsicht(q.d, r).waende.size(), erwartet[static_cast<int>(r)])
            << text(r);
}

TEST(FassadenAnsicht, OeffnungenGeschosseGrenzen) {
    Plan p;
    p.d.geschosse.bearbeiten(0).hoehenlage = 2750;
    const Wand w = p.wand({0, 0}, {5000, 0});
    p.oeffnung(w, OeffnungsArt::fenster, 2000, 1000, 1200, 900);
    p.oeffnung(w, OeffnungsArt::tuer, 4800, 1000, 2000, 0); // jamb beyond the wall end
    const auto n = CADAnsichten::fassadenAnsicht(p.d, Himmelsrichtung::n);
    ASSERT_EQ(n.oeffnungen.size(), 2u);
    EXPECT_EQ(n.oeffnungen[0].rechteck.s0, 1500);
    EXPECT_EQ(n.oeffnungen[0].rechteck.s1, 2500);
    EXPECT_EQ(n.oeffnungen[0].rechteck.z0, 3650);
    EXPECT_EQ(n.oeffnungen[0].rechteck.z1, 4850);
    // 4800 + 500 = 5300: an elevation does not cut the opening off at the wall end of 5000, unlike
    // the section above.
    EXPECT_EQ(n.oeffnungen[1].rechteck.s1, 5300);
    const auto s = CADAnsichten::fassadenAnsicht(p.d, Himmelsrichtung::s);
    EXPECT_EQ(s.oeffnungen[0].rechteck.s0, -2500);
    EXPECT_EQ(s.oeffnungen[0].rechteck.s1, -1500);
    // The bounds take in the overhanging door and reach down to height 0, although the wall itself
    // starts at 2750.
    EXPECT_EQ(*n.grenzen(), (CADAnsichtsGrenzen{0, 5300, 0, 5250}));
    EXPECT_FALSE(CADFassadenAnsicht(Himmelsrichtung::o).grenzen());

    // A storey filter leaves walls out but keeps every storey line.
    p.d.geschosse.push_back({UUID::generate(), "OG", 5500, 2750});
    const auto nurOG = CADAnsichten::fassadenAnsicht(p.d, Himmelsrichtung::n, p.d.geschosse[1].id);
    EXPECT_TRUE(nurOG.waende.empty());
    EXPECT_TRUE(nurOG.oeffnungen.empty());
    EXPECT_EQ(nurOG.geschossHoehen.size(), 2u);
    EXPECT_EQ(nurOG, CADFassadenAnsicht(Himmelsrichtung::n)); // storey lines are not compared

    // Hidden layer: wall and openings gone; a missing storey: level 0.
    auto versteckt = p.d;
    // Hidden in a copy, so the wall in p.d is still visible for the last check.
    versteckt.ebenen.bearbeiten(0).sichtbar = false;
    EXPECT_EQ(CADAnsichten::fassadenAnsicht(versteckt, Himmelsrichtung::n),
              CADFassadenAnsicht(Himmelsrichtung::n));
    p.d.waende.bearbeiten(0).geschossId = UUID::generate();
    EXPECT_EQ(CADAnsichten::fassadenAnsicht(p.d, Himmelsrichtung::n).waende[0].z0, 0);
}

} // namespace
} // namespace schnitt_ansicht_test

} // namespace kelvo::cad
