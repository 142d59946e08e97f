/*
 * Draws a glyph from cached grid paths, either for the widget itself or for any other painter
 * through the static zeichne. Paths are scaled to the requested side first, then an active glyph
 * gets its tinted fill and after that its outline. Whether the outline is stroked or filled
 * depends on the source of the glyph. The widget keeps a fixed size taken from its glyph size and
 * repaints when another glyph is set.
 */
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <array>
#include <optional>

#include "KelvoUI/design/glyphs/KelvoGlyphPaths.hpp"
#include "KelvoUI/qt/glyphs/GlyphPainterPath.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

// Side length of the square grid on which the glyph paths are defined; lengths become pixels by
// the factor seite / raster.
constexpr double raster = 256;

struct Pfade {
    QPainterPath kontur;
    std::optional<QPainterPath> flaeche;
};

// Built once per process, so painting a glyph builds no path.
const Pfade& pfade(KelvoGlyph glyph) {
    // The table is indexed by the enum value, so the values in allCases() must lie below anzahl. A
    // case left out of allCases() would keep empty paths and draw nothing.
    static const auto tabelle = [] {
        std::array<Pfade, KelvoGlyphs::anzahl> t;
        for (const KelvoGlyph g : KelvoGlyphs::allCases())
            t[static_cast<std::size_t>(g)] = {konturPainterPath(g), flaechePainterPath(g)};
        return t;
    }();
    return tabelle[static_cast<std::size_t>(glyph)];
}

} // namespace

KelvoGlyphView::KelvoGlyphView(KelvoGlyph glyph, bool aktiv, DesignTokens::Layout::GlyphSize size,
                               QWidget* parent)
    : QWidget(parent)
    , glyph_(glyph)
    , aktiv_(aktiv)
    , groesse_(size) {
    const int seite = static_cast<int>(DesignTokens::Layout::punkte(size));
    setFixedSize(seite, seite);
}

void KelvoGlyphView::setGlyph(KelvoGlyph glyph) {
    if (glyph == glyph_) return;
    glyph_ = glyph;
    update();
}

QSize KelvoGlyphView::sizeHint() const {
    const int seite = static_cast<int>(DesignTokens::Layout::punkte(groesse_));
    return {seite, seite};
}

QPen KelvoGlyphView::stift(KelvoGlyph glyph, double seite, const QColor& farbe) {
    // The stroke grows with the glyph: 16 grid units at a side of 32 pixels are 32 * 16 / 256 = 2
    // pixels.
    const double breite = seite * DesignTokens::Layout::glyphStrokeWidth / raster;
    QPen pen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    // The width is a divisor below, so a side of zero must not get as far as the dash pattern.
    if (const auto& strich = zeichen(glyph).konturStrich; strich && !strich->empty() && breite > 0) {
        // Qt counts dash lengths in pen widths.
        QList<qreal> muster;
        // With a side of 32 and a 2-pixel pen, a dash of 32 grid units is 4 pixels long and is
        // entered as 2 pen widths.
        for (const double laenge : *strich)
            muster.append(laenge * seite / raster / breite);
        pen.setDashPattern(muster);
        pen.setDashOffset(0);
    }
    return pen;
}

void KelvoGlyphView::zeichne(QPainter& painter, KelvoGlyph glyph, bool aktiv, double seite,
                             const QColor& kontur, const DesignTokens::Theme& theme) {
    const KelvoGlyphPaths::Zeichen& eintrag = zeichen(glyph);
    // The path is scaled, not the painter, because stift already gives its width in pixels and a
    // scaled painter would shrink or enlarge it a second time.
    const QTransform skala = QTransform::fromScale(seite / raster, seite / raster);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (aktiv) {
        if (const auto& flaeche = pfade(glyph).flaeche) {
            DesignTokens::KelvoColor tint = theme.accent;
            // Works on a copy of the accent and multiplies its alpha, so an accent that is already
            // half transparent ends at 0.1, not 0.2.
            tint.alpha *= 0.2;
            painter.fillPath(skala.map(*flaeche), qColor(tint));
        }
    }
    const QPainterPath umriss = skala.map(pfade(glyph).kontur);
    // The path of an own glyph is the centre line of a stroke, while that of any other source
    // already encloses the visible shape and is filled.
    if (eintrag.quelle == KelvoGlyphQuelle::eigen)
        painter.strokePath(umriss, stift(glyph, seite, kontur));
    else
        painter.fillPath(umriss, kontur);
    painter.restore();
}

void KelvoGlyphView::paintEvent(QPaintEvent*) {
    // Qt clips a widget's painting to its rectangle (unclipped painting needs a native widget painting
    // on screen, past the window's backing store), so the few thousandths of a unit that an outline
    // reaches past the grid (the highlighter's tip) are cut.
    QPainter painter(this);
    zeichne(painter, glyph_, aktiv_, DesignTokens::Layout::punkte(groesse_),
            palette().color(QPalette::WindowText), kelvoTheme(this));
}

} // namespace kelvo::ui
