// Controller texts: the model's lookup (installed source, tables), then built-in German wording.
#include "KelvoCAD/operations/CADControllerTexte.hpp"

#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/StringFormat.hpp"

#include <array>
#include <utility>

namespace kelvo::cad::CADControllerTexte {

namespace {
// The %d places are filled in order from the numbers passed to the second text overload, so a
// changed wording must keep their count and order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> eingebaut{{
    {"cad.raum.standardName", "Raum %d"},
    {"s30.cad.raumAusWaenden.keineWaende", "Auf diesem Geschoss gibt es keine Wände."},
    {"s30.cad.raumAusWaenden.schonRaeume", "Alle geschlossenen Wandringe haben schon einen Raum."},
    {"s30.cad.raumAusWaenden.fastGeschlossen",
     "Fast geschlossen: %d offene Wandenden, die kleinste Lücke misst %d mm."},
    {"s30.cad.raumAusWaenden.offen", "Kein geschlossener Wandring: %d offene Wandenden."},
    {"cad.hinweis.ausserhalbDesModells",
     "Außerhalb des Modells: Koordinaten und Maße reichen höchstens 1000 km weit."},
}};
} // namespace

// A localised text wins over the built-in one, and a key found in neither place is returned
// itself.
std::string text(std::string_view key) {
    auto t = CADModellTexte::text(key);
    if (t != key) return t;
    for (const auto& [k, v] : eingebaut) {
        if (k == key) return std::string(v);
    }
    return t;
}

// Fills the wording of the key with the numbers: "Raum %d" with {3} gives "Raum 3", and the
// fastGeschlossen text with {4, 12} reports 4 open wall ends and a smallest gap of 12 mm.
std::string text(std::string_view key, const std::vector<std::int64_t>& zahlen) {
    std::vector<ui::FormatArgument> werte;
    werte.reserve(zahlen.size());
    for (auto z : zahlen)
        werte.emplace_back(z);
    // If the current language's locale cannot be had, a default one is used, so a failure there
    // costs the number style but not the message.
    ui::Locale locale = [] {
        try {
            return ui::L10n::locale();
        } catch (...) {
            return ui::Locale{};
        }
    }();
    return ui::formatString(text(key), werte, locale);
}

} // namespace kelvo::cad::CADControllerTexte
