// The 3D view's right-click menu: isolate the selection, focus it, pick faces, render.
#pragma once

class QMenu;
class QWidget;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app::DreiDKontextMenue {

// A new menu (owned by `eltern`, deleted when closed) whose four entries act on the controller.
QMenu* erstellen(cad::CADWerkzeugController& controller, QWidget* eltern);

} // namespace kelvo::app::DreiDKontextMenue
