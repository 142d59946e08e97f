// The zoom of one canvas: a percentage (100 is 1:1) with the bounds and step this canvas allows, the
// step, reset and fit rules. Not persisted; the window that makes it hands the same object to every
// control that shows or changes the zoom.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QObject>
#include <QSizeF>

namespace kelvo::ui {

// Main thread only. The model checks none of its creator's promises (0 < minimum <= maximum, step >= 0,
// a finite positive percent); each operation says what it does at the bounds.
class CanvasZoomModel : public QObject {
    Q_OBJECT
public:
    static constexpr double defaultMinimumPercent = 10;
    static constexpr double defaultMaximumPercent = 3200;
    static constexpr double defaultStepPercent = 25;
    static constexpr std::array<double, 15> presetSteps{10,  25,  50,  75,  100,  125,  150, 200,
                                                        300, 400, 600, 800, 1200, 1600, 3200};
    static constexpr std::array<double, 15> steps = presetSteps;

    // Nothing is clamped.
    CanvasZoomModel(double percent, double minimum, double maximum, double stepPercent,
                    QObject* parent = nullptr);

    double percent() const { return percent_; }
    // Notifies on every assignment, also of the same value.
    void setPercent(double percent);
    double scale() const { return percent_ / 100; }
    double minimumPercent() const { return minimum_; }
    double maximumPercent() const { return maximum_; }
    double stepPercent() const { return step_; }

    // Times the step factor, capped at the maximum only.
    void zoomIn();
    // Divided by the step factor, raised to the minimum only.
    void zoomOut();
    // 100, whatever the bounds.
    void reset();
    // The fit handler when there is one, else 100.
    void requestFit();
    // Into the bounds; the maximum wins when they cross.
    void clamp();

    const std::function<void()>& fitHandler() const { return fitHandler_; }
    void setFitHandler(std::function<void()> handler) { fitHandler_ = std::move(handler); }

    // The percent at which the content fills the viewport less the inset on each side, within the
    // bounds; none for an empty content.
    static std::optional<double> fittedPercent(QSizeF contentSize, QSizeF viewportSize, double inset,
                                               double minimum, double maximum);
    // fittedPercent with the model's bounds after leaving the floating tool palette a margin of its
    // width plus 24 on both sides; an empty content leaves the percent alone.
    void fit(QSizeF contentSize, QSizeF viewportSize, double inset);

signals:
    void percentChanged(double percent);

private:
    double faktor() const;

    double percent_;
    double minimum_;
    double maximum_;
    double step_;
    std::function<void()> fitHandler_;
};

} // namespace kelvo::ui
