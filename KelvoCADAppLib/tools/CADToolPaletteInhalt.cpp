#include "KelvoCADAppLib/tools/CADToolPaletteInhalt.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/operations/CADAenderKatalog.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

#include <algorithm>
#include <array>

namespace kelvo::app::CADToolPaletteInhalt {

using cad::CADAenderWerkzeug;
using cad::Werkzeug;
using ui::KelvoGlyph;

namespace {

struct WerkzeugZeile {
    KelvoGlyph glyph;
    std::string_view taste;
};

// In the order of the tool enumeration.
constexpr std::array<WerkzeugZeile, 20> werkzeugTabelle{{
    {KelvoGlyph::cursorClick, "v"}, {KelvoGlyph::wand, "w"},           {KelvoGlyph::tuer, "t"},
    {KelvoGlyph::fenster, "f"},     {KelvoGlyph::durchgang, "g"},      {KelvoGlyph::raum, "r"},
    {KelvoGlyph::geschoss, "s"},    {KelvoGlyph::building, "d"},       {KelvoGlyph::schnitt, "c"},
    {KelvoGlyph::symbol, "y"},      {KelvoGlyph::bemassung, "b"},      {KelvoGlyph::textAa, "x"},
    {KelvoGlyph::linie, ""},        {KelvoGlyph::bogen, "a"},          {KelvoGlyph::polylinie, "p"},
    {KelvoGlyph::gizmo, ""},        {KelvoGlyph::rotateClockwise, ""}, {KelvoGlyph::arrowLeftRight, ""},
    {KelvoGlyph::copy, ""},         {KelvoGlyph::trash, ""},
}};

constexpr std::array<Werkzeug, 3> linienWerkzeuge{Werkzeug::linie, Werkzeug::bogen, Werkzeug::polylinie};

std::optional<std::string> tasteOderKeine(std::string_view t) {
    return t.empty() ? std::nullopt : std::optional<std::string>(t);
}

ui::ToolPaletteItem aenderItem(const CADAenderWerkzeug& w) {
    const auto glyph = ui::KelvoGlyphs::fromRaw(cad::CADAenderKatalog::glyph(w));
    return {w.id,
            glyph.value_or(KelvoGlyph::gizmo),
            cad::CADAenderKatalog::name(w),
            tasteOderKeine(cad::CADAenderKatalog::kuerzel(w)),
            {}};
}

} // namespace

KelvoGlyph glyph(Werkzeug werkzeug) {
    return werkzeugTabelle[static_cast<std::size_t>(werkzeug)].glyph;
}

std::string_view taste(Werkzeug werkzeug) {
    return werkzeugTabelle[static_cast<std::size_t>(werkzeug)].taste;
}

ui::ToolPaletteItem item(Werkzeug werkzeug) {
    return {std::string(cad::text(werkzeug)),
            glyph(werkzeug),
            anzeigeName(werkzeug),
            tasteOderKeine(taste(werkzeug)),
            {}};
}

std::vector<ui::ToolPaletteItem> items(std::optional<cad::CADZweck> zweck) {
    const cad::CADZweck z = zweck.value_or(cad::CADZweck::grundriss);
    const auto& angeboten = cad::CADZweckWerte::werkzeuge(z);
    std::vector<ui::ToolPaletteItem> out;
    std::vector<ui::ToolPaletteItem> linien;
    for (const Werkzeug w : linienWerkzeuge)
        if (std::ranges::find(angeboten, w) != angeboten.end()) linien.push_back(item(w));
    for (const Werkzeug w : angeboten)
        if (std::ranges::find(linienWerkzeuge, w) == linienWerkzeuge.end()) out.push_back(item(w));
    if (!linien.empty())
        out.push_back({std::string(linienGruppe), KelvoGlyph::linie,
                       werkzeugText("cad.shell.linienGruppe").toStdString(), "l", std::move(linien)});
    if (z != cad::CADZweck::visualisierung)
        for (auto& a : aenderItems(CADAenderWerkzeug::tabelle()))
            out.push_back(std::move(a));
    return out;
}

std::vector<ui::ToolPaletteItem> aenderItems(const std::vector<CADAenderWerkzeug>& tabelle) {
    std::vector<ui::ToolPaletteItem> out;
    for (const auto& [gruppe, zeilen] : cad::CADAenderKatalog::gruppiert(tabelle)) {
        if (zeilen.size() == 1) {
            out.push_back(aenderItem(zeilen.front()));
            continue;
        }
        std::vector<ui::ToolPaletteItem> mitglieder;
        for (const auto& z : zeilen)
            mitglieder.push_back(aenderItem(z));
        const KelvoGlyph gesicht = mitglieder.front().glyph;
        out.push_back({std::string(aenderGruppePrefix) + std::string(cad::text(gruppe)), gesicht,
                       cad::CADAenderKatalog::name(gruppe), std::nullopt, std::move(mitglieder)});
    }
    return out;
}

std::string auswahl(const cad::CADWerkzeugController& controller) {
    if (const auto& a = controller.aktiveAenderung()) return a->id;
    return std::string(cad::text(controller.aktivesWerkzeug()));
}

void schreibeAuswahl(cad::CADWerkzeugController& controller, std::string_view id) {
    if (id.starts_with(aenderGruppePrefix)) {
        if (const auto gruppe = cad::ausText<cad::CADAenderGruppe>(id.substr(aenderGruppePrefix.size()))) {
            for (const auto& zeile : CADAenderWerkzeug::tabelle())
                if (cad::CADAenderKatalog::gruppe(zeile) == *gruppe) {
                    controller.waehle(zeile);
                    return;
                }
        }
        // "aenderGruppe." with no group after it names nothing else either.
        return;
    }
    if (const auto zeile = CADAenderWerkzeug::mitId(id)) {
        controller.waehle(*zeile);
        return;
    }
    if (id == linienGruppe) {
        controller.aktivesWerkzeug.setze(Werkzeug::linie);
        return;
    }
    if (const auto w = cad::ausText<Werkzeug>(id)) controller.aktivesWerkzeug.setze(*w);
}

} // namespace kelvo::app::CADToolPaletteInhalt
