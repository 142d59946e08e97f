#include "KelvoCADAppLib/inspectors/RaumInspektor.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADRaumFlaechen.hpp"
#include "KelvoCAD/plan/Nutzungsart.hpp"
#include "KelvoCADAppLib/inspectors/CommitTextField.hpp"
#include "KelvoCADAppLib/inspectors/InspektorAufbau.hpp"
#include "KelvoCADAppLib/inspectors/InspektorWahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/inspectors/RaumAkteSektion.hpp"
#include "KelvoCADAppLib/inspectors/RaumFotoSektion.hpp"
#include "KelvoCADAppLib/inspectors/RaumInventarSektion.hpp"
#include "KelvoCADAppLib/text/CADSchriften.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo::app {

using cad::CADWerkzeugController;
using cad::FlaechenErmittlung;
using cad::Raum;

namespace {

QString grenzText(FlaechenErmittlung e) {
    if (e == FlaechenErmittlung::licht) return QString();
    return inspektorText("cad.raumbuch.grenze." + std::string(cad::text(e)));
}

int nutzungsWert(const std::string& nutzung) {
    const auto art = cad::erkenneNutzungsart(nutzung);
    return art ? static_cast<int>(*art) : RaumInspektor::keineNutzung;
}

QString zahl(double wert) {
    return QString::fromStdString(sprachZahl(wert, 2));
}

} // namespace

double RaumInspektor::volumen(const Raum& raum) {
    const double h = raum.gefaelle ? raum.gefaelle->differenzMm / 2 : 0.0;
    return raum.flaecheQuadratmeter() * (raum.lichteHoehe - h) / 1000;
}

QString RaumInspektor::masseText(const Raum& raum) {
    return inspektorText("cad.schritte.raumMasse", zahl(raum.flaecheQuadratmeter()).toStdString(),
                         zahl(raum.umfangMeter()).toStdString(), zahl(volumen(raum)).toStdString());
}

RaumInspektor::RaumInspektor(CADWerkzeugController& controller, const Raum& raum, QWidget* parent)
    : ElementInspektor(controller, raum, parent)
    , zahlZeilen_(controller, cad::raumZahlFelder())
    , textZeilen_(controller, cad::raumTextFelder())
    , wahlZeilen_(controller, cad::raumWahlFelder()) {
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    const UUID id = raum.id;
    CADWerkzeugController* c = &controller_;

    // Name, number, chain, area method and usage; the texts from the room's text table.
    name_ = textZeilen_.zeile(raum, "name", CADFokusZiel{c, cad::CADInspektorFeld::raumName});
    nummer_ = textZeilen_.zeile(raum, "nummer");
    masskette_ = new QPushButton(inspektorText("cad.bemassung.ketteAnlegen"));
    masskette_->setObjectName(QStringLiteral("cad.bemassung.ketteAnlegen"));
    connect(masskette_, &QPushButton::clicked, this, [c, id] { c->raumKetteAnlegen(id); });

    ermittlung_ = wahlZeilen_.menue(raum, "ermittlung");
    grenze_ = new ui::KelvoThemaText(QString(), ui::DesignTokens::Typography::caption,
                                     ui::KelvoThemaText::Rolle::textSecondary);
    grenze_->setWordWrap(true);

    nutzung_ = textZeilen_.zeile(raum, "nutzung");
    std::vector<ui::KelvoAuswahl> arten{{QStringLiteral("—"), keineNutzung}};
    for (const auto& [art, name] : cad::CADEnumTexte<cad::Nutzungsart>::faelle)
        arten.push_back({QString::fromStdString(cad::kuerzel(art)) + QStringLiteral(" · ") +
                             inspektorText(cad::anzeigeSchluessel(art)),
                         static_cast<int>(art)});
    nutzungsart_ = new ui::KelvoSelectRow(inspektorText("cad.inspektor.raum.nutzungsart"), arten,
                                          nutzungsWert(raum.nutzung));
    connect(nutzungsart_, &ui::KelvoSelectRow::selectionChanged, this, [c, id](const QVariant& wert) {
        const int w = wert.toInt();
        const std::string text =
            w == keineNutzung ? std::string() : cad::bezeichnung(static_cast<cad::Nutzungsart>(w));
        c->aktualisiereRaum(id, [text](Raum& r) { r.nutzung = text; });
    });
    bodenbelag_ = textZeilen_.zeile(raum, "bodenbelag");
    stapel->addWidget(
        InspektorAufbau::abschnitt(inspektorText("cad.inspektor.raum"),
                                   InspektorAufbau::spalte({name_, nummer_, masskette_, ermittlung_, grenze_,
                                                            nutzung_, nutzungsart_, bodenbelag_})));

    // Heights.
    // Clear height, storey level and floor offset from the room's field table.
    lichteHoehe_ = zahlZeilen_.zeile(raum, "lichte-hoehe");
    geschossZ_ = zahlZeilen_.zeile(raum, "geschoss-z");
    fussboden_ = zahlZeilen_.zeile(raum, "fussboden");
    hoeheSektion_ = InspektorAufbau::abschnitt(
        inspektorText("cad.schritte.raumHoehe", alltagsMass(raum.lichteHoehe).toStdString()),
        InspektorAufbau::spalte({lichteHoehe_, geschossZ_, fussboden_}));
    stapel->addWidget(hoeheSektion_);

    // Figures.
    masse_ = new ui::SidebarEmptyState(QString());
    flaecheDin277_ = new ui::KelvoValueRow(inspektorText("cad.raumbuch.spalte.flaecheDin277"), QString());
    flaecheWoflv_ = new ui::KelvoValueRow(inspektorText("cad.raumbuch.spalte.flaecheWoflv"), QString());
    stapel->addWidget(
        InspektorAufbau::abschnitt(inspektorText("cad.schritte.masse"),
                                   InspektorAufbau::spalte({masse_, flaecheDin277_, flaecheWoflv_})));

    hinweis_ = new QLabel;
    hinweis_->setTextFormat(Qt::PlainText);
    hinweis_->setWordWrap(true);
    hinweis_->setContentsMargins(6, 0, 6, 0);
    hinweis_->setFont(ui::kelvoFont(CADSchriften::callout));
    QPalette orange = hinweis_->palette();
    orange.setColor(QPalette::WindowText, ui::qColor(ui::PlattformFarben::fuer(ui::kelvoTheme(this)).orange));
    hinweis_->setPalette(orange);
    hinweisSektion_ = InspektorAufbau::abschnitt(inspektorText("cad.inspektor.hinweis"),
                                                 InspektorAufbau::spalte({hinweis_}));
    stapel->addWidget(hinweisSektion_);

    fotos_ = new RaumFotoSektion(controller_, raum);
    akte_ = new RaumAkteSektion(controller_, raum);
    inventar_ = new RaumInventarSektion(controller_, raum);
    stapel->addWidget(fotos_);
    stapel->addWidget(akte_);
    stapel->addWidget(inventar_);
    stapel->addStretch(1);
    werteZeigen();
}

void RaumInspektor::werteZeigen() {
    const QString grenze = grenzText(element_.flaechenErmittlung);
    grenze_->setText(grenze);
    grenze_->setVisible(!grenze.isEmpty());
    masse_->setText(masseText(element_));
    flaecheDin277_->setValue(zahl(element_.flaecheQuadratmeter()));
    flaecheWoflv_->setValue(
        zahl(cad::CADRaumFlaechen::flaecheWoflvQuadratmeter(element_, controller_.dokument())));
    hinweis_->setText(QString::fromStdString(element_.massHinweis.value_or(std::string())));
    hinweisSektion_->setVisible(element_.massHinweis.has_value());
}

void RaumInspektor::aktualisiere(const Raum& raum) {
    element_ = raum;
    textZeilen_.aktualisiere(raum);
    wahlZeilen_.aktualisiere(raum);
    nutzungsart_->setSelection(nutzungsWert(raum.nutzung));
    zahlZeilen_.aktualisiere(raum);
    hoeheSektion_->setTitle(
        inspektorText("cad.schritte.raumHoehe", alltagsMass(raum.lichteHoehe).toStdString()));
    werteZeigen();
    fotos_->aktualisiere(raum);
    akte_->aktualisiere(raum);
    inventar_->aktualisiere(raum);
}

} // namespace kelvo::app
