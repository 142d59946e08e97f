/*
 * Builds the localisation key of a tool from its enum text and looks the localised name up under
 * it.
 */
#include "KelvoCAD/model/Werkzeug.hpp"

#include "KelvoCAD/model/CADModellTexte.hpp"

namespace kelvo::cad {

std::string anzeigeSchluessel(Werkzeug werkzeug) {
    return "cad.werkzeug." + std::string(text(werkzeug));
}

std::string anzeigeName(Werkzeug werkzeug) {
    return CADModellTexte::text(anzeigeSchluessel(werkzeug));
}

} // namespace kelvo::cad
