// The settings of the shown sheet, edited in place: every choice is one undo step through the
// controller, written into the sheet of the same id in the document (nothing when it is gone). The name
// is written with the title-block title on Return only. The north-angle slider writes once when a drag
// ends, each key step at once.
#pragma once

#include "KelvoCAD/plan/CADPlan.hpp"

#include <QScrollArea>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSlider;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class PlanEinstellungenForm : public QScrollArea {
    Q_OBJECT
public:
    explicit PlanEinstellungenForm(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    // The sheet as the document holds it now; another id resets the typed name.
    void setze(const cad::CADPlan& plan);
    // The form is put away: when it is shown again, the name field starts from the sheet's name, as
    // for a sheet of another id.
    void vergiss() { hatPlan_ = false; }
    // None before the first sheet is set.
    const std::optional<cad::CADPlan>& plan() const { return plan_; }

    // The angle text of row 10: whole degrees toward zero, "—" for a value that is not a finite number
    // within the range of whole numbers.
    static QString winkelText(double grad);

    QLineEdit* name() const { return name_; }
    QComboBox* blattWahl() const { return blattWahl_; }
    QComboBox* ausrichtungWahl() const { return ausrichtungWahl_; }
    QCheckBox* einpassen() const { return einpassen_; }
    QComboBox* massstabWahl() const { return massstabWahl_; }
    QComboBox* geschossWahl() const { return geschossWahl_; }
    QComboBox* inhaltWahl() const { return inhaltWahl_; }
    QComboBox* richtungWahl() const { return richtungWahl_; }
    QCheckBox* nordpfeil() const { return nordpfeil_; }
    QSlider* winkel() const { return winkel_; }
    QLabel* winkelWert() const { return winkelWert_; }
    bool zeigtZeile(QWidget* feld) const;

private:
    void schreibe(const std::function<void(cad::PlanEinstellungen&)>& aenderung);
    void uebernehmeTitel();
    void schreibeWinkel();

    cad::CADWerkzeugController& controller_;
    std::optional<cad::CADPlan> plan_;
    bool hatPlan_ = false; // false again once the form is put away
    QFormLayout* form_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* blattWahl_ = nullptr;
    QComboBox* ausrichtungWahl_ = nullptr;
    QCheckBox* einpassen_ = nullptr;
    QComboBox* massstabWahl_ = nullptr;
    QComboBox* geschossWahl_ = nullptr;
    QComboBox* inhaltWahl_ = nullptr;
    QComboBox* richtungWahl_ = nullptr;
    QCheckBox* nordpfeil_ = nullptr;
    QWidget* winkelZeile_ = nullptr;
    QSlider* winkel_ = nullptr;
    QLabel* winkelWert_ = nullptr;
};

} // namespace kelvo::app
