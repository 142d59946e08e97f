// Publishes the pen state of the application's latest pointer event: mouse moves, left-button drags
// and pen moves that are one of these (hovering, or the tip down without a side button). It only
// watches: every event goes on unchanged.
#pragma once

#include <optional>

#include <QObject>
#include <QPointer>

#include "KelvoUI/qt/canvas/StrokeInput.hpp"

class QEvent;

namespace kelvo::ui {

class StrokeInputMonitor : public QObject {
    Q_OBJECT
public:
    explicit StrokeInputMonitor(QObject* parent = nullptr);
    ~StrokeInputMonitor() override;

    const StrokeInput& current() const { return current_; }
    bool isWatching() const { return !filter_.isNull(); }

    // Installs one application event filter; nothing while already watching. Needs a running
    // QGuiApplication.
    void start();
    // Removes the filter and resets `current` to the mouse value, also while idle.
    void stop();

    // The pen state an event gives, none for events that leave it unchanged.
    static std::optional<StrokeInput> ausEreignis(const QEvent* event);

signals:
    // Before every assignment of `current`, also of an equal value.
    void currentWillChange();
    void currentChanged(const kelvo::ui::StrokeInput& current);

private:
    class Filter;
    void setze(const StrokeInput& wert);

    StrokeInput current_ = StrokeInput::mouse();
    QPointer<QObject> filter_;
};

} // namespace kelvo::ui
