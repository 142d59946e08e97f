/*
 * Both functions rest on the tool palette's own lookup, so a glyph changed there changes here too;
 * without a parent, the caller owns the new view.
 */
#include "KelvoCADAppLib/canvas/CADWerkzeugBild.hpp"

#include "KelvoCADAppLib/tools/CADToolPaletteInhalt.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"

namespace kelvo::app {

ui::KelvoGlyph werkzeugGlyph(cad::Werkzeug werkzeug) {
    return CADToolPaletteInhalt::glyph(werkzeug);
}

ui::KelvoGlyphView* werkzeugBild(cad::Werkzeug werkzeug, QWidget* parent) {
    return new ui::KelvoGlyphView(werkzeugGlyph(werkzeug), false,
                                  ui::DesignTokens::Layout::GlyphSize::toolbar, parent);
}

} // namespace kelvo::app
