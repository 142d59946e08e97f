/*
 * Lists the record entries of one room, each with date, kind, text, a status button and a remove
 * button. The list is rebuilt from the document only when a signature of its entries calls for it.
 * Buttons change nothing in the rows themselves; they call the controller with the entry's id.
 */
#include "KelvoCADAppLib/inspectors/RaumAkteSektion.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADAktenEintrag.hpp"
#include "KelvoCAD/records/CADAktenVerzeichnis.hpp"
#include "KelvoCADAppLib/inspectors/AkteEintragBlatt.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"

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
    : RaumListenSektionMitBlatt(controller, raum, "cad.bauakte.akte.titel", "cad.bauakte.akte.hinzufuegen",
                                parent) {
    listeBauen();
}

void RaumAkteSektion::listeBauen() {
    const auto eintraege = cad::CADAktenVerzeichnis::eintraege(controller_.dokument(), raum_.id);
    std::string signatur;
    // Whatever a row displays must go into the signature, or a change to it alone would go
    // unnoticed. The control characters set the free text apart from the fields around it.
    for (const auto& e : eintraege)
        signatur += e.id.uuidString() + e.datum + std::string(cad::text(e.typ)) +
                    std::string(cad::text(e.status)) + '\x1f' + e.text + '\x1e';
    // The empty case passes through here too, with the key of the text for a room without entries.
    if (!zeilenNeu(signatur, eintraege.empty(), "cad.bauakte.akte.keine")) return;
    CADWerkzeugController* c = &controller_;
    for (const auto& e : eintraege) {
        auto* reihe = neueZeile();
        reihe->setAlignment(Qt::AlignTop);
        auto* links = new QVBoxLayout;
        links->setSpacing(2);
        links->addWidget(nebentext(QString::fromStdString(e.datum) + QStringLiteral(" · ") +
                                   inspektorText(cad::anzeigeSchluessel(e.typ))));
        auto* text = new QLabel(e.text.empty() ? QStringLiteral("—") : QString::fromStdString(e.text));
        // Typed markup such as "<b>" appears literally instead of being rendered.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        // Limits the text to two lines: a line spacing of 16 gives 34 pixels, and longer text is
        // cut off.
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 2);
        links->addWidget(text);
        reihe->addLayout(links, 1);
        const bool offen = e.status == CADAktenStatus::offen;
        auto* status = new QPushButton(
            inspektorText(offen ? "cad.bauakte.akte.offen" : "cad.bauakte.akte.erledigtKnopf"));
        status->setObjectName(QStringLiteral("aktenStatus"));
        status->setAccessibleName(inspektorText("cad.bauakte.akte.statusWechseln.ax"));
        // Copied because e belongs to a local list that is gone by the time a button is clicked.
        const UUID id = e.id;
        connect(status, &QPushButton::clicked, this, [c, id] {
            c->aktenEintragAktualisieren(id, [](CADAktenEintrag& a) {
                // Toggles the status found at the time of the click, not the one the row was built
                // with.
                a.status =
                    a.status == CADAktenStatus::offen ? CADAktenStatus::erledigt : CADAktenStatus::offen;
            });
        });
        reihe->addWidget(status, 0, Qt::AlignTop);
        reihe->addWidget(
            entfernenKnopf("cad.bauakte.akte.entfernen.ax", [c, id] { c->aktenEintragEntfernen(id); }), 0,
            Qt::AlignTop);
    }
}

} // namespace kelvo::app
