#include "KelvoPlatform/SystemErrorText.hpp"

#include <cerrno>
#include <system_error>

namespace kelvo::platform::SystemErrorText {

namespace {
const char* name(int code) {
    switch (code) {
    case ENOENT:
        return "ENOENT";
    case EACCES:
        return "EACCES";
    case EPERM:
        return "EPERM";
    case EISDIR:
        return "EISDIR";
    case ENOTDIR:
        return "ENOTDIR";
    case ENOSPC:
        return "ENOSPC";
    case EDQUOT:
        return "EDQUOT";
    case EFBIG:
        return "EFBIG";
    case EROFS:
        return "EROFS";
    case ENAMETOOLONG:
        return "ENAMETOOLONG";
    case EEXIST:
        return "EEXIST";
    case ELOOP:
        return "ELOOP";
    case EIO:
        return "EIO";
    case EXDEV:
        return "EXDEV";
    case EBUSY:
        return "EBUSY";
    case ETXTBSY:
        return "ETXTBSY";
    default:
        return nullptr;
    }
}
} // namespace

std::optional<std::string> localizationKey(int code) {
    if (const char* n = name(code)) return std::string("system.error.") + n;
    return std::nullopt;
}

std::string germanText(int code) {
    switch (code) {
    case ENOENT:
        return "Datei oder Ordner nicht vorhanden";
    case EACCES:
        return "Zugriff verweigert";
    case EPERM:
        return "Vorgang nicht erlaubt";
    case EISDIR:
        return "ist ein Ordner";
    case ENOTDIR:
        return "ein Teil des Pfads ist kein Ordner";
    case ENOSPC:
        return "kein Platz mehr auf dem Datenträger";
    case EDQUOT:
        return "Speicherkontingent überschritten";
    case EFBIG:
        return "Datei zu groß (Grenze der Dateigröße erreicht)";
    case EROFS:
        return "Datenträger nur lesbar";
    case ENAMETOOLONG:
        return "Dateiname zu lang";
    case EEXIST:
        return "Datei ist schon vorhanden";
    case ELOOP:
        return "zu viele symbolische Verweise";
    case EIO:
        return "Ein-/Ausgabefehler";
    case EXDEV:
        return "Ziel liegt auf einem anderen Datenträger";
    case EBUSY:
        return "Gerät oder Datei belegt";
    case ETXTBSY:
        return "Datei wird gerade ausgeführt";
    default:
        return std::generic_category().message(code);
    }
}

} // namespace kelvo::platform::SystemErrorText
