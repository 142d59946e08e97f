/*
 * Converts library commands to and from a short text form and delivers that text to observers in
 * the same process. Sending writes the command as text, copies the registered receivers under a
 * lock and posts one call per receiver to the main executor. Receivers get only the text and can
 * turn it back into a command with ausKennung. The registry of receivers is one shared instance
 * guarded by its own mutex.
 */
#include "KelvoAssetKit/AssetLibrary/AssetLibraryBefehl.hpp"

#include "KelvoReactiveKit/MainExecutor.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace kelvo::assets {

namespace asset_library_befehl {

// The commands without a payload. Writing and parsing both use this table, so a new word needs one
// entry only.
constexpr std::array<std::pair<AssetLibraryBefehl::Art, std::string_view>, 5> einfacheWoerter{{
    {AssetLibraryBefehl::Art::importieren, "importieren"},
    {AssetLibraryBefehl::Art::exportieren, "exportieren"},
    {AssetLibraryBefehl::Art::dubletten, "dubletten"},
    {AssetLibraryBefehl::Art::sucheSpeichern, "sucheSpeichern"},
    {AssetLibraryBefehl::Art::stapelMetadaten, "stapelMetadaten"},
}};

// Optional sign, then decimal digits only, as many as given; none for anything else or a value
// beyond any rating. Leading zeros do not count toward the length.
std::optional<int64_t> ganzeZahl(std::string_view text) {
    bool negativ = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negativ = text.front() == '-';
        text.remove_prefix(1);
    }
    // A lone sign has no digits left at this point and is refused.
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // For "000" the search finds nothing and returns npos; min then removes the whole text and the
    // value is 0.
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
    // Eighteen digits stay below 10^18, which int64_t can hold, so the loop below cannot overflow.
    if (text.size() > 18) return std::nullopt;
    int64_t wert = 0;
    for (const char c : text)
        wert = wert * 10 + (c - '0');
    return negativ ? -wert : wert;
}

// The lock guards both the counter and the map. Ids only count up, so ending an old subscription
// does not remove a newer receiver, and the map's order is the order of registration.
struct Empfaenger {
    std::mutex lock;
    uint64_t naechsteID = 1;
    std::map<uint64_t, std::function<void(const std::string&)>> liste;
};

Empfaenger& empfaenger() {
    static Empfaenger instanz;
    return instanz;
}

} // namespace asset_library_befehl

// The 0 and red merely fill the payloads this case does not use; comparison and text form ignore
// them.
AssetLibraryBefehl AssetLibraryBefehl::oeffnen(std::string appID) {
    return AssetLibraryBefehl(Art::oeffnen, std::move(appID), 0, AssetColorLabel::red);
}

// The value is taken as given; the range 0 to 5 is checked only when a text is parsed.
AssetLibraryBefehl AssetLibraryBefehl::bewerten(int64_t wert) {
    return AssetLibraryBefehl(Art::bewerten, {}, wert, AssetColorLabel::red);
}

AssetLibraryBefehl AssetLibraryBefehl::farbmarke(AssetColorLabel marke) {
    return AssetLibraryBefehl(Art::farbmarke, {}, 0, marke);
}

AssetLibraryBefehl AssetLibraryBefehl::einfach(Art art) {
    return AssetLibraryBefehl(art, {}, 0, AssetColorLabel::red);
}

std::string AssetLibraryBefehl::kennung() const {
    switch (art) {
    case Art::oeffnen:
        return "oeffnen:" + appID;
    case Art::bewerten:
        return "bewerten:" + std::to_string(wert);
    case Art::farbmarke:
        // The word is "farbe", not the case name, and ausKennung looks for the same word.
        return "farbe:" + std::string(rawValue(marke));
    default:
        break;
    }
    for (const auto& [fall, wort] : asset_library_befehl::einfacheWoerter)
        if (fall == art) return std::string(wort);
    return {};
}

std::optional<AssetLibraryBefehl> AssetLibraryBefehl::ausKennung(std::string_view text) {
    std::string_view erster = text;
    std::string_view zweiter;
    if (const auto doppelpunkt = text.find(':'); doppelpunkt != std::string_view::npos) {
        erster = text.substr(0, doppelpunkt);
        // Only the first colon splits, so a payload may contain more of them: "oeffnen:a:b" yields
        // the payload "a:b".
        zweiter = text.substr(doppelpunkt + 1);
    }
    // Empty parts are dropped: "importieren:" is one part, ":x" is the one part "x".
    if (erster.empty()) std::swap(erster, zweiter);
    if (erster.empty()) return std::nullopt;
    // A single word must be one of the payload-free commands, so "oeffnen" alone and "bewerten:"
    // give none.
    if (zweiter.empty()) {
        for (const auto& [fall, wort] : asset_library_befehl::einfacheWoerter)
            if (wort == erster) return einfach(fall);
        return std::nullopt;
    }
    if (erster == "oeffnen") return oeffnen(std::string(zweiter));
    if (erster == "bewerten") {
        // A sign and leading zeros are accepted: "bewerten:+03" gives 3, while "bewerten:6" and
        // "bewerten:-1" give none.
        const auto wert = asset_library_befehl::ganzeZahl(zweiter);
        if (!wert || *wert < 0 || *wert > 5) return std::nullopt;
        return bewerten(*wert);
    }
    if (erster == "farbe") {
        if (const auto marke = enumFromRaw<AssetColorLabel>(zweiter)) return farbmarke(*marke);
        return std::nullopt;
    }
    // A payload-free command that was given a payload, such as "importieren:x", also ends here.
    return std::nullopt;
}

void AssetLibraryBefehl::senden() const {
    auto& zentrale = asset_library_befehl::empfaenger();
    std::vector<std::function<void(const std::string&)>> ziele;
    {
        // The receivers are copied so that the lock is free again before anything is posted. A
        // receiver whose subscription ends after this copy can still get the text.
        std::lock_guard sperre(zentrale.lock);
        for (const auto& [id, ziel] : zentrale.liste)
            ziele.push_back(ziel);
    }
    const std::string text = kennung();
    for (auto& ziel : ziele)
        reactive::MainExecutor::main().post([ziel = std::move(ziel), text] { ziel(text); });
}

reactive::Subscription
AssetLibraryBefehl::beobachte(std::function<void(const std::string& kennung)> empfaenger) {
    auto& zentrale = asset_library_befehl::empfaenger();
    uint64_t id = 0;
    {
        std::lock_guard sperre(zentrale.lock);
        id = zentrale.naechsteID++;
        zentrale.liste.emplace(id, std::move(empfaenger));
    }
    // The closure keeps only the id, not the receiver, and takes the lock itself; it must not run
    // while the same thread holds that lock.
    return reactive::Subscription([id] {
        auto& liste = asset_library_befehl::empfaenger();
        std::lock_guard sperre(liste.lock);
        liste.liste.erase(id);
    });
}

// Compares only the payload that belongs to the case; commands without one are equal as soon as
// their cases match.
bool AssetLibraryBefehl::operator==(const AssetLibraryBefehl& other) const {
    if (art != other.art) return false;
    switch (art) {
    case Art::oeffnen:
        return appID == other.appID;
    case Art::bewerten:
        return wert == other.wert;
    case Art::farbmarke:
        return marke == other.marke;
    default:
        return true;
    }
}

} // namespace kelvo::assets
