// The fixed catalogue of the plan symbols a user can place; a placed symbol stores only the id.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADSymbolKatalogEintrag {
    enum class Kategorie { tuerenFenster, sanitaerKueche, moebel, elektroTechnik };

    CADSymbolKatalogEintrag(std::string id, std::string name, Kategorie kategorie);

    std::string id;   // lower-case English words joined by hyphens
    std::string name; // German; shown when the interface language has no translation
    Kategorie kategorie;

    // The translation of "cad.symbol.name.<id>", else `name`.
    std::string anzeigeName() const;

    bool operator==(const CADSymbolKatalogEintrag&) const = default;
};

namespace CADSymbolKatalog {

using Kategorie = CADSymbolKatalogEintrag::Kategorie;

inline constexpr std::array<Kategorie, 4> alleKategorien{Kategorie::tuerenFenster, Kategorie::sanitaerKueche,
                                                         Kategorie::moebel, Kategorie::elektroTechnik};
// "Türen & Fenster", "Sanitär & Küche", "Möbel", "Elektro & Technik".
std::string_view rohwert(Kategorie k);
// Exactly one of the four texts; anything else none.
std::optional<Kategorie> kategorie(std::string_view rohwert);

// The 45 entries in catalogue order.
const std::vector<CADSymbolKatalogEintrag>& eintraege();
// "sofa": the symbol a new window starts with.
const CADSymbolKatalogEintrag& standardEintrag();
// Exact comparison (case, blanks and hyphens count).
std::optional<CADSymbolKatalogEintrag> eintrag(std::string_view id);
// Always the four categories in order, each with its entries in catalogue order.
std::vector<std::pair<Kategorie, std::vector<CADSymbolKatalogEintrag>>> gruppiert();

} // namespace CADSymbolKatalog

} // namespace kelvo::cad
