/*
 * Draws a square button by hand from a glyph and the current theme, and forwards clicks to a
 * stored callback that may be empty. The setters repaint only on a real change, and the label
 * feeds the tooltip until that is switched off for good.
 */
#include "KelvoCADAppLib/tools/CADGlyphKnopf.hpp"

#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QPainter>
#include <QPen>

namespace kelvo::app {

CADGlyphKnopf::CADGlyphKnopf(ui::KelvoGlyph glyph, ui::DesignTokens::Layout::GlyphSize groesse, int seite,
                             const QString& label, std::function<void()> aktion, QWidget* parent)
    : QAbstractButton(parent)
    , glyph_(glyph)
    , groesse_(groesse) {
    setFixedSize(seite, seite);
    setFocusPolicy(Qt::StrongFocus);
    setLabel(label);
    connect(this, &QAbstractButton::clicked, this, [aktion = std::move(aktion)] {
        if (aktion) aktion();
    });
}

void CADGlyphKnopf::setGlyph(ui::KelvoGlyph glyph) {
    if (glyph == glyph_) return;
    glyph_ = glyph;
    update();
}

void CADGlyphKnopf::setLabel(const QString& label) {
    // An empty label is let through even when the name is already empty, so it still reaches the
    // tooltip.
    if (label == accessibleName() && !label.isEmpty()) return;
    setAccessibleName(label);
    if (mitTooltip_) ui::kelvoTooltip(this, label);
}

void CADGlyphKnopf::ohneTooltip() {
    if (!mitTooltip_) return;
    // Cleared first, so that later setLabel calls change only the accessible name.
    mitTooltip_ = false;
    ui::kelvoTooltip(this, QString());
    setAccessibleDescription(QString());
}

void CADGlyphKnopf::setPrimaer(bool primaer) {
    if (primaer == primaer_) return;
    primaer_ = primaer;
    update();
}

void CADGlyphKnopf::paintEvent(QPaintEvent*) {
    const auto theme = ui::kelvoTheme(this);
    QPainter painter(this);
    const double seite = ui::DesignTokens::Layout::punkte(groesse_);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ui::qColor(theme.accent), 1));
        // The half-pixel inset centres the one-pixel line on whole pixels and keeps it inside the
        // widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    // A 16-pixel glyph in a 28-pixel square starts at (28 - 16) / 2 = 6 on both axes.
    painter.translate((width() - seite) / 2, (height() - seite) / 2);
    ui::KelvoGlyphView::zeichne(painter, glyph_, false, seite,
                                ui::qColor(primaer_ ? theme.textPrimary : theme.textSecondary), theme);
}

} // namespace kelvo::app
