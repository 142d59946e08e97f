// A glyph at one of the four icon sizes: the outline in the palette's WindowText and, when active,
// the glyph's fill beneath it in the theme's accent at a fifth of its opacity.
#pragma once

#include <QPen>
#include <QWidget>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

class QPainter;

namespace kelvo::ui {

class KelvoGlyphView : public QWidget {
    Q_OBJECT
public:
    KelvoGlyphView(KelvoGlyph glyph, bool aktiv, DesignTokens::Layout::GlyphSize size,
                   QWidget* parent = nullptr);

    KelvoGlyph glyph() const { return glyph_; }
    // A declarative view is a value the framework makes anew whenever what it shows changes; a widget
    // lives on, so a caller that shows another glyph sets it here instead of replacing the widget.
    void setGlyph(KelvoGlyph glyph);
    bool aktiv() const { return aktiv_; }
    DesignTokens::Layout::GlyphSize groesse() const { return groesse_; }
    QSize sizeHint() const override;

    // The round pen own glyphs are stroked with at a side of `seite` pixels: 16 grid units wide,
    // dashes scaled like the path.
    static QPen stift(KelvoGlyph glyph, double seite, const QColor& farbe);
    // Draws the glyph into the square of side `seite` at the painter's origin.
    static void zeichne(QPainter& painter, KelvoGlyph glyph, bool aktiv, double seite, const QColor& kontur,
                        const DesignTokens::Theme& theme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KelvoGlyph glyph_;
    bool aktiv_;
    DesignTokens::Layout::GlyphSize groesse_;
};

} // namespace kelvo::ui
