/*
 * Builds the prompt as plain data without showing it; the closing flag selects the second button's
 * key and is stored beside it, so the two agree.
 */
#include "KelvoCADAppLib/state/CADVerlustFrage.hpp"

namespace kelvo::app {

CADVerlustFrage CADVerlustFrage::fuer(std::string dokumentTitel, bool schliessen) {
    return {"cad.ablage.verlust.titel",
            "cad.ablage.verlust.meldung",
            std::move(dokumentTitel),
            {"cad.ablage.verlust.sichern",
             schliessen ? "cad.ablage.verlust.nichtSichern" : "cad.ablage.verlust.verwerfen",
             "cad.ablage.verlust.abbrechen"},
            schliessen};
}

} // namespace kelvo::app
