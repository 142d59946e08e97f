// Orientation aids: size from the model extent, the grid's spacing, area and line cap, the arrows.
#include "KelvoCAD/scene/CADKSAnzeige.hpp"

#include "KelvoCAD/tests/scene/SzenenHaus.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

using namespace szenentest;
namespace KS = kelvo::cad::CADKSAnzeige;

namespace {

static_assert(!std::is_default_constructible_v<KS::Ausdehnung>);

// The largest coordinate along one axis over all vertices under the node, in the node's parent frame.
float groesste(const CADSzenenKnoten& k, int achse) {
    float m = -1e30f;
    for (const auto& c : k.kinder)
        if (c.geometrie)
            for (const auto& e : c.geometrie->ecken) {
                const auto p = k.inEltern(c.inEltern(e));
                m = std::max(m, achse == 0 ? p.x : achse == 1 ? p.y : p.z);
            }
    return m;
}

std::vector<float> linienX(const CADSzenenKnoten& raster) {
    std::vector<float> xs;
    const auto& e = raster.geometrie->ecken;
    for (std::size_t i = 0; i + 1 < e.size() && e[i].x == e[i + 1].x; i += 2)
        xs.push_back(e[i].x);
    return xs;
}

// The symbol length L, read off the x arrow's tip at 1.09 L.
double symbolLaenge(const CADDocument& d) {
    return groesste(KS::knoten(d).kinder[1].kinder[0], 0) / 1.09;
}

CADSzenenKnoten raster(const CADDocument& d) {
    return KS::knoten(d).kinder[2];
}

// The area the grid covers: the model's extent widened by the margin on every side.
KS::Ausdehnung rasterFlaeche(const CADSzenenKnoten& raster) {
    KS::Ausdehnung a{1e30, 1e30, -1e30, -1e30};
    for (const auto& e : raster.geometrie->ecken)
        a = {std::min<double>(a.minX, e.x), std::min<double>(a.minY, e.y), std::max<double>(a.maxX, e.x),
             std::max<double>(a.maxY, e.y)};
    return a;
}

} // namespace

TEST(KSAnzeige, EmptyDocument) {
    const CADDocument d = CADDocument::neu("Leer");
    const auto k = KS::knoten(d);
    EXPECT_EQ(k.name, "kelvocad.ks");
    ASSERT_EQ(k.kinder.size(), 3u);
    EXPECT_EQ(k.kinder[0].name, "kelvocad.ursprung");
    EXPECT_EQ(k.kinder[1].name, "kelvocad.gizmo");
    EXPECT_EQ(k.kinder[2].name, "kelvocad.raster");
    // Grid: spacing 1000, margin 1200, lines at −1000, 0, 1000 each way, spanning −1200 … 1200.
    const auto& raster = k.kinder[2];
    EXPECT_EQ(raster.geometrie->art, CADSzenenGeometrie::Art::linien);
    EXPECT_EQ(linienX(raster), (std::vector<float>{-1000, 0, 1000}));
    ASSERT_EQ(raster.geometrie->ecken.size(), 12u);
    EXPECT_EQ(raster.geometrie->ecken[0].y, -1200);
    EXPECT_EQ(raster.geometrie->ecken[1].y, 1200);
    EXPECT_EQ(raster.geometrie->ecken[6].y, -1000);
    EXPECT_EQ(raster.geometrie->elemente[0].size(), 12u);
    EXPECT_NEAR(raster.geometrie->materialien[0]->alpha, 0.35, 1e-12);
    // Arrows: each shaft and tip along its own axis, the tip ending at 1.09 L.
    const auto& gizmo = k.kinder[1];
    ASSERT_EQ(gizmo.kinder.size(), 3u);
    for (int achse = 0; achse < 3; ++achse)
        EXPECT_NEAR(groesste(gizmo.kinder[achse], achse), 1.09 * 600, 0.01) << achse;
    EXPECT_NEAR(groesste(gizmo.kinder[0], 1), 3 * 0.015 * 600, 0.01); // x arrow: only its radius off axis
}

TEST(KSAnzeige, SizeAndGridFollowTheModel) {
    CADDocument d = CADDocument::neu("Gross");
    const UUID g = d.geschosse[0].id, e = d.ebenen[0].id;
    d.waende.push_back(wand(g, e, {0, 0}, {100000, 80000}));
    EXPECT_NEAR(symbolLaenge(d), std::hypot(100000, 80000) / 10, 0.01);
    d.waende.bearbeiten(0).achseEnde = {5000, 3000};
    EXPECT_NEAR(symbolLaenge(d), 600, 0.01);
    // Room outlines and body positions widen the extent too.
    Raum r({}, {}, {}, {{-300, 0}, {0, -400}, {0, 0}}, "Raum", {}, 2500, {}, std::nullopt, std::nullopt,
           std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    d.raeume.push_back(r);
    d.koerper.push_back(CADKoerper::vorlage(CADKoerper::Art::quader, g, e, "K", {7000, 9000, 0}));
    // Extent (−300, −400, 7000, 9000): margin 0.2 · diagonal + 1000 on every side of it.
    const double m = std::hypot(7300, 9400) * 0.2 + 1000;
    const auto flaeche = rasterFlaeche(raster(d));
    EXPECT_NEAR(flaeche.minX, -300 - m, 0.01);
    EXPECT_NEAR(flaeche.minY, -400 - m, 0.01);
    EXPECT_NEAR(flaeche.maxX, 7000 + m, 0.01);
    EXPECT_NEAR(flaeche.maxY, 9000 + m, 0.01);
    EXPECT_NEAR(symbolLaenge(d), std::hypot(7300, 9400) / 10, 0.01);

    // A grid spacing below 1 counts as 1; a large model is cut at 250 lines per direction, starting
    // from the lower left of the area.
    CADDocument fein = CADDocument::neu("Fein");
    fein.rasterMm = 0.5;
    fein.waende.push_back(wand(fein.geschosse[0].id, fein.ebenen[0].id, {0, 0}, {100000, 100000}));
    const auto gross = raster(fein);
    const double rand = std::hypot(100000, 100000) * 0.2 + 1;
    const auto xs = linienX(gross);
    ASSERT_EQ(xs.size(), 250u);
    EXPECT_FLOAT_EQ(xs.front(), static_cast<float>(std::ceil(-rand)));
    EXPECT_FLOAT_EQ(xs.back(), static_cast<float>(std::ceil(-rand) + 249));
    EXPECT_EQ(gross.geometrie->ecken.size(), 4u * 250);
    CADDocument leer = CADDocument::neu("Leer");
    leer.rasterMm = 2500; // margin 200 + 2500
    EXPECT_EQ(linienX(raster(leer)), (std::vector<float>{-2500, 0, 2500}));
}

TEST(KSAnzeige, OriginCross2D) {
    EXPECT_EQ(KS::ursprungsMarke2D(20), (std::vector<CADPoint>{{-100, 0}, {100, 0}, {0, -100}, {0, 100}}));
    EXPECT_EQ(KS::ursprungsMarke2D(600), (std::vector<CADPoint>{{-600, 0}, {600, 0}, {0, -600}, {0, 600}}));
}
