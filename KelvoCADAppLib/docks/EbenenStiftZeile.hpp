// The pen of the active layer: colour, line type and line weight in mm. Every change is one
// controller pen operation with the two unchanged values passed as they stand. The weight field
// commits on Return only; a change of the stored weight (undo, another view) replaces its text.
#pragma once

#include "KelvoCAD/model/Ebene.hpp"

#include <QWidget>

class QAbstractButton;
class QLineEdit;
class QMenu;
class QToolButton;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class KelvoColorWell;
}

namespace kelvo::app {

class EbenenStiftZeile : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the row.
    EbenenStiftZeile(cad::CADWerkzeugController& controller, const cad::Ebene& ebene,
                     QWidget* parent = nullptr);

    const UUID& ebenenId() const { return ebene_.id; }
    // The layer as it stands now (same id).
    void aktualisiere(const cad::Ebene& ebene);

    ui::KelvoColorWell* farbe() const { return farbe_; }
    QToolButton* linientyp() const { return linientyp_; }
    QLineEdit* staerke() const { return staerke_; }
    QAbstractButton* keineFarbe() const { return keineFarbe_; }

    // The shown colour: the layer's when valid, else black.
    QColor farbWert() const;
    void setzeFarbe(const QColor& farbe);
    void uebernehmeStaerke();

private:
    void setzeStift(std::optional<std::string> farbeHex, std::optional<cad::Linientyp> typ,
                    std::optional<double> mm);
    void zeigeLinientyp();

    cad::CADWerkzeugController& controller_;
    cad::Ebene ebene_;
    ui::KelvoColorWell* farbe_;
    QToolButton* linientyp_;
    QMenu* typMenue_;
    QLineEdit* staerke_;
    QAbstractButton* keineFarbe_;
};

} // namespace kelvo::app
