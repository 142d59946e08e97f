/*
 * Builds the property panel for one opening in a drawing and keeps it in step with the document.
 * Number rows and choice rows come from the opening's field tables, looked up by string keys, and
 * each row group is refreshed as a whole through the object that made it. The section title and
 * the host line are derived texts, so they are computed once on construction and again on every
 * refresh. The host line needs the document as well as the opening, because the opening holds only
 * the host's id.
 */
#include "KelvoCADAppLib/inspectors/OeffnungsInspektor.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/inspectors/InspektorAufbau.hpp"
#include "KelvoCADAppLib/inspectors/InspektorWahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoSchalter.hpp"
#include "KelvoUI/qt/controls/KelvoSegmentRow.hpp"
#include "KelvoUI/qt/controls/KelvoToggleRow.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"

#include <QVBoxLayout>

#include <algorithm>

namespace kelvo::app {

using cad::CADWerkzeugController;
using cad::Oeffnung;

namespace {

// The kind's label from the opening's choice table; the panel has no control for it.
std::string_view artSchluessel(const Oeffnung& o) {
    // lies gives the position of the opening's kind within wahlen, and the label key is taken from
    // that entry.
    const auto& feld = cad::wahlFeldMit(cad::oeffnungWahlFelder(), "art");
    return feld.wahlen[feld.lies(o)].labelSchluessel;
}

} // namespace

QString OeffnungsInspektor::titel(const Oeffnung& o) {
    return inspektorText("cad.schritte.oeffnung", inspektorText(artSchluessel(o)).toStdString(),
                         alltagsMass(o.breite).toStdString(), alltagsMass(o.hoehe).toStdString(),
                         alltagsMass(o.bruestung).toStdString());
}

// A roof host is checked first and ends the search: if its roof is not found, the result is the
// dash, even when a wall id is also set.
QString OeffnungsInspektor::wirtText(const Oeffnung& o, const cad::CADDocument& d) {
    // The host as the user knows it, by kind and name or length; ids mean nothing to a reader.
    if (o.dachOeffnung) {
        // daecher may be absent altogether, so it is tested before the loop; an absent list and an
        // unmatched id both reach the dash below.
        if (d.daecher)
            for (const auto& dach : *d.daecher)
                if (dach.id == o.dachOeffnung->dachId)
                    return dach.name.empty()
                               ? inspektorText("cad.inspektor.dach")
                               : inspektorText("cad.inspektor.wirt.benannt",
                                               inspektorText("cad.inspektor.dach").toStdString(), dach.name);
        return QStringLiteral("—");
    }
    if (!o.wandId) return QStringLiteral("—");
    const cad::Wand* wand = d.wand(*o.wandId);
    // The id can name a wall that the document does not hold, so the lookup result is tested
    // before its length is read.
    if (!wand) return QStringLiteral("—");
    // A wall is described by its axis length, so this text goes stale when the wall changes even
    // though the opening did not.
    return inspektorText("cad.inspektor.wirt.benannt", inspektorText("cad.inspektor.wirt.wand").toStdString(),
                         alltagsMass(wand->achsenlaenge()).toStdString());
}

OeffnungsInspektor::OeffnungsInspektor(CADWerkzeugController& controller, const Oeffnung& oeffnung,
                                       QWidget* parent)
    : ElementInspektor(controller, oeffnung, parent)
    , zahlZeilen_(controller, cad::oeffnungZahlFelder())
    , wahlZeilen_(controller, cad::oeffnungWahlFelder()) {
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    CADWerkzeugController* c = &controller_;
    // Width, height, sill and distance on the axis from the opening's field table.
    breite_ = zahlZeilen_.zeile(oeffnung, "breite", CADFokusZiel{c, cad::CADInspektorFeld::oeffnungBreite});
    hoehe_ = zahlZeilen_.zeile(oeffnung, "hoehe");
    bruestung_ = zahlZeilen_.zeile(oeffnung, "bruestung");
    abstand_ = zahlZeilen_.zeile(oeffnung, "abstand");
    // The section takes the rows as one column, so all four must have been created by this point.
    masse_ = new ui::InspectorSection(titel(oeffnung), true, "", nullptr,
                                      InspektorAufbau::spalte({breite_, hoehe_, bruestung_, abstand_}));
    stapel->addWidget(masse_);

    // Hinge side and swing from the opening's choice table.
    anschlag_ = wahlZeilen_.segmente(oeffnung, "anschlag");
    nachInnen_ = wahlZeilen_.schalter(oeffnung, "aufschlag");
    nachInnen_->schalter()->setAccessibleName(inspektorText("cad.inspektor.oeffnetNachInnen.ax"));
    wirt_ = new ui::KelvoValueRow(inspektorText("cad.inspektor.wirt"),
                                  wirtText(oeffnung, controller_.dokument()));
    // Hinge side and direction belong to doors; windows and passages show only their host.
    const bool tuer = oeffnung.art == cad::OeffnungsArt::tuer;
    // All three rows are built for every kind and the unsuitable ones are only hidden, so the
    // pointers handed out by the accessors are set for windows and passages too.
    anschlag_->setVisible(tuer);
    nachInnen_->setVisible(tuer);
    stapel->addWidget(
        new ui::InspectorSection(inspektorText(tuer ? "cad.inspektor.anschlag" : "cad.inspektor.wirt"), true,
                                 "", nullptr, InspektorAufbau::spalte({anschlag_, nachInnen_, wirt_})));
    stapel->addStretch(1);
}

// Changes texts and values in the existing widgets and creates none, so pointers obtained from the
// accessors stay valid across refreshes.
void OeffnungsInspektor::aktualisiere(const Oeffnung& oeffnung) {
    element_ = oeffnung;
    zahlZeilen_.aktualisiere(oeffnung);
    masse_->setTitle(titel(oeffnung));
    wahlZeilen_.aktualisiere(oeffnung);
    wirt_->setValue(wirtText(oeffnung, controller_.dokument()));
}

} // namespace kelvo::app
