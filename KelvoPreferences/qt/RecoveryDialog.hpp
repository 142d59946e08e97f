// The restore-or-discard question about one backup copy left by an unclean end.
#pragma once

#include "KelvoPreferences/RecoveryStore.hpp"

class QMessageBox;
class QWidget;

namespace kelvo::preferences {

// A warning alert: restore first, then discard (also Escape). Names no document.
QMessageBox* makeRecoveryDialog(QWidget* parent = nullptr);

// Runs the alert modally: restore only for the first button, discard for anything else.
RecoveryDecision presentRecoveryDialog(QWidget* parent = nullptr);

} // namespace kelvo::preferences
