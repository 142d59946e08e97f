// The gathering painter: which calls reach the painter behind it, and in which order.
#include "KelvoCAD/plan/SammelMaler.hpp"
#include "KelvoCAD/tests/plan/PlanTestHilfen.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad {
namespace sammel_maler_tests {
namespace {

using Aufrufe = std::vector<std::string>;

// The recording painter, with batches of paths shown as one call.
class Protokoll final : public testhilfen::BuendelAufzeichnung {
public:
    Aufrufe& aufrufe = innen.aufrufe;

    void zuegeStrich(const Zuege& z, const PlanFarbe& f, double b) override {
        std::string s = "zuege";
        std::size_t von = 0;
        for (const auto& [bis, zu] : z.enden) {
            s += " " + std::to_string(bis - von) + (zu ? "z" : "");
            von = bis;
        }
        aufrufe.push_back(s + " " + SVGPlanMaler::hex(f) + " " + SVGPlanMaler::zahl(b));
    }
};

const PlanFarbe schwarz = PlanFarbe::schwarz(), rot = PlanFarbe::rgb(1, 0, 0);

TEST(SammelMaler, StricheEinesStiftsGehenAlsEinerInDerReihenfolgeWeiter) {
    Protokoll p;
    SammelMaler m(p, {0, 0, 100, 100});
    m.linieStrich({10, 10}, {90, 10}, schwarz, 1);
    m.pfadStrich({{10, 20}, {90, 20}, {90, 30}}, true, schwarz, 1);
    m.rechteckStrich({20, 20, 10, 10}, schwarz, 1);
    m.linieStrich({-50, 50}, {150, 50}, schwarz, 1); // across the sheet: kept whole
    // Segments out of reach of the sheet are left out, the rest go on as open runs.
    m.pfadStrich({{10, 40}, {500, 40}, {500, 45}, {10, 45}}, false, schwarz, 1);
    m.pfadStrich({{50, 95}, {400, 95}, {400, 300}}, true, schwarz, 1);
    // Wholly off the sheet, even with the pen's reach: left out, and no reason to hand on the batch.
    m.linieStrich({200, 200}, {300, 300}, schwarz, 1);
    m.pfadStrich({{-20, 0}, {-20, 100}}, false, schwarz, 2);
    m.text("weg", {150, 50}, 10, schwarz);
    m.text("links", {-100, 50}, 5, schwarz);
    m.bogenStrich({-30, 50}, 10, 0, 1, schwarz, 1);
    m.kreisStrich({50, 130}, 20, schwarz, 1);
    m.flaecheFuellen({{110, 0}, {120, 0}, {120, 10}}, schwarz);
    m.rechteckFuellen({0, -20, 100, 10}, schwarz);
    // Unusable input is dropped here as the painters behind would drop it, not with the batch.
    m.linieStrich({NAN, 0}, {50, 50}, schwarz, 1);
    m.pfadStrich({{50, 50}}, false, schwarz, 1);
    m.linieStrich({10, 60}, {90, 60}, rot, 1); // another colour: a batch of its own
    m.rechteckFuellen({0, 0, 5, 5}, PlanFarbe::grau());
    m.linieStrich({10, 70}, {90, 70}, rot, 1);
    m.linieStrich({10, 80}, {90, 80}, rot, 2); // another width
    // Translucent strokes stay apart, so that they lie twice where they cross.
    const PlanFarbe halb = PlanFarbe::rgba(0, 0, 0, 0.5);
    m.linieStrich({0, 0}, {100, 100}, halb, 1);
    m.linieStrich({0, 100}, {100, 0}, halb, 1);
    m.kreisStrich({50, 50}, 20, schwarz, 1);
    m.text("da", {90, 95}, 10, schwarz); // reaches off the sheet, starts on it
    m.linieStrich({10, 90}, {90, 90}, schwarz, 1);
    EXPECT_EQ(p.aufrufe.size(), 9u) << "the last batch waits";
    m.abschliessen();
    EXPECT_EQ(p.aufrufe,
              (Aufrufe{"zuege 2 3z 4z 2 2 2 3 #000000 1.00", "zuege 2 #FF0000 1.00",
                       "rechteckFuellen #808080", "zuege 2 #FF0000 1.00", "zuege 2 #FF0000 2.00",
                       "linieStrich #000000 1.00", "linieStrich #000000 1.00", "kreisStrich #000000 1.00",
                       "text da 10.00 #000000", "zuege 2 #000000 1.00"}));
}

TEST(SammelMaler, MusterUndClipGruppen) {
    Protokoll p;
    SammelMaler m(p, {0, 0, 100, 100});
    // A dashed layer's pen brackets each stroke in its pattern: the strokes still go as one.
    for (const double y : {10, 20}) {
        m.strichmuster({3, 1});
        m.linieStrich({10, y}, {90, y}, schwarz, 1);
        m.strichmuster({});
    }
    m.linieStrich({10, 30}, {90, 30}, schwarz, 1); // solid: a batch of its own
    m.clipBeginn({0, 0, 50, 50});
    m.strichmuster({2, 2});
    m.linieStrich({60, 60}, {90, 90}, schwarz, 1); // outside the clip
    m.linieStrich({10, 10}, {40, 40}, schwarz, 1);
    m.pfadStrich({{10, 20}, {45, 20}, {45, 300}, {10, 300}}, false, schwarz, 1); // dashed: stays whole
    m.clipEnde();
    // The group took its pattern with it, here as behind.
    m.linieStrich({10, 40}, {90, 40}, schwarz, 1);
    m.clipBeginn({NAN, 0, 1, 1}); // clips everything away
    m.linieStrich({10, 50}, {90, 50}, schwarz, 1);
    m.clipEnde();
    m.clipEnde();           // none open: passed on, changes nothing here
    m.strichmuster({5, 5}); // never stroked, handed on at the end
    m.abschliessen();
    EXPECT_EQ(p.aufrufe,
              (Aufrufe{"strichmuster 3.00 1.00", "zuege 2 2 #000000 1.00", "strichmuster",
                       "zuege 2 #000000 1.00", "clipBeginn 0.00,0.00,50.00,50.00", "strichmuster 2.00 2.00",
                       "zuege 2 4 #000000 1.00", "clipEnde", "zuege 2 #000000 1.00",
                       "clipBeginn 0.00,0.00,1.00,1.00", "clipEnde", "clipEnde", "strichmuster 5.00 5.00"}));
}

} // namespace
} // namespace sammel_maler_tests
} // namespace kelvo::cad
