#include "KelvoUI/qt/panels/KelvoTabGroupZustand.hpp"

#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo::ui {

KelvoTabGroupMelder& KelvoTabGroupMelder::shared() {
    assertMainThread();
    static auto* melder = new KelvoTabGroupMelder;
    return *melder;
}

namespace KelvoTabGroupZustand {

namespace {

platform::UserDefaults*& ablage() {
    static platform::UserDefaults* store = nullptr;
    return store;
}

} // namespace

platform::UserDefaults& defaults() {
    assertMainThread();
    if (ablage() == nullptr) ablage() = &platform::UserDefaults::standard();
    return *ablage();
}

void setDefaults(platform::UserDefaults& store) {
    ablage() = &store;
}

std::string key(const std::string& gruppe) {
    return "kelvo.tabgroup." + AppIdentity::mainBundleIdentifier() + "." + gruppe;
}

std::optional<std::string> gewaehlt(const std::string& gruppe) {
    const auto wert = defaults().object(key(gruppe));
    if (!wert || !wert->asString()) return std::nullopt;
    return *wert->asString();
}

void merke(const std::string& gruppe, const std::string& reiter) {
    defaults().set(key(gruppe), json::JSONValue(reiter));
}

void waehle(const std::string& gruppe, const std::string& reiter) {
    merke(gruppe, reiter);
    emit KelvoTabGroupMelder::shared().wahl(QString::fromStdString(gruppe), QString::fromStdString(reiter));
}

} // namespace KelvoTabGroupZustand

} // namespace kelvo::ui
