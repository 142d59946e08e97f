/*
 * Keeps one zoom percentage and changes it by steps, by reset or by fitting a content into a
 * viewport. Each change goes through setPercent, which stores the value and emits the signal; the
 * bounds are applied before that by the operations that respect them.
 */
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"

#include <algorithm>

#include "KelvoUI/qt/canvas/KelvoWerkzeugleisteBeleg.hpp"

namespace kelvo::ui {

namespace {

// The maximum is tested last, so crossed bounds of 200 and 100 give 100.
double inGrenzen(double r, double minimum, double maximum) {
    if (r <= minimum) r = minimum;
    if (maximum < r) r = maximum;
    return r;
}

} // namespace

CanvasZoomModel::CanvasZoomModel(double percent, double minimum, double maximum, double stepPercent,
                                 QObject* parent)
    : QObject(parent)
    , percent_(percent)
    , minimum_(minimum)
    , maximum_(maximum)
    , step_(stepPercent) {}

void CanvasZoomModel::setPercent(double percent) {
    percent_ = percent;
    emit percentChanged(percent_);
}

// A step of 25 gives 1.25, so 100 goes to 125 and back to 100. A step of zero or less gives 1,
// which leaves the percentage unchanged.
double CanvasZoomModel::faktor() const {
    return 1 + (step_ > 0 ? step_ : 0) / 100;
}

void CanvasZoomModel::zoomIn() {
    setPercent(std::min(maximum_, percent_ * faktor()));
}

void CanvasZoomModel::zoomOut() {
    const double q = percent_ / faktor();
    setPercent(q <= minimum_ ? minimum_ : q);
}

void CanvasZoomModel::reset() {
    setPercent(100);
}

void CanvasZoomModel::requestFit() {
    if (fitHandler_)
        fitHandler_();
    else
        setPercent(100);
}

void CanvasZoomModel::clamp() {
    setPercent(inGrenzen(percent_, minimum_, maximum_));
}

std::optional<double> CanvasZoomModel::fittedPercent(QSizeF contentSize, QSizeF viewportSize, double inset,
                                                     double minimum, double maximum) {
    // Written as a negated comparison so that a NaN size is rejected too, along with zero and
    // negative ones.
    if (!(contentSize.width() > 0) || !(contentSize.height() > 0)) return std::nullopt;
    const double breite = std::max(1.0, viewportSize.width() - 2 * inset);
    const double hoehe = std::max(1.0, viewportSize.height() - 2 * inset);
    // The tighter axis decides: 1000 x 500 in 840 x 640 with an inset of 20 leaves 800 x 600, and
    // min(0.8, 1.2) gives 80 percent.
    const double r = 100 * std::min(breite / contentSize.width(), hoehe / contentSize.height());
    return inGrenzen(r, minimum, maximum);
}

void CanvasZoomModel::fit(QSizeF contentSize, QSizeF viewportSize, double inset) {
    const double palette = KelvoWerkzeugleisteBeleg::breite();
    double sichtBreite = viewportSize.width();
    if (palette > 0) {
        // The inset is taken off again below, so only the rest is removed here. With a palette of
        // 60 and an inset of 20, 128 goes now and 40 later, which leaves 84 free on each side.
        const double d = 2 * (palette + 24 - inset);
        if (d > 0) sichtBreite -= d;
    }
    if (!(contentSize.width() > 0) || !(contentSize.height() > 0)) return;
    const double breite = std::max(1.0, std::max(1.0, sichtBreite) - 2 * inset);
    const double hoehe = std::max(1.0, viewportSize.height() - 2 * inset);
    const double r = 100 * std::min(breite / contentSize.width(), hoehe / contentSize.height());
    setPercent(inGrenzen(r, minimum_, maximum_));
}

} // namespace kelvo::ui
