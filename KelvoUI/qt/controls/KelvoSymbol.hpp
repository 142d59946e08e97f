// An icon of the glyph set under a general name (plus, trash, chevronDown …): what controls take
// as their optional icon. No equality of its own; callers compare `glyph()`.
#pragma once

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

class QWidget;

namespace kelvo::ui {

class KelvoGlyphView;

class KelvoSymbol {
public:
    // Any glyph is allowed, not only those named below.
    explicit constexpr KelvoSymbol(KelvoGlyph glyph)
        : glyph_(glyph) {}

    KelvoGlyph glyph() const { return glyph_; }

    // The glyph at the toolbar size without the active fill, in the inherited text colour.
    KelvoGlyphView* image(QWidget* parent = nullptr) const;

    static const KelvoSymbol plus, minus, trash, pencil, checkmark, eye, eyeSlash, lock, unlock, folder,
        chevronRight, chevronDown, lineThreeHorizontal, docText, textFormat, photo, square, circle,
        circleLeftHalfFilled, cube, cameraAperture, paintbrush, pencilTip, hexagon, lineDiagonal, tablecells,
        scribble, tag, number, qrcode, form;

private:
    KelvoGlyph glyph_;
};

} // namespace kelvo::ui
