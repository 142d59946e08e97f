// Tool lists and panel defaults of the document purposes.
#include "KelvoCAD/model/CADZweck.hpp"

namespace kelvo::cad::CADZweckWerte {

// Derives what the interface offers from the document's purpose alone: label key, tools, panels
// and two menu switches. Each function is a plain lookup that depends on no other call; the tool
// lists are the only data kept between calls.
std::string l10nKey(CADZweck zweck) {
    return "cad.zweck." + std::string(text(zweck));
}

const std::vector<Werkzeug>& werkzeuge(CADZweck zweck) {
    using W = Werkzeug;
    // Static, so the returned reference stays valid after the call.
    static const std::vector<Werkzeug> grundriss{W::auswahl,   W::wand,   W::tuer,  W::fenster, W::durchgang,
                                                 W::raum,      W::treppe, W::dach,  W::schnitt, W::symbol,
                                                 W::bemassung, W::text,   W::linie, W::bogen,   W::polylinie};
    static const std::vector<Werkzeug> visualisierung{W::auswahl, W::raum, W::symbol};
    static const std::vector<Werkzeug> druckobjekt{W::auswahl, W::bemassung, W::linie, W::bogen,
                                                   W::polylinie};
    switch (zweck) {
    case CADZweck::grundriss:
        return grundriss;
    case CADZweck::visualisierung:
        return visualisierung;
    case CADZweck::druckobjekt:
        return druckobjekt;
    }
    // For a value outside the enum, the fullest list.
    return grundriss;
}

CADPanelVorgabe panelVorgabe(CADZweck zweck) {
    switch (zweck) {
    case CADZweck::grundriss:
        // By position: geschosse, ebenen, bibliothek, raumbuch, unterlage. The druckobjekt row
        // thus shows only ebenen and bibliothek.
        return {true, true, true, true, true};
    case CADZweck::visualisierung:
        return {true, false, true, false, false};
    case CADZweck::druckobjekt:
        return {false, true, true, false, false};
    }
    // The member defaults are all true, which equals the grundriss row.
    return {};
}

bool zeigtKoerperMenue(CADZweck zweck) {
    // Tests for the one exception, so a purpose added to the enum gets the menu unless it is
    // excluded here.
    return zweck != CADZweck::grundriss;
}
bool zeigtPushPull(CADZweck zweck) {
    return zweck != CADZweck::grundriss;
}

} // namespace kelvo::cad::CADZweckWerte
