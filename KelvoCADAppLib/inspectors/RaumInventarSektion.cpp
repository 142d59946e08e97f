#include "KelvoCADAppLib/inspectors/RaumInventarSektion.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/inspectors/InspektorTexte.hpp"
#include "KelvoCADAppLib/inspectors/InventarEintragBlatt.hpp"
#include "KelvoCAD/model/CADInventarEintrag.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoCAD/records/CADInventarVerzeichnis.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo::app {

using cad::CADWerkzeugController;
using cad::Raum;

RaumInventarSektion::RaumInventarSektion(CADWerkzeugController& controller, const Raum& raum, QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , raum_(raum) {
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(6, 0, 6, 0);
    spalte->setSpacing(6);
    liste_ = new QWidget;
    zeilen_ = new QVBoxLayout(liste_);
    zeilen_->setContentsMargins(0, 0, 0, 0);
    zeilen_->setSpacing(4);
    spalte->addWidget(liste_);
    hinzufuegen_ = new QPushButton(inspektorText("cad.bauakte.inventar.hinzufuegen"));
    hinzufuegen_->setObjectName(QStringLiteral("cad.bauakte.inventar.hinzufuegen"));
    connect(hinzufuegen_, &QPushButton::clicked, this, &RaumInventarSektion::blattOeffnen);
    spalte->addWidget(hinzufuegen_);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(
        new ui::InspectorSection(inspektorText("cad.bauakte.inventar.titel"), true, "", nullptr, inhalt));
    listeBauen();
}

InventarEintragBlatt* RaumInventarSektion::blatt() const {
    return blatt_;
}

void RaumInventarSektion::blattOeffnen() {
    if (blatt_) return;
    blatt_ = new InventarEintragBlatt(controller_, raum_, this);
    blatt_->open();
}

void RaumInventarSektion::aktualisiere(const Raum& raum) {
    raum_ = raum;
    listeBauen();
}

void RaumInventarSektion::listeBauen() {
    const auto eintraege = cad::CADInventarVerzeichnis::eintraege(controller_.dokument(), raum_.id);
    std::string signatur;
    for (const auto& e : eintraege)
        signatur += e.id.uuidString() + std::to_string(e.menge) + std::string(cad::text(e.zustand)) + '\x1f' +
                    e.bezeichnung + '\x1e';
    if (signatur == signatur_ && zeilen_->count() > 0) return;
    signatur_ = signatur;
    while (auto* eintrag = zeilen_->takeAt(0)) {
        if (auto* w = eintrag->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete eintrag;
    }
    if (eintraege.empty()) {
        zeilen_->addWidget(nebentext(inspektorText("cad.bauakte.inventar.keine")));
        return;
    }
    CADWerkzeugController* c = &controller_;
    for (const auto& e : eintraege) {
        auto* zeile = new QWidget;
        auto* reihe = new QHBoxLayout(zeile);
        reihe->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(QString::fromStdString(e.bezeichnung));
        reihe->addWidget(name);
        reihe->addWidget(nebentext(QStringLiteral("×") + QString::number(e.menge) + QStringLiteral(" · ") +
                                   inspektorText(cad::anzeigeSchluessel(e.zustand))));
        reihe->addStretch(1);
        auto* entfernen = new QPushButton(inspektorText("cad.bauakte.entfernen"));
        entfernen->setObjectName(QStringLiteral("cad.bauakte.entfernen"));
        entfernen->setAccessibleName(inspektorText("cad.bauakte.inventar.entfernen.ax"));
        const UUID id = e.id;
        connect(entfernen, &QPushButton::clicked, this, [c, id] { c->inventarEntfernen(id); });
        reihe->addWidget(entfernen);
        zeilen_->addWidget(zeile);
    }
}

} // namespace kelvo::app
