#include "KelvoCADAppLib/inspectors/RaumEintragBlatt.hpp"

#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"

#include <QFormLayout>
#include <QHBoxLayout>

namespace kelvo::app {

RaumEintragBlatt::RaumEintragBlatt(cad::CADWerkzeugController& controller, const cad::Raum& raum,
                                   const char* titelSchluessel, QWidget* fenster)
    : ui::KelvoSheet(inspektorText(titelSchluessel), std::nullopt, std::nullopt,
                     ui::KelvoSheet::Breite::mittel, fenster,
                     // A column of its natural height, at least 420 wide; the buttons are its last row.
                     ui::KelvoSheetRahmen{12, 0, QWIDGETSIZE_MAX, 420})
    , controller_(controller)
    , raum_(raum) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The heading is the column's first row, in the headline style, not the frame's title row.
    ohneTitelzeile();
    ueberschrift_ =
        new ui::KelvoThemaText(inspektorText(titelSchluessel), ui::DesignTokens::Typography::headline,
                               ui::KelvoThemaText::Rolle::textPrimary);
    addInhalt(ueberschrift_);
}

void RaumEintragBlatt::fertig() {
    // Made after the fields, so that the tab order runs from the fields to the buttons.
    schliessen_ = new ui::KelvoSheetCancel(inspektorText("cad.bauakte.schliessen"));
    sichern_ = new ui::KelvoSheetConfirm(inspektorText("cad.bauakte.akte.speichern"), false,
                                         [this] { speichern(); });
    auto* knoepfe = new QWidget;
    knoepfe->setObjectName(QStringLiteral("raumEintrag.knoepfe"));
    auto* reihe = new QHBoxLayout(knoepfe);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(6);
    reihe->addWidget(schliessen_);
    reihe->addWidget(sichern_);
    reihe->addStretch(1);
    addInhalt(knoepfe);
    ohneSchlusszeile();
    pruefen();
}

void RaumEintragBlatt::zeile(const char* schluessel, QWidget* feld) {
    feld->setObjectName(QString::fromLatin1(schluessel));
    feld->setAccessibleName(inspektorText(schluessel));
    auto* form = new QWidget;
    auto* f = new QFormLayout(form);
    f->setContentsMargins(0, 0, 0, 0);
    f->addRow(inspektorText(schluessel), feld);
    addInhalt(form);
}

void RaumEintragBlatt::speichern() {
    pruefen();
    if (!sichern_->istAktiv()) return;
    eintragen();
    accept();
}

} // namespace kelvo::app
