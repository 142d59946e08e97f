#include "KelvoUI/qt/palettes/KelvoGlyphKnopf.hpp"

#include <QPainter>
#include <QPainterPath>

#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

KelvoGlyphKnopf::KelvoGlyphKnopf(KelvoGlyph glyph, DesignTokens::Layout::GlyphSize groesse, int seite,
                                 QWidget* parent)
    : QAbstractButton(parent)
    , glyph_(glyph)
    , groesse_(groesse)
    , seite_(seite) {
    setFixedSize(seite, seite);
    setFocusPolicy(Qt::StrongFocus);
}

void KelvoGlyphKnopf::setGlyph(KelvoGlyph glyph) {
    if (glyph == glyph_) return;
    glyph_ = glyph;
    update();
}

void KelvoGlyphKnopf::setFuellung(std::optional<KelvoThemenFarbe> farbe) {
    fuellung_ = farbe;
    update();
}

void KelvoGlyphKnopf::setWeiss(bool weiss) {
    weiss_ = weiss;
    update();
}

void KelvoGlyphKnopf::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (fuellung_) {
        QPainterPath form;
        form.addRoundedRect(QRectF(rect()), 4, 4);
        painter.fillPath(form, qColor(theme.*(*fuellung_)));
    }
    if (!isEnabled()) painter.setOpacity(0.4);
    const double glyphSeite = DesignTokens::Layout::punkte(groesse_);
    painter.save();
    painter.translate((width() - glyphSeite) / 2, (height() - glyphSeite) / 2);
    KelvoGlyphView::zeichne(painter, glyph_, false, glyphSeite,
                            weiss_ ? QColor(Qt::white) : qColor(theme.textPrimary), theme);
    painter.restore();
    if (hasFocus()) {
        painter.setOpacity(1);
        painter.setPen(QPen(qColor(theme.accent), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
}

} // namespace kelvo::ui
