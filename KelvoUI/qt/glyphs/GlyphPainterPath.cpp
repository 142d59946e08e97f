/*
 * Translates the drawing commands of a glyph path one by one into the matching QPainterPath calls,
 * keeping their grid coordinates. The outline and fill functions look the glyph up and pass
 * through the same conversion. Arcs need the most care, because Qt measures their angles in
 * degrees and in the opposite direction.
 */
#include "KelvoUI/qt/glyphs/GlyphPainterPath.hpp"

#include <numbers>
#include <type_traits>

#include "KelvoUI/design/glyphs/KelvoGlyphPaths.hpp"

namespace kelvo::ui {

namespace {

QPointF qt(GlyphPunkt p) {
    return {p.x, p.y};
}

double grad(double radiant) {
    return radiant * 180.0 / std::numbers::pi;
}

// Qt counts angles towards −y (counter-clockwise on screen); the grid counts them towards +y.
// Qt's arcTo always draws from the current position, which on a path without one is the origin.
void bogen(QPainterPath& pfad, const GlyphPath::Arc& arc, bool hatAktuellenPunkt) {
    if (!hatAktuellenPunkt) pfad.moveTo(qt(arc.startPunkt()));
    const QRectF quadrat(arc.center.x - arc.radius, arc.center.y - arc.radius, 2 * arc.radius,
                         2 * arc.radius);
    // Start and sweep both change sign: a start of 0 and a sweep of π/2 become 0 and -90 degrees,
    // which Qt draws clockwise on screen.
    pfad.arcTo(quadrat, -grad(arc.startAngle), -grad(arc.sweep()));
}

} // namespace

QPainterPath toPainterPath(const GlyphPath& path, bool evenOdd) {
    QPainterPath pfad;
    bool hatAktuellenPunkt = false;
    for (const auto& befehl : path.befehle) {
        // The lambda is made anew for each command, so its copy of the flag tells whether a
        // command came before this one.
        std::visit(
            [&pfad, hatAktuellenPunkt](const auto& b) {
                using B = std::decay_t<decltype(b)>;
                if constexpr (std::is_same_v<B, GlyphPath::Move>)
                    pfad.moveTo(qt(b.to));
                else if constexpr (std::is_same_v<B, GlyphPath::Line>)
                    pfad.lineTo(qt(b.to));
                else if constexpr (std::is_same_v<B, GlyphPath::Arc>)
                    bogen(pfad, b, hatAktuellenPunkt);
                else if constexpr (std::is_same_v<B, GlyphPath::Curve>)
                    pfad.cubicTo(qt(b.control1), qt(b.control2), qt(b.to));
                else if constexpr (std::is_same_v<B, GlyphPath::QuadCurve>)
                    pfad.quadTo(qt(b.control), qt(b.to));
                else
                    pfad.closeSubpath();
            },
            befehl);
        hatAktuellenPunkt = true;
    }
    pfad.setFillRule(evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    return pfad;
}

QPainterPath konturPainterPath(KelvoGlyph glyph) {
    return toPainterPath(kontur(glyph));
}

std::optional<QPainterPath> flaechePainterPath(KelvoGlyph glyph) {
    const auto& eintrag = zeichen(glyph);
    // An absent fill stays distinct from an empty path, so the caller can skip filling altogether.
    if (!eintrag.flaeche) return std::nullopt;
    return toPainterPath(*eintrag.flaeche, eintrag.flaecheEvenOdd);
}

} // namespace kelvo::ui
