// Message texts of DocumentFormatError; the German texts stand when no table has the key.
#include "KelvoInteropKit/formats/DocumentFormatError.hpp"

#include "KelvoInteropKit/KelvoInteropLocalization.hpp"

#include <charconv>

namespace kelvo::interop {

namespace L = KelvoInteropLocalization;

namespace {

std::string decimal(int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace

DocumentFormatError::DocumentFormatError(Kind kind, std::string fileName)
    : KelvoError("documentFormat", kind, "", fileName)
    , kind_(kind)
    , fileName_(std::move(fileName)) {}

void DocumentFormatError::finish() {
    message_ = errorDescription();
}

DocumentFormatError DocumentFormatError::fileIsNewer(std::string fileName, DocumentFormat format,
                                                     int64_t version) {
    DocumentFormatError e(Kind::fileIsNewer, std::move(fileName));
    e.format_ = std::move(format);
    e.version_ = version;
    e.finish();
    return e;
}

DocumentFormatError DocumentFormatError::invalidVersionField(std::string fileName, std::string found) {
    DocumentFormatError e(Kind::invalidVersionField, std::move(fileName));
    e.detail_ = std::move(found);
    e.finish();
    return e;
}

DocumentFormatError DocumentFormatError::missingMetaFile(std::string fileName) {
    DocumentFormatError e(Kind::missingMetaFile, std::move(fileName));
    e.finish();
    return e;
}

DocumentFormatError DocumentFormatError::corruptJSON(std::string fileName, std::string entry,
                                                     std::string reason) {
    DocumentFormatError e(Kind::corruptJSON, std::move(fileName));
    e.entry_ = std::move(entry);
    e.detail_ = std::move(reason);
    e.finish();
    return e;
}

DocumentFormatError DocumentFormatError::missingMigration(std::string fileName, DocumentFormat format,
                                                          int64_t from, int64_t to) {
    DocumentFormatError e(Kind::missingMigration, std::move(fileName));
    e.format_ = std::move(format);
    e.version_ = from;
    e.toVersion_ = to;
    e.finish();
    return e;
}

DocumentFormatError DocumentFormatError::migrationFailed(std::string fileName, int64_t from, int64_t to,
                                                         std::string reason) {
    DocumentFormatError e(Kind::migrationFailed, std::move(fileName));
    e.version_ = from;
    e.toVersion_ = to;
    e.detail_ = std::move(reason);
    e.finish();
    return e;
}

DocumentFormatError DocumentFormatError::unknownFormat(std::string fileName, std::string extension) {
    DocumentFormatError e(Kind::unknownFormat, std::move(fileName));
    e.detail_ = std::move(extension);
    e.finish();
    return e;
}

DocumentFormatError DocumentFormatError::unreadableContainer(std::string fileName, std::string reason) {
    DocumentFormatError e(Kind::unreadableContainer, std::move(fileName));
    e.detail_ = std::move(reason);
    e.finish();
    return e;
}

DocumentFormatError DocumentFormatError::writeFailed(std::string fileName, std::string reason) {
    DocumentFormatError e(Kind::writeFailed, std::move(fileName));
    e.detail_ = std::move(reason);
    e.finish();
    return e;
}

DocumentFormatError DocumentFormatError::tooLarge(std::string fileName, std::string entry) {
    DocumentFormatError e(Kind::tooLarge, std::move(fileName));
    e.entry_ = std::move(entry);
    e.finish();
    return e;
}

std::string DocumentFormatError::errorDescription() const {
    const std::string& f = fileName_;
    switch (kind_) {
    case Kind::fileIsNewer:
        return L::format(
            L::text("format.error.newer",
                    "Die Datei „%1$@\" stammt aus einer neueren Programmversion. Sie ist als %2$@ in "
                    "Formatversion %3$d gespeichert; %4$@ unterstützt in dieser Fassung höchstens "
                    "Formatversion %5$d. Zum Öffnen wird eine Programmfassung benötigt, die diese "
                    "Formatversion kennt."),
            {f, format_->displayName, decimal(version_), format_->appName, decimal(format_->currentVersion)});
    case Kind::invalidVersionField:
        return L::format(
            L::text("format.error.invalidVersion",
                    "Die Datei „%1$@\" nennt keine gültige Formatversion (gefunden: „%2$@\"). Sie "
                    "kann nicht sicher geöffnet werden."),
            {f, detail_});
    case Kind::missingMetaFile:
        return L::format(L::text("format.error.missingMeta",
                                 "Die Datei „%1$@\" ist kein Kelvo-Dokument: Im Container fehlt die Datei "
                                 "meta.json."),
                         {f});
    case Kind::corruptJSON:
        return L::format(L::text("format.error.corruptJSON",
                                 "Die Datei „%1$@\" ist beschädigt: %2$@ lässt sich nicht lesen (%3$@)."),
                         {f, entry_, detail_});
    case Kind::missingMigration:
        return L::format(
            L::text("format.error.missingMigration",
                    "Die Datei „%1$@\" liegt in Formatversion %2$d vor. Für den Schritt auf Version "
                    "%3$d fehlt in %4$@ der Migrationspfad — die Datei wird nicht geöffnet, statt "
                    "sie zu erraten."),
            {f, decimal(version_), decimal(toVersion_), format_->appName});
    case Kind::migrationFailed:
        return L::format(L::text("format.error.migrationFailed",
                                 "Die Datei „%1$@\" konnte nicht von Formatversion %2$d auf %3$d gehoben "
                                 "werden: %4$@"),
                         {f, decimal(version_), decimal(toVersion_), detail_});
    case Kind::unknownFormat:
        return L::format(
            L::text("format.error.unknownFormat",
                    "Die Datei „%1$@\" hat die Endung „%2$@\", die zu keinem Kelvo-Format gehört."),
            {f, detail_});
    case Kind::unreadableContainer:
        return L::format(L::text("format.error.unreadable",
                                 "Die Datei „%1$@\" lässt sich nicht als Kelvo-Container öffnen (%2$@)."),
                         {f, detail_});
    case Kind::writeFailed:
        return L::format(
            L::text("format.error.unwritable", "Die Datei „%1$@\" lässt sich nicht schreiben (%2$@)."),
            {f, detail_});
    case Kind::tooLarge:
        return L::format(
            L::text("format.error.tooLarge",
                    "Die Datei „%1$@\" ist zu groß zum Öffnen: %2$@ passt nicht in den Speicher."),
            {f, entry_});
    }
    return {};
}

std::optional<std::string> DocumentFormatError::recoverySuggestion() const {
    switch (kind_) {
    case Kind::fileIsNewer:
        return L::format(
            L::text("format.error.newer.recovery",
                    "Aktualisiere %1$@ oder speichere die Datei in der neueren Fassung im älteren "
                    "Format."),
            {format_->appName});
    case Kind::missingMigration:
        // Returned as it stands: the text has no placeholder.
        return L::text("format.error.missingMigration.recovery",
                       "Bitte melde diese Datei — jede Formatänderung braucht einen Migrationspfad.");
    default:
        return std::nullopt;
    }
}

} // namespace kelvo::interop
