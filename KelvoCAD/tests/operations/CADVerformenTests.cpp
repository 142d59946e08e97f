// The 2D modify operations on document values: worked values, refusals that leave the document
// untouched, and hosted openings that keep their place when a wall's start moves.
#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/operations/CADVerformen.hpp"
#include "KelvoCAD/tests/operations/OperationenTestHilfen.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>

namespace kelvo::cad::test {
namespace {

using Fall = CADVerformenFehler::Fall;
namespace V = CADVerformen;

CADVerformenFehler fehlerVon(const std::function<void()>& f) {
    try {
        f();
    } catch (const CADVerformenFehler& e) {
        return e;
    }
    ADD_FAILURE() << "no refusal";
    return CADVerformenFehler(Fall::ungueltigerWert);
}

class Verformen : public ::testing::Test {
protected:
    CADDocument d = CADDocument::neu("Unbenannt");
};

TEST_F(Verformen, FilletAndChamferOfTheWorkedCorner) {
    const auto a = linie(d, {0, 0}, {1000, 0});
    const auto b = linie(d, {1000, 0}, {1000, 1000});
    CADDocument fase = d;
    const auto r = V::ecke({CADAuswahl::linie(a.id), CADAuswahl::linie(b.id)}, d, 100, true);
    ASSERT_EQ(r.size(), 3u);
    erwarte(d.linien[0].start, {0, 0});
    erwarte(d.linien[0].ende, {900, 0});
    erwarte(d.linien[1].start, {1000, 100});
    erwarte(d.linien[1].ende, {1000, 1000});
    ASSERT_EQ(d.boegen.size(), 1u);
    const auto& bogen = d.boegen[0];
    erwarte(bogen.mittelpunkt, {900, 100});
    EXPECT_NEAR(bogen.radius, 100, 1e-9);
    EXPECT_NEAR(bogen.startWinkelGrad, 270, 1e-9);
    EXPECT_NEAR(bogen.endWinkelGrad, 0, 1e-9);
    EXPECT_EQ(r[2], CADAuswahl::bogen(bogen.id));

    const auto f = V::ecke({CADAuswahl::linie(a.id), CADAuswahl::linie(b.id)}, fase, 100, false);
    ASSERT_EQ(fase.linien.size(), 3u);
    erwarte(fase.linien[2].start, {900, 0});
    erwarte(fase.linien[2].ende, {1000, 100});
    EXPECT_EQ(f.back(), CADAuswahl::linie(fase.linien[2].id));
}

TEST_F(Verformen, FilletOfRadiusZeroMeetsAtTheCornerWithoutArc) {
    const auto a = linie(d, {0, 0}, {800, 0});
    const auto b = linie(d, {1000, 1000}, {1000, 200});
    const auto r = V::ecke({CADAuswahl::linie(a.id), CADAuswahl::linie(b.id)}, d, 0, true);
    EXPECT_EQ(r.size(), 2u);
    erwarte(d.linien[0].ende, {1000, 0});
    erwarte(d.linien[1].ende, {1000, 0});
    EXPECT_TRUE(d.boegen.empty());
}

TEST_F(Verformen, CornerRefusals) {
    const auto a = linie(d, {0, 0}, {1000, 0});
    const auto b = linie(d, {1000, 0}, {1000, 1000});
    const auto p = linie(d, {0, 500}, {1000, 500});
    const CADDocument vorher = d;
    const auto la = CADAuswahl::linie(a.id), lb = CADAuswahl::linie(b.id);
    struct Fallbeispiel {
        V::Auswahl auswahl;
        double abstand;
        bool rund;
        Fall erwartet;
    };
    const std::vector<Fallbeispiel> faelle{
        {{la, lb}, 2000, true, Fall::radiusZuGross},
        {{la, CADAuswahl::linie(p.id)}, 100, true, Fall::parallel},
        {{la, lb}, 0, false, Fall::ungueltigerWert},
        {{la, lb}, std::numeric_limits<double>::quiet_NaN(), true, Fall::ungueltigerWert},
        {{la}, 100, true, Fall::zweiElementeNoetig},
        {{la, la}, 100, true, Fall::zweiElementeNoetig},
    };
    for (const auto& f : faelle) {
        CADDocument arbeit = d;
        EXPECT_EQ(fehlerVon([&] { V::ecke(f.auswahl, arbeit, f.abstand, f.rund); }).fall(), f.erwartet);
        EXPECT_EQ(arbeit, vorher);
    }
}

TEST_F(Verformen, OffsetOfLinesArcsAndPolylines) {
    const auto l = linie(d, {0, 0}, {1000, 0});
    CADPolylinie pl{UUID::generate(), d.ebenen[0].id, {{0, 0}, {1000, 0}, {1000, 1000}}, 0, false};
    d.polylinien.push_back(pl);
    CADBogen bg{UUID::generate(), d.ebenen[0].id, {0, 0}, 100, 0, 90, 0};
    d.boegen.push_back(bg);

    CADDocument rechts = d;
    V::versatz({CADAuswahl::linie(l.id)}, rechts, 100, false);
    erwarte(rechts.linien[1].start, {0, -100});
    erwarte(rechts.linien[1].ende, {1000, -100});

    const auto r = V::versatz({CADAuswahl::polylinie(pl.id), CADAuswahl::linie(l.id)}, d, 100, true);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].art, CADAuswahl::Art::linie); // lines before polylines whatever the order
    erwarte(d.linien[1].start, {0, 100});
    erwarte(d.linien[1].ende, {1000, 100});
    const auto& neu = d.polylinien[1].punkte;
    ASSERT_EQ(neu.size(), 3u);
    erwarte(neu[0], {0, 100});
    erwarte(neu[1], {900, 100});
    erwarte(neu[2], {900, 1000});

    CADDocument arbeit = d;
    EXPECT_EQ(fehlerVon([&] { V::versatz({CADAuswahl::bogen(bg.id)}, arbeit, 100, true); }).fall(),
              Fall::versatzZuGross);
    EXPECT_EQ(arbeit, d);
    V::versatz({CADAuswahl::bogen(bg.id)}, arbeit, 100, false);
    EXPECT_EQ(arbeit.boegen.back().radius, 200);
    EXPECT_EQ(fehlerVon([&] { V::versatz({CADAuswahl::linie(l.id)}, arbeit, INFINITY, true); }).fall(),
              Fall::ungueltigerWert);
}

// New elements come through the creation door: one the model cannot hold refuses the whole step.
TEST_F(Verformen, NewElementsBeyondTheModelOrBelowTheSmallestMeasureAreRefusedWithoutChange) {
    const double rand = CADModellGrenze::mm - 50;
    const auto innen = linie(d, {0, 0}, {1000, 0});
    const auto aussen = wand(d, {0, rand}, {1000, rand});
    const auto a = linie(d, {0, 5000}, {1000, 5000});
    const auto b = linie(d, {1000, 5000}, {1000, 6000});
    const CADDocument vorher = d;
    struct Fallbeispiel {
        std::string name;
        std::function<void(CADDocument&)> schritt;
        Fall erwartet;
    };
    const std::vector<Fallbeispiel> faelle{
        {"offset past the model's edge, with a line that fits",
         [&](CADDocument& x) {
             V::versatz({CADAuswahl::linie(innen.id), CADAuswahl::wand(aussen.id)}, x, 100, true);
         },
         Fall::ungueltigerWert},
        {"fillet below the smallest measure",
         [&](CADDocument& x) {
             V::ecke({CADAuswahl::linie(a.id), CADAuswahl::linie(b.id)}, x, 0.0005, true);
         },
         Fall::radiusZuGross},
    };
    for (const auto& f : faelle) {
        CADDocument arbeit = d;
        EXPECT_EQ(fehlerVon([&] { f.schritt(arbeit); }).fall(), f.erwartet) << f.name;
        EXPECT_EQ(arbeit, vorher) << f.name;
    }
}

// What an operation leaves must be an element its kind would accept when drawn; otherwise nothing
// changes.
TEST_F(Verformen, ChangedElementsObeyTheirKindsRules) {
    const auto w = wand(d, {0, 0}, {5000, 0});
    oeffnung(d, w.id, 2500);
    const auto l = linie(d, {0, 1000}, {1000, 1000});
    CADPolylinie pl{UUID::generate(), d.ebenen[0].id, {{0, 2000}, {1000, 2000}, {1000, 3000}}, 0, false};
    d.polylinien.push_back(pl);
    CADBogen b{UUID::generate(), d.ebenen[0].id, {0, 5000}, 500, 0, 90, 0};
    d.boegen.push_back(b);
    const CADDocument vorher = d;
    auto skaliert = [](double f) {
        CADAenderParameter p;
        p.faktor = f;
        return p;
    };
    CADAenderParameter streck; // the line's end onto its start
    streck.fensterA = CADPoint{900, 900};
    streck.fensterB = CADPoint{1100, 1100};
    streck.dx = -1000;
    struct Fallbeispiel {
        std::string name;
        CADVerformenArt art;
        CADAuswahl wahl;
        CADAenderParameter p;
        Fall erwartet;
    };
    const std::vector<Fallbeispiel> faelle{
        {"5 m wall at 1e-7", CADVerformenArt::skalieren, CADAuswahl::wand(w.id), skaliert(1e-7),
         Fall::achseZuKurz},
        {"wall at 1e-300", CADVerformenArt::skalieren, CADAuswahl::wand(w.id), skaliert(1e-300),
         Fall::achseIstPunkt},
        {"wall at 1e300", CADVerformenArt::skalieren, CADAuswahl::wand(w.id), skaliert(1e300),
         Fall::ausserhalbModell},
        {"line at 1e-7", CADVerformenArt::skalieren, CADAuswahl::linie(l.id), skaliert(1e-7),
         Fall::linieOhneLaenge},
        {"line stretched onto itself", CADVerformenArt::strecken, CADAuswahl::linie(l.id), streck,
         Fall::linieOhneLaenge},
        {"polyline at 1e-7", CADVerformenArt::skalieren, CADAuswahl::polylinie(pl.id), skaliert(1e-7),
         Fall::polylinieOhneLaenge},
        {"arc at 1e-7", CADVerformenArt::skalieren, CADAuswahl::bogen(b.id), skaliert(1e-7),
         Fall::bogenOhneRadius},
        {"arc radius past the model", CADVerformenArt::skalieren, CADAuswahl::bogen(b.id), skaliert(1e7),
         Fall::bogenOhneRadius},
    };
    for (const auto& f : faelle) {
        CADDocument arbeit = d;
        EXPECT_EQ(fehlerVon([&] { V::anwenden(f.art, arbeit, {f.wahl}, f.p); }).fall(), f.erwartet) << f.name;
        EXPECT_EQ(arbeit, vorher) << f.name;
    }

    // Trimming a wall to its first millimetre's thousandth is refused like the scale.
    CADDocument trim = d;
    const auto nah = linie(trim, {0.0004, -100}, {0.0004, 100});
    const CADDocument trimVorher = trim;
    CADAenderParameter weg;
    weg.entferneEnde = WandAnkerEnde::ende;
    EXPECT_EQ(fehlerVon([&] {
                  V::anwenden(CADVerformenArt::trimmen, trim,
                              {CADAuswahl::linie(nah.id), CADAuswahl::wand(w.id)}, weg);
              }).fall(),
              Fall::achseZuKurz);
    EXPECT_EQ(trim, trimVorher);

    // Only what the operation changed is asked: an untouched cutting edge that came in broken, and a
    // wall whose thickness came in broken, still take the change.
    CADDocument alt = d;
    alt.waende.bearbeiten(0).dicke = 0;
    auto kaputt = linie(alt, {2000, 900}, {2000, 1100});
    alt.linien.bearbeiten(alt.linien.size() - 1).z = 1e300;
    EXPECT_NO_THROW(V::anwenden(CADVerformenArt::skalieren, alt, {CADAuswahl::wand(w.id)}, skaliert(0.5)));
    EXPECT_NO_THROW(V::anwenden(CADVerformenArt::verlaengern, alt,
                                {CADAuswahl::linie(kaputt.id), CADAuswahl::linie(l.id)}, {}));
    erwarte(alt.linien[0].ende, {2000, 1000});
}

TEST_F(Verformen, OffsetOfAClosedOutlineDropsTheRepeatedPoint) {
    const auto p = V::versetztePolylinie({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}, true, 100);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->size(), 4u);
    erwarte((*p)[0], {100, 100});
    erwarte((*p)[2], {900, 900});
    EXPECT_FALSE(V::versetztePolylinie({{5, 5}, {5, 5}, {5, 5}}, false, 100));
}

// Shapely's mitred offset judges the open polyline independently, when it is installed.
TEST_F(Verformen, OffsetAgreesWithShapely) {
    if (std::system("/usr/bin/python3 -c 'import shapely' >/dev/null 2>&1") != 0)
        KELVO_WERKZEUG_FEHLT("python3-shapely not installed");
    const std::vector<CADPoint> punkte{{0, 0}, {1000, 0}, {1300, 700}, {200, 900}};
    const auto p = V::versetztePolylinie(punkte, false, 100);
    ASSERT_TRUE(p);
    const testwerkzeuge::TempOrdner ordner("kelvo-ops");
    const auto skript = ordner / "o.py";
    std::ofstream(skript) << "from shapely.geometry import LineString\n"
                             "l = LineString([(0,0),(1000,0),(1300,700),(200,900)])\n"
                             "o = l.parallel_offset(100, 'left', join_style=2)\n"
                             "print(' '.join('%.6f %.6f' % c for c in o.coords))\n";
    const auto aus = ordner / "o.txt";
    ASSERT_EQ(std::system(("/usr/bin/python3 " + skript.string() + " > " + aus.string()).c_str()), 0);
    std::ifstream in(aus);
    std::vector<double> werte;
    for (double v; in >> v;)
        werte.push_back(v);
    ASSERT_EQ(werte.size(), 2 * p->size());
    for (std::size_t i = 0; i < p->size(); ++i)
        erwarte((*p)[i], {werte[2 * i], werte[2 * i + 1]}, 1e-3);
}

TEST_F(Verformen, OffsetOfAWallCopiesItsTypeButNotItsState) {
    auto w = wand(d, {0, 0}, {4000, 0});
    auto& ww = d.waende.bearbeiten(0);
    ww.zustand = CADBauteilZustand::abbruch;
    ww.basisVersatz = 300;
    ww.schnittstil = "leicht";
    const auto r = V::versatz({CADAuswahl::wand(w.id)}, d, 500, true);
    ASSERT_EQ(d.waende.size(), 2u);
    const auto& n = d.waende[1];
    EXPECT_EQ(r, (V::Auswahl{CADAuswahl::wand(n.id)}));
    erwarte(n.achseStart, {0, 500});
    EXPECT_EQ(n.schnittstil, "leicht");
    EXPECT_FALSE(n.zustand);
    EXPECT_FALSE(n.basisVersatz);
}

TEST_F(Verformen, ScaleAboutTheSelectionCentre) {
    const auto w = wand(d, {0, 0}, {4000, 0});
    CADBogen bg{UUID::generate(), d.ebenen[0].id, {500, 500}, 100, 10, 80, 0};
    d.boegen.push_back(bg);
    V::skalieren({CADAuswahl::wand(w.id)}, d, 2, std::nullopt);
    erwarte(d.waende[0].achseStart, {-2000, 0});
    erwarte(d.waende[0].achseEnde, {6000, 0});
    EXPECT_EQ(d.waende[0].dicke, 200);
    V::skalieren({CADAuswahl::bogen(bg.id)}, d, 3, std::nullopt);
    erwarte(d.boegen[0].mittelpunkt, {500, 500});
    EXPECT_EQ(d.boegen[0].radius, 300);
    V::skalieren({CADAuswahl::bogen(bg.id)}, d, 2, CADPoint{0, 0});
    erwarte(d.boegen[0].mittelpunkt, {1000, 1000});

    const CADDocument vorher = d;
    for (double f : {0.0, -1.0, double(INFINITY)}) {
        EXPECT_EQ(fehlerVon([&] { V::skalieren({CADAuswahl::raum(UUID::generate())}, d, f, {}); }).fall(),
                  Fall::ungueltigerWert);
    }
    EXPECT_EQ(d, vorher);
}

TEST_F(Verformen, StretchWindowBordersAndArcs) {
    const auto l = linie(d, {0, 0}, {1000, 0});
    CADBogen bg{UUID::generate(), d.ebenen[0].id, {2000, 0}, 500, 0, 180, 0};
    d.boegen.push_back(bg);
    // The end lies exactly on the border, the start 2e-9 outside.
    V::strecken({CADAuswahl::linie(l.id)}, d, {1000, -10}, {2e-9, 10}, {0, 50});
    erwarte(d.linien[0].start, {0, 0});
    erwarte(d.linien[0].ende, {1000, 50});
    V::strecken({CADAuswahl::linie(l.id)}, d, {-1e-9, -10}, {10, 10}, {5, 0});
    erwarte(d.linien[0].start, {5, 0});

    const CADDocument vorher = d;
    // The arc's curve crosses the window, its centre does not lie in it.
    EXPECT_EQ(fehlerVon([&] {
                  V::strecken({CADAuswahl::bogen(bg.id)}, d, {1400, -10}, {1600, 10}, {1, 1});
              }).fall(),
              Fall::nichtsImFenster);
    EXPECT_EQ(fehlerVon([&] {
                  V::strecken({CADAuswahl::linie(l.id)}, d, {0, 0}, {9, 9}, {NAN, 0});
              }).fall(),
              Fall::ungueltigerWert);
    EXPECT_EQ(d, vorher);
}

TEST_F(Verformen, TrimAndExtend) {
    const auto ziel = linie(d, {0, 0}, {1000, 0});
    const auto schnitt = linie(d, {500, -100}, {500, 100});
    const auto sz = CADAuswahl::linie(schnitt.id), zz = CADAuswahl::linie(ziel.id);

    CADDocument start = d;
    EXPECT_EQ(V::kante({sz, zz}, d, true, std::nullopt), (V::Auswahl{zz}));
    erwarte(d.linien[0].ende, {500, 0});
    V::kante({sz, zz}, start, true, WandAnkerEnde::start);
    erwarte(start.linien[0].start, {500, 0});
    erwarte(start.linien[0].ende, {1000, 0});

    CADDocument kurz = CADDocument::neu("Unbenannt");
    const auto z2 = linie(kurz, {0, 0}, {400, 0});
    const auto g1 = linie(kurz, {500, -10}, {500, 10});
    const auto g2 = linie(kurz, {-100, -10}, {-100, 10});
    const auto par = linie(kurz, {0, 50}, {400, 50});
    CADDocument zwei = kurz;
    V::kante({CADAuswahl::linie(g1.id), CADAuswahl::linie(z2.id)}, kurz, false, std::nullopt);
    erwarte(kurz.linien[0].ende, {500, 0});
    V::kante({CADAuswahl::linie(g2.id), CADAuswahl::linie(z2.id)}, zwei, false, std::nullopt);
    erwarte(zwei.linien[0].start, {-100, 0});
    EXPECT_EQ(fehlerVon([&] {
                  V::kante({CADAuswahl::linie(par.id), CADAuswahl::linie(z2.id)}, zwei, false, {});
              }).fall(),
              Fall::keinSchnittpunkt);
}

TEST_F(Verformen, TrimAtTheEndPointIsNoCandidateAndPolylinesTakeTheSmallestT) {
    const auto ziel = linie(d, {0, 0}, {1000, 0});
    const auto amEnde = linie(d, {1000, -10}, {1000, 10});
    EXPECT_EQ(fehlerVon([&] {
                  V::kante({CADAuswahl::linie(amEnde.id), CADAuswahl::linie(ziel.id)}, d, true, std::nullopt);
              }).fall(),
              Fall::keinSchnittpunkt);
    CADPolylinie zick{
        UUID::generate(), d.ebenen[0].id, {{700, -50}, {700, 50}, {300, 50}, {300, -50}}, 0, false};
    d.polylinien.push_back(zick);
    V::kante({CADAuswahl::polylinie(zick.id), CADAuswahl::linie(ziel.id)}, d, true, WandAnkerEnde::ende);
    erwarte(d.linien[0].ende, {300, 0});
}

TEST_F(Verformen, KindRefusalsNameTheKind) {
    const auto l = linie(d, {0, 0}, {1000, 0});
    Raum r(UUID::generate(), {}, {}, {}, "Raum", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt,
           FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    d.raeume.push_back(r);
    CADBogen bg{UUID::generate(), d.ebenen[0].id, {0, 0}, 100, 0, 90, 0};
    d.boegen.push_back(bg);
    const auto ra = CADAuswahl::raum(r.id), la = CADAuswahl::linie(l.id);
    const CADDocument vorher = d;
    CADAenderParameter p;
    p.fensterA = CADPoint{0, 0};
    p.fensterB = CADPoint{10, 10};
    EXPECT_EQ(V::alle2D(), (std::set<std::string>{"bogen", "linie", "polylinie", "wand"}));
    for (auto art : alleFaelle<CADVerformenArt>()) {
        const auto f = fehlerVon([&] { V::anwenden(art, d, {la, ra}, p); });
        EXPECT_EQ(f, CADVerformenFehler::typNichtUnterstuetzt("raum")) << text(art);
    }
    EXPECT_EQ(fehlerVon([&] {
                  V::anwenden(CADVerformenArt::trimmen, d, {ra, la}, p);
              }),
              CADVerformenFehler::typNichtUnterstuetzt("raum"));
    EXPECT_EQ(fehlerVon([&] {
                  V::kante({CADAuswahl::bogen(bg.id), la}, d, true, {});
              }),
              CADVerformenFehler::typNichtUnterstuetzt("bogen"));
    EXPECT_EQ(fehlerVon([&] { V::anwenden(CADVerformenArt::versatz, d, {}, p); }).fall(),
              Fall::nichtsGewaehlt);
    EXPECT_EQ(
        fehlerVon([&] { V::anwenden(CADVerformenArt::strecken, d, {la}, CADAenderParameter{}); }).fall(),
        Fall::fensterFehlt);
    EXPECT_EQ(d, vorher);
}

// A wall whose start moves along its axis keeps its openings where they are in the plan.
TEST_F(Verformen, OpeningsKeepTheirPlacesWhenTheWallStartMoves) {
    const auto w = wand(d, {0, 0}, {4000, 0});
    const auto o = oeffnung(d, w.id, 2500);
    const auto grenze = linie(d, {-1000, -100}, {-1000, 100});
    CADDocument verl = d;
    V::kante({CADAuswahl::linie(grenze.id), CADAuswahl::wand(w.id)}, verl, false, std::nullopt);
    erwarte(verl.waende[0].achseStart, {-1000, 0});
    EXPECT_DOUBLE_EQ(verl.oeffnungen[0].abstandAufAchse, 3500);

    const auto schnitt = linie(d, {1000, -100}, {1000, 100});
    CADDocument trim = d;
    V::kante({CADAuswahl::linie(schnitt.id), CADAuswahl::wand(w.id)}, trim, true, std::nullopt);
    EXPECT_DOUBLE_EQ(trim.oeffnungen[0].abstandAufAchse, 1500);

    CADDocument skal = d;
    V::skalieren({CADAuswahl::wand(w.id)}, skal, 2, std::nullopt); // start -2000
    EXPECT_DOUBLE_EQ(skal.oeffnungen[0].abstandAufAchse, 4500);

    // Stretching the whole wall moves it; its openings travel along.
    CADDocument ganz = d;
    V::strecken({CADAuswahl::wand(w.id)}, ganz, {-10, -10}, {5000, 10}, {300, 0});
    EXPECT_DOUBLE_EQ(ganz.oeffnungen[0].abstandAufAchse, 2500);
    EXPECT_EQ(o.id, ganz.oeffnungen[0].id);
}

TEST_F(Verformen, LookupByIdCoversSevenKinds) {
    const auto l = linie(d, {0, 0}, {1, 0});
    EXPECT_EQ(V::auswahl(l.id, d), CADAuswahl::linie(l.id));
    CADSymbol s(UUID::generate(), {}, {}, {}, {}, 0, 1, std::nullopt, std::nullopt, std::nullopt);
    d.symbole.push_back(s);
    EXPECT_EQ(V::auswahl(s.id, d), CADAuswahl::symbol(s.id));
    const auto k = quader(d);
    EXPECT_FALSE(V::auswahl(k.id, d));
    EXPECT_FALSE(V::auswahl(UUID::generate(), d));
}

} // namespace
} // namespace kelvo::cad::test
