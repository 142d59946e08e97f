/*
 * Shows a polyline's height, closed state and length in one section. Height and closed state are
 * editable rows built from the polyline's field tables, while the length is computed from the
 * geometry and only displayed. A refresh writes new values into the same widgets.
 */
#include "KelvoCADAppLib/inspectors/PolylinienInspektor.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/inspectors/BogenInspektor.hpp"
#include "KelvoCADAppLib/inspectors/InspektorWahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoSchalter.hpp"
#include "KelvoUI/qt/controls/KelvoToggleRow.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"

#include <QVBoxLayout>

namespace kelvo::app {

using cad::CADPolylinie;
using cad::CADWerkzeugController;

PolylinienInspektor::PolylinienInspektor(CADWerkzeugController& controller, const CADPolylinie& polylinie,
                                         QWidget* parent)
    : ElementInspektor(controller, polylinie, parent) {
    z_ = inspektorZahlZeile(controller, polylinie, cad::zahlFeldMit(cad::polylinieZahlFelder(), "z"));
    geschlossen_ = inspektorWahlSchalter(controller, polylinie,
                                         cad::wahlFeldMit(cad::polylinieWahlFelder(), "geschlossen"));
    geschlossen_->schalter()->setAccessibleName(inspektorText("cad.inspektor.geschlossen.ax"));
    laenge_ =
        new ui::KelvoValueRow(inspektorText("cad.inspektor.laenge"), ganzeMillimeter(polylinie.laenge()));

    auto* inhalt = new QWidget;
    // The layout makes the three rows children of inhalt, which then goes into the section as a
    // single widget.
    auto* zeilen = new QVBoxLayout(inhalt);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->setSpacing(6);
    zeilen->addWidget(z_);
    zeilen->addWidget(geschlossen_);
    zeilen->addWidget(laenge_);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(
        new ui::InspectorSection(inspektorText("cad.inspektor.polylinie"), true, "", nullptr, inhalt));
    stapel->addStretch(1);
}

// Each row is refreshed singly, so a row added in the constructor needs its own line here.
void PolylinienInspektor::aktualisiere(const CADPolylinie& polylinie) {
    element_ = polylinie;
    // setWert replaces the shown number even while the user is typing.
    z_->setWert(polylinie.z);
    // The state is read through the same table entry that built the switch, so both use the same
    // choice numbering.
    zeigeWahl(*geschlossen_, cad::wahlFeldMit(cad::polylinieWahlFelder(), "geschlossen").lies(polylinie));
    laenge_->setValue(ganzeMillimeter(polylinie.laenge()));
}

} // namespace kelvo::app
