// Glyph paths as QPainterPath, on the 256-unit grid; the caller scales them to the display size.
#pragma once

#include <QPainterPath>
#include <optional>

#include "KelvoUI/design/glyphs/GlyphPath.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

namespace kelvo::ui {

// The path with the non-zero fill rule, or even-odd when asked. An arc joins the current point with
// a straight segment; on an empty path it begins the first subpath at its own start.
QPainterPath toPainterPath(const GlyphPath& path, bool evenOdd = false);

// The glyph's outline (non-zero) and its fill with the entry's fill rule, none where it has no fill.
QPainterPath konturPainterPath(KelvoGlyph glyph);
std::optional<QPainterPath> flaechePainterPath(KelvoGlyph glyph);

} // namespace kelvo::ui
