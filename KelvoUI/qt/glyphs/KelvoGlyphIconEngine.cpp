/*
 * Paints glyphs for QIcon on demand, at whatever size and scale Qt asks for. Direct painting and
 * the pixmap functions both centre the largest square that fits and draw the inactive glyph into
 * it through KelvoGlyphView::zeichne. The colour is read from the application palette on each
 * call, so a palette change shows in the next picture that is rendered. The free functions wrap
 * this as an icon or as a single pixmap.
 */
#include "KelvoUI/qt/glyphs/KelvoGlyphIconEngine.hpp"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"

namespace kelvo::ui {

namespace {

constexpr qreal vorlagenSkala = 2;

// A square pixmap of `pixel` device pixels at the scale, the glyph centred in it.
QPixmap gerendert(KelvoGlyph glyph, const QSize& pixel, qreal scale, QIcon::Mode mode) {
    QPixmap bild(pixel);
    // Set before painting begins, so the painter works in logical units: 40 device pixels at scale
    // 2 are 20 units wide.
    bild.setDevicePixelRatio(scale);
    bild.fill(Qt::transparent);
    QPainter painter;
    // Painting cannot begin on a null pixmap, such as one made from an empty size; the caller then
    // gets it back undrawn.
    if (!painter.begin(&bild)) return bild;
    const QSizeF logisch = QSizeF(pixel) / scale;
    // The shorter side decides: 40 by 20 units give a glyph of side 20, moved 10 to the right.
    const double seite = std::min(logisch.width(), logisch.height());
    painter.translate((logisch.width() - seite) / 2, (logisch.height() - seite) / 2);
    // The glyph is drawn inactive, so the theme is never read and its choice does not affect the
    // picture.
    KelvoGlyphView::zeichne(painter, glyph, false, seite, KelvoGlyphIconEngine::farbe(mode),
                            DesignTokens::Themes::dark());
    return bild;
}

} // namespace

KelvoGlyphIconEngine::KelvoGlyphIconEngine(KelvoGlyph glyph, DesignTokens::Layout::GlyphSize size)
    : glyph_(glyph)
    , groesse_(size) {}

QColor KelvoGlyphIconEngine::farbe(QIcon::Mode mode) {
    const QPalette palette = QGuiApplication::palette();
    switch (mode) {
    case QIcon::Disabled:
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    case QIcon::Selected:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case QIcon::Active:
    case QIcon::Normal:
        break;
    }
    return palette.color(QPalette::Active, QPalette::WindowText);
}

void KelvoGlyphIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) {
    const double seite = std::min(rect.width(), rect.height());
    // The painter belongs to the caller, so the translation must be undone afterwards.
    painter->save();
    painter->translate(rect.x() + (rect.width() - seite) / 2, rect.y() + (rect.height() - seite) / 2);
    KelvoGlyphView::zeichne(*painter, glyph_, false, seite, farbe(mode), DesignTokens::Themes::dark());
    painter->restore();
}

QPixmap KelvoGlyphIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
    return gerendert(glyph_, size, 1, mode);
}

QPixmap KelvoGlyphIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) {
    // The scale is a divisor in gerendert, so zero or a negative value is replaced by 1.
    return gerendert(glyph_, size, scale > 0 ? scale : 1, mode);
}

// The glyph is a vector path, so every requested size can be met exactly.
QSize KelvoGlyphIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    return size;
}

QList<QSize> KelvoGlyphIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    const int seite = static_cast<int>(DesignTokens::Layout::punkte(groesse_));
    return {QSize(seite, seite)};
}

QIconEngine* KelvoGlyphIconEngine::clone() const {
    return new KelvoGlyphIconEngine(glyph_, groesse_);
}

QString KelvoGlyphIconEngine::key() const {
    return QStringLiteral("KelvoGlyphIconEngine");
}

QIcon templateIcon(KelvoGlyph glyph, DesignTokens::Layout::GlyphSize size) {
    // QIcon takes ownership of the engine, so nothing here deletes it.
    return QIcon(new KelvoGlyphIconEngine(glyph, size));
}

QPixmap templatePixmap(KelvoGlyph glyph, DesignTokens::Layout::GlyphSize size, QIcon::Mode mode) {
    const int pixel = static_cast<int>(std::lround(DesignTokens::Layout::punkte(size) * vorlagenSkala));
    return gerendert(glyph, QSize(pixel, pixel), vorlagenSkala, mode);
}

} // namespace kelvo::ui
