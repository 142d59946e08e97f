// Printing plans on the system's printers: what to print as PDF bytes, and the print dialog over them.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/PlanEinstellungen.hpp"

#include <QPageLayout>

#include <functional>
#include <string>

class QPrinter;
class QWidget;

namespace kelvo::app {

namespace PlanDruck {

// What the dialog and the alerts are; tests replace them.
struct Dienste {
    // Runs the print dialog on the printer; true when the user chose to print.
    std::function<bool(QPrinter& drucker, QWidget* eltern)> druckDialog;
    std::function<void(QWidget* eltern, const QString& nachricht, const QString& info)> warnung;
    // The system's print dialog and a message box.
    static Dienste standard();
};

// Two or more stored sheets: all of them, each with its own settings; else one page per storey when
// two or more storeys and none chosen; else one page with the given settings. Throws the renderer's
// errors.
std::string daten(const cad::CADDocument& dokument, const cad::PlanEinstellungen& einstellungen);

// What the print command prints: A4 landscape at 1:50, not fitted, every storey, the document's title,
// today and the north arrow, title block from the brand kits.
cad::PlanEinstellungen druckEinstellungen(const cad::CADDocument& dokument);

// The paper of the settings: the portrait size with the orientation, full page.
QPageLayout papier(const cad::PlanEinstellungen& einstellungen);

// Renders, logs "cad_plan_drucken" with the page count, runs the dialog and prints each page scaled
// to fit the chosen paper, centred, turned when its orientation differs: as a vector PDF into the
// chosen file or as a PDF job to the CUPS queue. Failures are shown, never thrown.
void drucken(QWidget* eltern, const cad::CADDocument& dokument, const cad::PlanEinstellungen& einstellungen);
// So with other services (tests answer the dialogs).
void drucken(QWidget* eltern, const cad::CADDocument& dokument, const cad::PlanEinstellungen& einstellungen,
             const Dienste& dienste);

} // namespace PlanDruck

} // namespace kelvo::app
