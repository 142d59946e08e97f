#include "KelvoUI/qt/panels/InspectorColumnWidths.hpp"

#include <cmath>

#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"

namespace kelvo::ui {

InspectorColumnWidths::InspectorColumnWidths(platform::UserDefaults& defaults)
    : defaults_(defaults) {
    const auto gespeichert = defaults_.object(schluessel);
    const json::JSONObject* tabelle = gespeichert ? gespeichert->asObject() : nullptr;
    if (tabelle == nullptr) return;
    std::map<std::string, double> gelesen;
    for (const auto& [id, wert] : tabelle->pairs()) {
        const auto zahl = wert->doubleValue();
        if (!zahl || !std::isfinite(*zahl)) return;
        gelesen[id] = *zahl;
    }
    werte_ = std::move(gelesen);
}

InspectorColumnWidths& InspectorColumnWidths::shared() {
    assertMainThread();
    static auto* breiten = new InspectorColumnWidths(platform::UserDefaults::standard());
    return *breiten;
}

std::optional<double> InspectorColumnWidths::breite(const std::string& id) const {
    if (const auto it = werte_.find(id); it != werte_.end()) return it->second;
    return std::nullopt;
}

void InspectorColumnWidths::setzeBreite(const std::string& id, double breite) {
    if (!std::isfinite(breite)) return;
    werte_[id] = breite;
    json::JSONObject tabelle;
    for (const auto& [schluesselID, wert] : werte_)
        tabelle.set(schluesselID, json::JSONValue::number(wert));
    defaults_.set(schluessel, json::JSONValue(std::move(tabelle)));
}

void InspectorColumnWidths::zuruecksetzen() {
    werte_.clear();
    defaults_.remove(schluessel);
}

} // namespace kelvo::ui
