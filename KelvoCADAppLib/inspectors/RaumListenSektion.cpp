#include "KelvoCADAppLib/inspectors/RaumListenSektion.hpp"

#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo::app {

RaumListenSektion::RaumListenSektion(cad::CADWerkzeugController& controller, const cad::Raum& raum,
                                     const char* titelSchluessel, const char* hinzufuegenSchluessel,
                                     QWidget* parent)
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
    hinzufuegen_ = new QPushButton(inspektorText(hinzufuegenSchluessel));
    hinzufuegen_->setObjectName(QString::fromLatin1(hinzufuegenSchluessel));
    spalte->addWidget(hinzufuegen_);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(new ui::InspectorSection(inspektorText(titelSchluessel), true, "", nullptr, inhalt));
}

void RaumListenSektion::aktualisiere(const cad::Raum& raum) {
    raum_ = raum;
    listeBauen();
}

bool RaumListenSektion::zeilenNeu(const std::string& signatur, bool leer, const char* leerSchluessel) {
    if (signatur == signatur_ && zeilen_->count() > 0) return false;
    signatur_ = signatur;
    while (auto* eintrag = zeilen_->takeAt(0)) {
        if (auto* w = eintrag->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete eintrag;
    }
    if (leer) zeilen_->addWidget(nebentext(inspektorText(leerSchluessel)));
    return !leer;
}

QHBoxLayout* RaumListenSektion::neueZeile() {
    auto* zeile = new QWidget;
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    zeilen_->addWidget(zeile);
    return reihe;
}

QPushButton* RaumListenSektion::entfernenKnopf(const char* axSchluessel, std::function<void()> entfernen) {
    auto* knopf = new QPushButton(inspektorText("cad.bauakte.entfernen"));
    knopf->setObjectName(QStringLiteral("cad.bauakte.entfernen"));
    knopf->setAccessibleName(inspektorText(axSchluessel));
    connect(knopf, &QPushButton::clicked, this, std::move(entfernen));
    return knopf;
}

} // namespace kelvo::app
