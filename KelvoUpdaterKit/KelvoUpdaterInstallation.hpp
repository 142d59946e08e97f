// Installing a release folder into the user's programs folder: a fresh copy staged beside the old one,
// swapped in, started, the old one trashed, or everything put back. Synchronous; the copy of a large
// release blocks the caller until it ends.
#pragma once

#include "KelvoUpdaterKit/DateiManager.hpp"
#include "KelvoUpdaterKit/InstallationsFehler.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace kelvo::update::KelvoUpdater {

// ~/.local/opt/KelvoCREATE, below the home folder of PlatformFolders (a test's override root applies).
std::filesystem::path programmeOrdner();

// A relocatable release: a folder holding "bin/kelvocad" and "share/kelvocad/relocatable".
bool istReleaseOrdner(const std::filesystem::path& ordner);
// The release folder the running program belongs to; none when it runs from the system's packages or
// from the build tree.
std::optional<std::filesystem::path> laufendesBundle();
// "<bundle>/bin/kelvocad".
std::filesystem::path programmDatei(const std::filesystem::path& bundle);

// True for a release folder outside the programs folder (links and dot components resolved first).
bool needsInstallationOffer(const std::filesystem::path& bundle);
// The release's place inside zielOrdner under its own folder name; none when no installation is due.
std::optional<std::filesystem::path> installationTarget(const std::filesystem::path& bundle,
                                                        const std::filesystem::path& zielOrdner);

// The replaceable steps; an empty one takes its default.
struct InstallationsSchritte {
    // Default: the file manager's copy.
    std::function<void(const std::filesystem::path& von, const std::filesystem::path& nach)> kopieren;
    // Whether the installed copy was started. Default: starteInstallierteKopie.
    std::function<bool(const std::filesystem::path& installiert)> starten;
    // Default: the file manager's trash.
    std::function<void(const std::filesystem::path& alteKopie)> papierkorb;
    // Once the copy runs: the desktop's launcher entry for it. Default: schreibeDesktopEintrag under
    // the name "KelvoCAD". A failure does not undo the installation.
    std::function<void(const std::filesystem::path& installiert)> verknuepfen;
};

// Installs and starts the copy; returns where it lies. Throws InstallationsFehler; the hidden entries
// ".<name>.staging-<token>" and ".<name>.alt-<token>" in zielOrdner are gone again in every outcome
// but a failed trash or a failed restore of the old copy.
std::filesystem::path installiereNachProgramme(const std::filesystem::path& bundle,
                                               const std::filesystem::path& zielOrdner, bool ersetzen,
                                               DateiManager& dateiManager = DateiManager::standard(),
                                               const InstallationsSchritte& schritte = {});

// The option that tells a started copy which process installed it.
inline constexpr std::string_view nachInstallationOption = "--nach-installation";
// {"--nach-installation", "<pid>"}.
std::vector<std::string> startArgumente(pid_t vorgaenger);
// The installed copy's program, detached, with startArgumente of this process.
bool starteInstallierteKopie(const std::filesystem::path& installiert);
// The installing process named by "--nach-installation <pid>" among a program's arguments.
std::optional<pid_t> vorgaengerAusArgumenten(const std::vector<std::string>& argumente);
// Waits until the process has ended (true) or the time is up (false). Polls; main thread of the new
// copy only, before it takes the one-instance lock.
bool warteAufVorgaenger(pid_t vorgaenger, std::chrono::milliseconds frist = std::chrono::seconds(30));

// $XDG_DATA_HOME/applications/kelvocad.desktop.
std::filesystem::path desktopEintragDatei();
// The launcher entry for the installed copy; none for a path a desktop entry cannot carry (not UTF-8,
// control characters).
std::optional<std::string> desktopEintrag(const std::filesystem::path& installiert, std::string_view name);
// Writes it atomically; false when it could not be written.
bool schreibeDesktopEintrag(const std::filesystem::path& installiert, std::string_view name);

} // namespace kelvo::update::KelvoUpdater
