// Polygon operations of polygon roofs: the worked cases, and union and intersection areas against shapely.
#include "KelvoCAD/model/CADDach.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"

#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace cad_dach_polygon_ops_tests {

using namespace kelvo::cad;
using Polygon = CADDachGeometrie::Polygon;

namespace {

const Polygon quadrat{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

double vorzeichenSumme(const std::vector<Polygon>& ps) {
    double s = 0;
    for (const auto& p : ps)
        s += CADGeometrie::polygonFlaecheVorzeichen(p);
    return s;
}

} // namespace

TEST(CADDachPolygonOps, BereinigeHalbebeneTeile) {
    EXPECT_EQ(CADGeometrie::bereinige({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 1e-6),
              (Polygon{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(CADGeometrie::halbebene(quadrat, {1, 0}, 5), (Polygon{{0, 0}, {5, 0}, {5, 10}, {0, 10}}));
    EXPECT_TRUE(CADGeometrie::halbebene({}, {1, 0}, 5).empty());

    const auto teile = CADGeometrie::teile({quadrat}, {1, 0}, 5);
    ASSERT_EQ(teile.size(), 2u);
    EXPECT_NEAR(CADGeometrie::polygonSchwerpunkt(teile[0])->x, 2.5, 1e-12);
    EXPECT_NEAR(CADGeometrie::polygonSchwerpunkt(teile[1])->x, 7.5, 1e-12);
    EXPECT_EQ(CADGeometrie::teile({quadrat}, {1, 0}, 20), std::vector<Polygon>{quadrat});
}

TEST(CADDachPolygonOps, AbziehenUndKonvex) {
    EXPECT_TRUE(CADGeometrie::abziehen(quadrat, {{-10, -10}, {40, -10}, {-10, 40}}).empty());
    EXPECT_EQ(CADGeometrie::abziehen(quadrat, {{0, 0}, {0.001, 0}, {0, 1}}), std::vector<Polygon>{quadrat});
    // A clockwise triangle cut out of the middle of one side leaves the rest.
    const auto rest = CADGeometrie::abziehen(quadrat, {{2, 0}, {5, 5}, {8, 0}});
    EXPECT_NEAR(vorzeichenSumme(rest), 100 - 15, 1e-9);

    EXPECT_TRUE(CADGeometrie::konvex({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_FALSE(CADGeometrie::konvex({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}));
}

TEST(CADDachPolygonOps, Vereinige) {
    const Polygon rechts{{10, 0}, {20, 0}, {20, 10}, {10, 10}};
    EXPECT_EQ(CADGeometrie::vereinige({quadrat, rechts}),
              std::vector<Polygon>{Polygon({{0, 0}, {20, 0}, {20, 10}, {0, 10}})});

    const Polygon rechteck{{0, 0}, {20, 0}, {20, 10}, {0, 10}};
    const Polygon oben{{5, 10}, {15, 10}, {15, 20}, {5, 20}};
    EXPECT_EQ(CADGeometrie::vereinige({rechteck, oben}),
              std::vector<Polygon>{
                  Polygon({{0, 0}, {20, 0}, {20, 10}, {15, 10}, {15, 20}, {5, 20}, {5, 10}, {0, 10}})});

    // Itself, and clockwise input, come out counter-clockwise.
    const Polygon cw{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const Polygon ccwAbEcke{{10, 0}, {10, 10}, {0, 10}, {0, 0}};
    EXPECT_EQ(CADGeometrie::vereinige({cw}), std::vector<Polygon>{ccwAbEcke});
    EXPECT_EQ(CADGeometrie::vereinige({quadrat, quadrat}), std::vector<Polygon>{quadrat});
    const auto zwei = CADGeometrie::vereinige({quadrat, {{30, 0}, {50, 0}, {50, 20}, {30, 20}}});
    ASSERT_EQ(zwei.size(), 2u);
    EXPECT_NEAR(CADGeometrie::polygonFlaeche(zwei[0]), 400, 1e-12);
}

TEST(CADDachPolygonOps, VereinigeStrecken) {
    using S = CADDachGeometrie::Strecke;
    EXPECT_EQ(CADGeometrie::vereinigeStrecken({S{{0, 0}, {10, 0}}, S{{20, 0}, {10, 0}}}),
              (std::vector<S>{S{{0, 0}, {20, 0}}}));
    EXPECT_EQ(CADGeometrie::vereinigeStrecken({S{{0, 0}, {10, 0}}, S{{10.0005, 0}, {20, 0}}}).size(), 1u);
    EXPECT_EQ(CADGeometrie::vereinigeStrecken({S{{0, 0}, {10, 0}}, S{{10.01, 0}, {20, 0}}}).size(), 2u);
    EXPECT_EQ(CADGeometrie::vereinigeStrecken({S{{0, 10}, {0, 0}}, S{{0, 5}, {0, 20}}}),
              (std::vector<S>{S{{0, 0}, {0, 20}}}));
    EXPECT_TRUE(CADGeometrie::vereinigeStrecken({S{{0, 0}, {0, 1e-7}}}).empty());
}

TEST(CADDachPolygonOps, SchnittFlaeche) {
    EXPECT_EQ(CADGeometrie::schnittFlaeche(quadrat, {{20, 0}, {30, 0}, {30, 10}, {20, 10}}), 0);
    EXPECT_NEAR(CADGeometrie::schnittFlaeche(quadrat, quadrat), 100, 1e-12);
    EXPECT_EQ(CADGeometrie::schnittFlaeche(quadrat, {{0, 0}, {1, 1}}), 0);
    EXPECT_NEAR(CADGeometrie::schnittFlaeche(quadrat, {{5, 5}, {15, 5}, {5, 15}}), 25, 1e-12);
    EXPECT_NEAR(
        CADGeometrie::schnittFlaeche(quadrat, {{5, 5}, {25, 5}, {25, 10}, {5, 10}, {5, 25}, {0, 25}, {0, 5}}),
        50, 1e-9);
}

namespace {

// A random star-shaped (so simple) polygon around c.
Polygon zufallsPolygon(std::mt19937& rng, CADPoint c, int n, double rMin, double rMax) {
    std::uniform_real_distribution<double> radius(rMin, rMax), jitter(-0.3, 0.3);
    Polygon p;
    for (int i = 0; i < n; ++i) {
        const double w = (i + 0.5 + jitter(rng)) * 2 * M_PI / n;
        const double r = radius(rng);
        p.push_back({c.x + r * std::cos(w), c.y + r * std::sin(w)});
    }
    if (rng() % 2) std::reverse(p.begin(), p.end());
    return p;
}

std::string zahl(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

void schreibe(std::ostream& out, const Polygon& p) {
    for (const CADPoint& q : p)
        out << zahl(q.x) << ' ' << zahl(q.y) << ' ';
    out << '\n';
}

double lies(const std::string& s) {
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

} // namespace

// The pieces of a random polygon cut along random lines must join to the shapely union of those pieces,
// and the intersection area of two random polygons must match shapely's.
TEST(CADDachPolygonOps, AreasAgreeWithShapely) {
    if (std::system("/usr/bin/python3 -c 'import shapely' >/dev/null 2>&1") != 0)
        KELVO_WERKZEUG_FEHLT("shapely not installed");
    const kelvo::testwerkzeuge::TempOrdner dir("kelvo-dach-shapely");
    const auto eingabe = dir / "fall.txt", ausgabe = dir / "ergebnis.txt", skript = dir / "pruefe.py";
    {
        std::ofstream py(skript);
        py << "import sys\n"
              "from shapely.geometry import Polygon\n"
              "from shapely.ops import unary_union\n"
              "def poly(line):\n"
              "    v = [float(t) for t in line.split()]\n"
              "    return Polygon(list(zip(v[0::2], v[1::2])))\n"
              "lines = open(sys.argv[1]).read().split('\\n')\n"
              "out = []\n"
              "i = 0\n"
              "while i < len(lines) and lines[i]:\n"
              "    kind, n = lines[i].split()\n"
              "    ps = [poly(lines[i + 1 + k]) for k in range(int(n))]\n"
              "    i += 1 + int(n)\n"
              "    if kind == 'U':\n"
              "        out.append(repr(unary_union(ps).area))\n"
              "    else:\n"
              "        out.append(repr(ps[0].intersection(ps[1]).area))\n"
              "open(sys.argv[2], 'w').write('\\n'.join(out))\n";
    }

    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> winkel(0, M_PI), versatz(-0.6, 0.6);
    std::vector<double> unsere;
    {
        std::ofstream out(eingabe);
        for (int fall = 0; fall < 40; ++fall) {
            const Polygon p = zufallsPolygon(rng, {0, 0}, 5 + fall % 12, 400, 1000);
            std::vector<Polygon> stuecke{p};
            for (int k = 0; k < 1 + fall % 4; ++k) {
                const double w = winkel(rng);
                stuecke = CADGeometrie::teile(stuecke, {std::cos(w), std::sin(w)}, versatz(rng) * 700);
            }
            out << "U " << stuecke.size() << '\n';
            for (const auto& s : stuecke)
                schreibe(out, s);
            unsere.push_back(vorzeichenSumme(CADGeometrie::vereinige(stuecke)));

            const Polygon a =
                zufallsPolygon(rng, {versatz(rng) * 800, versatz(rng) * 800}, 4 + fall % 9, 300, 900);
            const Polygon b = zufallsPolygon(rng, {0, 0}, 3 + fall % 10, 300, 900);
            out << "I 2\n";
            schreibe(out, a);
            schreibe(out, b);
            unsere.push_back(CADGeometrie::schnittFlaeche(a, b));
        }
    }
    const std::string befehl =
        "/usr/bin/python3 " + skript.string() + " " + eingabe.string() + " " + ausgabe.string();
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    std::ifstream in(ausgabe);
    std::string zeile;
    std::size_t i = 0;
    while (std::getline(in, zeile)) {
        ASSERT_LT(i, unsere.size());
        const double erwartet = lies(zeile);
        EXPECT_NEAR(unsere[i], erwartet, 1e-6 * std::max(1.0, erwartet)) << "case " << i;
        ++i;
    }
    EXPECT_EQ(i, unsere.size());
}

} // namespace cad_dach_polygon_ops_tests
