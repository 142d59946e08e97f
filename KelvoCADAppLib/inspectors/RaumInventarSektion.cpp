#include "KelvoCADAppLib/inspectors/RaumInventarSektion.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADInventarEintrag.hpp"
#include "KelvoCAD/records/CADInventarVerzeichnis.hpp"
#include "KelvoCADAppLib/inspectors/InventarEintragBlatt.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo::app {

using cad::CADWerkzeugController;
using cad::Raum;

RaumInventarSektion::RaumInventarSektion(CADWerkzeugController& controller, const Raum& raum, QWidget* parent)
    : RaumListenSektionMitBlatt(controller, raum, "cad.bauakte.inventar.titel",
                                "cad.bauakte.inventar.hinzufuegen", parent) {
    listeBauen();
}

void RaumInventarSektion::listeBauen() {
    const auto eintraege = cad::CADInventarVerzeichnis::eintraege(controller_.dokument(), raum_.id);
    std::string signatur;
    for (const auto& e : eintraege)
        signatur += e.id.uuidString() + std::to_string(e.menge) + std::string(cad::text(e.zustand)) + '\x1f' +
                    e.bezeichnung + '\x1e';
    if (!zeilenNeu(signatur, eintraege.empty(), "cad.bauakte.inventar.keine")) return;
    CADWerkzeugController* c = &controller_;
    for (const auto& e : eintraege) {
        auto* reihe = neueZeile();
        auto* name = new QLabel(QString::fromStdString(e.bezeichnung));
        name->setTextFormat(Qt::PlainText);
        reihe->addWidget(name);
        reihe->addWidget(nebentext(QStringLiteral("×") + QString::number(e.menge) + QStringLiteral(" · ") +
                                   inspektorText(cad::anzeigeSchluessel(e.zustand))));
        reihe->addStretch(1);
        const UUID id = e.id;
        reihe->addWidget(
            entfernenKnopf("cad.bauakte.inventar.entfernen.ax", [c, id] { c->inventarEntfernen(id); }));
    }
}

} // namespace kelvo::app
