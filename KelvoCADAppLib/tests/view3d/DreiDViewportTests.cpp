// The 3D pane's update cycle without a window: when the scene is rebuilt, the orange glow of the
// selection, isolation, the focus camera and the editing aids of bodies and polyhedra.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/tests/support/DreiDTestHaus.hpp"

#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/scene/CADSzenenSuche.hpp"
#include "KelvoCADAppLib/view3d/DreiDSzenenWidget.hpp"
#include "KelvoCADAppLib/view3d/DreiDViewportKoordinator.hpp"
#include <QCoreApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kelvo;
using namespace kelvo::cad;
using kelvo::app::DreiDSzenenAnsicht;
using kelvo::app::DreiDViewportKoordinator;
namespace SZ = kelvo::cad::CADSzenenSuche;

namespace {

// Holds one pane without a window. The order of the fields matters: k is built last from
// controller and anzeige and gets a pointer to ansicht, so it is also destroyed first and never
// outlives what it refers to.
struct Aufbau {
    dreiDtest::Haus haus = dreiDtest::haus();
    CADWerkzeugController controller{haus.d};
    kelvo::app::CADDreiDZugAnzeige anzeige;
    DreiDSzenenAnsicht ansicht;
    DreiDViewportKoordinator k{controller, anzeige};
    Aufbau() {
        k.ansichtSetzen(&ansicht);
        // Replaces the loading of symbol models with an empty result, so the tests need no model
        // files.
        k.symbolGeometrien = [](const CADDocument&) { return CADSceneGraph::SymbolGeometrien{}; };
    }
    // Needs a scene in the view, so call it only after an update has delivered one. The reference
    // points into the live scene and must be fetched again after a rebuild.
    CADSzenenKnoten& wurzel() { return ansicht.szeneZeiger()->wurzel; }
    // Searches from the root by the element's id, which is the node's name, and gives nullptr when
    // there is no such node. The tests fetch the node anew after each update instead of keeping
    // the pointer, because a rebuild replaces the tree.
    const CADSzenenKnoten* knoten(const UUID& id) {
        const auto p = SZ::pfad(wurzel(), id.uuidString());
        return p ? SZ::knoten(wurzel(), *p) : nullptr;
    }
    const CADSzenenKnoten* knoten(std::string_view name) {
        const auto p = SZ::pfad(wurzel(), name);
        return p ? SZ::knoten(wurzel(), *p) : nullptr;
    }
};

// Every geometry under the node glows orange at 0.6.
bool gluehtGanz(const CADSzenenKnoten& k) {
    // Two flags are needed because a subtree without any geometry would otherwise pass as glowing.
    // A null material counts as not glowing.
    bool irgendeine = false, alle = true;
    // A lambda cannot name itself, so it receives itself as the first argument in order to descend
    // into the children.
    const auto besuche = [&](auto& selbst, const CADSzenenKnoten& n) -> void {
        if (n.geometrie) {
            irgendeine = true;
            for (const auto& m : n.geometrie->materialien)
                alle =
                    alle && m && m->emission == kelvo::app::DreiDFarben::orange && m->emissionStaerke == 0.6;
        }
        for (const auto& c : n.kinder)
            selbst(selbst, c);
    };
    besuche(besuche, k);
    return irgendeine && alle;
}

// The counterpart for negative checks: a single orange material anywhere below is enough, whatever
// its strength. It is not the negation of gluehtGanz, since a partly glowing node fails one and
// passes the other.
bool gluehtIrgendwo(const CADSzenenKnoten& k) {
    if (k.geometrie)
        for (const auto& m : k.geometrie->materialien)
            if (m && m->emission == kelvo::app::DreiDFarben::orange) return true;
    return std::any_of(k.kinder.begin(), k.kinder.end(), gluehtIrgendwo);
}

// Accepts nullptr and returns an empty list, so a missing aids node shows up as a failed
// comparison of names or sizes and not as a crash.
std::vector<std::string> kinderNamen(const CADSzenenKnoten* k) {
    std::vector<std::string> n;
    if (k)
        for (const auto& c : k->kinder)
            n.push_back(c.name);
    return n;
}

} // namespace

// Uses neubauten() as the measure: it goes 1, 1, 2, 3, 4 over the steps below, and each step
// changes just one kind of input.
TEST(DreiDViewport, RebuildsOnlyForDocumentOrHiddenStoreys) {
    Aufbau a;
    a.k.aktualisiere();
    EXPECT_EQ(a.k.neubauten(), 1);
    ASSERT_TRUE(a.ansicht.szene());
    EXPECT_EQ(a.ansicht.blickpunkt(), DreiDSzenenAnsicht::Blickpunkt::szenenKamera);
    a.k.aktualisiere();
    // Selection, isolation and face picking all change before a single update, and the count must
    // still stay at 1, because these are applied to the existing scene.
    a.controller.waehle(CADAuswahl::wand(a.haus.wand));
    a.controller.isoliereAuswahlImDreiD.setze(true);
    a.controller.flaechenWahlModus.setze(true);
    a.k.aktualisiere();
    EXPECT_EQ(a.k.neubauten(), 1);
    aendereDokument(a.controller, [](CADDocument& d) { d.waende.bearbeiten(0).hoehe = 3000; });
    a.k.aktualisiere();
    EXPECT_EQ(a.k.neubauten(), 2);
    a.controller.ausgeblendeteGeschosse.setze({a.haus.d.geschosse.front().id});
    a.k.aktualisiere();
    EXPECT_EQ(a.k.neubauten(), 3);
    // Another controller object rebuilds even with the same document.
    CADWerkzeugController anderer{a.controller.dokument()};
    // Carries the hidden storeys over, so the controller object itself is the difference left to
    // trigger the rebuild.
    anderer.ausgeblendeteGeschosse.setze(a.controller.ausgeblendeteGeschosse());
    a.k.aktualisiere(anderer);
    EXPECT_EQ(a.k.neubauten(), 4);
}

// Plays the background by hand: jobs and their completion callbacks are collected in a list, and
// the test decides when each one runs. That makes the late arrival of an outdated result
// repeatable without threads.
TEST(DreiDViewport, ABigDocumentsSceneComesFromTheBackgroundAndOnlyTheNewestCounts) {
    Aufbau a;
    std::vector<std::pair<DreiDViewportKoordinator::SzenenAuftrag, std::function<void(CADSzene)>>> auftraege;
    a.k.imHintergrund = [&](auto auftrag, auto fertig) {
        auftraege.emplace_back(std::move(auftrag), std::move(fertig));
    };
    // With a threshold of 1 even the small sample house counts as big enough for the background.
    a.k.hintergrundAb = 1;
    // The symbols' models are read by the job, off the calling thread, not on the way to it.
    int geladen = 0;
    a.k.symbolGeometrien = [&](const CADDocument&) {
        ++geladen;
        return CADSceneGraph::SymbolGeometrien{};
    };
    // Selected before any scene exists, so the glow can only appear if it is applied when the
    // finished scene arrives.
    a.controller.waehle(CADAuswahl::wand(a.haus.wand));
    a.k.aktualisiere();
    ASSERT_EQ(auftraege.size(), 1u);
    EXPECT_TRUE(a.k.szeneInArbeit());
    EXPECT_FALSE(a.ansicht.szene()) << "nothing shown before the build is back";
    // The job has been handed over but not run. A count above 0 here would mean the models were
    // read while the job was being prepared.
    EXPECT_EQ(geladen, 0);

    // A change while the first build runs: the first result comes late and is dropped.
    aendereDokument(a.controller, [](CADDocument& d) { d.waende.bearbeiten(0).hoehe = 3000; });
    a.k.aktualisiere();
    ASSERT_EQ(auftraege.size(), 2u);
    // Runs the first job and delivers its scene after the second was requested. The job itself
    // does load the models, so the count rises to 1, but the scene is not shown and the pane stays
    // busy until the newest result is in.
    auftraege[0].second(auftraege[0].first());
    EXPECT_EQ(geladen, 1);
    EXPECT_FALSE(a.ansicht.szene());
    EXPECT_TRUE(a.k.szeneInArbeit());

    auftraege[1].second(auftraege[1].first());
    EXPECT_FALSE(a.k.szeneInArbeit());
    ASSERT_TRUE(a.ansicht.szene());
    // What lives only in the scene is applied to the new one at once.
    EXPECT_TRUE(gluehtGanz(*a.knoten(a.haus.wand)));
    // Both requested builds count, including the one whose result was dropped.
    EXPECT_EQ(a.k.neubauten(), 2);

    // Below the threshold the scene is built at once again.
    a.k.hintergrundAb = 1000000;
    aendereDokument(a.controller, [](CADDocument& d) { d.waende.bearbeiten(0).hoehe = 2900; });
    // The list stays at two jobs and the glow is there right after the call, so the build ran
    // within aktualisiere() itself.
    a.k.aktualisiere();
    EXPECT_EQ(auftraege.size(), 2u);
    EXPECT_FALSE(a.k.szeneInArbeit());
    EXPECT_TRUE(gluehtGanz(*a.knoten(a.haus.wand)));
}

TEST(DreiDViewport, SelectionOnlyMovesTheGlow) {
    Aufbau a;
    a.controller.waehle(CADAuswahl::wand(a.haus.wand));
    a.k.aktualisiere();
    // Keeps hold of the second wall's geometry as it was before that wall glows. If the glow were
    // written into the shared materials in place, it would show up here later.
    const auto unveraendert = a.knoten(a.haus.zweiteWand)->kinder.front().geometrie;
    EXPECT_TRUE(gluehtGanz(*a.knoten(a.haus.wand)));
    EXPECT_FALSE(gluehtIrgendwo(*a.knoten(a.haus.zweiteWand)));

    a.controller.waehle(CADAuswahl::wand(a.haus.zweiteWand));
    a.k.aktualisiere();
    // Moving the selection from one wall to the other must both clear the old glow and set the new
    // one on the same scene, hence still one build.
    EXPECT_EQ(a.k.neubauten(), 1);
    EXPECT_FALSE(gluehtIrgendwo(*a.knoten(a.haus.wand)));
    EXPECT_TRUE(gluehtGanz(*a.knoten(a.haus.zweiteWand)));
    // The glow is a copy: the materials the scene was built with are untouched.
    EXPECT_FALSE(unveraendert->materialien.front() && unveraendert->materialien.front()->emission);

    // Sections, dimensions and mesh references have no node to glow.
    a.controller.waehle(std::vector<CADAuswahl>{CADAuswahl::schnitt(a.haus.wand)});
    a.k.aktualisiere();
    EXPECT_FALSE(gluehtIrgendwo(a.wurzel()));
}

// Counts the node itself as well, so a leaf gives 1. The result is the yardstick for the visit
// limits in the next test.
std::size_t knotenZahl(const CADSzenenKnoten& k) {
    std::size_t n = 1;
    for (const auto& c : k.kinder)
        n += knotenZahl(c);
    return n;
}

// Measures cost by visited nodes instead of time, so the result does not depend on the machine.
// Searching from the root for every selected wall would grow with walls times nodes.
TEST(DreiDViewport, SelectingManyElementsWalksTheSceneOnce) {
    Aufbau a;
    aendereDokument(a.controller, [](CADDocument& d) {
        // Adds 400 parallel walls, each 1000 mm long and 400 mm apart, starting at y = 10000.
        for (int i = 0; i < 400; ++i)
            d.waende.push_back(dreiDtest::wand(d, {400.0 * i, 10000}, {400.0 * i, 11000}));
    });
    a.k.aktualisiere();
    const std::size_t knoten = knotenZahl(a.wurzel());
    std::vector<CADAuswahl> alle;
    for (const auto& w : a.controller.dokument().waende)
        alle.push_back(CADAuswahl::wand(w.id));
    // The body first: its aids hang among the root's children while the walls glow.
    alle.insert(alle.begin(), CADAuswahl::koerper(a.haus.wuerfel));
    a.controller.flaechenWahlModus.setze(true);
    a.controller.waehle(alle);

    // The counter keeps running across calls, so only the difference between two readings says
    // anything. The reading is finished before the checks below do their own lookups.
    const auto vorher = SZ::besuchteKnoten();
    a.k.aktualisiere();
    const auto besucht = SZ::besuchteKnoten() - vorher;
    EXPECT_LE(besucht, 2 * knoten) << knoten << " nodes";
    for (const auto& w : a.controller.dokument().waende)
        ASSERT_TRUE(gluehtGanz(*a.knoten(w.id)));

    // Another selection on the same scene walks it no more.
    alle.erase(alle.begin());
    a.controller.waehle(alle);
    // Read afresh, because the loop above has searched the scene for every wall in the meantime.
    const auto danach = SZ::besuchteKnoten();
    a.k.aktualisiere();
    // Shrinks the selection to the first 200 walls, indices 0 to 199. The checks at 199 and 200
    // therefore sit on both sides of the cut.
    a.controller.waehle(std::vector<CADAuswahl>(alle.begin(), alle.begin() + 200));
    a.k.aktualisiere();
    // Covers two updates together. With more than 400 walls in the scene, 50 visits leave no room
    // for another full walk.
    EXPECT_LE(SZ::besuchteKnoten() - danach, 50u);
    EXPECT_TRUE(gluehtGanz(*a.knoten(alle[199].id)));
    EXPECT_FALSE(gluehtIrgendwo(*a.knoten(alle[200].id)));
}

// Compares the coordinator's own lookup with a plain search from the root while aids come, change
// and go. Hanging or removing aids can shift the positions of other nodes, so a remembered path
// must not outlive such a change.
TEST(DreiDViewport, LookupsFindTheNodeTheSearchFromTheRootFinds) {
    Aufbau a;
    a.controller.flaechenWahlModus.setze(true);
    a.controller.waehle(CADAuswahl::koerper(a.haus.wuerfel));
    a.k.aktualisiere();
    const auto& d = a.controller.dokument();
    // The freshly generated id belongs to no element. For it both ways of searching must agree
    // that there is no path.
    std::vector<UUID> ids{a.haus.raum, a.haus.wuerfel, a.haus.zylinder, a.haus.polyeder, UUID::generate()};
    for (const auto& w : d.waende)
        ids.push_back(w.id);
    const auto wieSuche = [&](const char* wann) {
        for (const auto& id : ids)
            EXPECT_EQ(a.k.knotenMitID(id), SZ::pfad(a.wurzel(), id.uuidString()))
                << wann << " " << id.uuidString();
    };
    ASSERT_TRUE(a.knoten(kelvo::app::DreiDNamen::hilfen));
    wieSuche("with the body's aids");
    a.controller.waehle(CADAuswahl::polyeder(a.haus.polyeder));
    a.controller.topoModus.setze(CADTopoModus::knoten);
    a.k.aktualisiere();
    wieSuche("with the polyhedron's handles");
    a.controller.waehle(CADAuswahl::wand(a.haus.wand));
    a.k.aktualisiere();
    ASSERT_FALSE(a.knoten(kelvo::app::DreiDNamen::hilfen));
    wieSuche("without aids");

    // A scene whose aids hang before the model and carry a node named like an element, and whose
    // model holds a name twice: the first in the search's order is found, in the aids while they hang
    // there, in the model once they are gone.
    CADSzene szene;
    CADSzenenKnoten modell, hilfen, doppelt, tief;
    hilfen.name = kelvo::app::DreiDNamen::hilfen;
    doppelt.name = a.haus.wand.uuidString();
    // Child lists take copies, so each node has to be complete before it is put into its parent.
    // The wall's id sits at index 1 under the aids and again at index 1 under the model.
    hilfen.kinder = {CADSzenenKnoten{}, doppelt};
    tief.name = a.haus.zweiteWand.uuidString();
    CADSzenenKnoten gruppe;
    gruppe.kinder = {tief};
    modell.kinder = {gruppe, doppelt, tief};
    szene.wurzel.kinder = {hilfen, modell};
    a.ansicht.szeneSetzen(szene);
    // The search goes depth first in child order: the aids at index 0 come before the model,
    // giving 0, 1. The second wall is found inside the group at 1, 0, 0 before its later twin at
    // 1, 2.
    EXPECT_EQ(a.k.knotenMitID(a.haus.wand), (SZ::Pfad{0, 1}));
    EXPECT_EQ(a.k.knotenMitID(a.haus.zweiteWand), (SZ::Pfad{1, 0, 0}));
    // Removes the aids directly from the tree, without telling the coordinator. The model moves
    // from index 1 to 0, so anything remembered from before would point to the wrong place.
    a.wurzel().kinder.erase(a.wurzel().kinder.begin());
    EXPECT_EQ(a.k.knotenMitID(a.haus.wand), SZ::pfad(a.wurzel(), a.haus.wand.uuidString()));
    // The same numbers as before the removal, but now they mean the model's second child instead
    // of the aids' second child.
    EXPECT_EQ(a.k.knotenMitID(a.haus.wand), (SZ::Pfad{0, 1}));
}

TEST(DreiDViewport, AGeometryWithoutMaterialsHasNothingToGlow) {
    Aufbau a;
    a.k.aktualisiere();
    auto* wand = SZ::knoten(a.wurzel(), *SZ::pfad(a.wurzel(), a.haus.wand.uuidString()));
    ASSERT_GE(wand->kinder.size(), 2u);
    // Works on a copy of the geometry, so emptying the material list does not touch other holders
    // of the original.
    auto nackt = std::make_shared<CADSzenenGeometrie>(*wand->kinder.front().geometrie);
    nackt->materialien.clear();
    wand->kinder.front().geometrie = nackt;

    a.controller.waehle(CADAuswahl::wand(a.haus.wand));
    a.k.aktualisiere();
    // No rebuild may happen here: it would replace the prepared node, and the pointer taken above
    // would no longer be valid for the two checks that follow.
    EXPECT_EQ(a.k.neubauten(), 1);
    EXPECT_TRUE(wand->kinder.front().geometrie->materialien.empty());
    // The wall's next part still has its materials and must glow, so one bare part does not stop
    // the rest.
    EXPECT_TRUE(gluehtGanz(wand->kinder.at(1)));
}

// Goes through three states: isolation without a selection, isolation with one wall selected, and
// isolation switched off while the wall stays selected.
TEST(DreiDViewport, IsolationHidesOtherElementsOnly) {
    Aufbau a;
    a.controller.isoliereAuswahlImDreiD.setze(true);
    a.k.aktualisiere();
    // Nothing selected: everything stays.
    EXPECT_FALSE(a.knoten(a.haus.zweiteWand)->verborgen);

    a.controller.waehle(CADAuswahl::wand(a.haus.wand));
    a.k.aktualisiere();
    EXPECT_FALSE(a.knoten(a.haus.wand)->verborgen);
    for (const auto& id : {a.haus.zweiteWand, a.haus.raum, a.haus.wuerfel, a.haus.polyeder})
        EXPECT_TRUE(a.knoten(id)->verborgen) << id.uuidString();
    // Storeys, the model root and the axes are not element nodes.
    EXPECT_FALSE(a.wurzel().kinder.at(0).verborgen);
    EXPECT_FALSE(a.wurzel().kinder.at(0).kinder.at(0).verborgen);
    EXPECT_FALSE(a.knoten("kelvocad.ks")->verborgen);

    a.controller.isoliereAuswahlImDreiD.setze(false);
    a.k.aktualisiere();
    // Switching off must show the elements again by itself, since the selection has not changed.
    for (const auto& id : {a.haus.zweiteWand, a.haus.raum, a.haus.wuerfel, a.haus.polyeder})
        EXPECT_FALSE(a.knoten(id)->verborgen);
}

TEST(DreiDViewport, FocusOncePerCounterOnTheDiagonal) {
    Aufbau a;
    // A 10 mm element: its bounding radius is lifted to 200.
    aendereDokument(a.controller, [&](CADDocument& d) {
        // A cube with edge a has the bounding radius a·√3/2. With a = 2·10/√3 ≈ 11.55 that gives
        // 10, far below the lower limit of 200.
        for (auto& k : d.koerper.bearbeiten())
            if (k.id == a.haus.wuerfel) k.breite = k.tiefe = k.hoehe = 10 / std::sqrt(3.0) * 2;
    });
    a.controller.waehle(CADAuswahl::koerper(a.haus.wuerfel));
    a.k.aktualisiere();
    EXPECT_EQ(a.ansicht.blickpunkt(), DreiDSzenenAnsicht::Blickpunkt::szenenKamera);

    a.controller.ansichtAufAuswahlZaehler.setze(1);
    a.k.aktualisiere();
    ASSERT_EQ(a.ansicht.blickpunkt(), DreiDSzenenAnsicht::Blickpunkt::fokusKamera);
    const auto k = *a.ansicht.fokusKamera();
    // The offset is the same on all three axes: 288.675·√3 = 500, which is 2.5 times the lifted
    // radius of 200. With the real radius of 10 the camera would stand almost inside the body.
    EXPECT_NEAR(k.position.x - k.ziel.x, 288.675, 1e-3);
    EXPECT_NEAR(k.position.y - k.ziel.y, 288.675, 1e-3);
    EXPECT_NEAR(k.position.z - k.ziel.z, 288.675, 1e-3);
    EXPECT_NEAR(k.ziel.x, 2000, 1e-3);
    EXPECT_EQ(k.oben, (CADPoint3D{0, 0, 1}));
    EXPECT_EQ(k.sichtfeldGrad, a.ansicht.szene()->kamera.sichtfeldGrad);

    // The same counter again does not move the camera back.
    a.ansicht.blickKamera()->position = {1, 2, 3};
    a.k.aktualisiere();
    EXPECT_EQ(a.ansicht.blickKamera()->position, (CADPoint3D{1, 2, 3}));
    EXPECT_EQ(a.k.behandelterFokus(), 1);
    // A rebuild drops the focus camera.
    aendereDokument(a.controller, [](CADDocument& d) { d.waende.bearbeiten(0).dicke = 300; });
    a.k.aktualisiere();
    EXPECT_EQ(a.ansicht.blickpunkt(), DreiDSzenenAnsicht::Blickpunkt::szenenKamera);
    EXPECT_FALSE(a.ansicht.fokusKamera());
}

TEST(DreiDViewport, BodyAidsSurviveAnEdit) {
    Aufbau a;
    a.controller.waehle(CADAuswahl::koerper(a.haus.wuerfel));
    a.k.aktualisiere();
    const std::string id = a.haus.wuerfel.uuidString();
    // The signature names the selected body and the two modes, but not its position or size.
    EXPECT_EQ(a.k.hilfenSignatur(), "k:" + id + "|flaechenWahl:false|topoModus:aus");
    EXPECT_EQ(kinderNamen(a.knoten("kelvocad.gizmo3d")),
              (std::vector<std::string>{"kelvocad.gizmo3d.x", "kelvocad.gizmo3d.y", "kelvocad.gizmo3d.z"}));
    // Bounding radius of a 200 mm cube is 173 mm: the arm is 300 long, tip at 1.09 L on +x.
    const auto& aids = *a.knoten("kelvocad.gizmo3d");
    const auto pfadX = *SZ::pfad(a.wurzel(), "kelvocad.gizmo3d.x");
    // The arm's node runs along its own y axis, which its matrix turns to world x. The local point
    // 0.59·300 = 177 must land 327 from the aids' origin, which puts the node's own origin at half
    // the arm, 150.
    const auto spitze = SZ::anwenden(SZ::weltMatrix(a.wurzel(), pfadX), {0, 0.59 * 300, 0});
    EXPECT_NEAR(spitze.x - aids.transform[12], 1.09 * 300, 1e-3);
    EXPECT_NEAR(spitze.y - aids.transform[13], 0, 1e-3);
    // Elements 12 to 14 of the matrix hold the translation. The aids sit at the body's centre: x =
    // 2000, and z = 100 as half of the 200 mm height.
    EXPECT_NEAR(aids.transform[12], 2000, 1e-3);
    EXPECT_NEAR(aids.transform[14], 100, 1e-3);

    a.controller.flaechenWahlModus.setze(true);
    a.k.aktualisiere();
    auto namen = kinderNamen(a.knoten("kelvocad.gizmo3d"));
    // Three arms plus one handle for each of the six faces. The arms come first, so index 3 is the
    // first face handle.
    EXPECT_EQ(namen.size(), 9u);
    EXPECT_EQ(namen[3], "kelvocad.griff.flaeche.plusX");
    // The top handle sits on the top face's centre.
    const auto oben = SZ::anwenden(
        SZ::weltMatrix(a.wurzel(), *SZ::pfad(a.wurzel(), "kelvocad.griff.flaeche.plusZ")), {0, 0, 0});
    EXPECT_NEAR(oben.z, 200, 1e-3);

    // An edit rebuilds the scene; the aids come back on the new one.
    aendereDokument(a.controller, [&](CADDocument& d) {
        for (auto& k : d.koerper.bearbeiten())
            if (k.id == a.haus.wuerfel) k.position.x = 2500;
    });
    // Moving the body leaves the signature as it was, yet the new scene starts without aids. They
    // must be hung again after a rebuild even when the signature is unchanged.
    a.k.aktualisiere();
    EXPECT_EQ(a.k.neubauten(), 2);
    EXPECT_EQ(kinderNamen(a.knoten("kelvocad.gizmo3d")).size(), 9u);
    EXPECT_NEAR(a.knoten("kelvocad.gizmo3d")->transform[12], 2500, 1e-3);

    // A cylinder shows its top and bottom only.
    a.controller.waehle(CADAuswahl::koerper(a.haus.zylinder));
    a.k.aktualisiere();
    namen = kinderNamen(a.knoten("kelvocad.gizmo3d"));
    EXPECT_EQ(namen,
              (std::vector<std::string>{"kelvocad.gizmo3d.x", "kelvocad.gizmo3d.y", "kelvocad.gizmo3d.z",
                                        "kelvocad.griff.flaeche.plusZ", "kelvocad.griff.flaeche.minusZ"}));
    // A wall gets no aids; nor does anything while a drag runs.
    a.controller.waehle(CADAuswahl::wand(a.haus.wand));
    // With a drag running, the update leaves the cylinder's aids in place although a wall is now
    // selected. They disappear with the first update after the drag has ended.
    a.k.zugLaeuftSetzen(true);
    a.k.aktualisiere();
    EXPECT_TRUE(a.knoten("kelvocad.gizmo3d"));
    a.k.zugLaeuftSetzen(false);
    a.k.aktualisiere();
    EXPECT_FALSE(a.knoten("kelvocad.gizmo3d"));
}

// Runs the same polyhedron through every topology mode. The arms are there in each case; only the
// handles behind them change.
TEST(DreiDViewport, PolyhedronHandlesByTopologyMode) {
    Aufbau a;
    a.controller.waehle(CADAuswahl::polyeder(a.haus.polyeder));
    const auto& p = a.controller.dokument().polyeder.front();
    // Here griffe counts the handles without the three arms, and erster is the name expected right
    // after them; it is unused when there are none.
    struct Fall {
        std::optional<CADTopoModus> modus;
        std::string signaturEnde;
        std::size_t griffe;
        std::string erster;
    };
    const std::vector<Fall> faelle{
        {std::nullopt, "|topoModus:aus|netz:8/6", 0, ""},
        {CADTopoModus::knoten, "|topoModus:knoten|netz:8/6", 8, "kelvocad.topo.knoten.0"},
        {CADTopoModus::kante, "|topoModus:kante|netz:8/6", CADPolyederGeometrie::topologie(p).kanten.size(),
         "kelvocad.topo.kante.0"},
        {CADTopoModus::flaeche, "|topoModus:flaeche|netz:8/6", 6, "kelvocad.griff.flaeche.0"},
    };
    for (const auto& f : faelle) {
        a.controller.topoModus.setze(f.modus);
        a.k.aktualisiere();
        const auto& sig = a.k.hilfenSignatur();
        EXPECT_EQ(sig.substr(0, 2), "p:");
        EXPECT_TRUE(sig.ends_with(f.signaturEnde)) << sig;
        const auto namen = kinderNamen(a.knoten("kelvocad.gizmo3d"));
        // Expects 3, 11, 15 and 9 children for the four cases. It has to be an ASSERT, because
        // index 3 is read next and a shorter list would be read past its end.
        ASSERT_EQ(namen.size(), 3 + f.griffe) << sig;
        if (f.griffe) {
            EXPECT_EQ(namen[3], f.erster);
        }
    }
    // The table takes the number of edges from topologie() itself, so the literal pins it down: 8
    // corners and 6 faces with 12 edges, as for a box.
    EXPECT_EQ(CADPolyederGeometrie::topologie(p).kanten.size(), 12u);
}

// Checks the arm length at its fallback, its minimum and its proportional range, then the face
// centres for the different kinds of body.
TEST(DreiDViewport, ArmLengthAndFaceCentres) {
    Aufbau a;
    a.k.aktualisiere();
    // No node: 400; small: 300; larger: 1.2 × radius.
    EXPECT_EQ(a.k.armLaenge(CADAuswahl::koerper(UUID::generate())), 400);
    // 1.2 times the radius of about 173 would be 208, so the minimum of 300 applies.
    EXPECT_EQ(a.k.armLaenge(CADAuswahl::koerper(a.haus.wuerfel)), 300);
    const double r = SZ::huellkugel(*a.knoten(a.haus.wand)).radius;
    EXPECT_NEAR(a.k.armLaenge(CADAuswahl::wand(a.haus.wand)), 1.2 * r, 1e-9);
    // Makes sure the wall really tests the proportional branch: only above a radius of 250 does
    // 1.2 times the radius exceed 300.
    EXPECT_GT(r, 250);

    CADKoerper k(UUID::generate(), UUID::generate(), UUID::generate(), "Körper", CADKoerper::Art::quader,
                 {1000, 0, 50}, 90, 400, 200, 300, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    // Half the width of 400 gives 200 along the body's own x axis; the turn by 90 degrees makes
    // that world y. Height is half of 300 above the base at 50, so the centre is (1000, 200, 200).
    const auto plusX = DreiDViewportKoordinator::flaechenMitte(k, CADKoerper::Flaeche::plusX);
    ASSERT_TRUE(plusX);
    EXPECT_NEAR(plusX->x, 1000, 1e-9);
    EXPECT_NEAR(plusX->y, 200, 1e-9);
    EXPECT_NEAR(plusX->z, 200, 1e-9);
    k.tiefe.reset();
    // A box without its depth has no face centre at all, not even for the bottom.
    EXPECT_FALSE(DreiDViewportKoordinator::flaechenMitte(k, CADKoerper::Flaeche::minusZ));
    k.art = CADKoerper::Art::zylinder;
    // The depth is still missing here, but a cylinder does not need it. It has centres for top and
    // bottom and none for the side faces.
    EXPECT_TRUE(DreiDViewportKoordinator::flaechenMitte(k, CADKoerper::Flaeche::minusZ));
    EXPECT_FALSE(DreiDViewportKoordinator::flaechenMitte(k, CADKoerper::Flaeche::plusX));
    k.art = CADKoerper::Art::revolve;
    EXPECT_FALSE(DreiDViewportKoordinator::flaechenMitte(k, CADKoerper::Flaeche::plusZ));
}

namespace dreid_pinch_tests {

using kelvo::app::DreiDSzenenWidget;

// Builds the event on the stack and delivers it with sendEvent, which returns only after the
// widget has handled it. The checks can therefore follow directly, without running the event loop.
void pinch(DreiDSzenenWidget& w, Qt::NativeGestureType typ, double wert) {
    QNativeGestureEvent e(typ, QPointingDevice::primaryPointingDevice(), 2, QPointF(100, 100),
                          QPointF(100, 100), QPointF(100, 100), wert, QPointF());
    QCoreApplication::sendEvent(&w, &e);
}

// Distance between camera and target, the quantity a pinch changes.
double abstand(const CADSzenenKamera& k) {
    const CADPoint3D d{k.position.x - k.ziel.x, k.position.y - k.ziel.y, k.position.z - k.ziel.z};
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

TEST(DreiDPinch, SpreadingBringsTheCameraCloserAlongItsLineOfSightAndStopsTheRefit) {
    DreiDSzenenWidget w;
    // Without a scene a pinch changes nothing and does not fail.
    pinch(w, Qt::ZoomNativeGesture, 0.5);
    CADSzene szene;
    szene.kamera.position = {0, -10000, 0};
    szene.kamera.ziel = {0, 0, 0};
    w.ansicht().szeneSetzen(szene);
    ASSERT_FALSE(w.ansicht().kameraBewegt());

    pinch(w, Qt::BeginNativeGesture, 0);
    // The distance is divided by 1 plus the value: 10000 / 1.25 = 8000.
    pinch(w, Qt::ZoomNativeGesture, 0.25);
    const CADSzenenKamera& k = *w.ansicht().blickKamera();
    EXPECT_NEAR(abstand(k), 8000, 1e-6);
    EXPECT_DOUBLE_EQ(k.position.x, 0);
    EXPECT_DOUBLE_EQ(k.position.z, 0);
    // x and z stay at 0 and y stays negative, so the camera moved along its line of sight and
    // remained on its side of the target.
    EXPECT_LT(k.position.y, 0);
    EXPECT_TRUE(w.ansicht().kameraBewegt());
    // Pinching in moves it away again; the distance keeps to the wheel's limits.
    pinch(w, Qt::ZoomNativeGesture, -0.2);
    // 8000 / (1 − 0.2) = 10000, exactly back to the start.
    EXPECT_NEAR(abstand(*w.ansicht().blickKamera()), 10000, 1e-6);
    // Each step halves the distance, so the tenth would already reach 9.77. The remaining steps
    // show that it stays at the lower limit of 10.
    for (int i = 0; i < 200; ++i)
        pinch(w, Qt::ZoomNativeGesture, 1);
    EXPECT_NEAR(abstand(*w.ansicht().blickKamera()), 10, 1e-6);
    // A value that would turn the camera through the target is ignored.
    pinch(w, Qt::ZoomNativeGesture, -1);
    // With −1 the divisor 1 plus the value would be 0. The distance must still be 10 afterwards,
    // and ending the gesture must not change it either.
    pinch(w, Qt::EndNativeGesture, 0);
    EXPECT_NEAR(abstand(*w.ansicht().blickKamera()), 10, 1e-6);
}

} // namespace dreid_pinch_tests
