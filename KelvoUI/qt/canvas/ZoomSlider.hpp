// A zoom slider on a base-2 logarithmic scale, so every doubling covers the same distance, between a
// small and a large magnifier, then the rounded percentage.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QSlider;

namespace kelvo::ui {

class CanvasZoomModel;

// Needs 0 < minimum <= maximum on its model.
class ZoomSlider : public QWidget {
    Q_OBJECT
public:
    // Integer positions of the slider; its ends are the model's bounds exactly.
    static constexpr int positionen = 10000;

    explicit ZoomSlider(CanvasZoomModel& zoom, QWidget* parent = nullptr);

    QSlider* slider() const { return slider_; }
    QLabel* prozentText() const { return text_; }
    // The text beside the slider: the format "%lld %" looked up in the string tables, then filled.
    static QString prozentText(double percent);

    // The percent a slider position stands for, within the bounds.
    static double percentBei(int position, double minimum, double maximum);
    // The position nearest to the percent, within the slider's ends.
    static int positionVon(double percent, double minimum, double maximum);

protected:
    void changeEvent(QEvent* event) override;

private:
    void aktualisieren();
    void faerben();
    // Accessible name and tooltip in the language in force (again after a language change).
    void texteSetzen();

    QPointer<CanvasZoomModel> zoom_;
    QWidget* lupe_;
    QWidget* lupePlus_;
    QSlider* slider_;
    QLabel* text_;
};

} // namespace kelvo::ui
