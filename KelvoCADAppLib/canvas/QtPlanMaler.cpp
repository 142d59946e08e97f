/*
 * Draws plan elements in sheet points through a QPainter. Each call drops non-finite input, maps
 * points with punkt(), which turns y up into y down, and clamps colours in farbe(). Strokes built
 * as painter paths end in striche(), which strokes or fills an outline depending on the width on
 * the device. Batches skip the path when the pen is thin and solid, and the fine or pixelgenau
 * calls first ask PixelBild to write the pixels, falling back to QPainter. The dash pattern
 * muster_ is shared by all strokes: it decides which route they take, and clip groups save and
 * restore it.
 */
#include "KelvoCADAppLib/canvas/QtPlanMaler.hpp"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::app {

namespace qt_plan_maler {

// The finite test comes first because std::clamp hands NaN through. Infinity gives 0 too, not 1.
double kanal(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0;
}

// Each path of two or more points, all finite, as its first and one-past-last point and whether it closes.
template <typename F> void jederZug(const cad::PlanMaler::Zuege& zuege, F&& f) {
    // The entries of `enden` are running ends in one shared point list, so each path starts where
    // the last one ended.
    std::size_t von = 0;
    for (const auto& [bis, geschlossen] : zuege.enden) {
        const std::size_t anfang = von;
        // An end past the points is cut to their number, and one behind the previous end gives an
        // empty path instead of running backwards. With 8 points, the ends 3, 2, 10 give [0, 3),
        // nothing, and [3, 8).
        von = std::max(von, std::min(bis, zuege.punkte.size()));
        // Too short to draw, but `von` has already moved on, so a single point is not taken into
        // the next path.
        if (von < anfang + 2) continue;
        const auto erster = zuege.punkte.begin() + static_cast<std::ptrdiff_t>(anfang);
        const auto ende = zuege.punkte.begin() + static_cast<std::ptrdiff_t>(von);
        // One bad point drops its whole path; the other paths are still handed on.
        if (!std::all_of(erster, ende, [](const auto& q) { return cad::PlanMaler::endlich(q); })) continue;
        f(erster, ende, geschlossen);
    }
}

} // namespace qt_plan_maler

namespace QPM = qt_plan_maler;

// The painter is held by reference and must outlive this object. `hoehe` is the sheet height that
// punkt() subtracts y from.
QtPlanMaler::QtPlanMaler(QPainter& painter, double hoehe)
    : p_(painter)
    , hoehe_(hoehe) {
    schrift_.setFamilies({QStringLiteral("Helvetica"), QStringLiteral("sans-serif")});
}

// The result is not premultiplied; callers that write pixels directly do that themselves. The
// clamping matters most for the opacity, as Qt answers one outside 0 to 1 with an invalid colour.
QColor QtPlanMaler::farbe(const cad::PlanFarbe& farbe) {
    const auto k = farbe.kanaele();
    return QColor::fromRgbF(static_cast<float>(QPM::kanal(k[0])), static_cast<float>(QPM::kanal(k[1])),
                            static_cast<float>(QPM::kanal(k[2])),
                            static_cast<float>(QPM::kanal(farbe.deckkraft)));
}

// A negative width becomes 0, which in Qt is a cosmetic pen: one device pixel wide at any scale.
QPen QtPlanMaler::stift(const cad::PlanFarbe& f, double breitePt) const {
    QPen pen(farbe(f), std::max(breitePt, 0.0), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (!muster_.empty()) {
        // Qt counts dash lengths in pen widths and wants pairs: an odd list runs twice, as on the sheets.
        const double einheit = breitePt > 0 ? breitePt : 1;
        // For example {3, 1, 2} at width 2 becomes 1.5, 0.5, 1, 1.5, 0.5, 1. At width 0 the
        // lengths go in undivided.
        QList<qreal> striche;
        for (int runde = 0; runde < (muster_.size() % 2 ? 2 : 1); ++runde) {
            for (const double m : muster_)
                striche.append(m / einheit);
        }
        pen.setDashPattern(striche);
        pen.setDashOffset(0);
    }
    return pen;
}

// The common end of all strokes built as paths, so the width rule and the dashes are decided here
// once.
void QtPlanMaler::striche(const QPainterPath& pfad, const cad::PlanFarbe& f, double breitePt) {
    if (!std::isfinite(breitePt)) return;
    const QPen pen = stift(f, breitePt);
    // Qt rasterises a straight stroke wider than a device pixel from its ends cut at the clip, so strips
    // would draw it a little differently from one paint; its outline filled is the same in every strip.
    const double skala = std::sqrt(std::abs(p_.combinedTransform().determinant()));
    // `skala` is the square root of the area scale, a mean when x and y scale differently. At a
    // scale of 2 both ways the determinant is 4 and `skala` 2: a width of 0.5 is stroked, 0.6
    // gives 1.2 and is filled as an outline. duenn() makes the same test and has to stay in step.
    if (pen.widthF() * skala <= 1) {
        p_.strokePath(pfad, pen);
        return;
    }
    // The stroker takes width, cap, join, miter limit and dashes from the pen, so the filled
    // outline keeps the pattern.
    QPainterPathStroker umriss(pen);
    p_.fillPath(umriss.createStroke(pfad), pen.brush());
}

// Saves even when the rectangle is unusable, so each call needs its clipEnde() whatever was
// passed.
void QtPlanMaler::clipBeginn(const cad::PlanRechteck& r) {
    p_.save();
    gespeicherteMuster_.push_back(muster_);
    // An unusable rectangle clips everything away.
    const QRectF rechteck =
        endlich(r) ? QRectF(punkt({r.x, r.y + r.hoehe}), punkt({r.x + r.breite, r.y})).normalized()
                   : QRectF();
    // A nested group can only narrow the clip around it; without an active clip there is nothing
    // to intersect.
    p_.setClipRect(rechteck, p_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void QtPlanMaler::clipEnde() {
    // The stack has one entry per save() made in clipBeginn(), so an empty one means that there is
    // no state of ours to restore.
    if (gespeicherteMuster_.empty()) return;
    muster_ = std::move(gespeicherteMuster_.back());
    gespeicherteMuster_.pop_back();
    p_.restore();
}

// Fewer than three points, or one that is not finite, draws nothing. Unlike the batches, this puts
// the painter's pen and brush back afterwards.
void QtPlanMaler::flaecheFuellen(const std::vector<cad::PlanPunkt>& punkte, const cad::PlanFarbe& f) {
    if (punkte.size() < 3 || !endlich(punkte)) return;
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(punkte.size()));
    for (const auto& q : punkte)
        poly.append(punkt(q));
    p_.save();
    p_.setPen(Qt::NoPen);
    p_.setBrush(farbe(f));
    p_.drawPolygon(poly, Qt::WindingFill);
    p_.restore();
}

void QtPlanMaler::pfadStrich(const std::vector<cad::PlanPunkt>& punkte, bool geschlossen,
                             const cad::PlanFarbe& f, double breitePt) {
    if (punkte.size() < 2 || !endlich(punkte)) return;
    QPainterPath pfad;
    pfad.moveTo(punkt(punkte.front()));
    for (std::size_t i = 1; i < punkte.size(); ++i)
        pfad.lineTo(punkt(punkte[i]));
    // Closing the subpath gives a mitred join at the first point, where a line drawn back to it
    // would leave two butt ends.
    if (geschlossen) pfad.closeSubpath();
    striche(pfad, f, breitePt);
}

void QtPlanMaler::linieStrich(const cad::PlanPunkt& von, const cad::PlanPunkt& bis, const cad::PlanFarbe& f,
                              double breitePt) {
    if (!endlich(von) || !endlich(bis)) return;
    QPainterPath pfad;
    pfad.moveTo(punkt(von));
    pfad.lineTo(punkt(bis));
    striche(pfad, f, breitePt);
}

void QtPlanMaler::bogenStrich(const cad::PlanPunkt& zentrum, double radiusPt, double startRad, double endRad,
                              const cad::PlanFarbe& f, double breitePt) {
    if (!endlich(zentrum) || !std::isfinite(radiusPt) || !std::isfinite(startRad) || !std::isfinite(endRad))
        return;
    // Counter-clockwise on the sheet from start to end: an end below the start is lifted by whole turns.
    constexpr double voll = 2 * std::numbers::pi;
    double sweep = endRad - startRad;
    // Adds the fewest whole turns that make the sweep non-negative: from 3π/2 to π/2 it is −π,
    // plus one turn gives π; −5π takes three turns and gives π as well. An end exactly one turn
    // below the start gives 0, not a full circle.
    if (sweep < 0) sweep += voll * std::ceil(-sweep / voll);
    // A negative radius counts as its size, so that the box has no negative sides.
    const double r = std::abs(radiusPt);
    const QPointF m = punkt(zentrum);
    const QRectF kasten(m.x() - r, m.y() - r, 2 * r, 2 * r);
    // The sheet's y up is the painter's y down, and Qt's angles run counter-clockwise on screen: the
    // sheet's angles pass unchanged.
    const double startGrad = startRad * 180 / std::numbers::pi, sweepGrad = sweep * 180 / std::numbers::pi;
    QPainterPath pfad;
    // Starts the subpath on the arc itself; arcTo() alone would first draw a line from the path's
    // current position.
    pfad.arcMoveTo(kasten, startGrad);
    pfad.arcTo(kasten, startGrad, sweepGrad);
    striche(pfad, f, breitePt);
}

void QtPlanMaler::kreisStrich(const cad::PlanPunkt& zentrum, double radiusPt, const cad::PlanFarbe& f,
                              double breitePt) {
    if (!endlich(zentrum) || !std::isfinite(radiusPt)) return;
    QPainterPath pfad;
    pfad.addEllipse(punkt(zentrum), std::abs(radiusPt), std::abs(radiusPt));
    striche(pfad, f, breitePt);
}

void QtPlanMaler::rechteckStrich(const cad::PlanRechteck& r, const cad::PlanFarbe& f, double breitePt) {
    if (!endlich(r)) return;
    // The corners run round the rectangle in order. Sums that overflow are caught by pfadStrich(),
    // which checks the points again.
    pfadStrich({{r.x, r.y}, {r.x + r.breite, r.y}, {r.x + r.breite, r.y + r.hoehe}, {r.x, r.y + r.hoehe}},
               true, f, breitePt);
}

void QtPlanMaler::rechteckFuellen(const cad::PlanRechteck& r, const cad::PlanFarbe& f) {
    if (!endlich(r)) return;
    // The rectangle's upper edge on the sheet is its top in the painter: with `hoehe_` 100, y 10
    // and height 20 it spans 70 to 90. normalized() takes care of negative sizes.
    p_.fillRect(QRectF(punkt({r.x, r.y + r.hoehe}), punkt({r.x + r.breite, r.y})).normalized(), farbe(f));
}

void QtPlanMaler::text(const std::string& text, const cad::PlanPunkt& bei, double hoehePt,
                       const cad::PlanFarbe& f) {
    // Written as !(hoehePt > 0) so that NaN is turned away too.
    if (text.empty() || !endlich(bei) || !(hoehePt > 0) || !std::isfinite(hoehePt)) return;
    QFont schrift = schrift_;
    // The painter's points are the device's: the size in points is the pixel size at the device's dpi.
    const int dpi = p_.device() ? p_.device()->logicalDpiY() : 72;
    // Qt makes points into pixels by dpi / 72, which this cancels: a height of 12 at 96 dpi is set
    // as 9 points and comes out 12 pixels high.
    schrift.setPointSizeF(hoehePt * 72.0 / (dpi > 0 ? dpi : 72));
    const QFontMetricsF metrik(schrift);
    p_.save();
    p_.setFont(schrift);
    p_.setPen(farbe(f));
    // drawText() places the baseline, so it is raised by the descent to put the bottom of the line
    // at `bei`.
    p_.drawText(punkt(bei) - QPointF(0, metrik.descent()),
                QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    p_.restore();
}

const QPen& QtPlanMaler::gehaltenerStift(const cad::PlanFarbe& f, double breitePt) {
    // The key has to hold everything stift() reads, the dash pattern included, or a changed
    // pattern would get the old pen. The returned reference shows the new pen after the next call
    // with another key.
    StiftSchluessel schluessel{f, breitePt, muster_};
    if (!stiftFuer_ || !(*stiftFuer_ == schluessel)) {
        stift_ = stift(f, breitePt);
        stiftFuer_ = std::move(schluessel);
    }
    return stift_;
}

const QBrush& QtPlanMaler::pinsel(const cad::PlanFarbe& f) {
    if (!pinselFuer_ || !(*pinselFuer_ == f)) {
        pinsel_ = QBrush(farbe(f));
        pinselFuer_ = f;
    }
    return pinsel_;
}

bool QtPlanMaler::duenn(double breitePt) const {
    return std::max(breitePt, 0.0) * std::sqrt(std::abs(p_.combinedTransform().determinant())) <= 1;
}

void QtPlanMaler::streckenStrich(const std::vector<cad::PlanStrecke>& strecken, const cad::PlanFarbe& f,
                                 double breitePt) {
    if (strecken.empty() || !std::isfinite(breitePt)) return;
    // Dashed or wider strokes need striche(), so they go through a path below.
    if (muster_.empty() && duenn(breitePt)) {
        std::vector<QLineF> linien;
        linien.reserve(strecken.size());
        for (const auto& s : strecken) {
            if (endlich(s.von) && endlich(s.bis)) linien.emplace_back(punkt(s.von), punkt(s.bis));
        }
        p_.setPen(gehaltenerStift(f, breitePt));
        p_.drawLines(linien.data(), static_cast<int>(linien.size()));
        return;
    }
    QPainterPath pfad;
    for (const auto& s : strecken) {
        if (!endlich(s.von) || !endlich(s.bis)) continue;
        // Each segment is a subpath of its own: segments that touch get butt ends, not joins.
        pfad.moveTo(punkt(s.von));
        pfad.lineTo(punkt(s.bis));
    }
    striche(pfad, f, breitePt);
}

void QtPlanMaler::viereckFuellen(const std::array<cad::PlanPunkt, 4>& ecken, const cad::PlanFarbe& f) {
    if (!std::all_of(ecken.begin(), ecken.end(), [](const auto& p) { return endlich(p); })) return;
    const QPointF punkte[4] = {punkt(ecken[0]), punkt(ecken[1]), punkt(ecken[2]), punkt(ecken[3])};
    p_.setPen(Qt::NoPen);
    p_.setBrush(pinsel(f));
    // Qt leaves the result undefined for a polygon that is not convex, so the corners must come in
    // order round a convex shape.
    p_.drawConvexPolygon(punkte, 4);
}

void QtPlanMaler::flaechenFuellen(const std::vector<std::vector<cad::PlanPunkt>>& polygone,
                                  const cad::PlanFarbe& f, bool pixelgenau) {
    if (pixelgenau) {
        // Asked for once per batch and not kept, since it holds the clip and scale of the painter.
        if (auto pixel = PixelBild::fuer(p_)) {
            // PixelBild takes premultiplied colours: red 255 at alpha 128 goes in as 128.
            const QRgb c = qPremultiply(farbe(f).rgba());
            std::vector<QPointF> ecken;
            for (const auto& punkte : polygone) {
                if (punkte.size() < 3 || !endlich(punkte)) continue;
                // Clearing keeps the memory, so the buffer is not allocated anew for each polygon.
                ecken.clear();
                for (const auto& q : punkte)
                    ecken.push_back(punkt(q));
                pixel->fuelle(ecken.data(), static_cast<int>(ecken.size()), c);
            }
            return;
        }
    }
    const bool glatt = p_.testRenderHint(QPainter::Antialiasing);
    // Switched off just for this batch; the caller's setting is put back after the loop.
    if (pixelgenau) p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setPen(Qt::NoPen);
    p_.setBrush(pinsel(f));
    QPolygonF poly;
    for (const auto& punkte : polygone) {
        if (punkte.size() < 3 || !endlich(punkte)) continue;
        poly.clear();
        for (const auto& q : punkte)
            poly.append(punkt(q));
        p_.drawPolygon(poly, Qt::OddEvenFill);
    }
    p_.setRenderHint(QPainter::Antialiasing, glatt);
}

void QtPlanMaler::viereckeFuellen(const std::vector<std::array<cad::PlanPunkt, 4>>& vierecke,
                                  const cad::PlanFarbe& f, bool pixelgenau) {
    if (pixelgenau) {
        // Handled here so that the quads need no vector each. Otherwise they are copied below, and
        // flaechenFuellen() does the check for finite points.
        if (auto pixel = PixelBild::fuer(p_)) {
            const QRgb c = qPremultiply(farbe(f).rgba());
            for (const auto& v : vierecke) {
                if (!std::all_of(v.begin(), v.end(), [](const auto& q) { return endlich(q); })) continue;
                const QPointF ecken[4] = {punkt(v[0]), punkt(v[1]), punkt(v[2]), punkt(v[3])};
                pixel->fuelle(ecken, 4, c);
            }
            return;
        }
    }
    std::vector<std::vector<cad::PlanPunkt>> polygone;
    polygone.reserve(vierecke.size());
    for (const auto& v : vierecke)
        polygone.emplace_back(v.begin(), v.end());
    flaechenFuellen(polygone, f, pixelgenau);
}

void QtPlanMaler::flaecheMitRand(const std::vector<cad::PlanPunkt>& umriss,
                                 const std::vector<std::vector<cad::PlanPunkt>>& loecher,
                                 const cad::PlanFarbe& fuellung, const cad::PlanFarbe& rand,
                                 double breitePt) {
    if (umriss.size() < 3 || !endlich(umriss) || !std::isfinite(breitePt)) return;
    // One drawPolygon() can do fill and border together only without holes and with a pen that
    // striche() would stroke directly.
    if (loecher.empty() && muster_.empty() && duenn(breitePt)) {
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(umriss.size()));
        for (const auto& q : umriss)
            poly.append(punkt(q));
        p_.setPen(gehaltenerStift(rand, breitePt));
        p_.setBrush(pinsel(fuellung));
        p_.drawPolygon(poly, Qt::OddEvenFill);
        // Leaves no fill behind for shapes drawn next with this painter.
        p_.setBrush(Qt::NoBrush);
        return;
    }
    // Reads the first point unchecked, so callers must not pass an empty list.
    const auto weg = [this](const std::vector<cad::PlanPunkt>& punkte) {
        QPainterPath pfad;
        pfad.moveTo(punkt(punkte.front()));
        for (std::size_t i = 1; i < punkte.size(); ++i)
            pfad.lineTo(punkt(punkte[i]));
        pfad.closeSubpath();
        return pfad;
    };
    const QPainterPath aussen = weg(umriss);
    QPainterPath fuell = aussen;
    // With odd-even a hole is cut out whichever way round its points run.
    fuell.setFillRule(Qt::OddEvenFill);
    for (const auto& loch : loecher) {
        // An empty or non-finite hole is left out, and its area is filled.
        if (!loch.empty() && endlich(loch)) fuell.addPath(weg(loch));
    }
    p_.fillPath(fuell, pinsel(fuellung));
    // After the fill, so that the border lies on top. The holes' edges get no stroke.
    striche(aussen, rand, breitePt);
}

void QtPlanMaler::strichmuster(const std::vector<double>& laengenPt) {
    // At least one length must be above 0, as a pattern of zeros would make no headway along the
    // line. Single zeros among positive lengths are kept.
    const bool brauchbar = !laengenPt.empty() &&
                           std::all_of(laengenPt.begin(), laengenPt.end(),
                                       [](double l) { return std::isfinite(l) && l >= 0; }) &&
                           std::any_of(laengenPt.begin(), laengenPt.end(), [](double l) { return l > 0; });
    // Empty means solid, which the thin and fine routes test for. It holds until the next call or
    // until clipEnde() brings back the group's earlier pattern.
    muster_ = brauchbar ? laengenPt : std::vector<double>{};
}

void QtPlanMaler::zuegeStrich(const Zuege& zuege, const cad::PlanFarbe& f, double breitePt) {
    QPainterPath pfad;
    QPM::jederZug(zuege, [&](auto erster, auto ende, bool geschlossen) {
        pfad.moveTo(punkt(*erster));
        for (auto it = erster + 1; it != ende; ++it)
            pfad.lineTo(punkt(*it));
        if (geschlossen) pfad.closeSubpath();
    });
    // The path is empty when jederZug() passed nothing on.
    if (!pfad.isEmpty()) striche(pfad, f, breitePt);
}

std::optional<PixelBild> QtPlanMaler::feinePixel(double breitePt) const {
    // The finite test is needed beside duenn(), which would take minus infinity as width 0. The
    // width counts just for this choice: 0.2 and 1 device pixel both come out one pixel wide.
    if (!muster_.empty() || !std::isfinite(breitePt) || !duenn(breitePt)) return std::nullopt;
    return PixelBild::fuer(p_);
}

void QtPlanMaler::feineStrecken(const std::vector<cad::PlanStrecke>& strecken, const cad::PlanFarbe& f,
                                double breitePt) {
    auto pixel = feinePixel(breitePt);
    if (!pixel) {
        streckenStrich(strecken, f, breitePt);
        return;
    }
    const QRgb c = qPremultiply(farbe(f).rgba());
    for (const auto& s : strecken) {
        if (endlich(s.von) && endlich(s.bis)) pixel->linie(punkt(s.von), punkt(s.bis), c);
    }
}

void QtPlanMaler::feineZuege(const Zuege& zuege, const cad::PlanFarbe& f, double breitePt) {
    auto pixel = feinePixel(breitePt);
    if (!pixel) {
        zuegeStrich(zuege, f, breitePt);
        return;
    }
    const QRgb c = qPremultiply(farbe(f).rgba());
    QPM::jederZug(zuege, [&](auto erster, auto ende, bool geschlossen) {
        // jederZug() has made sure of two or more finite points. The lambda maps the sheet to the
        // painter's points; zug() then applies the painter's scale and offset.
        pixel->zug(erster, ende, geschlossen, c, [this](const cad::PlanPunkt& q) { return punkt(q); });
    });
}

} // namespace kelvo::app
