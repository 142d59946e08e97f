// What the tool palette offers and how its one selection id maps onto the editing controller: the
// tiles per document purpose (line tools and multi-row modify groups as flyouts), each tool's glyph
// and single key, and the reading and writing of the selection. Plain code without widgets.
#pragma once

#include "KelvoCAD/model/CADZweck.hpp"
#include "KelvoCAD/model/Werkzeug.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteItem.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad {
class CADWerkzeugController;
struct CADAenderWerkzeug;
} // namespace kelvo::cad

namespace kelvo::app::CADToolPaletteInhalt {

inline constexpr std::string_view linienGruppe = "linienGruppe";
inline constexpr std::string_view aenderGruppePrefix = "aenderGruppe.";

ui::KelvoGlyph glyph(cad::Werkzeug werkzeug);
// The lower-case key letter; empty for the tools without one.
std::string_view taste(cad::Werkzeug werkzeug);
// A plain tile: id = raw value, help = the tool's display name.
ui::ToolPaletteItem item(cad::Werkzeug werkzeug);

// The palette of a purpose; a document without one gets the plan palette.
std::vector<ui::ToolPaletteItem> items(std::optional<cad::CADZweck> zweck);
// The modify part: one-row groups become that row's tile, the others flyouts.
std::vector<ui::ToolPaletteItem> aenderItems(const std::vector<cad::CADAenderWerkzeug>& tabelle);

// The active modify row's id, else the active tool's raw value.
std::string auswahl(const cad::CADWerkzeugController& controller);
// A group id picks its first row, a modify id its row, the line group the line tool, a tool's raw
// value that tool; anything else changes nothing.
void schreibeAuswahl(cad::CADWerkzeugController& controller, std::string_view id);

} // namespace kelvo::app::CADToolPaletteInhalt
