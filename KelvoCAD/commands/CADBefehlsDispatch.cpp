// Command slots by name.
#include "KelvoCAD/commands/CADBefehlsDispatch.hpp"

#include <utility>

namespace kelvo::cad {

// Finds the slot that belongs to a command and lets callers replace or run the action in it. The
// const lookup holds the only mapping from command to member, and the writable lookup, setzeAktion
// and ausfuehren all go through it, so a new command needs one more case there. Casting const away
// is valid because this overload is only called on an object that is not const.
CADBefehlsDispatch::Aktion& CADBefehlsDispatch::aktion(CADAppBefehl befehl) {
    return const_cast<Aktion&>(std::as_const(*this).aktion(befehl));
}

const CADBefehlsDispatch::Aktion& CADBefehlsDispatch::aktion(CADAppBefehl befehl) const {
    switch (befehl) {
    case CADAppBefehl::neu:
        return neu;
    case CADAppBefehl::oeffnen:
        return oeffnen;
    case CADAppBefehl::sichern:
        return sichern;
    case CADAppBefehl::exportieren:
        return exportieren;
    case CADAppBefehl::planExportieren:
        return planExportieren;
    case CADAppBefehl::drucken:
        return drucken;
    case CADAppBefehl::raumbuch:
        return raumbuch;
    case CADAppBefehl::druckAssistent:
        return druckAssistent;
    case CADAppBefehl::flaechenberechnung:
        return flaechenberechnung;
    case CADAppBefehl::blenderRender:
        return blenderRender;
    case CADAppBefehl::verknuepfungenAktualisieren:
        return verknuepfungenAktualisieren;
    case CADAppBefehl::dachDesigner:
        return dachDesigner;
    }
    // Only a value outside the named commands gets here; a reference has to be returned, so it
    // gets the first slot.
    return neu;
}

void CADBefehlsDispatch::setzeAktion(CADAppBefehl fuer, Aktion a) {
    aktion(fuer) = std::move(a);
}

void CADBefehlsDispatch::ausfuehren(CADAppBefehl befehl) const {
    // An empty closure (a caller installed {}) counts as "no action", not as a fault.
    if (const auto& a = aktion(befehl)) a();
}

} // namespace kelvo::cad
