// A window's identity as its widgets see it: set on the top-level window, read from any widget inside
// it; the active window's identity is the one the Window menu acts on.
#pragma once

#include "KelvoUI/qt/windows/KelvoFensterAnsicht.hpp"

#include <QMetaType>
#include <optional>
#include <string>

class QMenu;
class QWidget;

Q_DECLARE_METATYPE(kelvo::ui::KelvoFensterAnsicht)

namespace kelvo::ui {

class KelvoFensterSatz;

// Marks the window of `widget` with the identity; a tracked window reports under it, after a change anew.
void kelvoFenster(QWidget* widget, const KelvoFensterAnsicht& ansicht);
// The same without reporting anew: the window set renamed the window itself.
void kelvoFensterUmbenannt(QWidget* widget, const KelvoFensterAnsicht& ansicht);
// The identity of the window the widget belongs to; the main window's outside any typed window.
KelvoFensterAnsicht kelvoFensterAnsicht(const QWidget* widget);
// The active window's identity; none when no typed window is active.
std::optional<KelvoFensterAnsicht> kelvoAktuelleAnsicht();

// The widget's context menu offers "window.openInNewWindow" while the manager has an opener; each
// choice opens a window of that kind with a fresh `kennung`.
void kelvoInNeuemFenster(QWidget* widget, const std::string& art, const std::optional<std::string>& parameter,
                         KelvoFensterSatz& satz);
// The menu it shows: empty without an opener.
QMenu* neuesFensterMenue(const std::string& art, const std::optional<std::string>& parameter,
                         KelvoFensterSatz& satz, QWidget* parent);

} // namespace kelvo::ui
