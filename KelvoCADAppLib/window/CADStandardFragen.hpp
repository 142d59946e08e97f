// The questions of a window state as the desktop's dialogs: file panels and modal alerts, parented to
// the state's window when it has one.
#pragma once

#include "KelvoCADAppLib/state/CADAppState.hpp"

class QMessageBox;

namespace kelvo::app::CADStandardFragen {

// Every question answered by a dialog; the closures hold the state weakly.
CADAppState::Fragen fuer(CADAppState& state);

// The save prompt as a message box (not yet shown); buttons are named by their keys.
QMessageBox* verlustMeldung(const CADVerlustFrage& frage, QWidget* eltern);
// The error alert: warning style, the resolved title, the text, one default button.
QMessageBox* fehlerMeldung(const std::string& titelSchluessel, const std::string& text, QWidget* eltern);

} // namespace kelvo::app::CADStandardFragen
