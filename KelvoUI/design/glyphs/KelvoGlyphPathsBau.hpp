// Internal to the glyph table: the builders of the two drawing families and the stop for broken
// invariants of the fixed data.
#pragma once

#include <optional>

#include "KelvoUI/design/glyphs/GlyphPath.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

namespace kelvo::ui::KelvoGlyphPaths::detail {

using KelvoGlyphs::detail::invarianteVerletzt;

// The own centreline drawings; only for glyphs of source eigen, the fill only for those with one.
GlyphPath eigeneKontur(KelvoGlyph glyph);
GlyphPath eigeneFlaeche(KelvoGlyph glyph);

// The shapes of the published icon set.
GlyphPath phosphorKontur(KelvoGlyph glyph);
GlyphPath phosphorFlaeche(KelvoGlyph glyph);

} // namespace kelvo::ui::KelvoGlyphPaths::detail
