// Wall nodes and corner cut-backs: boxes around openings, stubs, junction keys and T-junctions.
#include "KelvoCAD/mesh/CADSceneGraph.hpp"

#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace wand_knoten_tests {

using namespace kelvo;
using namespace kelvo::cad;
namespace SG = kelvo::cad::CADSceneGraph;

// Stretches and corner cut-backs are made with their values.
static_assert(!std::is_default_constructible_v<SG::Intervall>);
static_assert(!std::is_default_constructible_v<SG::EckStumpf>);
static_assert(!std::is_default_constructible_v<SG::AchsenAusrichtung>);

namespace {

struct Kasten {
    double breite, hoehe, laenge, x, y, z;
    std::string name;
    const CADSzenenMaterial* material;
};

// Flattens a wall node into plain values the tests can compare. Position comes from elements 12 to
// 14 of each child's transform, and only the first material is read. A child that isn't a box is
// recorded as a failure, but the loop carries on.
std::vector<Kasten> kaesten(const CADSzenenKnoten& k) {
    std::vector<Kasten> aus;
    for (const auto& c : k.kinder) {
        const auto& g = *c.geometrie;
        EXPECT_EQ(g.art, CADSzenenGeometrie::Art::quader);
        aus.push_back({g.breite, g.hoehe, g.laenge, c.transform[12], c.transform[13], c.transform[14], c.name,
                       g.materialien.at(0).get()});
    }
    return aus;
}

// Height is fixed at 2500, so a wall's base, top and opening heights in these tests follow from
// that one number.
Wand wand(CADPoint a, CADPoint b, double dicke = 240, WandAusrichtung ausrichtung = WandAusrichtung::mittig) {
    Wand w(UUID::generate(), UUID(), UUID(), a, b, dicke, 2500, ausrichtung, "", "vollwand");
    return w;
}

// Takes the sill before the height, while the constructor called here wants the height first;
// swapping them compiles without complaint.
Oeffnung oeffnung(double mitte, double breite, double bruestung, double hoehe,
                  OeffnungsArt art = OeffnungsArt::fenster) {
    Oeffnung o(UUID::generate(), std::nullopt, UUID(), mitte, breite, hoehe, bruestung, art,
               AnschlagSeite::links, false, std::nullopt, std::nullopt);
    return o;
}

// The 3000 is the level the boxes stand on: each z expected below is 3000 plus a height within the
// wall.
const Geschoss geschoss{UUID::generate(), "EG", 3000, 2750};

// Builds the node and returns its boxes. Use it only where a node must exist: a missing one fails
// the test here and gives an empty list, the same result as a node without children. Cases that
// expect no node call wandKnoten directly.
std::vector<Kasten> gebaut(const Wand& w, const std::vector<Oeffnung>& o = {},
                           const std::optional<SG::EckPaar>& eck = std::nullopt) {
    const auto k = SG::wandKnoten(w, o, geschoss, CADSceneMaterialien::wand(), eck);
    EXPECT_TRUE(k);
    if (!k) return {};
    EXPECT_EQ(k->name, w.id.uuidString());
    return kaesten(*k);
}

} // namespace

TEST(WandKnoten, VollerKastenUndAusrichtung) {
    const auto k = gebaut(wand({0, 0}, {5000, 0}));
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].breite, 5000);
    EXPECT_EQ(k[0].hoehe, 2500);
    EXPECT_EQ(k[0].laenge, 240);
    // Positions are box centres: 2500 is half the length, and z is 3000 + 2500 / 2 = 4250.
    EXPECT_EQ(k[0].x, 2500);
    EXPECT_EQ(k[0].y, 0);
    EXPECT_EQ(k[0].z, 4250);
    EXPECT_EQ(k[0].material, CADSceneMaterialien::wand().get());
    // Right of the axis looking from start to end is −y here.
    EXPECT_NEAR(gebaut(wand({0, 0}, {5000, 0}, 240, WandAusrichtung::rechts))[0].y, -120, 1e-3);
    EXPECT_NEAR(gebaut(wand({0, 0}, {5000, 0}, 240, WandAusrichtung::links))[0].y, 120, 1e-3);

    auto w = wand({0, 0}, {5000, 0});
    // Zeroes one measure at a time in a fresh copy, so each must be enough on its own to give no
    // node.
    for (double Wand::*mass : {&Wand::hoehe, &Wand::dicke}) {
        auto kaputt = w;
        kaputt.*mass = 0;
        EXPECT_FALSE(SG::wandKnoten(kaputt, {}, geschoss, CADSceneMaterialien::wand(), std::nullopt));
    }
    EXPECT_FALSE(
        SG::wandKnoten(wand({1, 1}, {1, 1}), {}, geschoss, CADSceneMaterialien::wand(), std::nullopt));
}

TEST(WandKnoten, FensterTuerUndDurchgang) {
    const auto w = wand({0, 0}, {5000, 0});
    // Centred at 2000 and 1000 wide, the window takes [1500, 2500] of the axis. That leaves solids
    // of 1500 and 2500, with centres at 750 and 3750.
    const auto fenster = oeffnung(2000, 1000, 900, 1200);
    const auto k = gebaut(w, {fenster});
    ASSERT_EQ(k.size(), 5u);
    EXPECT_EQ(k[0].breite, 1500);
    EXPECT_EQ(k[0].x, 750);
    EXPECT_EQ(k[1].breite, 2500);
    EXPECT_EQ(k[1].x, 3750);
    // parapet, lintel, pane
    EXPECT_EQ(k[2].hoehe, 900);
    // The parapet runs from 0 to 900, centre 450. The lintel fills 2100 to 2500, so it is 400 high
    // with its centre at 2300; both are raised by 3000.
    EXPECT_EQ(k[2].z, 3450);
    EXPECT_EQ(k[3].hoehe, 400);
    EXPECT_EQ(k[3].z, 5300);
    EXPECT_EQ(k[4].breite, 1000);
    EXPECT_EQ(k[4].hoehe, 1200);
    EXPECT_EQ(k[4].laenge, 30);
    EXPECT_EQ(k[4].name, fenster.id.uuidString());
    EXPECT_EQ(k[4].material, CADSceneMaterialien::oeffnung().get());
    // Only the pane carries a name, the opening's id; the four wall pieces stay unnamed.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(k[i].name.empty());

    const auto tuer = gebaut(w, {oeffnung(2000, 1000, 0, 2100, OeffnungsArt::tuer)});
    ASSERT_EQ(tuer.size(), 4u); // two solids, lintel, pane
    EXPECT_EQ(tuer[2].hoehe, 400);
    // A passage gets no pane, so the two solids and the lintel remain.
    const auto durchgang = gebaut(w, {oeffnung(2000, 1000, 0, 2100, OeffnungsArt::durchgang)});
    EXPECT_EQ(durchgang.size(), 3u);
    // The opening would reach 900 + 2000 = 2900, above the wall's top at 2500, so its pane is cut
    // to 1600.
    const auto hoch = gebaut(w, {oeffnung(2000, 1000, 900, 2000)});
    ASSERT_EQ(hoch.size(), 4u); // no lintel
    EXPECT_EQ(hoch[3].hoehe, 1600);

    // The pane is 30 thick unless the wall is thinner; here it takes the wall's 20.
    EXPECT_EQ(gebaut(wand({0, 0}, {5000, 0}, 20), {fenster})[4].laenge, 20);
    // At the start the opening takes only [0, 500]; beyond the axis it gives nothing.
    const auto amAnfang = gebaut(w, {oeffnung(0, 1000, 900, 1200)});
    EXPECT_EQ(amAnfang[0].breite, 4500);
    EXPECT_EQ(amAnfang[1].breite, 500);
    EXPECT_EQ(gebaut(w, {oeffnung(6000, 1000, 900, 1200)}).size(), 1u);
}

TEST(WandKnoten, BasisVersatzUndKaestenOhneGroesse) {
    auto w = wand({0, 0}, {5000, 0});
    w.basisVersatz = 300;
    const auto k = gebaut(w, {oeffnung(2000, 1000, 200, 1200)});
    ASSERT_EQ(k.size(), 4u); // no parapet: the sill lies below the base
    // The offset raises the base and leaves the top at 2500: height 2500 - 300 = 2200, centre 300
    // + 1100 = 1400.
    EXPECT_EQ(k[0].hoehe, 2200);
    EXPECT_EQ(k[0].z, 3000 + 1400);
    EXPECT_EQ(k[3].z, 3000 + 200 + 600); // pane from the sill
    // A base at or above the top gives no inverted boxes.
    w.basisVersatz = 2500;
    // Unlike a height of zero, this still gives a node, which gebaut checks; it just has no
    // children.
    EXPECT_TRUE(gebaut(w).empty());
    w.basisVersatz = 3000;
    EXPECT_TRUE(gebaut(w).empty());
}

TEST(WandKnoten, RueckbauUndStuempfe) {
    const auto w = wand({0, 0}, {5000, 0});
    SG::EckPaar nurRueckbau{SG::EckStumpf{120, {}}, std::nullopt};
    auto k = gebaut(w, {}, nurRueckbau);
    ASSERT_EQ(k.size(), 1u);
    // The main box now runs from 120 to 5000: 4880 long, centre 2560.
    EXPECT_EQ(k[0].breite, 4880);
    EXPECT_EQ(k[0].x, 2560);
    // A stub fills the cut-off length over part of the thickness. Its span is measured across the
    // axis, positive to the right, so {0, 120} lies at y from -120 to 0.
    SG::EckPaar mitStumpf{SG::EckStumpf{120, {{0, 120}}}, std::nullopt};
    k = gebaut(w, {}, mitStumpf);
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[1].breite, 120);
    EXPECT_EQ(k[1].laenge, 120);
    EXPECT_EQ(k[1].x, 60);
    EXPECT_EQ(k[1].y, -60);
    // Cut back over the whole length: no main segment, the stubs still stand.
    SG::EckPaar ganz{SG::EckStumpf{2500, {{0, 120}}}, SG::EckStumpf{2500, {{-120, 0}}}};
    k = gebaut(w, {}, ganz);
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].breite, 2500);
    EXPECT_EQ(k[1].y, 60);
}

TEST(EckStuempe, Schluessel) {
    // Keys count steps of 0.5 mm, rounded to the nearest: 1000.2 / 0.5 = 2000.4 gives 2000, and
    // -0.3 / 0.5 = -0.6 gives -1.
    EXPECT_EQ(SG::schluessel({1000.2, -0.3}), "2000:-1");
    EXPECT_EQ(SG::schluessel({0, 0}), SG::schluessel({0.2, 0.2}));
    EXPECT_EQ(SG::schluessel({0.24, 0}), "0:0");
    EXPECT_EQ(SG::schluessel({0.26, 0}), "1:0");
    EXPECT_FALSE(SG::schluessel({NAN, 0}));
    EXPECT_FALSE(SG::schluessel({0, INFINITY}));
    EXPECT_FALSE(SG::schluessel({1e300, 0}));
}

namespace {

struct Grundriss {
    CADDocument d = CADDocument::neu("Unbenannt");
    // Puts the wall on the first storey and layer, so walls can join unless a test changes that.
    // The reference points to the document's own wall; tests that need just the id take a copy.
    Wand& neu(CADPoint a, CADPoint b, double dicke = 240, WandAusrichtung aus = WandAusrichtung::mittig) {
        auto w = wand(a, b, dicke, aus);
        w.geschossId = d.geschosse[0].id;
        w.ebeneId = d.ebenen[0].id;
        d.waende.push_back(w);
        return d.waende.bearbeiten(d.waende.size() - 1);
    }
};

} // namespace

TEST(EckStuempe, LEckenUndGleicherAnfang) {
    Grundriss g;
    const auto w1 = g.neu({-4000, 0}, {0, 0});
    const auto w2 = g.neu({0, 0}, {0, 3000});
    auto karte = SG::eckStuempe(g.d);
    ASSERT_EQ(karte.size(), 1u);
    // The ending wall gives way by half the other's thickness, 240 / 2 = 120. The other wall
    // starts at y = 0 and covers only the left half of the removed piece, so a stub fills the
    // right half.
    EXPECT_EQ(karte[w1.id], (SG::EckPaar{std::nullopt, SG::EckStumpf{120, {{0, 120}}}}));
    EXPECT_FALSE(karte.contains(w2.id));

    Grundriss innen;
    const auto a = innen.neu({0, 0}, {4000, 0}, 240, WandAusrichtung::links);
    innen.neu({4000, 0}, {4000, 3000}, 240, WandAusrichtung::links);
    karte = SG::eckStuempe(innen.d);
    ASSERT_EQ(karte.size(), 1u);
    // Both bodies lie to the left of their axes, so the second wall covers the whole removed piece
    // and no stub is needed.
    EXPECT_EQ(karte[a.id], (SG::EckPaar{std::nullopt, SG::EckStumpf{120, {}}}));

    Grundriss beideAnfang;
    const auto p = beideAnfang.neu({0, 0}, {4000, 0});
    const auto q = beideAnfang.neu({0, 0}, {0, 4000});
    karte = SG::eckStuempe(beideAnfang.d);
    ASSERT_EQ(karte.size(), 1u);
    // When both walls start at the junction, the one with the greater id string is shortened. Ids
    // are random, so the test works out which one that is.
    const auto& gekuerzt = p.id.uuidString() < q.id.uuidString() ? q : p;
    ASSERT_TRUE(karte[gekuerzt.id].anfang);
    EXPECT_FALSE(karte[gekuerzt.id].ende);
}

TEST(EckStuempe, TStossUndGrenzen) {
    struct Fall {
        double versatz;     // of the ending wall's end from the crossed axis
        double kreuzLaenge; // the crossed wall runs from x = 0 to this
        bool gekuerzt;
    };
    // An end 0.4 from the axis still joins, one 0.6 away doesn't. In the last case the crossed
    // wall ends 0.3 past the joint: too close to its end for a T-junction, yet 3000 and 3000.3
    // have different keys, so it is no corner either.
    for (const Fall f :
         {Fall{0, 6000, true}, Fall{0.4, 6000, true}, Fall{0.6, 6000, false}, Fall{0, 3000.3, false}}) {
        Grundriss g;
        g.neu({0, 0}, {f.kreuzLaenge, 0}, 300);
        const auto w = g.neu({3000, 4000}, {3000, f.versatz});
        const auto karte = SG::eckStuempe(g.d);
        EXPECT_EQ(karte.contains(w.id), f.gekuerzt) << f.versatz << " " << f.kreuzLaenge;
        if (f.gekuerzt) {
            // Half of the crossed wall's 300. That wall runs on to both sides, so nothing is left
            // for a stub to fill.
            EXPECT_EQ(karte.at(w.id).ende, (SG::EckStumpf{150, {}}));
        }
    }
}

// Many ends on one long wall, which spans thousands of the other walls' cells: each end
// finds it; walls drawn densely side by side find only the walls their ends touch.
TEST(EckStuempe, VieleEndenAnEinerLangenWand) {
    Grundriss g;
    const auto lang = g.neu({0, 0}, {1e7, 0}, 300);
    std::vector<UUID> enden;
    for (int i = 0; i < 5000; ++i)
        enden.push_back(g.neu({2000.0 * i + 1000, 1000}, {2000.0 * i + 1000, 0}).id);
    // These walls are 200 thick but only 10 apart, so their bodies overlap heavily. No end touches
    // another axis, and the size check below fails if any of them gets an entry.
    for (int i = 0; i < 200; ++i)
        g.neu({10.0 * i, -5000}, {10.0 * i, -4000}, 200);
    const auto karte = SG::eckStuempe(g.d);
    ASSERT_EQ(karte.size(), enden.size());
    for (const auto& id : enden)
        EXPECT_EQ(karte.at(id), (SG::EckPaar{std::nullopt, SG::EckStumpf{150, {}}}));
    EXPECT_FALSE(karte.contains(lang.id));
}

TEST(EckStuempe, WinkelDickeGeschossUndEbene) {
    const double s60 = std::sin(M_PI / 3);
    struct Fall {
        CADPoint ende2;
        double dicke1, dicke2;
        std::optional<double> rueckbau;
    };
    const Fall faelle[] = {
        {{8000, 0}, 240, 240, std::nullopt},                                // collinear
        {{4000 + 3000 * std::cos(M_PI / 6), 1500}, 240, 240, std::nullopt}, // 30 degrees
        {{4000 + 3000 * 0.5, 3000 * s60}, 240, 200, 100 / s60},             // 60 degrees
    };
    for (const auto& f : faelle) {
        Grundriss g;
        const auto w1 = g.neu({0, 0}, {4000, 0}, f.dicke1);
        g.neu({4000, 0}, f.ende2, f.dicke2);
        const auto karte = SG::eckStuempe(g.d);
        if (!f.rueckbau) {
            EXPECT_TRUE(karte.empty());
            continue;
        }
        ASSERT_TRUE(karte.contains(w1.id));
        EXPECT_NEAR(karte.at(w1.id).ende->rueckbau, *f.rueckbau, 1e-9);
    }
    // A 100 mm wall against a 300 mm wall keeps its length.
    Grundriss kurz;
    kurz.neu({0, 0}, {0, 3000}, 300);
    // Half of 300 would take 150 from a wall only 100 long.
    kurz.neu({-100, 1500}, {0, 1500}, 240);
    EXPECT_TRUE(SG::eckStuempe(kurz.d).empty());

    Grundriss zwei;
    zwei.neu({-4000, 0}, {0, 0});
    // Held by reference, because the storey must change on the wall inside the document.
    auto& oben = zwei.neu({0, 0}, {0, 3000});
    oben.geschossId = UUID::generate();
    EXPECT_TRUE(SG::eckStuempe(zwei.d).empty());

    Grundriss versteckt;
    versteckt.neu({-4000, 0}, {0, 0});
    versteckt.neu({0, 0}, {0, 3000});
    // Layer 0 is the one neu assigns, so this hides both walls.
    versteckt.d.ebenen.bearbeiten(0).sichtbar = false;
    EXPECT_TRUE(SG::eckStuempe(versteckt.d).empty());
}

} // namespace wand_knoten_tests
