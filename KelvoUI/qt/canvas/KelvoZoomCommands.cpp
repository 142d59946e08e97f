/*
 * Builds four zoom actions from one static table and sends each trigger to whichever zoom model is
 * active at that moment. A table row ties together the title key, keymap action, fallback shortcut
 * and model method, and constructor and title refresh walk the rows by index. The active model is
 * one weak pointer shared by all instances, so replacing it redirects every existing action at
 * once.
 */
#include "KelvoUI/qt/canvas/KelvoZoomCommands.hpp"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/qt/keymaps/KelvoKuerzelVergabe.hpp"
#include "KelvoUI/qt/keymaps/Keymap.hpp"

namespace kelvo::ui {

namespace {

QPointer<CanvasZoomModel>& aktivesModell() {
    static QPointer<CanvasZoomModel> modell;
    return modell;
}

struct Eintrag {
    const char* titel;
    const KeymapAction& (*aktion)();
    KeyboardShortcut ersatz;
    void (CanvasZoomModel::*befehl)();
};

// Row order is fixed: the header's zoomIn() to zoomReset() read slots 0 to 3, so a row moved only
// here would make them return the wrong action.
const std::array<Eintrag, 4>& eintraege() {
    using M = ModifierFlags;
    static const std::array<Eintrag, 4> liste{{
        {"zoom.in", &Keymap::CommonActions::zoomIn, KeyboardShortcut("plus", {M::command}),
         &CanvasZoomModel::zoomIn},
        {"zoom.out", &Keymap::CommonActions::zoomOut, KeyboardShortcut("minus", {M::command}),
         &CanvasZoomModel::zoomOut},
        {"zoom.fit", &Keymap::CommonActions::zoomFit, KeyboardShortcut("0", {M::command}),
         &CanvasZoomModel::requestFit},
        {"zoom.reset", &Keymap::CommonActions::zoomReset,
         KeyboardShortcut("0", {static_cast<std::uint8_t>(M::command | M::option)}), &CanvasZoomModel::reset},
    }};
    return liste;
}

} // namespace

KelvoZoomCommands::KelvoZoomCommands(KeymapManager* keymap) {
    for (std::size_t i = 0; i < aktionen_.size(); ++i) {
        const Eintrag& e = eintraege()[i];
        auto* aktion = new QAction(this);
        aktion->setObjectName(QString::fromStdString(e.aktion().id()));
        // The model is looked up at each trigger instead of being captured, so a changed or
        // destroyed model needs no reconnecting.
        connect(aktion, &QAction::triggered, this, [befehl = e.befehl] {
            if (CanvasZoomModel* modell = activeModel()) (modell->*befehl)();
        });
        KelvoKuerzelVergabe::shared().registriere(*aktion, e.aktion().id(), keymap, {}, e.ersatz);
        aktionen_[i] = aktion;
    }
    // Actions get no language change of their own: the application's tells them.
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    aktualisieren();
}

bool KelvoZoomCommands::eventFilter(QObject* objekt, QEvent* event) {
    // A filter on the application sees the events of other objects too, so the receiver is
    // checked; otherwise each widget's own LanguageChange would refresh the titles again.
    if (objekt == QCoreApplication::instance() && event->type() == QEvent::LanguageChange) aktualisieren();
    return QObject::eventFilter(objekt, event);
}

// The actions are still alive here: as children they are deleted later, by the QObject base
// destructor, so abmelden gets valid references.
KelvoZoomCommands::~KelvoZoomCommands() {
    for (QAction* aktion : aktionen_)
        KelvoKuerzelVergabe::shared().abmelden(*aktion);
}

CanvasZoomModel* KelvoZoomCommands::activeModel() {
    return aktivesModell().data();
}

void KelvoZoomCommands::setActiveModel(CanvasZoomModel* model) {
    assertMainThread();
    aktivesModell() = model;
}

void KelvoZoomCommands::fuelleAnsichtMenue(QMenu& menue) {
    for (QAction* aktion : aktionen_)
        menue.addAction(aktion);
    menue.addSeparator();
}

void KelvoZoomCommands::aktualisieren() {
    for (std::size_t i = 0; i < aktionen_.size(); ++i)
        aktionen_[i]->setText(QString::fromStdString(L10n::resolve(eintraege()[i].titel)));
}

} // namespace kelvo::ui
