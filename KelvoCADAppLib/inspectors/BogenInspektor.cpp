/*
 * Shows an arc's radius, height and length and offers two buttons that dimension it. The two
 * number rows are editable and built from the shared field table; the length is derived from the
 * arc and read-only. The constructor builds everything once, and aktualisiere refreshes the three
 * values in place.
 */
#include "KelvoCADAppLib/inspectors/BogenInspektor.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kelvo::app {

using cad::CADBogen;
using cad::CADWerkzeugController;

// A quarter circle of radius 1000 is 1570.796 long and reads 1570, not 1571. Infinite and NaN
// values become 0 before the cast, which would be undefined for them. The integer also drops the
// sign of a negative zero: -0.4 shows as 0.
QString ganzeMillimeter(double mm) {
    const double ganz = std::trunc(mm);
    return QString::number(static_cast<long long>(std::isfinite(ganz) ? ganz : 0)) + QLatin1Char(' ') +
           mmSuffix();
}

BogenInspektor::BogenInspektor(CADWerkzeugController& controller, const CADBogen& bogen, QWidget* parent)
    : ElementInspektor(controller, bogen, parent) {
    const UUID id = bogen.id;
    CADWerkzeugController* c = &controller;
    const auto felder = cad::bogenZahlFelder();
    radius_ = inspektorZahlZeile(controller, bogen, cad::zahlFeldMit(felder, "radius"));
    z_ = inspektorZahlZeile(controller, bogen, cad::zahlFeldMit(felder, "z"));
    bogenlaenge_ = new ui::KelvoValueRow(inspektorText("cad.inspektor.bogenlaenge"),
                                         ganzeMillimeter(bogen.bogenlaenge()));
    // The helper itself captures by reference and is used only within this constructor; the click
    // handler outlives it and therefore captures controller pointer, id and kind by value.
    const auto knopf = [&](const char* schluessel, cad::BemassungsArt art) {
        auto* k = new QPushButton(inspektorText(schluessel));
        k->setObjectName(QString::fromLatin1(schluessel));
        connect(k, &QPushButton::clicked, this, [c, id, art] { c->bogenBemassen(id, art, 45); });
        return k;
    };
    radiusBemassen_ = knopf("cad.bemassung.radiusAnlegen", cad::BemassungsArt::radius);
    durchmesserBemassen_ = knopf("cad.bemassung.durchmesserAnlegen", cad::BemassungsArt::durchmesser);

    auto* inhalt = new QWidget;
    auto* zeilen = new QVBoxLayout(inhalt);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->setSpacing(6);
    // The casts give the list one element type; the three rows are of different classes, from
    // which it could not be deduced.
    for (QWidget* w :
         {static_cast<QWidget*>(radius_), static_cast<QWidget*>(z_), static_cast<QWidget*>(bogenlaenge_)})
        zeilen->addWidget(w);
    // Each button 6 in from the column's sides.
    for (QPushButton* k : {radiusBemassen_, durchmesserBemassen_}) {
        auto* rand = new QHBoxLayout;
        rand->setContentsMargins(6, 0, 6, 0);
        rand->addWidget(k);
        zeilen->addLayout(rand);
    }
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(
        new ui::InspectorSection(inspektorText("cad.inspektor.bogen"), true, "", nullptr, inhalt));
    stapel->addStretch(1);
}

// The buttons need no refresh, since they hold only the id and the arc is looked up by it on each
// click.
void BogenInspektor::aktualisiere(const CADBogen& bogen) {
    element_ = bogen;
    radius_->setWert(bogen.radius);
    z_->setWert(bogen.z);
    bogenlaenge_->setValue(ganzeMillimeter(bogen.bogenlaenge()));
}

} // namespace kelvo::app
