// One tool of a palette, or a group of tools whose members open in a flyout. Ids are unique among
// all items and members of one palette; a group's own id keys its face memory and its customisation.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

namespace kelvo::ui {

struct ToolPaletteItem {
    ToolPaletteItem(std::string id, KelvoGlyph glyph, std::string help, std::optional<std::string> shortcut,
                    std::vector<ToolPaletteItem> subItems)
        : id(std::move(id))
        , glyph(glyph)
        , help(std::move(help))
        , shortcut(std::move(shortcut))
        , subItems(std::move(subItems)) {}

    std::string id;
    KelvoGlyph glyph;
    // The localised name: tooltip, accessible name, flyout row and customisation row.
    std::string help;
    // The display text of the single-key shortcut; an empty text counts as none.
    std::optional<std::string> shortcut;
    // Non-empty makes the item a group; only this one level is ever shown.
    std::vector<ToolPaletteItem> subItems;

    bool istGruppe() const { return !subItems.empty(); }
    // The shortcut upper-cased, none when it is absent or empty.
    std::optional<QString> kuerzelText() const;
    // help + " (" + the upper-cased shortcut + ")", or the bare help without a shortcut.
    QString helpWithShortcut() const;

    bool operator==(const ToolPaletteItem&) const = default;
};

} // namespace kelvo::ui
