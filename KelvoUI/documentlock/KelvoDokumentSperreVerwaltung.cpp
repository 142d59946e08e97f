// The process's held documents: atomic claims between processes, hold counts, moves after save-as,
// release at close and exit, the heartbeat and the sweep of orphaned lock files.
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"

#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoPlatform/SystemErrorText.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoReactiveKit/SerialQueue.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <variant>
#include <vector>

namespace kelvo::ui {

namespace fs = std::filesystem;

namespace {

std::mutex hakenLock;
KelvoDokumentSperre::Frage& installierteFrage() {
    static auto* frage = new KelvoDokumentSperre::Frage();
    return *frage;
}
KelvoDokumentSperre::AutosaveMeldung& installierteMeldung() {
    static auto* meldung = new KelvoDokumentSperre::AutosaveMeldung();
    return *meldung;
}

reactive::Executor& sperrWarteschlange() {
    // Leaked: the exit handler and late timers may still post to it.
    static auto* queue = new reactive::SerialQueue("kelvo.dokumentsperre");
    return *queue;
}

// What a lock file holds right now: missing is not the same as unreadable.
struct Stand {
    bool vorhanden = false;
    std::optional<std::string> text;
};

Stand lies(const fs::path& path) {
    // Never waits on a FIFO put at the lock's name; anything but a regular file is unreadable.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return {errno != ENOENT, std::nullopt};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {true, std::nullopt};
    }
    std::string text;
    char buffer[4096];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // Lock files are a few hundred bytes; anything large is not one.
        if (text.size() > 64 * 1024) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    return {true, ok ? std::optional<std::string>(std::move(text)) : std::nullopt};
}

bool schreibeGanz(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string ordnerVon(const fs::path& url) {
    const auto ordner = url.parent_path();
    return ordner.empty() ? std::string(".") : ordner.string();
}

// The process id in a claim's temporary name "<lock name>.<pid>.<8 characters>~tmp~", or 0.
long schreiberVon(std::string_view name, std::string_view sperrname) {
    constexpr std::string_view endung = "~tmp~";
    if (!name.starts_with(sperrname) || !name.ends_with(endung)) return 0;
    name.remove_prefix(sperrname.size());
    name.remove_suffix(endung.size());
    if (name.size() < 1 + 1 + 1 + 8 || name.front() != '.' || name[name.size() - 9] != '.') return 0;
    const auto ziffern = name.substr(1, name.size() - 10);
    long pid = 0;
    const auto r = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), pid);
    return r.ec == std::errc() && r.ptr == ziffern.data() + ziffern.size() ? pid : 0;
}

// Removes claims' temporary files beside `sperrdatei` whose writer is gone (killed while claiming);
// with an empty lock name, those of every lock in the folder.
void raeumeBeiseiteAuf(const fs::path& ordner, const std::string& sperrname) {
    std::error_code ec;
    for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
        const auto name = it->path().filename().string();
        long pid = 0;
        if (sperrname.empty()) {
            const auto stelle = name.rfind("~lock~.");
            if (name.front() != '.' || stelle == std::string::npos) continue;
            pid = schreiberVon(name, std::string_view(name).substr(0, stelle + 6));
        } else {
            pid = schreiberVon(name, sperrname);
        }
        if (pid <= 0 || pid == static_cast<long>(::getpid())) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlink(it->path().c_str());
    }
}

// The record aside, whole and synced, under a name that says which process wrote it; else the errno.
std::variant<fs::path, int> beiseite(const fs::path& sperrdatei, std::string_view inhalt) {
    raeumeBeiseiteAuf(ordnerVon(sperrdatei), sperrdatei.filename().string());
    const auto name = sperrdatei.filename().string() + "." + std::to_string(getpid()) + "." +
                      UUID::generate().lowercaseString().substr(0, 8) + "~tmp~";
    const auto pfad = sperrdatei.parent_path() / name;
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    const bool ok = schreibeGanz(fd, inhalt) && ::fsync(fd) == 0;
    const int fehler = ok ? 0 : (errno ? errno : EIO);
    if (::close(fd) != 0 || !ok) {
        const int grund = fehler ? fehler : (errno ? errno : EIO);
        ::unlink(pfad.c_str());
        return grund;
    }
    return pfad;
}

enum class Verlinkt { ja, besetzt, fehler };

// Puts the file at `von` onto `nach` only when nothing is there.
Verlinkt verlinke(const fs::path& von, const fs::path& nach) {
    if (::link(von.c_str(), nach.c_str()) == 0) return Verlinkt::ja;
    if (errno == EEXIST) return Verlinkt::besetzt;
    // Folders without hard links (some network and FAT mounts) may still rename without replacing.
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK)
        return Verlinkt::fehler;
    if (::renameat2(AT_FDCWD, von.c_str(), AT_FDCWD, nach.c_str(), RENAME_NOREPLACE) == 0)
        return Verlinkt::ja;
    return errno == EEXIST ? Verlinkt::besetzt : Verlinkt::fehler;
}

void loescheStill(const fs::path& pfad) {
    ::unlink(pfad.c_str());
}

bool ordnerDa(const fs::path& datei) {
    struct stat info {};
    return ::stat(ordnerVon(datei).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// In the interface language: the C library's own texts are English only.
std::string grundText(int fehler) {
    const int code = fehler ? fehler : EIO;
    if (const auto key = platform::SystemErrorText::localizationKey(code)) {
        try {
            if (auto text = L10n::resolveMessage(*key); text != *key) return text;
        } catch (const std::exception&) {
        }
    }
    return platform::SystemErrorText::germanText(code);
}

} // namespace

void KelvoDokumentSperre::setzeFrage(Frage frage) {
    std::lock_guard guard(hakenLock);
    installierteFrage() = std::move(frage);
}

void KelvoDokumentSperre::setzeAutosaveMeldung(AutosaveMeldung meldung) {
    std::lock_guard guard(hakenLock);
    installierteMeldung() = std::move(meldung);
}

void KelvoDokumentSperre::setzeHintergrund(reactive::TimerService& zeitgeber,
                                           reactive::Executor& warteschlange) {
    std::lock_guard guard(lock_);
    timer_ = &zeitgeber;
    warteschlange_ = &warteschlange;
}

KelvoDokumentSperre::Inhaber KelvoDokumentSperre::eigenerInhaber() const {
    const auto jetzt_ = jetzt();
    return Inhaber{rechner, pid, benutzer, jetzt_, jetzt_, geraet, start};
}

KelvoDokumentSperre::Anspruchsergebnis
KelvoDokumentSperre::sperreSetzen(const fs::path& url, const Inhaber& neu, bool auchLebende) const {
    const auto ziel = sperrdateiFuer(url);
    const auto beiseiteGelegt = beiseite(ziel, kodiere(neu));
    if (const auto* fehler = std::get_if<int>(&beiseiteGelegt))
        return {Anspruch::fehlgeschlagen, {}, *fehler};
    const auto* aside = &std::get<fs::path>(beiseiteGelegt);
    int fehler = EAGAIN; // every round lost a race
    // A few rounds: each lost race means somebody else changed the file in between.
    for (int runde = 0; runde < 8; ++runde) {
        const auto verlinkt = verlinke(*aside, ziel);
        if (verlinkt == Verlinkt::ja) {
            loescheStill(*aside);
            return {Anspruch::genommen, {}, 0};
        }
        if (verlinkt == Verlinkt::fehler) {
            fehler = errno;
            break;
        }
        const auto vorher = lies(ziel);
        if (!vorher.vorhanden) continue; // gone meanwhile: link again
        const auto inhaber = vorher.text ? dekodiere(*vorher.text) : std::nullopt;
        if (inhaber && !auchLebende && lebtFremd(*inhaber)) {
            loescheStill(*aside);
            return {Anspruch::fremd, inhaber, 0};
        }
        // Ours, dead, stale or unreadable: replace it, but only if it is still the file just judged.
        const auto nochmal = lies(ziel);
        if (nochmal.vorhanden != vorher.vorhanden || nochmal.text != vorher.text) continue;
        if (::rename(aside->c_str(), ziel.c_str()) == 0) return {Anspruch::genommen, {}, 0};
        // A folder or other non-file at the lock's name is never replaced.
        fehler = errno;
        break;
    }
    loescheStill(*aside);
    return {Anspruch::fehlgeschlagen, {}, fehler};
}

KelvoDokumentSperre::Anspruchsergebnis KelvoDokumentSperre::schreibeSperre(const fs::path& url,
                                                                           bool auchLebende) {
    std::unique_lock datei(dateiLock_);
    const auto ergebnis = sperreSetzen(url, eigenerInhaber(), auchLebende);
    datei.unlock();
    if (ergebnis.art == Anspruch::fremd) return ergebnis;
    if (ergebnis.art == Anspruch::fehlgeschlagen) {
        diagnostics::KelvoLog::shared().warning(
            "document.lock.writeFailed",
            {{"file", sperrdateiFuer(url).string()}, {"reason", grundText(ergebnis.fehler)}});
        return ergebnis;
    }
    const auto p = standardisiert(url);
    bool zeitgeberFehlt = false;
    {
        std::lock_guard guard(lock_);
        schreibgeschuetzt_.erase(p);
        gehalten_[p] = dokumentDatei(url);
        if (!ordner_.contains(p)) {
            const int fd = ::open(ordnerVon(dokumentDatei(url)).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0) ordner_[p] = fd;
        }
        ++zaehler_[p];
        gemeldet_.erase(p);
        zeitgeberFehlt = !zeitgeber_;
    }
    if (zeitgeberFehlt) starteZeitgeber();
    static std::once_flag beiProzessende;
    std::call_once(beiProzessende, [] { std::atexit([] { shared().freigebenAlle(); }); });
    return ergebnis;
}

KelvoDokumentSperre::Zugang KelvoDokumentSperre::oeffnen(const fs::path& url, const Frage& frage) {
    if (!aktiv.load() || istUnbenannt(url)) return Zugang::schreibend;
    raeumeEinmalImHintergrundAuf(url);
    auto inhaber = fremderInhaber(url);
    if (!inhaber) {
        // The claim itself may meet a holder that came in between. A lock file that cannot be made
        // still opens the document for writing; the log says why nobody else is kept out.
        const auto anspruch = schreibeSperre(url, false);
        ohneSperreMerken(url, anspruch);
        inhaber = anspruch.fremd;
        if (!inhaber) return Zugang::schreibend;
    }
    Frage fragen = frage;
    if (!fragen) {
        std::lock_guard guard(hakenLock);
        fragen = installierteFrage();
    }
    // Nothing overwrites a live lock unasked.
    const Wahl wahl = fragen ? fragen(url, *inhaber) : Wahl::abbrechen;
    switch (wahl) {
    case Wahl::schreibgeschuetzt:
        schreibgeschuetztMerken(url);
        return Zugang::schreibgeschuetzt;
    case Wahl::trotzdem:
        if (aktiv.load() && !istUnbenannt(url)) ohneSperreMerken(url, schreibeSperre(url, true));
        return Zugang::schreibend;
    case Wahl::abbrechen:
        break;
    }
    return Zugang::abgebrochen;
}

KelvoDokumentSperre::Ergebnis KelvoDokumentSperre::beanspruchen(const fs::path& url) {
    if (!aktiv.load() || istUnbenannt(url)) return Ergebnis::frei();
    raeumeEinmalImHintergrundAuf(url);
    if (auto inhaber = fremderInhaber(url)) return {Ergebnis::Art::gesperrt, std::move(inhaber), {}};
    auto anspruch = schreibeSperre(url, false);
    if (anspruch.art == Anspruch::fremd) return {Ergebnis::Art::gesperrt, std::move(anspruch.fremd), {}};
    if (anspruch.art == Anspruch::fehlgeschlagen) {
        // A missing folder holds no file anyone could write: the save names that in its own words.
        if ((anspruch.fehler == ENOENT || anspruch.fehler == ENOTDIR) && !ordnerDa(dokumentDatei(url)))
            return Ergebnis::frei();
        return {Ergebnis::Art::fehlgeschlagen, {}, grundText(anspruch.fehler)};
    }
    return Ergebnis::frei();
}

KelvoDokumentSperre::Ergebnis KelvoDokumentSperre::beanspruchenWartend(const fs::path& url,
                                                                       std::chrono::milliseconds frist) {
    const auto ende = std::chrono::steady_clock::now() + frist;
    for (;;) {
        auto ergebnis = beanspruchen(url);
        if (ergebnis.art != Ergebnis::Art::gesperrt || std::chrono::steady_clock::now() >= ende)
            return ergebnis;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void KelvoDokumentSperre::uebernehmen(const fs::path& url) {
    if (aktiv.load() && !istUnbenannt(url)) schreibeSperre(url, true);
}

void KelvoDokumentSperre::umziehen(const std::optional<fs::path>& von, const fs::path& nach) {
    if (!aktiv.load()) return;
    const bool gleich = von && standardisiert(*von) == standardisiert(nach);
    if (gleich && haltezahl(nach) > 0) return;
    const auto ergebnis = beanspruchen(nach);
    if (ergebnis.art == Ergebnis::Art::fehlgeschlagen) {
        std::lock_guard guard(lock_);
        ohneSperre_.insert(standardisiert(nach));
    }
    if (gleich) return;
    if (ergebnis.art == Ergebnis::Art::gesperrt)
        throw Fehler(Fehler::Kind::gesperrt, nach.filename().string(), ergebnis.inhaber);
    if (von) freigeben(*von);
}

void KelvoDokumentSperre::ohneSperreMerken(const fs::path& url, const Anspruchsergebnis& anspruch) {
    if (anspruch.art != Anspruch::fehlgeschlagen) return;
    if ((anspruch.fehler == ENOENT || anspruch.fehler == ENOTDIR) && !ordnerDa(dokumentDatei(url))) return;
    std::lock_guard guard(lock_);
    ohneSperre_.insert(standardisiert(url));
}

void KelvoDokumentSperre::pruefeEinzigenNamen(const fs::path& url) {
    // The lock is named from the path as given and a save replaces the file: with a second name, two
    // writers would not see each other's lock and the save would leave the other name behind.
    struct stat info {};
    if (::stat(url.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink > 1)
        throw Fehler(Fehler::Kind::mehrereNamen, dokumentDatei(url).filename().string());
}

void KelvoDokumentSperre::pruefeSchreiben(const fs::path& url) {
    pruefeEinzigenNamen(url);
    bool nachholen = false;
    if (aktiv.load()) {
        std::lock_guard guard(lock_);
        const auto p = standardisiert(url);
        nachholen = ohneSperre_.contains(p) && !zaehler_.contains(p);
    }
    if (nachholen) {
        auto ergebnis = beanspruchen(url);
        if (ergebnis.art == Ergebnis::Art::fehlgeschlagen)
            throw Fehler::nichtSperrbar(dokumentDatei(url).filename().string(),
                                        sperrdateiFuer(url).filename().string(), std::move(ergebnis.grund));
        if (ergebnis.art == Ergebnis::Art::gesperrt)
            throw Fehler(Fehler::Kind::gesperrt, url.filename().string(), std::move(ergebnis.inhaber));
        std::lock_guard guard(lock_);
        ohneSperre_.erase(standardisiert(url));
    }
    if (!darfSchreiben(url)) throw Fehler(Fehler::Kind::gesperrt, url.filename().string());
}

void KelvoDokumentSperre::freigeben(const fs::path& url) {
    freigebenDatei(dokumentDatei(url));
}

void KelvoDokumentSperre::freigebenDatei(const fs::path& datei) {
    const auto p = datei.string();
    bool loeschen = false;
    int ordner = -1;
    std::optional<reactive::TimerService::TimerID> anhalten;
    {
        std::lock_guard guard(lock_);
        schreibgeschuetzt_.erase(p);
        gemeldet_.erase(p);
        ohneSperre_.erase(p);
        if (auto it = zaehler_.find(p); it != zaehler_.end()) {
            if (it->second < 2) {
                zaehler_.erase(it);
                gehalten_.erase(p);
                loeschen = true;
                if (const auto o = ordner_.find(p); o != ordner_.end()) {
                    ordner = o->second;
                    ordner_.erase(o);
                }
            } else {
                --it->second;
            }
        }
        if (gehalten_.empty() && zeitgeber_) {
            anhalten = zeitgeber_;
            zeitgeber_.reset();
            ++zeitgeberGeneration_;
        }
    }
    if (anhalten && timer_) timer_->cancel(*anhalten);
    if (!loeschen) return;
    // In the folder the lock was made in, wherever it lies now: one renamed with the document keeps
    // no stale lock, and a lock at the old path is another document's.
    struct Ordner {
        int fd;
        ~Ordner() {
            if (fd >= 0) ::close(fd);
        }
    } gehalten{ordner};
    // Read right before deleting: a take-over since the last look must survive.
    std::lock_guard dateiGuard(dateiLock_);
    auto sperre = sperrdatei(datei);
    if (ordner >= 0)
        if (const fs::path dort = fs::path("/proc/self/fd") / std::to_string(ordner);
            ::access(dort.c_str(), F_OK) == 0)
            sperre = dort / sperre.filename();
    const auto stand = lies(sperre);
    const auto inhaber = stand.text ? dekodiere(*stand.text) : std::nullopt;
    if (!inhaber || !istEigen(*inhaber)) return;
    loescheStill(sperre);
}

void KelvoDokumentSperre::freigebenAlle() {
    std::vector<fs::path> dateien;
    {
        std::lock_guard guard(lock_);
        for (const auto& [p, datei] : gehalten_) {
            dateien.push_back(datei);
            zaehler_[p] = 1;
        }
    }
    for (const auto& datei : dateien)
        freigebenDatei(datei);
}

KelvoDokumentSperre::Haltung::Haltung(KelvoDokumentSperre* sperre, fs::path datei)
    : sperre_(sperre)
    , datei_(std::move(datei)) {}

KelvoDokumentSperre::Haltung::Haltung(Haltung&& other) noexcept
    : sperre_(std::exchange(other.sperre_, nullptr))
    , datei_(std::move(other.datei_)) {}

KelvoDokumentSperre::Haltung& KelvoDokumentSperre::Haltung::operator=(Haltung&& other) noexcept {
    if (this != &other) {
        freigeben();
        sperre_ = std::exchange(other.sperre_, nullptr);
        datei_ = std::move(other.datei_);
    }
    return *this;
}

KelvoDokumentSperre::Haltung::~Haltung() {
    freigeben();
}

void KelvoDokumentSperre::Haltung::freigeben() {
    if (auto* sperre = std::exchange(sperre_, nullptr)) sperre->freigebenDatei(datei_);
}

KelvoDokumentSperre::Haltung KelvoDokumentSperre::halten(const fs::path& url,
                                                         std::chrono::milliseconds frist) {
    const auto datei = dokumentDatei(url);
    pruefeEinzigenNamen(datei);
    auto ergebnis = beanspruchenWartend(datei, frist);
    if (ergebnis.art == Ergebnis::Art::gesperrt)
        throw Fehler(Fehler::Kind::gesperrt, url.filename().string(), std::move(ergebnis.inhaber));
    // No save without the lock: another writer could not be kept out.
    if (ergebnis.art == Ergebnis::Art::fehlgeschlagen)
        throw Fehler::nichtSperrbar(datei.filename().string(), sperrdatei(datei).filename().string(),
                                    std::move(ergebnis.grund));
    // Inactive or untitled: nothing held, nothing to release.
    if (haltezahl(datei) < 1) return Haltung(nullptr, datei);
    return Haltung(this, datei);
}

void KelvoDokumentSperre::autosaveBlockiert(const fs::path& url, const Blockade& blockade,
                                            std::function<void()> sichernUnter) {
    {
        std::lock_guard guard(lock_);
        if (!gemeldet_.insert(standardisiert(url)).second) return;
    }
    AutosaveMeldung meldung;
    {
        std::lock_guard guard(hakenLock);
        meldung = installierteMeldung();
    }
    if (meldung) meldung(url, blockade, std::move(sichernUnter));
}

void KelvoDokumentSperre::autosaveFrei(const fs::path& url) {
    std::lock_guard guard(lock_);
    gemeldet_.erase(standardisiert(url));
}

int KelvoDokumentSperre::haltezahl(const fs::path& url) const {
    std::lock_guard guard(lock_);
    const auto it = zaehler_.find(standardisiert(url));
    return it == zaehler_.end() ? 0 : it->second;
}

bool KelvoDokumentSperre::zeitgeberLaeuft() const {
    std::lock_guard guard(lock_);
    return zeitgeber_.has_value();
}

void KelvoDokumentSperre::raeumeEinmalImHintergrundAuf(const fs::path& url) {
    const auto ordner = ordnerVon(dokumentDatei(url));
    reactive::Executor* warteschlange = nullptr;
    {
        std::lock_guard guard(lock_);
        if (!aufgeraeumteOrdner_.insert(ordner).second) return;
        warteschlange = warteschlange_;
    }
    if (!warteschlange) warteschlange = &sperrWarteschlange();
    warteschlange->post([wache = wache_, ordner] {
        std::lock_guard guard(wache->lock);
        if (wache->sperre) wache->sperre->raeumeVerwaisteSperrenAuf(ordner);
    });
}

void KelvoDokumentSperre::raeumeVerwaisteSperrenAuf(const fs::path& ordner) {
    raeumeBeiseiteAuf(ordner, {});
    std::error_code ec;
    fs::directory_iterator it(ordner, ec);
    if (ec) return;
    constexpr std::string_view endung = "~lock~";
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const auto name = it->path().filename().string();
        if (name.size() <= 1 + endung.size() || name.front() != '.' || !name.ends_with(endung)) continue;
        const auto dokument = ordner / name.substr(1, name.size() - 1 - endung.size());
        std::error_code fehlt;
        const auto status = fs::symlink_status(dokument, fehlt);
        if (fehlt && fehlt != std::errc::no_such_file_or_directory) continue; // cannot tell: keep
        if (fs::exists(status)) continue;
        const auto stand = lies(it->path());
        const auto inhaber = stand.text ? dekodiere(*stand.text) : std::nullopt;
        if (!inhaber || istEigen(*inhaber) || lebtFremd(*inhaber)) continue;
        // Read once more: somebody may have claimed the name since.
        const auto nochmal = lies(it->path());
        if (nochmal.text != stand.text) continue;
        loescheStill(it->path());
    }
}

void KelvoDokumentSperre::lebenszeichenSenden() {
    // The held files as claimed, never resolved again: a link moved since leaves the beat where it was.
    std::vector<fs::path> dokumente;
    {
        std::lock_guard guard(lock_);
        for (const auto& [p, dokument] : gehalten_)
            dokumente.push_back(dokument);
    }
    for (const auto& dokument : dokumente) {
        std::lock_guard dateiGuard(dateiLock_);
        {
            std::lock_guard guard(lock_);
            if (!gehalten_.contains(dokument.string())) continue; // released meanwhile
        }
        const auto datei = sperrdatei(dokument);
        const auto stand = lies(datei);
        auto inhaber = stand.text ? dekodiere(*stand.text) : std::nullopt;
        if (!inhaber || !istEigen(*inhaber)) continue;
        inhaber->lebenszeichen = jetzt();
        const auto beiseiteGelegt = beiseite(datei, kodiere(*inhaber));
        const auto* aside = std::get_if<fs::path>(&beiseiteGelegt);
        if (!aside) continue;
        // Replace only while the file still names this process; a deleted one stays deleted.
        const auto nochmal = lies(datei);
        const auto jetzigerInhaber = nochmal.text ? dekodiere(*nochmal.text) : std::nullopt;
        if (!jetzigerInhaber || !istEigen(*jetzigerInhaber) || ::rename(aside->c_str(), datei.c_str()) != 0)
            loescheStill(*aside);
    }
}

void KelvoDokumentSperre::starteZeitgeber() {
    std::lock_guard guard(lock_);
    if (zeitgeber_) return;
    if (!timer_) timer_ = &reactive::TimerService::shared();
    const auto generation = ++zeitgeberGeneration_;
    const auto faellig = timer_->now() + lebenszeichenTakt;
    zeitgeber_ = timer_->schedule(
        faellig, [wache = wache_, generation, faellig] { zeitgeberMelden(wache, generation, faellig); });
}

bool KelvoDokumentSperre::zeitgeberWeiter(uint64_t generation,
                                          reactive::TimerService::Clock::time_point faellig) {
    std::lock_guard guard(lock_);
    if (generation != zeitgeberGeneration_ || !zeitgeber_) return false;
    // Counted from the planned firing, not from when it ran: no drift.
    const auto naechstes = faellig + lebenszeichenTakt;
    zeitgeber_ = timer_->schedule(naechstes, [wache = wache_, generation, naechstes] {
        zeitgeberMelden(wache, generation, naechstes);
    });
    return true;
}

void KelvoDokumentSperre::zeitgeberMelden(const std::shared_ptr<Wache>& wache, uint64_t generation,
                                          reactive::TimerService::Clock::time_point faellig) {
    reactive::Executor* warteschlange = nullptr;
    {
        std::lock_guard guard(wache->lock);
        auto* sperre = wache->sperre;
        if (!sperre || !sperre->zeitgeberWeiter(generation, faellig)) return;
        std::lock_guard inner(sperre->lock_);
        warteschlange = sperre->warteschlange_;
    }
    if (!warteschlange) warteschlange = &sperrWarteschlange();
    // The timer thread only hands on: the file work runs on the lock's queue.
    warteschlange->post([wache] {
        std::lock_guard guard(wache->lock);
        if (wache->sperre) wache->sperre->lebenszeichenSenden();
    });
}

} // namespace kelvo::ui
