/*
 * Shows one dimension as rows and sends edits to the controller under the dimension's id. The
 * constructor builds the rows once; aktualisiere later writes a newer state of the same dimension
 * into them. Style and terminator have their own handlers here, while text height and level come
 * from the shared table of number fields. The measure is display only and is computed against the
 * document, so it is fetched again on each update.
 */
#include "KelvoCADAppLib/inspectors/BemassungsInspektor.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoSegmentRow.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"

#include <QVBoxLayout>

namespace kelvo::app {

using cad::Bemassung;
using cad::CADWerkzeugController;
using Stil = cad::CADVorlagenWerte::Bemassungsstil;

namespace {

// Stands for "no form set" in the select row, which needs a value where the model has an empty
// optional. It must stay different from the number of every Pfeilform.
constexpr int ohneForm = -1;

// The way from model to row; the selectionChanged handler of pfeilform_ goes the opposite way, so
// both have to agree on ohneForm.
int formWert(const std::optional<cad::Pfeilform>& form) {
    return form ? static_cast<int>(*form) : ohneForm;
}

QString massText(const Bemassung& b, const cad::CADDocument& d) {
    return QString::fromStdString(b.massText(d));
}

} // namespace

BemassungsInspektor::BemassungsInspektor(CADWerkzeugController& controller, const Bemassung& bemassung,
                                         QWidget* parent)
    : ElementInspektor(controller, bemassung, parent) {
    // The handlers outlive this constructor call, so they capture a copy of the id and a pointer
    // to the controller, not the reference to the dimension. The controller has to outlive the
    // inspector.
    const UUID id = bemassung.id;
    CADWerkzeugController* c = &controller_;
    auto* inhalt = new QWidget;
    auto* zeilen = new QVBoxLayout(inhalt);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->setSpacing(6);

    stil_ = new ui::KelvoSegmentRow(
        inspektorText("cad.bemassung.stil"),
        {{inspektorText("cad.bemassung.stil.modern"), static_cast<int>(Stil::modern)},
         {inspektorText("cad.bemassung.stil.klassisch"), static_cast<int>(Stil::klassisch)}},
        static_cast<int>(bemassung.stil));
    connect(stil_, &ui::KelvoSegmentRow::selectionChanged, this,
            [c, id](const QVariant& wert) { c->bemassungStilSetzen(id, static_cast<Stil>(wert.toInt())); });
    zeilen->addWidget(stil_);
    zeilen->addWidget(new ui::SidebarEmptyState(inspektorText("cad.bemassung.griff.hinweis")));

    std::vector<ui::KelvoAuswahl> formen{{inspektorText("cad.bemassung.pfeilform.nachStil"), ohneForm}};
    // Label key and value come from the same table row: the name completes the text key, the enum
    // number becomes the value. A form added to the table appears here by itself but needs its own
    // text.
    for (const auto& [form, name] : cad::CADEnumTexte<cad::Pfeilform>::faelle)
        formen.push_back(
            {inspektorText("cad.bemassung.pfeilform." + std::string(name)), static_cast<int>(form)});
    pfeilform_ = new ui::KelvoSelectRow(inspektorText("cad.bemassung.pfeilform"), formen,
                                        formWert(bemassung.pfeilform));
    connect(pfeilform_, &ui::KelvoSelectRow::selectionChanged, this, [c, id](const QVariant& wert) {
        const int w = wert.toInt();
        // -1 becomes an empty optional, which hands the choice back to the style; another number
        // is cast back to its form.
        c->bemassungPfeilformSetzen(
            id, w == ohneForm ? std::nullopt : std::optional<cad::Pfeilform>(static_cast<cad::Pfeilform>(w)));
    });
    zeilen->addWidget(pfeilform_);

    const auto felder = cad::bemassungZahlFelder();
    texthoehe_ = inspektorZahlZeile(controller_, bemassung, cad::zahlFeldMit(felder, "texthoehe"));
    zeilen->addWidget(texthoehe_);
    // Decided once, here. For other kinds kote_ stays null, and aktualisiere never adds the row
    // later, so it has to test the pointer.
    if (bemassung.art == cad::BemassungsArt::kote) {
        kote_ = inspektorZahlZeile(controller_, bemassung, cad::zahlFeldMit(felder, "kote"));
        zeilen->addWidget(kote_);
    }
    mass_ = new ui::KelvoValueRow(inspektorText("cad.schritte.masse"),
                                  massText(bemassung, controller_.dokument()));
    zeilen->addWidget(mass_);

    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(
        new ui::InspectorSection(inspektorText("cad.werkzeug.bemassung"), true, "", nullptr, inhalt));
    stapel->addStretch(1);
}

void BemassungsInspektor::aktualisiere(const Bemassung& bemassung) {
    // Replaces the inspector's own copy first, so that it matches the values the rows get below.
    element_ = bemassung;
    stil_->setSelection(static_cast<int>(bemassung.stil));
    pfeilform_->setSelection(formWert(bemassung.pfeilform));
    // A dimension without its own text height shows 2.5, and one without a level shows 0; only the
    // display is filled, the optionals in the model stay empty.
    texthoehe_->setWert(bemassung.texthoeheMm.value_or(2.5));
    if (kote_) kote_->setWert(bemassung.koteM.value_or(0));
    mass_->setValue(massText(bemassung, controller_.dokument()));
}

} // namespace kelvo::app
