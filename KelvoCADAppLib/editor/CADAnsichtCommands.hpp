// The CAD items of a window's View menu: the rulers switch, one switch per work area (F2, F3), the
// snapping switch (F9) and storey up and down (Ctrl+Alt+Up/Down). They act on the window's own
// switches and on the controller active in its window state when chosen. Keys go through the keymap
// layer; the actions are added to the window so the keys work while the menu is closed. Main thread
// only.
#pragma once

#include "KelvoCAD/records/CADArbeitsbereich.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <QObject>
#include <QPointer>

#include <array>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADAppState;
class CADBedienfelderState;

class CADAnsichtCommands : public QObject {
    Q_OBJECT
public:
    // The window's actions get the keys, so they work while the menu is closed; `fenster` may be null.
    CADAnsichtCommands(CADBedienfelderState& bedienfelder, CADAppState& ablage, QWidget* fenster,
                       QObject* parent = nullptr);
    ~CADAnsichtCommands() override;

    // A separator, rulers, a separator, the work areas, snapping, storey up and down.
    void fuelleAnsichtMenue(QMenu& menue);

    QAction* lineale() const { return lineale_; }
    // Null for the catalogue, which the menu does not offer.
    QAction* bereich(cad::CADArbeitsbereich bereich) const;
    QAction* fang() const { return fang_; }
    QAction* geschossHoch() const { return hoch_; }
    QAction* geschossRunter() const { return runter_; }

    // Check marks and enabled states as they are now.
    void aktualisieren();

private:
    cad::CADWerkzeugController* controller() const;
    void folgeController();
    void spaeterAktualisieren();
    void geschossSchritt(int schritt);

    QPointer<CADBedienfelderState> bedienfelder_;
    QPointer<CADAppState> ablage_;
    QAction* lineale_;
    std::array<QAction*, 3> bereiche_{};
    QAction* fang_;
    QAction* hoch_;
    QAction* runter_;
    reactive::Subscription controllerBeobachter_;
    bool anstehend_ = false;
};

} // namespace kelvo::app
