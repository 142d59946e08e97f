/*
 * Turns one window's Qt events into calls on the window-set manager. A show starts a single-shot
 * delay that ends in the first report, while moves and resizes are passed on at once. Resizes
 * outside a restored frame also restart a second timer, whose expiry ends the live resize. A hide
 * counts as closing only right after a close request; it stops both timers and clears
 * `imFenster_`, so a later show starts a new round.
 */
#include "KelvoUI/qt/windows/KelvoFensterVerfolger.hpp"

#include "KelvoUI/qt/windows/KelvoFensterKennung.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"

#include <QEvent>
#include <QWindowStateChangeEvent>

namespace kelvo::ui {

KelvoFensterVerfolger::KelvoFensterVerfolger(QWidget* fenster, KelvoFensterSatz& satz)
    : QObject(fenster)
    , fenster_(fenster)
    , satz_(satz) {
    setObjectName("kelvo.fensterVerfolger");
    meldung_.setSingleShot(true);
    connect(&meldung_, &QTimer::timeout, this, [this] {
        if (fenster_) satz_.melde(fenster_, ansicht_);
    });
    liveResize_.setSingleShot(true);
    connect(&liveResize_, &KelvoZeitgeber::timeout, this, [this] {
        if (fenster_) satz_.liveResizeBeendet(fenster_, ansicht_);
    });
    fenster->installEventFilter(this);
    // `imFenster_` is still false here, so this only stores the identity. A window that is already
    // visible gets no further Show event, hence the check below.
    setAnsicht(kelvoFensterAnsicht(fenster));
    if (fenster->isVisible()) beobachteUndMelde();
}

KelvoFensterVerfolger* KelvoFensterVerfolger::verfolge(QWidget* fenster, KelvoFensterSatz& satz) {
    if (auto* v = von(fenster)) return v;
    return new KelvoFensterVerfolger(fenster, satz);
}

KelvoFensterVerfolger* KelvoFensterVerfolger::von(const QWidget* fenster) {
    return fenster ? fenster->findChild<KelvoFensterVerfolger*>("kelvo.fensterVerfolger",
                                                                Qt::FindDirectChildrenOnly)
                   : nullptr;
}

void KelvoFensterVerfolger::setAnsicht(const KelvoFensterAnsicht& neu) {
    const KelvoFensterAnsicht alt = ansicht_;
    ansicht_ = neu;
    if (alt.gleicheFelder(neu)) return;
    // Before the show, storing is enough: the timers read `ansicht_` when they fire, so the first
    // report carries the newest identity.
    if (!imFenster_ || !fenster_) return;
    satz_.abmelden(fenster_, alt);
    beobachteUndMelde();
}

void KelvoFensterVerfolger::beobachteUndMelde() {
    imFenster_ = true;
    liveResize_.stop();
    // Starting again replaces a pending report: an identity change 200 ms after the show gives one
    // report at 500 ms, not two.
    meldung_.start(meldeVerzug);
}

// A window closed before its first report is never reported, so it is never remembered.
void KelvoFensterVerfolger::wirdGeschlossen() {
    meldung_.stop();
    liveResize_.stop();
    imFenster_ = false;
    satz_.schliesst(ansicht_);
}

bool KelvoFensterVerfolger::eventFilter(QObject* objekt, QEvent* event) {
    if (objekt != fenster_) return false;
    switch (event->type()) {
    case QEvent::Show:
        if (!imFenster_) beobachteUndMelde();
        break;
    case QEvent::Close:
        // Whether the close goes through is known only when the window hides.
        schliessAnfrage_ = true;
        // An accepted close hides the window before the event loop turns. After a refused one this
        // clears the flag, so a later plain hide is not taken for a close.
        QTimer::singleShot(0, this, [this] { schliessAnfrage_ = false; });
        break;
    case QEvent::Hide:
        if (schliessAnfrage_ && imFenster_) {
            schliessAnfrage_ = false;
            wirdGeschlossen();
        }
        break;
    case QEvent::Move:
        satz_.bewegt(fenster_, ansicht_);
        break;
    case QEvent::Resize:
        // The timer is asked before it is restarted, so the first resize of a drag passes false
        // and one 100 ms later passes true.
        satz_.groesseGeaendert(fenster_, ansicht_, liveResize_.isActive());
        // A restore's own resize starts no live resize (see the manager), also when it comes late.
        if (satz_.eigenerRahmen(fenster_, ansicht_, false))
            liveResize_.stop();
        else
            liveResize_.start(liveResizeRuhe);
        break;
    case QEvent::WindowStateChange: {
        const auto* e = static_cast<QWindowStateChangeEvent*>(event);
        // Minimising and maximising send this event too; only entering or leaving full screen is
        // passed on.
        if (e->oldState().testFlag(Qt::WindowFullScreen) !=
            fenster_->windowState().testFlag(Qt::WindowFullScreen))
            satz_.bewegt(fenster_, ansicht_);
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace kelvo::ui
