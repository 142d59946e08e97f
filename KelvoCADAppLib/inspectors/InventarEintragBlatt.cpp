#include "KelvoCADAppLib/inspectors/InventarEintragBlatt.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoCADAppLib/inspectors/InspektorEingaben.hpp"
#include "KelvoCADAppLib/inspectors/InspektorTexte.hpp"
#include "KelvoCAD/model/CADInventarEintrag.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace kelvo::app {

using cad::CADInventarZustand;

InventarEintragBlatt::InventarEintragBlatt(cad::CADWerkzeugController& controller, const cad::Raum& raum,
                                           QWidget* fenster)
    : ui::KelvoSheet(inspektorText("cad.bauakte.inventar.hinzufuegen"), std::nullopt, std::nullopt,
                     ui::KelvoSheet::Breite::mittel, fenster)
    , controller_(controller)
    , raum_(raum) {
    setAttribute(Qt::WA_DeleteOnClose);
    const auto zeile = [this](const char* schluessel, QWidget* feld) {
        feld->setObjectName(QString::fromLatin1(schluessel));
        feld->setAccessibleName(inspektorText(schluessel));
        auto* form = new QWidget;
        auto* f = new QFormLayout(form);
        f->setContentsMargins(0, 0, 0, 0);
        f->addRow(inspektorText(schluessel), feld);
        addInhalt(form);
    };
    bezeichnung_ = new QLineEdit;
    zeile("cad.bauakte.inventar.gegenstandFeld", bezeichnung_);
    menge_ = new QLineEdit(QStringLiteral("1"));
    zeile("cad.bauakte.inventar.mengeFeld", menge_);
    zustand_ = new QComboBox;
    for (const auto& [zustand, name] : cad::CADEnumTexte<CADInventarZustand>::faelle)
        zustand_->addItem(inspektorText(cad::anzeigeSchluessel(zustand)), static_cast<int>(zustand));
    zeile("cad.bauakte.inventar.zustandFeld", zustand_);

    schliessen_ = new ui::KelvoSheetCancel(inspektorText("cad.bauakte.schliessen"));
    sichern_ = new ui::KelvoSheetConfirm(inspektorText("cad.bauakte.akte.speichern"), false,
                                         [this] { speichern(); });
    addAktion(schliessen_);
    addAktion(sichern_);
    connect(bezeichnung_, &QLineEdit::textChanged, this, &InventarEintragBlatt::pruefen);
    pruefen();
}

void InventarEintragBlatt::pruefen() {
    sichern_->setIstAktiv(!InspektorEingaben::istLeer(bezeichnung_->text()));
}

void InventarEintragBlatt::speichern() {
    pruefen();
    if (!sichern_->istAktiv()) return;
    controller_.inventarHinzufuegen(cad::CADInventarEintrag(
        UUID::generate(), bezeichnung_->text().toStdString(), InspektorEingaben::menge(menge_->text()),
        static_cast<CADInventarZustand>(zustand_->currentData().toInt()), 0, raum_.id));
    accept();
}

} // namespace kelvo::app
