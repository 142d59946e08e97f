// A glyph centred in a box, drawn in one of the theme's colours as the theme in force stands when it
// paints. Decoration only: it takes no mouse events.
#pragma once

#include <QWidget>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"

namespace kelvo::ui {

class KelvoThemaGlyph : public QWidget {
    Q_OBJECT
public:
    KelvoThemaGlyph(KelvoGlyph glyph, DesignTokens::Layout::GlyphSize groesse, KelvoThemaText::Rolle rolle,
                    QSize kasten, QWidget* parent = nullptr);

    KelvoGlyph glyph() const { return glyph_; }
    DesignTokens::Layout::GlyphSize groesse() const { return groesse_; }
    QSize sizeHint() const override { return kasten_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KelvoGlyph glyph_;
    DesignTokens::Layout::GlyphSize groesse_;
    KelvoThemaText::Rolle rolle_;
    QSize kasten_;
};

} // namespace kelvo::ui
