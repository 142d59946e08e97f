// The canvas context bar's table: for the active tool, the step of the drawing interaction and the
// document's purpose, the tool's title, a hint of what to do next and the inline options offered.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/model/CADZweck.hpp"
#include "KelvoCAD/model/Werkzeug.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad {

class CADWerkzeugController;

// Determined by the canvas from its gesture state.
enum class CADZeichenschritt { leerlauf, punktErwartet, ziehen };

template <> struct CADEnumTexte<CADZeichenschritt> {
    static constexpr std::string_view name = "CADZeichenschritt";
    static constexpr std::array<std::pair<CADZeichenschritt, std::string_view>, 3> faelle{{
        {CADZeichenschritt::leerlauf, "leerlauf"},
        {CADZeichenschritt::punktErwartet, "punktErwartet"},
        {CADZeichenschritt::ziehen, "ziehen"},
    }};
};

enum class CADKontextOption {
    wandDicke,
    wandHoehe,
    wandKettenzug,
    smartWand,
    smartNachruecken,
    symbolWahl,
    bogenAbbrechen,
    spiegelnAbbrechen,
    polylinieFertig,
    polylinieSchliessen,
    wandStart
};

template <> struct CADEnumTexte<CADKontextOption> {
    static constexpr std::string_view name = "CADKontextOption";
    static constexpr std::array<std::pair<CADKontextOption, std::string_view>, 11> faelle{{
        {CADKontextOption::wandDicke, "wandDicke"},
        {CADKontextOption::wandHoehe, "wandHoehe"},
        {CADKontextOption::wandKettenzug, "wandKettenzug"},
        {CADKontextOption::smartWand, "smartWand"},
        {CADKontextOption::smartNachruecken, "smartNachruecken"},
        {CADKontextOption::symbolWahl, "symbolWahl"},
        {CADKontextOption::bogenAbbrechen, "bogenAbbrechen"},
        {CADKontextOption::spiegelnAbbrechen, "spiegelnAbbrechen"},
        {CADKontextOption::polylinieFertig, "polylinieFertig"},
        {CADKontextOption::polylinieSchliessen, "polylinieSchliessen"},
        {CADKontextOption::wandStart, "wandStart"},
    }};
};

namespace CADKontextOptionWerte {
// "cad.option." followed by the case name.
std::string titelSchluessel(CADKontextOption option);
// The tool an option stands for starting: the wall tool for wandStart, none for the others.
std::optional<Werkzeug> startWerkzeug(CADKontextOption option);
} // namespace CADKontextOptionWerte

struct CADKontextEintrag {
    CADKontextEintrag(Werkzeug werkzeug, CADZeichenschritt schritt, std::string titelSchluessel,
                      std::string aktionSchluessel, std::vector<CADKontextOption> optionen)
        : werkzeug(werkzeug)
        , schritt(schritt)
        , titelSchluessel(std::move(titelSchluessel))
        , aktionSchluessel(std::move(aktionSchluessel))
        , optionen(std::move(optionen)) {}

    Werkzeug werkzeug;
    CADZeichenschritt schritt;
    std::string titelSchluessel;
    std::string aktionSchluessel; // key of the hint
    std::vector<CADKontextOption> optionen;
    bool operator==(const CADKontextEintrag&) const = default;

    // Whether the bar shows its hint on the command palette: only while nothing is in progress.
    bool paletteHinweisSichtbar() const { return schritt == CADZeichenschritt::leerlauf; }
};

namespace CADKontextText {
CADKontextEintrag eintrag(Werkzeug werkzeug, CADZeichenschritt schritt, CADZweck zweck);
// The controller's active tool and its document's purpose (grundriss when the document has none).
CADKontextEintrag eintrag(const CADWerkzeugController& controller, CADZeichenschritt schritt);
} // namespace CADKontextText

} // namespace kelvo::cad
