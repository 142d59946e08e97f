// The inspector of one selected opening: width, height, sill and place on the axis (the kind and the
// sizes in the section title), hinge side, opening direction and the host it sits in. Every edit is
// one controller call; values are refreshed in place when the document changes.
#pragma once

#include "KelvoCAD/model/Oeffnung.hpp"
#include "KelvoCADAppLib/inspectors/ElementInspektor.hpp"
#include "KelvoCADAppLib/inspectors/InspektorWahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"

namespace kelvo::app {

class OeffnungsInspektor : public ElementInspektor<cad::Oeffnung> {
    Q_OBJECT
public:
    OeffnungsInspektor(cad::CADWerkzeugController& controller, const cad::Oeffnung& oeffnung,
                       QWidget* parent = nullptr);

    void aktualisiere(const cad::Oeffnung& oeffnung);
    const cad::Oeffnung& oeffnung() const { return element_; }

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
