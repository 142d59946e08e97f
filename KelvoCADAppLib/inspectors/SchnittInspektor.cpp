#include "KelvoCADAppLib/inspectors/SchnittInspektor.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADAnsichten.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADSchnittAnsicht.hpp"
#include "KelvoCAD/plan/CADAnsichtBlaetter.hpp"
#include "KelvoCADAppLib/inspectors/CommitTextField.hpp"
#include "KelvoCADAppLib/inspectors/FestKommaText.hpp"
#include "KelvoCADAppLib/inspectors/InspektorAufbau.hpp"
#include "KelvoCADAppLib/inspectors/InspektorWahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoCADAppLib/text/SprachZahl.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoToggleRow.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"

#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

namespace kelvo::app {

using cad::CADSchnitt;
using cad::CADWerkzeugController;

namespace SchnittInspektorRechnung {

QString laengeText(double laengeMm) {
    // std::round takes halves away from zero; the whole number is printed without grouping.
    return QString::fromStdString(festText(std::round(laengeMm), 0)) + QLatin1Char(' ') + mmSuffix();
}

} // namespace SchnittInspektorRechnung

SchnittInspektor::SchnittInspektor(CADWerkzeugController& controller, const CADSchnitt& schnitt,
                                   QWidget* parent)
    : ElementInspektor(controller, schnitt, parent) {
    const auto [aussen, inhalt, spalte] = InspektorAufbau::rahmen(this);

    const UUID id = schnitt.id;
    CADWerkzeugController* c = &controller_;
    const auto setze = [c, id](std::function<void(CADSchnitt&)> aenderung) {
        c->aktualisiereSchnitt(id, aenderung);
    };
    // The controller trims the name and refuses a blank one.
    name_ = new CommitTextField(
        inspektorText("cad.schnitt.name"), QString::fromStdString(schnitt.name),
        [setze](const QString& text) { setze([n = text.toStdString()](CADSchnitt& s) { s.name = n; }); },
        std::nullopt);
    // Each coordinate row changes one value of one end point.
    const auto koordinate = [&](std::string_view option) {
        return inspektorZahlZeile(controller_, schnitt, cad::zahlFeldMit(cad::schnittZahlFelder(), option));
    };
    x1_ = koordinate("x1");
    y1_ = koordinate("y1");
    x2_ = koordinate("x2");
    y2_ = koordinate("y2");
    blickLinks_ =
        inspektorWahlSchalter(controller_, schnitt, cad::wahlFeldMit(cad::schnittWahlFelder(), "blick"));
    laenge_ = new ui::KelvoValueRow(inspektorText("cad.schnitt.laenge"), QString());
    schneidet_ = new ui::KelvoValueRow(inspektorText("cad.schnitt.schneidet"), QString());
    planAnlegen_ = InspektorAufbau::knopf("cad.schnitt.planAnlegen");
    connect(planAnlegen_, &QPushButton::clicked, this,
            [c, id] { cad::CADAnsichtBlaetter::schnittPlanAnlegen(*c, id); });
    auto* grund =
        new ui::KelvoThemaText(inspektorText("cad.schnitt.planGrund"), ui::DesignTokens::Typography::caption,
                               ui::KelvoThemaText::Rolle::textSecondary);
    grund->setWordWrap(true);
    planGrund_ = grund;
    loeschen_ = InspektorAufbau::knopf("cad.schnitt.loeschen");
    connect(loeschen_, &QPushButton::clicked, this, [c, id] { c->loescheSchnitt(id); });

    for (QWidget* zeile : std::initializer_list<QWidget*>{name_, x1_, y1_, x2_, y2_, blickLinks_, laenge_,
                                                          schneidet_, planAnlegen_, planGrund_, loeschen_})
        spalte->addWidget(zeile);
    sektion_ = new ui::InspectorSection(inspektorText("cad.inspektor.schnitt"), true, "", nullptr, inhalt);
    aussen->addWidget(sektion_);
    werteZeigen();
}

void SchnittInspektor::aktualisiere(const CADSchnitt& schnitt) {
    element_ = schnitt;
    name_->setWert(QString::fromStdString(schnitt.name));
    x1_->setWert(schnitt.start.x);
    y1_->setWert(schnitt.start.y);
    x2_->setWert(schnitt.ende.x);
    y2_->setWert(schnitt.ende.y);
    zeigeWahl(*blickLinks_, cad::wahlFeldMit(cad::schnittWahlFelder(), "blick").lies(schnitt));
    werteZeigen();
}

void SchnittInspektor::werteZeigen() {
    laenge_->setValue(SchnittInspektorRechnung::laengeText(element_.laenge()));
    // What the line cuts depends on the walls and storeys too: read from the current document.
    const cad::CADSchnittAnsicht ansicht =
        cad::CADAnsichten::schnittAnsicht(controller_.dokument(), element_);
    schneidet_->setValue(inspektorText(
        "cad.schnitt.schneidetWerte", anzahlText("cad.anzahl.waende", std::int64_t(ansicht.waende.size())),
        anzahlText("cad.anzahl.oeffnungen", std::int64_t(ansicht.oeffnungen.size())),
        anzahlText("cad.anzahl.decken", std::int64_t(ansicht.decken.size()))));
    planAnlegen_->setEnabled(!ansicht.schneidetNichts());
    planGrund_->setVisible(ansicht.schneidetNichts());
}

} // namespace kelvo::app
