#include "KelvoCADAppLib/inspectors/AkteEintragBlatt.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoCADAppLib/inspectors/InspektorEingaben.hpp"
#include "KelvoCADAppLib/inspectors/InspektorTexte.hpp"
#include "KelvoCAD/model/CADAktenEintrag.hpp"
#include "KelvoCAD/records/CADAktenVerzeichnis.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kelvo::app {

using cad::CADAktenEintrag;
using cad::CADAktenTyp;

AkteEintragBlatt::AkteEintragBlatt(cad::CADWerkzeugController& controller, const cad::Raum& raum,
                                   QWidget* fenster)
    : ui::KelvoSheet(inspektorText("cad.bauakte.akte.hinzufuegen"), std::nullopt, std::nullopt,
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
    typ_ = new QComboBox;
    for (const auto& [typ, name] : cad::CADEnumTexte<CADAktenTyp>::faelle)
        typ_->addItem(inspektorText(cad::anzeigeSchluessel(typ)), static_cast<int>(typ));
    zeile("cad.bauakte.akte.typFeld", typ_);
    text_ = new QPlainTextEdit;
    text_->setTabChangesFocus(true);
    text_->setMinimumHeight(60);
    zeile("cad.bauakte.akte.textFeld", text_);
    gewerk_ = new QLineEdit;
    zeile("cad.bauakte.akte.gewerkFeld", gewerk_);
    kosten_ = new QLineEdit;
    zeile("cad.bauakte.akte.kostenFeld", kosten_);

    schliessen_ = new ui::KelvoSheetCancel(inspektorText("cad.bauakte.schliessen"));
    sichern_ = new ui::KelvoSheetConfirm(inspektorText("cad.bauakte.akte.speichern"), false,
                                         [this] { speichern(); });
    addAktion(schliessen_);
    addAktion(sichern_);
    connect(text_, &QPlainTextEdit::textChanged, this, &AkteEintragBlatt::pruefen);
    connect(kosten_, &QLineEdit::textChanged, this, &AkteEintragBlatt::pruefen);
    pruefen();
}

bool AkteEintragBlatt::kostenUngueltig() const {
    return !InspektorEingaben::kostenCents(kosten_->text()).has_value();
}

void AkteEintragBlatt::pruefen() {
    const bool kostenFalsch = kostenUngueltig();
    kosten_->setProperty("ungueltig", kostenFalsch);
    kosten_->setStyleSheet(kostenFalsch ? QStringLiteral("QLineEdit { border: 1px solid #d70015; }")
                                        : QString());
    sichern_->setIstAktiv(!kostenFalsch && !InspektorEingaben::istLeer(text_->toPlainText()));
}

void AkteEintragBlatt::speichern() {
    pruefen();
    if (!sichern_->istAktiv()) return;
    CADAktenEintrag e;
    e.id = UUID::generate();
    e.raumId = raum_.id;
    e.typ = static_cast<CADAktenTyp>(typ_->currentData().toInt());
    e.status = cad::CADAktenStatus::offen;
    e.datum = cad::CADAktenVerzeichnis::heute();
    e.gewerk = gewerk_->text().toStdString();
    e.kostenCents = *InspektorEingaben::kostenCents(kosten_->text());
    e.text = text_->toPlainText().toStdString();
    controller_.aktenEintragHinzufuegen(e);
    accept();
}

} // namespace kelvo::app
