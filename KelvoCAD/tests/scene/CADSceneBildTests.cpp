// Scene pictures: camera presets, the view fitting, hidden ceilings, lights and re-aiming.
#include "KelvoCAD/scene/CADSceneBild.hpp"

#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"
#include "KelvoCAD/tests/scene/SzenenHaus.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

using namespace szenentest;
namespace SB = kelvo::cad::CADSceneBild;

namespace {

static_assert(!std::is_default_constructible_v<SB::Betrachtung>);

// Builds a box with one corner at the origin as a polyhedron on the first storey and first layer,
// so the fitting can be checked against known sizes.
CADDocument quaderModell(double x, double y, double z) {
    CADDocument d = CADDocument::neu("Quader");
    CADPolyeder p(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {});
    p.geschossId = d.geschosse[0].id;
    p.ebeneId = d.ebenen[0].id;
    // Vertices 0 to 3 form the bottom and 4 to 7 lie above them in the same order. The facets run
    // counter-clockwise seen from outside, so their normals point outwards: 0, 3, 2, 1 faces down
    // and 4, 5, 6, 7 faces up.
    p.vertices = {{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0}, {0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}};
    p.facetten = {{{0, 3, 2, 1}}, {{4, 5, 6, 7}}, {{0, 1, 5, 4}},
                  {{1, 2, 6, 5}}, {{2, 3, 7, 6}}, {{3, 0, 4, 7}}};
    d.polyeder.push_back(p);
    return d;
}

CADPoint3D differenz(CADPoint3D a, CADPoint3D b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

void erwartePunkt(CADPoint3D ist, CADPoint3D soll, double toleranz = 1e-6) {
    EXPECT_NEAR(ist.x, soll.x, toleranz);
    EXPECT_NEAR(ist.y, soll.y, toleranz);
    EXPECT_NEAR(ist.z, soll.z, toleranz);
}

// Removes the geometry of nodes whose first material is m, through the whole tree. The nodes
// themselves stay, so their children are still visited and kept.
void ohneGeometrie(CADSzenenKnoten& k, const CADSzenenMaterialZeiger& m) {
    if (k.geometrie && !k.geometrie->materialien.empty() && k.geometrie->materialien[0] == m)
        k.geometrie.reset();
    for (auto& c : k.kinder)
        ohneGeometrie(c, m);
}

// Searches depth first, the node before its children, and returns the first match or null. The
// pointer leads into the given tree and is valid only as long as that tree is.
const CADSzenenKnoten* finde(const CADSzenenKnoten& k, const CADSzenenMaterialZeiger& m) {
    if (k.geometrie && !k.geometrie->materialien.empty() && k.geometrie->materialien[0] == m) return &k;
    for (const auto& c : k.kinder)
        if (const auto* f = finde(c, m)) return f;
    return nullptr;
}

// The camera re-aimed at a scene whose model is `modell` (frontal, square view).
CADSzenenKamera eingepasst(const CADSzenenKnoten& modell) {
    // The model becomes the first child of the root, the place it also has in a scene made by
    // SB::szene.
    CADSzene s;
    s.wurzel.kinder.push_back(modell);
    CADSzenenKamera k;
    SB::kameraEinpassen(k, s, SB::Kamera::frontal, 1);
    return k;
}

double entfernung(const CADSzenenKamera& k) {
    const double dx = k.position.x - k.ziel.x, dy = k.position.y - k.ziel.y, dz = k.position.z - k.ziel.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

TEST(SceneBild, CameraTexts) {
    EXPECT_EQ(SB::kameraAusText("iso"), SB::Kamera::iso);
    EXPECT_EQ(SB::kameraAusText("vogel"), SB::Kamera::vogel);
    EXPECT_EQ(SB::kameraAusText("frontal"), SB::Kamera::frontal);
    // Names are matched exactly: another case, a trailing blank or an empty text gives no preset.
    for (const char* falsch : {"ISO", "raumpunkt", "", "iso "})
        EXPECT_FALSE(SB::kameraAusText(falsch)) << falsch;
}

TEST(SceneBild, EmptyModelGetsTheDefaultView) {
    const auto s = SB::szene(CADDocument::neu("Leer"), {}, SB::Kamera::iso, 4.0 / 3, false, {});
    // The length of the iso direction (0.8, −1, 0.8), about 1.51. Dividing by it puts the camera
    // exactly 9000 from the target, at about (4768, −5960, 6168).
    const double n = std::sqrt(0.8 * 0.8 + 1 + 0.8 * 0.8);
    erwartePunkt(s.kamera.ziel, {0, 0, 1400});
    erwartePunkt(s.kamera.position, {9000 * 0.8 / n, -9000 / n, 1400 + 9000 * 0.8 / n});
    EXPECT_EQ(s.kamera.oben, (CADPoint3D{0, 0, 1}));
    EXPECT_DOUBLE_EQ(s.kamera.fern, 180000);
    EXPECT_EQ(s.kamera.sichtfeldGrad, 40);
    EXPECT_EQ(s.kamera.nah, 1);
    EXPECT_EQ(s.hintergrund, SB::hintergrund);
    ASSERT_EQ(s.lichter.size(), 3u);
    EXPECT_EQ(s.lichter[0].intensitaet, 350);
    EXPECT_EQ(s.lichter[1].intensitaet, 700);
    EXPECT_EQ(s.lichter[2].intensitaet, 250);
    // The lights are placed relative to the unit direction from the target to the camera. (−dy,
    // dx) is at right angles to it in plan, so the second light stands 5000 towards the camera and
    // 3000 to one side. The third stands behind the target and 2000 to the other side, at the
    // fixed height 1400 + 4000.
    const double dx = 0.8 / n, dy = -1 / n, dz = 0.8 / n;
    erwartePunkt(s.lichter[1].position, {5000 * dx - 3000 * dy, 5000 * dy + 3000 * dx, 1400 + 6000 * dz});
    erwartePunkt(s.lichter[2].position, {-5000 * dx + 2000 * dy, -5000 * dy - 2000 * dx, 5400});
    // Model first, orientation aids last.
    ASSERT_EQ(s.wurzel.kinder.size(), 2u);
    EXPECT_EQ(s.wurzel.kinder[0].name, "Leer");
    EXPECT_EQ(s.wurzel.kinder[1].name, "kelvocad.ks");
}

TEST(SceneBild, FittingFillsTheViewOrKeepsTheMinimumDistance) {
    // A tiny model stays at the minimum distance.
    const auto klein = SB::szene(quaderModell(10, 10, 10), {}, SB::Kamera::iso, 1, false, {});
    EXPECT_NEAR(klein.kamera.position.abstand(klein.kamera.ziel), 1000, 1e-9);

    for (const auto preset : {SB::Kamera::iso, SB::Kamera::vogel, SB::Kamera::frontal}) {
        const double aspekt = 1.6;
        const auto s = SB::szene(quaderModell(40000, 30000, 5000), {}, preset, aspekt, false, {});
        const auto& k = s.kamera;
        // From here the test projects the box itself, without using the fitting code: fn looks
        // forward, r points right and u up in the picture.
        const CADPoint3D f = differenz(k.ziel, k.position);
        const double fl = std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
        const CADPoint3D fn{f.x / fl, f.y / fl, f.z / fl};
        CADPoint3D r{fn.y * k.oben.z - fn.z * k.oben.y, fn.z * k.oben.x - fn.x * k.oben.z,
                     fn.x * k.oben.y - fn.y * k.oben.x};
        // r has to be normalised because the view direction and the up vector need not be at right
        // angles, which makes their cross product shorter than 1.
        const double rl = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        r = {r.x / rl, r.y / rl, r.z / rl};
        const CADPoint3D u{r.y * fn.z - r.z * fn.y, r.z * fn.x - r.x * fn.z, r.x * fn.y - r.y * fn.x};
        double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
        // Only the mesh of the box is measured. The grid and arrows hang under the second child of
        // the root and would make the extent larger.
        for (const auto& p : s.wurzel.kinder[0].kinder[0].kinder[0].geometrie->ecken) {
            const CADPoint3D q = differenz({p.x, p.y, p.z}, k.position);
            const double tiefe = q.x * fn.x + q.y * fn.y + q.z * fn.z;
            // Dividing by depth and by the half view makes the picture edges −1 and 1 in both
            // directions. The aspect enters only for x, because the field of view is the vertical
            // one.
            const double x = (q.x * r.x + q.y * r.y + q.z * r.z) / (tiefe * aspekt * SB::tanHalbeSicht);
            const double y = (q.x * u.x + q.y * u.y + q.z * u.z) / (tiefe * SB::tanHalbeSicht);
            xmin = std::min(xmin, x);
            xmax = std::max(xmax, x);
            ymin = std::min(ymin, y);
            ymax = std::max(ymax, y);
        }
        const auto name = std::string(SB::text(preset));
        // The larger of the two spans fills 90 % of the view, and the other may be smaller. The
        // sums of the opposite edges are near 0 when the box is centred.
        EXPECT_NEAR(std::max(xmax - xmin, ymax - ymin) / 2, 0.9, 0.01) << name;
        EXPECT_NEAR(xmin + xmax, 0, 0.02) << name;
        EXPECT_NEAR(ymin + ymax, 0, 0.02) << name;
        EXPECT_GT(k.position.z, k.ziel.z) << name;
        // The up vector must not lie along the view line, or the cross product above would vanish.
        // The view from above therefore uses y, the other two z.
        EXPECT_EQ(k.oben, (preset == SB::Kamera::vogel ? CADPoint3D{0, 1, 0} : CADPoint3D{0, 0, 1})) << name;
    }
}

TEST(SceneBild, HiddenCeilingsAreHiddenAndDoNotCount) {
    CADDocument d = CADDocument::neu("Raum");
    Raum r(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}},
           "Raum", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {},
           {}, 0, std::nullopt, std::nullopt);
    d.raeume.push_back(r);
    const auto mit = SB::szene(d, {}, SB::Kamera::frontal, 1, false, {});
    const auto ohne = SB::szene(d, {}, SB::Kamera::frontal, 1, true, {});
    // Hiding marks the ceiling node and leaves it in the tree, so it can still be found by its
    // material.
    const auto* decke = finde(ohne.wurzel, CADSceneMaterialien::decke());
    ASSERT_TRUE(decke);
    EXPECT_TRUE(decke->verborgen);
    EXPECT_FALSE(finde(mit.wurzel, CADSceneMaterialien::decke())->verborgen);
    // The camera fits the model as if the ceilings were not there.
    auto modell = mit.wurzel.kinder[0];
    ohneGeometrie(modell, CADSceneMaterialien::decke());
    erwartePunkt(ohne.kamera.ziel, eingepasst(modell).ziel);

    // A hidden node's own geometry does not count; its children still do unless hidden themselves.
    CADSzenenKnoten baum;
    auto punktKnoten = [](CADSzenenVektor p) {
        auto g = std::make_shared<CADSzenenGeometrie>();
        g->ecken = {p};
        CADSzenenKnoten k;
        k.geometrie = g;
        return k;
    };
    // The point at height 50000 belongs to the hidden node, and its child at 2000 is visible. The
    // fit must therefore equal that of two plain points at 0 and 2000; counting the hidden point
    // would move the target far up.
    baum.kinder.push_back(punktKnoten({0, 0, 0}));
    baum.kinder.push_back(punktKnoten({0, 0, 50000}));
    baum.kinder[1].verborgen = true;
    baum.kinder[1].kinder.push_back(punktKnoten({0, 0, 2000}));
    CADSzenenKnoten sichtbar;
    sichtbar.kinder = {punktKnoten({0, 0, 0}), punktKnoten({0, 0, 2000})};
    const auto soll = eingepasst(sichtbar);
    erwartePunkt(eingepasst(baum).ziel, soll.ziel);
    EXPECT_NEAR(entfernung(eingepasst(baum)), entfernung(soll), 1e-6);
    // With the child hidden too, only the point at the origin is left. It has no extent, so the
    // camera falls back to the minimum distance of 1000.
    baum.kinder[1].kinder[0].verborgen = true;
    EXPECT_NEAR(entfernung(eingepasst(baum)), 1000, 1e-9);
}

TEST(SceneBild, ReAimingTheCamera) {
    const auto s = SB::szene(quaderModell(20000, 10000, 3000), {}, SB::Kamera::iso, 1, false, {});
    CADSzenenKamera k = s.kamera;
    // A value other than the preset's 40, so that a reset by the re-aiming would show.
    k.sichtfeldGrad = 55;
    const CADSzenenKamera vorher = k;
    // An aspect of 0 leaves the whole camera as it was, and so does a scene without a model in the
    // next call.
    SB::kameraEinpassen(k, s, SB::Kamera::vogel, 0);
    EXPECT_EQ(k, vorher);
    SB::kameraEinpassen(k, CADSzene{}, SB::Kamera::vogel, 2);
    EXPECT_EQ(k, vorher);
    SB::kameraEinpassen(k, s, SB::Kamera::vogel, 2);
    // Re-aiming gives the same position, target and far plane as building the scene anew with that
    // preset. The fresh camera has 40 degrees and this one 55, so the distance does not follow the
    // camera's own field of view.
    const auto soll = SB::szene(quaderModell(20000, 10000, 3000), {}, SB::Kamera::vogel, 2, false, {}).kamera;
    erwartePunkt(k.position, soll.position, 1e-6);
    erwartePunkt(k.ziel, soll.ziel, 1e-6);
    EXPECT_DOUBLE_EQ(k.fern, soll.fern);
    EXPECT_EQ(k.oben, (CADPoint3D{0, 1, 0}));
    EXPECT_EQ(k.sichtfeldGrad, 55); // field of view and near plane stay
}
