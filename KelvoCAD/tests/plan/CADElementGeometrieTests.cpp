// One geometry beneath every surface: the shared per-kind outlines, and the canvas and the sheet drawing
// the same outlines of the same elements.
#include "KelvoCAD/plan/CADElementGeometrie.hpp"

#include "KelvoCAD/basis/CADAchsenMathe.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/plan/CADElementZeichnungArt.hpp"
#include "KelvoCAD/plan/CADGrundrissBild.hpp"
#include "KelvoCAD/plan/CADPlanInhalt.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/tests/plan/PlanVorgaben.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace kelvo::cad {

namespace cad_element_geometrie_tests {
namespace {

namespace EG = CADElementGeometrie;
namespace EZ = CADElementZeichnung;

// Points rounded to a micrometre, so that two surfaces' copies of one outline compare equal.
using Zug = std::vector<std::pair<long long, long long>>;
Zug zug(const std::vector<PlanPunkt>& punkte) {
    Zug z;
    for (const auto& p : punkte)
        z.emplace_back(std::llround(p.x * 1000), std::llround(p.y * 1000));
    return z;
}
Zug zug(const std::vector<CADPoint>& punkte) {
    std::vector<PlanPunkt> p;
    for (const auto& q : punkte)
        p.push_back({q.x, q.y});
    return zug(p);
}

// Every filled polygon and stroked path or segment, in order, with nothing of the look.
class PunkteMaler final : public PlanMaler {
public:
    std::vector<Zug> flaechen, striche;
    void clipBeginn(const PlanRechteck&) override {}
    void clipEnde() override {}
    void flaecheFuellen(const std::vector<PlanPunkt>& p, const PlanFarbe&) override {
        flaechen.push_back(zug(p));
    }
    void pfadStrich(const std::vector<PlanPunkt>& p, bool, const PlanFarbe&, double) override {
        striche.push_back(zug(p));
    }
    void linieStrich(const PlanPunkt& a, const PlanPunkt& b, const PlanFarbe&, double) override {
        striche.push_back(zug(std::vector<PlanPunkt>{a, b}));
    }
    void bogenStrich(const PlanPunkt&, double, double, double, const PlanFarbe&, double) override {}
    void kreisStrich(const PlanPunkt&, double, const PlanFarbe&, double) override {}
    void rechteckStrich(const PlanRechteck&, const PlanFarbe&, double) override {}
    void rechteckFuellen(const PlanRechteck&, const PlanFarbe&) override {}
    void text(const std::string&, const PlanPunkt&, double, const PlanFarbe&) override {}
    void strichmuster(const std::vector<double>&) override {}
};

// The canvas at one point per model millimetre, without simplification.
struct Leinwand {
    PunkteMaler maler;
    std::vector<CADPoint> etiketten;
    EZ::Flaeche f{maler,
                  [](const CADPoint& p) {
                      return PlanPunkt{p.x, p.y};
                  },
                  {},
                  1,
                  [this](const std::string&, const CADPoint& p, EZ::Schrift, const PlanFarbe&) {
                      etiketten.push_back(p);
                  }};
};

// The whole sheet pass in model millimetres.
PunkteMaler blatt(const CADDocument& d) {
    PunkteMaler innen;
    EbenenStiftMaler maler(innen);
    CADPlanInhalt::zeichnePlaninhalt(d, d, testhilfen::vorgabeEinstellungen(), maler, {1, {0, 0}}, 1);
    return innen;
}

Wand wand(WandAusrichtung ausrichtung) {
    Wand w(UUID::generate(), UUID(), UUID(), {0, 0}, {4000, 0}, 240, 2800, ausrichtung, "", "vollwand");
    return w;
}

Oeffnung oeffnung(const Wand& w, OeffnungsArt art, double abstand, double breite) {
    Oeffnung o(UUID::generate(), w.id, UUID(), abstand, breite, 0, 0, art, AnschlagSeite::links, false,
               std::nullopt, std::nullopt);
    return o;
}

void nahe(const CADPoint& p, CADPoint erwartet, const std::string& was) {
    EXPECT_NEAR(p.x, erwartet.x, 1e-9) << was;
    EXPECT_NEAR(p.y, erwartet.y, 1e-9) << was;
}

TEST(CADElementGeometrie, OeffnungLiegtWoDerWandkoerperIst) {
    struct Fall {
        WandAusrichtung ausrichtung;
        double mitteY; // the body's middle off the axis
    };
    for (const Fall fall : {Fall{WandAusrichtung::mittig, 0}, Fall{WandAusrichtung::links, 120},
                            Fall{WandAusrichtung::rechts, -120}}) {
        const Wand w = wand(fall.ausrichtung);
        const std::string was = std::to_string(static_cast<int>(fall.ausrichtung));
        const auto g = EG::oeffnung(oeffnung(w, OeffnungsArt::fenster, 1000, 800), w);
        ASSERT_TRUE(g) << was;
        const double y = fall.mitteY;
        nahe(g->mitte, {1000, y}, was);
        const CADPoint ecken[] = {{600, y + 120}, {1400, y + 120}, {1400, y - 120}, {600, y - 120}};
        for (std::size_t i = 0; i < 4; ++i)
            nahe(g->rechteck[i], ecken[i], was + " corner " + std::to_string(i));
        // The rectangle spans the body across its whole thickness.
        const auto koerper = EG::wandUmriss(w);
        nahe({0, g->rechteck[0].y}, {0, koerper[0].y}, was + " left face");
        nahe({0, g->rechteck[3].y}, {0, koerper[3].y}, was + " right face");
        // A window's panes a quarter of the thickness off the middle line, as long as it is wide.
        nahe(g->fensterLinien[0].first, {600, y + 60}, was);
        nahe(g->fensterLinien[0].second, {1400, y + 60}, was);
        nahe(g->fensterLinien[1].first, {600, y - 60}, was);
        // The hinge on the middle line too.
        nahe(g->fluegel.scharnier, {600, y}, was + " hinge");
    }
    Wand punkt = wand(WandAusrichtung::mittig);
    punkt.achseEnde = punkt.achseStart;
    EXPECT_FALSE(EG::oeffnung(oeffnung(punkt, OeffnungsArt::tuer, 0, 900), punkt));
}

TEST(CADElementGeometrie, TuerFluegelUndSchwung) {
    const Wand w = wand(WandAusrichtung::mittig);
    struct Fall {
        AnschlagSeite anschlag;
        bool innen;
        CADPoint scharnier, blattEnde, gegen;
    };
    for (const Fall fall : {Fall{AnschlagSeite::rechts, true, {1450, 0}, {1450, 900}, {550, 0}},
                            Fall{AnschlagSeite::links, false, {550, 0}, {550, -900}, {1450, 0}},
                            Fall{AnschlagSeite::links, true, {550, 0}, {550, 900}, {1450, 0}}}) {
        Oeffnung o = oeffnung(w, OeffnungsArt::tuer, 1000, 900);
        o.anschlag = fall.anschlag;
        o.oeffnetNachInnen = fall.innen;
        const auto f = EG::oeffnung(o, w)->fluegel;
        nahe(f.scharnier, fall.scharnier, "hinge");
        nahe(f.blattEnde, fall.blattEnde, "leaf");
        nahe(f.gegen, fall.gegen, "jamb");
        // The counter-clockwise arc is the quarter between leaf and jamb.
        double bogen = f.bisRad - f.vonRad;
        if (bogen < 0) bogen += 2 * std::numbers::pi;
        EXPECT_NEAR(bogen, std::numbers::pi / 2, 1e-12);
        const auto schwung = f.schwung(12);
        ASSERT_EQ(schwung.size(), 13u);
        nahe(schwung.front(), fall.gegen, "swing start");
        nahe(schwung.back(), fall.blattEnde, "swing end");
        EXPECT_NEAR(schwung[6].abstand(f.scharnier), 900, 1e-9);
    }
}

// The window on a wall aligned to one side: the canvas blanks the same rectangle the sheet does.
TEST(CADElementGeometrie, FensterAufEinseitigerWandAufLeinwandUndBlattGleich) {
    for (const auto ausrichtung : {WandAusrichtung::links, WandAusrichtung::rechts}) {
        const Wand w = wand(ausrichtung);
        const Oeffnung o = oeffnung(w, OeffnungsArt::fenster, 1000, 800);
        Leinwand l;
        CADElementZeichnungArt<CADAuswahl::Art::oeffnung>::Bild bild(l.f, CADDocument::neu("Unbenannt"));
        bild.zeichne(o, {&w, false, EZ::Wie::normal});
        bild.ende();
        PunkteMaler innen;
        EbenenStiftMaler blattMaler(innen);
        CADPlanInhalt::zeichneOeffnung(
            o, w, blattMaler,
            [](const CADPoint& p) {
                return PlanPunkt{p.x, p.y};
            },
            1);
        ASSERT_EQ(l.maler.flaechen.size(), 1u);
        ASSERT_EQ(innen.flaechen.size(), 1u);
        EXPECT_EQ(l.maler.flaechen[0], innen.flaechen[0]);
        const auto r = EG::oeffnung(o, w)->rechteck;
        EXPECT_EQ(innen.flaechen[0], zug(std::vector<CADPoint>(r.begin(), r.end())));
    }
}

// A section line's ends: the same strokes and arrows on both; only the name stands nearer on the sheet.
TEST(CADElementGeometrie, SchnittMarkenAufLeinwandUndBlattGleich) {
    const CADSchnitt schnitt(UUID(), UUID(), "A", {0, 0}, {3000, 1000}, true);
    Leinwand l;
    EZ::schnitt(schnitt, {}, l.f);
    PunkteMaler blattMaler;
    CADPlanInhalt::zeichneSchnittlinie(schnitt, blattMaler, [](const CADPoint& p) {
        return PlanPunkt{p.x, p.y};
    });
    EXPECT_EQ(l.maler.flaechen, blattMaler.flaechen);
    EXPECT_EQ(l.maler.striche, blattMaler.striche);
    ASSERT_EQ(l.maler.flaechen.size(), 2u);
}

// The golden outputs' houses, beside the exchange tests.
const std::filesystem::path golden = std::filesystem::path(KELVO_FIXTURES_DIR).parent_path().parent_path() /
                                     "exchange" / "fixtures" / "golden";

// Each element of the fixture houses drawn on the canvas alone: every outline it draws is one the sheet
// draws too. Left out as the looks differ: room labels (the sheet lays its own out and deducts a stair
// well), door swings (the canvas draws the arc as a polyline, the sheet as an arc with a leaf; the swing's
// end is checked against the leaf), dimensions (the canvas shows the live offset, the sheet the stored
// one at the sheet's scale), symbols (the canvas scales their radii to the screen).
TEST(CADElementGeometrie, FixturHaeuserAufLeinwandUndBlattGleich) {
    for (const char* haus : {"zweigeschosser", "detailhaus", "ausrichtungen"}) {
        const CADDocument d = CADDocumentStore::load(golden / (std::string(haus) + ".qvcad"));
        const PunkteMaler b = blatt(d);
        const std::set<Zug> blattZuege = [&] {
            std::set<Zug> s(b.flaechen.begin(), b.flaechen.end());
            s.insert(b.striche.begin(), b.striche.end());
            return s;
        }();
        // A path the sheet draws edge by edge counts as well.
        const auto gezeichnet = [&](const Zug& z) {
            if (blattZuege.contains(z)) return true;
            for (std::size_t i = 0; i < z.size(); ++i) {
                const auto& a = z[i];
                const auto& e = z[(i + 1) % z.size()];
                if (!blattZuege.contains(Zug{a, e}) && !blattZuege.contains(Zug{e, a})) return false;
            }
            return z.size() > 1;
        };
        int geprueft = 0;
        const auto pruefe = [&](const std::vector<Zug>& leinwand, const std::string& was) {
            for (const auto& z : leinwand) {
                EXPECT_TRUE(gezeichnet(z)) << haus << ": " << was << " (" << z.size() << " points)";
                ++geprueft;
            }
        };
        const auto zeigt = [&](const UUID& ebeneId) {
            const Ebene* e = d.ebene(ebeneId);
            return !e || e->sichtbar;
        };
        for (const Wand& w : d.waende) {
            if (!zeigt(w.ebeneId)) continue;
            Leinwand l;
            const EZ::Strich achse;
            EZ::WandBild bild(l.f);
            bild.wand(w, achse, {}, EZ::Wie::normal);
            bild.ende();
            pruefe(l.maler.flaechen, "wall body");
            pruefe(l.maler.striche, "wall axis");
        }
        for (const Oeffnung& o : d.oeffnungen) {
            const Wand* w = o.wandId ? d.wand(*o.wandId) : nullptr;
            if (!w || !zeigt(o.ebeneId)) continue;
            Leinwand l;
            EZ::OeffnungsBild bild(l.f);
            bild.oeffnung(o, *w, false, EZ::Wie::normal);
            bild.ende();
            pruefe(l.maler.flaechen, "opening");
            if (o.art == OeffnungsArt::tuer) {
                ASSERT_EQ(l.maler.striche.size(), 2u);
                pruefe({l.maler.striche[0]}, "opening outline");
                const auto f = EG::oeffnung(o, *w)->fluegel;
                ASSERT_FALSE(l.maler.striche[1].empty());
                EXPECT_EQ(l.maler.striche[1].back(), zug(std::vector<CADPoint>{f.blattEnde})[0])
                    << haus << ": the swing ends at the leaf";
                pruefe({zug(std::vector<CADPoint>{f.scharnier, f.blattEnde})}, "door leaf");
            } else {
                pruefe(l.maler.striche, "opening outline");
            }
        }
        for (const CADTreppe& t : listenzugriff::alle<CADTreppe>(d.treppen)) {
            if (!zeigt(t.ebeneId)) continue;
            Leinwand l;
            EZ::treppe(t, d, true, false, {}, EZ::Wie::normal, l.f);
            l.maler.flaechen.erase(l.maler.flaechen.begin()); // the canvas' own fill under the run
            pruefe(l.maler.flaechen, "stair");
            pruefe(l.maler.striche, "stair");
        }
        for (const CADDach& dach : listenzugriff::alle<CADDach>(d.daecher)) {
            if (!zeigt(dach.ebeneId)) continue;
            Leinwand l;
            EZ::dach(dach, d, {}, l.f, zeigt);
            pruefe(l.maler.striche, "roof");
        }
        for (const CADSchnitt& schnitt : listenzugriff::alle<CADSchnitt>(d.schnitte)) {
            if (!zeigt(schnitt.ebeneId)) continue;
            Leinwand l;
            EZ::schnitt(schnitt, {}, l.f);
            pruefe(l.maler.flaechen, "section arrow");
            pruefe(l.maler.striche, "section line");
        }
        for (const Raum& r : d.raeume) {
            if (!zeigt(r.ebeneId) || r.umriss.empty()) continue;
            Leinwand l;
            EZ::RaumBild bild(l.f);
            bild.raum(r, "x", EZ::Wie::normal);
            bild.ende();
            pruefe(l.maler.striche, "room outline");
            ASSERT_EQ(l.etiketten.size(), 1u);
            EXPECT_EQ(zug(std::vector<CADPoint>{l.etiketten[0]}),
                      zug(std::vector<CADPoint>{*EG::raumEtikettAnker(r)}));
        }
        EXPECT_GT(geprueft, 10) << haus;

        // The floor-plan picture blanks the same wall bodies and openings and outlines the same rooms.
        PunkteMaler bild;
        CADGrundrissBild::zeichne(d, {}, bild, 920, 620);
        const auto t = CADGrundrissBild::transform(d, 920, 620);
        const auto imBild = [&](const std::vector<CADPoint>& punkte) {
            std::vector<PlanPunkt> p;
            for (const auto& q : punkte)
                p.push_back(t.punkt(q));
            return zug(p);
        };
        const std::set<Zug> bildFlaechen(bild.flaechen.begin(), bild.flaechen.end());
        const std::set<Zug> bildStriche(bild.striche.begin(), bild.striche.end());
        for (const Wand& w : d.waende) {
            if (zeigt(w.ebeneId)) {
                EXPECT_TRUE(bildFlaechen.contains(imBild(EG::wandUmriss(w)))) << haus << ": wall";
            }
        }
        for (const Oeffnung& o : d.oeffnungen) {
            const Wand* w = o.wandId ? d.wand(*o.wandId) : nullptr;
            if (!w || !zeigt(o.ebeneId)) continue;
            // The same footprint, from its own corner.
            const auto r = CADGrundrissBild::oeffnungsRechteck(o, *w);
            EXPECT_TRUE(bildFlaechen.contains(imBild({r.begin(), r.end()}))) << haus << ": opening";
        }
        for (const Raum& r : d.raeume) {
            if (zeigt(r.ebeneId) && r.umriss.size() >= 3) {
                EXPECT_TRUE(bildStriche.contains(imBild(r.umriss))) << haus << ": room";
            }
        }
    }
}

// The openings' maths without the library's call on the axes gives its values bit for bit: signed zeros,
// tiny, huge and infinite lengths, and off the axes the call itself; kept sines and cosines are the
// library's too, also once more angles were asked for than are kept.
TEST(CADElementGeometrie, AchsenMatheGleichtDerBibliothekBitFuerBit) {
    namespace AM = achsen_mathe;
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> werte{0.0,    -0.0, 1.0,  -1.0, 900.0000000001, -2.5e-300, 7.3e-310, 1.7e300,
                                    -4e301, inf,  -inf, 0.1,  -3.75,          1e-9};
    for (const double a : werte) {
        for (const double b : werte) {
            EXPECT_EQ(bits(AM::atan2(a, b)), bits(std::atan2(a, b))) << a << ' ' << b;
            EXPECT_EQ(bits(AM::hypot(a, b)), bits(std::hypot(a, b))) << a << ' ' << b;
        }
        EXPECT_EQ(bits(AM::restDerDrehung(a)), bits(std::fmod(a, 2 * std::numbers::pi))) << a;
    }
    for (const double w : {6.2831853, -6.2831853, 6.29, 3 * std::numbers::pi, -7 * std::numbers::pi / 2})
        EXPECT_EQ(bits(AM::restDerDrehung(w)), bits(std::fmod(w, 2 * std::numbers::pi))) << w;
    AM::SinCos sinCos;
    for (int runde = 0; runde < 3; ++runde) {
        for (int k = -6; k <= 6; ++k) { // 13 angles, more than are kept
            const double w = k * std::numbers::pi / 4 + (k % 3 == 0 ? 0 : 1e-3 * k);
            const auto sc = sinCos(w);
            EXPECT_EQ(bits(sc.sin), bits(std::sin(w))) << w;
            EXPECT_EQ(bits(sc.cos), bits(std::cos(w))) << w;
            EXPECT_EQ(bits(sinCos(w).sin), bits(sc.sin));
        }
    }
}

} // namespace
} // namespace cad_element_geometrie_tests

} // namespace kelvo::cad
