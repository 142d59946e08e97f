// Template values by the document's stored name, and when the start assistant shows.
#include "KelvoCAD/templates/CADZeichnungsVorlagen.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad {
namespace {

namespace V = CADZeichnungsVorlagen;
using E = CADVorlagenWerte::Einheiten;
using S = CADVorlagenWerte::Bemassungsstil;

TEST(CADZeichnungsVorlagen, WerteNachGespeichertemNamen) {
    struct Fall {
        std::optional<std::string> name;
        CADVorlagenWerteVoll erwartet;
    };
    const CADVorlagenWerteVoll leer{E::mm, std::nullopt, Blattformat::a4, std::nullopt};
    for (const auto& f : std::vector<Fall>{
             {std::nullopt, leer},
             {"", leer},
             {"gibtsnicht", leer},
             {"SanierungHausbau", leer}, // names compare exactly
             {"sanierungHausbau", {E::m, 100.0, Blattformat::a3, S::klassisch}},
             {"produktdesign", {E::mm, 10.0, Blattformat::a3, S::modern}},
             {"druck3D", {E::mm, 1.0, Blattformat::a4, S::modern}},
         }) {
        CADDocument d;
        d.zeichnungsvorlage = f.name;
        EXPECT_EQ(V::vorlagenWerte(d), f.erwartet) << f.name.value_or("(none)");
        // The model's own view of the unit agrees with the table.
        EXPECT_EQ(CADZeichnungsAssistent::werte(d.vorlage()).einheiten, f.erwartet.einheiten);
    }
    EXPECT_EQ(V::standardWerte(), leer);
    EXPECT_EQ(V::mmFaktor(E::cm), 10);
    EXPECT_EQ(V::mmFaktor(E::m), 1000);
}

TEST(CADZeichnungsVorlagen, AssistentNurBeimErstenStart) {
    bool gemerkt = false;
    const CADAssistentGedaechtnis g{[&] { return gemerkt; }, [&] { gemerkt = true; }};
    EXPECT_TRUE(V::zeigenBeimStart(g));
    g.merken();
    EXPECT_FALSE(V::zeigenBeimStart(g));
    EXPECT_TRUE(V::zeigenBeiNeu());
    EXPECT_TRUE(V::zeigenBeimStart(CADAssistentGedaechtnis{}));
}

} // namespace
} // namespace kelvo::cad
