// Roofs over a plan outline: eaves, valleys, pieces and regions, lines, faces and measures.
#include "geometry/CADDach.hpp"

#include "geometry/CADGeometrie.hpp"
#include "model/CADDocument.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kelvo;
using namespace kelvo::cad;
using Polygon = CADDach::Polygon;

namespace {

const Polygon rechteck{{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}};
const Polygon lForm{{0, 0}, {20000, 0}, {20000, 10000}, {10000, 10000}, {10000, 20000}, {0, 20000}};

CADDach polygonDach(CADDach::Form form, Polygon umriss, double richtung = 0, double neigung = 45) {
    CADDach d;
    d.id = UUID::generate();
    d.geschossId = UUID::generate();
    d.form = form;
    d.mitte = {5000, 3000};
    d.richtungGrad = richtung;
    d.neigungGrad = neigung;
    d.polygonUmriss = std::move(umriss);
    return d;
}

void erwartePunkt(const CADPoint& p, double x, double y, double tol = 1e-4) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// Same ring up to the starting point, within tol.
bool gleicherRing(const Polygon& a, const Polygon& b, double tol = 1e-6) {
    if (a.size() != b.size()) return false;
    for (std::size_t s = 0; s < a.size(); ++s) {
        bool ok = true;
        for (std::size_t i = 0; i < a.size() && ok; ++i)
            ok = a[(i + s) % a.size()].abstand(b[i]) < tol;
        if (ok) return true;
    }
    return false;
}

} // namespace

TEST(CADPolygonDachKanten, PitchedEdgesByForm) {
    using F = CADDach::Form;
    EXPECT_FALSE(polygonDach(F::walmdach, {{0, 0}, {1, 0}, {0, 1}}).polygonKanten());
    EXPECT_EQ(polygonDach(F::walmdach, {{0, 0}, {0, 1}, {1, 0}}).normiert(),
              (Polygon{{1, 0}, {0, 1}, {0, 0}}));

    const auto geneigt = [](const CADDach& d) {
        std::vector<bool> g;
        const auto kanten = d.polygonKanten();
        for (const auto& k : *kanten)
            g.push_back(k.geneigt);
        return g;
    };
    const auto sattel = polygonDach(F::satteldach, rechteck);
    EXPECT_EQ(geneigt(sattel), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ((*sattel.polygonKanten())[0].wSchnitt, -3000);
    EXPECT_EQ((*sattel.polygonKanten())[2].wSchnitt, 3000);
    EXPECT_EQ(geneigt(polygonDach(F::krueppelwalm, rechteck)), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(geneigt(polygonDach(F::walmdach, rechteck)), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(geneigt(polygonDach(F::pultdach, rechteck)), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(geneigt(polygonDach(F::satteldach, rechteck, 90)),
              (std::vector<bool>{false, true, false, true}));
    EXPECT_FALSE(polygonDach(F::satteldach, rechteck, 45).polygonKanten());

    // Clockwise input is reversed; its edges start at (10000, 0).
    const auto cw = polygonDach(F::satteldach, {{0, 0}, {0, 6000}, {10000, 6000}, {10000, 0}});
    EXPECT_EQ(cw.normiert(), (Polygon{{10000, 0}, {10000, 6000}, {0, 6000}, {0, 0}}));
    EXPECT_EQ((*cw.polygonKanten())[0].a, (CADPoint{10000, 0}));
}

TEST(CADPolygonDachKanten, AlignmentAndEaveDistance) {
    using F = CADDach::Form;
    EXPECT_TRUE(polygonDach(F::satteldach, rechteck, 0).polygonAchsparallel());
    EXPECT_TRUE(polygonDach(F::satteldach, rechteck, 90).polygonAchsparallel());
    EXPECT_FALSE(polygonDach(F::satteldach, rechteck, 30).polygonAchsparallel());
    Polygon gedreht;
    const double w = 30 * M_PI / 180;
    for (const auto& p : rechteck)
        gedreht.push_back({p.x * std::cos(w) - p.y * std::sin(w), p.x * std::sin(w) + p.y * std::cos(w)});
    EXPECT_TRUE(polygonDach(F::satteldach, gedreht, 30).polygonAchsparallel());

    const auto d = polygonDach(F::satteldach, rechteck);
    const auto k = *d.polygonKanten();
    EXPECT_NEAR(d.polygonTraufabstand({5000, 3000}, k), 3000, 1e-9);
    EXPECT_NEAR(d.polygonTraufabstand({5000, -1000}, k), -1000, 1e-9);
    EXPECT_NEAR(d.polygonTraufabstand({12000, 3000}, k), 3000, 1e-9);
}

TEST(CADPolygonDachKehlen, LShapeFacet) {
    EXPECT_TRUE(polygonDach(CADDach::Form::walmdach, rechteck).polygonKehlen().empty());
    const auto d = polygonDach(CADDach::Form::walmdach, lForm);
    const auto kanten = *d.polygonKanten();
    const auto ecken = d.polygonReflexEcken(kanten);
    ASSERT_EQ(ecken.size(), 1u);
    EXPECT_EQ(ecken[0].punkt, (CADPoint{10000, 10000}));
    EXPECT_EQ(ecken[0].kanten, (std::pair<std::size_t, std::size_t>{2, 3}));
    erwartePunkt(ecken[0].von, 0, -1, 1e-12);
    erwartePunkt(ecken[0].bis, -1, 0, 1e-12);

    const auto roh = *d.kehlFacette(ecken[0], kanten);
    const auto kehlen = d.polygonKehlen();
    ASSERT_EQ(kehlen.size(), 1u);
    const auto& f = kehlen[0];
    ASSERT_EQ(f.size(), 10u);
    EXPECT_EQ(f, roh); // the clipping leaves it unchanged
    erwartePunkt(f[0], 10000, 10000);
    erwartePunkt(f[1], 10000, 5000);
    erwartePunkt(f[2], 9289.3219, 5025.2532);
    erwartePunkt(f[5], 5857.8644, 5857.8644);
    erwartePunkt(f[8], 5025.2532, 9289.3219);
    erwartePunkt(f[9], 5000, 10000);
}

TEST(CADPolygonDachStuecke, RegionsOfRectangles) {
    const auto sattel = *polygonDach(CADDach::Form::satteldach, rechteck).polygonRegionen();
    ASSERT_EQ(sattel.size(), 2u);
    EXPECT_EQ(sattel[0].kante, 0u);
    EXPECT_TRUE(gleicherRing(sattel[0].polygon, {{0, 0}, {10000, 0}, {10000, 3000}, {0, 3000}}));
    EXPECT_EQ(sattel[1].kante, 2u);
    EXPECT_TRUE(gleicherRing(sattel[1].polygon, {{10000, 3000}, {10000, 6000}, {0, 6000}, {0, 3000}}));

    const auto walm = *polygonDach(CADDach::Form::walmdach, rechteck).polygonRegionen();
    ASSERT_EQ(walm.size(), 4u);
    EXPECT_TRUE(gleicherRing(walm[0].polygon, {{0, 0}, {10000, 0}, {7000, 3000}, {3000, 3000}}));
    EXPECT_TRUE(gleicherRing(walm[1].polygon, {{10000, 0}, {10000, 6000}, {7000, 3000}}));
    EXPECT_TRUE(gleicherRing(walm[2].polygon, {{10000, 6000}, {0, 6000}, {3000, 3000}, {7000, 3000}}));
    EXPECT_TRUE(gleicherRing(walm[3].polygon, {{0, 6000}, {0, 0}, {3000, 3000}}));

    const auto pult = *polygonDach(CADDach::Form::pultdach, rechteck).polygonRegionen();
    ASSERT_EQ(pult.size(), 1u);
    EXPECT_TRUE(gleicherRing(pult[0].polygon, rechteck));

    const auto stufe =
        *polygonDach(CADDach::Form::satteldach,
                     {{0, 0}, {10000, 0}, {10000, 2000}, {20000, 2000}, {20000, 8000}, {0, 8000}})
             .polygonRegionen();
    ASSERT_EQ(stufe.size(), 3u);
    EXPECT_TRUE(gleicherRing(stufe[0].polygon, {{0, 0}, {10000, 0}, {10000, 4000}, {0, 4000}}));
    EXPECT_TRUE(gleicherRing(stufe[1].polygon, {{10000, 2000}, {20000, 2000}, {20000, 5000}, {10000, 5000}}));
    EXPECT_TRUE(
        gleicherRing(stufe[2].polygon,
                     {{0, 4000}, {10000, 4000}, {10000, 5000}, {20000, 5000}, {20000, 8000}, {0, 8000}}));
}

TEST(CADPolygonDachStuecke, InnerPiecesAndInnerOutline) {
    const auto sattel = polygonDach(CADDach::Form::satteldach, rechteck);
    const auto s = CADDach::vereinige(sattel.polygonInnenStuecke(1000));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(gleicherRing(s[0], {{0, 1000}, {10000, 1000}, {10000, 5000}, {0, 5000}}));
    const auto walm = polygonDach(CADDach::Form::walmdach, rechteck);
    EXPECT_TRUE(
        gleicherRing(walm.innenRechteck(1000), {{1000, 1000}, {9000, 1000}, {9000, 5000}, {1000, 5000}}));
    EXPECT_EQ(walm.polygonInnenStuecke(0), std::vector<Polygon>{rechteck});
    EXPECT_EQ(walm.innenRechteck(-1), rechteck);
}

TEST(CADPolygonDachStuecke, LShapeRegionsStopAtTheValley) {
    const auto d = polygonDach(CADDach::Form::walmdach, lForm);
    const auto regionen = *d.polygonRegionen();
    const auto facette = d.polygonKehlen()[0];
    // The regions of edge 0 and edge 5 reach the facet's polyline from (10000, 5000) to (5000, 10000).
    for (const std::size_t kante : {std::size_t{0}, std::size_t{5}}) {
        const auto it =
            std::find_if(regionen.begin(), regionen.end(), [&](const auto& r) { return r.kante == kante; });
        ASSERT_NE(it, regionen.end());
        const CADPoint ziel = kante == 0 ? CADPoint{10000, 5000} : CADPoint{5000, 10000};
        EXPECT_TRUE(std::any_of(it->polygon.begin(), it->polygon.end(),
                                [&](const CADPoint& p) { return p.abstand(ziel) < 1e-3; }));
    }
    // No region overlaps the facet: regions and facet add up to the plan area.
    double summe = CADGeometrie::polygonFlaeche(facette);
    for (const auto& r : regionen)
        summe += CADGeometrie::polygonFlaeche(r.polygon);
    EXPECT_NEAR(summe, 300e6, 1e-3);
}

TEST(CADPolygonDachMasse, RectanglesByForm) {
    const double flaeche = 60.0 / std::cos(M_PI / 4);
    struct Fall {
        CADDach::Form form;
        std::size_t linien;
        double volumen;
    };
    for (const Fall& f : {Fall{CADDach::Form::satteldach, 1, 90}, Fall{CADDach::Form::walmdach, 5, 72},
                          Fall{CADDach::Form::pultdach, 0, 180}}) {
        const auto d = polygonDach(f.form, rechteck);
        EXPECT_EQ(d.polygonFirstUndGrate().size(), f.linien) << static_cast<int>(f.form);
        EXPECT_NEAR(d.polygonDachflaeche(), flaeche, 1e-7);
        EXPECT_NEAR(d.dachflaecheQuadratmeter(), flaeche, 1e-7);
        EXPECT_NEAR(d.polygonVolumenKoerper(), f.volumen, 1e-6);
    }
    const auto sattel = polygonDach(CADDach::Form::satteldach, rechteck).polygonFirstUndGrate();
    erwartePunkt(sattel[0].first, 0, 3000);
    erwartePunkt(sattel[0].second, 10000, 3000);
    const auto walm = polygonDach(CADDach::Form::walmdach, rechteck).polygonFirstUndGrate();
    erwartePunkt(walm[0].first, 0, 0);
    erwartePunkt(walm[0].second, 3000, 3000);
    erwartePunkt(walm[1].first, 0, 6000);
    erwartePunkt(walm[2].first, 3000, 3000);
    erwartePunkt(walm[2].second, 7000, 3000);
    erwartePunkt(walm[3].first, 7000, 3000);
    erwartePunkt(walm[4].first, 7000, 3000);

    // Volume of the whole roof adds the part below the eaves.
    auto mitTraufe = polygonDach(CADDach::Form::satteldach, rechteck);
    mitTraufe.traufhoeheMm = 1000;
    EXPECT_NEAR(mitTraufe.volumenKubikmeter(), 60 + 90, 1e-6);
    EXPECT_NEAR(mitTraufe.grundflaecheQuadratmeter(), 60, 1e-9);
}

TEST(CADPolygonDachMasse, LShapeWorkedValues) {
    const auto d = polygonDach(CADDach::Form::walmdach, lForm);
    const auto linien = d.polygonFirstUndGrate();
    EXPECT_EQ(linien.size(), 17u);
    EXPECT_TRUE(std::any_of(linien.begin(), linien.end(), [](const auto& l) {
        return l.first.abstand({0, 0}) < 1e-3 && l.second.abstand({5857.8644, 5857.8644}) < 1e-3;
    }));
    EXPECT_NEAR(d.polygonDachflaeche(), 424.3500565, 1e-6);
    EXPECT_NEAR(d.polygonVolumenKoerper(), 677.3057105, 1e-6);
    EXPECT_TRUE(std::is_sorted(linien.begin(), linien.end(), [](const auto& a, const auto& b) {
        return a.first.x != b.first.x ? a.first.x < b.first.x : a.first.y < b.first.y;
    }));
}

TEST(CADPolygonDachFlaechen, PultFacesOnStorey) {
    auto d = polygonDach(CADDach::Form::pultdach, rechteck, 0, 30);
    d.traufhoeheMm = 2500;
    CADDocument doc;
    Geschoss g;
    g.id = d.geschossId;
    g.hoehenlage = 3000;
    doc.geschosse.push_back(g);
    const auto flaechen = *CADDach::polygonFlaechen3D(d, doc);
    const double oben = 5500 + 6000 * std::tan(M_PI / 6);
    EXPECT_NEAR(oben, 8964.1016, 1e-4);
    // One roof face, three gable faces, the bottom.
    ASSERT_EQ(flaechen.size(), 5u);
    double maxZ = 0;
    for (const auto& p : flaechen[0])
        maxZ = std::max(maxZ, p.z);
    EXPECT_NEAR(maxZ, oben, 1e-6);
    const auto& giebel = flaechen[1]; // edge (10000, 0) → (10000, 6000)
    ASSERT_EQ(giebel.size(), 4u);
    EXPECT_EQ(giebel[0], (CADPoint3D{10000, 0, 5500}));
    EXPECT_EQ(giebel[1], (CADPoint3D{10000, 6000, 5500}));
    EXPECT_NEAR(giebel[2].z, oben, 1e-6);
    EXPECT_NEAR(giebel[3].z, 5500, 1e-9);
    EXPECT_NEAR(flaechen[2][2].z, oben, 1e-6); // high side
    EXPECT_NEAR(flaechen[2][3].z, oben, 1e-6);
    EXPECT_EQ(flaechen[4].size(), 4u);
    EXPECT_EQ(flaechen[4][0], (CADPoint3D{0, 6000, 5500}));

    // Missing storey: level 0; gable faces of a gable roof lie flat.
    const auto sattel =
        *CADDach::polygonFlaechen3D(polygonDach(CADDach::Form::satteldach, rechteck), CADDocument{});
    ASSERT_EQ(sattel.size(), 5u); // two faces, two gable faces, bottom
    for (const std::size_t i : {std::size_t{2}, std::size_t{3}})
        for (const auto& p : sattel[i])
            EXPECT_NEAR(p.z, 0, 1e-9);
    EXPECT_FALSE(
        CADDach::polygonFlaechen3D(polygonDach(CADDach::Form::satteldach, rechteck, 45), CADDocument{}));
}

TEST(CADPolygonDachMasse, InvalidOutlineFallsBackToForm) {
    auto d = polygonDach(CADDach::Form::satteldach, rechteck, 45);
    d.laenge = 10000;
    d.breite = 6000;
    d.mitte = {0, 0};
    EXPECT_FALSE(d.polygonKanten());
    EXPECT_EQ(d.grundriss().size(), 4u);
    EXPECT_NEAR(CADGeometrie::polygonFlaeche(d.grundriss()), 60e6, 1e-3);
    EXPECT_NEAR(d.polygonDachflaeche(), 60 / std::cos(M_PI / 4), 1e-7);
    EXPECT_EQ(d.polygonVolumenKoerper(), 0);
    EXPECT_TRUE(d.polygonFirstUndGrate().empty());
}

// Notches must not hand an arm to an eave that lies in front of it: volumes stay positive and match
// the pieces' plan area.
TEST(CADPolygonDachStuecke, UShapeVolumeIsNotNegative) {
    const Polygon u{{0, 0},        {30000, 0},    {30000, 20000}, {20000, 20000},
                    {20000, 8000}, {10000, 8000}, {10000, 20000}, {0, 20000}};
    const auto d = polygonDach(CADDach::Form::walmdach, u);
    EXPECT_GT(d.polygonVolumenKoerper(), 0);
    const auto kanten = *d.polygonKanten();
    const auto regionen = *d.polygonRegionen();
    for (const auto& r : regionen) {
        const auto& k = kanten[r.kante];
        for (const auto& p : r.polygon)
            EXPECT_GE(k.innen.x * p.x + k.innen.y * p.y - k.c, -1e-3);
    }
}

TEST(CADPolygonDachMasse, LivingAreaShareMatchesTheRectangleRoof) {
    const Polygon umriss{{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
    auto d = polygonDach(CADDach::Form::satteldach, umriss);
    d.traufhoeheMm = 500;
    EXPECT_NEAR(d.woflvFlaeche(umriss), 60, 1e-6);
    auto walm = polygonDach(CADDach::Form::walmdach, lForm);
    walm.traufhoeheMm = 500;
    // Hip roof over the L: the strip within 500 mm of the eaves counts nothing, 500–1500 half.
    const double share = walm.woflvFlaeche(lForm);
    EXPECT_GT(share, 0);
    EXPECT_LT(share, 300);

    CADDocument doc;
    d.geschossId = UUID::generate();
    doc.daecher = CADListe<CADRohElement>{CADRohElement{zuJSON(d)}};
    Raum raum;
    raum.geschossId = d.geschossId;
    raum.umriss = umriss;
    raum.lichteHoehe = 2500;
    EXPECT_NEAR(woflvFlaecheUnterDaechern(raum, doc), 60, 1e-6);
    // The L-shaped room under the hip roof: the same share as the roof gives its own outline.
    walm.geschossId = d.geschossId;
    doc.daecher = CADListe<CADRohElement>{CADRohElement{zuJSON(walm)}};
    raum.umriss = lForm;
    EXPECT_NEAR(woflvFlaecheUnterDaechern(raum, doc), share, 1e-3);
}
