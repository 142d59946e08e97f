/*
 * Asks for the scale of a file before it is read in, starting from the default in the request.
 * Each edit of the field, typed or set by a unit button, runs `abgleichen`, which enables the
 * confirm button and shows or hides the hint. Confirming parses the text again with the same
 * parser and hands the number to the callback.
 */
#include "KelvoCADAppLib/exchange/CADMassstabFrageView.hpp"

#include "KelvoCAD/blender/CADBlenderFormate.hpp"
#include "KelvoCADAppLib/inspectors/InspektorEingaben.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoFormRow.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <charconv>
#include <cmath>
#include <string>

namespace kelvo::app {

// For example 25.0 gives "25", 0.001 gives "0.001" and 1e20, too large for 64 bits, is still
// written out with all its digits. The upper bound is exclusive because 9223372036854775808 is one
// more than a `long long` can hold.
std::string CADMassstabFrageView::vorgabeText(double vorgabe) {
    // Whole numbers in the 64-bit range without a fraction; everything else in its shortest form with a
    // point and no exponent.
    if (std::isfinite(vorgabe) && std::floor(vorgabe) == vorgabe && vorgabe >= -9223372036854775808.0 &&
        vorgabe < 9223372036854775808.0)
        return std::to_string(static_cast<long long>(vorgabe));
    // Fixed notation writes out every zero: the largest double has 309 digits and 5e-324 takes 326
    // characters, so 400 is enough.
    char puffer[400];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, vorgabe, std::chars_format::fixed);
    if (fehler != std::errc()) return cad::CADBlenderFormate::zahlText(vorgabe);
    return std::string(puffer, ende);
}

// The base class reads the file name from `anfrage` before the member takes it over by move; the
// body must therefore use `anfrage_`.
CADMassstabFrageView::CADMassstabFrageView(CADMassstabAnfrage anfrage, std::function<void(double)> onEinlesen,
                                           std::function<void()> onAbbrechen, QWidget* fenster)
    : ui::KelvoSheet(inspektorText("cad.massstab.frage.titel"),
                     inspektorText("cad.massstab.frage.datei", anfrage.url.filename().string()), std::nullopt,
                     Breite::schmal, fenster)
    , anfrage_(std::move(anfrage))
    , onEinlesen_(std::move(onEinlesen))
    , onAbbrechen_(std::move(onAbbrechen)) {
    setObjectName(QStringLiteral("cad.blatt.massstab"));
    auto* erklaerung = new QLabel(inspektorText("cad.massstab.frage.erklaerung"));
    erklaerung->setWordWrap(true);
    addInhalt(erklaerung);

    // The text is set before `textChanged` is connected, so this first value is checked by the
    // call at the end of the constructor.
    feld_ = new QLineEdit(QString::fromStdString(vorgabeText(anfrage_.vorgabe)));
    auto* reihe = new QWidget;
    auto* knoepfe = new QHBoxLayout(reihe);
    knoepfe->setContentsMargins(0, 0, 0, 0);
    knoepfe->addStretch();
    // The factors are millimetres per unit: 1000 for metres, 10 for centimetres, 1 for
    // millimetres.
    for (const auto& [schluessel, wert] :
         {std::pair{"cad.massstab.frage.meter", "1000"}, std::pair{"cad.massstab.frage.zentimeter", "10"},
          std::pair{"cad.massstab.frage.millimeter", "1"}}) {
        auto* knopf = new QPushButton(inspektorText(schluessel));
        knopf->setObjectName(QString::fromLatin1(schluessel));
        knopf->setAutoDefault(false);
        // Only fills the field; the change signal then updates the confirm button, and the user
        // still has to confirm.
        connect(knopf, &QPushButton::clicked, this,
                [this, w = QString::fromLatin1(wert)] { feld_->setText(w); });
        knoepfe->addWidget(knopf);
    }
    knoepfe->addStretch();
    addInhalt(reihe);

    feld_->setObjectName(QStringLiteral("cad.referenz.massstab"));
    feld_->setAccessibleName(inspektorText("cad.referenz.massstab"));
    feld_->setAlignment(Qt::AlignRight);
    zeile_ = new ui::KelvoFormRow(inspektorText("cad.referenz.massstab"),
                                  inspektorText("cad.referenz.massstabUngueltig"), feld_);
    addInhalt(zeile_);
    // Return in the field reaches the sheet, which presses the confirm button while it is enabled.
    connect(feld_, &QLineEdit::textChanged, this, [this] { abgleichen(); });

    // Tells the caller first and closes the sheet afterwards; `bestaetigen` makes no such
    // `dismiss` call.
    addAktion(new ui::KelvoSheetCancel(inspektorText("common.cancel"), [this] {
        if (onAbbrechen_) onAbbrechen_();
        dismiss();
    }));
    einlesen_ = new ui::KelvoSheetConfirm(inspektorText("cad.massstab.frage.einlesen"), true,
                                          [this] { bestaetigen(); });
    einlesen_->setObjectName(QStringLiteral("cad.massstab.frage.einlesen"));
    addAktion(einlesen_);
    // Has to come last, as it uses both the form row and the confirm button.
    abgleichen();
}

// Finds a button by its text key, which is also its object name; null when there is none.
QPushButton* CADMassstabFrageView::knopf(const char* schluessel) const {
    return findChild<QPushButton*>(QString::fromLatin1(schluessel));
}

// Button and hint are set from one parse, so they cannot contradict each other. The row may have
// no hint label, hence the test.
void CADMassstabFrageView::abgleichen() {
    const bool gueltig = InspektorEingaben::massstab(feld_->text()).has_value();
    einlesen_->setIstAktiv(gueltig);
    if (zeile_->hinweis()) zeile_->hinweis()->setVisible(!gueltig);
}

// Parses again rather than relying on the button's state, so an invalid text never reaches the
// callback.
void CADMassstabFrageView::bestaetigen() {
    const auto wert = InspektorEingaben::massstab(feld_->text());
    if (!wert) return;
    if (onEinlesen_) onEinlesen_(*wert);
}

} // namespace kelvo::app
