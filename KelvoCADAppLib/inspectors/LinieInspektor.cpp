/*
 * Shows a line's height and length as two number rows taken from the line's field table. Entries
 * go straight from the rows to the controller, while aktualisiere brings model changes back into
 * them.
 */
#include "KelvoCADAppLib/inspectors/LinieInspektor.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"

#include <QVBoxLayout>

#include <cmath>

namespace kelvo::app {

using cad::CADLinie;
using cad::CADWerkzeugController;

LinieInspektor::LinieInspektor(CADWerkzeugController& controller, const CADLinie& linie, QWidget* parent)
    : ElementInspektor(controller, linie, parent) {
    // The rows keep pointers to the table's static entries, so this local may go out of scope.
    const auto felder = cad::linieZahlFelder();
    z_ = inspektorZahlZeile(controller, linie, cad::zahlFeldMit(felder, "z"));
    laenge_ = inspektorZahlZeile(controller, linie, cad::zahlFeldMit(felder, "laenge"));
    auto* inhalt = new QWidget;
    auto* zeilen = new QVBoxLayout(inhalt);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->setSpacing(6);
    zeilen->addWidget(z_);
    zeilen->addWidget(laenge_);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(
        new ui::InspectorSection(inspektorText("cad.inspektor.linie"), true, "", nullptr, inhalt));
    // Takes up the spare height so that the section stays at the top.
    stapel->addStretch(1);
}

void LinieInspektor::aktualisiere(const CADLinie& linie) {
    element_ = linie;
    z_->setWert(linie.z);
    // The length follows from the line's geometry, so it can change without a length having been
    // entered.
    laenge_->setWert(linie.laenge());
}

} // namespace kelvo::app
