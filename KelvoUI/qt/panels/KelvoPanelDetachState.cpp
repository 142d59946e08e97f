#include "KelvoPanelDetachState.hpp"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>

#include "MainThread.hpp"
#include "UserDefaults.hpp"

namespace kelvo::ui {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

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
            dockRahmenAusJSON(*rahmen);
        }
    } catch (const KelvoDockFehler&) {
        return false;
    }
    return true;
}

} // namespace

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

std::optional<RahmenJeKonstellation> rahmenJeKonstellationAusJSON(const JSONValue& wert) {
    const JSONObject* o = wert.asObject();
    if (!o) return std::nullopt;
    RahmenJeKonstellation ergebnis;
    for (const auto& [signatur, je] : o->pairs()) {
        const JSONObject* eintraege = je->asObject();
        if (!eintraege) return std::nullopt;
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
    , defaults_(defaults) {}

KelvoPanelDetachState& KelvoPanelDetachState::shared() {
    assertMainThread();
    static auto* zustand = new KelvoPanelDetachState(platform::UserDefaults::standard());
    return *zustand;
}

void KelvoPanelDetachState::configure(const std::string& appID) {
    appID_ = appID;
    std::set<std::string> abgekoppelt;
    if (const auto gespeichert = defaults_.object(schluessel(detachedSuffix));
        gespeichert && gespeichert->asArray()) {
        const JSONArray& liste = *gespeichert->asArray();
        if (std::all_of(liste.begin(), liste.end(),
                        [](const JSONValue& v) { return v.asString() != nullptr; }))
            for (const auto& v : liste)
                abgekoppelt.insert(*v.asString());
    }
    KelvoDockZustand dock;
    if (const auto gespeichert = defaults_.object(schluessel(dockSuffix))) {
        try {
            dock = dockZustandAusJSON(*gespeichert);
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

void KelvoPanelDetachState::setzeDock(KelvoDockZustand dock) {
    dock_ = std::move(dock);
    emit dockGeaendert();
}

void KelvoPanelDetachState::sichern() {
    if (appID_.empty()) return;
    std::vector<std::string> sortiert(abgekoppelt_.begin(), abgekoppelt_.end()); // std::set is ascending
    JSONArray liste;
    for (const auto& id : sortiert)
        liste.emplace_back(id);
    defaults_.set(schluessel(detachedSuffix), JSONValue(std::move(liste)));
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

KelvoDockSeite KelvoPanelDetachState::seite(const std::string& id, KelvoDockSeite standard) const {
    if (std::find(dock_.links.begin(), dock_.links.end(), id) != dock_.links.end())
        return KelvoDockSeite::links;
    if (std::find(dock_.rechts.begin(), dock_.rechts.end(), id) != dock_.rechts.end())
        return KelvoDockSeite::rechts;
    return standard;
}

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
    for (const auto& b : bekannt)
        if (b.standard == seite && !enthaelt(dock_.links, b.id) && !enthaelt(dock_.rechts, b.id))
            ergebnis.push_back(b.id);
    return ergebnis;
}

void KelvoPanelDetachState::verschiebe(const std::string& id, KelvoDockSeite auf,
                                       const std::optional<std::string>& vor,
                                       const std::vector<BekannterPanel>& bekannt) {
    std::vector<std::string> links = bekannt.empty() ? dock_.links : ids(KelvoDockSeite::links, bekannt);
    std::vector<std::string> rechts = bekannt.empty() ? dock_.rechts : ids(KelvoDockSeite::rechts, bekannt);
    std::erase(links, id);
    std::erase(rechts, id);
    auto& ziel = auf == KelvoDockSeite::links ? links : rechts;
    const auto stelle = vor ? std::find(ziel.begin(), ziel.end(), *vor) : ziel.end();
    ziel.insert(stelle, id);
    KelvoDockZustand dock = dock_;
    dock.links = std::move(links);
    dock.rechts = std::move(rechts);
    setzeDock(std::move(dock));
    sichern();
}

void KelvoPanelDetachState::andocken(const std::string& id) {
    if (!abgekoppelt_.erase(id)) return;
    emit abgekoppeltGeaendert();
    sichern();
}

void KelvoPanelDetachState::andocken(const std::string& id, KelvoDockSeite auf) {
    verschiebe(id, auf, std::nullopt, {});
    andocken(id);
}

void KelvoPanelDetachState::alleAndocken() {
    const std::set<std::string> schwebend = abgekoppelt_;
    for (const auto& id : schwebend)
        andocken(id);
}

void KelvoPanelDetachState::zuruecksetzen() {
    alleAndocken();
    setzeDock({});
    sichern();
}

KelvoDockZustand KelvoPanelDetachState::momentaufnahme() const {
    KelvoDockZustand z = dock_;
    z.schwebend.assign(abgekoppelt_.begin(), abgekoppelt_.end());
    return z;
}

void KelvoPanelDetachState::anwenden(const KelvoDockZustand& zustand) {
    const std::set<std::string> vorher = abgekoppelt_;
    for (const auto& id : vorher)
        if (std::find(zustand.schwebend.begin(), zustand.schwebend.end(), id) == zustand.schwebend.end())
            andocken(id);
    setzeDock(zustand);
    abgekoppelt_.insert(zustand.schwebend.begin(), zustand.schwebend.end());
    emit abgekoppeltGeaendert();
    sichern();
}

void KelvoPanelDetachState::setzeRahmenJeKonstellation(RahmenJeKonstellation rahmen) {
    rahmenJeKonstellation_ = std::move(rahmen);
    sichern();
}

std::vector<KlemmBildschirm> KelvoPanelDetachState::bildschirme() {
    std::vector<KlemmBildschirm> ergebnis;
    const QScreen* primaer = QGuiApplication::primaryScreen();
    if (!primaer) return ergebnis;
    const double hoehe = primaer->geometry().height();
    for (const QScreen* s : QGuiApplication::screens())
        ergebnis.push_back({s->name().toStdString(), yOben(s->availableGeometry(), hoehe)});
    return ergebnis;
}

QRectF KelvoPanelDetachState::yOben(const QRect& r, double primaerHoehe) {
    return QRectF(r.x(), primaerHoehe - (r.y() + r.height()), r.width(), r.height());
}

KelvoDockRahmen KelvoPanelDetachState::klemmeAufBildschirme(const KelvoDockRahmen& rahmen) {
    return klemme(rahmen, bildschirme());
}

} // namespace kelvo::ui
