/*
 * Builds a switch row per snap target and ties it to the controller both ways: a toggle switches
 * the target there, and an announced change sets the rows again.
 */
#include "KelvoCADAppLib/docks/CADFangZielListe.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/controls/KelvoToggleRow.hpp"

#include <QMetaObject>
#include <QVBoxLayout>

#include <string>

namespace kelvo::app {

CADFangZielListe::CADFangZielListe(cad::CADWerkzeugController& controller, QWidget* parent)
    : QWidget(parent)
    , controller_(controller) {
    setObjectName(QStringLiteral("fangZielListe"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(6, 6, 6, 6);
    spalte->setSpacing(2);
    setMinimumWidth(220);
    auto* c = &controller_;
    for (const auto regel : reihenfolge) {
        // The label's key ends in the rule's own text, so each rule listed needs an entry under
        // that key.
        const auto schluessel = "cad.fang.ziel." + std::string(cad::text(regel));
        auto* zeile =
            new ui::KelvoToggleRow(werkzeugText(schluessel), c->istFangZielAn(regel), std::nullopt, this);
        connect(zeile, &ui::KelvoToggleRow::toggled, this,
                [c, regel](bool an) { c->fangZielSchalten(regel, an); });
        spalte->addWidget(zeile, 0, Qt::AlignLeft);
        zeilen_.push_back(zeile);
    }
    // Queued, so the rows are read on a later turn, when the announced change has been made.
    abo_ = controller_.beobachteAenderungen([this](const std::uint64_t&) {
        QMetaObject::invokeMethod(this, &CADFangZielListe::aktualisieren, Qt::QueuedConnection);
    });
}

void CADFangZielListe::aktualisieren() {
    // Row i belongs to rule i, as the constructor added them in this order.
    for (std::size_t i = 0; i < reihenfolge.size(); ++i)
        zeilen_[i]->setOn(controller_.istFangZielAn(reihenfolge[i]));
}

} // namespace kelvo::app
