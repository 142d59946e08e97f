// The inspector of one selected roof: name, form, half-hip inset, pitch, eaves height, overhang,
// length, width and direction as rows, its area, volume, ridge height and living-area share as
// read-outs, delete, and below them the roof's dormers, gables and roof windows. Every edit is one
// controller call; the controller clamps the roof and records a step only for a real change.
#pragma once

#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCADAppLib/inspectors/ElementInspektor.hpp"

namespace kelvo::app {

class DachAnbautenSektion;

namespace DachInspektorRechnung {

// The form rule: a half-hip roof without an inset gets min(min(laenge, breite) / 2, 1000); every other
// form loses its inset; a stored inset stays.
void formSetzen(cad::CADDach& dach, cad::CADDach::Form form);
// "97,46 m²", "12,30 m³", "3301 mm", "60,12 m²": fixed decimals, a decimal comma in every language.
QString flaecheText(const cad::CADDach& dach);
QString volumenText(const cad::CADDach& dach);
QString firsthoeheText(const cad::CADDach& dach);
QString woflvText(const cad::CADDach& dach);
// The localised title of a form ("cad.dach.form.<case>").
QString formTitel(cad::CADDach::Form form);

} // namespace DachInspektorRechnung

class DachInspektor : public ElementInspektor<cad::CADDach> {
    Q_OBJECT
public:
    DachInspektor(cad::CADWerkzeugController& controller, const cad::CADDach& dach,
                  QWidget* parent = nullptr);

    // The roof as it now stands in the document.
    void aktualisiere(const cad::CADDach& dach);
    const cad::CADDach& dach() const { return element_; }

    ui::InspectorSection* sektion() const { return sektion_; }
    CommitTextField* name() const { return name_; }
    // Tagged with the case names.
    ui::KelvoSelectRow* form() const { return form_; }
    // Visible only while the stored form is krueppelwalm.
    MMEingabe* einzug() const { return einzug_; }
    MMEingabe* neigung() const { return neigung_; }
    MMEingabe* traufhoehe() const { return traufhoehe_; }
    MMEingabe* ueberstand() const { return ueberstand_; }
    MMEingabe* laenge() const { return laenge_; }
    MMEingabe* breite() const { return breite_; }
    MMEingabe* winkel() const { return winkel_; }
    ui::KelvoValueRow* flaeche() const { return flaeche_; }
    ui::KelvoValueRow* volumen() const { return volumen_; }
    ui::KelvoValueRow* firsthoehe() const { return firsthoehe_; }
    ui::KelvoValueRow* woflv() const { return woflv_; }
    QPushButton* loeschen() const { return loeschen_; }
    DachAnbautenSektion* anbauten() const { return anbauten_; }

private:
    void werteZeigen();

    ui::InspectorSection* sektion_;
    CommitTextField* name_;
    ui::KelvoSelectRow* form_;
    MMEingabe* einzug_;
    MMEingabe* neigung_;
    MMEingabe* traufhoehe_;
    MMEingabe* ueberstand_;
    MMEingabe* laenge_;
    MMEingabe* breite_;
    MMEingabe* winkel_;
    ui::KelvoValueRow* flaeche_;
    ui::KelvoValueRow* volumen_;
    ui::KelvoValueRow* firsthoehe_;
    ui::KelvoValueRow* woflv_;
    QPushButton* loeschen_;
    DachAnbautenSektion* anbauten_;
};

} // namespace kelvo::app
