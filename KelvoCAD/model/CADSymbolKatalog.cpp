/*
 * Keeps the catalogue of placeable symbols as one constant table and answers questions about it:
 * by id, by category and by default choice. The lookups scan the table from the front, so its
 * order decides both what users see within a group and which entry the default index hits.
 * Category texts are defined in one switch, and the reverse lookup searches through that same
 * switch, so the two directions cannot drift apart.
 */
#include "KelvoCAD/model/CADSymbolKatalog.hpp"

#include "KelvoCAD/model/CADModellTexte.hpp"

#include <utility>

namespace kelvo::cad {

CADSymbolKatalogEintrag::CADSymbolKatalogEintrag(std::string id, std::string name, Kategorie kategorie)
    : id(std::move(id))
    , name(std::move(name))
    , kategorie(kategorie) {}

// For "sofa" the key is "cad.symbol.name.sofa". Getting the key itself back counts as having no
// translation, and the German name "Sofa" is used.
std::string CADSymbolKatalogEintrag::anzeigeName() const {
    const std::string schluessel = "cad.symbol.name." + id;
    std::string text = CADModellTexte::text(schluessel);
    return text == schluessel ? name : text;
}

namespace CADSymbolKatalog {

std::string_view rohwert(Kategorie k) {
    switch (k) {
    case Kategorie::tuerenFenster:
        return "Türen & Fenster";
    case Kategorie::sanitaerKueche:
        return "Sanitär & Küche";
    case Kategorie::moebel:
        return "Möbel";
    case Kategorie::elektroTechnik:
        return "Elektro & Technik";
    }
    // Reached only by a value outside the four enumerators, which gives an empty view.
    return {};
}

// The comparison is exact, so "Möbel" is found but "möbel" and an empty text are not.
std::optional<Kategorie> kategorie(std::string_view text) {
    for (const Kategorie k : alleKategorien)
        if (rohwert(k) == text) return k;
    return std::nullopt;
}

// The first 30 entries are sorted by category; the 15 after them mix categories again. Add new
// entries at the end, because standardEintrag relies on a fixed position, and give each id a
// drawing in CADSymbolGrafik, or it is shown as the substitute square.
const std::vector<CADSymbolKatalogEintrag>& eintraege() {
    using K = Kategorie;
    static const std::vector<CADSymbolKatalogEintrag> tabelle{
        {"door-swing-left", "Tür links anschlagend", K::tuerenFenster},
        {"door-swing-right", "Tür rechts anschlagend", K::tuerenFenster},
        {"door-double", "Doppeltür", K::tuerenFenster},
        {"door-sliding", "Schiebetür", K::tuerenFenster},
        {"door-folding", "Falttür", K::tuerenFenster},
        {"window-single", "Fenster einflügelig", K::tuerenFenster},
        {"window-double", "Fenster zweiflügelig", K::tuerenFenster},
        {"window-door", "Terrassentür", K::tuerenFenster},
        {"window-roof", "Dachfenster", K::tuerenFenster},
        {"wc", "WC", K::sanitaerKueche},
        {"washbasin", "Waschtisch", K::sanitaerKueche},
        {"shower", "Dusche", K::sanitaerKueche},
        {"bathtub", "Badewanne", K::sanitaerKueche},
        {"bidet", "Bidet", K::sanitaerKueche},
        {"sink", "Spüle", K::sanitaerKueche},
        {"cooktop", "Kochfeld", K::sanitaerKueche},
        {"fridge", "Kühlschrank", K::sanitaerKueche},
        {"dishwasher", "Geschirrspüler", K::sanitaerKueche},
        {"counter", "Arbeitsplatte", K::sanitaerKueche},
        {"bed-90", "Bett 90", K::moebel},
        {"bed-140", "Bett 140", K::moebel},
        {"bed-180", "Bett 180", K::moebel},
        {"table", "Tisch", K::moebel},
        {"chair", "Stuhl", K::moebel},
        {"sofa", "Sofa", K::moebel},
        {"wardrobe", "Schrank", K::moebel},
        {"outlet", "Steckdose", K::elektroTechnik},
        {"switch", "Schalter", K::elektroTechnik},
        {"radiator", "Heizkörper", K::elektroTechnik},
        {"smoke-detector", "Rauchmelder", K::elektroTechnik},
        {"door-revolving", "Drehtür", K::tuerenFenster},
        {"door-garage", "Garagentor", K::tuerenFenster},
        {"window-triple", "Fenster dreiflügelig", K::tuerenFenster},
        {"window-skylight", "Oberlicht", K::tuerenFenster},
        {"urinal", "Urinal", K::sanitaerKueche},
        {"washer", "Waschmaschine", K::sanitaerKueche},
        {"oven", "Backofen", K::sanitaerKueche},
        {"counter-corner", "Eckarbeitsplatte", K::sanitaerKueche},
        {"desk", "Schreibtisch", K::moebel},
        {"bookshelf", "Bücherregal", K::moebel},
        {"armchair", "Sessel", K::moebel},
        {"dining-table", "Esstisch", K::moebel},
        {"ceiling-light", "Deckenleuchte", K::elektroTechnik},
        {"thermostat", "Thermostat", K::elektroTechnik},
        {"network-outlet", "Netzwerkdose", K::elektroTechnik},
    };
    return tabelle;
}

const CADSymbolKatalogEintrag& standardEintrag() {
    // Counted from zero, position 24 is "sofa". Inserting or removing an entry before it would
    // silently change the default.
    return eintraege()[24];
}

// Returns a copy of the first match, so a second entry with the same id would never be found.
std::optional<CADSymbolKatalogEintrag> eintrag(std::string_view id) {
    for (const auto& e : eintraege())
        if (e.id == id) return e;
    return std::nullopt;
}

std::vector<std::pair<Kategorie, std::vector<CADSymbolKatalogEintrag>>> gruppiert() {
    std::vector<std::pair<Kategorie, std::vector<CADSymbolKatalogEintrag>>> gruppen;
    for (const Kategorie k : alleKategorien) {
        // The group is added before its entries are looked for, so a category without entries
        // would still appear, with an empty list. Scanning the whole table per category also picks
        // up the later entries: "door-revolving" follows "window-roof" in the first group.
        gruppen.push_back({k, {}});
        for (const auto& e : eintraege())
            if (e.kategorie == k) gruppen.back().second.push_back(e);
    }
    return gruppen;
}

} // namespace CADSymbolKatalog

} // namespace kelvo::cad
