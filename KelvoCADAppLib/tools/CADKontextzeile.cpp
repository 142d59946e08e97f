/*
 * Shows the state of the active controller in a context bar and fills the bar with fields for the
 * current tool. The application state announces a new controller, a bridge reports changes inside
 * it, and both paths end in aktualisieren. That method always refreshes the bar and the wall
 * values, but rebuilds the fields only when a short key for tool, modify operation and document
 * kind differs from the last one. Field edits are written straight to the controller.
 */
#include "KelvoCADAppLib/tools/CADKontextzeile.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/operations/CADAenderKatalog.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/tools/CADAenderFelder.hpp"
#include "KelvoCADAppLib/tools/PaletteFeld.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoIconButton.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphIconEngine.hpp"
#include "KelvoUI/qt/palettes/ContextToolbar.hpp"
#include "KelvoUI/qt/palettes/KelvoContextBar.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace kelvo::app {

using cad::CADWerkzeugController;
using cad::Werkzeug;
using ui::KelvoContextZustand;

namespace {

bool zeigtKoerper(const CADWerkzeugController& c) {
    const auto zweck = c.dokument().zweck;
    // A document without a purpose counts as a floor plan and gets no body tools.
    return zweck && *zweck != cad::CADZweck::grundriss;
}

std::optional<cad::CADVerformenArt> aenderArt(const CADWerkzeugController& c) {
    const auto& a = c.aktiveAenderung();
    // Empty in two cases: no modify operation is running, or the catalogue has no matching kind
    // for the running one. No parameter fields are built in either.
    return a ? cad::CADAenderKatalog::art(*a) : std::nullopt;
}

} // namespace

CADKontextzeile::CADKontextzeile(CADAppState& ablage, QWidget* parent)
    : QWidget(parent)
    , ablage_(&ablage) {
    auto* stapel = new QHBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    inhalt_ = new QWidget;
    auto* reihe = new QHBoxLayout(inhalt_);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(8);
    bar_ = new ui::KelvoContextBar(KelvoContextZustand::keineAuswahl, std::nullopt, std::nullopt,
                                   std::nullopt, inhalt_, this);
    stapel->addWidget(bar_);
    setObjectName(QStringLiteral("kontextzeile"));
    connect(&ablage, &CADAppState::controllerGewechselt, this, &CADKontextzeile::controllerFolgen);
    // The signal covers later changes only, so the controller that is already active is fetched
    // once here.
    controllerFolgen();
}

CADKontextzeile::~CADKontextzeile() {
    // The bridge watches the controller this row keeps alive; it goes first.
    delete bruecke_;
}

KelvoContextZustand CADKontextzeile::zustand(const CADWerkzeugController& c) {
    // A running operation or tool outranks a selection: with the wall tool active and a wall
    // selected the bar shows the form state.
    if (c.aktiveAenderung() || c.aktivesWerkzeug() != Werkzeug::auswahl) return KelvoContextZustand::form;
    return c.auswahl() ? KelvoContextZustand::auswahl : KelvoContextZustand::keineAuswahl;
}

std::optional<QString> CADKontextzeile::werkzeugName(const CADWerkzeugController& c) {
    // Asked in the same order as in zustand, so name and state describe the same operation when a
    // modify operation runs beside an active tool.
    if (const auto& a = c.aktiveAenderung()) return QString::fromStdString(cad::CADAenderKatalog::name(*a));
    if (c.aktivesWerkzeug() == Werkzeug::auswahl) return std::nullopt;
    return QString::fromStdString(cad::anzeigeName(c.aktivesWerkzeug()));
}

double CADKontextzeile::wandMass(double eingabe) {
    // Keeps wall sizes at 1 mm or more: 0 and -50 become 1, 240 stays 240.
    return std::max(eingabe, 1.0);
}

void CADKontextzeile::controllerFolgen() {
    std::shared_ptr<CADWerkzeugController> neu;
    if (ablage_ && ablage_->aktiv()) neu = ablage_->aktiv()->ablage().controller();
    // With the same controller and a live bridge nothing is rebuilt, so a field being edited stays
    // as it is.
    if (neu == controller_ && bruecke_) return;
    // Must come before controller_ is replaced, since that assignment can release the last
    // reference to the controller the bridge watches.
    delete bruecke_;
    bruecke_ = nullptr;
    controller_ = std::move(neu);
    // Fields of the last controller must not write into the new one.
    gebautFuer_ = QStringLiteral("-");
    if (controller_) {
        bruecke_ = new CADControllerBruecke(*controller_, this);
        connect(bruecke_, &CADControllerBruecke::geaendert, this, &CADKontextzeile::aktualisieren);
    }
    aktualisieren();
}

void CADKontextzeile::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange || !controller_) return;
    // Real keys contain two bars, so "-" matches none of them and forces the rebuild that fetches
    // the texts in the new language.
    gebautFuer_ = QStringLiteral("-");
    aktualisieren();
}

void CADKontextzeile::aktualisieren() {
    if (!controller_) return;
    const CADWerkzeugController& c = *controller_;
    bar_->setzen(zustand(c), werkzeugName(c), std::nullopt, std::nullopt);
    const auto art = aenderArt(c);
    // The wall tool in a floor plan without a modify operation gives "1||0", and the selection
    // tool in a body document gives "0||1". Anything that decides which fields exist must be part
    // of this key, or the row keeps outdated ones.
    const QString fuer = QStringLiteral("%1|%2|%3")
                             .arg(c.aktivesWerkzeug() == Werkzeug::wand ? 1 : 0)
                             .arg(art ? QString::fromStdString(std::string(cad::text(*art))) : QString())
                             .arg(zeigtKoerper(c) ? 1 : 0);
    if (fuer != gebautFuer_) {
        // Stored before the rebuild, because hiding an old field can commit a value to the
        // controller. If that change comes back here through the bridge, the key already matches
        // and no second rebuild starts inside the first.
        gebautFuer_ = fuer;
        inhaltAufbauen();
    }
    // Brings in values changed elsewhere; the pointers are null unless the wall tool is active.
    if (wandDicke_) wandDicke_->setText(festkomma(c.wandDicke(), 0));
    if (wandHoehe_) wandHoehe_->setText(festkomma(c.wandHoehe(), 0));
}

void CADKontextzeile::inhaltAufbauen() {
    auto* reihe = static_cast<QHBoxLayout*>(inhalt_->layout());
    while (QLayoutItem* item = reihe->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hiding a focused field commits what the user typed, so a tool change loses no edit.
            w->hide();
            // Deleted later, because the rebuild may have been started from an event of this very
            // widget.
            w->deleteLater();
        }
        delete item;
    }
    // Cleared only after the loop. The old widgets are about to be deleted, and aktualisieren
    // relies on null to know that a field is absent.
    wandDicke_ = nullptr;
    wandHoehe_ = nullptr;
    aenderFelder_ = nullptr;
    koerperMenue_ = nullptr;
    pushPull_ = nullptr;
    const CADWerkzeugController& c = *controller_;
    // The fields hold their own reference, so a commit made while they are being hidden still goes
    // to the controller they were built for.
    const auto ctrl = controller_;
    if (c.aktivesWerkzeug() == Werkzeug::wand) {
        wandDicke_ = new PaletteFeld(
            werkzeugText("cad.inspektor.dickeMm"), festkomma(c.wandDicke(), 0),
            [ctrl](double v) { ctrl->wandDicke.setze(wandMass(v)); }, false);
        wandDicke_->setObjectName(QStringLiteral("cad.option.wandDicke"));
        reihe->addWidget(new ui::ContextToolbarField(werkzeugText("cad.option.wandDicke"), wandDicke_));
        wandHoehe_ = new PaletteFeld(
            werkzeugText("cad.inspektor.hoeheMm"), festkomma(c.wandHoehe(), 0),
            [ctrl](double v) { ctrl->wandHoehe.setze(wandMass(v)); }, false);
        wandHoehe_->setObjectName(QStringLiteral("cad.option.wandHoehe"));
        reihe->addWidget(new ui::ContextToolbarField(werkzeugText("cad.option.wandHoehe"), wandHoehe_));
    }
    if (const auto art = aenderArt(c)) {
        aenderFelder_ = new CADAenderFelder(controller_, *art);
        reihe->addWidget(aenderFelder_);
    }
    if (zeigtKoerper(c)) {
        koerperMenue_ = new QToolButton;
        koerperMenue_->setObjectName(QStringLiteral("cad.shell.koerper"));
        koerperMenue_->setAutoRaise(true);
        koerperMenue_->setPopupMode(QToolButton::InstantPopup);
        koerperMenue_->setIcon(
            ui::templateIcon(ui::KelvoGlyph::cube, ui::DesignTokens::Layout::GlyphSize::toolbar));
        koerperMenue_->setAccessibleName(werkzeugText("cad.shell.koerper"));
        ui::kelvoTooltip(koerperMenue_, werkzeugText("cad.shell.koerper"));
        auto* menue = new QMenu(koerperMenue_);
        // One row for each body kind in the enumeration. The text key is derived from the kind's
        // name, so a new kind needs a text under that key.
        for (const auto art : cad::alleFaelle<cad::CADKoerper::Art>()) {
            const std::string schluessel = "cad.menu.koerperEinfuegen." + std::string(cad::text(art));
            QAction* a = menue->addAction(werkzeugText(schluessel));
            a->setObjectName(QString::fromStdString(schluessel));
            connect(a, &QAction::triggered, this, [this, art] {
                // Goes through the application state, not through the controller captured for the
                // fields.
                if (ablage_) ablage_->grundKoerperEinfuegen(art);
            });
        }
        koerperMenue_->setMenu(menue);
        reihe->addWidget(koerperMenue_);
        pushPull_ = new ui::KelvoIconButton(ui::KelvoGlyph::pushPull, false, "cad.shell.pushPull",
                                            std::nullopt, false, [this] { pushPullDruecken(); });
        pushPull_->setObjectName(QStringLiteral("cad.shell.pushPull"));
        reihe->addWidget(pushPull_);
    }
}

void CADKontextzeile::pushPullDruecken() {
    if (!controller_) return;
    const auto& koerper = controller_->dokument().koerper;
    if (koerper.empty()) return;
    // Uses the first body in the document, whatever is selected, and moves the selection to it.
    controller_->waehleUndFokussiere(cad::CADAuswahl::koerper(koerper.front().id),
                                     cad::CADInspektorFeld::koerperPushPull);
}

} // namespace kelvo::app
