// The plan export dialog: one sheet described on the spot (not stored in the document) and written as
// a vector PDF, an SVG drawing or a PNG picture.
#pragma once

#include "KelvoCAD/plan/PlanEinstellungen.hpp"
#include "KelvoCADAppLib/plan/PlanBlattDienste.hpp"
#include "KelvoCADAppLib/plan/PlanExport.hpp"
#include "KelvoUI/qt/controls/KelvoEigenesSheet.hpp"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class PlanExportView : public ui::KelvoEigenesSheet {
    Q_OBJECT
public:
    // The title block comes from the shared brand kits; the controller must outlive the dialog.
    PlanExportView(cad::CADWerkzeugController& controller, QWidget* fenster);
    // With other services and title block source (the shared brand kits when none), for tests.
    PlanExportView(cad::CADWerkzeugController& controller, QWidget* fenster, PlanBlattDienste dienste,
                   const cad::PlanStempelQuelle* quelle);

    PlanExportFormat format() const { return format_; }
    const cad::PlanEinstellungen& einstellungen() const { return einstellungen_; }

    QComboBox* formatWahl() const { return formatWahl_; }
    QComboBox* standWahl() const { return standWahl_; }
    QComboBox* blattWahl() const { return blattWahl_; }
    QComboBox* ausrichtungWahl() const { return ausrichtungWahl_; }
    QCheckBox* einpassen() const { return einpassen_; }
    QComboBox* massstabWahl() const { return massstabWahl_; }
    QComboBox* geschossWahl() const { return geschossWahl_; }
    QLineEdit* projekt() const { return projekt_; }
    QLineEdit* titel() const { return titel_; }
    QLineEdit* zeichner() const { return zeichner_; }
    QCheckBox* nordpfeil() const { return nordpfeil_; }
    QPushButton* exportieren() const { return exportieren_; }
    // Whether the form shows the row of this field (the scale row hides while fitting).
    bool zeigtZeile(QWidget* feld) const;

    // Writes with the dialog's settings; closes the dialog when a file was written.
    void exportiere();

private:
    cad::CADWerkzeugController& controller_;
    PlanBlattDienste dienste_;
    PlanExportFormat format_ = PlanExportFormat::pdf;
    cad::PlanEinstellungen einstellungen_;
    QFormLayout* form_ = nullptr;
    QComboBox* formatWahl_ = nullptr;
    QComboBox* standWahl_ = nullptr;
    QComboBox* blattWahl_ = nullptr;
    QComboBox* ausrichtungWahl_ = nullptr;
    QCheckBox* einpassen_ = nullptr;
    QComboBox* massstabWahl_ = nullptr;
    QComboBox* geschossWahl_ = nullptr;
    QLineEdit* projekt_ = nullptr;
    QLineEdit* titel_ = nullptr;
    QLineEdit* zeichner_ = nullptr;
    QCheckBox* nordpfeil_ = nullptr;
    QPushButton* exportieren_ = nullptr;
};

} // namespace kelvo::app
