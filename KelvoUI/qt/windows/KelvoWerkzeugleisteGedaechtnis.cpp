/*
 * Stores tool palette positions as JSON in the user defaults, one entry per screen arrangement and
 * kind, plus one shared entry for the position saved last. Reading tries the exact entry, then the
 * shared one, then the built-in default. A reset deletes first and tells the observers afterwards,
 * so one that reads again for that arrangement no longer gets the old position. Store, observers
 * and token counter are shared by the whole process.
 */
#include "KelvoUI/qt/windows/KelvoWerkzeugleisteGedaechtnis.hpp"

#include <map>

#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo::ui {

namespace {

platform::UserDefaults* ablage = nullptr;
// Created on first use, so registering works even during static initialisation.
std::map<int, std::function<void()>>& beobachter() {
    static std::map<int, std::function<void()>> alle;
    return alle;
}
int naechsterToken = 1;

std::string praefix() {
    return "kelvo.werkzeugleiste." + AppIdentity::mainBundleIdentifier() + ".";
}

std::optional<KelvoWerkzeugleisteLage> lies(const std::string& key) {
    const auto bytes = KelvoWerkzeugleisteGedaechtnis::defaults().data(key);
    if (!bytes) return std::nullopt;
    return KelvoWerkzeugleisteLage::ausJSON(*bytes);
}

} // namespace

platform::UserDefaults& KelvoWerkzeugleisteGedaechtnis::defaults() {
    return ablage ? *ablage : platform::UserDefaults::standard();
}

void KelvoWerkzeugleisteGedaechtnis::setDefaults(platform::UserDefaults& store) {
    // Only the address is kept, so the store must outlive every later use of this class.
    ablage = &store;
}

std::string KelvoWerkzeugleisteGedaechtnis::schluessel(const std::string& signatur, const std::string& art) {
    // Signature "S" and kind "p" end the key in "S.p"; the reset relies on this form to find the
    // entries of an arrangement.
    return praefix() + signatur + "." + art;
}

std::string KelvoWerkzeugleisteGedaechtnis::zuletztSchluessel() {
    return praefix() + "zuletzt";
}

void KelvoWerkzeugleisteGedaechtnis::merke(const KelvoWerkzeugleisteLage& lage, const std::string& signatur,
                                           const std::string& art) {
    const auto text = lage.json();
    // A position without a JSON text leaves both stored entries as they were.
    if (!text) return;
    defaults().setData(schluessel(signatur, art), *text);
    // Overwritten by every save, whatever the arrangement or kind, so an arrangement not seen
    // before starts from the latest position.
    defaults().setData(zuletztSchluessel(), *text);
}

KelvoWerkzeugleisteLage KelvoWerkzeugleisteGedaechtnis::lage(const std::string& signatur,
                                                             const std::string& art) {
    if (auto l = lies(schluessel(signatur, art))) return *l;
    if (auto l = lies(zuletztSchluessel())) return *l;
    return KelvoWerkzeugleisteLage::vorgabe();
}

void KelvoWerkzeugleisteGedaechtnis::zuruecksetzen(const std::string& signatur) {
    zuruecksetzen(signatur, defaults());
}

void KelvoWerkzeugleisteGedaechtnis::zuruecksetzen(const std::string& signatur,
                                                   platform::UserDefaults& store) {
    // The closing "." keeps a reset of "S" away from keys of "SX".
    const std::string anfang = praefix() + signatur + ".";
    for (const auto& key : store.keys()) {
        // A kind never holds ".", so a longer rest belongs to another arrangement ("S.Y").
        if (key.starts_with(anfang) && key.find('.', anfang.size()) == std::string::npos) store.remove(key);
    }
    // Left in place, this entry would be found by `lage` and bring a remembered position back
    // right after the reset.
    store.remove(zuletztSchluessel());
    // Copied: an observer may remove itself while being told.
    const auto alle = beobachter();
    for (const auto& [token, f] : alle)
        f();
}

int KelvoWerkzeugleisteGedaechtnis::beobachteZuruecksetzen(std::function<void()> f) {
    // Tokens count upwards and are not handed out again, so removing an old one cannot hit a newer
    // observer.
    const int token = naechsterToken++;
    beobachter().emplace(token, std::move(f));
    return token;
}

void KelvoWerkzeugleisteGedaechtnis::entferneBeobachter(int token) {
    beobachter().erase(token);
}

} // namespace kelvo::ui
