// Template icons of glyphs for menus and toolbars: the glyph painted in the palette colour of the
// requested icon mode, so Qt's own states tint it. Qt has no template images that menus and toolbars
// tint themselves, so the engine paints each mode in its colour instead of handing over a black one.
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QPixmap>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

namespace kelvo::ui {

class KelvoGlyphIconEngine : public QIconEngine {
public:
    KelvoGlyphIconEngine(KelvoGlyph glyph, DesignTokens::Layout::GlyphSize size);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

    // The outline colour of a mode, from the application palette.
    static QColor farbe(QIcon::Mode mode);

private:
    KelvoGlyph glyph_;
    DesignTokens::Layout::GlyphSize groesse_;
};

// The glyph as an icon; its natural size is the glyph size.
QIcon templateIcon(KelvoGlyph glyph, DesignTokens::Layout::GlyphSize size);
// The glyph rendered at two pixels per point in the colour of the mode; a transparent pixmap of the
// same size where painting fails.
QPixmap templatePixmap(KelvoGlyph glyph, DesignTokens::Layout::GlyphSize size,
                       QIcon::Mode mode = QIcon::Normal);

} // namespace kelvo::ui
