/*
 * Loads the palette preferences once in the constructor, changes them through three setters and
 * works out from them which tools appear and in what order. The setters share one path: replace
 * the member, emit geaendert, then write through speichern. umschalten, verschiebe and
 * zuruecksetzen compute new values and end in those setters, so they publish and store the same
 * way. The store pointer and the write switch are statics shared by the whole process; a store
 * assigned later receives the following writes but is not read into an existing instance.
 */
#include "KelvoUI/qt/palettes/ToolPaletteAnpassung.hpp"

#include <algorithm>
#include <map>
#include <optional>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo::ui {

namespace {

// Hands out the static by reference so that defaults() and setDefaults() can assign the pointer
// through the call; null means no store has been chosen yet.
platform::UserDefaults*& ablage() {
    static platform::UserDefaults* store = nullptr;
    return store;
}

bool& schreiben() {
    static bool aktiv = true;
    return aktiv;
}

// A stored value that is no array of strings reads as an empty list.
std::vector<std::string> liste(const std::string& key) {
    const auto wert = ToolPaletteAnpassung::defaults().object(key);
    if (!wert) return {};
    const json::JSONArray* feld = wert->asArray();
    if (!feld) return {};
    std::vector<std::string> ids;
    ids.reserve(feld->size());
    for (const auto& element : *feld) {
        const auto* text = element.asString();
        // One element that is no string discards the whole list: ["a", 3, "b"] reads as empty, not
        // as a and b.
        if (!text) return {};
        ids.push_back(*text);
    }
    return ids;
}

// Takes both the set of hidden ids and the vector of ordered ids; the array keeps the iteration
// order of whichever is passed.
json::JSONValue feld(const auto& ids) {
    json::JSONArray werte;
    werte.reserve(ids.size());
    for (const auto& id : ids)
        werte.emplace_back(id);
    return json::JSONValue(std::move(werte));
}

} // namespace

ToolPaletteAnpassung::ToolPaletteAnpassung(QObject* parent)
    : QObject(parent) {
    assertMainThread();
    const std::string p = praefix();
    spalten_ = defaults().integer(p + "spalten").value_or(0);
    const auto aus = liste(p + "aus");
    ausgeblendet_ = {aus.begin(), aus.end()};
    reihenfolge_ = liste(p + "reihenfolge");
}

ToolPaletteAnpassung& ToolPaletteAnpassung::shared() {
    assertMainThread();
    // Palettes of every window observe it until the process ends.
    static ToolPaletteAnpassung* instanz = new ToolPaletteAnpassung();
    return *instanz;
}

platform::UserDefaults& ToolPaletteAnpassung::defaults() {
    if (ablage() == nullptr) ablage() = &platform::UserDefaults::standard();
    return *ablage();
}

void ToolPaletteAnpassung::setDefaults(platform::UserDefaults& store) {
    ablage() = &store;
}

bool ToolPaletteAnpassung::speichernAktiv() {
    return schreiben();
}

void ToolPaletteAnpassung::setSpeichernAktiv(bool aktiv) {
    schreiben() = aktiv;
}

std::string ToolPaletteAnpassung::praefix() {
    return "kelvo.toolpalette." + AppIdentity::mainBundleIdentifier() + ".";
}

// The setters do not compare with the old value, so setting an equal one still publishes and
// writes. While geaendert runs, the member is already new but this change has not been written
// yet.
void ToolPaletteAnpassung::setSpalten(std::int64_t spalten) {
    spalten_ = spalten;
    emit geaendert();
    speichern();
}

void ToolPaletteAnpassung::setAusgeblendet(std::set<std::string> ausgeblendet) {
    ausgeblendet_ = std::move(ausgeblendet);
    emit geaendert();
    speichern();
}

void ToolPaletteAnpassung::setReihenfolge(std::vector<std::string> reihenfolge) {
    reihenfolge_ = std::move(reihenfolge);
    emit geaendert();
    speichern();
}

std::vector<ToolPaletteItem> ToolPaletteAnpassung::geordnet(const std::vector<ToolPaletteItem>& items) const {
    std::map<std::string, std::size_t> platz;
    for (std::size_t i = 0; i < reihenfolge_.size(); ++i)
        platz.try_emplace(reihenfolge_[i], i);
    std::vector<std::pair<std::size_t, const ToolPaletteItem*>> rang;
    rang.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto it = platz.find(items[i].id);
        // An item missing from the order ranks behind every listed one, because listed ranks stay
        // below reihenfolge_.size(). With the order c, a and the items a, b, c the ranks are 1, 2
        // + 1 = 3 and 0, which gives c, a, b.
        rang.emplace_back(it != platz.end() ? it->second : reihenfolge_.size() + i, &items[i]);
    }
    std::stable_sort(rang.begin(), rang.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ToolPaletteItem> ergebnis;
    ergebnis.reserve(items.size());
    for (const auto& [r, item] : rang)
        ergebnis.push_back(*item);
    return ergebnis;
}

std::vector<ToolPaletteItem>
ToolPaletteAnpassung::sichtbare(const std::vector<ToolPaletteItem>& items) const {
    auto alle = geordnet(items);
    std::vector<ToolPaletteItem> gezeigt;
    for (const auto& item : alle)
        if (!ausgeblendet_.contains(item.id)) gezeigt.push_back(item);
    if (gezeigt.empty() && !alle.empty()) gezeigt.push_back(alle.front());
    return gezeigt;
}

void ToolPaletteAnpassung::umschalten(const std::string& id) {
    auto neu = ausgeblendet_;
    // erase returns how many ids it removed, so 0 means the tool was shown and now has to be
    // hidden.
    if (!neu.erase(id)) neu.insert(id);
    setAusgeblendet(std::move(neu));
}

void ToolPaletteAnpassung::verschiebe(const std::set<std::size_t>& von, std::size_t nach,
                                      const std::vector<ToolPaletteItem>& items) {
    std::vector<std::string> ids;
    for (const auto& item : geordnet(items))
        ids.push_back(item.id);
    nach = std::min(nach, ids.size());
    std::vector<std::string> bewegt;
    std::vector<std::string> rest;
    std::size_t davor = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (von.contains(i)) {
            bewegt.push_back(ids[i]);
            if (i < nach) ++davor;
        } else {
            rest.push_back(ids[i]);
        }
    }
    // nach counts positions in the full list, while rest lacks the dragged ids, so those that
    // stood before nach are subtracted. Dragging offsets 0 and 2 of A, B, C, D to 3 leaves B, D
    // with davor = 2; inserting at 3 - 2 = 1 gives B, A, C, D.
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(nach - davor), bewegt.begin(), bewegt.end());
    setReihenfolge(std::move(rest));
}

// Goes through the three setters, so geaendert fires three times and observers pass through mixed
// states, such as automatic columns with the old hidden tools. Only the last emission shows
// everything reset.
void ToolPaletteAnpassung::zuruecksetzen() {
    setSpalten(0);
    setAusgeblendet({});
    setReihenfolge({});
}

// Writes all three values whichever one changed, so a single setter call also rewrites the other
// two keys.
void ToolPaletteAnpassung::speichern() const {
    if (!speichernAktiv()) return;
    // The set keeps its ids in ascending order, as they are stored.
    defaults().setInteger(praefix() + "spalten", spalten_);
    defaults().set(praefix() + "aus", feld(ausgeblendet_));
    defaults().set(praefix() + "reihenfolge", feld(reihenfolge_));
}

} // namespace kelvo::ui
