// Layer pens: colour, width and dash rules, and the pen of a layer.
#include "KelvoCAD/plan/EbenenStiftMaler.hpp"
#include "KelvoCAD/tests/plan/PlanTestHilfen.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad {
namespace {

using testhilfen::AufzeichnungsMaler;
using Aufrufe = std::vector<std::string>;

TEST(EbenenStiftMaler, RegelnFuerFarbeBreiteUndMuster) {
    AufzeichnungsMaler innen;
    EbenenStiftMaler m(innen);
    const auto rot = PlanFarbe::rgb(1, 0, 0);

    // Fills and text take the pen's colour, but the white fill stays white, so a coloured pen does
    // not tint white areas. Only the stroke takes width and dashes: 0.3 becomes 2.00, and the
    // pattern is set just before it and cleared with an empty one just after. The text keeps its
    // size of 8.
    m.stift = EbenenStiftMaler::Stift{rot, 2.0, {3, 1.5}};
    m.rechteckFuellen({0, 0, 10, 10}, PlanFarbe::weiss());
    m.flaecheFuellen({{0, 0}, {1, 0}, {1, 1}}, PlanFarbe::grau());
    m.linieStrich({0, 0}, {1, 1}, PlanFarbe::grau(), 0.3);
    m.text("A", {0, 0}, 8, PlanFarbe::schwarz());
    EXPECT_EQ(innen.aufrufe,
              (Aufrufe{"rechteckFuellen #FFFFFF", "flaecheFuellen 3 #FF0000", "strichmuster 3.00 1.50",
                       "linieStrich #FF0000 2.00", "strichmuster", "text A 8.00 #FF0000"}));

    innen.aufrufe.clear();
    // With no colour in the pen, the caller's colours pass through. The width still replaces 0.25
    // with 1.00, and an empty pattern sends no strichmuster calls at all.
    m.stift = EbenenStiftMaler::Stift{std::nullopt, 1.0, {}};
    m.kreisStrich({0, 0}, 5, PlanFarbe::weiss(), 0.25);
    m.linieStrich({0, 0}, {1, 1}, PlanFarbe::schwarz(), 0.25);
    EXPECT_EQ(innen.aufrufe, (Aufrufe{"kreisStrich #FFFFFF 1.00", "linieStrich #000000 1.00"}));

    // Without a pen everything passes through, and a caller's own pattern stays with the inner painter.
    innen.aufrufe.clear();
    m.stift.reset();
    m.strichmuster({2, 2});
    m.bogenStrich({0, 0}, 5, 0, 1, PlanFarbe::grau(), 0.5);
    m.clipBeginn({1, 2, 3, 4});
    m.clipEnde();
    EXPECT_EQ(innen.aufrufe, (Aufrufe{"strichmuster 2.00 2.00", "bogenStrich #808080 0.50",
                                      "clipBeginn 1.00,2.00,3.00,4.00", "clipEnde"}));
    EXPECT_EQ(m.farbe(PlanFarbe::grau()), PlanFarbe::grau());
}

TEST(EbenenStiftMaler, StiftDerEbene) {
    CADDocument d = CADDocument::neu("Unbenannt");
    // Adds a layer to d and returns its id by value, so ids taken earlier stay usable while
    // d.ebenen grows.
    auto ebene = [&](std::optional<std::string> farbe, std::optional<Linientyp> typ,
                     std::optional<double> mm) {
        Ebene e(UUID::generate(), "e", true, false, std::move(farbe), typ, mm);
        d.ebenen.push_back(e);
        return e.id;
    };
    using S = EbenenStiftMaler::Stift;
    // Dash lengths are in points: 3 mm * 72 / 25.4 = 8.5039 and 1.5 mm gives 4.2520.
    const auto strich = ebene(std::nullopt, Linientyp::strich, std::nullopt);
    EXPECT_EQ(EbenenStiftMaler::stiftFuer(d, strich, true),
              (S{std::nullopt, std::nullopt, {8.503937007874017, 4.251968503937008}}));
    EXPECT_FALSE(EbenenStiftMaler::stiftFuer(d, UUID::generate(), true));
    // The last argument decides whether the layer's width counts. With false the 0.5 is ignored,
    // and a solid line without a colour leaves nothing to override, hence no pen.
    EXPECT_FALSE(EbenenStiftMaler::stiftFuer(d, ebene(std::nullopt, Linientyp::durchgezogen, 0.5), false));
    EXPECT_FALSE(EbenenStiftMaler::stiftFuer(d, ebene(std::nullopt, std::nullopt, std::nullopt), true));
    // A colour text that cannot be parsed yields a black pen, not a missing one.
    EXPECT_EQ(EbenenStiftMaler::stiftFuer(d, ebene("kein hex", std::nullopt, std::nullopt), false),
              (S{PlanFarbe::schwarz(), std::nullopt, {}}));
    const auto breit = ebene("#FF0000", Linientyp::punkt, 0.5);
    const auto mitBreite = EbenenStiftMaler::stiftFuer(d, breit, true);
    ASSERT_TRUE(mitBreite);
    // 0.5 mm * 72 / 25.4 = 1.4173 points.
    EXPECT_EQ(mitBreite->breitePt, 1.4173228346456694);
    EXPECT_EQ(mitBreite->farbe, PlanFarbe::rgb(1, 0, 0));
    EXPECT_EQ(mitBreite->musterPt.size(), 2u);
    // Only the width is dropped here; colour and pattern still make a pen, so the dereference
    // holds.
    EXPECT_FALSE(EbenenStiftMaler::stiftFuer(d, breit, false)->breitePt);

    // Under a dashed layer's pen each stroke is bracketed; fills and text are not.
    AufzeichnungsMaler innen;
    EbenenStiftMaler m(innen);
    // This pen carries neither colour nor width, so the stroke below keeps its black and 0.70.
    m.stift = EbenenStiftMaler::stiftFuer(d, strich, false);
    m.rechteckStrich({0, 0, 1, 1}, PlanFarbe::schwarz(), 0.7);
    m.rechteckFuellen({0, 0, 1, 1}, PlanFarbe::schwarz());
    EXPECT_EQ(innen.aufrufe, (Aufrufe{"strichmuster 8.50 4.25", "rechteckStrich #000000 0.70", "strichmuster",
                                      "rechteckFuellen #000000"}));
}

} // namespace
} // namespace kelvo::cad
