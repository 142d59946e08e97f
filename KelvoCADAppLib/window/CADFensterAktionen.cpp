#include "KelvoCADAppLib/window/CADFensterAktionen.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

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

std::function<void()> CADFensterAktionen::close() {
    return [ablage = ablage_] {
        if (!ablage) return;
        if (ablage->startbildschirm()) {
            if (CADAppState::fensterRegister().size() < 2) return;
            if (QWidget* fenster = QApplication::activeWindow()) fenster->close();
            return;
        }
        if (const auto s = ablage->aktiv()) ablage->schliesse(s->id);
    };
}

std::optional<CADFensterAktionen::Zustand> CADFensterAktionen::zustand() const {
    if (!ablage_ || !ablage_->aktiv()) return std::nullopt;
    const auto& c = *ablage_->aktiv()->ablage().controller();
    return Zustand{c.kannRueckgaengig(), c.kannWiederholen(), c.undoName(), c.redoName()};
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
    // Only the very first controller's value is a mere baseline: a later one (another tab, or a
    // document replaced in place) is told when its availability differs from the last one shown.
    const auto jetzt = zustand();
    const bool melden = !ersterController_ && jetzt != letzter_;
    ersterController_ = false;
    letzter_ = jetzt;
    if (melden) emit geaendert();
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

std::optional<std::string> CADFensterAktionen::undoName() {
    const auto z = zustand();
    if (!z || !z->undoName) return std::nullopt;
    return werkzeugText(*z->undoName).toStdString();
}

std::optional<std::string> CADFensterAktionen::redoName() {
    const auto z = zustand();
    if (!z || !z->redoName) return std::nullopt;
    return werkzeugText(*z->redoName).toStdString();
}

} // namespace kelvo::app
