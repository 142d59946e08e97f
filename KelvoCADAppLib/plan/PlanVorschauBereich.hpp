// The main pane of the plan work area: the active sheet's page above its settings form, or the
// first-sheet state above empty space when the document has no sheet. Follows the controller.
#pragma once

#include "KelvoCADAppLib/tools/CADKontextEintraege.hpp"

#include <QSplitter>

class QMenu;
class QStackedWidget;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADControllerBruecke;
class PlanDruckvorschau;
class PlanEinstellungenForm;
class PlanLeerzustand;

class PlanVorschauBereich : public QSplitter {
    Q_OBJECT
public:
    explicit PlanVorschauBereich(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    void aktualisiere();

    // The selection's target: walls, openings, rooms, symbols and bodies their own, anything else the
    // empty area at the origin.
    CADKontextZiel kontextZiel() const;
    // The page's context menu (deleted when closed); none without an active sheet.
    QMenu* kontextmenue();

    bool zeigtLeerzustand() const;
    PlanDruckvorschau* vorschau() const { return vorschau_; }
    PlanEinstellungenForm* form() const { return form_; }
    PlanLeerzustand* leerzustand() const { return leer_; }

private:
    cad::CADWerkzeugController& controller_;
    CADControllerBruecke* bruecke_ = nullptr;
    QStackedWidget* oben_ = nullptr;
    QWidget* unten_ = nullptr;
    PlanDruckvorschau* vorschau_ = nullptr;
    PlanLeerzustand* leer_ = nullptr;
    PlanEinstellungenForm* form_ = nullptr;
    QWidget* nichts_ = nullptr;
};

} // namespace kelvo::app
