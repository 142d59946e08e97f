// Which tool a typed character chooses: tool shortcuts live in the tool items themselves, not in a
// keymap, and are compared without regard to case.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "KelvoUI/qt/palettes/ToolPaletteItem.hpp"

namespace kelvo::ui::ToolShortcuts {

// The id of the first item whose shortcut equals the characters (lower-cased, canonically
// equivalent), searching each item before its own members and all of them before the next item;
// members of members are not searched. None for empty characters or no match. Hidden tools count.
std::optional<std::string> werkzeug(const std::string& fuer, const std::vector<ToolPaletteItem>& in);

} // namespace kelvo::ui::ToolShortcuts
