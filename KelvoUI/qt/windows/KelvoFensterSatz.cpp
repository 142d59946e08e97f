/*
 * Restores, records and reopens the application's windows per screen arrangement. Windows report
 * through `melde`, `bewegt`, `groesseGeaendert` and `liveResizeBeendet`; a known window gets its
 * remembered frame, and changes go through `merke` into the memory and at once into the defaults.
 * A screen change clears `angewendet_`, which stops the recording of moves until `wende` has
 * arranged the windows for the new signature. The main window's first report starts the timer that
 * opens the remembered windows still missing. Closed windows are forgotten after a delay, so that
 * closing during quit leaves their entries in place.
 */
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"

#include "KelvoUI/qt/windows/KelvoFensterVerfolger.hpp"
#include "KelvoUI/qt/windows/KelvoWerkzeugleisteGedaechtnis.hpp"

#include "KelvoUI/qt/windows/KelvoFensterKennung.hpp"
#include "KelvoUI/qt/windows/KelvoFensterKlemme.hpp"
#include "KelvoUI/qt/windows/KelvoFensterPlatzierung.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <chrono>

namespace kelvo::ui {

namespace P = KelvoFensterPlatzierung;

namespace {
// The steady clock does not jump when the system time is set, so differences between two calls are
// real elapsed milliseconds.
qint64 jetzt() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

KelvoFensterSatz::KelvoFensterSatz(platform::UserDefaults& ablage, QObject* parent)
    : QObject(parent)
    , bildschirmAnzahl_(static_cast<int>(QGuiApplication::screens().size()))
    , ablage_(ablage) {
    // Text that cannot be read leaves the memory empty; the stored text itself stays until the
    // next `sichere` overwrites it.
    if (const auto daten = ablage_.data(schluessel)) {
        try {
            gedaechtnis_ = KelvoFensterGedaechtnis::ausJSON(*daten);
        } catch (const KelvoFensterGedaechtnisError&) {
            gedaechtnis_ = {};
        }
    }
    // The arrangement at start counts as applied, otherwise `zeichnetAuf` would refuse every move
    // until the first screen change.
    angewendet_ = aktuelleSignatur();

    wendeTimer_.setSingleShot(true);
    connect(&wendeTimer_, &KelvoZeitgeber::timeout, this, [this] { wende(std::nullopt); });
    start_.setSingleShot(true);
    connect(&start_, &KelvoZeitgeber::timeout, this, &KelvoFensterSatz::oeffneFehlende);

    auto beobachte = [this](QScreen* s) {
        connect(s, &QScreen::geometryChanged, this, &KelvoFensterSatz::bildschirmeGeaendert);
        connect(s, &QScreen::availableGeometryChanged, this, &KelvoFensterSatz::bildschirmeGeaendert);
    };
    for (auto* s : QGuiApplication::screens())
        beobachte(s);
    // A screen plugged in later needs its own geometry connections before the change is handled.
    connect(qApp, &QGuiApplication::screenAdded, this, [this, beobachte](QScreen* s) {
        beobachte(s);
        bildschirmeGeaendert();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &KelvoFensterSatz::bildschirmeGeaendert);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &KelvoFensterSatz::beenden);
}

KelvoFensterSatz::~KelvoFensterSatz() = default;

// The first call needs a running QApplication, because the constructor reads the screens and
// connects to `qApp`.
KelvoFensterSatz& KelvoFensterSatz::shared() {
    // Lives until the process ends.
    static auto* satz = new KelvoFensterSatz(platform::UserDefaults::standard());
    return *satz;
}

// MARK: screens and frames

std::string KelvoFensterSatz::id(const QScreen* screen) {
    const auto screens = QGuiApplication::screens();
    std::string text;
    const QString serial = screen->serialNumber();
    // A serial number identifies a screen only if no other connected screen reports the same one.
    // Otherwise the name and list position are used, such as "DP-1#0", and the id then depends on
    // the order of the screens.
    const bool eindeutig = !serial.isEmpty() &&
                           std::count_if(screens.begin(), screens.end(),
                                         [&](const QScreen* s) { return s->serialNumber() == serial; }) == 1;
    if (eindeutig) {
        text = serial.toStdString();
    } else {
        text = screen->name().toStdString() + "#" + std::to_string(screens.indexOf(screen));
    }
    // "." and "+" separate the parts of defaults keys and signatures.
    std::replace(text.begin(), text.end(), '.', '-');
    // Without this a "+" inside an id would look like two screens in a signature: "A+B" becomes
    // "A-B".
    std::replace(text.begin(), text.end(), '+', '-');
    return text;
}

std::vector<KelvoBildschirm> KelvoFensterSatz::bildschirme() {
    std::vector<KelvoBildschirm> out;
    for (const auto* s : QGuiApplication::screens())
        out.push_back({id(s), ausQt(s->availableGeometry())});
    return out;
}

std::string KelvoFensterSatz::aktuelleSignatur() {
    return P::signatur(bildschirme());
}

namespace {
// Both conversions below measure from the primary screen's height; without a primary screen they
// use 0.
double primaerHoehe() {
    const auto* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}
} // namespace

// Qt counts y downwards from the top, KelvoRechteck upwards from the primary screen's bottom edge.
// With a primary height of 1080, a top of 100 and a height of 300 give y = 1080 - 400 = 680.
KelvoRechteck KelvoFensterSatz::ausQt(const QRect& r) {
    return {double(r.x()), primaerHoehe() - (r.y() + r.height()), double(r.width()), double(r.height())};
}

// The inverse of `ausQt`, rounded to whole pixels. Frames are compared after this conversion, so
// that a fraction of a pixel does not count as a change.
QRect KelvoFensterSatz::nachQt(const KelvoRechteck& r) {
    return QRect(qRound(r.x), qRound(primaerHoehe() - (r.y + r.height)), qRound(r.width), qRound(r.height));
}

KelvoRechteck KelvoFensterSatz::rahmen(const QWidget* fenster) {
    return ausQt(fenster->frameGeometry());
}

void KelvoFensterSatz::setzeRahmen(QWidget* fenster, const KelvoRechteck& r) {
    const QRect ziel = nachQt(r);
    const QRect aussen = fenster->frameGeometry();
    const QRect innen = fenster->geometry();
    // `resize` takes the size without the window frame, so the decoration is subtracted. With 816
    // outside and 800 inside, the margin is 16 and a target of 1000 resizes to 984.
    const int rand = (aussen.width() - innen.width());
    const int randHoehe = (aussen.height() - innen.height());
    fenster->move(ziel.topLeft()); // a window's position includes its frame
    fenster->resize(std::max(1, ziel.width() - rand), std::max(1, ziel.height() - randHoehe));
}

bool KelvoFensterSatz::istVollbild(const QWidget* fenster) {
    return fenster->windowState().testFlag(Qt::WindowFullScreen);
}

std::optional<KelvoRechteck> KelvoFensterSatz::sichtbarerRahmen(const QWidget* fenster) {
    if (const auto b = P::bildschirm(rahmen(fenster), bildschirme())) return b->sichtbar;
    return std::nullopt;
}

std::string KelvoFensterSatz::appName() {
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? "KelvoCREATE" : name.toStdString();
}

void KelvoFensterSatz::anwenden(QWidget* fenster) {
    if (istVollbild(fenster)) return;
    std::vector<KelvoRechteck> sichtbar;
    for (const auto& b : bildschirme())
        sichtbar.push_back(b.sichtbar);
    const auto geklemmt = KelvoFensterKlemme::klemme(rahmen(fenster), sichtbar);
    // A window that already fits is not touched, which avoids needless move and resize events.
    if (nachQt(geklemmt) != fenster->frameGeometry()) setzeRahmen(fenster, geklemmt);
}

// Frames are set without animation: Qt has no animated frame change of a top-level window, which the
// window server itself carries out elsewhere.
void KelvoFensterSatz::zentriereUndKlemme(QWidget* fenster, const KelvoRechteck& ziel) {
    KelvoRechteck f = rahmen(fenster);
    // Centres at the present size: a window 400 wide on a target from 0 to 1000 goes to x 300. One
    // larger than the target gets a position outside it, which the clamp below corrects.
    f.x = ziel.x + (ziel.width - f.width) / 2;
    f.y = ziel.y + (ziel.height - f.height) / 2;
    setzeRahmen(fenster, KelvoFensterKlemme::klemme(f, std::vector<KelvoRechteck>{ziel}));
}

// MARK: state

void KelvoFensterSatz::setOeffner(Oeffner oeffner) {
    oeffner_ = std::move(oeffner);
    emit oeffnerGeaendert();
}

std::optional<KelvoFensterAnsicht> KelvoFensterSatz::offeneAnsicht(const kelvo::UUID& kennung) const {
    const auto it = offen_.find(kennung);
    // An entry whose window pointer has become null counts as not open.
    if (it == offen_.end() || !it->second.fenster) return std::nullopt;
    return it->second.ansicht;
}

QWidget* KelvoFensterSatz::offenesFenster(const kelvo::UUID& kennung) const {
    const auto it = offen_.find(kennung);
    return it == offen_.end() ? nullptr : it->second.fenster.data();
}

// Comparing the window as well as the `kennung` matters because `melde` lets a later window take
// over the entry; the earlier one then no longer counts as registered.
bool KelvoFensterSatz::registriert(const QWidget* fenster, const KelvoFensterAnsicht& ansicht) const {
    const auto it = offen_.find(ansicht.kennung);
    return it != offen_.end() && it->second.fenster && it->second.fenster == fenster;
}

// Moves are recorded only while the applied arrangement is also the present one. Between a screen
// change and `wende` the windows may be shifted by the system, and those places must not overwrite
// the remembered ones. The signature is compared as well, for a change whose signal has not
// arrived yet.
bool KelvoFensterSatz::zeichnetAuf(const QWidget* fenster, const KelvoFensterAnsicht& ansicht) const {
    return registriert(fenster, ansicht) && angewendet_ && *angewendet_ == aktuelleSignatur() && !beendet_;
}

// Records unconditionally; callers reacting to window events ask `zeichnetAuf` first. Without a
// usable screen nothing is recorded or written.
void KelvoFensterSatz::merke(QWidget* fenster, const KelvoFensterAnsicht& ansicht) {
    const auto e = P::eintrag(ansicht, rahmen(fenster), istVollbild(fenster), bildschirme());
    if (!e) return;
    gedaechtnis_.merke(*e, aktuelleSignatur());
    sichere();
}

// Qt moves and then resizes, and may report the move at once: the move is recorded with the frame
// it ends in, not the one in between.
void KelvoFensterSatz::stelleWiederHer(QWidget* fenster, const KelvoFensterAnsicht& ansicht,
                                       const KelvoRechteck& ziel) {
    stelltWiederHer_ = true;
    bewegtBeimWiederherstellen_ = false;
    setzeRahmen(fenster, ziel);
    stelltWiederHer_ = false;
    // The flag must be cleared before this call, or `bewegt` would merely note the move again
    // instead of recording it.
    if (bewegtBeimWiederherstellen_) bewegt(fenster, ansicht);
}

// Qt reports no user's live resize, so the tracker takes resize events that follow each other as one.
// A restore's own resize (delivered at once or later) starts none, so that the content shrinking the
// window right after it is undone; an undo starts one, so that a user who goes on dragging wins.
void KelvoFensterSatz::liveResizeNachRestore(QWidget* fenster, bool rueckgaengig) {
    auto* verfolger = KelvoFensterVerfolger::von(fenster);
    if (!verfolger) return;
    if (rueckgaengig)
        verfolger->liveResizeZeitgeber().start(verfolger->liveResizeRuhe);
    else
        verfolger->liveResizeZeitgeber().stop();
}

void KelvoFensterSatz::setze(QWidget* fenster, const KelvoFensterEintrag& eintrag,
                             const std::vector<KelvoBildschirm>& bildschirme, bool rueckgaengig) {
    if (istVollbild(fenster)) return;
    const auto ziel = P::zielRahmen(eintrag, bildschirme);
    if (nachQt(ziel) != fenster->frameGeometry()) {
        stelleWiederHer(fenster, eintrag.ansicht, ziel);
        // Starts the tolerance period in which `groesseGeaendert` undoes foreign resizes. An undo
        // comes through here too and so renews the period.
        restauriertUm_[eintrag.ansicht.kennung] = {jetzt(), ziel, rueckgaengig};
        liveResizeNachRestore(fenster, rueckgaengig);
    }
    // Full screen comes after the frame, so that the remembered normal frame is set while the
    // window is still a normal one.
    if (eintrag.vollbild) fenster->setWindowState(fenster->windowState() | Qt::WindowFullScreen);
}

// Every change is written at once, so the stored memory never lags behind a crash or a kill.
void KelvoFensterSatz::sichere() {
    std::string text;
    try {
        text = gedaechtnis_.json();
    } catch (const std::exception&) {
        return; // an unencodable memory leaves the stored one as it was
    }
    ablage_.setData(schluessel, text);
}

// From here on `zeichnetAuf` refuses moves and pending forget timers do nothing, so the windows
// open at quit are still remembered at the next start.
void KelvoFensterSatz::beenden() {
    beendet_ = true;
}

// MARK: reports

void KelvoFensterSatz::melde(QWidget* fenster, const KelvoFensterAnsicht& ansicht) {
    if (!fenster) return;
    // Registered before anything is moved, because moves caused below are recorded only for a
    // registered window.
    offen_.insert_or_assign(ansicht.kennung, Offen{fenster, ansicht});
    if (!ansicht.istHaupt()) fenster->setWindowTitle(QString::fromStdString(ansicht.fensterTitel(appName())));
    const auto bs = bildschirme();
    // On screens not seen before this is the list of the last recorded arrangement, so a window
    // keeps its relative place there. It is a copy, so `e` stays valid while `setze` changes the
    // memory.
    const auto liste = gedaechtnis_.anordnung(P::signatur(bs));
    const auto e = std::find_if(liste.begin(), liste.end(), [&](const KelvoFensterEintrag& x) {
        return x.ansicht.kennung == ansicht.kennung;
    });
    if (e != liste.end()) {
        setze(fenster, *e, bs);
    } else {
        if (!ansicht.istHaupt() && oeffnenAuf_) {
            const KelvoRechteck ziel = *oeffnenAuf_;
            // Used up by the first new window, so that a later one does not land on the same
            // screen by accident.
            oeffnenAuf_.reset();
            QPointer<QWidget> w = fenster;
            // Runs from the event loop, after the clamping and recording below. The second `merke`
            // then replaces the first place with the final one.
            QTimer::singleShot(0, this, [this, w, ziel, ansicht] {
                // A window deleted meanwhile cannot be touched any more (its close deletes it).
                if (!w) return;
                // A window already on the wanted screen keeps its place; any other is centred
                // there.
                const auto hier = sichtbarerRahmen(w);
                if (!hier || !(*hier == ziel)) zentriereUndKlemme(w, ziel);
                merke(w, ansicht);
            });
        }
        anwenden(fenster);
        merke(fenster, ansicht);
    }
    if (ansicht.istHaupt()) starteEinmal();
}

void KelvoFensterSatz::bewegt(QWidget* fenster, const KelvoFensterAnsicht& ansicht) {
    // Moves during `setzeRahmen` are merely noted; `stelleWiederHer` reports one move once the
    // size is set too.
    if (stelltWiederHer_) {
        bewegtBeimWiederherstellen_ = true;
        return;
    }
    if (zeichnetAuf(fenster, ansicht)) merke(fenster, ansicht);
}

void KelvoFensterSatz::liveResizeBeendet(QWidget* fenster, const KelvoFensterAnsicht& ansicht) {
    if (!zeichnetAuf(fenster, ansicht)) return;
    // Qt reports no end of a live resize; the tracker takes one as over after the last resize event, so
    // a restore's own resize ends one too. That end is no resize of the user's: the tolerance keeps running.
    if (!eigenerRahmen(fenster, ansicht)) restauriertUm_.erase(ansicht.kennung);
    merke(fenster, ansicht);
}

// True while the window still has exactly the frame a recent restore gave it, compared in whole
// pixels. Frames set by an undo count only if `auchRueckgaengig` is given.
bool KelvoFensterSatz::eigenerRahmen(const QWidget* fenster, const KelvoFensterAnsicht& ansicht,
                                     bool auchRueckgaengig) const {
    const auto it = restauriertUm_.find(ansicht.kennung);
    return fenster && it != restauriertUm_.end() && jetzt() - it->second.um < siedlungsToleranz &&
           (auchRueckgaengig || !it->second.rueckgaengig) &&
           nachQt(it->second.rahmen) == fenster->frameGeometry();
}

void KelvoFensterSatz::groesseGeaendert(QWidget* fenster, const KelvoFensterAnsicht& ansicht,
                                        bool inLiveResize) {
    // A resize by the user is left alone; the rest of the method handles sizes that change by
    // themselves.
    if (inLiveResize || !fenster) return;
    const auto it = restauriertUm_.find(ansicht.kennung);
    if (it == restauriertUm_.end() || jetzt() - it->second.um >= siedlungsToleranz) return;
    const auto bs = bildschirme();
    const auto liste = gedaechtnis_.anordnung(P::signatur(bs));
    const auto e = std::find_if(liste.begin(), liste.end(), [&](const KelvoFensterEintrag& x) {
        return x.ansicht.kennung == ansicht.kennung;
    });
    // If a window restored to a width of 900 shrinks to 700 within the tolerance, it is set to 900
    // again, marked as an undo.
    if (e != liste.end()) setze(fenster, *e, bs, true);
}

void KelvoFensterSatz::abmelden(QWidget* fenster, const KelvoFensterAnsicht& alteAnsicht) {
    // If another window has taken over this `kennung`, its registration and entry must stay.
    if (!registriert(fenster, alteAnsicht)) return;
    offen_.erase(alteAnsicht.kennung);
    vergissNachMoment(alteAnsicht);
}

void KelvoFensterSatz::schliesst(const KelvoFensterAnsicht& ansicht) {
    offen_.erase(ansicht.kennung);
    vergissNachMoment(ansicht);
}

void KelvoFensterSatz::vergissNachMoment(const KelvoFensterAnsicht& ansicht) {
    // The main window's entry is kept, so its place survives closing.
    if (ansicht.istHaupt()) return;
    // Taken now rather than at the timeout: the entry is dropped from the arrangement in which the
    // window closed, even if the screens change meanwhile.
    const std::string signatur = aktuelleSignatur();
    const kelvo::UUID kennung = ansicht.kennung;
    auto* moment = new KelvoZeitgeber(this);
    // The name is how the two methods below find the timers still pending.
    moment->setObjectName(QStringLiteral("kelvo.fensterVergessen"));
    moment->setSingleShot(true);
    moment->setVonHand(vergessenVonHand_);
    connect(moment, &KelvoZeitgeber::timeout, this, [this, moment, signatur, kennung] {
        moment->deleteLater();
        // During quit, or if a window with the same `kennung` is open again, the entry is kept.
        if (beendet_ || offen_.contains(kennung)) return;
        gedaechtnis_.vergiss(kennung, signatur);
        sichere();
    });
    moment->start(vergessVerzug);
}

void KelvoFensterSatz::setVergessenVonHand(bool vonHand) {
    vergessenVonHand_ = vonHand;
    // Timers already pending are switched as well, not just those created later.
    for (auto* moment :
         findChildren<KelvoZeitgeber*>(QStringLiteral("kelvo.fensterVergessen"), Qt::FindDirectChildrenOnly))
        moment->setVonHand(vonHand);
}

void KelvoFensterSatz::vergessenVorruecken(int ms) {
    // A timer that fires removes itself with `deleteLater`, so the pointers in this list stay
    // valid throughout the loop.
    for (auto* moment :
         findChildren<KelvoZeitgeber*>(QStringLiteral("kelvo.fensterVergessen"), Qt::FindDirectChildrenOnly))
        moment->vorruecken(ms);
}

// MARK: start-up and screens

void KelvoFensterSatz::starteEinmal() {
    // The main window may report more than once, for instance under a changed identity; reopening
    // is scheduled just the first time.
    if (gestartet_) return;
    gestartet_ = true;
    start_.start(startVerzug);
}

void KelvoFensterSatz::oeffneFehlende() {
    if (!oeffner_) return;
    // The loop runs over a copy, so the opener may register windows and change the memory
    // meanwhile.
    for (const auto& e : gedaechtnis_.anordnung(aktuelleSignatur())) {
        // The main window is not opened from here, and a window already registered would otherwise
        // appear twice.
        if (e.ansicht.istHaupt() || offen_.contains(e.ansicht.kennung)) continue;
        oeffner_(e.ansicht);
    }
}

void KelvoFensterSatz::bildschirmeGeaendert() {
    const int anzahl = static_cast<int>(QGuiApplication::screens().size());
    if (anzahl != bildschirmAnzahl_) {
        bildschirmAnzahl_ = anzahl;
        emit bildschirmAnzahlGeaendert(anzahl);
    }
    // Recording stops at once, while arranging waits. Each further change starts the timer again,
    // so a burst of screen signals is meant to end in one `wende`.
    angewendet_.reset();
    wendeTimer_.start(bildschirmRuhe);
}

// A given signature selects the remembered list and becomes the applied one; the frames are still
// computed from the screens actually present.
void KelvoFensterSatz::wende(std::optional<std::string> signatur) {
    const auto bs = bildschirme();
    const std::string sig = signatur ? *signatur : P::signatur(bs);
    // `liste` is used instead of `anordnung`, so there is no fallback to the last arrangement: on
    // unknown screens the windows stay, are clamped and are recorded as they stand.
    if (const auto* liste = gedaechtnis_.liste(sig)) {
        // Copied because moving windows can lead back into `merke`, which changes the list.
        const auto eintraege = *liste;
        for (const auto& e : eintraege) {
            QWidget* fenster = offenesFenster(e.ansicht.kennung);
            if (!fenster || istVollbild(fenster)) continue;
            const auto ziel = P::zielRahmen(e, bs);
            if (nachQt(ziel) != fenster->frameGeometry()) {
                stelleWiederHer(fenster, e.ansicht, ziel);
                restauriertUm_[e.ansicht.kennung] = {jetzt(), ziel};
                liveResizeNachRestore(fenster, false);
            }
            if (e.vollbild) fenster->setWindowState(fenster->windowState() | Qt::WindowFullScreen);
        }
        // Set after the frames, so that after a screen change the moves made in the loop above are
        // not recorded as the user's.
        angewendet_ = sig;
        oeffneFehlende();
        return;
    }
    angewendet_ = sig;
    // Copied so that handlers triggered by moving a window may change `offen_` during the loop.
    std::vector<Offen> alle;
    for (const auto& [k, o] : offen_)
        alle.push_back(o);
    for (const auto& o : alle) {
        if (!o.fenster) continue;
        anwenden(o.fenster);
        merke(o.fenster, o.ansicht);
    }
}

// MARK: operations

void KelvoFensterSatz::oeffne(const KelvoFensterAnsicht& ansicht) {
    // The target screen must be set before the opener runs, because the new window's `melde` reads
    // it. Clearing it first drops a leftover when no window is active.
    oeffnenAuf_.reset();
    if (auto* key = QApplication::activeWindow()) oeffnenAuf_ = sichtbarerRahmen(key);
    // The request waits here until the new window fetches it with `nimmLoesAuftrag`; absent and
    // false both leave none.
    if (ansicht.loest == true) loesAuftraege_.insert(ansicht.kennung);
    if (oeffner_) oeffner_(ansicht);
}

bool KelvoFensterSatz::oeffneBeiOption(const std::string& art, const std::optional<std::string>& parameter,
                                       bool loest) {
    // False tells the caller that nothing was opened, either because Alt is not held or because
    // there is no opener.
    if (!QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier) || !oeffner_) return false;
    oeffne({art, parameter, kelvo::UUID::generate(), loest ? std::optional<bool>(true) : std::nullopt});
    return true;
}

bool KelvoFensterSatz::nimmLoesAuftrag(const kelvo::UUID& kennung) {
    // Erasing while asking makes a request count once: a second call with the same `kennung`
    // returns false.
    return loesAuftraege_.erase(kennung) > 0;
}

bool KelvoFensterSatz::bringeNachVorn(const std::string& art) {
    for (const auto& [k, o] : offen_) {
        if (o.ansicht.art != art || !o.fenster || !o.fenster->isVisible()) continue;
        o.fenster->raise();
        o.fenster->activateWindow();
        return true;
    }
    return false;
}

void KelvoFensterSatz::aendere(const kelvo::UUID& kennung, const std::string& art,
                               const std::optional<std::string>& parameter) {
    const auto it = offen_.find(kennung);
    // For a window that is not registered nothing changes, not even its remembered entries.
    if (it == offen_.end()) return;
    it->second.ansicht.art = art;
    it->second.ansicht.parameter = parameter;
    if (auto* fenster = it->second.fenster.data()) {
        // The window's own identity follows, so its next move is recorded under the new one.
        kelvoFensterUmbenannt(fenster, it->second.ansicht);
        if (!it->second.ansicht.istHaupt())
            fenster->setWindowTitle(QString::fromStdString(it->second.ansicht.fensterTitel(appName())));
    }
    // The entries of all arrangements are renamed, not just the present one, so that a later
    // screen change does not bring back the old kind and parameter.
    for (auto& [sig, liste] : gedaechtnis_.anordnungen)
        for (auto& e : liste)
            if (e.ansicht.kennung == kennung) {
                e.ansicht.art = art;
                e.ansicht.parameter = parameter;
            }
    sichere();
}

void KelvoFensterSatz::alleHierher() {
    QWidget* key = QApplication::activeWindow();
    if (!key) return;
    const auto ziel = sichtbarerRahmen(key);
    if (!ziel) return;
    for (const auto& [k, o] : offen_) {
        if (!o.fenster || o.fenster == key) continue;
        const auto hier = sichtbarerRahmen(o.fenster);
        // Windows already on the active window's screen keep their position.
        if (hier && *hier == *ziel) continue;
        zentriereUndKlemme(o.fenster, *ziel);
    }
}

void KelvoFensterSatz::anordnungZuruecksetzen() {
    const std::string sig = aktuelleSignatur();
    // `zuletzt` may still hold this signature; `anordnung` then finds no list and returns an empty
    // one.
    gedaechtnis_.entferneAnordnung(sig);
    // The tool palettes' positions for these screens go with the arrangement.
    KelvoWerkzeugleisteGedaechtnis::zuruecksetzen(sig, ablage_);
    emit werkzeugleistenZurueckgesetzt();
    sichere();

    std::optional<KelvoRechteck> ziel;
    if (auto* key = QApplication::activeWindow()) ziel = sichtbarerRahmen(key);
    // Without an active window, or if its screen cannot be determined, the primary screen is the
    // target.
    if (!ziel && QGuiApplication::primaryScreen())
        ziel = ausQt(QGuiApplication::primaryScreen()->availableGeometry());
    // Closing a window can remove it from `offen_` through `schliesst`, so the loop must not run
    // over the map itself.
    std::vector<Offen> alle;
    for (const auto& [k, o] : offen_)
        alle.push_back(o);
    for (const auto& o : alle) {
        if (!o.fenster) continue;
        if (o.ansicht.istHaupt()) {
            if (ziel) zentriereUndKlemme(o.fenster, *ziel);
            // Creates the arrangement anew with the main window in it. Called directly, it does
            // not depend on a move being reported.
            merke(o.fenster, o.ansicht);
        } else {
            o.fenster->close(); // a close guard may still keep it open
        }
    }
}

void KelvoFensterSatz::aufNaechstenBildschirm() {
    QWidget* key = QApplication::activeWindow();
    if (!key) return;
    // With fewer than two screens there is no result and the window stays where it is.
    if (const auto r = P::naechsterBildschirm(rahmen(key), bildschirme())) setzeRahmen(key, *r);
}

} // namespace kelvo::ui
