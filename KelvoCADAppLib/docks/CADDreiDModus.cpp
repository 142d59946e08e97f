/*
 * Picks between the window's own view mode and the shared one and, with the layout width, turns it
 * into shown or hidden.
 */
#include "KelvoCADAppLib/docks/CADDreiDModus.hpp"

#include "KelvoCADAppLib/state/CADFensterAnsichtsart.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"

#include <string>

namespace kelvo::app::CADDreiDModus {

void ersteAnzeige(CADFensterAnsichtsart& fenster, const ui::KelvoPanelState& geteilt) {
    if (!fenster.istGesetzt()) fenster.setzeModus(CADFensterAnsichtsart::Modus{geteilt.viewMode()});
}

void setze(bool offen, CADFensterAnsichtsart& fenster, ui::KelvoPanelState& geteilt) {
    const std::string modus(offen ? auf : zu);
    fenster.setzeText(modus);
    geteilt.setViewMode(modus);
}

bool sichtbar(const CADFensterAnsichtsart& fenster, const ui::KelvoPanelState& geteilt, double breite) {
    const auto modus = fenster.wirksam(geteilt.viewMode());
    if (modus == auf) return true;
    if (modus == zu) return false;
    // A mode that is neither of the two leaves the choice to the width: 780 shows the pane, 779
    // hides it.
    return breite >= mindestBreite;
}

} // namespace kelvo::app::CADDreiDModus
