// Clicks and drags in the 3D pane without a window: a fixed camera, presses and moves at the images
// of scene points, the value, the snap, the preview, the one commit, Escape, and what a click selects.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/tests/support/DreiDTestHaus.hpp"

#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/scene/CADSzenenSuche.hpp"
#include "KelvoCADAppLib/view3d/DreiDView.hpp"
#include "KelvoCADAppLib/view3d/DreiDViewportKoordinator.hpp"
#include "KelvoCADAppLib/view3d/DreiDZugFuehrung.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMargins>

#include <cmath>
#include <type_traits>

namespace dreid_zug_tests {

using namespace kelvo;
using namespace kelvo::cad;
using kelvo::app::CADDreiDZugZiel;
using kelvo::app::DreiDPunkt;
namespace SZ = kelvo::cad::CADSzenenSuche;

// A target is one of its cases, never a blank one.
static_assert(!std::is_default_constructible_v<CADDreiDZugZiel>);

constexpr double B = 800, H = 600;

struct Aufbau {
    dreiDtest::Haus haus = dreiDtest::haus();
    CADWerkzeugController controller{haus.d};
    kelvo::app::CADDreiDZugAnzeige anzeige;
    kelvo::app::DreiDSzenenAnsicht ansicht;
    kelvo::app::DreiDViewportKoordinator k{controller, anzeige};
    kelvo::app::DreiDZugFuehrung zug{k};

    Aufbau() {
        k.ansichtSetzen(&ansicht);
        k.symbolGeometrien = [](const CADDocument&) { return CADSceneGraph::SymbolGeometrien{}; };
        controller.fangAktiv.setze(false);
        k.aktualisiere();
    }
    // A camera `abstand` away from the point along `von`, looking at it.
    void kamera(CADPoint3D ziel, CADPoint3D von, CADPoint3D oben = {0, 0, 1}) {
        CADSzenenKamera c = ansicht.szene()->kamera;
        c.ziel = ziel;
        c.position = {ziel.x + von.x, ziel.y + von.y, ziel.z + von.z};
        c.oben = oben;
        c.nah = 1;
        c.fern = 1e6;
        ansicht.fokusSetzen(c);
    }
    DreiDPunkt bild(CADPoint3D p) {
        const auto a = SZ::projiziere(*ansicht.blickKamera(), p, B, H);
        EXPECT_TRUE(a);
        return a ? DreiDPunkt{a->x, a->y} : DreiDPunkt{};
    }
    CADSzenenKnoten& wurzel() { return ansicht.szeneZeiger()->wurzel; }
    CADSzenenKnoten* knoten(const UUID& id) {
        const auto p = SZ::pfad(wurzel(), id.uuidString());
        return p ? SZ::knoten(wurzel(), *p) : nullptr;
    }
    const CADKoerper& koerper(const UUID& id) {
        return *CADElementArt<CADAuswahl::Art::koerper>::finde(controller.dokument(), id);
    }
    // The cube selected and seen from the front and above, its x axis parallel to the picture.
    CADPoint3D wuerfelVonVorn() {
        controller.waehle(CADAuswahl::koerper(haus.wuerfel));
        k.aktualisiere();
        const CADPoint3D mitte{2000, 2000, 100};
        kamera(mitte, {0, -1500, 800});
        return mitte;
    }
};

TEST(DreiDZug, GizmoDragShowsValuePreviewsAndCommitsOnce) {
    Aufbau a;
    const auto mitte = a.wuerfelVonVorn();
    const auto start = a.knoten(a.haus.wuerfel)->transform;
    const int schritte = a.controller.anzahlUndoSchritte();

    ASSERT_TRUE(a.zug.druecken(a.bild({mitte.x + 150, mitte.y, mitte.z}), B, H));
    ASSERT_TRUE(a.zug.zug());
    EXPECT_EQ(*a.zug.zug(), CADDreiDZugZiel::verschieben(a.haus.wuerfel, CADDreiDAchse::x));
    EXPECT_EQ(a.controller.dreiDZugWert(), 0.0);
    EXPECT_EQ(a.anzeige.wert, 0.0);
    EXPECT_FALSE(a.anzeige.ort);
    // The element selection stays.
    EXPECT_EQ(a.controller.auswahl(), CADAuswahl::koerper(a.haus.wuerfel));

    const auto ziel = a.bild({mitte.x + 250, mitte.y, mitte.z});
    a.zug.aktualisiere(ziel, B, H);
    ASSERT_TRUE(a.controller.dreiDZugWert());
    EXPECT_NEAR(*a.controller.dreiDZugWert(), 250, 1e-6);
    EXPECT_NEAR(*a.anzeige.wert, 250, 1e-6);
    EXPECT_EQ(a.anzeige.ort, ziel);
    EXPECT_NEAR(a.knoten(a.haus.wuerfel)->transform[12] - start[12], 250, 1e-3);
    // The line does not follow the preview: the same pointer gives the same value.
    a.zug.aktualisiere(ziel, B, H);
    EXPECT_NEAR(*a.controller.dreiDZugWert(), 250, 1e-6);
    // Beyond the start the value and the preview go negative.
    a.zug.aktualisiere(a.bild({mitte.x - 80, mitte.y, mitte.z}), B, H);
    EXPECT_NEAR(*a.controller.dreiDZugWert(), -80, 1e-6);
    EXPECT_NEAR(a.knoten(a.haus.wuerfel)->transform[12] - start[12], -80, 1e-3);
    a.zug.aktualisiere(ziel, B, H);
    EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(a.controller.dokument(), a.haus.d);

    a.zug.beende(true);
    EXPECT_FALSE(a.zug.zug());
    EXPECT_FALSE(a.controller.dreiDZugWert());
    EXPECT_FALSE(a.anzeige.wert);
    EXPECT_FALSE(a.anzeige.ort);
    EXPECT_NEAR(a.koerper(a.haus.wuerfel).position.x, 2250, 1e-6);
    EXPECT_EQ(a.koerper(a.haus.wuerfel).position.y, 2000);
    EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte + 1);
    // The rebuilt scene shows the cube at its new place.
    a.k.aktualisiere();
    EXPECT_NEAR(SZ::anwenden(SZ::weltMatrix(a.wurzel(), *SZ::pfad(a.wurzel(), "kelvocad.gizmo3d")), {}).x,
                2250, 1e-3);
}

TEST(DreiDZug, ValuesSnapToTheGridWhileSnappingIsOn) {
    Aufbau a;
    a.controller.fangAktiv.setze(true);
    a.controller.rasterSchrittSetzen(100);
    a.wuerfelVonVorn();
    a.zug.beginne(CADDreiDZugZiel::verschieben(a.haus.wuerfel, CADDreiDAchse::x));
    for (const auto& [roh, erwartet] : std::vector<std::pair<double, double>>{
             {149.9, 100}, {150, 200}, {-150, -200}, {-149.9, -100}, {0.4, 0}}) {
        a.zug.aktualisiereWert(roh);
        EXPECT_EQ(a.controller.dreiDZugWert(), erwartet) << roh;
        EXPECT_EQ(a.anzeige.wert, erwartet) << roh;
    }
    // Turns round to whole degrees, halves away from zero, and are not snapped to the grid.
    a.zug.abbruch();
    a.zug.beginne(CADDreiDZugZiel::drehen(a.haus.wuerfel));
    EXPECT_TRUE(a.anzeige.istWinkel);
    a.zug.aktualisiereWert(-12.5);
    EXPECT_EQ(a.controller.dreiDZugWert(), -13.0);
    a.zug.beende(true);
    EXPECT_EQ(a.koerper(a.haus.wuerfel).drehungGrad, -13);
}

TEST(DreiDZug, EscapePutsTheNodeBackAndLeavesTheDocument) {
    Aufbau a;
    const auto mitte = a.wuerfelVonVorn();
    const auto start = a.knoten(a.haus.wuerfel)->transform;
    ASSERT_TRUE(a.zug.druecken(a.bild({mitte.x + 150, mitte.y, mitte.z}), B, H));
    a.zug.aktualisiere(a.bild({mitte.x + 400, mitte.y, mitte.z}), B, H);
    EXPECT_NE(a.knoten(a.haus.wuerfel)->transform, start);
    a.zug.abbruch();
    EXPECT_EQ(a.knoten(a.haus.wuerfel)->transform, start);
    EXPECT_FALSE(a.zug.zug());
    EXPECT_FALSE(a.controller.dreiDZugWert());
    EXPECT_FALSE(a.anzeige.wert);
    EXPECT_FALSE(a.anzeige.ort);
    EXPECT_EQ(a.controller.dokument(), a.haus.d);
    EXPECT_FALSE(a.controller.kannRueckgaengig());
    // A release without a value commits nothing either.
    a.zug.beginne(CADDreiDZugZiel::verschieben(a.haus.wuerfel, CADDreiDAchse::y));
    a.zug.beende(true);
    EXPECT_FALSE(a.controller.kannRueckgaengig());
}

TEST(DreiDZug, LineTowardsTheViewerIgnoresMoves) {
    Aufbau a;
    a.controller.waehle(CADAuswahl::koerper(a.haus.wuerfel));
    a.k.aktualisiere();
    a.kamera({2000, 2000, 100}, {0, 0, 3000}, {0, 1, 0});
    a.zug.beginne(CADDreiDZugZiel::verschieben(a.haus.wuerfel, CADDreiDAchse::z));
    a.zug.aktualisiere({500, 100}, B, H);
    a.zug.aktualisiere({100, 500}, B, H);
    EXPECT_EQ(a.controller.dreiDZugWert(), 0.0);
    EXPECT_EQ(a.anzeige.wert, 0.0);
    EXPECT_FALSE(a.anzeige.ort);
    // The x axis from above measures as usual.
    a.zug.abbruch();
    a.zug.beginne(CADDreiDZugZiel::verschieben(a.haus.wuerfel, CADDreiDAchse::x));
    a.zug.aktualisiere(a.bild({2120, 2000, 100}), B, H);
    EXPECT_NEAR(*a.controller.dreiDZugWert(), 120, 1e-6);
}

TEST(DreiDZug, BodyFaceDragPushesAndPulls) {
    Aufbau a;
    a.controller.flaechenWahlModus.setze(true);
    const auto mitte = a.wuerfelVonVorn();
    // The handle of the +x face sits on the face's centre; its outer half is in plain view.
    ASSERT_TRUE(a.zug.druecken(a.bild({mitte.x + 120, mitte.y, mitte.z}), B, H));
    EXPECT_EQ(*a.zug.zug(), CADDreiDZugZiel::koerperFlaeche(a.haus.wuerfel, CADKoerper::Flaeche::plusX));
    a.zug.aktualisiere(a.bild({mitte.x + 150, mitte.y, mitte.z}), B, H);
    EXPECT_NEAR(*a.controller.dreiDZugWert(), 50, 1e-6);
    a.zug.beende(true);
    EXPECT_NEAR(*a.koerper(a.haus.wuerfel).breite, 250, 1e-6);
    // Inward is negative (the rebuilt scene drops the focus camera: the same one again).
    a.k.aktualisiere();
    a.kamera(mitte, {0, -1500, 800});
    a.zug.beginne(CADDreiDZugZiel::koerperFlaeche(a.haus.wuerfel, CADKoerper::Flaeche::plusX));
    a.zug.aktualisiere(a.bild({mitte.x + 150 - 30, mitte.y, mitte.z}), B, H);
    EXPECT_NEAR(*a.controller.dreiDZugWert(), -30, 1e-6);
    a.zug.beende(true);
    EXPECT_NEAR(*a.koerper(a.haus.wuerfel).breite, 220, 1e-6);
}

TEST(DreiDZug, ClickOnAVertexHandleChoosesTheVertexOnly) {
    Aufbau a;
    a.controller.waehle(CADAuswahl::polyeder(a.haus.polyeder));
    a.controller.topoModusSetzen(CADTopoModus::kante);
    // From inside the room: the walls stay behind the camera.
    const CADPoint3D von{-900, 1400, 1100};
    a.kamera({6000, 1000, 100}, von);
    a.controller.topoModusSetzen(CADTopoModus::knoten);
    a.k.aktualisiere();
    // The vertex nearest the camera is in plain view.
    const auto& p = a.controller.dokument().polyeder.front();
    const CADPoint3D auge = a.ansicht.blickKamera()->position;
    int naechster = 0;
    for (int i = 1; i < static_cast<int>(p.vertices.size()); ++i)
        if (p.vertices[i].abstand(auge) < p.vertices[naechster].abstand(auge)) naechster = i;
    a.zug.geklickt(a.bild(p.vertices[naechster]), B, H);
    EXPECT_EQ(a.controller.topoAuswahl(), (CADTopoAuswahl{CADTopoModus::knoten, naechster}));
    EXPECT_EQ(a.controller.topoModus(), CADTopoModus::knoten);
    EXPECT_EQ(a.controller.auswahl(), CADAuswahl::polyeder(a.haus.polyeder));
    EXPECT_FALSE(a.zug.zug());

    // A click is a press and release in one place: no value, no edit, the vertex chosen.
    a.controller.topoWaehlen(std::nullopt);
    ASSERT_TRUE(a.zug.druecken(a.bild(p.vertices[naechster]), B, H));
    const auto z = *a.zug.zug();
    EXPECT_EQ(z.art, CADDreiDZugZiel::Art::topoKnoten);
    EXPECT_NEAR(std::hypot(z.richtung.x, z.richtung.y, z.richtung.z), 1, 1e-12);
    a.zug.beende(true);
    EXPECT_EQ(a.controller.topoAuswahl(), (CADTopoAuswahl{CADTopoModus::knoten, naechster}));
    EXPECT_EQ(a.controller.dokument(), a.haus.d);

    // Dragging the vertex moves it along its radial direction by the value.
    a.zug.beginne(z);
    a.zug.aktualisiereWert(40);
    a.zug.beende(true);
    const auto& neu = a.controller.dokument().polyeder.front().vertices[naechster];
    EXPECT_NEAR(neu.abstand(p.vertices[naechster]), 40, 1e-6);
}

TEST(DreiDZug, FacetClickExtrudesNothing) {
    Aufbau a;
    a.controller.waehle(CADAuswahl::polyeder(a.haus.polyeder));
    a.controller.topoModusSetzen(CADTopoModus::flaeche);
    a.k.aktualisiere();
    a.zug.beginne(CADDreiDZugZiel::polyederFlaeche(a.haus.polyeder, 0));
    a.zug.beende(true);
    EXPECT_EQ(a.controller.dokument(), a.haus.d);
    a.zug.beginne(CADDreiDZugZiel::polyederFlaeche(a.haus.polyeder, 0));
    a.zug.aktualisiereWert(50);
    a.zug.beende(true);
    EXPECT_GT(a.controller.dokument().polyeder.front().vertices.size(), 8u);
}

TEST(DreiDZug, ClicksSelectWallsButNeverRoofs) {
    Aufbau a;
    {
        CADDocument d = a.controller.dokument();
        CADDach dach(UUID::generate(), d.geschosse.front().id, d.ebenen.front().id, "",
                     CADDach::Form::satteldach, {4000, 3000}, 9000, 7000, 0, 35, 2750, 0, std::nullopt,
                     std::nullopt);
        listenzugriff::haengeAn(d.daecher, dach);
        aendereDokument(a.controller, [&](CADDocument& neu) { neu = d; });
        a.k.aktualisiere();
    }
    a.controller.waehle(CADAuswahl::koerper(a.haus.wuerfel));
    // Seen from the front, low, the first wall's middle is in view below the roof.
    a.kamera({4000, 0, 1000}, {0, -6000, 0});
    a.zug.geklickt(a.bild({4000, -120, 1000}), B, H);
    EXPECT_EQ(a.controller.auswahl(), CADAuswahl::wand(a.haus.wand));
    // The roof above it clears the selection.
    a.zug.geklickt(a.bild({4000, -500, 3500}), B, H);
    EXPECT_FALSE(a.controller.auswahl());
    // So does empty space.
    a.controller.waehle(CADAuswahl::wand(a.haus.wand));
    a.zug.geklickt({2, 2}, B, H);
    EXPECT_FALSE(a.controller.auswahl());
}

// A locked wall in front lets the click through to the room behind it.
TEST(DreiDZug, ClickPassesALockedWall) {
    Aufbau a;
    aendereDokument(a.controller, [&](CADDocument& d) {
        Ebene gesperrt(UUID::generate(), "gesperrt", true, true, std::nullopt, std::nullopt, std::nullopt);
        d.ebenen.push_back(gesperrt);
        d.waende.bearbeiten()[0].ebeneId = gesperrt.id;
    });
    a.k.aktualisiere();
    a.controller.waehle(CADAuswahl::koerper(a.haus.wuerfel));
    a.kamera({4000, 0, 1000}, {0, -6000, 0});
    a.zug.geklickt(a.bild({4000, -120, 1000}), B, H);
    EXPECT_EQ(a.controller.auswahl(), CADAuswahl::raum(a.haus.raum));
}

TEST(DreiDZug, TargetsFromNodeNames) {
    Aufbau a;
    a.controller.waehle(CADAuswahl::polyeder(a.haus.polyeder));
    a.k.aktualisiere();
    // A node with a handle name under an element node: each name gives its target or none.
    auto& w = a.wurzel();
    CADSzenenKnoten eltern;
    eltern.name = a.haus.wand.uuidString();
    CADSzenenKnoten kind;
    eltern.kinder.push_back(kind);
    w.kinder.push_back(eltern);
    const SZ::Pfad pfad{w.kinder.size() - 1, 0};
    struct Fall {
        std::string name;
        std::optional<CADDreiDZugZiel> ziel;
    };
    const UUID p = a.haus.polyeder;
    const std::vector<Fall> faelle{
        {"kelvocad.gizmo3d.y", CADDreiDZugZiel::verschieben(p, CADDreiDAchse::y)},
        {"kelvocad.gizmo3d.w", std::nullopt},
        {"kelvocad.griff.flaeche.3", CADDreiDZugZiel::polyederFlaeche(p, 3)},
        {"kelvocad.griff.flaeche.plusX", std::nullopt},
        {"kelvocad.griff.flaeche.x1", std::nullopt},
        {"kelvocad.topo.knoten.99", std::nullopt},
        {"kelvocad.topo.kante.abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& f : faelle) {
        a.wurzel().kinder.back().kinder[0].name = f.name;
        EXPECT_EQ(a.zug.zugZiel(pfad), f.ziel) << f.name;
    }
    a.wurzel().kinder.back().kinder[0].name = "kelvocad.topo.kante.2";
    const auto kante = a.zug.zugZiel(pfad);
    ASSERT_TRUE(kante);
    EXPECT_EQ(kante->art, CADDreiDZugZiel::Art::topoKante);
    EXPECT_EQ(kante->index, 2);

    EXPECT_EQ(a.zug.auswahl(a.haus.wand), CADAuswahl::wand(a.haus.wand));
    EXPECT_EQ(a.zug.auswahl(a.haus.polyeder), CADAuswahl::polyeder(a.haus.polyeder));
    EXPECT_FALSE(a.zug.auswahl(UUID::generate()));
}

} // namespace dreid_zug_tests

namespace drei_d_ablesung_tests {

// The drag read-out is padded 8 left and right and 4 top and bottom; its outline adds nothing.
TEST(DreiDView, TheReadoutIsPadded8By4) {
    kelvo::cad::CADWerkzeugController controller;
    kelvo::app::DreiDView view(controller);
    EXPECT_EQ(view.messLabel().contentsMargins(), QMargins(8, 4, 8, 4));
}

} // namespace drei_d_ablesung_tests
