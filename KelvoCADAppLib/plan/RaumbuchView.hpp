// The room schedule sheet: every room of the controller's document as one table row in document order,
// the schedule saved as a CSV file and handed over to KelvoCalc (or the desktop's opener for CSV).
// Owns no data: rows and the hand-over's enabled state follow the document while the sheet is open,
// and both files are made from the document at the moment they are asked for. Numbers in the table
// and in the files always carry a decimal point.
#pragma once

#include "KelvoCAD/plan/RaumbuchEintrag.hpp"
#include "KelvoCADAppLib/plan/PlanBlattDienste.hpp"
#include "KelvoUI/qt/controls/KelvoEigenesSheet.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADControllerBruecke;

class RaumbuchView : public ui::KelvoEigenesSheet {
    Q_OBJECT
public:
    struct Spalte {
        const char* titelSchluessel;
        int minimum;
        int ideal;
    };
    static const std::array<Spalte, 10> spalten;
    static constexpr int minimaleBreite = 560;
    static constexpr int minimaleHoehe = 320;
    // The export's proposed name; the hand-over's name is KelvoCalcUebergabe::dateiName.
    static constexpr const char* exportName = "Raumbuch.csv";

    // The controller must outlive the sheet.
    RaumbuchView(cad::CADWerkzeugController& controller, QWidget* fenster);
    // With other services (tests answer the dialogs).
    RaumbuchView(cad::CADWerkzeugController& controller, QWidget* fenster, PlanBlattDienste dienste);

    cad::CADWerkzeugController& controller() const { return controller_; }
    // Reads the document again (otherwise done on the next event-loop turn after a change).
    void aktualisiere();

    // Save panel, then the CSV written atomically; a failure shows the write alert.
    void exportiereCSV();
    // The hand-over file written; none after a failure, which shows the write alert.
    std::optional<std::filesystem::path> csvInTempDatei();
    // The hand-over file to KelvoCalc, else to the desktop's opener; a failed start shows its alert.
    void oeffneInKelvoCalc();

    QTableWidget* tabelle() const { return tabelle_; }
    QLabel* fusszeile() const { return fusszeile_; }
    QPushButton* csvKnopf() const { return csv_; }
    QPushButton* calcKnopf() const { return calc_; }
    QPushButton* fertigKnopf() const { return fertig_; }

private:
    void fuelle(const std::vector<cad::RaumbuchEintrag>& eintraege);
    std::string csvText() const;
    void schreibFehler(const std::exception& fehler);

    cad::CADWerkzeugController& controller_;
    PlanBlattDienste dienste_;
    CADControllerBruecke* bruecke_;
    QTableWidget* tabelle_;
    QLabel* fusszeile_;
    QPushButton* csv_;
    QPushButton* calc_;
    QPushButton* fertig_;
    // The entries as last shown.
    std::optional<std::vector<cad::RaumbuchEintrag>> stand_;
};

} // namespace kelvo::app
