/*
 * Builds the sheet's three rows, keeps the save button in step with the name, and on entry hands
 * the controller a new inventory item for the room. The base class supplies the row layout, the
 * save button and the room; pruefen and eintragen fill in its two overrides.
 */
#include "KelvoCADAppLib/inspectors/InventarEintragBlatt.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADInventarEintrag.hpp"
#include "KelvoCADAppLib/inspectors/InspektorEingaben.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"

#include <QComboBox>
#include <QLineEdit>

namespace kelvo::app {

using cad::CADInventarZustand;

InventarEintragBlatt::InventarEintragBlatt(cad::CADWerkzeugController& controller, const cad::Raum& raum,
                                           QWidget* fenster)
    : RaumEintragBlatt(controller, raum, "cad.bauakte.inventar.hinzufuegen", fenster) {
    bezeichnung_ = new QLineEdit;
    zeile("cad.bauakte.inventar.gegenstandFeld", bezeichnung_);
    menge_ = new QLineEdit(QStringLiteral("1"));
    zeile("cad.bauakte.inventar.mengeFeld", menge_);
    zustand_ = new QComboBox;
    // Each entry carries its enum value as data, so eintragen does not depend on the order of the
    // list.
    for (const auto& [zustand, name] : cad::CADEnumTexte<CADInventarZustand>::faelle)
        zustand_->addItem(inspektorText(cad::anzeigeSchluessel(zustand)), static_cast<int>(zustand));
    zeile("cad.bauakte.inventar.zustandFeld", zustand_);
    fertig();
    connect(bezeichnung_, &QLineEdit::textChanged, this, &InventarEintragBlatt::pruefen);
}

void InventarEintragBlatt::pruefen() {
    // Only the name decides. The quantity text never holds back saving, as it is turned into a
    // number only in eintragen.
    sichern()->setIstAktiv(!InspektorEingaben::istLeer(bezeichnung_->text()));
}

void InventarEintragBlatt::eintragen() {
    // Each call generates a new id, so entering the same name twice adds two items. The name is
    // passed on as typed, with any surrounding spaces.
    controller_.inventarHinzufuegen(cad::CADInventarEintrag(
        UUID::generate(), bezeichnung_->text().toStdString(), InspektorEingaben::menge(menge_->text()),
        static_cast<CADInventarZustand>(zustand_->currentData().toInt()), 0, raum_.id, std::nullopt,
        std::nullopt, std::nullopt));
}

} // namespace kelvo::app
