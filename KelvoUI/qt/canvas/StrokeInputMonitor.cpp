#include "KelvoUI/qt/canvas/StrokeInputMonitor.hpp"

#include <optional>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QWindow>

namespace kelvo::ui {

namespace {
// Qt reports tilt in degrees, up to this many; the published tilt is the −1…1 fraction of it.
constexpr double maximaleNeigung = 60;
} // namespace

// Watches the events the platform hands to windows: a widget would see each propagated event again.
class StrokeInputMonitor::Filter : public QObject {
public:
    explicit Filter(StrokeInputMonitor* monitor)
        : monitor_(monitor) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (monitor_ && watched->isWindowType())
            if (const auto wert = ausEreignis(event)) monitor_->setze(*wert);
        return false;
    }

private:
    QPointer<StrokeInputMonitor> monitor_;
};

StrokeInputMonitor::StrokeInputMonitor(QObject* parent)
    : QObject(parent) {}

StrokeInputMonitor::~StrokeInputMonitor() {
    delete filter_.data();
}

void StrokeInputMonitor::start() {
    if (filter_ || !QCoreApplication::instance()) return;
    auto* filter = new Filter(this);
    QCoreApplication::instance()->installEventFilter(filter);
    filter_ = filter;
}

void StrokeInputMonitor::stop() {
    if (filter_) {
        QCoreApplication::instance()->removeEventFilter(filter_);
        delete filter_.data();
    }
    setze(StrokeInput::mouse());
}

std::optional<StrokeInput> StrokeInputMonitor::ausEreignis(const QEvent* event) {
    const double sekunden = 0.001;
    switch (event->type()) {
    case QEvent::TabletMove: {
        const auto* t = static_cast<const QTabletEvent*>(event);
        // A pen move is a mouse move while hovering (pressure 1) and a left drag with the tip down
        // (its pressure); with a side button held it is a drag of another button and changes nothing.
        double druck = 1;
        if (t->buttons() == Qt::LeftButton)
            druck = t->pressure();
        else if (t->buttons() != Qt::NoButton)
            return std::nullopt;
        return StrokeInput{druck, t->xTilt() / maximaleNeigung, t->yTilt() / maximaleNeigung, t->rotation(),
                           static_cast<double>(t->timestamp()) * sekunden};
    }
    case QEvent::MouseMove: {
        const auto* m = static_cast<const QMouseEvent*>(event);
        // Qt follows a pen's tablet move that nobody accepted with a mouse move of its own; the
        // tablet move already told the pen state, and the copy would drop its tilt.
        if (const auto* geraet = m->pointingDevice()) {
            const auto art = geraet->pointerType();
            if (art == QPointingDevice::PointerType::Pen || art == QPointingDevice::PointerType::Eraser ||
                art == QPointingDevice::PointerType::Cursor)
                return std::nullopt;
        }
        const double zeit = static_cast<double>(m->timestamp()) * sekunden;
        if (m->buttons() == Qt::NoButton) return StrokeInput{1, 0, 0, 0, zeit};
        // A drag with the left button alone; other buttons leave the pen state alone.
        if (m->buttons() == Qt::LeftButton) {
            const double druck = m->points().isEmpty() ? 1 : m->points().front().pressure();
            return StrokeInput{druck, 0, 0, 0, zeit};
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

void StrokeInputMonitor::setze(const StrokeInput& wert) {
    emit currentWillChange();
    current_ = wert;
    emit currentChanged(current_);
}

} // namespace kelvo::ui
