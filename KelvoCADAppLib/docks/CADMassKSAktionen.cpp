/*
 * Borrows the coordinate-system controls of a complete but hidden settings row and lays them out
 * centred on their own. The row still holds the pointers and the subscription, so it goes on
 * updating and relabelling the controls after they have moved.
 */
#include "KelvoCADAppLib/docks/CADMassKSAktionen.hpp"

#include "KelvoCADAppLib/docks/CADMassHomeSteuerung.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace kelvo::app {

// Both coordinate-system flags must stay true: without them the row returns null for the parts
// taken below.
CADMassKSAktionen::CADMassKSAktionen(cad::CADWerkzeugController& controller, QWidget* parent)
    : QWidget(parent)
    // The full row keeps the bindings; only its coordinate-system parts are shown here.
    , steuerung_(new CADMassHomeSteuerung(controller, true, true, true, this)) {
    steuerung_->hide();
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(9);
    auto* wahl = new QHBoxLayout;
    wahl->setSpacing(4);
    // Adding a part here takes it out of the row's layout; it becomes a child of this widget when
    // zeile receives the group, so the hidden row no longer hides it.
    wahl->addWidget(steuerung_->ksBeschriftung(), 0, Qt::AlignVCenter);
    wahl->addWidget(steuerung_->ksWahl(), 0, Qt::AlignVCenter);
    auto* aktionen = new QHBoxLayout;
    aktionen->setSpacing(4);
    for (auto* b : {steuerung_->ursprungHier(), steuerung_->achseAnWand(), steuerung_->ksZuruecksetzen()})
        aktionen->addWidget(b, 0, Qt::AlignVCenter);
    zeile->addStretch(1);
    zeile->addLayout(wahl);
    zeile->addLayout(aktionen);
    zeile->addStretch(1);
}

} // namespace kelvo::app
