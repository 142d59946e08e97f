// The Edit menu's pasteboard group of one window: cut, copy, paste, duplicate, delete and select all.
// While a text field has the focus, all but duplicate go to the text field; otherwise they act on the
// drawing through the controller active in the window state when chosen. Pasted and duplicated
// elements land one grid step further in x and in y. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class KeymapManager;
}

namespace kelvo::app {

class CADAppState;

class CADBearbeitenMenueInhalt : public QObject {
    Q_OBJECT
public:
    enum class Textaktion { ausschneiden, kopieren, einfuegen, loeschen, alleWaehlen };

    // `keymap` null: the active manager. Without `textfeldAktiv` the focus rule below decides, at the
    // moment an item is chosen. The actions are added to `fenster` so their keys work without the menu.
    CADBearbeitenMenueInhalt(CADAppState& ablage, ui::KeymapManager* keymap, QWidget* fenster,
                             std::function<bool()> textfeldAktiv = {}, QObject* parent = nullptr);

    // Whether the application's focus widget is a line edit, text edit, spin box or editable combo box.
    static bool textfeldHatFokus();
    // The text field's own action on the focus widget; false when there is no text field.
    static bool anTextfeld(Textaktion aktion);

    // The six items with a separator before delete.
    void fuelleBearbeitenMenue(QMenu& menue);

    QAction* ausschneiden() const { return ausschneiden_; }
    QAction* kopieren() const { return kopieren_; }
    QAction* einfuegen() const { return einfuegen_; }
    QAction* duplizieren() const { return duplizieren_; }
    QAction* loeschen() const { return loeschen_; }
    QAction* alleWaehlen() const { return alleWaehlen_; }

private:
    cad::CADWerkzeugController* controller() const;
    // Runs the text field's action when the rule says so, else `zeichnung` on the controller.
    void ausfuehren(Textaktion text, const std::function<void(cad::CADWerkzeugController&)>& zeichnung);

    QPointer<CADAppState> ablage_;
    std::function<bool()> textfeldAktiv_;
    QAction* ausschneiden_;
    QAction* kopieren_;
    QAction* einfuegen_;
    QAction* duplizieren_;
    QAction* loeschen_;
    QAction* alleWaehlen_;
};

} // namespace kelvo::app
