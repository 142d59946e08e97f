#include "KelvoCADAppLib/inspectors/OeffnungsInspektor.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoUI/qt/controls/KelvoSchalter.hpp"
#include "KelvoUI/qt/controls/KelvoSegmentRow.hpp"
#include "KelvoUI/qt/controls/KelvoToggleRow.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoCADAppLib/inspectors/InspektorTexte.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"

#include <QVBoxLayout>

#include <algorithm>

namespace kelvo::app {

using cad::CADWerkzeugController;
using cad::Oeffnung;

namespace {

QWidget* spalte(std::initializer_list<QWidget*> zeilen) {
    auto* inhalt = new QWidget;
    auto* stapel = new QVBoxLayout(inhalt);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(6);
    for (QWidget* z : zeilen)
        stapel->addWidget(z);
    return inhalt;
}

const char* artSchluessel(cad::OeffnungsArt art) {
    switch (art) {
    case cad::OeffnungsArt::tuer:
        return "cad.art.tuer";
    case cad::OeffnungsArt::fenster:
        return "cad.art.fenster";
    case cad::OeffnungsArt::durchgang:
        return "cad.art.durchgang";
    }
    return "cad.art.tuer";
}

} // namespace

QString OeffnungsInspektor::titel(const Oeffnung& o) {
    return inspektorText("cad.schritte.oeffnung", inspektorText(artSchluessel(o.art)).toStdString(),
                         alltagsMass(o.breite).toStdString(), alltagsMass(o.hoehe).toStdString(),
                         alltagsMass(o.bruestung).toStdString());
}

QString OeffnungsInspektor::wirtText(const Oeffnung& o, const cad::CADDocument& d) {
    if (o.dachOeffnung) {
        const std::string id = o.dachOeffnung->dachId.uuidString();
        std::string name = id;
        if (d.daecher)
            for (const auto& dach : *d.daecher)
                if (dach.id == o.dachOeffnung->dachId) {
                    name = dach.name;
                    break;
                }
        return QString::fromStdString(name + " (" + id.substr(0, 8) + "…)");
    }
    if (!o.wandId) return QStringLiteral("—");
    return QString::fromStdString(o.wandId->uuidString().substr(0, 8) + "…");
}

OeffnungsInspektor::OeffnungsInspektor(CADWerkzeugController& controller, const Oeffnung& oeffnung,
                                       QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , oeffnung_(oeffnung) {
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    const UUID id = oeffnung.id;
    CADWerkzeugController* c = &controller_;
    const QString mm = mmSuffix();
    // Each row stores its field through one controller call.
    const auto feld = [&](const char* schluessel, double wert, std::optional<CADFokusZiel> ziel,
                          std::function<void(Oeffnung&, double)> setzen) {
        return new MMEingabe(
            inspektorText(schluessel), wert,
            [c, id, setzen](double v) { c->aktualisiereOeffnung(id, [&](Oeffnung& o) { setzen(o, v); }); },
            ziel, mm, std::nullopt, 1);
    };
    breite_ = feld("cad.inspektor.breiteMm", oeffnung.breite,
                   CADFokusZiel{c, cad::CADInspektorFeld::oeffnungBreite},
                   [](Oeffnung& o, double v) { o.breite = std::max(1.0, v); });
    hoehe_ = feld("cad.inspektor.hoeheMm", oeffnung.hoehe, std::nullopt,
                  [](Oeffnung& o, double v) { o.hoehe = std::max(1.0, v); });
    bruestung_ = feld("cad.inspektor.bruestungMm", oeffnung.bruestung, std::nullopt,
                      [](Oeffnung& o, double v) { o.bruestung = v > 0 ? v : 0; });
    abstand_ = feld("cad.inspektor.abstandAchseMm", oeffnung.abstandAufAchse, std::nullopt,
                    [](Oeffnung& o, double v) { o.abstandAufAchse = v > 0 ? v : 0; });
    masse_ = new ui::InspectorSection(titel(oeffnung), true, "", nullptr,
                                      spalte({breite_, hoehe_, bruestung_, abstand_}));
    stapel->addWidget(masse_);

    using A = cad::AnschlagSeite;
    anschlag_ = new ui::KelvoSegmentRow(
        inspektorText("cad.inspektor.anschlag"),
        {{inspektorText("cad.inspektor.anschlag.links"), static_cast<int>(A::links)},
         {inspektorText("cad.inspektor.anschlag.rechts"), static_cast<int>(A::rechts)}},
        static_cast<int>(oeffnung.anschlag));
    connect(anschlag_, &ui::KelvoSegmentRow::selectionChanged, this, [c, id](const QVariant& wert) {
        const auto a = static_cast<A>(wert.toInt());
        c->aktualisiereOeffnung(id, [a](Oeffnung& o) { o.anschlag = a; });
    });
    nachInnen_ = new ui::KelvoToggleRow(inspektorText("cad.inspektor.oeffnetNachInnen"),
                                        oeffnung.oeffnetNachInnen, std::nullopt);
    nachInnen_->schalter()->setAccessibleName(inspektorText("cad.inspektor.oeffnetNachInnen.ax"));
    connect(nachInnen_, &ui::KelvoToggleRow::toggled, this, [c, id](bool an) {
        c->aktualisiereOeffnung(id, [an](Oeffnung& o) { o.oeffnetNachInnen = an; });
    });
    wirt_ = new ui::KelvoValueRow(inspektorText("cad.inspektor.wirt"),
                                  wirtText(oeffnung, controller_.dokument()));
    stapel->addWidget(new ui::InspectorSection(inspektorText("cad.inspektor.anschlag"), true, "", nullptr,
                                               spalte({anschlag_, nachInnen_, wirt_})));
    stapel->addStretch(1);
}

void OeffnungsInspektor::aktualisiere(const Oeffnung& oeffnung) {
    oeffnung_ = oeffnung;
    breite_->setWert(oeffnung.breite);
    hoehe_->setWert(oeffnung.hoehe);
    bruestung_->setWert(oeffnung.bruestung);
    abstand_->setWert(oeffnung.abstandAufAchse);
    masse_->setTitle(titel(oeffnung));
    anschlag_->setSelection(static_cast<int>(oeffnung.anschlag));
    nachInnen_->setOn(oeffnung.oeffnetNachInnen);
    wirt_->setValue(wirtText(oeffnung, controller_.dokument()));
}

} // namespace kelvo::app
