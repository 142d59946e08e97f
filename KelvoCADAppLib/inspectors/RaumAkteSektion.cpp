#include "KelvoCADAppLib/inspectors/RaumAkteSektion.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/inspectors/AkteEintragBlatt.hpp"
#include "KelvoCADAppLib/inspectors/InspektorTexte.hpp"
#include "KelvoCAD/model/CADAktenEintrag.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoCAD/records/CADAktenVerzeichnis.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo::app {

using cad::CADAktenEintrag;
using cad::CADAktenStatus;
using cad::CADWerkzeugController;
using cad::Raum;

RaumAkteSektion::RaumAkteSektion(CADWerkzeugController& controller, const Raum& raum, QWidget* parent)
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
    hinzufuegen_ = new QPushButton(inspektorText("cad.bauakte.akte.hinzufuegen"));
    hinzufuegen_->setObjectName(QStringLiteral("cad.bauakte.akte.hinzufuegen"));
    connect(hinzufuegen_, &QPushButton::clicked, this, &RaumAkteSektion::blattOeffnen);
    spalte->addWidget(hinzufuegen_);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(
        new ui::InspectorSection(inspektorText("cad.bauakte.akte.titel"), true, "", nullptr, inhalt));
    listeBauen();
}

AkteEintragBlatt* RaumAkteSektion::blatt() const {
    return blatt_;
}

void RaumAkteSektion::blattOeffnen() {
    if (blatt_) return;
    blatt_ = new AkteEintragBlatt(controller_, raum_, this);
    blatt_->open();
}

void RaumAkteSektion::aktualisiere(const Raum& raum) {
    raum_ = raum;
    listeBauen();
}

void RaumAkteSektion::listeBauen() {
    const auto eintraege = cad::CADAktenVerzeichnis::eintraege(controller_.dokument(), raum_.id);
    std::string signatur;
    for (const auto& e : eintraege)
        signatur += e.id.uuidString() + e.datum + std::string(cad::text(e.typ)) +
                    std::string(cad::text(e.status)) + '\x1f' + e.text + '\x1e';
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
        zeilen_->addWidget(nebentext(inspektorText("cad.bauakte.akte.keine")));
        return;
    }
    CADWerkzeugController* c = &controller_;
    for (const auto& e : eintraege) {
        auto* zeile = new QWidget;
        auto* reihe = new QHBoxLayout(zeile);
        reihe->setContentsMargins(0, 0, 0, 0);
        reihe->setAlignment(Qt::AlignTop);
        auto* links = new QVBoxLayout;
        links->setSpacing(2);
        links->addWidget(nebentext(QString::fromStdString(e.datum) + QStringLiteral(" · ") +
                                   inspektorText(cad::anzeigeSchluessel(e.typ))));
        auto* text = new QLabel(e.text.empty() ? QStringLiteral("—") : QString::fromStdString(e.text));
        text->setWordWrap(true);
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 2);
        links->addWidget(text);
        reihe->addLayout(links, 1);
        const bool offen = e.status == CADAktenStatus::offen;
        auto* status = new QPushButton(
            inspektorText(offen ? "cad.bauakte.akte.offen" : "cad.bauakte.akte.erledigtKnopf"));
        status->setObjectName(QStringLiteral("aktenStatus"));
        status->setAccessibleName(inspektorText("cad.bauakte.akte.statusWechseln.ax"));
        const UUID id = e.id;
        connect(status, &QPushButton::clicked, this, [c, id] {
            c->aktenEintragAktualisieren(id, [](CADAktenEintrag& a) {
                a.status =
                    a.status == CADAktenStatus::offen ? CADAktenStatus::erledigt : CADAktenStatus::offen;
            });
        });
        reihe->addWidget(status, 0, Qt::AlignTop);
        auto* entfernen = new QPushButton(inspektorText("cad.bauakte.entfernen"));
        entfernen->setObjectName(QStringLiteral("cad.bauakte.entfernen"));
        entfernen->setAccessibleName(inspektorText("cad.bauakte.akte.entfernen.ax"));
        connect(entfernen, &QPushButton::clicked, this, [c, id] { c->aktenEintragEntfernen(id); });
        reihe->addWidget(entfernen, 0, Qt::AlignTop);
        zeilen_->addWidget(zeile);
    }
}

} // namespace kelvo::app
