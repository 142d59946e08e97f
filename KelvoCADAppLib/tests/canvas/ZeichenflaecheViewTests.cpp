/*
 * Drives the plan canvas, its zoom model and its rulers with Qt events and checks the scale,
 * offsets and controller values that result. A Leinwand ties one controller, one zoom model and
 * one shown view together; zoom changes go in through the model or as native gestures and must
 * come out alike on both sides. Changes to the document, the tool and the topology mode reach the
 * view through the event loop, so the tests run a turn before they read the result.
 */
#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/canvas/CADLinealOverlay.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace zeichenflaeche_view_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
using kelvo::ui::CanvasZoomModel;

// The CAD window's zoom model: 100 %, 20 … 800 %, step 25.
struct Leinwand {
    // The view is built on the controller and the zoom model, so it is declared after them and
    // destroyed before them.
    CADWerkzeugController controller{CADDocument::neu("Unbenannt")};
    CanvasZoomModel zoom{100, 20, 800, 25};
    std::unique_ptr<ZeichenflaecheView> view;

    explicit Leinwand(QSize groesse, bool lineale = false) {
        view = std::make_unique<ZeichenflaecheView>(controller, "", &zoom, lineale, nullptr, nullptr);
        view->resize(groesse);
        view->show();
        QCoreApplication::processEvents();
    }
    void wand(CADPoint a, CADPoint b) {
        // Reads the first storey and the first entry of ebenen unchecked, so the document must
        // hold at least one of each.
        aendereDokument(controller, [&](CADDocument& d) {
            Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, a, b, 200, 2800,
                   WandAusrichtung::mittig, "", "vollwand");
            d.waende.bearbeiten().push_back(w);
        });
        QCoreApplication::processEvents();
    }
    void geste(Qt::NativeGestureType typ, double wert) {
        // All positions are the middle of a 1080 × 880 canvas. sendEvent delivers at once, so
        // callers can read the zoom without an event turn.
        QNativeGestureEvent e(typ, QPointingDevice::primaryPointingDevice(), 1, QPointF(540, 440),
                              QPointF(540, 440), QPointF(540, 440), wert, QPointF());
        QCoreApplication::sendEvent(view.get(), &e);
    }
    // Qt's zoom gesture carries the change of scale, not the factor: doubling sends 1, halving
    // sends -0.5.
    void pinch(double faktor) {
        geste(Qt::BeginNativeGesture, 0);
        geste(Qt::ZoomNativeGesture, faktor - 1);
        geste(Qt::EndNativeGesture, 0);
    }
};

// Model y grows upwards, so a point lands at offset.x + x · s and offset.y − y · s. The controller
// must hold the same scale as the view.
void erwarteTransform(ZeichenflaecheView& v, double s, double x, double y) {
    const ZeichenTransform t = v.transform();
    EXPECT_NEAR(t.punkteProMM, s, 1e-9);
    EXPECT_NEAR(t.offset.x, x, 1e-9);
    EXPECT_NEAR(t.offset.y, y, 1e-9);
    EXPECT_NEAR(v.controller().punkteProMM(), s, 1e-9);
}

// The model's value when the canvas is made is its first publication, with the same millionth.
TEST(ZeichenflaecheViewTest, ANewCanvasTakesTheModelsValueUnderTheThreshold) {
    CADWerkzeugController controller{CADDocument::neu("Unbenannt")};
    // 100.00005 % is a zoom of 1.0000005, half a millionth from 1, so the view keeps exactly 1;
    // 150 % is a real change.
    for (const auto& [prozent, zoom] : {std::pair{100.00005, 1.0}, {150.0, 1.5}}) {
        CanvasZoomModel modell{prozent, 20, 800, 25};
        ZeichenflaecheView view(controller, "", &modell, false, nullptr, nullptr);
        EXPECT_EQ(view.zoom(), zoom) << prozent;
    }
}

TEST(ZeichenflaecheViewTest, ZoomFollowsTheWindowModelBothWays) {
    Leinwand l({1080, 880});
    // The model point (2000, 2000) lies in the middle of the canvas: 220 + 2000 · 0.16 = 540 and
    // 760 − 2000 · 0.16 = 440.
    erwarteTransform(*l.view, 0.16, 220, 760);
    l.zoom.setPercent(200);
    EXPECT_EQ(l.view->zoom(), 2);
    // Zooming holds the middle still: 540 − 2000 · 0.32 = −100 and 440 + 2000 · 0.32 = 1080.
    erwarteTransform(*l.view, 0.32, -100, 1080);
    // A difference of a millionth is no change.
    l.zoom.setPercent(200.00005);
    EXPECT_EQ(l.view->zoom(), 2);

    l.zoom.setPercent(100);
    l.zoom.zoomIn();
    EXPECT_DOUBLE_EQ(l.zoom.percent(), 125);
    EXPECT_DOUBLE_EQ(l.view->zoom(), 1.25);

    // Pinching: ×9 stops at 800 %, and the next pinch starts from there.
    l.pinch(9);
    // 1.25 · 9 would be 11.25 and is cut to 8. On the way down 8 · 0.01 = 0.08 is raised to 0.2,
    // the lower limit. View and model must both show the limited value.
    EXPECT_DOUBLE_EQ(l.view->zoom(), 8);
    EXPECT_DOUBLE_EQ(l.zoom.percent(), 800);
    l.pinch(0.01);
    EXPECT_DOUBLE_EQ(l.view->zoom(), 0.2);
    EXPECT_DOUBLE_EQ(l.zoom.percent(), 20);

    // The window's fit request: no pan, zoom 1, 100 %.
    l.view->setzePan({100, -50});
    l.zoom.setPercent(300);
    l.zoom.requestFit();
    EXPECT_EQ(l.view->pan(), QPointF());
    EXPECT_EQ(l.view->zoom(), 1);
    EXPECT_EQ(l.zoom.percent(), 100);
    erwarteTransform(*l.view, 0.16, 220, 760);
    l.pinch(2);
    EXPECT_DOUBLE_EQ(l.zoom.percent(), 200); // the fit also reset the pinch's start

    // A pinch counts from a change of 0.01 on, and then with all of its scale.
    l.geste(Qt::BeginNativeGesture, 0);
    l.geste(Qt::ZoomNativeGesture, 0.005);
    l.geste(Qt::ZoomNativeGesture, 0.004);
    // 1.005 · 1.004 is about 1.00902, still less than 0.01 away from 1, so the zoom stays at 2.
    EXPECT_DOUBLE_EQ(l.view->zoom(), 2);
    l.geste(Qt::ZoomNativeGesture, 0.002);
    // With 1.002 the product reaches about 1.01104 and passes the threshold. The steps held back
    // so far count as well, which gives about 2.0221.
    EXPECT_NEAR(l.view->zoom(), 2 * 1.005 * 1.004 * 1.002, 1e-12);
    l.geste(Qt::EndNativeGesture, 0);
    // One that never gets there changes nothing, and the next starts from the zoom as it stands.
    const double vorher = l.view->zoom();
    l.geste(Qt::BeginNativeGesture, 0);
    l.geste(Qt::ZoomNativeGesture, -0.009);
    l.geste(Qt::EndNativeGesture, 0);
    // 0.991 is 0.009 away from 1. If this pinch left its scale behind, the next one would end at
    // 0.991 · 0.5 of the old zoom instead of 0.5.
    EXPECT_DOUBLE_EQ(l.view->zoom(), vorher);
    l.pinch(0.5);
    EXPECT_NEAR(l.view->zoom(), vorher * 0.5, 1e-12);
}

TEST(ZeichenflaecheViewTest, DrawingToolsHoldTheScaleAndSelectionRefits) {
    Leinwand l({1080, 880});
    l.controller.aktivesWerkzeug.setze(Werkzeug::wand);
    QCoreApplication::processEvents();
    erwarteTransform(*l.view, 0.16, 220, 760);
    // At 0.16 the new wall is 3200 points long, far wider than the canvas, yet the wall tool keeps
    // the scale.
    l.wand({0, 0}, {20000, 0});
    EXPECT_NEAR(l.controller.punkteProMM(), 0.16, 1e-12);
    l.controller.aktivesWerkzeug.setze(Werkzeug::auswahl);
    // The wall's 20000 mm get 1000 mm of room added, and the canvas leaves 1000 of its 1080 points
    // for them.
    QCoreApplication::processEvents();
    // 21000 mm wide now fits 1000 points.
    EXPECT_NEAR(l.view->transform().punkteProMM, 1000.0 / 21000, 1e-12);
    // The same number of walls, further out: the bounds are taken anew for the changed document.
    aendereDokument(l.controller, [](CADDocument& d) { d.waende.bearbeiten()[0].achseEnde = {41000, 0}; });
    QCoreApplication::processEvents();
    // 41000 + 1000 = 42000. Bounds remembered by the number of walls would still give the old
    // scale here.
    EXPECT_NEAR(l.view->transform().punkteProMM, 1000.0 / 42000, 1e-12);
}

TEST(ZeichenflaecheViewTest, HoverSetsTheCursorAndLeavingKeepsIt) {
    Leinwand l({1080, 880});
    QTest::mouseMove(l.view.get(), QPoint(380, 600));
    ASSERT_TRUE(l.controller.cursorWelt());
    // The transform backwards: (380 − 220) / 0.16 = 1000 and (760 − 600) / 0.16 = 1000.
    EXPECT_NEAR(l.controller.cursorWelt()->x, 1000, 1e-9);
    EXPECT_NEAR(l.controller.cursorWelt()->y, 1000, 1e-9);
    EXPECT_EQ(l.view->cursorModell(), l.controller.cursorWelt());
    QEvent verlassen(QEvent::Leave);
    QCoreApplication::sendEvent(l.view.get(), &verlassen);
    EXPECT_NEAR(l.controller.cursorWelt()->x, 1000, 1e-9);
    ASSERT_TRUE(l.view->zeichenZustand().cursorBild);
    EXPECT_EQ(l.view->zeichenZustand().cursorBild->x, 380);

    // No room inside the margins: pointer and scale are left alone.
    Leinwand schmal({60, 400});
    // The margins take 80 points of the width, more than the 60 there are, so no scale can be
    // worked out. Pointer moves then give no model position, and a pinch leaves the zoom at 1.
    const double vorher = schmal.controller.punkteProMM();
    QTest::mouseMove(schmal.view.get(), QPoint(30, 200));
    EXPECT_FALSE(schmal.controller.cursorWelt());
    EXPECT_FALSE(schmal.view->cursorModell());
    EXPECT_EQ(schmal.controller.punkteProMM(), vorher);
    schmal.pinch(2);
    EXPECT_EQ(schmal.view->zoom(), 1);
}

TEST(ZeichenflaecheViewTest, TopologyCapsuleShowsTheModeAndEndsIt) {
    Leinwand l({800, 600});
    QWidget* kapsel = l.view->topoKapsel();
    EXPECT_FALSE(kapsel->isVisible());
    l.controller.topoModusSetzen(CADTopoModus::kante);
    QCoreApplication::processEvents();
    ASSERT_TRUE(kapsel->isVisible());
    EXPECT_EQ(kapsel->findChild<QLabel*>("topoModus")->text(), "Kanten");
    // 10 points from the top and trailing edges.
    const QRect ort(kapsel->mapTo(l.view.get(), QPoint(0, 0)), kapsel->size());
    EXPECT_EQ(ort.top(), 10);
    // QRect::right() is the last pixel inside, hence 789 and not 790.
    EXPECT_EQ(ort.right(), 800 - 10 - 1);
    auto* aus = kapsel->findChild<QToolButton*>("topoModusAus");
    EXPECT_EQ(aus->accessibleName(), "Topologiemodus beenden");
    QTest::mouseClick(aus, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(l.controller.topoModus());
    EXPECT_FALSE(kapsel->isVisible());
}

TEST(ZeichenflaecheViewTest, BridgeSignalsOnceATurnAfterValuesAreStored) {
    CADWerkzeugController controller;
    CADControllerBruecke bruecke(controller);
    std::vector<double> gelesen;
    QObject::connect(&bruecke, &CADControllerBruecke::geaendert,
                     [&] { gelesen.push_back(controller.wandDicke()); });
    // Two changes within one turn are reported together: nothing arrives before the event loop
    // runs, then one signal comes, and its handler reads the last value, 300.
    controller.wandDicke.setze(240);
    controller.wandDicke.setze(300);
    EXPECT_TRUE(gelesen.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(gelesen, std::vector<double>{300});
    controller.wandHoehe.setze(2500);
    QCoreApplication::processEvents();
    EXPECT_EQ(gelesen.size(), 2u);
}

TEST(CADLinealOverlayTest, RulersSpanTheEdgesBesideTheCornerAndLetClicksThrough) {
    Leinwand l({300, 200}, true);
    CADLinealOverlay* lineale = l.view->lineale();
    ASSERT_TRUE(lineale->isVisible());
    EXPECT_EQ(lineale->horizontal()->geometry(), QRect(20, 0, 280, 20));
    EXPECT_EQ(lineale->vertikal()->geometry(), QRect(0, 20, 20, 180));
    EXPECT_EQ(lineale->ecke(), QRect(0, 0, 20, 20));
    // childAt passes over widgets that are transparent for the mouse, so null above a ruler means
    // that the canvas itself gets the click.
    EXPECT_EQ(l.view->childAt(QPoint(100, 10)), nullptr);
    EXPECT_EQ(l.view->childAt(QPoint(10, 100)), nullptr);
    QTest::mouseMove(l.view.get(), QPoint(100, 10));
    EXPECT_TRUE(l.controller.cursorWelt());
    EXPECT_EQ(l.view->obenAbstand(), 26);

    // Zero at the model origin on both rulers.
    const ZeichenTransform t = l.view->transform();
    const auto null = [](const kelvo::ui::RulerScale* r) {
        // The longer side tells which way the ruler runs and is the length to ask marks for.
        // Without a zero mark the result is −1, which the checks below would turn into 19.
        for (const auto& m : r->marken(r->height() > r->width() ? r->height() : r->width())) {
            if (m.wert == 0) return m.position;
        }
        return -1.0;
    };
    // Mark positions count from the ruler's own start, 20 points into the canvas, hence the + 20.
    EXPECT_NEAR(null(lineale->horizontal()) + 20, t.offset.x, 1e-9);
    EXPECT_NEAR(null(lineale->vertikal()) + 20, t.offset.y, 1e-9);
}

TEST(CADLinealOverlayTest, RulersAreHiddenFromAccessibility) {
    Leinwand l({300, 200}, true);
    ASSERT_TRUE(l.view->lineale()->isVisible());
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(l.view.get());
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::Client);
    // Without a child the loop below would run zero times and pass.
    ASSERT_GT(zugang->childCount(), 0);
    for (int i = 0; i < zugang->childCount(); ++i)
        EXPECT_NE(zugang->child(i)->object(), l.view->lineale());
}

TEST(CADLinealOverlayTest, UnitsSetPointsPerUnitAndLabels) {
    CADLinealOverlay lineale;
    const ZeichenTransform t{0.2, {150, 120}};
    struct Fall {
        CADVorlagenWerte::Einheiten einheit;
        double punkteJeEinheit;
        QString tausendMm; // label of the mark 1000 mm from the origin
    };
    for (const Fall& f :
         {Fall{CADVorlagenWerte::Einheiten::mm, 0.2, "1000"}, Fall{CADVorlagenWerte::Einheiten::cm, 2, "100"},
          Fall{CADVorlagenWerte::Einheiten::m, 20, "1"}}) {
        lineale.setze(t, QSizeF(1000, 800), f.einheit);
        EXPECT_NEAR(lineale.horizontal()->punkteJeEinheit(), f.punkteJeEinheit, 1e-9);
        const double wert = 1000 / (f.punkteJeEinheit / 0.2);
        EXPECT_EQ(
            kelvo::ui::RulerScale::beschriftung(wert, f.einheit == CADVorlagenWerte::Einheiten::m ? 0.1 : 1),
            f.tausendMm);
    }
    // Narrower than a ruler: no negative widths.
    lineale.setze(t, QSizeF(10, 10), CADVorlagenWerte::Einheiten::mm);
    // 10 − 20 would be −10; both lengths stop at 0.
    EXPECT_EQ(lineale.horizontal()->width(), 0);
    EXPECT_EQ(lineale.vertikal()->height(), 0);
}

} // namespace zeichenflaeche_view_tests
