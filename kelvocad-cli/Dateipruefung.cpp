#include "kelvocad-cli/Dateipruefung.hpp"

#include "KelvoPlatform/AtomicFile.hpp"

#include <sys/stat.h>

namespace kelvo::cli::Dateipruefung {

namespace fs = std::filesystem;

std::string keineRegulaereDateiText(const std::string& pfad) {
    return "Eingabe ist keine reguläre Datei: " + pfad + " (Ordner, Geräte und FIFOs werden nicht gelesen)";
}

std::optional<std::string> keineRegulaereDatei(const std::string& pfad) {
    struct stat info {};
    if (::stat(pfad.c_str(), &info) != 0) return std::nullopt;
    if (S_ISREG(info.st_mode)) return std::nullopt;
    return keineRegulaereDateiText(pfad);
}

bool istDokumentName(const fs::path& pfad) {
    std::string endung = pfad.extension().string();
    for (char& c : endung)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return endung == ".qvcad";
}

std::optional<std::string> zielAbgelehnt(const std::string& ziel, const std::vector<std::string>& quellen,
                                         bool zielIstDokument) {
    struct stat zielInfo {};
    // A target that does not exist yet replaces nothing.
    if (::stat(ziel.c_str(), &zielInfo) != 0) return std::nullopt;
    const auto zielDatei = platform::AtomicFile::target(ziel);
    for (const auto& quelle : quellen) {
        struct stat quellInfo {};
        const bool gleich = (::stat(quelle.c_str(), &quellInfo) == 0 && quellInfo.st_dev == zielInfo.st_dev &&
                             quellInfo.st_ino == zielInfo.st_ino) ||
                            platform::AtomicFile::target(quelle) == zielDatei;
        if (gleich) return "Ziel ist die Datei, die der Befehl liest, und wird nicht überschrieben: " + ziel;
    }
    if (!zielIstDokument && (istDokumentName(ziel) || istDokumentName(zielDatei)))
        return "Ziel ist ein Dokument (.qvcad) und wird nicht durch eine Datei anderer Art ersetzt: " + ziel;
    return std::nullopt;
}

} // namespace kelvo::cli::Dateipruefung
