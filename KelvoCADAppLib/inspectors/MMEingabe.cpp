#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"

#include "KelvoCADAppLib/inspectors/InspektorFeldZeile.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoCompactField.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"

#include <QLineEdit>
#include <QVBoxLayout>

namespace kelvo::app {

MMEingabe::MMEingabe(const QString& titel, double wert, std::function<void(double)> commit,
                     std::optional<CADFokusZiel> fokusZiel, std::optional<QString> einheit,
                     std::optional<ui::KelvoFieldSymbol> symbol, double schritt, QWidget* parent)
    : QWidget(parent)
    , wert_(wert)
    , commit_(std::move(commit)) {
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    const double entwurf = sechsStellen(wert);
    if (symbol) {
        ui::KelvoCompactField::Einstellungen e;
        e.fixedSuffix = einheit;
        e.step = schritt;
        e.onCommit = [this] { uebernehmen(); };
        auto* kompakt = new ui::KelvoCompactField(titel, *symbol, entwurf, std::move(e), this);
        feld_ = kompakt->feld();
        stapel->addWidget(kompakt);
    } else {
        ui::KelvoNumberField::Einstellungen e;
        e.fixedSuffix = einheit;
        e.scrubStep = 1.0;
        e.onCommit = [this] { uebernehmen(); };
        e.accessibilityLabel = titel;
        feld_ = new ui::KelvoNumberField(entwurf, std::move(e));
        stapel->addWidget(new InspektorFeldZeile(titel, feld_, this));
    }
    cadFokusWunsch(this, fokusZiel, [this] { feld_->eingabe()->setFocus(Qt::OtherFocusReason); });
}

void MMEingabe::setWert(double wert) {
    const bool geaendert = sechsStellen(wert) != sechsStellen(wert_);
    wert_ = wert;
    // A new model value (an undo, a drag on the canvas) replaces a number being typed; a refresh that
    // brings the same value leaves the typing alone.
    if (geaendert)
        feld_->replacePoints(sechsStellen(wert));
    else
        feld_->setPoints(sechsStellen(wert));
}

void MMEingabe::uebernehmen() {
    const double entwurf = feld_->points();
    // The value already stored never reaches the controller, so it makes no undo step.
    if (entwurf == sechsStellen(wert_)) return;
    if (commit_) commit_(entwurf);
    // A refused value leaves the model as it was: the field goes back to it once it is left. An
    // accepted one arrives with the model's next change.
    feld_->setPoints(sechsStellen(wert_));
}

} // namespace kelvo::app
