/*
 * Shows the measures of the current selection in a bar: the number of walls with nothing selected,
 * length and angle for a wall, area, perimeter and volume for a room, length for a line.
 * aktualisieren() either writes new values into the widgets it has or clears them and builds
 * others, depending on whether the selection is still the one they were built for. A typed value
 * goes to the controller, whose change announcement brings the refresh that shows the result.
 */
#include "KelvoCADAppLib/docks/CADMassHome.hpp"

#include "KelvoCADAppLib/docks/CADMassHomeSteuerung.hpp"
#include "KelvoCADAppLib/text/SprachZahl.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCADAppLib/inspectors/LinieMassRechnung.hpp"
#include "KelvoCADAppLib/inspectors/WandInspektor.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoCADAppLib/tools/PaletteFeld.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/palettes/PropertyBarDivider.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>

namespace kelvo::app {

namespace {

// The first element of the id in the kind's list, through the list's id index.
template <cad::CADAuswahl::Art A>
const typename cad::CADElementArt<A>::Record* massElement(const cad::CADDocument& d, const UUID& id) {
    using K = cad::CADElementArt<A>;
    // An id missing from the list gives null, which sends the caller on to the empty bar.
    const auto i = K::index(d, id);
    return i ? &(*K::liste(d))[*i] : nullptr;
}

QString ganz(double wert) {
    // Shown without decimals, so the stored value can be finer than the field's text.
    return festkomma(wert, 0);
}

// Created without a parent; adding it to the layout gives it one.
QLabel* beschriftung(const QString& text) {
    auto* l = new QLabel(text);
    l->setObjectName(QStringLiteral("auswahlHinweis"));
    l->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    l->setForegroundRole(QPalette::PlaceholderText);
    return l;
}

} // namespace

CADMassHome::CADMassHome(cad::CADWerkzeugController& controller, QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , felder_(new QHBoxLayout) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(9);
    felder_->setContentsMargins(0, 0, 0, 0);
    felder_->setSpacing(9);
    // The fields have a layout of their own so that leeren() can clear it without touching the
    // divider and the controls behind it.
    zeile->addLayout(felder_);
    zeile->addWidget(new ui::PropertyBarDivider(this), 0, Qt::AlignVCenter);
    steuerung_ = new CADMassHomeSteuerung(controller_, false, false, true, this);
    zeile->addWidget(steuerung_, 0, Qt::AlignVCenter);
    zeile->addStretch(1);
    aktualisieren();
    abo_ = controller_.beobachteAenderungen([this](const std::uint64_t&) {
        QMetaObject::invokeMethod(this, &CADMassHome::aktualisieren, Qt::QueuedConnection);
    });
}

void CADMassHome::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    // The fields' labels are set when they are built: built again.
    gebaut_ = false;
    // With gebaut_ off, an unchanged selection is built anew as well.
    aktualisieren();
}

void CADMassHome::leeren() {
    // Deleting a layout item does not delete its widget, so both are deleted here. The pointers
    // are then reset, because aktualisieren() takes a non-null one as a widget it can update.
    while (auto* eintrag = felder_->takeAt(0)) {
        delete eintrag->widget();
        delete eintrag;
    }
    hinweis_ = nullptr;
    laenge_ = nullptr;
    winkel_ = nullptr;
}

void CADMassHome::aktualisieren() {
    const auto& d = controller_.dokument();
    const auto auswahl = controller_.auswahl();
    using Art = cad::CADAuswahl::Art;
    // The same selection alone is not enough, so the branches also check their widgets. If the
    // selected wall vanishes, the bar is cleared; if it returns under the same id, the selection
    // matches but laenge_ is null, and the fields are built.
    const bool gleich = gebaut_ && auswahl == gebautFuer_;
    auto* c = &controller_;

    if (!auswahl) {
        // The count as a plain integer: the text names the walls itself.
        const auto text = werkzeugText("cad.masspalette.ohneAuswahl",
                                       std::to_string(cad::CADElementArten::anzahl(d, Art::wand)));
        if (gleich && hinweis_ != nullptr) {
            hinweis_->setText(text);
            return;
        }
        leeren();
        hinweis_ = beschriftung(text);
        felder_->addWidget(hinweis_);
    } else if (const auto* w = auswahl->art == Art::wand ? d.wand(auswahl->id) : nullptr) {
        const double winkel = WandInspektorRechnung::anzeigeWinkel(controller_, *w);
        // The same wall again: the fields follow its values unless the user is typing.
        if (gleich && laenge_ != nullptr) {
            // A wall's two fields are built and cleared together, so the check of laenge_ covers
            // winkel_ too.
            laenge_->setText(ganz(w->achsenlaenge()));
            winkel_->setText(ganz(winkel));
            return;
        }
        leeren();
        // The callback outlives this refresh, so it keeps the id instead of the pointer into the
        // document.
        const UUID id = w->id;
        laenge_ = new PaletteFeld(
            werkzeugText("cad.inspektor.laengeMm"), ganz(w->achsenlaenge()),
            [c, id](double v) { c->setzeWandLaenge(id, v); }, true);
        winkel_ = new PaletteFeld(
            werkzeugText("cad.inspektor.winkelGrad"), ganz(winkel),
            [c, id](double v) { WandInspektorRechnung::setzeWinkel(*c, id, v); }, true);
        felder_->addWidget(laenge_);
        felder_->addWidget(winkel_);
    } else if (const auto* rp =
                   auswahl->art == Art::raum ? massElement<Art::raum>(d, auswahl->id) : nullptr) {
        const auto& r = *rp;
        // Square metres, metres and cubic metres, with two decimals each.
        const auto text = werkzeugText("cad.schritte.raumMasse", sprachZahl(r.flaecheQuadratmeter(), 2),
                                       sprachZahl(r.umfangMeter(), 2), sprachZahl(r.volumenKubikmeter(), 2));
        if (gleich && hinweis_ != nullptr) {
            hinweis_->setText(text);
            return;
        }
        leeren();
        hinweis_ = beschriftung(text);
        felder_->addWidget(hinweis_);
    } else if (const auto* lp =
                   auswahl->art == Art::linie ? massElement<Art::linie>(d, auswahl->id) : nullptr) {
        const auto& l = *lp;
        if (gleich && laenge_ != nullptr) {
            laenge_->setText(ganz(l.laenge()));
            return;
        }
        leeren();
        const UUID id = l.id;
        laenge_ = new PaletteFeld(
            werkzeugText("cad.inspektor.laengeMm"), ganz(l.laenge()),
            [c, id](double v) { LinieMassRechnung::setzeLaenge(*c, id, v); }, true);
        felder_->addWidget(laenge_);
    } else {
        // Reached for other kinds of element and for a selected id the document no longer holds.
        leeren();
    }
    // The early returns above can skip this, as both members already hold these values.
    gebaut_ = true;
    gebautFuer_ = auswahl;
}

} // namespace kelvo::app
