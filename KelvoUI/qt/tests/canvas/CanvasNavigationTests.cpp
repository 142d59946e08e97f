// Ctrl+wheel zoom about the pointer, centre-keeping zoom from elsewhere, and space-bar panning.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <type_traits>

#include "KelvoUI/qt/canvas/CanvasPanModel.hpp"
#include "KelvoUI/qt/canvas/CanvasRollen.hpp"
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"
#include "KelvoUI/qt/canvas/ScrollZoomModifier.hpp"
#include "KelvoUI/qt/canvas/SpacePanModifier.hpp"

namespace kelvo_canvas_navigation_tests {

using namespace kelvo::ui;

// The pan model starts from the offset it is given.
static_assert(!std::is_default_constructible_v<CanvasPanModel>);

namespace {

// A 2000 × 1500 document at 100 % in an 800 × 600 view; the canvas follows the zoom in size.
struct Zeichenflaeche {
    CanvasZoomModel zoom{100, 20, 800, 25};
    QScrollArea bereich;
    QWidget* canvas = new QWidget;
    Zeichenflaeche() {
        bereich.setFrameShape(QFrame::NoFrame);
        bereich.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        bereich.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        bereich.setWidget(canvas);
        canvas->resize(2000, 1500);
        QObject::connect(&zoom, &CanvasZoomModel::percentChanged, canvas,
                         [this](double p) { canvas->resize(int(2000 * p / 100), int(1500 * p / 100)); });
        bereich.resize(800, 600);
        bereich.show();
    }
    QPointF ursprung() const { return rollUrsprung(bereich); }
    void setUrsprung(QPointF p) {
        bereich.horizontalScrollBar()->setValue(int(p.x()));
        bereich.verticalScrollBar()->setValue(int(p.y()));
    }
    // Sent to the canvas at a point of the visible area; true when it was consumed.
    bool rad(QPoint imSichtfeld, QPoint pixel, QPoint winkel,
             Qt::KeyboardModifiers tasten = Qt::ControlModifier) {
        const QPointF ort = canvas->mapFrom(bereich.viewport(), QPointF(imSichtfeld));
        QWheelEvent e(ort, canvas->mapToGlobal(ort), pixel, winkel, Qt::NoButton, tasten, Qt::NoScrollPhase,
                      false);
        e.setAccepted(false);
        QApplication::sendEvent(canvas, &e);
        return e.isAccepted();
    }
};

TEST(ZoomErhaltenderUrsprungTest, KeepsThePointUnderThePointer) {
    EXPECT_EQ(kelvoZoomErhaltenderUrsprung({100, 50}, {0, 0}, 1, 2), QPointF(200, 100));
    EXPECT_EQ(kelvoZoomErhaltenderUrsprung({0, 0}, {400, 300}, 1, 2), QPointF(400, 300));
    EXPECT_EQ(kelvoZoomErhaltenderUrsprung({7, 9}, {400, 300}, 0, 2), QPointF(7, 9));
    EXPECT_EQ(kelvoZoomErhaltenderUrsprung({7, 9}, {400, 300}, -1, 2), QPointF(7, 9));
}

TEST(ScrollZoomTest, CtrlWheelStepsByLinesAndPixels) {
    struct Fall {
        QPoint pixel, winkel;
        double erwartet;
    };
    const Fall faelle[] = {
        {{}, {0, 120}, 104},      // one line up
        {{0, 2}, {0, 24}, 100.5}, // a precise event counts its pixels
        {{}, {0, -3600}, 20},     // 30 lines down, clamped from -20
        {{0, 4000}, {}, 800},
    };
    for (const Fall& f : faelle) {
        Zeichenflaeche z;
        kelvoScrollZoom(*z.canvas, z.zoom);
        EXPECT_TRUE(z.rad({0, 0}, f.pixel, f.winkel));
        EXPECT_DOUBLE_EQ(z.zoom.percent(), f.erwartet) << f.winkel.y() << " " << f.pixel.y();
    }
}

TEST(ScrollZoomTest, OtherWheelEventsPassOn) {
    Zeichenflaeche z;
    kelvoScrollZoom(*z.canvas, z.zoom);
    EXPECT_FALSE(z.rad({0, 0}, {}, {0, 120}, Qt::NoModifier));
    EXPECT_FALSE(z.rad({0, 0}, {}, {120, 0}));
    EXPECT_FALSE(z.rad({0, 0}, {5, 0}, {}));
    EXPECT_EQ(z.zoom.percent(), 100);
}

TEST(ScrollZoomTest, WheelKeepsThePointUnderThePointer) {
    Zeichenflaeche z;
    kelvoScrollZoom(*z.canvas, z.zoom);
    z.setUrsprung({100, 50});
    z.rad({0, 0}, {}, {0, 25 * 120});
    EXPECT_EQ(z.zoom.percent(), 200);
    EXPECT_EQ(z.ursprung(), QPointF(200, 100));
    QCoreApplication::processEvents();
    EXPECT_EQ(z.ursprung(), QPointF(200, 100)) << "the wheel's own change was centred again";

    // The document point under the pointer stays: (0 + 400) × 1.04 − 400.
    Zeichenflaeche y;
    kelvoScrollZoom(*y.canvas, y.zoom);
    y.rad({400, 300}, {}, {0, 120});
    EXPECT_EQ(y.ursprung(), QPointF(16, 12));
}

TEST(ScrollZoomTest, OtherChangesKeepTheCentre) {
    Zeichenflaeche z;
    kelvoScrollZoom(*z.canvas, z.zoom);
    z.zoom.setPercent(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(z.ursprung(), QPointF(400, 300));

    // A clamped wheel step at the maximum leaves no mark: the next menu zoom still keeps the centre.
    z.zoom.setPercent(800);
    QCoreApplication::processEvents();
    const QPointF vorher = z.ursprung();
    EXPECT_TRUE(z.rad({0, 0}, {}, {0, 120}));
    EXPECT_EQ(z.zoom.percent(), 800);
    EXPECT_EQ(z.ursprung(), vorher);
    z.zoom.setPercent(400);
    QCoreApplication::processEvents();
    const QPointF mitte = vorher + QPointF(400, 300);
    EXPECT_EQ(z.ursprung(), mitte / 2 - QPointF(400, 300));

    // Two changes within one turn are anchored once, from the scale the view was laid out for.
    z.zoom.setPercent(200);
    z.zoom.setPercent(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(z.ursprung(), (mitte / 2) / 4 - QPointF(400, 300));
}

TEST(ScrollZoomTest, OriginStaysInsideTheDocument) {
    Zeichenflaeche z;
    QScrollArea& b = z.bereich;
    verschiebeAuf({5000, 5000}, b);
    EXPECT_EQ(z.ursprung(), QPointF(1200, 900));
    verschiebeAuf({-10, -20}, b);
    EXPECT_EQ(z.ursprung(), QPointF(0, 0));
}

// Ctrl+wheel zooms over the whole editor, the panels beside the canvas included, but not in another
// window; a hidden canvas listens no more.
TEST(ScrollZoomTest, WheelOverTheEditorBesideTheCanvasZooms) {
    CanvasZoomModel zoom(100, 20, 800, 25);
    QWidget fenster;
    auto* zeile = new QHBoxLayout(&fenster);
    auto* seite = new QLabel("Ebenen");
    auto* canvas = new QWidget;
    zeile->addWidget(seite);
    zeile->addWidget(canvas);
    kelvoScrollZoom(*canvas, zoom);
    fenster.resize(400, 300);
    fenster.show();
    QWidget anderes;
    anderes.show();
    const auto rad = [](QWidget* an) {
        QWheelEvent e({5, 5}, an->mapToGlobal(QPointF(5, 5)), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
        e.setAccepted(false);
        QApplication::sendEvent(an, &e);
        return e.isAccepted();
    };
    EXPECT_TRUE(rad(seite));
    EXPECT_EQ(zoom.percent(), 104);
    rad(&anderes);
    EXPECT_EQ(zoom.percent(), 104);
    canvas->hide();
    EXPECT_FALSE(rad(seite));
    EXPECT_EQ(zoom.percent(), 104);
}

TEST(ScrollZoomTest, WithoutScrollAreaOnlyThePercentChanges) {
    CanvasZoomModel zoom(100, 20, 800, 25);
    QWidget canvas;
    canvas.resize(200, 100);
    kelvoScrollZoom(canvas, zoom);
    QWheelEvent e({10, 10}, {10, 10}, {}, {0, 120}, Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(&canvas, &e);
    EXPECT_EQ(zoom.percent(), 104);
}

// Mouse events sent straight to the canvas, with the left button's state as a drag has it.
void maus(QWidget* w, QEvent::Type art, QPoint ort) {
    const Qt::MouseButton knopf = art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons gedrueckt = art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(art, QPointF(ort), w->mapToGlobal(QPointF(ort)), knopf, gedrueckt, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void druecken(QWidget* w, QPoint ort) {
    maus(w, QEvent::MouseButtonPress, ort);
}
void ziehen(QWidget* w, QPoint ort) {
    maus(w, QEvent::MouseMove, ort);
}
void loslassen(QWidget* w, QPoint ort) {
    maus(w, QEvent::MouseButtonRelease, ort);
}

struct PanFenster {
    CanvasPanModel pan{QSizeF(0, 0)};
    QWidget fenster;
    QLineEdit* feld = new QLineEdit(&fenster);
    QWidget* canvas = new QWidget(&fenster);
    PanFenster() {
        auto* spalte = new QVBoxLayout(&fenster);
        spalte->addWidget(feld);
        spalte->addWidget(canvas, 1);
        canvas->setFocusPolicy(Qt::StrongFocus);
        kelvoSpacePan(*canvas, pan);
        fenster.resize(400, 300);
        fenster.show();
        QApplication::setActiveWindow(&fenster);
    }
};

TEST(SpacePanTest, FirstDragEventDoesNotMove) {
    PanFenster f;
    f.canvas->setFocus();
    QTest::keyPress(f.fenster.windowHandle(), Qt::Key_Space);
    druecken(f.canvas, {50, 50});
    EXPECT_EQ(f.pan.offset(), QSizeF(0, 0));
    ziehen(f.canvas, {60, 55});
    EXPECT_EQ(f.pan.offset(), QSizeF(10, 5));
    ziehen(f.canvas, {70, 45});
    EXPECT_EQ(f.pan.offset(), QSizeF(20, -5));
    loslassen(f.canvas, {70, 45});
    EXPECT_EQ(f.pan.letzteTranslation(), std::nullopt);

    // Releasing the space bar stops at once; the next drag with space starts afresh.
    druecken(f.canvas, {50, 50});
    ziehen(f.canvas, {60, 60});
    EXPECT_EQ(f.pan.offset(), QSizeF(30, 5));
    QTest::keyRelease(f.fenster.windowHandle(), Qt::Key_Space);
    ziehen(f.canvas, {90, 90});
    EXPECT_EQ(f.pan.offset(), QSizeF(30, 5));
    QTest::keyPress(f.fenster.windowHandle(), Qt::Key_Space);
    ziehen(f.canvas, {100, 100});
    EXPECT_EQ(f.pan.offset(), QSizeF(30, 5));
    ziehen(f.canvas, {101, 103});
    EXPECT_EQ(f.pan.offset(), QSizeF(31, 8));
    QTest::keyRelease(f.fenster.windowHandle(), Qt::Key_Space);
}

// A held space bar repeats as release/press pairs flagged as auto-repeat; they keep the drag going.
TEST(SpacePanTest, AutoRepeatedSpaceKeysKeepTheDragGoing) {
    PanFenster f;
    f.canvas->setFocus();
    QTest::keyPress(f.fenster.windowHandle(), Qt::Key_Space);
    druecken(f.canvas, {50, 50});
    ziehen(f.canvas, {60, 50});
    EXPECT_EQ(f.pan.offset(), QSizeF(10, 0));
    for (int i = 0; i < 2; ++i) {
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QKeyEvent runter(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(f.canvas, &los);
        EXPECT_TRUE(f.canvas->findChild<SpacePanModifier*>()->isSpaceDown());
        QApplication::sendEvent(f.canvas, &runter);
        ziehen(f.canvas, {70 + 10 * i, 50});
    }
    EXPECT_EQ(f.pan.offset(), QSizeF(30, 0));
    loslassen(f.canvas, {80, 50});
    QTest::keyRelease(f.fenster.windowHandle(), Qt::Key_Space);
    EXPECT_FALSE(f.canvas->findChild<SpacePanModifier*>()->isSpaceDown());
}

TEST(SpacePanTest, SpaceInAFocusedTextFieldTypesABlank) {
    PanFenster f;
    f.feld->setFocus();
    QTest::keyClick(f.fenster.windowHandle(), Qt::Key_A);
    QTest::keyClick(f.fenster.windowHandle(), Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(f.feld->text(), "a ");
    druecken(f.canvas, {50, 50});
    ziehen(f.canvas, {60, 60});
    loslassen(f.canvas, {60, 60});
    EXPECT_EQ(f.pan.offset(), QSizeF(0, 0));
}

// Another window keeps its space key: a focused button there is still pressed by it.
TEST(SpacePanTest, OtherWindowsKeepTheirSpaceKey) {
    PanFenster f;
    QPushButton knopf("OK");
    knopf.show();
    QApplication::setActiveWindow(&knopf);
    knopf.setFocus();
    int geklickt = 0;
    QObject::connect(&knopf, &QPushButton::clicked, [&] { ++geklickt; });
    QTest::keyClick(&knopf, Qt::Key_Space);
    EXPECT_EQ(geklickt, 1);
    EXPECT_FALSE(f.canvas->findChild<SpacePanModifier*>()->isSpaceDown());

    QApplication::setActiveWindow(&f.fenster);
    f.canvas->setFocus();
    QTest::keyPress(f.fenster.windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(f.canvas->findChild<SpacePanModifier*>()->isSpaceDown());
    QTest::keyRelease(f.fenster.windowHandle(), Qt::Key_Space);
    EXPECT_FALSE(f.canvas->findChild<SpacePanModifier*>()->isSpaceDown());
}

TEST(SpacePanTest, DragScrollsTheEnclosingScrollArea) {
    Zeichenflaeche z;
    CanvasPanModel pan(QSizeF(0, 0));
    kelvoSpacePan(*z.canvas, pan);
    QApplication::setActiveWindow(&z.bereich);
    z.setUrsprung({100, 100});
    QTest::keyPress(z.bereich.windowHandle(), Qt::Key_Space);
    druecken(z.canvas, {300, 300});
    ziehen(z.canvas, {320, 290});
    // The content follows the pointer: the origin moves against the drag.
    EXPECT_EQ(z.ursprung(), QPointF(80, 110));
    loslassen(z.canvas, {320, 290});
    QTest::keyRelease(z.bereich.windowHandle(), Qt::Key_Space);
    EXPECT_EQ(pan.offset(), QSizeF(0, 0));
}

} // namespace

} // namespace kelvo_canvas_navigation_tests
