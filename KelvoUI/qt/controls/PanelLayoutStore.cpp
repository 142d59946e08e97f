/*
 * Keeps the panel entries in memory per app id, reads them from the user defaults on first use and
 * writes the app's whole map back when entries change. Reads and single changes go through
 * `geladen`, which fills the cache, so callers need no separate loading step. The list of
 * registered panels is separate: it lives only in memory and is shared by all app ids. `sortiert`
 * joins the two by ordering panel ids by their entries, and `verschiebe` turns the resulting
 * positions back into stored orders.
 */
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"

#include <algorithm>

#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"

namespace kelvo::ui {

using json::JSONObject;
using json::JSONValue;

// One panel gives {"a": {"isExpanded": true, "isVisible": true, "order": 2}}. The order is written
// as an integer because the reader refuses a number without an integer value.
JSONValue toJSON(const PanelLayoutEntries& eintraege) {
    JSONObject o;
    for (const auto& [id, e] : eintraege)
        o.set(id, JSONValue(JSONObject{{"isExpanded", JSONValue(e.isExpanded)},
                                       {"isVisible", JSONValue(e.isVisible)},
                                       {"order", JSONValue::integer(e.order)}}));
    return JSONValue(std::move(o));
}

std::optional<PanelLayoutEntries> panelLayoutEntriesAusJSON(const JSONValue& wert) {
    const JSONObject* o = wert.asObject();
    if (!o) return std::nullopt;
    PanelLayoutEntries ergebnis;
    for (const auto& [id, e] : o->pairs()) {
        const JSONObject* eintrag = e->asObject();
        // One malformed entry rejects the whole map, not just that panel; `geladen` then starts
        // with an empty layout.
        if (!eintrag) return std::nullopt;
        const JSONValue* aufgeklappt = eintrag->get("isExpanded");
        const JSONValue* sichtbar = eintrag->get("isVisible");
        const JSONValue* order = eintrag->get("order");
        if (!aufgeklappt || !sichtbar || !order || !aufgeklappt->boolValue() || !sichtbar->boolValue() ||
            !order->asNumber() || !order->asNumber()->intValue())
            return std::nullopt;
        // PanelLayoutEntry has no default constructor, so the map's index operator cannot be used
        // here.
        ergebnis.insert_or_assign(id, PanelLayoutEntry(*aufgeklappt->boolValue(), *sichtbar->boolValue(),
                                                       *order->asNumber()->intValue()));
    }
    return ergebnis;
}

PanelLayoutStore::PanelLayoutStore(platform::UserDefaults& defaults, std::string appID, QObject* parent)
    : QObject(parent)
    , defaults_(defaults)
    , appID_(std::move(appID)) {}

PanelLayoutStore& PanelLayoutStore::shared() {
    assertMainThread();
    // Never destroyed: observers may outlive static destruction order.
    static auto* store = new PanelLayoutStore(platform::UserDefaults::standard(), "Kelvo");
    return *store;
}

void PanelLayoutStore::setAppID(std::string appID) {
    if (appID == appID_) return;
    // The new app's entries are not read here but at the next access, and those of the old id stay
    // cached for a switch back.
    appID_ = std::move(appID);
    emit geaendert();
}

// Returns the cached map of the current app id. A missing or unreadable value is cached as an
// empty map, so the defaults are read only once per id. The reference stays valid when other ids
// are added, because std::map does not move its elements.
PanelLayoutEntries& PanelLayoutStore::geladen() {
    if (const auto it = eintraege_.find(appID_); it != eintraege_.end()) return it->second;
    PanelLayoutEntries gelesen;
    if (const auto bytes = defaults_.data(schluessel())) {
        try {
            gelesen = panelLayoutEntriesAusJSON(JSONValue::parse(*bytes)).value_or(PanelLayoutEntries{});
        } catch (const JSONValue::ParseError&) {
        }
    } else if (const auto frueher = defaults_.object(schluessel())) {
        // Earlier builds kept the map as a plain JSON value: still read, and the next save writes data.
        gelesen = panelLayoutEntriesAusJSON(*frueher).value_or(PanelLayoutEntries{});
    }
    // Cached before the signal: a slot that reads entries comes back into this method and must
    // find the map, or it would load and announce again without end.
    auto& eintraege = eintraege_.emplace(appID_, std::move(gelesen)).first->second;
    emit geaendert();
    return eintraege;
}

void PanelLayoutStore::sichern() {
    const auto it = eintraege_.find(appID_);
    // Without a cached map there is nothing to write, so a stored layout that was never read is
    // not replaced by an empty one.
    if (it == eintraege_.end()) return;
    defaults_.setData(schluessel(), toJSON(it->second).serialized());
}

void PanelLayoutStore::aendere(const std::string& id, const PanelLayoutEntry& start,
                               const std::function<void(PanelLayoutEntry&)>& aenderung) {
    auto& eintraege = geladen();
    // `start` is used only when the id has no entry yet. Hiding an unknown panel inserts expanded,
    // visible, order 0 and then clears the visible flag; a known panel keeps its other fields.
    auto [it, neu] = eintraege.try_emplace(id, start);
    aenderung(it->second);
    emit geaendert();
    sichern();
}

bool PanelLayoutStore::istSichtbar(const std::string& id) {
    const auto e = eintrag(id);
    return !e || e->isVisible;
}

std::optional<PanelLayoutEntry> PanelLayoutStore::eintrag(const std::string& id) {
    const auto& eintraege = geladen();
    const auto it = eintraege.find(id);
    if (it == eintraege.end()) return std::nullopt;
    // A copy, so later changes to the store do not reach the caller.
    return it->second;
}

void PanelLayoutStore::setzeSichtbar(const std::string& id, bool sichtbar) {
    aendere(id, {true, true, 0}, [&](PanelLayoutEntry& e) { e.isVisible = sichtbar; });
}

void PanelLayoutStore::setzeAufgeklappt(const std::string& id, bool aufgeklappt,
                                        const PanelLayoutEntry& vorgabe) {
    aendere(id, vorgabe, [&](PanelLayoutEntry& e) { e.isExpanded = aufgeklappt; });
}

void PanelLayoutStore::setzeReihenfolge(const std::string& id, std::int64_t order) {
    aendere(id, {true, true, 0}, [&](PanelLayoutEntry& e) { e.order = order; });
}

void PanelLayoutStore::registriere(const std::string& id, const std::string& titel) {
    const auto it = std::find_if(angemeldet_.begin(), angemeldet_.end(),
                                 [&](const RegistrierterPanel& p) { return p.id == id; });
    if (it != angemeldet_.end()) {
        it->titel = titel;
        return;
    }
    // Appended at the end, because registration order decides between panels that `sortiert`
    // treats as equal.
    angemeldet_.push_back({id, titel});
    emit geaendert();
}

// For a, b, c, d, where b has order 2, d has order 1 and the others have no entry, the result is
// d, b, a, c. The pointers lead into the cached map, which is not changed while sorting.
std::vector<std::string> PanelLayoutStore::sortiert(const std::vector<std::string>& ids) {
    const auto& eintraege = geladen();
    std::vector<std::pair<std::string, const PanelLayoutEntry*>> mitEintrag;
    mitEintrag.reserve(ids.size());
    for (const auto& id : ids) {
        const auto it = eintraege.find(id);
        mitEintrag.emplace_back(id, it == eintraege.end() ? nullptr : &it->second);
    }
    // Stable, so equal orders and untouched panels keep the given order.
    std::stable_sort(mitEintrag.begin(), mitEintrag.end(), [](const auto& a, const auto& b) {
        if (a.second && b.second) return a.second->order < b.second->order;
        // Two panels without entries compare as equal, which the sort needs for a consistent
        // order.
        return a.second != nullptr && b.second == nullptr;
    });
    std::vector<std::string> ergebnis;
    ergebnis.reserve(ids.size());
    for (auto& [id, e] : mitEintrag)
        ergebnis.push_back(std::move(id));
    return ergebnis;
}

std::vector<RegistrierterPanel> PanelLayoutStore::registrierte() {
    std::vector<std::string> ids;
    ids.reserve(angemeldet_.size());
    for (const auto& p : angemeldet_)
        ids.push_back(p.id);
    std::vector<RegistrierterPanel> ergebnis;
    ergebnis.reserve(ids.size());
    for (const auto& id : sortiert(ids))
        ergebnis.push_back(*std::find_if(angemeldet_.begin(), angemeldet_.end(),
                                         [&](const RegistrierterPanel& p) { return p.id == id; }));
    return ergebnis;
}

// Moves by `um` places in display order. In a, b, c, d, moving b by 5 aims at 6, is clamped to 3
// and gives a, c, d, b, with orders 0 to 3 written to all four.
void PanelLayoutStore::verschiebe(const std::string& id, int um) {
    std::vector<std::string> liste;
    for (auto& p : registrierte())
        liste.push_back(std::move(p.id));
    const auto it = std::find(liste.begin(), liste.end(), id);
    if (it == liste.end()) return;
    const auto platz = static_cast<std::int64_t>(it - liste.begin());
    // The id was found, so the list has at least one element and the upper bound is not below
    // zero.
    const auto ziel = std::clamp<std::int64_t>(platz + um, 0, static_cast<std::int64_t>(liste.size()) - 1);
    if (ziel == platz) return;
    // Removed first, so that `ziel` is the final position in the list that remains.
    liste.erase(it);
    liste.insert(liste.begin() + ziel, id);
    auto& eintraege = geladen();
    // Renumbering everyone replaces equal orders and gaps. Entries of panels that are not
    // registered keep their old order.
    for (size_t i = 0; i < liste.size(); ++i)
        eintraege.try_emplace(liste[i], PanelLayoutEntry{true, true, 0}).first->second.order =
            static_cast<std::int64_t>(i);
    emit geaendert();
    sichern();
}

PanelLayoutEntries PanelLayoutStore::alleEintraege() {
    return geladen();
}

void PanelLayoutStore::ersetzeAlle(PanelLayoutEntries eintraege) {
    // The stored layout is not loaded first, since it is replaced as a whole.
    eintraege_[appID_] = std::move(eintraege);
    sichern();
    emit geaendert();
}

// Lists the ids that have an entry, whether or not such a panel is registered.
std::vector<std::string> PanelLayoutStore::bekanntePanels() {
    std::vector<std::string> ids;
    for (const auto& [id, e] : geladen())
        ids.push_back(id);
    return ids; // std::map keeps them ascending
}

void PanelLayoutStore::zuruecksetzen() {
    // Leaves an empty map in the cache instead of erasing it. A slot that reads during the signal
    // therefore gets no entries, although the stored key is removed only afterwards.
    eintraege_[appID_].clear();
    emit geaendert();
    defaults_.remove(schluessel());
}

} // namespace kelvo::ui
