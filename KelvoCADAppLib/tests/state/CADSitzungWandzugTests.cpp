// A new document of a window state drawn on the way the canvas does it: the wall tool from the
// origin, the pointer giving each direction, each length typed and committed. A new document without
// a template shows metres, so a bare number is metres and a unit word is taken as written; the wall
// that closes the outline makes its room.
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADAuswahl.hpp"
#include "KelvoCAD/model/Werkzeug.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace cad_sitzung_wandzug_tests {

using namespace kelvo;
using cad::CADPoint;
using kelvo::app::test::Fenster;

TEST(CADSitzungWandzug, TypedLengthsCloseTheOutlineIntoOneRoom) {
    const std::array<std::array<const char*, 4>, 2> faelle{
        {{"5", "4", "5", "4"}, {"5000mm", "4000 mm", "500cm", "4m"}}};
    for (const auto& laengen : faelle) {
        SCOPED_TRACE(laengen[0]);
        Fenster f;
        f->neuOhneAssistent();
        auto c = f->aktiv()->ablage().controller();
        EXPECT_EQ(c->effektiveEinheit(), cad::CADVorlagenWerte::Einheiten::m);
        c->aktivesWerkzeug.setze(cad::Werkzeug::wand);
        c->beginneLinie({0, 0});
        const CADPoint ecken[] = {{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}};
        const CADPoint richtung[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (int i = 0; i < 4; ++i) {
            // The pointer a little off the axis, as a hand puts it.
            const CADPoint& e = ecken[i];
            const CADPoint& r = richtung[i];
            c->hoverBewegt({e.x + 600 * r.x + 9 * r.y, e.y + 600 * r.y - 9 * r.x});
            c->eingabe.setze(std::string(laengen[i]));
            ASSERT_TRUE(c->massEingabeUebernehmen(c->eingabe()).istMass()) << laengen[i];
        }
        c->abbrucheZeichnen();

        const auto& d = c->dokument();
        ASSERT_EQ(d.waende.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(d.waende[i].achseStart.abstand(ecken[i]), 0, 1e-6) << i;
            EXPECT_NEAR(d.waende[i].achseEnde.abstand(ecken[(i + 1) % 4]), 0, 1e-6) << i;
        }
        ASSERT_EQ(d.raeume.size(), 1u);
        // The clear outline lies inside the 200 mm walls.
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        for (const CADPoint& p : d.raeume[0].umriss) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        EXPECT_NEAR(minX, 100, 1e-6);
        EXPECT_NEAR(minY, 100, 1e-6);
        EXPECT_NEAR(maxX, 4900, 1e-6);
        EXPECT_NEAR(maxY, 3900, 1e-6);
        EXPECT_EQ(c->auswahl(), cad::CADAuswahl::wand(d.waende[3].id)) << "the closing wall stays selected";
    }
}

} // namespace cad_sitzung_wandzug_tests
