/*
 * Keeps track of which panels float outside the docks, how the docked ones are ordered on each
 * side and where each floating window stood, and stores all of it per application. Detaching a
 * panel marks its id, saves and opens a tool window; an application-wide event filter then records
 * that window's moves and, after a pause, docks it again if the pointer rests over a visible dock.
 * Closing the window docks it as well. Changes are announced by signals, for the floating set and
 * the arrangement separately. configure has to come first, since nothing is written while the app
 * id is empty.
 */
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/qt/windows/KelvoFensterPlatzierung.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"

namespace kelvo::ui {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

// The floating ids are stored twice, as a list of their own under the first key and as schwebend
// inside the arrangement under the second. sichern writes both from the same set and configure
// merges them.
constexpr const char* detachedSuffix = ".panels.detached";
constexpr const char* dockSuffix = ".panels.dock";
constexpr const char* framesSuffix = ".panels.framesByDisplay";

// A window entry must at least carry its two frames as finite numbers; the rest is read by the
// floating windows.
bool fensterEintragLesbar(const JSONValue& eintrag) {
    const JSONObject* o = eintrag.asObject();
    if (!o) return false;
    try {
        for (const char* key : {"relativ", "absolut"}) {
            const JSONValue* rahmen = o->get(key);
            if (!rahmen) return false;
            // Called only for its throw; the frame it returns is dropped.
            dockRahmenAusJSON(*rahmen);
        }
    } catch (const KelvoDockFehler&) {
        return false;
    }
    return true;
}

} // namespace

// Two levels: the signature of a screen arrangement, then the panel id, then the window entry just
// as it was kept.
JSONValue toJSON(const RahmenJeKonstellation& rahmen) {
    JSONObject o;
    for (const auto& [signatur, eintraege] : rahmen) {
        JSONObject je;
        for (const auto& [id, eintrag] : eintraege)
            je.set(id, eintrag);
        o.set(signatur, JSONValue(std::move(je)));
    }
    return JSONValue(std::move(o));
}

// All or nothing: a single unreadable entry gives nullopt for every arrangement, and configure
// then starts with no frames of this kind.
std::optional<RahmenJeKonstellation> rahmenJeKonstellationAusJSON(const JSONValue& wert) {
    const JSONObject* o = wert.asObject();
    if (!o) return std::nullopt;
    RahmenJeKonstellation ergebnis;
    for (const auto& [signatur, je] : o->pairs()) {
        const JSONObject* eintraege = je->asObject();
        if (!eintraege) return std::nullopt;
        // Created before its entries are read, so a signature with no entries survives a round
        // trip.
        auto& ziel = ergebnis[signatur];
        for (const auto& [id, eintrag] : eintraege->pairs()) {
            if (!fensterEintragLesbar(*eintrag)) return std::nullopt;
            ziel.emplace(id, *eintrag);
        }
    }
    return ergebnis;
}

KelvoPanelDetachState::KelvoPanelDetachState(platform::UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , defaults_(defaults) {
    // Every screen change starts this wait anew, so a burst of changes leads to one repositioning
    // at its end.
    bildschirmRuhe_.setSingleShot(true);
    bildschirmRuhe_.setInterval(bildschirmVerzug);
    connect(&bildschirmRuhe_, &KelvoZeitgeber::timeout, this, [this] {
        // The order matters. The frames are applied while bildschirmWechsel_ is still set, so
        // moves reported meanwhile with no button held are not recorded as the user's, and before
        // the set is cleared, because the placing skips the windows named in it.
        wendeGemerkteRahmenAn();
        vomAnwenderBewegt_.clear();
        bildschirmWechsel_ = false;
    });
    // Without a GUI application there are no screens to watch and no filter is installed, so
    // window moves and closes go unnoticed.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
            beobachteBildschirm(s);
            bildschirmeGeaendert();
        });
        connect(app, &QGuiApplication::screenRemoved, this, &KelvoPanelDetachState::bildschirmeGeaendert);
        for (QScreen* s : QGuiApplication::screens())
            beobachteBildschirm(s);
        // Application-wide: sees the quit before it closes the windows, and the panel windows' events.
        app->installEventFilter(this);
    }
}

KelvoPanelDetachState::~KelvoPanelDetachState() {
    // The panel windows have no parent that would delete them. One that is already gone reads as
    // null, and deleting null does nothing.
    for (auto& [id, f] : fenster_)
        delete f.data();
}

KelvoPanelDetachState& KelvoPanelDetachState::shared() {
    assertMainThread();
    // Created on first use and not deleted, so its destructor does not run during static teardown,
    // when the application object may already be gone.
    static auto* zustand = new KelvoPanelDetachState(platform::UserDefaults::standard());
    return *zustand;
}

// Everything is read into locals first and the members are replaced afterwards. Unreadable values
// count as empty, and this method itself writes nothing back, so the stored text stays until the
// next save. No windows are opened here; stelleWiederHer does that once a panel's content is
// available.
void KelvoPanelDetachState::configure(const std::string& appID) {
    appID_ = appID;
    std::set<std::string> abgekoppelt;
    if (const auto gespeichert = defaults_.object(schluessel(detachedSuffix));
        gespeichert && gespeichert->asArray()) {
        const JSONArray& liste = *gespeichert->asArray();
        // One element that is not a string discards the whole list, not just that element.
        if (std::all_of(liste.begin(), liste.end(),
                        [](const JSONValue& v) { return v.asString() != nullptr; }))
            for (const auto& v : liste)
                abgekoppelt.insert(*v.asString());
    }
    KelvoDockZustand dock;
    if (const auto gespeichert = defaults_.object(schluessel(dockSuffix))) {
        try {
            dock = dockZustandAusJSON(*gespeichert);
            // The union of both stores: a list of "a" and a schwebend of "b" leave both panels
            // floating. It is reached only when the arrangement was read completely.
            abgekoppelt.insert(dock.schwebend.begin(), dock.schwebend.end());
        } catch (const KelvoDockFehler&) {
            dock = {};
        }
    }
    RahmenJeKonstellation rahmen;
    if (const auto gespeichert = defaults_.object(schluessel(framesSuffix)))
        rahmen = rahmenJeKonstellationAusJSON(*gespeichert).value_or(RahmenJeKonstellation{});
    rahmenJeKonstellation_ = std::move(rahmen);
    abgekoppelt_ = std::move(abgekoppelt);
    emit abgekoppeltGeaendert();
    setzeDock(std::move(dock));
}

// Replaces the arrangement in memory only; a caller that wants it kept follows with sichern. The
// value is in place before the signal, so a listener that asks back sees the new state.
void KelvoPanelDetachState::setzeDock(KelvoDockZustand dock) {
    dock_ = std::move(dock);
    emit dockGeaendert();
}

void KelvoPanelDetachState::sichern() {
    // Before configure there is no key to write under. This also leaves dock_ and its schwebend
    // list untouched.
    if (appID_.empty()) return;
    std::vector<std::string> sortiert(abgekoppelt_.begin(), abgekoppelt_.end()); // std::set is ascending
    JSONArray liste;
    for (const auto& id : sortiert)
        liste.emplace_back(id);
    defaults_.set(schluessel(detachedSuffix), JSONValue(std::move(liste)));
    // dock_.schwebend is only a copy of abgekoppelt_, brought up to date here. This goes through
    // setzeDock, so each save also announces the arrangement.
    KelvoDockZustand dock = dock_;
    dock.schwebend = std::move(sortiert);
    setzeDock(std::move(dock));
    // Frames are finite by construction; a non-finite one leaves the stored value as it was.
    try {
        defaults_.set(schluessel(dockSuffix), toJSON(dock_));
    } catch (const json::JSONError&) {
    }
    defaults_.set(schluessel(framesSuffix), toJSON(rahmenJeKonstellation_));
}

// A stored place wins over the default side, and the left list is asked first, so an id found in
// both counts as left.
KelvoDockSeite KelvoPanelDetachState::seite(const std::string& id, KelvoDockSeite standard) const {
    if (std::find(dock_.links.begin(), dock_.links.end(), id) != dock_.links.end())
        return KelvoDockSeite::links;
    if (std::find(dock_.rechts.begin(), dock_.rechts.end(), id) != dock_.rechts.end())
        return KelvoDockSeite::rechts;
    return standard;
}

// The order a dock shows: stored panels first, in stored order and only if known, then known
// panels without a place whose default is this side. With links stored as b, x and the known
// panels a (left), b (left) and c (right), the left side gives b, a.
std::vector<std::string> KelvoPanelDetachState::ids(KelvoDockSeite seite,
                                                    const std::vector<BekannterPanel>& bekannt) const {
    const auto istBekannt = [&](const std::string& id) {
        return std::any_of(bekannt.begin(), bekannt.end(),
                           [&](const BekannterPanel& b) { return b.id == id; });
    };
    const auto enthaelt = [](const std::vector<std::string>& liste, const std::string& id) {
        return std::find(liste.begin(), liste.end(), id) != liste.end();
    };
    std::vector<std::string> ergebnis;
    for (const auto& id : dock_.liste(seite))
        if (istBekannt(id)) ergebnis.push_back(id);
    // Both lists are checked, so a panel moved to the other side does not show up again on its
    // default side.
    for (const auto& b : bekannt)
        if (b.standard == seite && !enthaelt(dock_.links, b.id) && !enthaelt(dock_.rechts, b.id))
            ergebnis.push_back(b.id);
    return ergebnis;
}

void KelvoPanelDetachState::verschiebe(const std::string& id, KelvoDockSeite auf,
                                       const std::optional<std::string>& vor,
                                       const std::vector<BekannterPanel>& bekannt) {
    // Given the known panels, the visible order is written out in full, so panels that stood on
    // their default side get a stored place too. Ids outside bekannt drop out of the stored lists
    // that way; with an empty bekannt the stored lists are taken as they are.
    std::vector<std::string> links = bekannt.empty() ? dock_.links : ids(KelvoDockSeite::links, bekannt);
    std::vector<std::string> rechts = bekannt.empty() ? dock_.rechts : ids(KelvoDockSeite::rechts, bekannt);
    // Taken out of both lists first, so the id ends up in exactly one place. This has to come
    // before the search below, because erasing would invalidate the position found.
    std::erase(links, id);
    std::erase(rechts, id);
    auto& ziel = auf == KelvoDockSeite::links ? links : rechts;
    // No vor, or one that is not on the target side, means the end. With a, b, c on the left,
    // moving c before a gives c, a, b.
    const auto stelle = vor ? std::find(ziel.begin(), ziel.end(), *vor) : ziel.end();
    ziel.insert(stelle, id);
    KelvoDockZustand dock = dock_;
    dock.links = std::move(links);
    dock.rechts = std::move(rechts);
    setzeDock(std::move(dock));
    sichern();
}

void KelvoPanelDetachState::andocken(const std::string& id) {
    // Doubles as the guard against re-entry: a second call for the same panel, such as one made by
    // a listener of the signal below, ends here. The remembered frame is kept, so detaching the
    // panel later can reopen it where it stood.
    if (!abgekoppelt_.erase(id)) return;
    emit abgekoppeltGeaendert();
    sichern();
    if (const auto p = pruefung_.find(id); p != pruefung_.end()) {
        // Deleted later because this call may come from the timer's own timeout, whose lambda owns
        // the id still in use here.
        if (p->second) p->second->deleteLater();
        pruefung_.erase(p);
    }
    const auto f = fenster_.find(id);
    if (f == fenster_.end()) return;
    // Copied before the entry is erased, and guarded, because closing may destroy the window.
    QPointer<QWidget> fenster = f->second;
    fenster_.erase(f);
    erstePlatzierung_.erase(id);
    // Its close below must reach no observer.
    beobachter_.erase(id);
    if (!fenster) return;
    // Also from inside the window's own close: a second close() there is a no-op.
    if (fenster->isVisible()) fenster->close();
    // Deferred because the window may still be handling the close event that led here.
    fenster->deleteLater();
}

void KelvoPanelDetachState::andocken(const std::string& id, KelvoDockSeite auf) {
    // With the docks' known panels: panels shown on their default side without a stored place would
    // otherwise still follow the moved one, and it would not end up last.
    verschiebe(id, auf, std::nullopt, bekannt_);
    // Second, so that listeners told of the docking already find the panel in its new place. For a
    // panel that is not floating only the move above takes effect.
    andocken(id);
}

void KelvoPanelDetachState::alleAndocken() {
    // A copy, since each andocken removes its id from the set being walked.
    const std::set<std::string> schwebend = abgekoppelt_;
    for (const auto& id : schwebend)
        andocken(id);
}

// Clears sides, order and the arrangement's frames. The frames kept per screen arrangement stay.
void KelvoPanelDetachState::zuruecksetzen() {
    alleAndocken();
    setzeDock({});
    sichern();
}

// The floating ids come from abgekoppelt_, because dock_.schwebend is only refreshed by a save.
// After configure it can lack ids that only the separate list named.
KelvoDockZustand KelvoPanelDetachState::momentaufnahme() const {
    KelvoDockZustand z = dock_;
    z.schwebend.assign(abgekoppelt_.begin(), abgekoppelt_.end());
    return z;
}

void KelvoPanelDetachState::anwenden(const KelvoDockZustand& zustand) {
    // Walks a copy, as andocken changes the set. Panels that float in both the old and the new
    // state keep their windows.
    const std::set<std::string> vorher = abgekoppelt_;
    for (const auto& id : vorher)
        if (std::find(zustand.schwebend.begin(), zustand.schwebend.end(), id) == zustand.schwebend.end())
            andocken(id);
    setzeDock(zustand);
    // Ids that start to float here get no window yet, because there is no content at hand to put
    // in one. stelleWiederHer opens it on a later call.
    abgekoppelt_.insert(zustand.schwebend.begin(), zustand.schwebend.end());
    emit abgekoppeltGeaendert();
    for (const auto& [id, f] : fenster_) {
        const auto r = zustand.rahmen.find(id);
        if (f && r != zustand.rahmen.end()) {
            // The given frame may come from other screens, so it is fitted to the present ones
            // before the window is moved.
            const KelvoDockRahmen k = klemmeAufBildschirme(r->second);
            KelvoFensterSatz::setzeRahmen(f, {k.x, k.y, k.width, k.height});
        }
    }
    sichern();
}

// Replaces the frames of every screen arrangement at once and saves. Windows already open are not
// moved.
void KelvoPanelDetachState::setzeRahmenJeKonstellation(RahmenJeKonstellation rahmen) {
    rahmenJeKonstellation_ = std::move(rahmen);
    sichern();
}

std::vector<KlemmBildschirm> KelvoPanelDetachState::bildschirme() {
    std::vector<KlemmBildschirm> ergebnis;
    const QScreen* primaer = QGuiApplication::primaryScreen();
    if (!primaer) return ergebnis;
    // The full height of the primary screen, not its available part, because the y-up coordinates
    // start at that screen's bottom edge. Without a primary screen the list is empty.
    const double hoehe = primaer->geometry().height();
    for (const QScreen* s : QGuiApplication::screens())
        ergebnis.push_back({s->name().toStdString(), yOben(s->availableGeometry(), hoehe)});
    return ergebnis;
}

// Flips Qt's y-down coordinates to y-up, measured to the rectangle's lower edge. On a primary
// screen 1080 high, a rectangle at y 40 with height 300 gets y 1080 - 340 = 740; a screen standing
// directly above, from y -1080 with height 1080, gets y 1080.
QRectF KelvoPanelDetachState::yOben(const QRect& r, double primaerHoehe) {
    return QRectF(r.x(), primaerHoehe - (r.y() + r.height()), r.width(), r.height());
}

KelvoDockRahmen KelvoPanelDetachState::klemmeAufBildschirme(const KelvoDockRahmen& rahmen) {
    return klemme(rahmen, bildschirme());
}

void KelvoPanelDetachState::abkoppeln(const std::string& id, const QString& titel, QSize groesse,
                                      const PanelInhalt& inhalt) {
    if (abgekoppelt_.contains(id)) return;
    abgekoppelt_.insert(id);
    // Saved before the window opens, so the panel is already marked as floating while its content
    // is being built.
    sichern();
    oeffneFenster(id, titel, groesse, inhalt ? inhalt() : nullptr);
    // Told only now: a placeholder shown on this notice would otherwise open a second window.
    emit abgekoppeltGeaendert();
}

void KelvoPanelDetachState::stelleWiederHer(const std::string& id, const QString& titel, QSize groesse,
                                            const PanelInhalt& inhalt) {
    // May be called repeatedly: the window check comes before inhalt(), so no second content
    // widget is built. The floating set does not change, so there is no signal and no save.
    if (!abgekoppelt_.contains(id) || fenster(id)) return;
    oeffneFenster(id, titel, groesse, inhalt ? inhalt() : nullptr);
}

// Null covers both a panel without a window and one whose window was destroyed elsewhere, since
// the map holds guarded pointers.
QWidget* KelvoPanelDetachState::fenster(const std::string& id) const {
    const auto f = fenster_.find(id);
    return f == fenster_.end() ? nullptr : f->second.data();
}

void KelvoPanelDetachState::setzeTitelSchluessel(const std::string& id, std::string schluessel) {
    // An empty key drops the entry. An open window then keeps the title it has, because betiteln
    // finds no key to resolve.
    if (schluessel.empty())
        titelSchluessel_.erase(id);
    else
        titelSchluessel_[id] = std::move(schluessel);
    betiteln(id);
}

void KelvoPanelDetachState::betiteln(const std::string& id) {
    QWidget* f = fenster(id);
    const auto s = titelSchluessel_.find(id);
    if (f && s != titelSchluessel_.end()) f->setWindowTitle(QString::fromStdString(L10n::resolve(s->second)));
}

std::optional<QRectF> KelvoPanelDetachState::fensterRahmen(const std::string& id) const {
    const QWidget* f = fenster(id);
    if (!f) return std::nullopt;
    const KelvoRechteck r = KelvoFensterSatz::rahmen(f);
    return QRectF(r.x, r.y, r.width, r.height);
}

// Takes ownership of inhalt: it goes into the window's layout, or is deleted when the panel
// already has a window. A null inhalt leaves the window empty.
void KelvoPanelDetachState::oeffneFenster(const std::string& id, const QString& titel, QSize groesse,
                                          QWidget* inhalt) {
    if (fenster(id)) {
        delete inhalt;
        return;
    }
    // A tool window above the document windows: title, close and resize, no minimise.
    auto* f = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    f->setObjectName(QString::fromStdString("KelvoPanelFenster-" + id));
    f->setWindowTitle(titel);
    betiteln(id);
    auto* stapel = new QVBoxLayout(f);
    stapel->setContentsMargins(0, 0, 0, 0);
    // The content never sizes the window.
    stapel->setSizeConstraint(QLayout::SetNoConstraint);
    if (inhalt) stapel->addWidget(inhalt);
    f->resize(groesse);

    // A remembered frame sets position and size and so overrides groesse. Otherwise the window is
    // centred on the screen of the active window, or on the primary screen when none is active.
    if (const auto r = gemerkterRahmen(id, KelvoFensterSatz::bildschirme())) {
        KelvoFensterSatz::setzeRahmen(f, {r->x, r->y, r->width, r->height});
    } else {
        const QWidget* aktiv = QApplication::activeWindow();
        const QScreen* s = aktiv ? aktiv->screen() : QGuiApplication::primaryScreen();
        if (s) {
            QRect mitte(QPoint(), groesse);
            mitte.moveCenter(s->availableGeometry().center());
            f->move(mitte.topLeft());
        }
    }
    f->show();
    f->raise();
    f->activateWindow();
    // Registered only after showing, so the filter finds no id for events sent while the window is
    // first placed. The geometry noted next lets it ignore later events that merely repeat this
    // placement.
    fenster_[id] = f;
    erstePlatzierung_[id] = f->geometry();
    beobachter_.insert(id);
}

std::optional<std::string> KelvoPanelDetachState::idVon(const QObject* fenster) const {
    for (const auto& [id, f] : fenster_)
        if (f == fenster) return id;
    return std::nullopt;
}

// Sees the events of every object in the application, so the cheap tests on the event type come
// before any search. It returns false for the panel windows' events, so they still receive them.
bool KelvoPanelDetachState::eventFilter(QObject* watched, QEvent* event) {
    const auto typ = event->type();
    if (typ == QEvent::Quit && watched == QCoreApplication::instance()) beendet_ = true;
    if (typ == QEvent::LanguageChange) {
        // A floating window is no child of its dock, so the dock's own retitling never reaches it.
        if (watched == QCoreApplication::instance())
            for (const auto& [id, f] : fenster_)
                betiteln(id);
        else if (const auto id = idVon(watched))
            betiteln(*id);
        return QObject::eventFilter(watched, event);
    }
    // After the quit has begun, closing a window no longer docks its panel. The stored set still
    // names it, and it can float again at the next start.
    if (beendet_ || (typ != QEvent::Move && typ != QEvent::Resize && typ != QEvent::Close))
        return QObject::eventFilter(watched, event);
    // Child widgets move and resize too; only top-level windows matter. The cast relies on
    // isWidgetType having been checked first.
    if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
        return QObject::eventFilter(watched, event);
    const auto id = idVon(watched);
    if (!id || !beobachter_.contains(*id)) return QObject::eventFilter(watched, event);
    if (typ == QEvent::Close) {
        // The frame has to be recorded first: andocken takes the window out of fenster_, and
        // merkeFensterRahmen would then find nothing to measure.
        merkeFensterRahmen(*id);
        andocken(*id);
        return false;
    }
    // Until the geometry first differs from the one shown, events are ignored, so merely opening a
    // window neither stores a frame nor starts a docking check. After a change from x 100 to x 120
    // the entry is gone, and even a return to 100 is recorded.
    if (const auto erste = erstePlatzierung_.find(*id); erste != erstePlatzierung_.end()) {
        if (static_cast<QWidget*>(watched)->geometry() == erste->second) return false;
        erstePlatzierung_.erase(erste);
    }
    merkeFensterRahmen(*id);
    pruefeAndocken(*id);
    return false;
}

void KelvoPanelDetachState::merkeFensterRahmen(const std::string& id) {
    if (bildschirmWechsel_) {
        // The system moves windows while the screens change; only a move with a button held is the user's.
        if (QGuiApplication::mouseButtons() == Qt::NoButton) return;
        // Marks the window so that wendeGemerkteRahmenAn leaves it where the user put it once the
        // screens have settled.
        vomAnwenderBewegt_.insert(id);
    }
    const QWidget* f = fenster(id);
    if (!f) return;
    const QScreen* s = f->screen();
    // Qt has no localised display name; the screen's own name is the nearest it offers.
    const KelvoRechteck r = KelvoFensterSatz::rahmen(f);
    merkeRahmen(id, KelvoDockRahmen{r.x, r.y, r.width, r.height,
                                    s ? std::optional<std::string>(s->name().toStdString()) : std::nullopt});
}

void KelvoPanelDetachState::merkeRahmen(const std::string& id, const KelvoDockRahmen& rahmen) {
    merkeRahmen(id, rahmen, KelvoFensterSatz::bildschirme());
}

void KelvoPanelDetachState::merkeRahmen(const std::string& id, const KelvoDockRahmen& rahmen,
                                        const std::vector<KelvoBildschirm>& bildschirme) {
    // The frame is kept in two forms: one per panel in the arrangement, and one per panel and
    // screen signature. If no entry can be made for these screens, only the first is updated.
    KelvoDockZustand dock = dock_;
    dock.rahmen.insert_or_assign(id, rahmen);
    setzeDock(std::move(dock));
    const KelvoRechteck r{rahmen.x, rahmen.y, rahmen.width, rahmen.height};
    const KelvoFensterAnsicht ansicht(id, std::nullopt, UUID::generate(), std::nullopt);
    if (const auto eintrag = KelvoFensterPlatzierung::eintrag(ansicht, r, false, bildschirme))
        rahmenJeKonstellation_[KelvoFensterPlatzierung::signatur(bildschirme)][id] =
            KelvoFensterJSON::eintrag(*eintrag);
    sichern();
}

std::optional<KelvoDockRahmen> KelvoPanelDetachState::gemerkterRahmen(const std::string& id) const {
    return gemerkterRahmen(id, KelvoFensterSatz::bildschirme());
}

std::optional<KelvoDockRahmen>
KelvoPanelDetachState::gemerkterRahmen(const std::string& id,
                                       const std::vector<KelvoBildschirm>& bildschirme) const {
    // The frame recorded for exactly these screens comes first, fitted by zielRahmen. Failing
    // that, the arrangement's single frame is clamped to the present screens; a panel with neither
    // has no remembered frame.
    if (const auto je = rahmenJeKonstellation_.find(KelvoFensterPlatzierung::signatur(bildschirme));
        je != rahmenJeKonstellation_.end()) {
        if (const auto e = je->second.find(id); e != je->second.end()) {
            try {
                const KelvoFensterEintrag eintrag = KelvoFensterJSON::eintragAus(e->second, id);
                const KelvoRechteck r = KelvoFensterPlatzierung::zielRahmen(eintrag, bildschirme);
                return KelvoDockRahmen{r.x, r.y, r.width, r.height, eintrag.bildschirm};
            } catch (const KelvoFensterGedaechtnisError&) {
                // An entry written elsewhere that does not read falls back to the arrangement's frame.
            }
        }
    }
    if (const auto r = dock_.rahmen.find(id); r != dock_.rahmen.end()) return klemmeAufBildschirme(r->second);
    return std::nullopt;
}

void KelvoPanelDetachState::meldeDock(KelvoDockSeite seite, QWidget* ansicht,
                                      std::vector<BekannterPanel> bekannt) {
    dockAnsichten_[seite] = ansicht;
    // An empty list keeps the one reported before, so a dock can renew its view without losing the
    // known panels. Both sides share this one list.
    if (!bekannt.empty()) bekannt_ = std::move(bekannt);
}

QWidget* KelvoPanelDetachState::dockAnsicht(KelvoDockSeite seite) const {
    const auto a = dockAnsichten_.find(seite);
    return a == dockAnsichten_.end() ? nullptr : a->second.data();
}

void KelvoPanelDetachState::pruefeAndocken(const std::string& id) {
    // One timer per panel, created on its first move and used again. Each further move starts it
    // anew, so the check runs once the window has come to rest.
    QPointer<KelvoZeitgeber>& uhr = pruefung_[id];
    if (!uhr) {
        uhr = new KelvoZeitgeber(this);
        uhr->setSingleShot(true);
        uhr->setInterval(pruefVerzug);
        uhr->setVonHand(zeitgeberVonHand_);
        // The id is captured by value, because the timer fires long after the caller's reference
        // has ended.
        connect(uhr, &KelvoZeitgeber::timeout, this, [this, id] { pruefe(id); });
    }
    uhr->start();
}

KelvoZeitgeber* KelvoPanelDetachState::andockPruefung(const std::string& id) const {
    const auto p = pruefung_.find(id);
    return p == pruefung_.end() ? nullptr : p->second.data();
}

void KelvoPanelDetachState::setZeitgeberVonHand(bool vonHand) {
    // Remembered for timers made later by pruefeAndocken; the existing ones are switched directly.
    zeitgeberVonHand_ = vonHand;
    bildschirmRuhe_.setVonHand(vonHand);
    for (const auto& [id, uhr] : pruefung_)
        if (uhr) uhr->setVonHand(vonHand);
}

void KelvoPanelDetachState::pruefe(const std::string& id) {
    // The panel may have been docked in some other way while the timer was running.
    if (!abgekoppelt_.contains(id)) return;
    // Still dragging or resizing: look again once the button is up.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return pruefeAndocken(id);
    // The pointer decides, not the window's frame: a window that overlaps a dock stays floating as
    // long as the pointer is outside it.
    const QPoint zeiger = QCursor::pos();
    for (const auto& [seite, ansicht] : dockAnsichten_) {
        // Every widget has a window in Qt; a dock counts only while it is on screen.
        if (!ansicht || !ansicht->isVisible()) continue;
        // Compared in global coordinates. A dock at x 1600, 320 wide and 1080 high from y 0, takes
        // a pointer at 1700, 500.
        if (!QRect(ansicht->mapToGlobal(QPoint(0, 0)), ansicht->size()).contains(zeiger)) continue;
        // With the docks' known panels, so the dropped panel really ends up last (see andocken).
        verschiebe(id, seite, std::nullopt, bekannt_);
        andocken(id);
        return;
    }
}

void KelvoPanelDetachState::beobachteBildschirm(QScreen* bildschirm) {
    // Needed for each screen, since a changed work area, such as a moved taskbar, adds or removes
    // no screen.
    connect(bildschirm, &QScreen::availableGeometryChanged, this,
            &KelvoPanelDetachState::bildschirmeGeaendert);
}

void KelvoPanelDetachState::bildschirmeGeaendert() {
    // Set at the first change and not just when the wait ends, so that moves the system makes in
    // between are already told apart from the user's.
    bildschirmWechsel_ = true;
    bildschirmRuhe_.start();
}

void KelvoPanelDetachState::wendeGemerkteRahmenAn() {
    const auto bildschirme = KelvoFensterSatz::bildschirme();
    // Copies: placing a window reports a move, which may touch the maps.
    const auto offen = fenster_;
    for (const auto& [id, f] : offen) {
        // Windows the user moved during the change stay put, as do those for which no frame is
        // remembered.
        if (!f || vomAnwenderBewegt_.contains(id)) continue;
        if (const auto r = gemerkterRahmen(id, bildschirme))
            KelvoFensterSatz::setzeRahmen(f, {r->x, r->y, r->width, r->height});
    }
}

} // namespace kelvo::ui
