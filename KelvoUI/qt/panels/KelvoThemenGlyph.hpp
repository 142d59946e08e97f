// An outline glyph at one of the icon sizes, in a theme colour read at paint time, centred in a
// frame that may be wider than the glyph.
#pragma once

#include <QWidget>

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"
#include "KelvoUI/qt/panels/KelvoThemenFarbe.hpp"

namespace kelvo::ui {

class KelvoThemenGlyph : public QWidget {
    Q_OBJECT
public:
    // A frame of 0 is the glyph's own size.
    KelvoThemenGlyph(KelvoGlyph glyph, DesignTokens::Layout::GlyphSize groesse, KelvoThemenFarbe farbe,
                     QSize rahmen = {}, QWidget* parent = nullptr);

    KelvoGlyph glyph() const { return glyph_; }
    void setGlyph(KelvoGlyph glyph);
    void setFarbe(KelvoThemenFarbe farbe);
    KelvoThemenFarbe farbe() const { return farbe_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KelvoGlyph glyph_;
    DesignTokens::Layout::GlyphSize groesse_;
    KelvoThemenFarbe farbe_;
};

} // namespace kelvo::ui
