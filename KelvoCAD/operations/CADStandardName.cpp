// Standard names of roofs, dormers and gables.
#include "KelvoCAD/operations/CADStandardName.hpp"

#include "KelvoCAD/operations/CADControllerTexte.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/StringFormat.hpp"

#include <array>
#include <utility>
#include <vector>

namespace kelvo::cad::CADStandardName {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> eingebaut{{
    {"cad.dach.standardName", "Dach %d"},
    {"cad.treppe.standardName", "Treppe %d"},
    {"cad.gaube.standardName", "Gaube %d"},
    {"cad.giebel.standardName", "Giebel %d"},
}};
} // namespace

std::string text(std::string_view key, std::int64_t nummer) {
    const std::string tabelle = CADControllerTexte::text(key);
    // A lookup that answers with the key itself means that no table has it; only a found text is
    // asked for again with the number.
    if (tabelle != key) return CADControllerTexte::text(key, {nummer});
    for (const auto& [k, v] : eingebaut) {
        if (k != key) continue;
        const std::vector<ui::FormatArgument> werte{ui::FormatArgument(nummer)};
        // A locale that cannot be had must not stop the naming, so the default one formats the
        // number then.
        ui::Locale locale = [] {
            try {
                return ui::L10n::locale();
            } catch (...) {
                return ui::Locale{};
            }
        }();
        return ui::formatString(v, werte, locale);
    }
    // Reached only when the key is in neither place, so this is the bare key.
    return tabelle;
}

} // namespace kelvo::cad::CADStandardName
