// Whether the command palette shows and in which window, for the whole application. Opening by toggle
// remembers the window's focus widget; closing gives the focus back; a chosen command runs only after
// the palette has closed.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "KelvoUI/qt/palettes/KelvoBefehl.hpp"

namespace kelvo::ui {

// Main thread only. Holds neither the window nor the focus widget alive.
class KelvoBefehlsPaletteSteuerung : public QObject {
    Q_OBJECT
public:
    KelvoBefehlsPaletteSteuerung() = default;
    // The application's one control; never destroyed.
    static KelvoBefehlsPaletteSteuerung& shared();

    bool sichtbar() const { return sichtbar_; }
    // The window the palette belongs to; kept on closing, replaced by the next opening.
    QObject* fenster() const { return fenster_.data(); }

    // Closes when showing; otherwise opens for the active window (none without one) and remembers its
    // focus widget.
    void umschalten();
    // Opens for the given window; remembers no focus widget and keeps one remembered earlier.
    void oeffnen(QObject* fenster);
    // Hides (also when hidden) and gives the focus back to the remembered widget, or to the window
    // itself when none is remembered; then forgets the widget.
    void schliessen();
    // Showing, the window given, still there and the very same object.
    bool zeigtIn(const QObject* fenster) const;
    // An unavailable command changes nothing. Otherwise closes as schliessen() does and runs the
    // command on a later turn of the event loop, without asking its availability again.
    void schliesseDannFuehreAus(const KelvoBefehl& befehl);

signals:
    // After every change of sichtbar() or fenster(), before the focus is given back.
    void geaendert();

private:
    void verbergen();

    bool sichtbar_ = false;
    QPointer<QObject> fenster_;
    QPointer<QWidget> vorherigerResponder_;
};

} // namespace kelvo::ui
