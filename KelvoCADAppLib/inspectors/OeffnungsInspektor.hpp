// The inspector of one selected opening: width, height, sill and place on the axis (the kind and the
// sizes in the section title), hinge side, opening direction and the host it sits in. Every edit is
// one controller call; values are refreshed in place when the document changes.
#pragma once

#include "KelvoCAD/model/Oeffnung.hpp"
#include "KelvoCADAppLib/inspectors/InspektorWahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"

#include <QString>
#include <QWidget>

namespace kelvo::cad {
class CADWerkzeugController;
struct CADDocument;
} // namespace kelvo::cad
namespace kelvo::ui {
class InspectorSection;
class KelvoSegmentRow;
class KelvoToggleRow;
class KelvoValueRow;
} // namespace kelvo::ui

namespace kelvo::app {

class MMEingabe;

class OeffnungsInspektor : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the inspector.
    OeffnungsInspektor(cad::CADWerkzeugController& controller, const cad::Oeffnung& oeffnung,
                       QWidget* parent = nullptr);

    void aktualisiere(const cad::Oeffnung& oeffnung);
    const cad::Oeffnung& oeffnung() const { return oeffnung_; }

    // "Tür · 1,01 m · 2,10 m · 0 mm" in the words of the interface language.
    static QString titel(const cad::Oeffnung& oeffnung);
    // The roof's name and short id for a roof window, "—" without a host, else the wall's short id.
    static QString wirtText(const cad::Oeffnung& oeffnung, const cad::CADDocument& dokument);

    ui::InspectorSection* masse() const { return masse_; }
    MMEingabe* breite() const { return breite_; }
    MMEingabe* hoehe() const { return hoehe_; }
    MMEingabe* bruestung() const { return bruestung_; }
    MMEingabe* abstand() const { return abstand_; }
    ui::KelvoSegmentRow* anschlag() const { return anschlag_; }
    ui::KelvoToggleRow* nachInnen() const { return nachInnen_; }
    ui::KelvoValueRow* wirt() const { return wirt_; }

private:
    cad::CADWerkzeugController& controller_;
    cad::Oeffnung oeffnung_;
    InspektorZahlZeilen<cad::Oeffnung> zahlZeilen_;
    InspektorWahlZeilen<cad::Oeffnung> wahlZeilen_;
    ui::InspectorSection* masse_;
    MMEingabe* breite_;
    MMEingabe* hoehe_;
    MMEingabe* bruestung_;
    MMEingabe* abstand_;
    ui::KelvoSegmentRow* anschlag_;
    ui::KelvoToggleRow* nachInnen_;
    ui::KelvoValueRow* wirt_;
};

} // namespace kelvo::app
