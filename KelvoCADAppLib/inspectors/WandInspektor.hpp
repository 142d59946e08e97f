// The inspector of one selected wall: position, length and angle in display coordinates, the storey
// level, thickness, wall type, height, alignment and cut style, and its area, volume and openings.
// Every edit is one controller call; values are refreshed in place when the document changes, so a
// field keeps its focus and typed text across commits.
#pragma once

#include "KelvoCAD/model/Wand.hpp"
#include "KelvoCADAppLib/inspectors/ElementInspektor.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"

#include <string>

namespace kelvo::app {

class WandtypSektion;

namespace WandInspektorRechnung {

// The direction from start to end in degrees in [0, 360), as the active user system shows it.
double anzeigeWinkel(const cad::CADWerkzeugController& controller, const cad::Wand& wand);
// Turns the wall about its start by the difference to the typed display angle; nothing for a missing
// wall or a difference of whole turns.
void setzeWinkel(cad::CADWerkzeugController& controller, const UUID& wand, double anzeigeGrad);
// Gross side area and volume of the axis length, e.g. "10,00 m²" and "2,40 m³".
QString flaecheText(const cad::Wand& wand);
QString volumenText(const cad::Wand& wand);

} // namespace WandInspektorRechnung

class WandInspektor : public ElementInspektor<cad::Wand> {
    Q_OBJECT
public:
    WandInspektor(cad::CADWerkzeugController& controller, const cad::Wand& wand, QWidget* parent = nullptr);

    // The wall as it now stands in the document.
    void aktualisiere(const cad::Wand& wand);
    const cad::Wand& wand() const { return element_; }

    MMEingabe* x() const { return x_; }
    MMEingabe* y() const { return y_; }
    MMEingabe* laenge() const { return laenge_; }
    MMEingabe* winkel() const { return winkel_; }
    MMEingabe* geschossZ() const { return geschossZ_; }
    MMEingabe* dicke() const { return dicke_; }
    MMEingabe* hoehe() const { return hoehe_; }
    ui::InspectorSection* dickeSektion() const { return dickeSektion_; }
    ui::InspectorSection* hoeheSektion() const { return hoeheSektion_; }
    WandtypSektion* wandtyp() const { return wandtyp_; }
    ui::KelvoSelectRow* ausrichtung() const { return ausrichtung_; }
    // The cut-style choice: "vollwand", "leicht", "daemmung" or "eigen".
    ui::KelvoSelectRow* stil() const { return stil_; }
    // Shown only while the choice reads "eigen".
    ui::KelvoSelectRow* muster() const { return muster_; }
    ui::KelvoValueRow* flaeche() const { return flaeche_; }
    ui::KelvoValueRow* volumen() const { return volumen_; }
    ui::KelvoValueRow* oeffnungen() const { return oeffnungen_; }

private:
    void werteZeigen();
    std::string stilGelesen() const;
    void musterZeileBauen();

    InspektorZahlZeilen<cad::Wand> zahlZeilen_;
    MMEingabe* x_;
    MMEingabe* y_;
    MMEingabe* laenge_;
    MMEingabe* winkel_;
    MMEingabe* geschossZ_;
    MMEingabe* dicke_;
    MMEingabe* hoehe_;
    ui::InspectorSection* dickeSektion_;
    ui::InspectorSection* hoeheSektion_;
    WandtypSektion* wandtyp_;
    ui::KelvoSelectRow* ausrichtung_;
    ui::KelvoSelectRow* stil_;
    ui::KelvoSelectRow* muster_ = nullptr;
    QWidget* stilInhalt_;
    std::string musterSignatur_;
    ui::KelvoValueRow* flaeche_;
    ui::KelvoValueRow* volumen_;
    ui::KelvoValueRow* oeffnungen_;
};

} // namespace kelvo::app
