/*
 * Keeps the list of brand kits in memory, lets observers follow it, and stores it as one JSON file
 * that several programs share. Every change runs through schreibe, which locks, reads the file
 * afresh, applies the change to that list, publishes it in brandkits_ and writes it back; the
 * reading methods use the list in memory alone. At construction the list comes from the file, else
 * from the older settings entry, else from the built-in example kit. A failed write is logged and
 * returned as false, while the change stays in memory.
 */
#include "KelvoAssetKit/brandkits/BrandkitLibrary.hpp"

#include "KelvoAssetKit/brandkits/BrandkitBackgroundAssets.hpp"
#include "KelvoAssetKit/brandkits/BrandkitRebaker.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

namespace kelvo::assets {

namespace fs = std::filesystem;
using diagnostics::KelvoLog;

namespace {

// Reduces an exception to a domain and a code for the log. The message is left out; the errors
// thrown by lies, for instance, carry the file path in theirs.
diagnostics::LogDetails fehlerDetails(const std::exception& e) {
    if (const auto* s = dynamic_cast<const std::system_error*>(&e))
        return {{"errorDomain", s->code().category().name()},
                {"errorCode", std::to_string(s->code().value())}};
    if (const auto* k = asKelvoError(e))
        return {{"errorDomain", std::string(k->component())}, {"errorCode", std::to_string(k->kindCode())}};
    if (dynamic_cast<const json::JSONValue::ParseError*>(&e))
        return {{"errorDomain", "json"}, {"errorCode", "0"}};
    return {{"errorDomain", "unknown"}, {"errorCode", "0"}};
}

std::string lies(const fs::path& datei) {
    std::ifstream in(datei, std::ios::binary);
    // The stream need not set errno when opening fails, and code 0 would mean success, hence the
    // fallback to ENOENT.
    if (!in) throw std::system_error(errno ? errno : ENOENT, std::generic_category(), datei.string());
    std::ostringstream s;
    s << in.rdbuf();
    // Tests the input stream alone. With an empty file the insertion sets failbit on s, and the
    // result is simply an empty text.
    if (in.bad()) throw std::system_error(EIO, std::generic_category(), datei.string());
    return s.str();
}

std::string utcStempel() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    gmtime_r(&jetzt, &t);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &t);
    return text;
}

// Holds an exclusive lock on "<file>.lock" while it lives.
class DateiSperre {
public:
    explicit DateiSperre(const fs::path& datei) {
        // The lock sits on a file of its own because schreibe may rename the brand kit file; a
        // lock on that file would move away with it. The lock file is left in place after use.
        const fs::path pfad = datei.string() + ".lock";
        fd_ = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) throw std::system_error(errno, std::generic_category(), pfad.string());
        // Blocks until the holder lets go, and a signal merely restarts the wait. Each object
        // opens its own descriptor, so flock also keeps two objects in one process apart. For the
        // same reason a thread that already holds the lock must not take it again: it would wait
        // for itself.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            // The destructor does not run when the constructor throws, so the descriptor is closed
            // by hand, and errno is saved first because close may change it.
            const int fehler = errno;
            ::close(fd_);
            throw std::system_error(fehler, std::generic_category(), pfad.string());
        }
    }
    ~DateiSperre() { ::close(fd_); } // closing releases the lock
    DateiSperre(const DateiSperre&) = delete;
    DateiSperre& operator=(const DateiSperre&) = delete;

private:
    int fd_ = -1;
};

} // namespace

BrandkitLibrary::BrandkitLibrary(std::optional<fs::path> fileURL, platform::UserDefaults& defaults, bool seed)
    : fileURL_(fileURL ? *fileURL : suiteStorageURL()) {
    std::error_code ec;
    if (fs::exists(fileURL_, ec)) {
        // A file that exists but cannot be read gives an empty list, not the older entry or the
        // example kit. The file is not touched here; the next change sets it aside.
        brandkits_.set(loadFromFile(fileURL_).value_or(std::vector<Brandkit>{}));
        return;
    }
    // An older entry holding an empty list still counts as found, so no example kit is added for a
    // user who had none.
    auto erste = loadLegacy(defaults, legacyStorageKey);
    if (!erste && seed) erste = defaultBrandkits();
    if (!erste) return;
    // "No file" holds only once the lock is taken: a file another program wrote since the look above is
    // read as it is (an empty list too) and nothing is written over it.
    schreibe([&erste](std::vector<Brandkit>) { return *erste; }, NurOhneDatei::ja);
}

BrandkitLibrary& BrandkitLibrary::shared() {
    // Built on the first call, once even if several threads arrive together.
    static BrandkitLibrary bibliothek(std::nullopt, platform::UserDefaults::standard(), true);
    return bibliothek;
}

fs::path BrandkitLibrary::suiteStorageURL() {
    fs::path basis = platform::PlatformFolders::applicationSupport();
    if (basis.empty()) basis = fs::temp_directory_path();
    return basis / ui::SuiteNamespace::dataFolderName() / std::string(fileName);
}

reactive::Subscription BrandkitLibrary::observe(std::function<void(const std::vector<Brandkit>&)> observer) {
    // Called before subscribing, so that the observer starts from the current list, and because
    // the next line moves it away.
    observer(brandkits_.value());
    return brandkits_.subscribe(std::move(observer));
}

// No value means missing, unreadable or malformed, all logged alike; an empty list is a valid
// result. Callers rely on the difference to decide whether the file may be overwritten.
std::optional<std::vector<Brandkit>> BrandkitLibrary::loadFromFile(const fs::path& file) {
    try {
        return brandkitsFromJSON(json::JSONValue::parse(lies(file)));
    } catch (const std::exception& e) {
        KelvoLog::shared().error("Brandkits konnten nicht geladen werden", fehlerDetails(e));
        return std::nullopt;
    }
}

std::optional<std::vector<Brandkit>> BrandkitLibrary::loadLegacy(const platform::UserDefaults& defaults,
                                                                 std::string_view key) {
    const auto daten = defaults.data(key);
    if (!daten) return std::nullopt;
    try {
        return brandkitsFromJSON(json::JSONValue::parse(*daten));
    } catch (const std::exception&) {
        // Not logged, unlike a failed file: the constructor then carries on as though there were
        // no older entry.
        return std::nullopt;
    }
}

void BrandkitLibrary::neuLaden() {
    // If the file cannot be read, the list in memory stays as it is. No lock is taken, since
    // nothing is written.
    if (auto kits = loadFromFile(fileURL_)) brandkits_.set(std::move(*kits));
}

std::optional<Brandkit> BrandkitLibrary::brandkit(const UUID& id) const {
    for (const auto& k : brandkits())
        if (k.id == id) return k;
    return std::nullopt;
}

// Follows the order of ids, skips unknown ones and repeats a kit whose id is given twice.
std::vector<Brandkit> BrandkitLibrary::brandkits(const std::vector<UUID>& ids) const {
    std::vector<Brandkit> ergebnis;
    for (const auto& id : ids)
        if (auto k = brandkit(id)) ergebnis.push_back(std::move(*k));
    return ergebnis;
}

// Each pair holds its own copy of the whole kit, so the result stays valid when the list changes
// later. A kit without colours contributes nothing.
std::vector<std::pair<Brandkit, BrandkitColor>> BrandkitLibrary::colors(const std::vector<UUID>& ids) const {
    std::vector<std::pair<Brandkit, BrandkitColor>> ergebnis;
    for (const auto& k : brandkits(ids))
        for (const auto& c : k.colors)
            ergebnis.emplace_back(k, c);
    return ergebnis;
}

std::vector<std::pair<Brandkit, BrandkitGradient>>
BrandkitLibrary::gradients(const std::vector<UUID>& ids) const {
    std::vector<std::pair<Brandkit, BrandkitGradient>> ergebnis;
    for (const auto& k : brandkits(ids))
        for (const auto& g : k.gradients)
            ergebnis.emplace_back(k, g);
    return ergebnis;
}

// Applies one change to the newest list and stores the result. Because the file is read again
// under the lock, two programs that each add a kit both keep theirs: the second finds the first
// one's kit in the file and appends to it. With NurOhneDatei::ja an existing file wins instead: it
// is loaded, and the change is not applied. True means that the file now holds the new list.
bool BrandkitLibrary::schreibe(const Aenderung& aenderung, NurOhneDatei nurOhneDatei) {
    // Declared outside the try block so that the lock lasts until the function returns. Inside, it
    // would be released before the write, and another program could slip its own change in
    // between.
    std::optional<DateiSperre> sperre;
    // The list in memory is the starting point when there is no file, when the file was set aside,
    // or when folder, lock or rename failed.
    std::vector<Brandkit> basis = brandkits();
    try {
        // The list to encode is the file's as read under the lock, so the folder and the lock file exist
        // before an unencodable kit is found; the brand kit file itself stays untouched then.
        fs::create_directories(fileURL_.parent_path());
        // Must come before the check for the file and the reading, or both could be out of date by
        // the time of the write.
        sperre.emplace(fileURL_);
        std::error_code ec;
        if (fs::exists(fileURL_, ec)) {
            if (nurOhneDatei == NurOhneDatei::ja) {
                brandkits_.set(loadFromFile(fileURL_).value_or(std::vector<Brandkit>{}));
                return false;
            }
            if (auto ausDatei = loadFromFile(fileURL_)) {
                basis = std::move(*ausDatei);
            } else {
                // Never overwrite kits we could not read: keep the bytes beside it for the user.
                const fs::path beiseite = fileURL_.string() + ".unreadable-" + utcStempel();
                // If the rename fails, it throws into the catch below, which changes the list in
                // memory alone and leaves the unreadable file where it is.
                fs::rename(fileURL_, beiseite);
                KelvoLog::shared().error("Unlesbare Brandkit-Datei beiseitegelegt",
                                         {{"path", beiseite.string()}});
            }
        }
    } catch (const std::exception& e) {
        brandkits_.set(aenderung(std::move(basis)));
        KelvoLog::shared().error("Brandkits konnten nicht gespeichert werden", fehlerDetails(e));
        return false;
    }
    // Published before the write, so observers see the change even if storing it fails.
    brandkits_.set(aenderung(std::move(basis)));
    try {
        platform::AtomicFile::write(fileURL_, brandkitsToJSON(brandkits()).serialized());
        return true;
    } catch (const std::exception& e) {
        KelvoLog::shared().error("Brandkits konnten nicht gespeichert werden", fehlerDetails(e));
        return false;
    }
}

bool BrandkitLibrary::addOrUpdate(const Brandkit& kit) {
    const auto ersetze = [&kit](std::vector<Brandkit> kits) {
        // Replaced in place, so an edited kit keeps its position in the list; an unknown id goes
        // to the end.
        const auto it =
            std::find_if(kits.begin(), kits.end(), [&kit](const auto& k) { return k.id == kit.id; });
        if (it != kits.end())
            *it = kit;
        else
            kits.push_back(kit);
        return kits;
    };
    const bool geschrieben = schreibe(ersetze);
    // This program's sinks get the colours whatever the write gave (it holds the change); the other
    // programs are told only of a file that holds it, since all they can do is read the file again.
    BrandkitRebaker::shared().rebake(kit.id, kit.colors);
    if (geschrieben) BrandkitRebaker::aenderungMelden(kit.id);
    return geschrieben;
}

// The result says whether the file was written, not whether the id was found: an unknown id leaves
// the list as it was but still writes it.
bool BrandkitLibrary::remove(const UUID& id) {
    return schreibe([&id](std::vector<Brandkit> kits) {
        std::erase_if(kits, [&id](const auto& k) { return k.id == id; });
        return kits;
    });
}

bool BrandkitLibrary::replaceAll(std::vector<Brandkit> kits) {
    // Ignores the list it is handed, yet still goes through schreibe for the lock and for setting
    // an unreadable file aside.
    return schreibe([&kits](std::vector<Brandkit>) { return kits; });
}

// Each call creates new ids, so two results never compare equal even though names and drawings
// match. The order here is the order in the kit.
std::vector<BrandkitBackground> BrandkitLibrary::defaultBackgrounds() {
    namespace A = BrandkitBackgroundAssets;
    const std::pair<const char*, std::string_view> vorgaben[] = {
        {"Kelvo Horizon", A::kelvo_horizon},
        {"Kelvo Aurora", A::kelvo_aurora},
        {"Kelvo Radial Glow", A::kelvo_radial_glow},
        {"Kelvo Diagonal Stripes", A::kelvo_diagonal_stripes},
        {"Kelvo Dots", A::kelvo_dots},
        {"Kelvo Grid", A::kelvo_grid},
        {"Kelvo Curves", A::kelvo_curves},
        {"Kelvo Circles", A::kelvo_circles},
        {"Kelvo Mesh", A::kelvo_mesh},
        {"Kelvo Waves", A::kelvo_waves},
        {"Kelvo Hexagons", A::kelvo_hexagons},
        {"Kelvo Soft Spotlight", A::kelvo_soft_spotlight},
    };
    std::vector<BrandkitBackground> ergebnis;
    for (const auto& [name, svg] : vorgaben)
        ergebnis.push_back(
            {UUID::generate(), name, BrandkitBackgroundKind::svg, std::nullopt, std::string(svg)});
    return ergebnis;
}

// The ids are new on each call as well. If two programs start without a file at the same moment,
// their example kits differ, and NurOhneDatei::ja in the constructor lets just the first be stored
// while the other loads it.
std::vector<Brandkit> BrandkitLibrary::defaultBrandkits() {
    std::vector<BrandkitColor> farben{
        BrandkitColor(UUID::generate(), "Kelvo Indigo", "#4F46E5", BrandkitColorRole::primary, std::nullopt),
        BrandkitColor(UUID::generate(), "Kelvo Violett", "#7C3AED", BrandkitColorRole::secondary,
                      std::nullopt),
        BrandkitColor(UUID::generate(), "Kelvo Koralle", "#F97316", BrandkitColorRole::accent, std::nullopt),
        BrandkitColor(UUID::generate(), "Kelvo Schiefer", "#1F2937", BrandkitColorRole::neutral,
                      std::nullopt),
    };
    std::vector<BrandkitGradient> verlaeufe{
        BrandkitGradient(UUID::generate(), "Kelvo Horizon", BrandkitGradientKind::linear, 135,
                         {BrandkitGradientStop(0, "#4F46E5", std::nullopt),
                          BrandkitGradientStop(1, "#F97316", std::nullopt)})};
    const double jetzt = brandkitNow();
    return {Brandkit(UUID::generate(), "Kelvo Creative", "Hausfarben der Kelvo-Suite (Beispiel-Brandkit).",
                     std::nullopt, std::move(farben), std::move(verlaeufe), defaultBackgrounds(), {}, {}, {},
                     {"SF Pro Display", "SF Pro Text", "New York"}, {}, std::nullopt, std::nullopt,
                     std::nullopt, jetzt, brandkitNow())};
}

} // namespace kelvo::assets
