#include "KelvoUI/qt/controls/KelvoThemaGlyph.hpp"

#include <QPainter>

#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

KelvoThemaGlyph::KelvoThemaGlyph(KelvoGlyph glyph, DesignTokens::Layout::GlyphSize groesse,
                                 KelvoThemaText::Rolle rolle, QSize kasten, QWidget* parent)
    : QWidget(parent)
    , glyph_(glyph)
    , groesse_(groesse)
    , rolle_(rolle)
    , kasten_(kasten) {
    setFixedSize(kasten);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KelvoThemaGlyph::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QColor farbe = KelvoThemaText::rollenFarbe(rolle_, theme);
    if (!farbe.isValid()) farbe = palette().color(QPalette::WindowText);
    QPainter painter(this);
    const double seite = DesignTokens::Layout::punkte(groesse_);
    painter.translate((width() - seite) / 2, (height() - seite) / 2);
    KelvoGlyphView::zeichne(painter, glyph_, false, seite, farbe, theme);
}

} // namespace kelvo::ui
