#include "KelvoCADAppLib/inspectors/CADMehrfachAuswahlZusammenfassung.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo::app {

CADMehrfachAuswahlZusammenfassung::CADMehrfachAuswahlZusammenfassung(cad::CADWerkzeugController& controller,
                                                                     QWidget* parent)
    : QWidget(parent) {
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);
    spalte->addWidget(new ui::SidebarEmptyState(inspektorText("cad.inspektor.mehrfach.hinweis")));
    auto* knoepfe = new QWidget;
    auto* reihe = new QHBoxLayout(knoepfe);
    reihe->setContentsMargins(6, 0, 6, 0);
    reihe->setSpacing(10);
    duplizieren_ = new QPushButton(inspektorText("cad.kontext.baueil.duplizieren"));
    loeschen_ = new QPushButton(inspektorText("cad.kontext.wand.loeschen"));
    for (QPushButton* k : {duplizieren_, loeschen_}) {
        k->setAccessibleName(k->text());
        reihe->addWidget(k, 0, Qt::AlignVCenter);
    }
    reihe->addStretch(1);
    spalte->addWidget(knoepfe);

    cad::CADWerkzeugController* c = &controller;
    // The copies become the selection; the returned handles are not needed here.
    connect(duplizieren_, &QPushButton::clicked, this, [c] {
        const double g = c->rasterSchrittMm();
        c->dupliziereAuswahlMenge({g, g});
    });
    connect(loeschen_, &QPushButton::clicked, this, [c] { c->loescheAuswahlMenge(); });

    const QString titel =
        inspektorText("cad.inspektor.mehrfach", std::to_string(controller.anzahlAusgewaehlt()));
    sektion_ = new ui::InspectorSection(titel, true, "", nullptr, inhalt, this);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(sektion_);
}

} // namespace kelvo::app
