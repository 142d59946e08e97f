// The area calculation sheet: living areas by WoFlV and floor areas by DIN 277 of the controller's
// document, room by room, per storey and for the building, with the calculation's notes; saved on
// request as a PDF report or a CSV file. Balconies always count with the share 0.25 here. Owns no
// data: the report is made again when the document changes and again when it is saved. Numbers
// always carry a decimal point.
#pragma once

#include "KelvoCAD/plan/FlaechenBericht.hpp"
#include "KelvoCADAppLib/plan/PlanBlattDienste.hpp"
#include "KelvoUI/qt/controls/KelvoEigenesSheet.hpp"

#include <optional>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADControllerBruecke;

class FlaechenberechnungView : public ui::KelvoEigenesSheet {
    Q_OBJECT
public:
    static constexpr double balkonAnteil = 0.25;
    static constexpr int minimaleBreite = 620;
    static constexpr int minimaleHoehe = 360;

    // The controller must outlive the sheet.
    FlaechenberechnungView(cad::CADWerkzeugController& controller, QWidget* fenster);
    // With other services (tests answer the dialogs).
    FlaechenberechnungView(cad::CADWerkzeugController& controller, QWidget* fenster,
                           PlanBlattDienste dienste);

    // The usage of a room row: "NUF1 · Wohnen", or the not-assigned text.
    static QString artText(const cad::FlaechenRaum& raum);
    // "Wohnfläche 12.50 · NUF 12.50 · TF 0.00 · VF 0.00".
    static QString summenText(const cad::FlaechenSumme& summe);
    // The document title as one file-name component, then "-Flaechen.pdf" or "-Flaechen.csv".
    static std::string vorschlag(const std::string& titel, bool pdf);

    cad::CADWerkzeugController& controller() const { return controller_; }
    // Reads the document again (otherwise done on the next event-loop turn after a change).
    void aktualisiere();

    QLabel* titel() const { return titel_; }
    // Rooms, then storeys (none without rooms), then the building; each item's accessible text is its
    // whole row.
    QListWidget* liste() const { return liste_; }
    // One label per note, in order.
    std::vector<QLabel*> hinweise() const;
    QLabel* grenze() const { return grenze_; }
    QPushButton* pdfKnopf() const { return pdf_; }
    QPushButton* csvKnopf() const { return csv_; }
    QPushButton* schliessenKnopf() const { return schliessen_; }

private:
    // Save panel, then the report written atomically as PDF or CSV; a failure shows the write alert.
    void sichere(bool pdf);
    void fuelle(const cad::FlaechenBericht& bericht);
    void raumZeile(const cad::FlaechenRaum& raum);
    void summenZeile(const QString& titel, const cad::FlaechenSumme& summe);

    cad::CADWerkzeugController& controller_;
    PlanBlattDienste dienste_;
    CADControllerBruecke* bruecke_;
    QLabel* titel_;
    QListWidget* liste_;
    QWidget* hinweisFlaeche_;
    QVBoxLayout* hinweisListe_;
    QLabel* grenze_;
    QPushButton* pdf_;
    QPushButton* csv_;
    QPushButton* schliessen_;
    // The report as last shown.
    std::optional<cad::FlaechenBericht> stand_;
};

} // namespace kelvo::app
