/*
 * Edits one existing roof through the controller. Input to the name and form rows goes out as
 * small change functions, applied to the roof with the remembered id; the handlers here do not
 * write to the inspector's own copy. aktualisiere() takes the roof as it now stands, replaces
 * element_, resets the rows and lets werteZeigen() refresh the derived figures. The
 * DachInspektorRechnung functions hold the rule for changing the form and format the figures; the
 * roof designer shows its own figures through them too.
 */
#include "KelvoCADAppLib/inspectors/DachInspektor.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCADAppLib/inspectors/CommitTextField.hpp"
#include "KelvoCADAppLib/inspectors/DachAnbautenSektion.hpp"
#include "KelvoCADAppLib/inspectors/FestKommaText.hpp"
#include "KelvoCADAppLib/inspectors/InspektorAufbau.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"

#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

namespace kelvo::app {

using cad::CADDach;
using cad::CADWerkzeugController;
namespace geo = cad::CADDachGeometrie;

namespace DachInspektorRechnung {

// Keeps krueppelEinzugMm set for krueppelwalm and empty for the other forms. An inset already
// there is kept; a missing one becomes half the shorter side, at most 1000 mm: 10000 × 8000 gives
// min(4000, 1000) = 1000, while 3000 × 1500 gives 750.
void formSetzen(CADDach& dach, CADDach::Form form) {
    dach.form = form;
    if (form != CADDach::Form::krueppelwalm)
        dach.krueppelEinzugMm.reset();
    else if (!dach.krueppelEinzugMm)
        dach.krueppelEinzugMm = std::min(std::min(dach.laenge, dach.breite) / 2, 1000.0);
}

QString flaecheText(const CADDach& dach) {
    return festKomma(geo::dachflaecheQuadratmeter(dach), 2) + QStringLiteral(" m²");
}

QString volumenText(const CADDach& dach) {
    return festKomma(geo::volumenKubikmeter(dach), 2) + QStringLiteral(" m³");
}

QString firsthoeheText(const CADDach& dach) {
    return festKomma(geo::firsthoehe(dach), 0) + QLatin1Char(' ') + mmSuffix();
}

// Measured against the roof's own plan outline, not against that of a room below.
QString woflvText(const CADDach& dach) {
    return festKomma(geo::woflvFlaeche(dach, geo::grundriss(dach)), 2) + QStringLiteral(" m²");
}

// The text key ends in the case name, so a new form needs a text under its own key.
QString formTitel(CADDach::Form form) {
    return inspektorText("cad.dach.form." + std::string(cad::text(form)));
}

} // namespace DachInspektorRechnung

namespace {

// The picker's tag of a form: its case name.
QString formWert(CADDach::Form f) {
    const std::string_view t = cad::text(f);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

} // namespace

DachInspektor::DachInspektor(CADWerkzeugController& controller, const CADDach& dach, QWidget* parent)
    : ElementInspektor(controller, dach, parent) {
    const auto [aussen, inhalt, spalte] = InspektorAufbau::rahmen(this);

    // The callbacks outlive the constructor while dach may not, so they carry the id and the
    // controller pointer by value.
    const UUID id = dach.id;
    CADWerkzeugController* c = &controller_;
    const auto setze = [c, id](std::function<void(CADDach&)> aenderung) {
        c->aktualisiereDach(id, aenderung);
    };
    const auto zahl = [&](std::string_view option) {
        return inspektorZahlZeile(controller_, dach, cad::zahlFeldMit(cad::dachZahlFelder(), option));
    };

    name_ = new CommitTextField(
        inspektorText("cad.dach.name"), QString::fromStdString(dach.name),
        [setze](const QString& text) {
            // A name that is blank after trimming is dropped without a call to the controller, so
            // the roof keeps the old one.
            const QString name = text.trimmed();
            if (name.isEmpty()) return;
            setze([n = name.toStdString()](CADDach& d) { d.name = n; });
        },
        std::nullopt);
    std::vector<ui::KelvoAuswahl> formen;
    for (const CADDach::Form f : cad::alleFaelle<CADDach::Form>())
        formen.push_back({DachInspektorRechnung::formTitel(f), formWert(f)});
    form_ = new ui::KelvoSelectRow(inspektorText("cad.dach.form"), formen, formWert(dach.form));
    connect(form_, &ui::KelvoSelectRow::selectionChanged, this, [setze](const QVariant& wert) {
        const auto f = cad::ausText<CADDach::Form>(wert.toString().toStdString());
        if (!f) return;
        // Goes through formSetzen() and not a plain assignment, so form and inset change in the
        // same step; a separate second call would leave a krueppelwalm without its inset in
        // between.
        setze([f = *f](CADDach& d) { DachInspektorRechnung::formSetzen(d, f); });
    });
    einzug_ = zahl("krueppel-einzug");
    neigung_ = zahl("neigung");
    traufhoehe_ = zahl("traufhoehe");
    ueberstand_ = zahl("ueberstand");
    laenge_ = zahl("laenge");
    breite_ = zahl("breite");
    winkel_ = zahl("winkel");
    flaeche_ = new ui::KelvoValueRow(inspektorText("cad.dach.flaeche"), QString());
    volumen_ = new ui::KelvoValueRow(inspektorText("cad.dach.volumen"), QString());
    firsthoehe_ = new ui::KelvoValueRow(inspektorText("cad.dach.firsthoehe"), QString());
    woflv_ = new ui::KelvoValueRow(inspektorText("cad.dach.woflv"), QString());
    loeschen_ = new QPushButton(inspektorText("cad.dach.loeschen"));
    loeschen_->setObjectName(QStringLiteral("cad.dach.loeschen"));
    connect(loeschen_, &QPushButton::clicked, this, [c, id] { c->loescheDach(id); });

    // The list order is the display order; the inset sits right below the form that shows or hides
    // it.
    for (QWidget* zeile :
         std::initializer_list<QWidget*>{name_, form_, einzug_, neigung_, traufhoehe_, ueberstand_, laenge_,
                                         breite_, winkel_, flaeche_, volumen_, firsthoehe_, woflv_})
        spalte->addWidget(zeile);
    auto* knopfZeile = new QHBoxLayout;
    knopfZeile->setContentsMargins(8, 0, 8, 0);
    knopfZeile->addWidget(loeschen_);
    spalte->addLayout(knopfZeile);

    sektion_ = new ui::InspectorSection(inspektorText("cad.inspektor.dach"), true, "", nullptr, inhalt);
    aussen->addWidget(sektion_);
    anbauten_ = new DachAnbautenSektion(controller_, dach);
    aussen->addWidget(anbauten_);
    // The value rows were made with empty texts; this first call fills them and settles whether
    // the inset row shows, so it has to follow their creation.
    werteZeigen();
}

void DachInspektor::aktualisiere(const CADDach& dach) {
    // Replaced before the figures are refreshed, because werteZeigen() reads element_ and not the
    // argument; the other way round they would describe the previous roof.
    element_ = dach;
    name_->setWert(QString::fromStdString(dach.name));
    form_->setSelection(formWert(dach.form));
    // krueppelEinzugMm can be empty, so the row takes its number from the geometry instead of
    // reading the field.
    einzug_->setWert(geo::krueppelEinzug(dach));
    neigung_->setWert(dach.neigungGrad);
    traufhoehe_->setWert(dach.traufhoeheMm);
    ueberstand_->setWert(dach.ueberstandMm);
    laenge_->setWert(dach.laenge);
    breite_->setWert(dach.breite);
    winkel_->setWert(dach.richtungGrad);
    anbauten_->aktualisiere(dach);
    werteZeigen();
}

void DachInspektor::werteZeigen() {
    // The row is hidden and not removed, so aktualisiere() can go on setting its value whatever
    // the form is.
    einzug_->setVisible(element_.form == CADDach::Form::krueppelwalm);
    flaeche_->setValue(DachInspektorRechnung::flaecheText(element_));
    volumen_->setValue(DachInspektorRechnung::volumenText(element_));
    firsthoehe_->setValue(DachInspektorRechnung::firsthoeheText(element_));
    woflv_->setValue(DachInspektorRechnung::woflvText(element_));
}

} // namespace kelvo::app
