// The inspector of one selected section line: name, the two end points, the viewing side, its length
// and what it cuts, a plan sheet of the section and delete. Every edit is one controller call; the
// controller refuses a blank name or a line shorter than 100 mm.
#pragma once

#include "KelvoCAD/model/CADSchnitt.hpp"
#include "KelvoCADAppLib/inspectors/ElementInspektor.hpp"

namespace kelvo::app {

namespace SchnittInspektorRechnung {

// The length rounded half away from zero with the millimetre suffix ("1235 mm"); "–" when it is not
// finite.
QString laengeText(double laengeMm);

} // namespace SchnittInspektorRechnung

class SchnittInspektor : public ElementInspektor<cad::CADSchnitt> {
    Q_OBJECT
public:
    SchnittInspektor(cad::CADWerkzeugController& controller, const cad::CADSchnitt& schnitt,
                     QWidget* parent = nullptr);

    // The line as it now stands in the document.
    void aktualisiere(const cad::CADSchnitt& schnitt);
    const cad::CADSchnitt& schnitt() const { return element_; }

    ui::InspectorSection* sektion() const { return sektion_; }
    CommitTextField* name() const { return name_; }
    MMEingabe* x1() const { return x1_; }
    MMEingabe* y1() const { return y1_; }
    MMEingabe* x2() const { return x2_; }
    MMEingabe* y2() const { return y2_; }
    ui::KelvoToggleRow* blickLinks() const { return blickLinks_; }
    ui::KelvoValueRow* laenge() const { return laenge_; }
    ui::KelvoValueRow* schneidet() const { return schneidet_; }
    QPushButton* planAnlegen() const { return planAnlegen_; }
    // Shown exactly while the plan button is disabled.
    QLabel* planGrund() const { return planGrund_; }
    QPushButton* loeschen() const { return loeschen_; }

private:
    void werteZeigen();

    ui::InspectorSection* sektion_;
    CommitTextField* name_;
    MMEingabe* x1_;
    MMEingabe* y1_;
    MMEingabe* x2_;
    MMEingabe* y2_;
    ui::KelvoToggleRow* blickLinks_;
    ui::KelvoValueRow* laenge_;
    ui::KelvoValueRow* schneidet_;
    QPushButton* planAnlegen_;
    QLabel* planGrund_;
    QPushButton* loeschen_;
};

} // namespace kelvo::app
