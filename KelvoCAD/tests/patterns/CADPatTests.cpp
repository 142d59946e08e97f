// PAT text, the built-in set, the PAT fill and PAT areas.
#include "KelvoCAD/patterns/CADPatFuellung.hpp"
#include "KelvoCAD/patterns/CADPatFuellungEintrag.hpp"
#include "KelvoCAD/patterns/CADPatKatalog.hpp"
#include "KelvoCAD/patterns/CADPatParser.hpp"
#include "KelvoDiagnosticsKit/DiagnosticsConfiguration.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numeric>
#include <sstream>
#include <type_traits>

namespace kelvo::cad {
namespace {

// A pattern and each family are made with every field.
static_assert(!std::is_default_constructible_v<CADPatMuster>);
static_assert(!std::is_default_constructible_v<CADPatMuster::Familie>);

using CADPatFuellung::Strich;

std::vector<CADPoint> quadrat(double x0, double y0, double seite) {
    return {{x0, y0}, {x0 + seite, y0}, {x0 + seite, y0 + seite}, {x0, y0 + seite}};
}

double laenge(const Strich& s) {
    return s.von.abstand(s.bis);
}

double gesamt(const std::vector<Strich>& s) {
    return std::accumulate(s.begin(), s.end(), 0.0, [](double a, const Strich& x) { return a + laenge(x); });
}

TEST(CADPatParser, KatalogAusDemEingebautenText) {
    const auto& s = CADPatKatalog::standard();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].name, "ANSI31");
    EXPECT_EQ(s[0].beschreibung, "ANSI Iron, Brick, Stone masonry");
    EXPECT_EQ(s[0].familie, (std::vector<CADPatMuster::Familie>{{45, {0, 0}, {0, 0.125}, {}}}));
    ASSERT_EQ(s[2].familie.size(), 2u);
    EXPECT_EQ(s[2].familie[1].winkelGrad, 135);
    EXPECT_EQ(s[4].name, "KELV-GESTRICHELT");
    EXPECT_EQ(s[4].beschreibung, "Kelvo gestrichelt");
    EXPECT_EQ(s[4].familie[0].striche, (std::vector<double>{0.5, -0.25}));
    EXPECT_EQ(CADPatKatalog::namen(),
              (std::vector<std::string>{"ANSI31", "ANSI32", "ANSI33", "ANSI34", "KELV-GESTRICHELT"}));

    EXPECT_EQ(CADPatKatalog::muster("  ansi31 \t")->name, "ANSI31");
    EXPECT_EQ(CADPatKatalog::muster("kelv-gestrichelt")->name, "KELV-GESTRICHELT");
    EXPECT_FALSE(CADPatKatalog::muster("ANSI99"));
}

TEST(CADPatParser, Randfaelle) {
    struct Fall {
        const char* text;
        std::vector<CADPatMuster> erwartet;
    };
    const CADPatMuster::Familie f45{45, {0, 0}, {0, 0.125}, {}};
    const std::vector<Fall> faelle{
        // A header without families is dropped; so are family lines before the first header.
        {"1,2,3,4,5\n*LEER\n*B, Be\n45, 0,0, 0,0.125\n*ENDE", {{"B", "Be", {f45}}}},
        {"* Ohne Komma  \n45,0,0,0,0.125", {{"Ohne Komma", "", {f45}}}},
        // Four numbers, or a word among the first five: the line is skipped, the pattern lives on.
        {"*P\n45,0,0,0\n45,0,x,0,0.125\n45,0,0,0,0.125", {{"P", "", {f45}}}},
        // A word among the dashes is dropped on its own.
        {"*D\n45, 0,0, 0,0.25, 0.5,x,-0.25", {{"D", "", {{45, {0, 0}, {0, 0.25}, {0.5, -0.25}}}}}},
        // Empty pieces are dropped before the columns are counted.
        {"*E\n45,, 0,0, 0,0.125,", {{"E", "", {f45}}}},
        {"*CR\r\n  ; kommentar\r\n45, 0,0, 0,0.125\r\n", {{"CR", "", {f45}}}},
        {"*H\n0x2D, 0,0, 0,1e-1", {{"H", "", {{45, {0, 0}, {0, 0.1}, {}}}}}},
        {"*X\n45 grad, 0,0, 0,0.125", {}},
        {"", {}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(CADPatParser::parsen(f.text), f.erwartet) << f.text;
    // Non-finite notations are numbers too; the fill ignores such families.
    EXPECT_TRUE(std::isinf(CADPatParser::parsen("*I\ninf,0,0,0,1")[0].familie[0].winkelGrad));
}

TEST(CADPatParser, GeschriebenerTextLiestSichGleich) {
    auto muster = CADPatKatalog::standard();
    muster.push_back(
        {"Fein", "mit, Kommas", {{33.3333333333333, {0.1, -2.5e-7}, {1.0 / 3, 0.2}, {0.5, 0, -0.25}}}});
    EXPECT_EQ(CADPatParser::parsen(CADPatParser::text(muster)), muster);
    EXPECT_EQ(CADPatParser::parsen(CADPatParser::text(CADPatKatalog::standard())), CADPatKatalog::standard());
}

TEST(CADPatFuellung, Ansi31DecktDasQuadratUndHaengtNichtAmOrt) {
    const auto ansi31 = *CADPatKatalog::muster("ANSI31");
    for (const double versatz : {0.0, 10000.0}) {
        const auto s = CADPatFuellung::segmente(ansi31, quadrat(versatz, versatz, 100), 10, 0);
        ASSERT_FALSE(s.empty());
        // Area / spacing is the hatch length of an infinitely fine cover: 10000 / 1.25.
        EXPECT_NEAR(gesamt(s), 8000, 2) << versatz;
        for (const auto& st : s) {
            EXPECT_NEAR(std::atan2(st.bis.y - st.von.y, st.bis.x - st.von.x), M_PI / 4, 1e-9);
            for (const auto& p : {st.von, st.bis}) {
                EXPECT_GE(p.x, versatz - 1e-6);
                EXPECT_LE(p.x, versatz + 100 + 1e-6);
                EXPECT_GE(p.y, versatz - 1e-6);
                EXPECT_LE(p.y, versatz + 100 + 1e-6);
            }
        }
        // Neighbouring lines are 1.25 apart across their direction.
        auto quer = [](const Strich& x) { return (x.von.y - x.von.x) / std::sqrt(2.0); };
        EXPECT_NEAR(std::fabs(quer(s[1]) - quer(s[0])), 1.25, 1e-9);
        if (versatz == 0) {
            EXPECT_EQ(s.size(), 113u);
        }
    }
}

TEST(CADPatFuellung, Ansi33KreuztUndGestricheltBeginntMitStrich) {
    const auto s = CADPatFuellung::segmente(*CADPatKatalog::muster("ANSI33"), quadrat(0, 0, 50), 10, 0);
    int steigend = 0, fallend = 0;
    for (const auto& st : s) {
        const double w = std::atan2(st.bis.y - st.von.y, st.bis.x - st.von.x);
        if (std::fabs(w - M_PI / 4) < 1e-9) ++steigend;
        if (std::fabs(std::fabs(w) - 3 * M_PI / 4) < 1e-9 || std::fabs(w + M_PI / 4) < 1e-9) ++fallend;
    }
    EXPECT_GT(steigend, 0);
    EXPECT_EQ(steigend + fallend, static_cast<int>(s.size()));
    EXPECT_NEAR(gesamt(s), 2 * 2500 / 2.5, 2);

    const Strich seg{{0, 0}, {2, 0}};
    const auto d = CADPatFuellung::gestrichelt(seg, {0.5, -0.25}, 1);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].von, (CADPoint{0, 0}));
    EXPECT_NEAR(laenge(d[0]), 0.5, 1e-12);
    EXPECT_NEAR(d[1].von.x, 0.75, 1e-12);
    EXPECT_NEAR(d[2].von.x, 1.5, 1e-12);
    EXPECT_NEAR(d[2].bis.x, 2, 1e-12);
    const auto gestr =
        CADPatFuellung::segmente(*CADPatKatalog::muster("KELV-GESTRICHELT"), quadrat(0, 0, 20), 1, 0);
    for (const auto& st : gestr)
        EXPECT_LE(laenge(st), 0.5 + 1e-9);
}

TEST(CADPatFuellung, Punkte) {
    const Strich seg{{0, 0}, {1, 0}};
    const auto d = CADPatFuellung::gestrichelt(seg, {0, -0.25}, 1);
    ASSERT_EQ(d.size(), 3u); // dots at 0, 0.35, 0.7
    EXPECT_NEAR(laenge(d[0]), 0.1, 1e-12);
    EXPECT_NEAR(d[1].von.x, 0.35, 1e-12);
    EXPECT_EQ(CADPatFuellung::gestrichelt(seg, {0, 0}, 1), (std::vector<Strich>{seg}));
    EXPECT_EQ(CADPatFuellung::gestrichelt(seg, {}, 1), (std::vector<Strich>{seg}));
    // Long segment: the dot is a millionth of it.
    const auto lang = CADPatFuellung::gestrichelt({{0, 0}, {1e6, 0}}, {0, -1e5}, 1);
    EXPECT_NEAR(laenge(lang[0]), 1, 1e-9);
}

TEST(CADPatFuellung, SkalierungUnterNullWieEins) {
    const auto ansi31 = *CADPatKatalog::muster("ANSI31");
    const auto eins = CADPatFuellung::segmente(ansi31, quadrat(0, 0, 5), 1, 0);
    EXPECT_EQ(CADPatFuellung::segmente(ansi31, quadrat(0, 0, 5), 0, 0), eins);
    EXPECT_EQ(CADPatFuellung::segmente(ansi31, quadrat(0, 0, 5), -3, 0), eins);
    EXPECT_EQ(CADPatFuellungEintrag::erstelle(UUID::generate(), UUID::generate(), {}, "", 0, 0).skalierung,
              1);
    EXPECT_EQ(CADPatFuellungEintrag(UUID::generate(), UUID::generate(), {}, "", -2, 0).skalierung, 1);
    // An area is made with all six fields; there is no empty one.
    static_assert(!std::is_default_constructible_v<CADPatFuellungEintrag>);
}

TEST(CADPatFuellung, EntarteteUndKonkaveUmrisse) {
    const auto ansi31 = *CADPatKatalog::muster("ANSI31");
    EXPECT_TRUE(CADPatFuellung::segmente(ansi31, {{0, 0}, {10, 0}}, 10, 0).empty());
    EXPECT_TRUE(CADPatFuellung::segmente(ansi31, {{0, 0}, {10, 0}, {20, 0}}, 10, 0).empty());
    EXPECT_TRUE(CADPatFuellung::segmente(ansi31, {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 10, 0).empty());
    EXPECT_TRUE(CADPatFuellung::segmente(ansi31, {{0, 0}, {INFINITY, 0}, {0, 10}}, 10, 0).empty());

    // L shape with the notch (55…105)²: horizontal lines above y = 55 stop at x = 55.
    const std::vector<CADPoint> l{{5, 5}, {105, 5}, {105, 55}, {55, 55}, {55, 105}, {5, 105}};
    const auto s = CADPatFuellung::segmente(ansi31, l, 80, -45); // horizontal, 10 apart
    for (const auto& st : s) {
        EXPECT_NEAR(st.von.y, st.bis.y, 1e-9);
        if (st.von.y > 55) {
            EXPECT_LE(std::max(st.von.x, st.bis.x), 55 + 1e-9);
        }
    }
    // y = 10…50 across 100 mm, y = 60…100 across 50 mm.
    EXPECT_NEAR(gesamt(s), 5 * 100 + 5 * 50, 1e-6);
}

TEST(CADPatFuellung, ZuVieleLinienNurFuerDieseFamilie) {
    CADPatMuster m{"M", "", {{0, {0, 0}, {0, 0.001}, {}}, {90, {0, 0}, {0, 10}, {}}}};
    // 1000 mm at 0.001 spacing needs far more than 100,000 lines; the second family still draws.
    const auto s = CADPatFuellung::segmente(m, quadrat(0, 0, 1000), 1, 0);
    ASSERT_FALSE(s.empty());
    for (const auto& st : s)
        EXPECT_NEAR(st.von.x, st.bis.x, 1e-9);
    CADPatMuster kaputt{"K", "", {{NAN, {0, 0}, {0, 1}, {}}}};
    EXPECT_TRUE(CADPatFuellung::segmente(kaputt, quadrat(0, 0, 10), 1, 0).empty());
}

// The exact fill has no work budget: every dash of a long strip and outlines far from the origin.
TEST(CADPatFuellung, OhneBudgetJederStrich) {
    // One line (y = 0) across 1 km in dashes of 0.25: 2,000,000 dashes, 4,000,000 units of work.
    const CADPatMuster gestr{"G", "", {{0, {0, 0}, {0, 100}, {0.25, -0.25}}}};
    const std::vector<CADPoint> streifen{{0, -50}, {1e6, -50}, {1e6, 50}, {0, 50}};
    const auto s = CADPatFuellung::segmente(gestr, streifen, 1, 0);
    ASSERT_GE(s.size(), 2'000'000u);
    EXPECT_LE(s.size(), 2'000'001u);
    EXPECT_NEAR(s.front().von.x, 0, 1e-6);
    EXPECT_NEAR(s.front().bis.x, 0.25, 1e-6);
    EXPECT_NEAR(s[1'999'999].bis.x, 1e6 - 0.25, 1e-6);
    for (const auto& st : s) {
        ASSERT_EQ(st.von.y, 0);
        ASSERT_EQ(st.bis.y, 0);
    }
    EXPECT_NEAR(gesamt(s), 500'000, 1e-3);

    // 2,000 km from the origin the square is covered as near it.
    const auto ansi31 = *CADPatKatalog::muster("ANSI31");
    EXPECT_NEAR(gesamt(CADPatFuellung::segmente(ansi31, quadrat(2e9, -2e9, 100), 10, 0)), 8000, 2);
}

TEST(CADPatFuellung, SchreibtKeinLog) {
    testwerkzeuge::TempOrdner ordner("kelvo-patfuellung");
    auto& log = diagnostics::KelvoLog::shared();
    log.configure(diagnostics::DiagnosticsConfiguration("KelvoCAD", "test", true, ordner.path, 64 << 20, 1));
    const auto ansi31 = *CADPatKatalog::muster("ANSI31");
    const std::vector<CADPoint> kaputt{{0, 0}, {NAN, 0}, {100, 100}};
    EXPECT_TRUE(CADPatFuellung::segmente(ansi31, kaputt, 1, 0).empty());
    EXPECT_TRUE(CADPatFuellung::segmenteImBudget(ansi31, kaputt, 1, 0).striche.empty());
    EXPECT_FALSE(CADPatFuellung::segmente(ansi31, quadrat(2e9, 2e9, 100), 10, 0).empty());
    const CADPatMuster gestr{"G", "", {{0, {0, 0}, {0, 100}, {0.25, -0.25}}}};
    EXPECT_EQ(CADPatFuellung::gestrichelt({{0, 0}, {1e6, 0}}, {0.25, -0.25}, 1).size(), 2'000'000u);
    EXPECT_GT(CADPatFuellung::segmenteImBudget(gestr, quadrat(0, 0, 5000), 1, 0, 10'000).faktor, 1);
    EXPECT_TRUE(CADPatFuellung::segmenteImBudget(gestr, quadrat(0, 0, 5000), 1, 0, 0).striche.empty());
    log.info("patfuellung_test_ende");
    log.updateEnabled(false);
    std::ifstream in(ordner / "kelvo.log");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_NE(text.str().find("patfuellung_test_ende"), std::string::npos);
    EXPECT_EQ(text.str().find("cad_fuellung"), std::string::npos) << text.str();
}

// A room-sized ANSI31 at scale 1 (0.125 mm spacing) needs too many lines; within the budget it is the
// same 45° hatch, coarser, covering the room; dashes thin out with the scale like the lines.
TEST(CADPatFuellung, UeberDemBudgetGroeberGleichesMuster) {
    const CADPatMuster ansi31 = *CADPatKatalog::muster("ANSI31");
    const std::vector<CADPoint> raum{{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}};
    ASSERT_TRUE(CADPatFuellung::segmente(ansi31, raum, 1, 0).empty());
    const auto grob = CADPatFuellung::segmenteImBudget(ansi31, raum, 1, 0);
    ASSERT_FALSE(grob.striche.empty());
    EXPECT_GT(grob.faktor, 1);
    EXPECT_EQ(grob.striche, CADPatFuellung::segmente(ansi31, raum, grob.faktor, 0));
    for (const auto& st : grob.striche)
        EXPECT_NEAR(st.bis.y - st.von.y, st.bis.x - st.von.x, 1e-6);
    // Perpendicular spacing of neighbouring lines: 0.125 × faktor.
    const auto quer = [](const Strich& st) { return (st.von.y - st.von.x) / std::sqrt(2.0); };
    EXPECT_NEAR(std::fabs(quer(grob.striche[1]) - quer(grob.striche[0])), 0.125 * grob.faktor, 1e-6);
    // The area covered is the room's: summed length × spacing.
    EXPECT_NEAR(gesamt(grob.striche) * 0.125 * grob.faktor, 5000.0 * 4000, 5000.0 * 4000 * 0.001);

    // Dashes beyond the budget (the exact fill gives nothing) come back as coarser dashes.
    CADPatMuster fein{"F", "", {{0, {0, 0}, {0, 1}, {1e-6, -1e-6}}}};
    const auto gestrichelt = CADPatFuellung::segmenteImBudget(fein, quadrat(0, 0, 1000), 1, 0);
    ASSERT_FALSE(gestrichelt.striche.empty());
    EXPECT_LE(gestrichelt.striche.size(), CADMusterFuellung::arbeitsBudget);
    EXPECT_EQ(CADPatFuellung::segmenteImBudget(ansi31, quadrat(0, 0, 100), 10, 0).faktor, 1);
    CADPatMuster kaputt{"K", "", {{NAN, {0, 0}, {0, 1}, {}}}};
    EXPECT_TRUE(CADPatFuellung::segmenteImBudget(kaputt, quadrat(0, 0, 10), 1, 0).striche.empty());
}

TEST(CADPatFuellungEintrag, JSON) {
    const auto leer = ausJSON<CADPatFuellungEintrag>(json::JSONValue::parse("{}"));
    EXPECT_TRUE(leer.kontur.empty());
    EXPECT_EQ(leer.musterName, "");
    EXPECT_EQ(leer.skalierung, 1);
    EXPECT_EQ(leer.winkelZusatzGrad, 0);
    EXPECT_NE(leer.id, ausJSON<CADPatFuellungEintrag>(json::JSONValue::parse("{}")).id);
    EXPECT_EQ(ausJSON<CADPatFuellungEintrag>(json::JSONValue::parse(R"({"skalierung":-2})")).skalierung, 1);
    EXPECT_THROW(ausJSON<CADPatFuellungEintrag>(json::JSONValue::parse(R"({"musterName":5})")),
                 CADJSONFehler);

    const auto e = CADPatFuellungEintrag::erstelle(UUID::generate(), UUID::generate(), quadrat(0, 0, 10),
                                                   "ANSI31", 2.5, 15);
    const auto j = zuJSON(e);
    EXPECT_EQ(j.asObject()->keys(), (std::vector<std::string>{"id", "ebeneId", "kontur", "musterName",
                                                              "skalierung", "winkelZusatzGrad"}));
    EXPECT_EQ(ausJSON<CADPatFuellungEintrag>(j), e);
}

} // namespace
} // namespace kelvo::cad
