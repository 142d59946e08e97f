// Ctrl+wheel zoom about the pointer for a canvas, and centre-keeping for every other zoom change.
#pragma once

#include <optional>

#include <QAbstractScrollArea>
#include <QObject>
#include <QPointer>

class QWheelEvent;
class QWidget;

namespace kelvo::ui {

class CanvasZoomModel;

// Owned by the canvas. While the canvas is on screen, a Ctrl+wheel event with a vertical delta anywhere
// in the canvas's window changes the percent within the model's bounds, keeps the document point under
// the pointer in place and is consumed; everything else passes on. A change from anywhere else keeps the
// centre of the visible area, one turn of the event loop later (the canvas has resized by then); changes
// within one turn are anchored once. Without an enclosing scroll area the percent still changes.
class ScrollZoomModifier : public QObject {
    Q_OBJECT
public:
    ScrollZoomModifier(CanvasZoomModel& zoom, QWidget& canvas);
    ~ScrollZoomModifier() override;

    // Factor on the wheel step; 1 by default.
    double sensitivity() const { return sensitivity_; }
    void setSensitivity(double sensitivity) { sensitivity_ = sensitivity; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ueberwachen(bool an);
    bool imEigenenFenster(QObject* watched) const;
    bool rad(QWheelEvent& event);
    void percentGeaendert(double percent);
    void nachfuehrenAufMitte(double alterMassstab);
    void ausstehendeNachfuehren();
    QAbstractScrollArea* rollbereich();

    QPointer<CanvasZoomModel> zoom_;
    QWidget& canvas_;
    QPointer<QAbstractScrollArea> rollbereich_;
    double letzterMassstab_;
    bool ausMausrad_ = false;
    // The scale the scroll position was laid out for when a centre anchoring was queued.
    std::optional<double> ausstehend_;
    double sensitivity_ = 1.0;
    bool ueberwacht_ = false;
};

// Installs the modifier on the canvas and returns it.
ScrollZoomModifier* kelvoScrollZoom(QWidget& canvas, CanvasZoomModel& zoom);

} // namespace kelvo::ui
