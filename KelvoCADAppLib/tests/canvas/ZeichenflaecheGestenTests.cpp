// The canvas fed by real mouse events on the offscreen platform, judged through the saved file.
#include <gtest/gtest.h>

#include "KelvoCAD/blender/CADMeshReferenzAnbindung.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <string>

namespace zeichenflaeche_gesten_tests {

// The controller reads and cuts meshes through the services the blender library fills.
const bool flaecheMeshDienste = (kelvo::cad::CADMeshReferenzAnbindung::alsStandardAnbinden(), true);

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;

// Controller and zoom model are declared before the view, so they are destroyed after it and the
// view never outlives what it was given.
struct Leinwand {
    CADWerkzeugController controller{CADDocument::neu("Unbenannt")};
    kelvo::ui::CanvasZoomModel zoom{100, 20, 800, 25};
    std::unique_ptr<ZeichenflaecheView> view;

    Leinwand() {
        view = std::make_unique<ZeichenflaecheView>(controller, "", &zoom, false, nullptr, nullptr);
        // The pixel positions in the tests rest on this size, because the fitted scale and the
        // origin follow from it.
        view->resize(1080, 880);
        view->show();
        QCoreApplication::processEvents();
    }
    // Presses, moves in eight steps and releases. The last step lands exactly on the end point,
    // and with both points equal the whole is a plain click. The modifier keys go with the press
    // and the release, not with the moves.
    void ziehe(QPoint von, QPoint bis, Qt::KeyboardModifiers tasten = {}) {
        QTest::mousePress(view.get(), Qt::LeftButton, tasten, von);
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(view.get(), von + (bis - von) * i / 8);
        QTest::mouseRelease(view.get(), Qt::LeftButton, tasten, bis);
        QCoreApplication::processEvents();
    }
};

TEST(ZeichenflaecheGestenTest, WallDragIsSavedAsOneWall) {
    Leinwand l;
    l.controller.aktivesWerkzeug.setze(Werkzeug::wand);
    QCoreApplication::processEvents();
    // The empty document fits at 0.16 points per mm with the origin at (220, 760): 160 points are 1 m.
    l.ziehe({220, 760}, {380, 760});
    // Without this the segment begun by chaining would still be open when the document is saved.
    l.controller.abbrucheZeichnen(); // chaining opened the next segment

    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-gesten");
    const std::string pfad = (ordner / "wand.qvcad").string();
    CADDocumentStore::save(l.controller.dokument(), pfad, nullptr, "test");

    // A separate program reads the saved file, so the count doesn't rest on the controller's own
    // state.
    const std::string gelesen =
        kelvo::testwerkzeuge::befehlsAusgabe(std::string(KELVOCAD_CLI_PFAD) + " lesen '" + pfad + "'");
    const auto antwort = kelvo::json::JSONValue::parse(gelesen);
    // Output that isn't a JSON object ends the test here, before the nested lookups go through its
    // pointers.
    ASSERT_TRUE(antwort.asObject()) << gelesen;
    EXPECT_EQ(antwort.asObject()->get("zaehlung")->asObject()->get("waende")->intValue(), 1) << gelesen;

    // The wall's values straight from the container, read by Python.
    if (!kelvo::testwerkzeuge::programmVorhanden("python3")) KELVO_WERKZEUG_FEHLT("python3");
    // The saved file is a ZIP archive with document.json inside. The helper p takes a point either
    // as an object with x and y or as a list.
    const std::string werte = kelvo::testwerkzeuge::befehlsAusgabe(
        "python3 -c \"import json,sys,zipfile\n"
        "d=json.loads(zipfile.ZipFile(sys.argv[1]).read('document.json'))\n"
        "p=lambda v: (v['x'],v['y']) if isinstance(v,dict) else tuple(v[:2])\n"
        "print(';'.join('%g %g %g %g %g %g' % (*p(w['achseStart']),*p(w['achseEnde']),w['dicke'],w['hoehe'])"
        " for w in d['waende']))\" '" +
        pfad + "'");
    // Start, end, thickness and height of the wall. A second wall would follow after a semicolon,
    // so the comparison also proves that there is just one.
    EXPECT_EQ(werte, "0 0 1000 0 200 2800\n");
}

TEST(ZeichenflaecheGestenTest, DoorDragPlacesExactlyOneDoor) {
    Leinwand l;
    aendereDokument(l.controller, [](CADDocument& d) {
        Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, {0, 0}, {4000, 0}, 200, 2800,
               WandAusrichtung::mittig, "", "vollwand");
        d.waende.bearbeiten().push_back(w);
    });
    l.controller.aktivesWerkzeug.setze(Werkzeug::tuer);
    QCoreApplication::processEvents();
    // Read after the wall was added and the events were handled, so the press point fits the view
    // as it is now.
    const ZeichenTransform t = l.view->transform();
    const CADPoint start = t.zuAnsicht({1500, 0});
    const QPoint von(static_cast<int>(start.x), static_cast<int>(start.y));
    // The press lands on the wall's axis and the pointer then moves 300 points sideways. Neither
    // the moves nor the release may place another door.
    l.ziehe(von, von + QPoint(300, 0));
    EXPECT_EQ(l.controller.dokument().oeffnungen.size(), 1u);
}

TEST(ZeichenflaecheGestenTest, CtrlDragPansAndDeleteShowsTheInjectedNotice) {
    Leinwand l;
    std::vector<std::string> hinweise;
    // Collects the notices in a list, so that the test can check them.
    l.view->setzeHinweis(
        [&](const std::string& nachricht, const std::string&) { hinweise.push_back(nachricht); });
    l.ziehe({500, 400}, {560, 430}, Qt::ControlModifier);
    // The pan equals the pointer's path: 560 - 500 = 60 and 430 - 400 = 30.
    EXPECT_EQ(l.view->pan(), QPointF(60, 30));
    // With Ctrl held, the drag leaves no selection frame behind.
    EXPECT_FALSE(l.view->zeichenZustand().aufzug);

    // A single triangle in OBJ text, enough to give the mesh edges to click on.
    const std::string obj = "v 0 0 0\nv 1000 0 0\nv 0 1000 0\nf 1 2 3\n";
    const CADMeshReferenz ref =
        l.controller.meshReferenzImportieren(std::vector<std::uint8_t>(obj.begin(), obj.end()), "D", "d.obj");
    l.controller.aktivesWerkzeug.setze(Werkzeug::loeschen);
    QCoreApplication::processEvents();
    // Aims at the end of an edge read from the imported mesh, so the test needn't know how the
    // import places it.
    const CADPoint3D a = ref.kanten().at(0).first;
    const CADPoint v = l.view->transform().zuAnsicht({a.x, a.y});
    // Rounds to the nearest pixel, as cutting off the fraction could move the click almost a whole
    // pixel off the edge.
    const QPoint punkt(static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)));
    // A point outside the widget could not be clicked, and the test would then say nothing about
    // deleting.
    ASSERT_TRUE(l.view->rect().contains(punkt));
    l.ziehe(punkt, punkt);
    // One click gives exactly one notice, and the mesh reference stays in the document.
    EXPECT_EQ(hinweise, std::vector{CADModellTexte::text("cad.druck.referenz.nichtBearbeitbar")});
    EXPECT_EQ(l.controller.dokument().meshReferenzen.size(), 1u);
}

TEST(ZeichenflaecheGestenTest, OnlyTheLeftButtonDrives) {
    Leinwand l;
    l.controller.aktivesWerkzeug.setze(Werkzeug::wand);
    QCoreApplication::processEvents();
    // The same two points as in the wall drag, so the button is what keeps a stroke from starting.
    QTest::mousePress(l.view.get(), Qt::RightButton, {}, {220, 760});
    QTest::mouseRelease(l.view.get(), Qt::RightButton, {}, {380, 760});
    EXPECT_FALSE(l.controller.zeichnetGerade());
    EXPECT_TRUE(l.controller.dokument().waende.empty());
}

} // namespace zeichenflaeche_gesten_tests
