#include "kelvocad-cli/Dateipruefung.hpp"

#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoInteropKit/container/KelvoContainer.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"

#include <array>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo::cli::Dateipruefung {

namespace fs = std::filesystem;

std::string keineRegulaereDateiText(const std::string& pfad) {
    return "Eingabe ist keine reguläre Datei: " + pfad + " (Ordner, Geräte und FIFOs werden nicht gelesen)";
}

std::string keineRegulaereDateiGrund(const std::string& pfad) {
    return pfad + " ist keine reguläre Datei (Ordner, Geräte und FIFOs werden nicht gelesen)";
}

std::optional<std::string> keineRegulaereDatei(const std::string& pfad) {
    struct stat info {};
    if (::stat(pfad.c_str(), &info) != 0) return std::nullopt;
    if (S_ISREG(info.st_mode)) return std::nullopt;
    return keineRegulaereDateiText(pfad);
}

bool istDokumentName(const fs::path& pfad) {
    std::string endung = pfad.extension().string();
    endung = asciiKlein(endung);
    return endung == ".qvcad";
}

bool istDokumentInhalt(const std::string& pfad) {
    // Never waits on a FIFO swapped in; only a regular file's first bytes are read before the archive.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    std::array<std::uint8_t, 4> kopf{};
    const bool zip = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                     ::read(fd, kopf.data(), kopf.size()) == static_cast<ssize_t>(kopf.size()) &&
                     interop::KelvoContainer::isZIPArchive(kopf);
    ::close(fd);
    if (!zip) return false;
    try {
        // The central directory only; no entry is inflated.
        const auto archiv = archive::ZIPArchiveReader::fromFile(pfad);
        for (const auto& eintrag : archiv.entries())
            if (eintrag.path == interop::KelvoContainer::metaEntryName ||
                eintrag.path == interop::KelvoContainer::documentEntryName)
                return true;
    } catch (const std::exception&) {
    }
    return false;
}

std::optional<std::string> zielAbgelehnt(const std::string& ziel, const std::vector<std::string>& quellen,
                                         bool zielIstDokument) {
    const auto zielDatei = platform::AtomicFile::target(ziel);
    // The sweep of orphaned locks and the next save would delete or replace such a file.
    for (const auto& name : {fs::path(ziel).filename().string(), zielDatei.filename().string()})
        if (ui::KelvoDokumentSperre::istSperrartefakt(name))
            return "Ziel trägt den Namen einer Sperr-, Sicherungs- oder Zwischendatei und wird nicht "
                   "geschrieben: " +
                   ziel;
    struct stat zielInfo {};
    // A target that does not exist yet replaces nothing.
    if (::stat(ziel.c_str(), &zielInfo) != 0) return std::nullopt;
    for (const auto& quelle : quellen) {
        struct stat quellInfo {};
        const bool gleich = (::stat(quelle.c_str(), &quellInfo) == 0 && quellInfo.st_dev == zielInfo.st_dev &&
                             quellInfo.st_ino == zielInfo.st_ino) ||
                            platform::AtomicFile::target(quelle) == zielDatei;
        if (gleich) return "Ziel ist die Datei, die der Befehl liest, und wird nicht überschrieben: " + ziel;
    }
    if (!zielIstDokument && (istDokumentName(ziel) || istDokumentName(zielDatei) || istDokumentInhalt(ziel)))
        return "Ziel ist ein Dokument und wird nicht durch eine Datei anderer Art ersetzt: " + ziel;
    return std::nullopt;
}

} // namespace kelvo::cli::Dateipruefung
