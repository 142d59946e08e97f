// Roof, roof-window, dormer and gable meshes: the worked examples, holes, and closed bodies.
#include "KelvoCAD/mesh/CADModellMeshes.hpp"

#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/tests/mesh/MeshTestHilfen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace dach_mesh_tests {

using namespace kelvo;
using namespace kelvo::cad;

namespace {

// Fixture for one house with a settable storey elevation. neuesDach and fenster store their part
// in d, where the mesh functions look it up; dach and gaube return a value that a test must push
// itself if the document should know it.
struct Haus {
    CADDocument d = CADDocument::neu("Unbenannt");
    UUID eg;
    Haus(double hoehenlage = 0) {
        eg = d.geschosse[0].id;
        d.geschosse.bearbeiten(0).hoehenlage = hoehenlage;
        // The three lists are optional in the document and must exist before a helper or test
        // dereferences them to push.
        d.daecher.emplace();
        d.gauben.emplace();
        d.giebel.emplace();
    }
    // The fixed values centre the roof on the origin, with eaves at 3000 above the storey and an
    // overhang of 500. At 45 degrees the ridge is 3000 + 4000 = 7000 and the lowest edge 3000 −
    // 500 = 2500.
    CADDach dach(CADDach::Form form = CADDach::Form::satteldach, double laenge = 10000, double breite = 8000,
                 double neigung = 45) const {
        CADDach a(UUID::generate(), eg, d.ebenen[0].id, "", form, {0, 0}, laenge, breite, 0, neigung, 3000,
                  500, std::nullopt, std::nullopt);
        return a;
    }
    // Returns the copy held in the document, not the argument. The reference points into the roof
    // list, so the tests add one roof per Haus and keep using it without growing that list again.
    const CADDach& neuesDach(const CADDach& a) {
        d.daecher->push_back(a);
        return (*d.daecher)[d.daecher->size() - 1];
    }
    // u runs along the ridge and w across it, both in plan from the roof's centre. The window is
    // tied to the roof by id and has no wall. Once stored, it is cut by later dachMesh calls on
    // this document.
    Oeffnung fenster(const CADDach& a, double u, double w, double breite = 780, double hoehe = 1400) {
        Oeffnung o(UUID::generate(), std::nullopt, d.ebenen[0].id, 0, breite, hoehe, 0, OeffnungsArt::fenster,
                   AnschlagSeite::links, false, std::nullopt, DachOeffnungsBezug{a.id, u, w});
        d.oeffnungen.push_back(o);
        return o;
    }
    // Depth is taken along w: with w 2000 and depth 1500 the dormer's front edge lies at 2750 in
    // plan.
    CADGaube gaube(const CADDach& a, CADGaube::Typ typ, double w, double breite = 1000, double tiefe = 1500) {
        return CADGaube(UUID::generate(), a.id, d.ebenen[0].id, "", typ, 0, w, breite, tiefe, 800);
    }
};

// Scaling by 1e4 and rounding gives integer triples that compare exactly, so corners of one plane
// fall together and the set holds the distinct face directions.
std::set<std::tuple<long, long, long>> normalen(const CADMesh& m) {
    std::set<std::tuple<long, long, long>> s;
    for (std::size_t i = 0; i < m.eckenAnzahl(); ++i) {
        s.insert({std::lround(m.normalen[3 * i] * 1e4), std::lround(m.normalen[3 * i + 1] * 1e4),
                  std::lround(m.normalen[3 * i + 2] * 1e4)});
    }
    return s;
}

// Adds half the cross product's length per triangle of nine doubles. Direction plays no part, so
// the underside counts like the top and a hole in one face lowers the sum by that hole's area.
double flaeche(const CADMesh& m) {
    double summe = 0;
    for (std::size_t t = 0; t < m.dreiecksAnzahl(); ++t) {
        const double* a = &m.positionen[9 * t];
        const double u[3] = {a[3] - a[0], a[4] - a[1], a[5] - a[2]};
        const double v[3] = {a[6] - a[0], a[7] - a[1], a[8] - a[2]};
        summe +=
            std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]) / 2;
    }
    return summe;
}

// A mesh without corners returns the start values, 1e18 and −1e18, so a height check on it fails
// instead of passing by chance.
std::pair<double, double> zBereich(const CADMesh& m) {
    double lo = 1e18, hi = -1e18;
    for (std::size_t i = 0; i < m.eckenAnzahl(); ++i) {
        lo = std::min(lo, m.positionen[3 * i + 2]);
        hi = std::max(hi, m.positionen[3 * i + 2]);
    }
    return {lo, hi};
}

} // namespace

TEST(DachMesh, SatteldachDesBeispiels) {
    Haus h;
    const auto& a = h.neuesDach(h.dach());
    const auto m = CADModellMeshes::dachMesh(a, h.d);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, a.id.uuidString());
    EXPECT_EQ(m->ebeneName, h.d.ebenen[0].name);
    EXPECT_EQ(m->farbe, (CADFarbe{0.55, 0.3, 0.26}));
    // 72 doubles are 8 triangles: two per slope, two for the underside and one per gable end.
    EXPECT_EQ(m->positionen.size(), 72u);
    EXPECT_EQ(m->normalen.size(), 72u);
    EXPECT_EQ(normalen(*m),
              (std::set<std::tuple<long, long, long>>{
                  {0, -7071, 7071}, {0, 7071, 7071}, {0, 0, -10000}, {-10000, 0, 0}, {10000, 0, 0}}));
    const auto [lo, hi] = zBereich(*m);
    EXPECT_NEAR(lo, 2500, 1e-6);
    EXPECT_NEAR(hi, 7000, 1e-6);
    meshtest::erwarteGeschlossen(*m, "satteldach");

    Haus oben(2750);
    const auto m2 = CADModellMeshes::dachMesh(oben.neuesDach(oben.dach()), oben.d);
    ASSERT_TRUE(m2);
    // Roof heights count from the storey, so its elevation shifts the ridge one to one, here to
    // 9750.
    EXPECT_NEAR(zBereich(*m2).second, 7000 + 2750, 1e-6);

    // With a layer id the document does not know, the mesh is still built and takes a fixed layer
    // name.
    auto ohneEbene = a;
    ohneEbene.ebeneId = UUID::generate();
    EXPECT_EQ(CADModellMeshes::dachMesh(ohneEbene, h.d)->ebeneName, "dach");
}

TEST(DachMesh, FormenSindGeschlossen) {
    Haus h;
    const auto walm = CADModellMeshes::dachMesh(h.dach(CADDach::Form::walmdach, 8000, 8000), h.d);
    ASSERT_TRUE(walm);
    // Over a square plan the four hip faces meet in one point, one triangle each, and the
    // underside adds two.
    EXPECT_EQ(walm->dreiecksAnzahl(), 6u); // the trapezoids collapse to triangles
    meshtest::erwarteGeschlossen(*walm, "walmdach-quadrat");
    const std::pair<CADDach::Form, const char*> formen[] = {{CADDach::Form::walmdach, "walmdach"},
                                                            {CADDach::Form::pultdach, "pultdach"},
                                                            {CADDach::Form::krueppelwalm, "krueppelwalm"}};
    for (const auto& [form, name] : formen) {
        const auto m = CADModellMeshes::dachMesh(h.dach(form, 12000, 7000, 38), h.d);
        ASSERT_TRUE(m) << name;
        meshtest::erwarteGeschlossen(*m, name);
    }
}

TEST(DachMesh, NeigungUndMasseAusserhalbGebenKeinMesh) {
    Haus h;
    // The pitch must lie strictly between 0 and 90 degrees; both ends are rejected, as are values
    // outside.
    for (const double neigung : {0.0, 90.0, 95.0, -10.0}) {
        EXPECT_FALSE(CADModellMeshes::dachMesh(h.dach(CADDach::Form::satteldach, 10000, 8000, neigung), h.d));
    }
    EXPECT_FALSE(CADModellMeshes::dachMesh(h.dach(CADDach::Form::satteldach, 0, 8000), h.d));
    // A tiny positive pitch is raised to 0.1 degrees: the ridge rises 4000 · tan 0.1° ≈ 6.98 to
    // 3006.98, where 0.05 itself would give about 3003.49.
    const auto flach = CADModellMeshes::dachMesh(h.dach(CADDach::Form::satteldach, 10000, 8000, 0.05), h.d);
    ASSERT_TRUE(flach);
    EXPECT_NEAR(zBereich(*flach).second, 3000 + 4000 * std::tan(0.1 * M_PI / 180), 1e-6);
}

TEST(DachMesh, FensterlochNurInAufwaertsGerichtetenFlaechen) {
    Haus h;
    const auto& a = h.neuesDach(h.dach());
    // The uncut mesh must be built before fenster stores the window, because dachMesh reads the
    // openings from the document.
    const auto ganz = CADModellMeshes::dachMesh(a, h.d);
    const auto o = h.fenster(a, 0, 2000);
    const auto mitLoch = CADModellMeshes::dachMesh(a, h.d);
    ASSERT_TRUE(mitLoch);
    EXPECT_GT(mitLoch->dreiecksAnzahl(), ganz->dreiecksAnzahl());
    // 780 · 1400 = 1,092,000 is one cut measured on the slope. If the underside were cut as well,
    // the difference would be larger.
    EXPECT_NEAR(flaeche(*ganz) - flaeche(*mitLoch), 780 * 1400, 1);

    // The window's own mesh fills the hole and the frame meets the roof along the hole's edge.
    const auto fenster = CADModellMeshes::dachOeffnungMesh(o, a, h.d);
    ASSERT_TRUE(fenster);
    // 30 corners are ten triangles: eight for the frame and two for the glass. The glass is
    // parallel to the frame, so one normal serves them all.
    EXPECT_EQ(fenster->eckenAnzahl(), 30u);
    EXPECT_EQ(fenster->ebeneName, h.d.ebenen[0].name);
    for (std::size_t i = 1; i < 30; ++i) {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(fenster->normalen[3 * i + k], fenster->normalen[k]);
    }

    // Straddling the ridge the window lies in neither face; at 60 degrees (normal z 0.5) no face is split.
    Haus h2;
    const auto& b = h2.neuesDach(h2.dach());
    h2.fenster(b, 0, 0);
    EXPECT_EQ(CADModellMeshes::dachMesh(b, h2.d)->dreiecksAnzahl(), 8u);
    Haus h3;
    // The upward test passes a normal z of 0.7071, as on the 45 degree roof, but not 0.5, so this
    // roof keeps its 8 triangles despite the window.
    const auto& steil = h3.neuesDach(h3.dach(CADDach::Form::satteldach, 10000, 8000, 60));
    h3.fenster(steil, 0, 2000);
    EXPECT_EQ(CADModellMeshes::dachMesh(steil, h3.d)->dreiecksAnzahl(), 8u);
}

TEST(DachMesh, LochNebenDerEbeneWirdNichtGeschnitten) {
    const CADModellMeshes::Flaeche3D boden{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};
    auto loch = [](double z) {
        return CADModellMeshes::Flaeche3D{{400, 400, z}, {600, 400, z}, {600, 600, z}, {400, 600, z}};
    };
    // A hole may lie slightly off the plane: 4.9 is still cut, 6 is not. An empty result means the
    // face stays whole, which is also the answer to an empty list of holes.
    const auto geteilt = CADModellMeshes::flaecheZerteilt(boden, {loch(4.9)});
    ASSERT_TRUE(geteilt);
    EXPECT_EQ(geteilt->size(), 8u);
    EXPECT_FALSE(CADModellMeshes::flaecheZerteilt(boden, {loch(6)}));
    EXPECT_FALSE(CADModellMeshes::flaecheZerteilt(boden, {}));
    // Facing down: only split when the caller lifts the upward test.
    const CADModellMeshes::Flaeche3D unten{{0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}, {1000, 0, 0}};
    EXPECT_FALSE(CADModellMeshes::flaecheZerteilt(unten, {loch(0)}));
    EXPECT_TRUE(CADModellMeshes::flaecheZerteilt(unten, {loch(0)}, false));
}

TEST(DachFensterMesh, RahmenbreiteUndEcken) {
    Haus h;
    const auto& a = h.neuesDach(h.dach());
    struct Fall {
        double b, hh, rahmen;
    };
    // The expected frame widths match a quarter of the side held between 15 and 60: 780 is capped
    // at 60, 100 gives 25, and 40 and 20 are lifted to 15.
    for (const Fall f : {Fall{780, 1400, 60}, Fall{100, 100, 25}, Fall{40, 40, 15}, Fall{20, 20, 15}}) {
        // Each pass leaves its window in h.d. These four and the two from the next loop make the
        // six meshes counted at the end.
        const auto o = h.fenster(a, 0, 2000, f.b, f.hh);
        const auto m = CADModellMeshes::dachOeffnungMesh(o, a, h.d);
        ASSERT_TRUE(m);
        // The glass is the last two triangles: its corners span the inner rectangle, 80 mm below.
        const double* glas = &m->positionen[8 * 9];
        // Half the pane's width, at least 1. For 100 it is 50 − 25 = 25; for 20 it would be 10 −
        // 15 = −5, and the lower bound keeps a pane 2 wide.
        const double ib = std::max(1.0, f.b / 2 - f.rahmen);
        EXPECT_NEAR(glas[3] - glas[0], 2 * ib, 1e-6) << f.b;
        const auto ecken = CADModellMeshes::dachOeffnungsEcken(o, a, h.d);
        ASSERT_TRUE(ecken);
        const CADPoint3D n{m->normalen[0], m->normalen[1], m->normalen[2]};
        // Projecting the offset between the roof corner and the glass corner onto the normal drops
        // the sideways shift caused by the frame and leaves the depth.
        const double tiefe = ((*ecken)[0].x - glas[0]) * n.x + ((*ecken)[0].y - glas[1]) * n.y +
                             ((*ecken)[0].z - glas[2]) * n.z;
        EXPECT_NEAR(tiefe, 80, 1e-6);
    }
    // On a roof of direction 0 the corners run counter-clockwise seen from above, on either face.
    for (const double w : {2000.0, -2000.0}) {
        const auto e = CADModellMeshes::dachOeffnungsEcken(h.fenster(a, 0, w), a, h.d);
        ASSERT_TRUE(e);
        // Shoelace sum in plan, twice the signed area; a positive value means counter-clockwise.
        double s = 0;
        for (int i = 0; i < 4; ++i)
            s += (*e)[i].x * (*e)[(i + 1) % 4].y - (*e)[(i + 1) % 4].x * (*e)[i].y;
        EXPECT_GT(s, 0) << w;
        EXPECT_NEAR((*e)[1].x - (*e)[0].x, 780, 1e-6);
    }
    // Beyond the overhang: no corners, no mesh, no hole.
    Haus h2;
    const auto& b = h2.neuesDach(h2.dach());
    // The slope ends at w = 4000 + 500 = 4500, so even the window's centre is off the roof.
    const auto draussen = h2.fenster(b, 0, 4600);
    EXPECT_FALSE(CADModellMeshes::dachOeffnungMesh(draussen, b, h2.d));
    EXPECT_TRUE(CADModellMeshes::dachAussparungen(b, h2.d).empty());
    EXPECT_TRUE(CADModellMeshes::dachOeffnungMeshes(h2.d).empty());
    EXPECT_EQ(CADModellMeshes::dachOeffnungMeshes(h.d).size(), 6u);
}

TEST(GaubenMesh, TypenSindGeschlosseneKoerper) {
    Haus h;
    const auto& a = h.neuesDach(h.dach());
    const std::tuple<CADGaube::Typ, std::size_t, const char*> faelle[] = {
        {CADGaube::Typ::flachdachgaube, 12, "flachdach"},
        {CADGaube::Typ::schleppgaube, 12, "schlepp"},
        {CADGaube::Typ::giebelgaube, 16, "giebel"},
        {CADGaube::Typ::fledermausgaube, 16, "fledermaus"}};
    for (const auto& [typ, dreiecke, name] : faelle) {
        const auto g = h.gaube(a, typ, 2000);
        const auto m = CADModellMeshes::gaubeKoerper(g, a, h.d);
        ASSERT_TRUE(m) << name;
        EXPECT_EQ(m->dreiecksAnzahl(), dreiecke) << name;
        meshtest::erwarteGeschlossen(*m, std::string("gaube-") + name);
    }
    // The flat-roof dormer spans 300 below to 800 above the surface at the front edge's middle.
    const auto flach = CADModellMeshes::gaubeKoerper(h.gaube(a, CADGaube::Typ::flachdachgaube, 2000), a, h.d);
    // The front edge is at w = 2000 + 750 = 2750, where the surface is 7000 − 2750 = 4250 high, so
    // the body runs from 3950 to 5050. The storey is at 0 here, so no elevation enters the
    // comparison.
    const double zVorne = CADDachGeometrie::oberflaechenPunkt(a, 0, 2750)->z;
    EXPECT_NEAR(zBereich(*flach).first, zVorne - 300, 1e-6);
    EXPECT_NEAR(zBereich(*flach).second, zVorne + 800, 1e-6);
}

TEST(GaubenMesh, FledermausVerjuengtSichUndFussEcken) {
    Haus h;
    const auto& a = h.neuesDach(h.dach());
    auto g = h.gaube(a, CADGaube::Typ::fledermausgaube, 2000, 1200, 1000);
    const auto fuss = CADModellMeshes::gaubeFussEcken(g, a, h.d);
    ASSERT_TRUE(fuss);
    ASSERT_EQ(fuss->size(), 4u);
    std::vector<double> breiten;
    // Corners 0 and 1 span one cross edge of the footprint, 2 and 3 the other. Taking the larger
    // and the smaller width leaves open which is the front; the narrow one is half the dormer's
    // width.
    for (int i = 0; i < 4; i += 2)
        breiten.push_back(std::abs((*fuss)[i].x - (*fuss)[i + 1].x));
    EXPECT_NEAR(std::max(breiten[0], breiten[1]), 1200, 1e-6);
    EXPECT_NEAR(std::min(breiten[0], breiten[1]), 600, 1e-6);

    // Front edge on the far side for a negative wMitte: the body reaches beyond wMitte − tiefe/2.
    auto neg = h.gaube(a, CADGaube::Typ::flachdachgaube, -2000);
    const auto m = CADModellMeshes::gaubeKoerper(neg, a, h.d);
    ASSERT_TRUE(m);
    double yMin = 1e9;
    for (std::size_t i = 0; i < m->eckenAnzahl(); ++i)
        yMin = std::min(yMin, m->positionen[3 * i + 1]);
    // The front faces the eaves, which for a negative w means −2000 − 750 = −2750.
    EXPECT_NEAR(yMin, -2750, 1e-6);

    // Each pass zeroes one size on a fresh copy, so a single zero size is shown to be enough to
    // prevent the body.
    for (double CADGaube::*mass : {&CADGaube::breite, &CADGaube::tiefe, &CADGaube::hoehe}) {
        auto kaputt = neg;
        kaputt.*mass = 0;
        EXPECT_FALSE(CADModellMeshes::gaubeKoerper(kaputt, a, h.d));
    }

    // A footprint corner off the roof: no hole, but still a body.
    auto rand = h.gaube(a, CADGaube::Typ::flachdachgaube, 2000);
    rand.uMitte = 5200; // side corners at u = 5700, beyond the overhang at 5500
    EXPECT_FALSE(CADModellMeshes::gaubeFussEcken(rand, a, h.d));
    EXPECT_TRUE(CADModellMeshes::gaubeKoerper(rand, a, h.d));

    // The dormer's footprint is cut from the roof; a dormer of a missing roof is not listed.
    h.d.gauben->push_back(g);
    const auto dach = CADModellMeshes::dachMesh(a, h.d);
    ASSERT_TRUE(dach);
    EXPECT_GT(dach->dreiecksAnzahl(), 8u);
    auto waise = g;
    // The new id matches no stored roof, so two listed dormers yield one mesh.
    waise.dachId = UUID::generate();
    h.d.gauben->push_back(waise);
    EXPECT_EQ(CADModellMeshes::gaubenMeshes(h.d).size(), 1u);
}

TEST(GiebelMesh, EbeneLochUndFachwerk) {
    Haus h(2750);
    const auto& a = h.neuesDach(h.dach());
    // seite picks the end of the roof, 1 for +x and −1 for −x. The gable is returned without being
    // stored in the document.
    auto giebel = [&](int seite, CADGiebel::Stil stil, std::vector<CADGiebel::Oeffnung> oeffnungen = {}) {
        return CADGiebel(UUID::generate(), a.id, h.d.ebenen[0].id, "G", seite, stil, std::move(oeffnungen));
    };
    const auto plus = CADModellMeshes::giebelMesh(giebel(1, CADGiebel::Stil::putz), a, h.d);
    ASSERT_TRUE(plus);
    // The outline's first three points lie on the verge line: that fan triangle is degenerate.
    EXPECT_EQ(plus->dreiecksAnzahl(), 2u);
    EXPECT_EQ(plus->farbe, (CADFarbe{0.86, 0.84, 0.79}));
    for (std::size_t i = 0; i < plus->eckenAnzahl(); ++i) {
        // The wall stands 2 beyond the half length of 5000, under the overhang that reaches to
        // 5500.
        EXPECT_NEAR(plus->positionen[3 * i], 5002, 1e-9);
        EXPECT_GT(plus->normalen[3 * i], 0.999); // faces away from the building
    }
    EXPECT_NEAR(zBereich(*plus).first, 3000 + 2750, 1e-9);
    EXPECT_NEAR(zBereich(*plus).second, 7000 + 2750, 1e-9);
    const double ganz = flaeche(*plus);
    // The triangle has the roof's width of 8000 as base and 4000 from eaves to ridge as height;
    // the overhang adds nothing.
    EXPECT_NEAR(ganz, 8000 * 4000 / 2.0, 1e-3);

    const auto minus = CADModellMeshes::giebelMesh(giebel(-1, CADGiebel::Stil::schalung), a, h.d);
    ASSERT_TRUE(minus);
    EXPECT_NEAR(minus->positionen[0], -5002, 1e-9);
    EXPECT_LT(minus->normalen[0], -0.999);
    EXPECT_EQ(minus->farbe, (CADFarbe{0.55, 0.4, 0.28}));

    // The opening is cut although the wall is vertical.
    const auto mitLoch = CADModellMeshes::giebelMesh(
        giebel(1, CADGiebel::Stil::putz, {{UUID::generate(), 0, 3500, 1000, 1200}}), a, h.d);
    ASSERT_TRUE(mitLoch);
    // A loss of the full 1,200,000 also shows that the opening lies wholly inside the triangle.
    EXPECT_NEAR(flaeche(*mitLoch), ganz - 1000 * 1200, 1e-3);

    // Timber frame: 4 lines, 8 strip triangles 1 mm in front of the wall.
    const auto fachwerk = CADModellMeshes::giebelMesh(giebel(1, CADGiebel::Stil::fachwerk), a, h.d);
    ASSERT_TRUE(fachwerk);
    EXPECT_EQ(fachwerk->dreiecksAnzahl(), 2u + 8u);
    // The first six corners belong to the wall's two triangles; the timber strips follow them.
    for (std::size_t i = 6; i < fachwerk->eckenAnzahl(); ++i)
        EXPECT_NEAR(fachwerk->positionen[3 * i], 5003, 1e-9);

    EXPECT_FALSE(
        CADModellMeshes::giebelMesh(giebel(1, CADGiebel::Stil::putz), h.dach(CADDach::Form::walmdach), h.d));
    h.d.giebel->push_back(giebel(1, CADGiebel::Stil::putz));
    auto waise = giebel(1, CADGiebel::Stil::putz);
    waise.dachId = UUID::generate();
    h.d.giebel->push_back(waise);
    EXPECT_EQ(CADModellMeshes::giebelMeshes(h.d).size(), 1u);
}

TEST(DachMesh, PolygondachBodenZeigtNachUnten) {
    Haus h;
    auto a = h.dach(CADDach::Form::walmdach);
    a.mitte = {10000, 10000};
    // The L covers 20000 · 10000 + 10000 · 10000 = 300 million. The underside checked below has
    // exactly this area, so neither the length and width from dach() nor the overhang of 500
    // enlarges it.
    a.polygonUmriss =
        std::vector<CADPoint>{{0, 0}, {20000, 0}, {20000, 10000}, {10000, 10000}, {10000, 20000}, {0, 20000}};
    const auto& dach = h.neuesDach(a);
    h.fenster(dach, 0, 2000); // a polygon roof has no surface point: no hole
    const auto m = CADModellMeshes::dachMesh(dach, h.d);
    ASSERT_TRUE(m);
    EXPECT_TRUE(CADModellMeshes::dachAussparungen(dach, h.d).empty());
    double unten = 0;
    for (std::size_t t = 0; t < m->dreiecksAnzahl(); ++t) {
        const double* n = &m->normalen[9 * t];
        EXPECT_GT(std::abs(n[2]), 1e-9); // no vertical face in a hip roof
        // Picks the underside by its normal. Such a face is horizontal, so the cross product in
        // plan gives its true area.
        if (n[2] < -0.999) {
            const double* p = &m->positionen[9 * t];
            unten += std::abs((p[3] - p[0]) * (p[7] - p[1]) - (p[6] - p[0]) * (p[4] - p[1])) / 2;
        }
    }
    EXPECT_NEAR(unten, 300e6, 1); // the whole L outline
    EXPECT_TRUE(meshtest::normalenPassenZurWicklung(*m));
}

} // namespace dach_mesh_tests
