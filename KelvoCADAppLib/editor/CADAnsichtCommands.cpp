#include "KelvoCADAppLib/editor/CADAnsichtCommands.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/editor/CADAnsichtMenue.hpp"
#include "KelvoCADAppLib/editor/CADBedienfelderState.hpp"
#include "KelvoCADAppLib/editor/CADMenueKuerzel.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

#include <QAction>
#include <QMenu>
#include <QMetaObject>
#include <QWidget>

#include <string>

namespace kelvo::app {

namespace {

using M = ui::ModifierFlags;

QAction* neueAktion(const char* schluessel, const char* name, bool schalter, QObject* besitzer) {
    auto* a = new QAction(werkzeugText(schluessel), besitzer);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(schalter);
    return a;
}

} // namespace

CADAnsichtCommands::CADAnsichtCommands(CADBedienfelderState& bedienfelder, CADAppState& ablage,
                                       QWidget* fenster, QObject* parent)
    : QObject(parent)
    , bedienfelder_(&bedienfelder)
    , ablage_(&ablage) {
    lineale_ = neueAktion("cad.menu.lineale", "ansichtLineale", true, this);
    connect(lineale_, &QAction::triggered, this, [this](bool an) {
        if (bedienfelder_) bedienfelder_->setLineale(an);
    });

    const auto& tabelle = CADAnsichtMenue::bereiche();
    for (std::size_t i = 0; i < tabelle.size(); ++i) {
        const auto bereich = tabelle[i].arbeitsbereich;
        const std::string name(cad::text(bereich));
        auto* a = new QAction(werkzeugText(cad::titelSchluessel(bereich)), this);
        a->setObjectName(QString::fromStdString("ansichtBereich_" + name));
        a->setCheckable(true);
        // On or off, the switch only wishes for its work area; the window takes it over.
        connect(a, &QAction::triggered, this, [this, bereich] {
            if (bedienfelder_) bedienfelder_->setArbeitsbereichWahl(bereich);
            aktualisieren();
        });
        if (tabelle[i].taste) CADMenueKuerzel::fest(*a, "cadmenue.bereich_" + name, *tabelle[i].taste);
        bereiche_[i] = a;
    }

    fang_ = neueAktion("cad.status.fang", "ansichtFang", true, this);
    CADMenueKuerzel::fest(*fang_, "cadmenue.fang", ui::KeyboardShortcut("f9", {}));
    connect(fang_, &QAction::triggered, this, [this](bool an) {
        if (auto* c = controller()) c->fangAktiv.setze(an);
        aktualisieren();
    });

    hoch_ = neueAktion("cad.menu.geschossHoch", "ansichtGeschossHoch", false, this);
    CADMenueKuerzel::fest(*hoch_, "cadmenue.geschossHoch",
                          ui::KeyboardShortcut("up", {M::command | M::option}));
    connect(hoch_, &QAction::triggered, this, [this] { geschossSchritt(+1); });
    runter_ = neueAktion("cad.menu.geschossRunter", "ansichtGeschossRunter", false, this);
    CADMenueKuerzel::fest(*runter_, "cadmenue.geschossRunter",
                          ui::KeyboardShortcut("down", {M::command | M::option}));
    connect(runter_, &QAction::triggered, this, [this] { geschossSchritt(-1); });

    if (fenster) {
        fenster->addAction(lineale_);
        for (QAction* a : bereiche_)
            fenster->addAction(a);
        fenster->addActions({fang_, hoch_, runter_});
    }

    connect(&bedienfelder, &CADBedienfelderState::linealeGeaendert, this, &CADAnsichtCommands::aktualisieren);
    connect(&bedienfelder, &CADBedienfelderState::arbeitsbereichGeaendert, this,
            &CADAnsichtCommands::aktualisieren);
    connect(&ablage, &CADAppState::controllerGewechselt, this, &CADAnsichtCommands::folgeController);
    folgeController();
}

CADAnsichtCommands::~CADAnsichtCommands() = default;

QAction* CADAnsichtCommands::bereich(cad::CADArbeitsbereich bereich) const {
    const auto& tabelle = CADAnsichtMenue::bereiche();
    for (std::size_t i = 0; i < tabelle.size(); ++i)
        if (tabelle[i].arbeitsbereich == bereich) return bereiche_[i];
    return nullptr;
}

void CADAnsichtCommands::fuelleAnsichtMenue(QMenu& menue) {
    menue.addSeparator();
    menue.addAction(lineale_);
    menue.addSeparator();
    for (QAction* a : bereiche_)
        menue.addAction(a);
    menue.addActions({fang_, hoch_, runter_});
    connect(&menue, &QMenu::aboutToShow, this, &CADAnsichtCommands::aktualisieren);
}

cad::CADWerkzeugController* CADAnsichtCommands::controller() const {
    if (!ablage_ || !ablage_->aktiv()) return nullptr;
    return ablage_->aktiv()->ablage().controller().get();
}

void CADAnsichtCommands::folgeController() {
    controllerBeobachter_ = {};
    if (auto* c = controller()) {
        QPointer<CADAnsichtCommands> selbst(this);
        controllerBeobachter_ = c->beobachteAenderungen([selbst](const std::uint64_t&) {
            if (selbst) selbst->spaeterAktualisieren();
        });
    }
    aktualisieren();
}

void CADAnsichtCommands::spaeterAktualisieren() {
    // The controller announces a change before making it: read one turn later, once per burst.
    if (anstehend_) return;
    anstehend_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            anstehend_ = false;
            aktualisieren();
        },
        Qt::QueuedConnection);
}

void CADAnsichtCommands::geschossSchritt(int schritt) {
    auto* c = controller();
    if (!c) return;
    if (const auto ziel = CADAnsichtMenue::nachbar(schritt, *c)) c->geschossWaehlen(ziel->id);
    aktualisieren();
}

void CADAnsichtCommands::aktualisieren() {
    if (bedienfelder_) {
        lineale_->setChecked(bedienfelder_->lineale());
        const auto& tabelle = CADAnsichtMenue::bereiche();
        for (std::size_t i = 0; i < tabelle.size(); ++i)
            bereiche_[i]->setChecked(bedienfelder_->arbeitsbereich() == tabelle[i].arbeitsbereich);
    }
    const auto* c = controller();
    fang_->setChecked(c && c->fangAktiv());
    hoch_->setEnabled(c && CADAnsichtMenue::nachbar(+1, *c));
    runter_->setEnabled(c && CADAnsichtMenue::nachbar(-1, *c));
}

} // namespace kelvo::app
