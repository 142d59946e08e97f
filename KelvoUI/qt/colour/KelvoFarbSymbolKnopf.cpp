/*
 * Draws a single glyph as a button with no frame or background, showing focus and press through
 * the glyph's colour alone.
 */
#include "KelvoUI/qt/colour/KelvoFarbSymbolKnopf.hpp"

#include <QPainter>

#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/PlattformAkzent.hpp"

namespace kelvo::ui {

KelvoFarbSymbolKnopf::KelvoFarbSymbolKnopf(KelvoGlyph glyph, const QString& text, QWidget* parent)
    : QAbstractButton(parent)
    , glyph_(glyph) {
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::TabFocus);
    // The button paints no text, so this name and the tooltip are what tell its purpose.
    setAccessibleName(text);
    kelvoTooltip(this, text);
}

void KelvoFarbSymbolKnopf::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const double seite = DesignTokens::Layout::punkte(DesignTokens::Layout::GlyphSize::status);
    // Centres the glyph: a side of 10 in a width of 16 starts at 3.
    maler.translate((width() - seite) / 2, (height() - seite) / 2);
    const QColor farbe = hasFocus() ? plattformAkzent() : palette().color(QPalette::WindowText);
    // While pressed, the colour's brightness is divided by 1.3.
    KelvoGlyphView::zeichne(maler, glyph_, false, seite, isDown() ? farbe.darker(130) : farbe,
                            kelvoTheme(this));
}

} // namespace kelvo::ui
