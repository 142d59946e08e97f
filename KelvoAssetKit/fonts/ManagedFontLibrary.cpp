/*
 * Keeps the user's managed fonts as a list in memory, a JSON file shared with other programs and a
 * folder of copied font files. Construction loads the list and registers its files; an import
 * checks a file, reads its faces with FreeType, copies it, registers the copy and records its
 * families. Changes go to memory first and then through persist, which merges just that one change
 * into the file under a lock. Failed saves, copies and registrations are logged and not thrown, so
 * memory can be ahead of the file.
 */
#include "KelvoAssetKit/fonts/ManagedFontLibrary.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/AssetLog.hpp"
#include "KelvoAssetKit/fonts/FontNameText.hpp"
#include "KelvoAssetKit/fonts/FontconfigFontRegistry.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

namespace kelvo::assets {

namespace fs = std::filesystem;
using json::JSONArray;
using json::JSONValue;

namespace {

constexpr const char* meldungLaden = "Verwaltete Schriften konnten nicht geladen werden";
constexpr const char* meldungSpeichern = "Verwaltete Schriften konnten nicht gespeichert werden";
constexpr const char* meldungBeiseite = "Unlesbare verwaltete Schriften wurden beiseitegelegt";
constexpr const char* meldungRegistrieren = "Font-Datei konnte nicht registriert werden";
constexpr const char* meldungKopieren = "Font-Datei konnte nicht kopiert werden";
constexpr const char* meldungFormat = "Font-Import abgelehnt (Format)";
constexpr const char* meldungLesen = "Font-Datei konnte nicht gelesen werden";

// Guards the shared registry pointer below. Both are function-local statics, so they exist as soon
// as another static initialiser asks for them.
std::mutex& registrySchranke() {
    static std::mutex m;
    return m;
}
std::shared_ptr<ui::FontRegistry>& registrySpeicher() {
    static std::shared_ptr<ui::FontRegistry> registry;
    return registry;
}

void protokolliere(const char* meldung, AssetLogDetails details) {
    assetLog(AssetLogLevel::error, meldung, details);
}

AssetLogDetails fehlerDetails(const std::error_code& ec) {
    return {{"errorDomain", ec.category().name()}, {"errorCode", std::to_string(ec.value())}};
}

// Reduces an exception to a domain and a code for the log; the message text is left out. For a
// JSON parse error the offset of the error serves as the code.
AssetLogDetails fehlerDetails(const std::exception& fehler) {
    if (const auto* k = asKelvoError(fehler))
        return {{"errorDomain", std::string(k->component())}, {"errorCode", std::to_string(k->kindCode())}};
    if (const auto* s = dynamic_cast<const std::system_error*>(&fehler)) return fehlerDetails(s->code());
    if (const auto* p = dynamic_cast<const JSONValue::ParseError*>(&fehler))
        return {{"errorDomain", "json"}, {"errorCode", std::to_string(p->offset)}};
    return {{"errorDomain", "unknown"}, {"errorCode", "-1"}};
}

fs::path standardDatei() {
    fs::path wurzel = platform::PlatformFolders::applicationSupport();
    // Without an application support folder the library lives in the temporary folder.
    if (wurzel.empty()) wurzel = fs::temp_directory_path();
    return wurzel / ui::SuiteNamespace::dataFolderName() / "managed-fonts.json";
}

// A missing file and an unreadable one are kept apart: persist sets the unreadable one aside,
// while a missing one is simply created.
enum class Lesestand { fehlt, gelesen, unlesbar };

struct Gelesen {
    Lesestand stand = Lesestand::fehlt;
    std::vector<ManagedFont> fonts;
    AssetLogDetails fehler;
};

// Reads and decodes the whole file without throwing: a failure comes back as unlesbar with its log
// details.
Gelesen lies(const fs::path& datei) {
    Gelesen g;
    std::error_code ec;
    if (!fs::exists(datei, ec)) return g;
    try {
        std::ifstream ein(datei, std::ios::binary);
        // A stream can fail to open without setting errno; EIO then stands in, so that the error
        // never carries code 0.
        if (!ein) throw std::system_error(errno ? errno : EIO, std::generic_category());
        std::ostringstream puffer;
        puffer << ein.rdbuf();
        if (ein.bad()) throw std::system_error(EIO, std::generic_category());
        const JSONValue wurzel = JSONValue::parse(puffer.str());
        const auto* liste = wurzel.asArray();
        // The member name is empty because the document itself, not one of its members, has the
        // wrong type.
        if (liste == nullptr) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, "");
        for (const auto& element : *liste)
            g.fonts.push_back(ManagedFont::decode(element));
        g.stand = Lesestand::gelesen;
    } catch (const std::exception& fehler) {
        // One bad record makes the whole file unreadable, so the fonts decoded before it are
        // dropped. A partial list would otherwise be written back as if it were complete.
        g.fonts.clear();
        g.stand = Lesestand::unlesbar;
        g.fehler = fehlerDetails(fehler);
    }
    return g;
}

// UTC time to the second in fixed width and without separators that file systems dislike; names
// carrying it sort by time.
std::string utcStempel() {
    const auto jetzt = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const auto tage = std::chrono::floor<std::chrono::days>(jetzt);
    const std::chrono::year_month_day datum(tage);
    const std::chrono::hh_mm_ss zeit(jetzt - tage);
    // A four-digit year needs 16 characters and the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02ld%02ld%02ldZ", static_cast<int>(datum.year()),
                  static_cast<unsigned>(datum.month()), static_cast<unsigned>(datum.day()),
                  static_cast<long>(zeit.hours().count()), static_cast<long>(zeit.minutes().count()),
                  static_cast<long>(zeit.seconds().count()));
    return text;
}

// Holds an exclusive lock on the file's sibling "<name>.lock" while it lives.
class Sperre {
public:
    // The lock is taken on a sibling because persist may rename the data file, and flock belongs
    // to the opened file, not to its name. A symbolic link at the lock's path makes the open fail.
    explicit Sperre(const fs::path& datei) {
        const fs::path pfad = datei.string() + ".lock";
        fd_ = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ < 0) throw std::system_error(errno, std::generic_category());
        // Waits until the current holder lets go; a signal just restarts the wait.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may change errno.
            const int fehler = errno;
            ::close(fd_);
            throw std::system_error(fehler, std::generic_category());
        }
    }
    // Closing the descriptor releases the lock. The lock file stays on disk for the next holder.
    ~Sperre() { ::close(fd_); }
    // A copy would close the same descriptor twice and drop the lock early.
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

private:
    int fd_ = -1;
};

// Byte copy into a new file that must not exist yet; a link at the target is never followed.
void kopiere(const fs::path& quelle, const fs::path& ziel) {
    const int ein = ::open(quelle.c_str(), O_RDONLY | O_CLOEXEC);
    if (ein < 0) throw std::system_error(errno, std::generic_category());
    // O_EXCL lets the open fail when the name is taken, even if it was taken after the caller
    // looked. The copy gets mode 0644 less the umask, not the permissions of the source.
    const int aus = ::open(ziel.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (aus < 0) {
        const int fehler = errno;
        ::close(ein);
        throw std::system_error(fehler, std::generic_category());
    }
    int fehler = 0;
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(ein, puffer, sizeof puffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            fehler = errno;
            break;
        }
        // write may accept less than it was given: of 65536 bytes it may take 40000, and the next
        // round then starts at 40000 with 25536 left.
        for (ssize_t geschrieben = 0; geschrieben < n && fehler == 0;) {
            const ssize_t m = ::write(aus, puffer + geschrieben, static_cast<size_t>(n - geschrieben));
            if (m < 0 && errno == EINTR) continue;
            if (m < 0)
                fehler = errno;
            else if (m == 0)
                fehler = EIO;
            else
                geschrieben += m;
        }
        if (fehler != 0) break;
    }
    ::close(ein);
    // Some file systems report a failed write only on close; an earlier error keeps precedence.
    if (::close(aus) != 0 && fehler == 0) fehler = errno;
    // The exclusive open proved that this call created the target, so deleting the partial copy
    // removes nobody else's file.
    if (fehler != 0) {
        ::unlink(ziel.c_str());
        throw std::system_error(fehler, std::generic_category());
    }
}

} // namespace

std::string_view rawValue(ManagedFontLibrary::FontImportIssueReason reason) {
    switch (reason) {
    case ManagedFontLibrary::FontImportIssueReason::unsupportedFormat:
        return "unsupportedFormat";
    case ManagedFontLibrary::FontImportIssueReason::unreadable:
        return "unreadable";
    case ManagedFontLibrary::FontImportIssueReason::duplicate:
        return "duplicate";
    }
    return "unreadable";
}

const std::set<std::string>& ManagedFontLibrary::supportedFontExtensions() {
    // Lower case without a dot, as kleineEndung delivers them. Type 1 extensions are absent, so
    // such files are refused on import although fontFormatOf knows them.
    static const std::set<std::string> endungen = {"ttf", "otf", "ttc", "dfont", "woff", "woff2"};
    return endungen;
}

// Reaches libraries constructed afterwards; an existing one keeps the registry it took. Passing
// null makes the next defaultRegistry call create the fontconfig one.
void ManagedFontLibrary::setDefaultRegistry(std::shared_ptr<ui::FontRegistry> registry) {
    std::lock_guard lock(registrySchranke());
    registrySpeicher() = std::move(registry);
}

std::shared_ptr<ui::FontRegistry> ManagedFontLibrary::defaultRegistry() {
    std::lock_guard lock(registrySchranke());
    if (!registrySpeicher()) registrySpeicher() = std::make_shared<FontconfigFontRegistry>();
    return registrySpeicher();
}

ManagedFontLibrary::ManagedFontLibrary(std::optional<fs::path> fileURL,
                                       std::optional<fs::path> fontsDirectoryURL)
    : ManagedFontLibrary(std::move(fileURL), std::move(fontsDirectoryURL), nullptr) {}

// A null registry stands for the default one. The fonts folder defaults to "Fonts" beside the data
// file and is derived from fileURL_, so fileURL_ has to be declared before it in the class.
ManagedFontLibrary::ManagedFontLibrary(std::optional<fs::path> fileURL,
                                       std::optional<fs::path> fontsDirectoryURL,
                                       std::shared_ptr<ui::FontRegistry> registry)
    : fileURL_(fileURL ? std::move(*fileURL) : standardDatei())
    , fontsDirectoryURL_(fontsDirectoryURL ? std::move(*fontsDirectoryURL) : fileURL_.parent_path() / "Fonts")
    , registry_(registry ? std::move(registry) : defaultRegistry()) {
    // A missing or unreadable file gives an empty list. The unreadable one stays where it is until
    // the first change is persisted.
    fonts_.set(loadFromFile(fileURL_).value_or(std::vector<ManagedFont>{}));
    registerLoadedFonts();
}

ManagedFontLibrary& ManagedFontLibrary::shared() {
    static ManagedFontLibrary bibliothek;
    return bibliothek;
}

std::optional<std::vector<ManagedFont>> ManagedFontLibrary::loadFromFile(const fs::path& file) {
    Gelesen g = lies(file);
    // A missing file is the normal first start and is not logged.
    if (g.stand == Lesestand::unlesbar) protokolliere(meldungLaden, g.fehler);
    if (g.stand != Lesestand::gelesen) return std::nullopt;
    return std::move(g.fonts);
}

// Other suite programs write the same file: under the lock the file is read again and only this
// change is applied to what it holds, so their records stay. A file that cannot be read is set
// aside first instead of being overwritten; then the list in memory stands in for it.
void ManagedFontLibrary::persist(const Aenderung& aenderung) {
    // Callers have already changed fonts_, so an exception here is logged and the change stays in
    // memory.
    try {
        fs::create_directories(fileURL_.parent_path());
        // Needs the folder created above, since the lock file lies in it. Reading, merging and
        // writing all happen before the lock is released at the end of the block.
        Sperre sperre(fileURL_);
        Gelesen g = lies(fileURL_);
        // With no readable file the list in memory is used, which already contains the change;
        // applying it again below alters nothing.
        std::vector<ManagedFont> liste = g.stand == Lesestand::gelesen ? std::move(g.fonts) : fonts();
        if (g.stand == Lesestand::unlesbar) {
            // Never over an earlier set-aside copy of the same second.
            const std::string stamm = fileURL_.string() + ".unreadable-" + utcStempel();
            fs::path beiseite = stamm;
            // Looks at the name itself, so a dangling link also counts as taken. The second copy
            // within a second ends in "-2", the third in "-3".
            for (int n = 2; fs::exists(fs::symlink_status(beiseite)); ++n)
                beiseite = stamm + "-" + std::to_string(n);
            // If the rename fails it throws, and the write below is never reached.
            fs::rename(fileURL_, beiseite);
            AssetLogDetails details = g.fehler;
            details.emplace_back("file", beiseite.filename().string());
            assetLog(AssetLogLevel::error, meldungBeiseite, details);
        }
        if (aenderung.ersetzt) {
            // Matched by id, so a renamed family replaces its old record. A record the file no
            // longer holds is appended again.
            const auto it = std::find_if(liste.begin(), liste.end(),
                                         [&](const ManagedFont& f) { return f.id == aenderung.ersetzt->id; });
            if (it != liste.end())
                *it = *aenderung.ersetzt;
            else
                liste.push_back(*aenderung.ersetzt);
        }
        if (aenderung.entfernt)
            std::erase_if(liste, [&](const ManagedFont& f) { return f.id == *aenderung.entfernt; });
        JSONArray array;
        array.reserve(liste.size());
        for (const auto& f : liste)
            array.push_back(f.encoded());
        // The merged list goes to the file alone; fonts_ does not take up records that other
        // programs added.
        platform::AtomicFile::write(fileURL_, JSONValue(std::move(array)).serialized());
    } catch (const std::exception& fehler) {
        protokolliere(meldungSpeichern, fehlerDetails(fehler));
    }
}

std::optional<ManagedFont> ManagedFontLibrary::font(const UUID& id) const {
    for (const auto& f : fonts())
        if (f.id == id) return f;
    return std::nullopt;
}

// The first match wins, compared without case: "ARIAL" finds "Arial".
std::optional<ManagedFont> ManagedFontLibrary::font(std::string_view familyName) const {
    for (const auto& f : fonts())
        if (equalIgnoringCase(f.familyName, familyName)) return f;
    return std::nullopt;
}

// The set drops duplicates and sorts byte by byte, so names that differ in case remain separate.
std::vector<std::string> ManagedFontLibrary::allCollections() const {
    std::set<std::string> namen;
    for (const auto& f : fonts())
        namen.insert(f.collections.begin(), f.collections.end());
    return {namen.begin(), namen.end()};
}

// Stores the font as given and leaves modifiedAt to the caller. An existing id keeps its position
// in the list.
void ManagedFontLibrary::addOrUpdate(ManagedFont font) {
    auto liste = fonts();
    const auto it =
        std::find_if(liste.begin(), liste.end(), [&](const ManagedFont& f) { return f.id == font.id; });
    if (it != liste.end())
        *it = font;
    else
        liste.push_back(font);
    fonts_.set(std::move(liste));
    persist({font, std::nullopt});
}

// Tells whether the file lies directly in the fonts folder and yields its resolved path.
// "Fonts/../Fonts/a.ttf" passes, "Fonts/sub/a.ttf" does not. An empty path, as another URL has,
// fails at the name check.
bool ManagedFontLibrary::liegtImSchriftenOrdner(const fs::path& file, fs::path& bereinigt) const {
    std::error_code ec;
    const fs::path ordner = fs::canonical(fontsDirectoryURL_, ec);
    if (ec) return false;
    const fs::path name = file.filename();
    if (name.empty() || name == "." || name == "..") return false;
    // The parent's links are resolved but not those of the file name, so a link inside the folder
    // is treated as itself, not as its target.
    const fs::path eltern = fs::weakly_canonical(file.parent_path(), ec);
    if (ec || eltern != ordner) return false;
    bereinigt = ordner / name;
    return true;
}

// Deletes the font's files in the fonts folder, then its record; files elsewhere are neither
// unregistered nor deleted. The files come first because the record supplies their paths.
void ManagedFontLibrary::remove(UUID id) {
    if (const auto f = font(id)) {
        for (const auto& datei : f->fileURLs) {
            fs::path innen;
            if (!liegtImSchriftenOrdner(datei, innen)) continue;
            // Uses the stored spelling of the path, under which registerFont entered it; the
            // resolved one might not match.
            registry_->unregisterFile(datei);
            registeredFontPaths_.erase(datei.pfad.string());
            // A file that is already gone does not keep the record from being removed.
            std::error_code ec;
            fs::remove(innen, ec); // a link goes itself; its target stays
        }
    }
    auto liste = fonts();
    std::erase_if(liste, [&](const ManagedFont& f) { return f.id == id; });
    fonts_.set(std::move(liste));
    // Runs for an id unknown in memory too, since the file may hold such a record from another
    // program.
    persist({std::nullopt, id});
}

void ManagedFontLibrary::setFavorite(bool favorite, UUID id) {
    // This is a copy; addOrUpdate puts it back into the list. An unknown id changes nothing.
    auto f = font(id);
    if (!f) return;
    f->isFavorite = favorite;
    f->modifiedAt = assetNow();
    addOrUpdate(std::move(*f));
}

void ManagedFontLibrary::setCollections(std::vector<std::string> collections, UUID id) {
    auto f = font(id);
    if (!f) return;
    f->collections = std::move(collections);
    f->modifiedAt = assetNow();
    addOrUpdate(std::move(*f));
}

// True when the font is usable, which includes a file the registry already knew. The remembered
// paths spare the registry a repeated call.
bool ManagedFontLibrary::registerFont(const fs::path& file) {
    const std::string pfad = file.string();
    if (registeredFontPaths_.contains(pfad)) return true;
    const auto ergebnis = registry_->registerFile(file);
    if (ergebnis.outcome != ui::FontRegistry::Outcome::failed) {
        registeredFontPaths_.insert(pfad);
        return true;
    }
    protokolliere(meldungRegistrieren,
                  {{"fileExtension", kleineEndung(file)}, {"errorCode", std::to_string(ergebnis.errorCode)}});
    return false;
}

// Tries the remaining files after a failure and returns how many failed.
int ManagedFontLibrary::registerLoadedFonts() {
    int fehlgeschlagen = 0;
    const auto liste = fonts();
    for (const auto& f : liste)
        for (const auto& datei : f.fileURLs)
            if (!registerFont(datei)) ++fehlgeschlagen;
    return fehlgeschlagen;
}

namespace {
// Whether the font's name table holds a record with this name id, empty or not. FreeType's own list
// of names leaves out the empty ones, so the table is read as stored.
bool hatNamensEintrag(FT_Face face, FT_UShort id) {
    if (!FT_IS_SFNT(face)) return false;
    FT_ULong laenge = 0;
    // With a null buffer and length 0 FreeType just reports the table's size. Below 6 bytes the
    // table cannot hold its own header.
    if (FT_Load_Sfnt_Table(face, TTAG_name, 0, nullptr, &laenge) != 0 || laenge < 6) return false;
    std::vector<FT_Byte> tabelle(laenge);
    if (FT_Load_Sfnt_Table(face, TTAG_name, 0, tabelle.data(), &laenge) != 0) return false;
    const auto wort = [&](std::size_t stelle) {
        // The table is big-endian: the bytes 1 and 2 make 258.
        return FT_UShort((tabelle[stelle] << 8) | tabelle[stelle + 1]);
    };
    // The loop is bounded by the table's length as well as this count. With 30 bytes and a count
    // of 5, records 0 and 1 end at 18 and 30 and are read; record 2 would end at 42 and stops the
    // loop. Record 1 has its name id at byte 24.
    const std::size_t anzahl = wort(2);
    // Each record: platform, encoding, language, name id, length, offset.
    for (std::size_t i = 0; i < anzahl && 6 + 12 * (i + 1) <= laenge; ++i)
        if (wort(6 + 12 * i + 6) == id) return true;
    return false;
}
} // namespace

// Returns none when FreeType cannot start or open the file, and an empty list when no face in it
// could be opened and named.
std::optional<std::vector<ManagedFontLibrary::Face>> ManagedFontLibrary::fontFaces(const fs::path& file) {
    FT_Library bibliothek = nullptr;
    if (FT_Init_FreeType(&bibliothek) != 0) return std::nullopt;
    // Shuts FreeType down on every return path; each face is released before that.
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> halter(bibliothek, FT_Done_FreeType);
    FT_Face erste = nullptr;
    // Face 0 is opened just to learn how many faces the file holds; a collection has several.
    if (FT_New_Face(bibliothek, file.c_str(), 0, &erste) != 0) return std::nullopt;
    const FT_Long anzahl = erste->num_faces;
    FT_Done_Face(erste);
    std::vector<Face> faces;
    for (FT_Long i = 0; i < anzahl; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(bibliothek, file.c_str(), i, &face) != 0) continue;
        // FreeType reports an empty name as none; an empty name in the file is still a name.
        const auto name = [face](const char* gelesen, FT_UShort id,
                                 FT_UShort typografisch) -> std::optional<std::string> {
            if (gelesen != nullptr) return std::string(gelesen);
            if (hatNamensEintrag(face, id) || hatNamensEintrag(face, typografisch)) return std::string();
            return std::nullopt;
        };
        // A face without a family name is skipped. A missing style becomes "Regular", while a
        // style stored as empty stays empty.
        if (const auto familie =
                name(face->family_name, TT_NAME_ID_FONT_FAMILY, TT_NAME_ID_TYPOGRAPHIC_FAMILY))
            faces.push_back(
                {*familie, name(face->style_name, TT_NAME_ID_FONT_SUBFAMILY, TT_NAME_ID_TYPOGRAPHIC_SUBFAMILY)
                               .value_or("Regular")});
        FT_Done_Face(face);
    }
    return faces;
}

std::optional<fs::path> ManagedFontLibrary::copyIntoLibrary(const fs::path& file) {
    try {
        fs::create_directories(fontsDirectoryURL_);
        fs::path ziel = fontsDirectoryURL_ / file.filename();
        // A dangling link counts as taken too.
        if (fs::exists(fs::symlink_status(ziel))) {
            // Eight characters of a fresh UUID go between stem and extension: a taken "Inter.ttf"
            // becomes "Inter-", the eight characters and ".ttf".
            const std::string kennung = UUID::generate().uuidString().substr(0, 8);
            ziel = fontsDirectoryURL_ / (file.stem().string() + "-" + kennung + file.extension().string());
        }
        // If the name is taken between the check and this call, the copy fails instead of
        // overwriting.
        kopiere(file, ziel);
        return ziel;
    } catch (const std::exception& fehler) {
        protokolliere(meldungKopieren, fehlerDetails(fehler));
        return std::nullopt;
    }
}

// Handles the files one by one: a rejected file becomes an issue and the rest go on.
ManagedFontLibrary::FontImportSummary ManagedFontLibrary::importFonts(const std::vector<fs::path>& files) {
    FontImportSummary summary;
    for (const auto& datei : files) {
        const std::string name = datei.filename().string();
        const std::string endung = kleineEndung(datei);
        if (!supportedFontExtensions().contains(endung)) {
            summary.issues.push_back({name, FontImportIssueReason::unsupportedFormat});
            protokolliere(meldungFormat, {{"fileExtension", endung}});
            continue;
        }
        const auto faces = fontFaces(datei);
        // The empty case has to be caught here, because all_of below is true for an empty list and
        // would report a duplicate.
        if (!faces || faces->empty()) {
            summary.issues.push_back({name, FontImportIssueReason::unreadable});
            protokolliere(meldungLesen, {{"fileExtension", endung}});
            continue;
        }
        // A duplicate needs every face to be known: a collection with three known styles and one
        // new one is imported. Families compare without case, styles exactly.
        const bool doppelt = std::all_of(faces->begin(), faces->end(), [&](const Face& face) {
            const auto f = font(face.familyName);
            return f && std::find(f->styles.begin(), f->styles.end(), face.styleName) != f->styles.end();
        });
        if (doppelt) {
            summary.issues.push_back({name, FontImportIssueReason::duplicate});
            continue;
        }
        const auto kopie = copyIntoLibrary(datei);
        if (!kopie) {
            summary.issues.push_back({name, FontImportIssueReason::unreadable});
            continue;
        }
        // The result is not needed: the font is recorded even if registration fails, and the next
        // library built from the file tries again.
        registerFont(*kopie);
        for (const auto& face : *faces) {
            // Looked up afresh for each face, so the second face of a new family finds the record
            // the first one created and adds its style there.
            if (const auto vorhanden = font(face.familyName)) {
                ManagedFont f = *vorhanden;
                if (std::find(f.styles.begin(), f.styles.end(), face.styleName) == f.styles.end())
                    f.styles.push_back(face.styleName);
                // Several faces of one file share the copy, which is listed once per family.
                if (std::find(f.fileURLs.begin(), f.fileURLs.end(), *kopie) == f.fileURLs.end())
                    f.fileURLs.push_back(*kopie);
                f.modifiedAt = assetNow();
                addOrUpdate(f);
            } else {
                const AssetTime jetzt = assetNow();
                addOrUpdate(ManagedFont(UUID::generate(), face.familyName, {face.styleName}, {}, {}, {*kopie},
                                        false, {}, jetzt, jetzt, {}));
            }
            // Names appear once, in the order found and as spelled in the file, not as in an
            // existing record.
            if (std::find(summary.importedFamilies.begin(), summary.importedFamilies.end(),
                          face.familyName) == summary.importedFamilies.end())
                summary.importedFamilies.push_back(face.familyName);
        }
    }
    return summary;
}

} // namespace kelvo::assets
