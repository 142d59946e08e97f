#include "KelvoUI/qt/panels/KelvoThemenGlyph.hpp"

#include <QPainter>

#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

KelvoThemenGlyph::KelvoThemenGlyph(KelvoGlyph glyph, DesignTokens::Layout::GlyphSize groesse,
                                   KelvoThemenFarbe farbe, QSize rahmen, QWidget* parent)
    : QWidget(parent)
    , glyph_(glyph)
    , groesse_(groesse)
    , farbe_(farbe) {
    const int seite = static_cast<int>(DesignTokens::Layout::punkte(groesse));
    setFixedSize(rahmen.isEmpty() ? QSize(seite, seite) : rahmen);
    // Decoration only: the owner carries the accessible name.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KelvoThemenGlyph::setGlyph(KelvoGlyph glyph) {
    if (glyph == glyph_) return;
    glyph_ = glyph;
    update();
}

void KelvoThemenGlyph::setFarbe(KelvoThemenFarbe farbe) {
    farbe_ = farbe;
    update();
}

void KelvoThemenGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double seite = DesignTokens::Layout::punkte(groesse_);
    const auto theme = kelvoTheme(this);
    painter.translate((width() - seite) / 2.0, (height() - seite) / 2.0);
    KelvoGlyphView::zeichne(painter, glyph_, false, seite, qColor(theme.*farbe_), theme);
}

} // namespace kelvo::ui
