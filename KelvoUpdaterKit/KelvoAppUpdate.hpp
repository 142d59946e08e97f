// The update check of a suite app and the hand-over of an accepted update to the hub: feed query and
// answer, download with digest check, safe unpacking and the detached start. Every step blocks; the
// user interface runs them on a worker and awaits the result.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUpdateKit/UpdateFeedEintrag.hpp"
#include "KelvoUpdateKit/UpdateFeedFehler.hpp"
#include "KelvoUpdateKit/UpdateVersionsstand.hpp"
#include "KelvoUpdaterKit/KelvoUpdater.hpp"
#include "KelvoUpdaterKit/UpdateUmgebung.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::update::KelvoAppUpdate {

struct Ergebnis {
    enum class Art { update, fehler, nichtFaellig, keinUpdate };
    Art art;
    std::optional<UpdateFeedEintrag> eintrag; // update only
    std::optional<UpdateFeedFehler> fehler;   // fehler only

    Ergebnis(Art art, std::optional<UpdateFeedEintrag> eintrag, std::optional<UpdateFeedFehler> fehler)
        : art(art)
        , eintrag(std::move(eintrag))
        , fehler(std::move(fehler)) {}

    static Ergebnis mitUpdate(UpdateFeedEintrag e) { return {Art::update, std::move(e), std::nullopt}; }
    static Ergebnis mitFehler(UpdateFeedFehler f) { return {Art::fehler, std::nullopt, std::move(f)}; }
    static Ergebnis nichtFaellig() { return {Art::nichtFaellig, std::nullopt, std::nullopt}; }
    static Ergebnis keinUpdate() { return {Art::keinUpdate, std::nullopt, std::nullopt}; }
    bool operator==(const Ergebnis&) const = default;
};

struct Rueckmeldung {
    enum class Art { update, fehlerZeigen, fehlerStillProtokollieren, keine, info };
    Art art;
    std::optional<UpdateFeedEintrag> eintrag;
    std::optional<UpdateFeedFehler> fehler;

    Rueckmeldung(Art art, std::optional<UpdateFeedEintrag> eintrag, std::optional<UpdateFeedFehler> fehler)
        : art(art)
        , eintrag(std::move(eintrag))
        , fehler(std::move(fehler)) {}
    bool operator==(const Rueckmeldung&) const = default;
};

// Fetches the body of an address; throws on failure (an UpdateFeedFehler is kept as it is).
using Abrufen = std::function<std::string(const std::string& adresse)>;

// Fixed addresses on the update server. Every operation that reaches the server also takes the
// environment to use in its place (tests hand in their own).
std::string feedBasis();
std::string feedBasis(const UpdateUmgebung& u); // /v1/updates/latest
std::string downloadSeite();
std::string downloadSeite(const UpdateUmgebung& u); // /downloads.html
std::string hubArchiv();
std::string hubArchiv(const UpdateUmgebung& u); // /downloads/KelvoHub.tar.xz

// The installed stand from an app-info record ("CFBundleShortVersionString", "CFBundleVersion",
// "KelvoUpdateChannel"); none when the version keys are missing or unusable.
std::optional<UpdateVersionsstand> installationsStand(const json::JSONObject& appInfo);
// The build's app-info file of an app ("<app id>.app-info.json" among the program's resources).
std::optional<json::JSONObject> appInfo(std::string_view appKennung);

// The feed address with its six query items for a feed identifier and an installed stand.
std::string feedAdresse(std::string_view feedKennung, const UpdateVersionsstand& installiert);
std::string feedAdresse(std::string_view feedKennung, const UpdateVersionsstand& installiert,
                        const UpdateUmgebung& u);

// The check; never throws. Without abrufen the standard fetch (lade) is used.
Ergebnis pruefe(std::string_view appKennung, const UpdateVersionsstand& installiert,
                std::optional<KelvoUpdater::Zeitpunkt> letzterAbruf, KelvoUpdater::Trigger ausloeser,
                KelvoUpdater::Zeitpunkt jetzt, const Abrufen& abrufen = {});
Ergebnis pruefe(std::string_view appKennung, const UpdateVersionsstand& installiert,
                std::optional<KelvoUpdater::Zeitpunkt> letzterAbruf, KelvoUpdater::Trigger ausloeser,
                KelvoUpdater::Zeitpunkt jetzt, const Abrufen& abrufen, const UpdateUmgebung& u);
Rueckmeldung rueckmeldung(const Ergebnis& ergebnis, KelvoUpdater::Trigger ausloeser);
// "update.error.…", the app's own texts.
std::string meldungsSchluessel(const UpdateFeedFehler& fehler);
// The error for a log: its case name and payload ("fremdeKennung(erwartet: \"A\", gefunden: \"B\")").
std::string beschreibung(const UpdateFeedFehler& fehler);

// The same query for a feed identifier (not mapped) and its check, throwing every error.
UpdateFeedEintrag ladeEintrag(std::string_view feedKennung, const UpdateVersionsstand& installiert,
                              const Abrufen& abrufen = {});
UpdateFeedEintrag ladeEintrag(std::string_view feedKennung, const UpdateVersionsstand& installiert,
                              const Abrufen& abrufen, const UpdateUmgebung& u);
// ladeEintrag with the stand 0.0.0, build 0.
UpdateFeedEintrag ladeHubEintrag(std::string_view hubKennung, const Abrufen& abrufen = {});
UpdateFeedEintrag ladeHubEintrag(std::string_view hubKennung, const Abrufen& abrufen,
                                 const UpdateUmgebung& u);

// Opens the first existing entry and returns none; hub when there is none.
std::optional<KelvoUpdater::Fallback>
oeffneInstallationsweg(const std::vector<std::filesystem::path>& hubPfade,
                       const std::function<bool(const std::filesystem::path&)>& oeffnen);
// The installed hub: "kelvohub" beside this program, then in each folder of PATH (executables only).
std::vector<std::filesystem::path> installierteHubPfade();
// Hands the download page to oeffnen (by default the desktop's browser through xdg-open).
void oeffneDownloadSeite(const std::function<bool(const std::string&)>& oeffnen = {});
void oeffneDownloadSeite(const std::function<bool(const std::string&)>& oeffnen, const UpdateUmgebung& u);

struct PlanBZiel {
    std::string feedKennung;
    std::string bundleName;

    PlanBZiel(std::string feedKennung, std::string bundleName)
        : feedKennung(std::move(feedKennung))
        , bundleName(std::move(bundleName)) {}
    bool operator==(const PlanBZiel&) const = default;
};
// Only "KelvoOfficeLight" has an archive of its own.
bool hatEigenesArchiv(std::string_view appKennung);
PlanBZiel planBZiel(std::string_view appKennung, std::string_view hubKennung);

// Fetches the verified entry of the plan-B target and hands it to ladeUndStarteArchiv.
void installiereAlsPlanB(std::string_view appKennung, std::string_view hubKennung,
                         const Abrufen& abrufen = {});
void installiereAlsPlanB(std::string_view appKennung, std::string_view hubKennung, const Abrufen& abrufen,
                         const UpdateUmgebung& u);
// Entry test, download into a new private folder (removed in every outcome), digest check, unpacking
// and the start of "<name>/bin/<name in lower case>" (name = bundleName without ".app").
void ladeUndStarteArchiv(const UpdateFeedEintrag& eintrag, std::string_view kennung,
                         std::string_view bundleName);
void ladeUndStarteArchiv(const UpdateFeedEintrag& eintrag, std::string_view kennung,
                         std::string_view bundleName, const UpdateUmgebung& u);
void ladeUndStarteHubArchiv(const UpdateFeedEintrag& eintrag, std::string_view hubKennung);
void ladeUndStarteHubArchiv(const UpdateFeedEintrag& eintrag, std::string_view hubKennung,
                            const UpdateUmgebung& u);

// Throws PlanBFehler (ungueltigerHash) before opening for a digest that is not 64 hexadecimal digits,
// (hashStimmtNicht) for another digest; file errors as std::filesystem::filesystem_error.
void pruefeSHA256(const std::filesystem::path& datei, std::string_view erwartet);
// Unpacks a .tar.xz or .tar.gz into a new 0700 folder below the unpack folder and returns it. Absolute
// names, "..", links leading outside, device files and fifos refuse the whole archive (the folder is
// removed): PlanBFehler (mountFehlgeschlagen).
std::filesystem::path entpackeArchiv(const std::filesystem::path& archiv);
std::filesystem::path entpackeArchiv(const std::filesystem::path& archiv, const UpdateUmgebung& u);

} // namespace kelvo::update::KelvoAppUpdate
