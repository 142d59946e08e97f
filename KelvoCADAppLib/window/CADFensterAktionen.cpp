#include "KelvoCADAppLib/window/CADFensterAktionen.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"

#include <QMetaObject>

namespace kelvo::app {

CADFensterAktionen::CADFensterAktionen(CADAppState& ablage, QObject* parent)
    : ui::KelvoBeobachtbareWindowActions(parent)
    , ablage_(&ablage) {
    // Read one turn later, after the publishing change took effect; an edit that changes nothing the
    // menus show (the flag was already set) tells them nothing.
    letztesBild_ = fensterbild();
    connect(&ablage, &CADAppState::wirdGeaendert, this, [this] {
        if (bildPruefungAnstehend_) return;
        bildPruefungAnstehend_ = true;
        QMetaObject::invokeMethod(this, &CADFensterAktionen::pruefeFenster, Qt::QueuedConnection);
    });
    connect(&ablage, &CADAppState::controllerGewechselt, this, &CADFensterAktionen::folgeController);
    folgeController();
}

std::optional<CADFensterAktionen::Zustand> CADFensterAktionen::zustand() const {
    if (!ablage_ || !ablage_->aktiv()) return std::nullopt;
    const auto& c = *ablage_->aktiv()->ablage().controller();
    return Zustand{c.kannRueckgaengig(), c.kannWiederholen()};
}

CADFensterAktionen::Fensterbild CADFensterAktionen::fensterbild() const {
    Fensterbild b;
    if (!ablage_) return b;
    for (const auto& s : ablage_->sitzungen())
        b.tabs.push_back(s->id);
    if (ablage_->aktiv()) b.aktiv = ablage_->aktiv()->id;
    b.geaendert = ablage_->geaendert();
    b.startbildschirm = ablage_->startbildschirm();
    return b;
}

void CADFensterAktionen::pruefeFenster() {
    bildPruefungAnstehend_ = false;
    auto bild = fensterbild();
    if (bild == letztesBild_) return;
    letztesBild_ = std::move(bild);
    emit geaendert();
}

void CADFensterAktionen::folgeController() {
    controllerBeobachter_ = {};
    if (!ablage_ || !ablage_->aktiv()) return;
    // The new controller's first value is the baseline and announces nothing by itself.
    letzter_ = zustand();
    QPointer<CADFensterAktionen> selbst(this);
    controllerBeobachter_ =
        ablage_->aktiv()->ablage().controller()->beobachteAenderungen([selbst](const std::uint64_t&) {
            if (!selbst || selbst->pruefungAnstehend_) return;
            selbst->pruefungAnstehend_ = true;
            QMetaObject::invokeMethod(
                selbst.data(),
                [selbst] {
                    if (selbst) selbst->pruefe();
                },
                Qt::QueuedConnection);
        });
}

void CADFensterAktionen::pruefe() {
    pruefungAnstehend_ = false;
    const auto jetzt = zustand();
    if (jetzt == letzter_) return;
    letzter_ = jetzt;
    emit geaendert();
}

std::function<void()> CADFensterAktionen::undo() {
    QPointer<CADFensterAktionen> selbst(this);
    return [selbst] {
        if (!selbst || !selbst->ablage_ || !selbst->ablage_->aktiv()) return;
        selbst->ablage_->aktiv()->ablage().controller()->rueckgaengig();
    };
}

std::function<void()> CADFensterAktionen::redo() {
    QPointer<CADFensterAktionen> selbst(this);
    return [selbst] {
        if (!selbst || !selbst->ablage_ || !selbst->ablage_->aktiv()) return;
        selbst->ablage_->aktiv()->ablage().controller()->wiederholen();
    };
}

std::optional<bool> CADFensterAktionen::canUndo() {
    const auto z = zustand();
    return z && z->rueckgaengig;
}

std::optional<bool> CADFensterAktionen::canRedo() {
    const auto z = zustand();
    return z && z->wiederholen;
}

} // namespace kelvo::app
