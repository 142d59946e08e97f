// Qt's own texts (the buttons and labels of its standard dialogs) in the interface language: Qt's
// translation of that language from Qt's translations folder, replaced whenever the language
// changes. Main thread only.
#pragma once

#include <QString>

namespace kelvo::ui::KelvoQtUebersetzung {

// The language the interface speaks now: the chosen one, or for "system" the first preferred language
// the interface has texts for, else English.
QString sprache();

// Loads the translation for sprache() and, once per process, follows every later language change of
// the application. False when Qt's translation of that language is not installed (its texts stay
// English); English itself needs none.
bool installieren();

// The language whose translation is installed; empty while none is.
QString geladen();

// Removes the translation and stops following language changes (Qt speaks English again).
void abmelden();

} // namespace kelvo::ui::KelvoQtUebersetzung
