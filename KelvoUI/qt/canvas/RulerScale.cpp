/*
 * Paints a ruler along one edge and computes its tick marks. The setters store a value and request
 * a repaint; everything else is derived anew from those fields. punkteJeEinheit gives the size of
 * a unit, schritt thins the ticks to a readable distance, and marken lists the ticks for a given
 * length. Both paintEvent and hauptbeschriftungen work from marken and beschriftung, so the
 * returned texts match the painted ones for the same length.
 */
#include "KelvoUI/qt/canvas/RulerScale.hpp"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

// Beyond this the index of a tick no longer counts in whole steps.
constexpr double groessterIndex = 1e15;

} // namespace

RulerScale::RulerScale(Axis axis, MeasurementUnit unit, double scale, double originOffset,
                       std::optional<double> markerPosition, bool invertiert,
                       std::optional<double> punkteProEinheit, double beschriftungsFaktor, QWidget* parent)
    : QWidget(parent)
    , axis_(axis)
    , unit_(unit)
    , scale_(scale)
    , originOffset_(originOffset)
    , markerPosition_(markerPosition)
    , invertiert_(invertiert)
    , punkteProEinheit_(punkteProEinheit)
    , beschriftungsFaktor_(beschriftungsFaktor) {
    // The ruler stretches along its axis and is held to dicke across it.
    if (axis == Axis::horizontal) {
        setMaximumHeight(dicke);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setMaximumWidth(dicke);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void RulerScale::setUnit(MeasurementUnit unit) {
    unit_ = unit;
    // Only schedules a repaint, so several setters called in a row can share one.
    update();
}

void RulerScale::setScale(double scale) {
    scale_ = scale;
    update();
}

void RulerScale::setOriginOffset(double originOffset) {
    originOffset_ = originOffset;
    update();
}

void RulerScale::setMarkerPosition(std::optional<double> markerPosition) {
    markerPosition_ = markerPosition;
    update();
}

void RulerScale::setPunkteProEinheit(std::optional<double> punkteProEinheit) {
    punkteProEinheit_ = punkteProEinheit;
    update();
}

void RulerScale::setBeschriftungsFaktor(double faktor) {
    beschriftungsFaktor_ = faktor;
    update();
}

double RulerScale::punkteJeEinheit() const {
    // An explicit value replaces the product entirely: unit_ and scale_ then have no effect on the
    // spacing.
    return punkteProEinheit_ ? *punkteProEinheit_ : pointsPerUnit(unit_) * scale_;
}

int RulerScale::schritt() const {
    const double u = punkteJeEinheit();
    // Ticks stay at least 6 points apart by doubling the step: 2 points per unit gives 4 at step
    // 2, too close, then 8 at step 4.
    if (u >= 6) return 1;
    int schritt = 2;
    // Above 0.01 points per unit this ends by 1024; the bound only stops a value that is no number.
    while (schritt * u < 6 && schritt < (1 << 30))
        schritt *= 2;
    return schritt;
}

std::vector<RulerScale::Marke> RulerScale::marken(double laenge) const {
    const double u = punkteJeEinheit();
    // Also turns away NaN, zero and negative sizes, before schritt and the divisions below use
    // them.
    if (!(u > 0.01)) return {};
    const double d = invertiert_ ? -1 : 1;
    const double abstand = u * schritt();
    // The position formula in the loop solved for the index at both ends of the ruler. Inverting
    // swaps which end is smaller, hence the min and max. With 10 points per unit, origin 25 and
    // length 100 the ends are 7.5 and −2.5, so i runs from −3 to 8.
    const double t1 = d * (laenge - originOffset_) / abstand;
    const double t2 = d * (0 - originOffset_) / abstand;
    const double erster = std::floor(std::min(t1, t2));
    const double letzter = std::ceil(std::max(t1, t2));
    if (!std::isfinite(erster) || !std::isfinite(letzter) || std::abs(erster) > groessterIndex ||
        std::abs(letzter) > groessterIndex)
        return {};
    std::vector<Marke> ergebnis;
    for (double i = erster; i <= letzter; i += 1) {
        const double position = d * (i * schritt()) * u + originOffset_;
        // Rounding outward can add a tick beyond either end; in the example −5 and 105 are
        // dropped. One point of tolerance keeps ticks that sit right on an edge.
        if (position < -1 || position > laenge + 1) continue;
        // Main ticks are counted by index, not by value, so at step 4 they fall on multiples of
        // 20. fmod also yields zero for negative multiples of 5, which keeps the pattern across
        // the origin.
        ergebnis.push_back({position, i * schritt(), std::fmod(i, 5.0) == 0});
    }
    return ergebnis;
}

QString RulerScale::beschriftung(double wert, double faktor) {
    // Adding 0 turns a negative zero into zero.
    const double v = std::round(wert * faktor * 1'000'000) / 1'000'000 + 0.0;
    return QString::fromStdString(formatNumber(v, v == std::trunc(v) ? 0 : 1));
}

QStringList RulerScale::hauptbeschriftungen(double laenge) const {
    QStringList texte;
    for (const Marke& m : marken(laenge))
        if (m.haupt) texte.append(beschriftung(m.wert, beschriftungsFaktor_));
    return texte;
}

QSize RulerScale::sizeHint() const {
    return axis_ == Axis::horizontal ? QSize(100, dicke) : QSize(dicke, 100);
}

void RulerScale::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter p(this);
    const double w = width();
    const double h = height();
    p.fillRect(rect(), qColor(theme.backgroundSecondary));
    // Without a usable unit size only the background is painted, with neither marker nor
    // separator.
    if (!(punkteJeEinheit() > 0.01)) return;

    const bool waagrecht = axis_ == Axis::horizontal;
    const double laenge = waagrecht ? w : h;
    const double quer = waagrecht ? h : w;
    QFont schrift = kelvoFont(DesignTokens::Typography::caption);
    schrift.setPixelSize(8);
    p.setFont(schrift);
    const QFontMetricsF masse(schrift);
    // Distance from the middle of the text down to its baseline; added to a centre line it centres
    // the label there.
    const double grundlinie = (masse.ascent() - masse.descent()) / 2;
    const QPen strich(qColor(theme.textSecondary), 1);
    for (const Marke& m : marken(laenge)) {
        const double strichLaenge = (m.haupt ? 0.55 : 0.3) * quer;
        p.setPen(strich);
        // Half a pixel in, so a 1-point line covers one whole column or row.
        const double x = std::floor(m.position) + 0.5;
        if (waagrecht)
            p.drawLine(QPointF(x, h), QPointF(x, h - strichLaenge));
        else
            p.drawLine(QPointF(w, x), QPointF(w - strichLaenge, x));
        if (!m.haupt) continue;
        const QString text = beschriftung(m.wert, beschriftungsFaktor_);
        if (waagrecht) {
            p.drawText(QPointF(m.position + 2, 5 + grundlinie), text);
        } else {
            p.save();
            // After the turn the text runs upward. Starting it at minus its own width makes it end
            // at the tick's position + 2, so the label lies below its tick.
            p.translate(w / 2 - 4, m.position + 2);
            p.rotate(-90);
            p.drawText(QPointF(-masse.horizontalAdvance(text), grundlinie), text);
            // Undoes the shift and turn, which would otherwise carry over to the next tick.
            p.restore();
        }
    }
    if (markerPosition_) {
        p.setPen(QPen(qColor(theme.accent), 1));
        // The marker is already in widget points: origin, unit and inversion are not applied to
        // it. Painted after the ticks, it covers them.
        const double x = std::floor(*markerPosition_) + 0.5;
        if (waagrecht)
            p.drawLine(QPointF(x, 0), QPointF(x, h));
        else
            p.drawLine(QPointF(0, x), QPointF(w, x));
    }
    p.setPen(QPen(qColor(theme.separator), 1));
    if (waagrecht)
        p.drawLine(QPointF(0, h - 0.5), QPointF(w, h - 0.5));
    else
        p.drawLine(QPointF(w - 0.5, 0), QPointF(w - 0.5, h));
}

} // namespace kelvo::ui
