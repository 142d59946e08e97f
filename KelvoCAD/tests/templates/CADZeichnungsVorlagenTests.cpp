// Template values by the document's stored name, and when the start assistant shows.
#include "KelvoCAD/commands/CADAssistentGedaechtnis.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/templates/CADZeichnungsVorlagen.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace kelvo::cad {
namespace {

using E = CADVorlagenWerte::Einheiten;
using S = CADVorlagenWerte::Bemassungsstil;

// Each row's name is resolved twice, through the document's own vorlagenWerte() and by passing
// vorlage() to the assistant, so the two routes must agree. druck3D, for example, has to give mm,
// 1.0, A4 and the modern style on both.
TEST(CADZeichnungsVorlagen, WerteNachGespeichertemNamen) {
    struct Fall {
        std::optional<std::string> name;
        CADVorlagenWerte erwartet;
    };
    // One fallback serves a missing, an empty and an unknown name: millimetres and A4, with the
    // two optional values unset rather than zero.
    const CADVorlagenWerte leer{E::mm, std::nullopt, Blattformat::a4, std::nullopt};
    for (const auto& f : std::vector<Fall>{
             {std::nullopt, leer},
             {"", leer},
             {"gibtsnicht", leer},
             {"SanierungHausbau", leer}, // names compare exactly
             {"sanierungHausbau", {E::m, 100.0, Blattformat::a3, S::klassisch}},
             {"produktdesign", {E::mm, 10.0, Blattformat::a3, S::modern}},
             {"druck3D", {E::mm, 1.0, Blattformat::a4, S::modern}},
         }) {
        CADDocument d = testhilfen::leeresDokument();
        d.zeichnungsvorlage = f.name;
        // A failed EXPECT does not stop the loop, so the name is printed to tell the rows apart;
        // (none) keeps a missing name distinct from the empty one.
        EXPECT_EQ(d.vorlagenWerte(), f.erwartet) << f.name.value_or("(none)");
        EXPECT_EQ(CADZeichnungsAssistent::werte(d.vorlage()), f.erwartet) << f.name.value_or("(none)");
    }
    EXPECT_EQ(CADZeichnungsAssistent::standardWerte(), leer);
    EXPECT_EQ(CADZeichnungsVorlagen::mmFaktor(E::cm), 10);
    EXPECT_EQ(CADZeichnungsVorlagen::mmFaktor(E::m), 1000);
}

TEST(CADZeichnungsVorlagen, AssistentNurBeimErstenStart) {
    // Both callbacks capture this flag by reference, so what merken() stores is what the next
    // question reads.
    bool gemerkt = false;
    const CADAssistentGedaechtnis g{[&] { return gemerkt; }, [&] { gemerkt = true; }};
    EXPECT_TRUE(CADAssistentStart::zeigenBeimStart(g));
    g.merken();
    EXPECT_FALSE(CADAssistentStart::zeigenBeimStart(g));
    // This rule takes no memory: it answers yes even though the first start has already been
    // remembered.
    EXPECT_TRUE(CADAssistentStart::zeigenBeiNeu());
}

// Template values and the assistant's memory are built from all their values, never left to defaults.
static_assert(!std::is_default_constructible_v<CADVorlagenWerte>);
static_assert(std::is_constructible_v<CADVorlagenWerte, CADVorlagenWerte::Einheiten, std::optional<double>,
                                      Blattformat, std::optional<CADVorlagenWerte::Bemassungsstil>>);
static_assert(!std::is_default_constructible_v<CADAssistentGedaechtnis>);
static_assert(std::is_constructible_v<CADAssistentGedaechtnis, std::function<bool()>, std::function<void()>>);

// The application's standard memory is the one the start rule reads: one type, not a look-alike.
TEST(CADZeichnungsVorlagen, AssistentMitDerStandardErinnerung) {
    const kelvo::testwerkzeuge::TempOrdner root("kelvo-assistent-start");
    // The override is static state, so order matters: it is set before the defaults object is
    // built, and the inner block ends that object's life before the override is lifted. root,
    // declared first, outlives both.
    platform::PlatformFolders::setOverrideRoot(root.path);
    {
        platform::UserDefaults defaults("com.kelvocreate.test-assistent-start");
        const auto g = CADAssistentGedaechtnis::standard(defaults);
        EXPECT_TRUE(CADAssistentStart::zeigenBeimStart(g));
        g.merken();
        EXPECT_FALSE(CADAssistentStart::zeigenBeimStart(g));
    }
    platform::PlatformFolders::setOverrideRoot(std::nullopt);
}

} // namespace
} // namespace kelvo::cad
