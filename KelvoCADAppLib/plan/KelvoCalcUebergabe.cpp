#include "KelvoCADAppLib/plan/KelvoCalcUebergabe.hpp"

#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoUpdaterKit/KelvoUpdaterInstallation.hpp"

#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo::app {

namespace fs = std::filesystem;

KelvoCalcUebergabeFehler::KelvoCalcUebergabeFehler(Kind kind, const fs::path& ordner,
                                                   const std::string& grund)
    : KelvoError("kelvoCalcUebergabe", kind, ordner.string() + ": " + grund, ordner.string())
    , kind(kind) {}

namespace KelvoCalcUebergabe {

namespace {

using Fehler = KelvoCalcUebergabeFehler;

// A real folder (no link) of this user that nobody else may enter.
bool istPrivat(const fs::path& pfad) {
    struct stat st {};
    return ::lstat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// Makes `pfad` as a 0700 folder, or takes it when it is already a folder of ours (closing it to others).
void privaterOrdner(const fs::path& pfad) {
    if (::mkdir(pfad.c_str(), 0700) != 0 && errno != EEXIST)
        throw Fehler(Fehler::Kind::ordnerNichtAnlegbar, pfad, std::strerror(errno));
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw Fehler(Fehler::Kind::ordnerNichtPrivat, pfad, "not a folder of this user");
    if ((st.st_mode & 07777) != 0700 && ::chmod(pfad.c_str(), 0700) != 0)
        throw Fehler(Fehler::Kind::ordnerNichtPrivat, pfad, std::strerror(errno));
}

std::optional<fs::path> laufzeitOrdner() {
    const char* wert = std::getenv("XDG_RUNTIME_DIR");
    if (!wert || *wert == '\0') return std::nullopt;
    const fs::path pfad(wert);
    if (!pfad.is_absolute() || !istPrivat(pfad)) return std::nullopt;
    return pfad;
}

std::mutex ersatzSperre;
std::optional<fs::path> ersatz;

// One folder per process, made again when something removed it (a cleaner of the temporary folder).
fs::path ersatzOrdner() {
    std::lock_guard sperre(ersatzSperre);
    if (ersatz && istPrivat(*ersatz)) return *ersatz;
    std::error_code ec;
    fs::path basis = fs::temp_directory_path(ec);
    if (ec) basis = "/tmp";
    std::string muster = (basis / "kelvocad-XXXXXX").string();
    if (!::mkdtemp(muster.data()))
        throw Fehler(Fehler::Kind::ordnerNichtAnlegbar, basis, std::strerror(errno));
    ersatz = fs::path(muster);
    return *ersatz;
}

void schreibeAlles(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw platform::AtomicFileError(platform::AtomicFileError::Kind::write,
                                            std::error_code(n < 0 ? errno : EIO, std::generic_category()),
                                            std::string(dateiName) + ": " +
                                                std::strerror(n < 0 ? errno : EIO));
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace

fs::path ordner() {
    if (const auto laufzeit = laufzeitOrdner()) {
        const fs::path eigener = *laufzeit / "kelvocad";
        try {
            privaterOrdner(eigener);
            return eigener;
        } catch (const Fehler&) {
            // A full runtime folder or a link of ours in the way: the temporary folder still serves.
        }
    }
    return ersatzOrdner();
}

fs::path schreibe(std::string_view text) {
    const fs::path datei = ordner() / dateiName;
    platform::AtomicFile::write(datei, [text](int fd) {
        // Closed to others whatever the umask or an earlier file's mode say.
        if (::fchmod(fd, 0600) != 0)
            throw platform::AtomicFileError(platform::AtomicFileError::Kind::write,
                                            std::error_code(errno, std::generic_category()),
                                            std::string(dateiName) + ": " + std::strerror(errno));
        schreibeAlles(fd, text);
    });
    return datei;
}

std::optional<fs::path> programm() {
    const fs::path installiert = update::KelvoUpdater::programmeOrdner() / "KelvoCalc" / "bin" / "kelvocalc";
    std::error_code ec;
    if (fs::exists(installiert, ec)) return installiert;
    const QString gefunden = QStandardPaths::findExecutable(QStringLiteral("kelvocalc"));
    if (gefunden.isEmpty()) return std::nullopt;
    return fs::path(gefunden.toStdString());
}

} // namespace KelvoCalcUebergabe

} // namespace kelvo::app
