// Stroke input: one filter however often it is started, pen values from tablet moves, mouse values
// from plain moves, events left alone, and the reset on stop.
#include "KelvoUI/qt/canvas/StrokeInputMonitor.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <type_traits>

#include <vector>

namespace stroke_input_tests {

using namespace kelvo::ui;

namespace {

struct Stift : QPointingDevice {
    Stift()
        : QPointingDevice(QStringLiteral("stift"), 4711, QInputDevice::DeviceType::Stylus,
                          QPointingDevice::PointerType::Pen,
                          QInputDevice::Capability::Position | QInputDevice::Capability::Pressure |
                              QInputDevice::Capability::XTilt | QInputDevice::Capability::YTilt |
                              QInputDevice::Capability::Rotation,
                          1, 0) {}
};

// Filters on the window run after the application's: what they count was not swallowed.
struct Zaehler : QObject {
    int tablet = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::TabletMove) ++tablet;
        return false;
    }
};

void sende(QWindow* fenster, QEvent& e) {
    QCoreApplication::sendEvent(fenster, &e);
}

} // namespace

static_assert(!std::is_default_constructible_v<StrokeInput> && !std::is_aggregate_v<StrokeInput>);

TEST(StrokeInputMonitorTest, TabletMovesPublishPenStateOnce) {
    Stift stift;
    QWidget ziel;
    ziel.resize(100, 100);
    ziel.show();
    ASSERT_TRUE(ziel.windowHandle());
    Zaehler zaehler;
    ziel.windowHandle()->installEventFilter(&zaehler);
    StrokeInputMonitor monitor;
    std::vector<StrokeInput> gesehen;
    int vorher = 0;
    QObject::connect(&monitor, &StrokeInputMonitor::currentWillChange, [&] { ++vorher; });
    QObject::connect(&monitor, &StrokeInputMonitor::currentChanged,
                     [&](const StrokeInput& s) { gesehen.push_back(s); });
    monitor.start();
    monitor.start();
    EXPECT_TRUE(monitor.isWatching());

    QTabletEvent t(QEvent::TabletMove, &stift, QPointF(10, 10), QPointF(10, 10), 0.4, 30, -15, 0, 90, 0,
                   Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
    t.setTimestamp(2500);
    sende(ziel.windowHandle(), t);
    // One filter: one update, and the event still reaches the widget.
    ASSERT_EQ(gesehen.size(), 1u);
    EXPECT_EQ(vorher, 1);
    EXPECT_EQ(monitor.current(), (StrokeInput{0.4, 0.5, -0.25, 90, 2.5}));
    EXPECT_EQ(zaehler.tablet, 1);
    // The mouse move Qt makes of an unaccepted pen move keeps the pen's tilt.
    QMouseEvent vomStift(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), QPointF(10, 10), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier, &stift);
    sende(ziel.windowHandle(), vomStift);
    EXPECT_EQ(monitor.current().tiltX, 0.5);
    ASSERT_EQ(gesehen.size(), 1u);

    // Right-button drags and presses leave it alone; a plain move is the mouse value at its time.
    QMouseEvent rechts(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::RightButton,
                       Qt::NoModifier);
    sende(ziel.windowHandle(), rechts);
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    sende(ziel.windowHandle(), druck);
    EXPECT_EQ(gesehen.size(), 1u);
    QMouseEvent frei(QEvent::MouseMove, QPointF(6, 6), QPointF(6, 6), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    frei.setTimestamp(3000);
    sende(ziel.windowHandle(), frei);
    EXPECT_EQ(monitor.current(), (StrokeInput{1, 0, 0, 0, 3}));
}

TEST(StrokeInputMonitorTest, HoverIsAMouseMoveAndSideButtonDragsChangeNothing) {
    Stift stift;
    QWidget ziel;
    ziel.show();
    StrokeInputMonitor monitor;
    monitor.start();
    const auto bewege = [&](double druck, Qt::MouseButtons knoepfe) {
        QTabletEvent t(QEvent::TabletMove, &stift, QPointF(3, 3), QPointF(3, 3), druck, 30, 15, 0, 45, 0,
                       Qt::NoModifier, Qt::NoButton, knoepfe);
        t.setTimestamp(1000);
        sende(ziel.windowHandle(), t);
        return monitor.current();
    };
    // Hovering: the pen reports no pressure, the move counts as a mouse move with pressure 1.
    EXPECT_EQ(bewege(0, Qt::NoButton), (StrokeInput{1, 0.5, 0.25, 45, 1}));
    EXPECT_EQ(bewege(0.3, Qt::LeftButton), (StrokeInput{0.3, 0.5, 0.25, 45, 1}));
    // Drags with a side button, alone or with the tip, leave the last state.
    for (const Qt::MouseButtons knoepfe :
         {Qt::MouseButtons(Qt::RightButton), Qt::MouseButtons(Qt::MiddleButton),
          Qt::MouseButtons(Qt::LeftButton | Qt::RightButton)})
        EXPECT_EQ(bewege(0.9, knoepfe), (StrokeInput{0.3, 0.5, 0.25, 45, 1})) << knoepfe.toInt();
}

TEST(StrokeInputMonitorTest, StopResetsAndNotifiesAlsoWhileIdle) {
    Stift stift;
    QWidget ziel;
    ziel.show();
    StrokeInputMonitor monitor;
    int meldungen = 0;
    QObject::connect(&monitor, &StrokeInputMonitor::currentChanged, [&](const StrokeInput&) { ++meldungen; });
    monitor.start();
    QTabletEvent t(QEvent::TabletMove, &stift, QPointF(1, 1), QPointF(1, 1), 0.7, 0, 0, 0, 0, 0,
                   Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
    sende(ziel.windowHandle(), t);
    EXPECT_EQ(meldungen, 1);
    monitor.stop();
    EXPECT_FALSE(monitor.isWatching());
    EXPECT_EQ(monitor.current(), StrokeInput::mouse());
    EXPECT_EQ(meldungen, 2);
    // No filter any more: events change nothing; a second stop only resets and notifies.
    sende(ziel.windowHandle(), t);
    EXPECT_EQ(monitor.current(), StrokeInput::mouse());
    monitor.stop();
    EXPECT_EQ(meldungen, 3);
    EXPECT_EQ(StrokeInput::mouse(), (StrokeInput{1, 0, 0, 0, 0}));
}

} // namespace stroke_input_tests
