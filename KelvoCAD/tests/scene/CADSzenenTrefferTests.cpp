// Hit testing: the nearest node along a ray, hidden nodes skipped, the path to the node, and rays
// through picture pixels.
#include "KelvoCAD/scene/CADSzenenTreffer.hpp"

#include <gtest/gtest.h>

using namespace kelvo::cad;
namespace TP = kelvo::cad::CADSzenenTrefferpruefung;

namespace {

CADSzenenKnoten kasten(std::string name, float x) {
    CADSzenenKnoten k;
    k.name = std::move(name);
    auto g = std::make_shared<CADSzenenGeometrie>();
    g->art = CADSzenenGeometrie::Art::quader;
    g->breite = g->hoehe = g->laenge = 1000;
    k.geometrie = g;
    k.transform[12] = x;
    return k;
}

CADSzenenKnoten dreieck(std::string name, float x) {
    CADSzenenKnoten k;
    k.name = std::move(name);
    auto g = std::make_shared<CADSzenenGeometrie>();
    g->ecken = {{x, -500, -500}, {x, 500, -500}, {x, 0, 500}};
    g->elemente = {{0, 1, 2}};
    k.geometrie = g;
    return k;
}

} // namespace

TEST(SzenenTreffer, NearestVisibleNode) {
    CADSzenenKnoten wurzel;
    CADSzenenKnoten gruppe;
    gruppe.kinder = {kasten("fern", 5000), dreieck("nah", 2000)};
    wurzel.kinder = {kasten("hinten", 8000), std::move(gruppe)};
    const CADSzenenStrahl s{{0, 0, 0}, {2, 0, 0}};
    auto t = TP::treffer(wurzel, s);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name, "nah");
    EXPECT_EQ(t->pfad, (std::vector<std::size_t>{1, 1}));
    EXPECT_DOUBLE_EQ(t->abstand, 1000);
    EXPECT_DOUBLE_EQ(t->punkt.x, 2000);

    wurzel.kinder[1].kinder[1].verborgen = true;
    t = TP::treffer(wurzel, s);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name, "fern");
    EXPECT_DOUBLE_EQ(t->punkt.x, 4500);
    // A hidden group hides what is under it.
    wurzel.kinder[1].verborgen = true;
    EXPECT_EQ(TP::treffer(wurzel, s)->name, "hinten");
    // Behind the ray's origin or beside everything: no hit.
    EXPECT_FALSE(TP::treffer(wurzel, {{0, 0, 0}, {-1, 0, 0}}));
    EXPECT_FALSE(TP::treffer(wurzel, {{0, 2000, 0}, {1, 0, 0}}));
}

TEST(SzenenTreffer, RayThroughPixels) {
    CADSzenenKamera k;
    k.position = {0, -10000, 0};
    k.ziel = {0, 0, 0};
    k.oben = {0, 0, 1};
    const auto mitte = TP::strahl(k, 100, 50, 200, 100);
    EXPECT_NEAR(mitte.richtung.y, 1, 1e-12);
    // The top edge of the picture lies 20° above the view direction; the right edge at the aspect ratio.
    const auto oben = TP::strahl(k, 100, 0, 200, 100);
    EXPECT_NEAR(oben.richtung.z / oben.richtung.y, 0.36397023426620234, 1e-12);
    const auto rechts = TP::strahl(k, 200, 50, 200, 100);
    EXPECT_NEAR(rechts.richtung.x / rechts.richtung.y, 2 * 0.36397023426620234, 1e-12);
}
