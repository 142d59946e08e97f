/*
 * Draws a glyph and, where the width allows, its title beside it. volleBreite is the common
 * measure: sizeHint asks the layout for it, and nurSymbol compares the current width with it at
 * each paint, so no form is stored and a resize needs no extra handling.
 */
#include "KelvoUI/qt/controls/KelvoAdaptiveLabel.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

KelvoAdaptiveLabel::KelvoAdaptiveLabel(const QString& title, KelvoGlyph glyph,
                                       const std::optional<QFont>& font, QWidget* parent)
    : QWidget(parent)
    , title_(title)
    , glyph_(glyph) {
    if (font) setFont(*font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(title_);
    kelvoTooltip(this, title_);
}

int KelvoAdaptiveLabel::volleBreite() const {
    // An empty title takes no room, not even the gap.
    if (title_.isEmpty()) return glyphSeite;
    // Rounded up: a width rounded down would cut the last letter.
    return glyphSeite + abstand +
           static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(title_)));
}

bool KelvoAdaptiveLabel::nurSymbol() const {
    return width() < volleBreite();
}

QSize KelvoAdaptiveLabel::sizeHint() const {
    return {volleBreite(), std::max(glyphSeite, QFontMetrics(font()).height())};
}

// The title is left out, so a layout may shrink the label down to its glyph.
QSize KelvoAdaptiveLabel::minimumSizeHint() const {
    return {glyphSeite, std::max(glyphSeite, QFontMetrics(font()).height())};
}

void KelvoAdaptiveLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor farbe = palette().color(QPalette::WindowText);
    const int mitte = height() / 2;
    painter.save();
    painter.translate(0, mitte - glyphSeite / 2.0);
    KelvoGlyphView::zeichne(painter, glyph_, false, glyphSeite, farbe, kelvoTheme(this));
    // Undoes the shift that centred the glyph, since the title's rectangle is in widget
    // coordinates.
    painter.restore();
    if (nurSymbol() || title_.isEmpty()) return;
    painter.setPen(farbe);
    painter.setFont(font());
    const QRect bereich(glyphSeite + abstand, 0, width() - glyphSeite - abstand, height());
    painter.drawText(bereich, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title_);
}

} // namespace kelvo::ui
