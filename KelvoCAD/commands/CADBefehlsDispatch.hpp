// The twelve application-command slots: the application installs its actions once per window; menus,
// header buttons and the command palette run a command by name. A value: copies keep the actions
// installed when they were made.
#pragma once

#include "KelvoCAD/commands/CADAppBefehl.hpp"

#include <functional>

namespace kelvo::cad {

class CADWerkzeugController;

struct CADBefehlsDispatch {
    using Aktion = std::function<void()>;

    // Every slot starts as an action that does nothing.
    Aktion neu = [] {};
    Aktion oeffnen = [] {};
    Aktion sichern = [] {};
    Aktion exportieren = [] {};
    Aktion planExportieren = [] {};
    Aktion drucken = [] {};
    Aktion raumbuch = [] {};
    Aktion druckAssistent = [] {};
    Aktion flaechenberechnung = [] {};
    Aktion blenderRender = [] {};
    Aktion verknuepfungenAktualisieren = [] {};
    Aktion dachDesigner = [] {};

    // Replaces the stored action of that command.
    void setzeAktion(CADAppBefehl fuer, Aktion aktion);
    // Calls the command's action once, synchronously; an empty slot does nothing.
    void ausfuehren(CADAppBefehl befehl) const;

    // Consumes the controller's menu request: sets it back to nil first, then runs its command, so a
    // request set again later runs again. Returns whether there was a request.
    bool fuehreAnfrageAus(CADWerkzeugController& controller) const;

    Aktion& aktion(CADAppBefehl befehl);
    const Aktion& aktion(CADAppBefehl befehl) const;
};

} // namespace kelvo::cad
