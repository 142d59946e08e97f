/*
 * Copies a release folder to a hidden sibling of its target, swaps it in by moves, starts it and
 * only then gives up the old copy. installationTarget, resting on needsInstallationOffer and
 * resolved paths, decides whether and where; installiereNachProgramme then runs the steps in order
 * and undoes them on failure. The start hands over this process's id, which the new copy can read
 * with vorgaengerAusArgumenten and wait on with warteAufVorgaenger. The launcher entry comes last
 * and its failure is ignored. No state is kept between calls; what remains lies in the file
 * system.
 */
#include "KelvoUpdaterKit/KelvoUpdaterInstallation.hpp"

#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/DetachedProcess.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fstream>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace kelvo::update::KelvoUpdater {

namespace fs = std::filesystem;

namespace {

using K = InstallationsFehler::Kind;

// Absolute, links and dot components resolved as far as the path exists.
fs::path aufgeloest(const fs::path& pfad) {
    std::error_code ec;
    fs::path absolut = fs::absolute(pfad, ec);
    if (ec) absolut = pfad;
    fs::path ergebnis = fs::weakly_canonical(absolut, ec);
    if (ec) ergebnis = absolut.lexically_normal();
    // "a/b/" and "a/b" name the same folder.
    if (!ergebnis.has_filename() && ergebnis.has_parent_path() && ergebnis != ergebnis.root_path())
        ergebnis = ergebnis.parent_path();
    return ergebnis;
}

// Whether `pfad` lies in `ordner` or is it.
bool liegtIn(const fs::path& pfad, const fs::path& ordner) {
    auto p = pfad.begin();
    // Whole components are compared, not characters: "/opt/KelvoCREATE-alt" is not in
    // "/opt/KelvoCREATE", as the third component differs.
    for (auto o = ordner.begin(); o != ordner.end(); ++o, ++p) {
        if (o->empty()) continue; // trailing separator
        if (p == pfad.end() || *p != *o) return false;
    }
    return true;
}

// Runs a clean-up step whose failure must not replace the InstallationsFehler about to be thrown
// or undo a finished installation.
void ignoriere(const std::function<void()>& schritt) {
    try {
        schritt();
    } catch (...) {
    }
}

// A string value of a desktop entry: backslash and the characters the format escapes.
std::string alsWert(std::string_view text) {
    std::string aus;
    for (const char c : text) {
        if (c == '\\')
            aus += "\\\\";
        else
            aus += c;
    }
    return aus;
}

// One argument of the Exec key, quoted: inside the quotes ", `, $ and \ take a backslash, % doubles,
// and the value's own escaping then doubles every backslash.
std::string alsExecArgument(std::string_view text) {
    std::string zitiert = "\"";
    for (const char c : text) {
        // A backslash in the path leaves here as two and alsWert makes four; `$` becomes `\$` and
        // then `\\$`.
        if (c == '"' || c == '`' || c == '$' || c == '\\') zitiert += '\\';
        if (c == '%') zitiert += '%';
        zitiert += c;
    }
    zitiert += '"';
    return alsWert(zitiert);
}

bool beendet(pid_t pid) {
    // Signal 0 tests for existence; an error other than ESRCH, such as EPERM, means that the
    // process is still there.
    if (::kill(pid, 0) != 0) return errno == ESRCH;
    // A child of ours that has ended but was not collected still answers the signal test.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string zeile;
    if (!std::getline(stat, zeile)) return false;
    // The name in parentheses may itself hold ")" or spaces, so the state letter is found two
    // characters after the last one: "12 (a) b) Z" gives Z.
    const size_t klammer = zeile.rfind(')');
    return klammer != std::string::npos && klammer + 2 < zeile.size() &&
           (zeile[klammer + 2] == 'Z' || zeile[klammer + 2] == 'X');
}

} // namespace

fs::path programmeOrdner() {
    return platform::PlatformFolders::home() / ".local" / "opt" / "KelvoCREATE";
}

bool istReleaseOrdner(const fs::path& ordner) {
    std::error_code ec;
    return fs::is_regular_file(programmDatei(ordner), ec) &&
           fs::exists(ordner / "share" / "kelvocad" / "relocatable", ec);
}

fs::path programmDatei(const fs::path& bundle) {
    return bundle / "bin" / "kelvocad";
}

std::optional<fs::path> laufendesBundle() {
    std::error_code ec;
    const fs::path programm = fs::read_symlink("/proc/self/exe", ec);
    if (ec || programm.parent_path().filename() != "bin") return std::nullopt;
    const fs::path bundle = programm.parent_path().parent_path();
    if (!istReleaseOrdner(bundle)) return std::nullopt;
    return bundle;
}

bool needsInstallationOffer(const fs::path& bundle) {
    if (!istReleaseOrdner(bundle)) return false;
    const fs::path release = aufgeloest(bundle);
    const fs::path programme = aufgeloest(programmeOrdner());
    // Inside the programs folder it is installed; a release holding the programs folder would be
    // copied into itself.
    return !liegtIn(release, programme) && !liegtIn(programme, release);
}

std::optional<fs::path> installationTarget(const fs::path& bundle, const fs::path& zielOrdner) {
    if (!needsInstallationOffer(bundle)) return std::nullopt;
    // The resolved name is used because "KelvoCAD/" has an empty filename() and a link would give
    // its own name.
    return zielOrdner / aufgeloest(bundle).filename();
}

fs::path installiereNachProgramme(const fs::path& bundle, const fs::path& zielOrdner, bool ersetzen,
                                  DateiManager& dm, const InstallationsSchritte& schritte) {
    const auto ziel = installationTarget(bundle, zielOrdner);
    if (!ziel) throw InstallationsFehler(K::nichtNoetig, bundle.string());
    const bool alteKopie = dm.existiert(*ziel);
    if (alteKopie && !ersetzen) throw InstallationsFehler(K::zielBereitsVorhanden, ziel->string());

    const std::string token = UUID::generate().uuidString();
    const std::string name = ziel->filename().string();
    // Both hidden folders are siblings of the target, so that the swap stays within one folder;
    // the token keeps runs apart.
    const fs::path staging = zielOrdner / ("." + name + ".staging-" + token);
    const fs::path alt = zielOrdner / ("." + name + ".alt-" + token);

    // The programs folder is the user's own and may not exist yet.
    try {
        dm.erstelleOrdner(zielOrdner);
        if (schritte.kopieren)
            schritte.kopieren(bundle, staging);
        else
            dm.kopiere(bundle, staging);
    } catch (...) {
        ignoriere([&] { dm.entferne(staging); });
        throw InstallationsFehler(K::kopierenFehlgeschlagen, staging.string());
    }

    try {
        // The old copy goes aside first, since a move does not replace what stands at its target.
        if (alteKopie) dm.verschiebe(*ziel, alt);
        dm.verschiebe(staging, *ziel);
    } catch (...) {
        ignoriere([&] { dm.entferne(staging); });
        // If the first move failed, the old copy still stands at the target and nothing is to be
        // restored; if the second did, the target is vacant and `alt` goes back.
        if (alteKopie && !dm.existiert(*ziel)) ignoriere([&] { dm.verschiebe(alt, *ziel); });
        throw InstallationsFehler(K::kopierenFehlgeschlagen, ziel->string());
    }

    bool gestartet = false;
    try {
        gestartet = schritte.starten ? schritte.starten(*ziel) : starteInstallierteKopie(*ziel);
    } catch (...) {
        gestartet = false;
    }
    if (!gestartet) {
        ignoriere([&] { dm.entferne(*ziel); });
        if (alteKopie) ignoriere([&] { dm.verschiebe(alt, *ziel); });
        throw InstallationsFehler(K::neustartFehlgeschlagen, ziel->string());
    }
    // Up to here the old copy was needed for the way back. A failed trash leaves it under its
    // hidden name.
    if (alteKopie)
        ignoriere([&] {
            if (schritte.papierkorb)
                schritte.papierkorb(alt);
            else
                dm.inPapierkorb(alt);
        });
    ignoriere([&] {
        if (schritte.verknuepfen)
            schritte.verknuepfen(*ziel);
        else
            schreibeDesktopEintrag(*ziel, "KelvoCAD");
    });
    return *ziel;
}

std::vector<std::string> startArgumente(pid_t vorgaenger) {
    return {std::string(nachInstallationOption), std::to_string(vorgaenger)};
}

bool starteInstallierteKopie(const fs::path& installiert) {
    return platform::startDetached(programmDatei(installiert), startArgumente(::getpid()));
}

std::optional<pid_t> vorgaengerAusArgumenten(const std::vector<std::string>& argumente) {
    // `i + 1 < size` passes over an option without a value. The first option with one decides: a
    // malformed value ends the search.
    for (size_t i = 0; i + 1 < argumente.size(); ++i) {
        if (argumente[i] != nachInstallationOption) continue;
        const std::string& text = argumente[i + 1];
        pid_t pid = 0;
        const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), pid);
        // "12x" leaves characters unread and a number too large sets `fehler`. Ids up to 1 are
        // refused: kill() takes 0 and negative ones as process groups, and 1 is the init process.
        if (text.empty() || fehler != std::errc() || ende != text.data() + text.size() || pid <= 1)
            return std::nullopt;
        return pid;
    }
    return std::nullopt;
}

bool warteAufVorgaenger(pid_t vorgaenger, std::chrono::milliseconds frist) {
    // Waiting for oneself would last the whole `frist`.
    if (vorgaenger <= 1 || vorgaenger == ::getpid()) return true;
    const auto bis = std::chrono::steady_clock::now() + frist;
    // The test comes before the deadline, so a `frist` of 0 still returns true for an ended
    // process.
    while (!beendet(vorgaenger)) {
        if (std::chrono::steady_clock::now() >= bis) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

fs::path desktopEintragDatei() {
    return platform::PlatformFolders::applicationSupport() / "applications" / "kelvocad.desktop";
}

std::optional<std::string> desktopEintrag(const fs::path& installiert, std::string_view name) {
    const std::string programm = programmDatei(aufgeloest(installiert)).string();
    for (const std::string_view text : {std::string_view(programm), name})
        if (!platform::UnicodeText::isValidUTF8(text) || std::any_of(text.begin(), text.end(), [](char c) {
                // Through unsigned char, UTF-8 bytes from 0x80 on are not mistaken for negative
                // values below 0x20. A line break would start a new key.
                return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
            }))
            return std::nullopt;
    if (name.empty()) return std::nullopt;
    std::string eintrag = "[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.4\n";
    eintrag += "Name=" + alsWert(name) + "\n";
    // %F stays outside the quotes as the launcher's placeholder for files, while a % in the path
    // is doubled.
    eintrag += "Exec=" + alsExecArgument(programm) + " %F\n";
    // TryExec is a plain path, not a command line, so it gets no quotes and no doubled %.
    eintrag += "TryExec=" + alsWert(programm) + "\n";
    eintrag += "Terminal=false\n"
               "StartupNotify=true\n"
               "Categories=Graphics;Engineering;\n"
               "MimeType=application/x-kelvocad;\n";
    return eintrag;
}

bool schreibeDesktopEintrag(const fs::path& installiert, std::string_view name) {
    const auto eintrag = desktopEintrag(installiert, name);
    if (!eintrag) return false;
    try {
        const fs::path datei = desktopEintragDatei();
        fs::create_directories(datei.parent_path());
        platform::AtomicFile::write(datei, *eintrag);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace kelvo::update::KelvoUpdater
