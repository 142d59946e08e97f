// The save prompt a session asks before its unsaved changes would be lost: what it shows, as
// localisation keys, so that the window's alert and the tests read the same description.
#pragma once

#include <string>
#include <vector>

namespace kelvo::app {

struct CADVerlustFrage {
    std::string nachrichtSchluessel;   // "cad.ablage.verlust.titel"
    std::string informationSchluessel; // "cad.ablage.verlust.meldung", formatted with the title
    std::string dokumentTitel;
    // Save, then don't save (closing) or discard (replacing), then cancel.
    std::vector<std::string> knoepfe;
    bool schliessen = false;

    static CADVerlustFrage fuer(std::string dokumentTitel, bool schliessen);
    bool operator==(const CADVerlustFrage&) const = default;
};

// The index of the chosen button; anything outside the buttons counts as cancel.
using CADVerlustAntwort = int;

} // namespace kelvo::app
