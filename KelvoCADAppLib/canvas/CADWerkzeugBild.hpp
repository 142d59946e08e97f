// The icon of a drawing tool, as the step bar and the command palette show it.
#pragma once

#include "KelvoCAD/model/Werkzeug.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

class QWidget;

namespace kelvo::ui {
class KelvoGlyphView;
}

namespace kelvo::app {

// The same glyph per tool as the tool palette's tile.
ui::KelvoGlyph werkzeugGlyph(cad::Werkzeug werkzeug);
// The tool's glyph, inactive, at the toolbar size (16 points); the caller places and frames it.
ui::KelvoGlyphView* werkzeugBild(cad::Werkzeug werkzeug, QWidget* parent = nullptr);

} // namespace kelvo::app
