// The plan work area of a document without sheets: sheet format, orientation and scale to choose, and
// the first sheet in one press (one undo step). The choices stay in the view until then; they start
// from the document's drawing template (format), landscape and 1:50.
#pragma once

#include "KelvoCAD/plan/PlanEinstellungen.hpp"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class PlanLeerzustand : public QWidget {
    Q_OBJECT
public:
    explicit PlanLeerzustand(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    // Back to the starting choices of the current document.
    void zuruecksetzen();
    // Appends sheet number (sheets + 1) with the chosen values and makes it active.
    void legeAn();

    cad::Blattformat blattformat() const { return blattformat_; }
    cad::Ausrichtung ausrichtung() const { return ausrichtung_; }
    cad::Massstab massstab() const { return massstab_; }
    QComboBox* blattWahl() const { return blattWahl_; }
    QComboBox* ausrichtungWahl() const { return ausrichtungWahl_; }
    QComboBox* massstabWahl() const { return massstabWahl_; }
    QPushButton* anlegen() const { return anlegen_; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void zeigeWerte();

    cad::CADWerkzeugController& controller_;
    cad::Blattformat blattformat_ = cad::Blattformat::a4;
    cad::Ausrichtung ausrichtung_ = cad::Ausrichtung::quer;
    cad::Massstab massstab_ = cad::Massstab::m1_50;
    QWidget* inhalt_ = nullptr;
    QLabel* nachricht_ = nullptr;
    // The captions of format, orientation and scale.
    std::array<QLabel*, 3> beschriftungen_{};
    QComboBox* blattWahl_ = nullptr;
    QComboBox* ausrichtungWahl_ = nullptr;
    QComboBox* massstabWahl_ = nullptr;
    QPushButton* anlegen_ = nullptr;
};

} // namespace kelvo::app
