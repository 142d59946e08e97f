// Panning a canvas by dragging while the space bar is held, as with a hand tool.
#pragma once

#include <optional>

#include <QObject>
#include <QPointF>
#include <QPointer>

class QWidget;

namespace kelvo::ui {

class CanvasPanModel;

// Owned by the canvas. While the canvas is on screen a space key in its window is taken (not typed)
// unless a text input has the focus; while the space bar is down the canvas's mouse events drive the
// pan model and the open hand shows.
class SpacePanModifier : public QObject {
    Q_OBJECT
public:
    SpacePanModifier(CanvasPanModel& pan, QWidget& canvas);
    ~SpacePanModifier() override;

    bool isSpaceDown() const { return isSpaceDown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool taste(QObject* watched, QEvent& event);
    bool maus(QEvent& event);
    void setSpaceDown(bool unten);
    void ueberwachen(bool an);

    QPointer<CanvasPanModel> pan_;
    QWidget& canvas_;
    bool isSpaceDown_ = false;
    bool ueberwacht_ = false;
    std::optional<QPointF> zugStart_;
};

// Installs the modifier on the canvas and returns it.
SpacePanModifier* kelvoSpacePan(QWidget& canvas, CanvasPanModel& pan);

} // namespace kelvo::ui
