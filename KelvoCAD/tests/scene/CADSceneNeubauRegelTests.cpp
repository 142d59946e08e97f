// When the 3D view builds its scene anew.
#include "KelvoCAD/scene/CADSceneNeubauRegel.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <gtest/gtest.h>

#include <type_traits>

using namespace kelvo;
using namespace kelvo::cad;
namespace NR = kelvo::cad::CADSceneNeubauRegel;

// Runs the rebuild decision through a table of cases and then feeds the handed-over record back
// into it. The table expects no rebuild where document and hidden storeys equal those of the
// current controller and the old controller is the same one or null. A difference in one of them,
// or an absent old document, asks for a rebuild.
TEST(SceneNeubauRegel, Cases) {
    const CADDocument dok = CADDocument::neu("Haus");
    // Both controllers start from the same document, so the case with b differs in the controller
    // and not in the content.
    CADWerkzeugController a(dok), b(dok);
    const UUID eg = dok.geschosse[0].id, og = UUID::generate();
    a.ausgeblendeteGeschosse.setze({eg, og});

    CADDocument anders = a.dokument.wert();
    anders.aktenEintraege = CADListe<CADAktenEintrag>{}; // no visible effect in 3D
    CADDocument kopie = a.dokument.wert();
    kopie.titel += ""; // a separate value with equal content

    struct Fall {
        const char* name;
        const CADWerkzeugController* alt;
        std::optional<CADDocument> dokument;
        std::set<UUID> ausgeblendet;
        bool neu;
    };
    const Fall faelle[] = {
        {"first update", nullptr, std::nullopt, {}, true},
        {"same controller, equal copy, equal set", &a, kopie, {og, eg}, false},
        {"no old controller, equal document", nullptr, kopie, {eg, og}, false},
        {"one storey fewer hidden", &a, kopie, {eg}, true},
        {"another controller, equal document", &b, kopie, {eg, og}, true},
        {"a field without 3D effect changed", &a, anders, {eg, og}, true},
        {"no old document", &a, std::nullopt, {eg, og}, true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(NR::szeneNeuBauen(f.alt, f.dokument, f.ausgeblendet, a), f.neu) << f.name;

    const auto u = NR::uebergabe(a);
    EXPECT_EQ(u, (CADSceneUebergabe{a.dokument.wert(), {eg, og}}));
    // The record just taken must not ask for a rebuild, or an unchanged view would build again at
    // its next update.
    EXPECT_FALSE(NR::szeneNeuBauen(&a, u.dokument, u.ausgeblendete, a));
}

// The record is made from both values, never empty.
static_assert(!std::is_default_constructible_v<CADSceneUebergabe>);
static_assert(std::is_constructible_v<CADSceneUebergabe, CADDocument, std::set<UUID>>);
