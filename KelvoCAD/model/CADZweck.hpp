// The purpose of a document: which tools the palette offers and which panels show by default.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/model/Werkzeug.hpp"

#include <string>
#include <vector>

namespace kelvo::cad {

enum class CADZweck { grundriss, visualisierung, druckobjekt };

template <> struct CADEnumTexte<CADZweck> {
    static constexpr std::string_view name = "CADZweck";
    static constexpr std::array<std::pair<CADZweck, std::string_view>, 3> faelle{{
        {CADZweck::grundriss, "grundriss"},
        {CADZweck::visualisierung, "visualisierung"},
        {CADZweck::druckobjekt, "druckobjekt"},
    }};
};

// Default visibility of the storeys, layers, library, room list and underlays panels.
struct CADPanelVorgabe {
    bool geschosse = true;
    bool ebenen = true;
    bool bibliothek = true;
    bool raumbuch = true;
    bool unterlage = true;
    bool operator==(const CADPanelVorgabe&) const = default;
};

namespace CADZweckWerte {
// "cad.zweck." followed by the case name.
std::string l10nKey(CADZweck zweck);
// The tools offered, in palette order; the editing tools (verschieben … loeschen) never appear.
const std::vector<Werkzeug>& werkzeuge(CADZweck zweck);
CADPanelVorgabe panelVorgabe(CADZweck zweck);
// True for every purpose except grundriss.
bool zeigtKoerperMenue(CADZweck zweck);
bool zeigtPushPull(CADZweck zweck);
} // namespace CADZweckWerte

} // namespace kelvo::cad
