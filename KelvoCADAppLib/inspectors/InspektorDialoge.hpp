// The modal warning alert of the inspectors behind one replaceable presenter, so tests answer it
// without a dialog. The file panel of the photo choice is the shared open panel (KelvoDateiImporter),
// replaceable the same way.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kelvo::app::InspektorDialoge {

// `meldung` is the alert's message, `info` its informative text; `anker` may be null (the panel
// that asked may be gone by the time a background job fails).
using Warnung = std::function<void(QWidget* anker, const QString& meldung, const QString& info)>;

// A null presenter restores the message box.
void setWarnung(Warnung warnung);
// Modal: returns once the alert is closed.
void warne(QWidget* anker, const QString& meldung, const QString& info);

} // namespace kelvo::app::InspektorDialoge
