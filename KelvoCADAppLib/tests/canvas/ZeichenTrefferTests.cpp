// Hit tests of handles, dimensions and underlays, and the point transforms of the edit previews.
#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADBemassungsFabrik.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTreffer.hpp"

#include <type_traits>

namespace zeichen_treffer_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
namespace T = kelvo::app::ZeichenTreffer;
using kelvo::UUID;

// A dimension drag holds every start value it was begun with.
static_assert(!std::is_default_constructible_v<BemassungsZug>);

// Rotation and drag results carry rounding error, so each coordinate may be off by up to 1e-9.
void erwartePunkt(const CADPoint& ist, const CADPoint& soll) {
    EXPECT_NEAR(ist.x, soll.x, 1e-9);
    EXPECT_NEAR(ist.y, soll.y, 1e-9);
}

TEST(ZeichenTrefferTest, PointTransforms) {
    // The mirror line runs up the y axis, so x changes sign and y stays.
    erwartePunkt(T::spiegle({300, 200}, {0, 0}, {0, 1000}), {-300, 200});
    // A mirror line of no length mirrors through its point.
    erwartePunkt(T::spiegle({300, 200}, {100, 100}, {100, 100}), {-100, 0});
    // Positive degrees turn from +x towards +y: the offset (1000, 0) from the centre becomes (0,
    // 1000).
    erwartePunkt(T::drehe({2000, 0}, {1000, 0}, 90), {1000, 1000});
    erwartePunkt(T::verschiebe({1, 2}, 10, -20), {11, -18});
    EXPECT_DOUBLE_EQ(T::gerasterterWinkel({0, 0}, {0, -5}), -90);
    // atan(99/100) is about 44.7°, which snaps to 45.
    EXPECT_NEAR(T::gerasterterWinkel({0, 0}, {100, 99}), 45, 1e-12);
    EXPECT_EQ(T::gerasterterWinkel({0, 0}, {100, 10}), 0); // 5.7° lies within 7.5° of 0
}

TEST(ZeichenTrefferTest, HandleToleranceFollowsTheZoomAndHandlesComeInOrder) {
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    // The reach is 12 points turned into millimetres: 12 / 0.2 = 60. At a scale of 100 that would
    // be 0.12 mm, so the lower bound of 1 mm applies.
    EXPECT_DOUBLE_EQ(T::griffToleranz(c, {0.2, {}}), 60);
    EXPECT_DOUBLE_EQ(T::griffToleranz(c, {100, {}}), 1);

    Wand w(UUID::generate(), UUID(), UUID(), CADPoint(), CADPoint(), 200, 2800, WandAusrichtung::mittig, "",
           "vollwand");
    // Storey and layer ids exist only inside the document, so the wall gets them here, before it
    // is added.
    aendereDokument(c, [&](CADDocument& d) {
        w.geschossId = d.geschosse[0].id;
        w.ebeneId = d.ebenen[0].id;
        w.achseStart = {0, 0};
        w.achseEnde = {2000, 0};
        d.waende.bearbeiten().push_back(w);
    });
    const CADAuswahl a = CADAuswahl::wand(w.id);
    const auto griffe = c.griffPunkte(a);
    const CADPoint y = griffe.at(CADGriffArt::yAchse);
    // The reach at this scale is 60 mm, so the two probes stand 1 mm inside it and 1 mm outside.
    EXPECT_EQ(T::griffAn(c, {y.x + 59, y.y}, a, {0.2, {}}), CADGriffArt::yAchse);
    EXPECT_EQ(T::griffAn(c, {y.x + 61, y.y}, a, {0.2, {}}), std::nullopt);
    // All three within reach: the x axis first.
    EXPECT_EQ(T::griffAn(c, griffe.at(CADGriffArt::drehung), a, {0.001, {}}), CADGriffArt::xAchse);
    // A selection whose wall is not in the document has no handles, even with a reach of 12 m.
    EXPECT_EQ(T::griffAn(c, {0, 0}, CADAuswahl::wand(UUID::generate()), {0.001, {}}), std::nullopt);
}

// A linear dimension over 2000 mm along +x, set off by 500, on the document's first layer.
struct Bemassungen {
    CADDocument d = CADDocument::neu("Unbenannt");
    UUID ebene;
    Bemassung b;

    // Members are initialised in the order they are declared: d has to come before ebene, which
    // reads its first layer, and ebene before b.
    Bemassungen()
        : ebene(d.ebenen[0].id)
        , b(UUID::generate(), ebene, BemassungsArt::linear, {{0, 0}, {2000, 0}}, 500,
            CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt,
            std::nullopt) {
        d.bemassungen = {b};
    }
};

TEST(ZeichenTrefferTest, DimensionHandlesTextFirstAndLayerGate) {
    Bemassungen f;
    // The expected positions come from the layout the factory computes, so the test doesn't repeat
    // its geometry.
    const auto darstellung =
        CADBemassungsFabrik::darstellung(f.b, f.d, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(darstellung);
    const CADPoint text = darstellung->textPosition;
    const CADPoint linie = darstellung->masslinie.front();
    const ZeichenTransform t{1, {}}; // 12 mm
    {
        CADWerkzeugController c(f.d);
        EXPECT_EQ(T::bemassungsGriffAn(c, text, std::nullopt, t),
                  std::pair(f.b.id, CADBemassungsGriffArt::text));
        // Probes 100 mm along from the line's first point, 11 and 13 mm beside it, lie either side
        // of the 12 mm reach.
        EXPECT_EQ(T::bemassungsGriffAn(c, {linie.x + 100, linie.y + 11}, std::nullopt, t),
                  std::pair(f.b.id, CADBemassungsGriffArt::masslinie));
        EXPECT_EQ(T::bemassungsGriffAn(c, {linie.x + 100, linie.y + 13}, std::nullopt, t), std::nullopt);
        // With an id that belongs to no dimension given, the point that hit the text above hits
        // nothing.
        EXPECT_EQ(T::bemassungsGriffAn(c, text, UUID::generate(), t), std::nullopt);
    }
    // A hidden layer hides the handles; a layer that does not exist hides nothing.
    CADDocument verborgen = f.d;
    verborgen.ebenen.bearbeiten()[0].sichtbar = false;
    EXPECT_EQ(T::bemassungsGriffAn(CADWerkzeugController(verborgen), text, std::nullopt, t), std::nullopt);
    CADDocument ohneEbene = f.d;
    ohneEbene.bemassungen.bearbeiten()[0].ebeneId = UUID::generate();
    // The temporary controller lives until the end of the full expression, so the call may use it.
    EXPECT_TRUE(T::bemassungsGriffAn(CADWerkzeugController(ohneEbene), text, std::nullopt, t));
}

TEST(ZeichenTrefferTest, DimensionLineDragStopsAtOffsetZero) {
    Bemassungen f;
    // The drag starts at (1000, 500) with an offset of 500.
    const BemassungsZug zug{f.b.id, CADBemassungsGriffArt::masslinie, {1000, 500}, 500, {}};
    // The line measures along +x; its left is +y.
    const auto hoch = T::bemassungsZugLive(f.d, zug, {1000, 700});
    ASSERT_TRUE(hoch && hoch->versatz);
    // The pointer moved 200 to the left of the measured direction, so the offset grows from 500 to
    // 700.
    EXPECT_DOUBLE_EQ(*hoch->versatz, 700);
    const auto vorbei = T::bemassungsZugLive(f.d, zug, {1000, -900});
    ASSERT_TRUE(vorbei && vorbei->versatz);
    // Followed all the way, the pointer would give 500 - 1400 = -900. The offset stops at 0 and
    // doesn't change sides.
    EXPECT_EQ(*vorbei->versatz, 0);

    const BemassungsZug text{f.b.id, CADBemassungsGriffArt::text, {1000, 500}, 500, {10, 10}};
    const auto t = T::bemassungsZugLive(f.d, text, {1100, 450});
    ASSERT_TRUE(t && t->textVersatz);
    // The text moves by the pointer's path from its starting offset: 10 + 100 = 110 and 10 - 50 =
    // -40.
    erwartePunkt(*t->textVersatz, {110, -40});
    // A text drag leaves the line's offset empty, so a caller can tell which of the two values
    // changed.
    EXPECT_FALSE(t->versatz);
    // A drag whose dimension is not in the document yields no result.
    EXPECT_FALSE(T::bemassungsZugLive(
        f.d, BemassungsZug{UUID::generate(), CADBemassungsGriffArt::text, {}, 0, {}}, {0, 0}));
}

TEST(ZeichenTrefferTest, TheLaterUnderlayIsHitAndALockedOneHidesNothing) {
    CADDocument d = CADDocument::neu("Unbenannt");
    // The side is 100 times 10 = 1000 mm. The square hangs down from (0, 1000), so (500, 500) lies
    // in it and (500, 1500) above it.
    const auto unterlage = [&](bool gesperrt) {
        return CADUnterlage(UUID::generate(), d.geschosse[0].id, "plan.png", {0, 1000}, 0, 10, 100, 100, 1,
                            gesperrt, false);
    };
    // Both cover the same square, so only their order in the list can decide the hit.
    const CADUnterlage unten = unterlage(false), oben = unterlage(false);
    d.unterlagen = {unten, oben};
    {
        CADWerkzeugController c(d);
        EXPECT_EQ(T::unterlageTreffer(c, {500, 500}), oben.id);
        EXPECT_EQ(T::unterlageTreffer(c, {500, 1500}), std::nullopt);
        // Hiding the storey takes its underlays out of the hit test as well.
        c.ausgeblendeteGeschosse.setze({d.geschosse[0].id});
        EXPECT_EQ(T::unterlageTreffer(c, {500, 500}), std::nullopt);
    }
    // The locked underlay comes last and would win by order. The search has to pass over it and go
    // on to the one below.
    d.unterlagen = {unten, unterlage(true)};
    EXPECT_EQ(T::unterlageTreffer(CADWerkzeugController(d), {500, 500}), unten.id);
}

} // namespace zeichen_treffer_tests
