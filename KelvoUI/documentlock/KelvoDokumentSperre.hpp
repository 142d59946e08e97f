// Document lock files beside documents: who holds a document, whether that holder still lives, the
// write check every writer of suite files asks first, and the process's held documents.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoReactiveKit/Executor.hpp"
#include "KelvoReactiveKit/TimerService.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kelvo::ui {

class KelvoDokumentSperre {
public:
    using Zeit = std::chrono::system_clock::time_point;

    // The content of one lock file.
    struct Inhaber {
        Inhaber(std::string rechner, int32_t pid, std::string benutzer, Zeit seit, Zeit lebenszeichen,
                std::optional<std::string> geraet, std::optional<Zeit> start)
            : rechner(std::move(rechner))
            , pid(pid)
            , benutzer(std::move(benutzer))
            , seit(seit)
            , lebenszeichen(lebenszeichen)
            , geraet(std::move(geraet))
            , start(start) {}

        std::string rechner;
        int32_t pid;
        std::string benutzer;
        Zeit seit;
        Zeit lebenszeichen;
        std::optional<std::string> geraet;
        std::optional<Zeit> start;
        bool operator==(const Inhaber&) const = default;
    };

    // Why this process may not write a document.
    struct Blockade {
        enum class Art { gesperrt, schreibgeschuetzt };
        Blockade(Art art, std::optional<Inhaber> inhaber)
            : art(art)
            , inhaber(std::move(inhaber)) {}

        Art art;
        std::optional<Inhaber> inhaber; // for gesperrt
        bool operator==(const Blockade&) const = default;
    };

    // Result of claiming a document.
    struct Ergebnis {
        enum class Art { frei, gesperrt, fehlgeschlagen };
        Ergebnis(Art art, std::optional<Inhaber> inhaber, std::string grund)
            : art(art)
            , inhaber(std::move(inhaber))
            , grund(std::move(grund)) {}
        static Ergebnis frei() { return Ergebnis(Art::frei, std::nullopt, {}); }

        Art art;
        std::optional<Inhaber> inhaber; // for gesperrt
        std::string grund;              // for fehlgeschlagen: why the lock file could not be made
        bool operator==(const Ergebnis&) const = default;
    };

    // How a document was opened.
    enum class Zugang { schreibend, schreibgeschuetzt, abgebrochen };
    // The user's answer to a live foreign lock.
    enum class Wahl { schreibgeschuetzt, trotzdem, abbrechen };

    using Frage = std::function<Wahl(const std::filesystem::path& datei, const Inhaber& inhaber)>;
    using AutosaveMeldung = std::function<void(const std::filesystem::path& datei, const Blockade& blockade,
                                               std::function<void()> sichernUnter)>;

    // Thrown when writing a document is refused; carries the file name only, never the folder.
    class Fehler : public KelvoError {
    public:
        static constexpr std::string_view komponente = "documentLock";
        // gesperrt: another program holds the document; nichtSperrbar: its lock file cannot be made,
        // and a save without it could overwrite another writer's changes; mehrereNamen: the file has
        // further hard links, whose lock files no one sees and which a replacing save would split off;
        // umgelenkt: the name the document was opened by (a link) now names another file, or the file
        // there is a new one (replaced, or saved by another writer); verschoben: the name is empty while
        // the file opened lives on under another (renamed, moved, put in the trash).
        enum class Kind { gesperrt, nichtSperrbar, mehrereNamen, umgelenkt, verschoben };
        Fehler(Kind kind, std::string dateiname, std::optional<Inhaber> inhaber = std::nullopt);
        static Fehler nichtSperrbar(std::string dateiname, std::string sperrname, std::string grund);
        static Fehler umgelenkt(std::string dateiname, std::string geoeffnet);
        Kind kind;
        std::string dateiname;
        // The live holder, when the refusal came from a claim (also the base's holder()).
        std::optional<Inhaber> inhaber;
        // For nichtSperrbar: the lock file's name and the system's reason.
        std::string sperrname;
        std::string grund;
        // For umgelenkt: the name of the file the document was opened from.
        std::string geoeffnet;
        // Key "document.lock.saveBlocked" with the file name; "document.lock.claimFailed" with the file
        // name, the lock file's name and the reason; "document.lock.hardLinked" with the file name;
        // "document.lock.retargeted" with the file name and the name of the file opened, or
        // "document.lock.replaced" with the file name where the two are one; "document.lock.movedAway"
        // with the name of the file opened. Looked up in the language of answers (L10n::message).
        std::string localizedDescription() const;
        std::string userText() const override { return localizedDescription(); }

    private:
        Fehler(std::string dateiname, std::string sperrname, std::string grund);
        Fehler(std::string dateiname, std::string geoeffnet);
    };

    static constexpr std::chrono::seconds verwaistNach{7200};
    static constexpr std::chrono::seconds lebenszeichenTakt{600};

    // The process-wide manager: this process's identity, locking active. Never destroyed, so an exit
    // handler can still reach it.
    static KelvoDokumentSperre& shared();

    // Keyed hash of /etc/machine-id in UUID form (the raw id is confidential and never written);
    // the host name when there is no machine id. Computed once.
    static const std::string& geraetekennung();
    // The host name (the computer name on this platform).
    static std::string rechnername();
    // The file a save of `url` writes, its links resolved: the key of the document's lock, whatever
    // name a caller uses for it.
    static std::filesystem::path dokumentDatei(const std::filesystem::path& url);
    // The file a save of the document opened as `url` writes, `ziel` having been pinned when it was
    // opened (and locked as `ziel.file`): that file while `url` still names it. Throws
    // Fehler(umgelenkt) when `url` now names another file, so that nothing is written into it, and
    // Fehler(verschoben) when the file was renamed away, so that the document is not split in two.
    static std::filesystem::path dateiZumSichern(const std::filesystem::path& url,
                                                 const platform::AtomicFile::Pinned& ziel);
    // Saves the document opened as `url` through `schreiben`, handed the file to write: dateiZumSichern
    // first, and the write refused with Fehler(umgelenkt), every file as it was, when another file takes
    // the name while the document is written (Fehler(verschoben) when the file is renamed away). After a save
    // `ziel` pins the file as written (a save replaces its inode), so the next save is held to it.
    static std::filesystem::path
    sichernAlsGeoeffnet(const std::filesystem::path& url, platform::AtomicFile::Pinned& ziel,
                        const std::function<void(const std::filesystem::path& datei)>& schreiben);
    // "." + file name + "~lock~" in the folder of the path as given; a long name is shortened so that
    // the lock file and the claim's temporary file beside it fit into a file name.
    static std::filesystem::path sperrdatei(const std::filesystem::path& url);
    // Start of a process from /proc; none when unknown.
    static std::optional<Zeit> prozessStart(int32_t pid);
    // kill(pid, 0) succeeds or fails with EPERM. A pid of 0 or below is never a live process: such a
    // probe would answer for a whole process group.
    static bool prozessLebt(int32_t pid);
    static bool istUnbenannt(const std::filesystem::path& url);
    static bool istSperrartefakt(std::string_view name);

    // Pretty JSON, keys in ascending order, dates in whole UTC seconds with "Z".
    static std::string kodiere(const Inhaber& inhaber);
    // None for anything not exactly in the lock file format.
    static std::optional<Inhaber> dekodiere(std::string_view text);
    // "2025-03-04T08:15:00Z"; fractions are truncated.
    static std::string datumText(Zeit zeit);
    static std::optional<Zeit> datumAusText(std::string_view text);
    // For people: medium date and short time in the process locale and time zone.
    static std::string seitAnzeige(Zeit zeit);

    // Without a computer name, the host name and the machine's identifier are looked up; with one,
    // the identifier defaults to that same text.
    KelvoDokumentSperre(std::optional<std::string> rechner, std::optional<std::string> geraet, int32_t pid,
                        std::string benutzer, std::function<Zeit()> jetzt = nullptr,
                        std::function<bool(int32_t)> pidLebt = nullptr,
                        std::function<std::optional<Zeit>(int32_t)> startVon = nullptr);
    // Stops the heartbeat; background work still queued for this manager does nothing.
    ~KelvoDokumentSperre();
    KelvoDokumentSperre(const KelvoDokumentSperre&) = delete;
    KelvoDokumentSperre& operator=(const KelvoDokumentSperre&) = delete;

    // The question asked about a live foreign holder, and the notice of a blocked autosave. The app sets
    // them to its dialogs; without a question a foreign lock answers abbrechen, without a notice nothing
    // is shown.
    static void setzeFrage(Frage frage);
    static void setzeAutosaveMeldung(AutosaveMeldung meldung);

    // Where the heartbeat timer and the orphan sweep run: the process's timer thread and a serial queue
    // of the lock unless replaced (before the first claim).
    void setzeHintergrund(reactive::TimerService& zeitgeber, reactive::Executor& warteschlange);

    std::atomic<bool> aktiv{true};

    const std::string rechner;
    const std::string geraet;
    const int32_t pid;
    const std::string benutzer;
    const std::function<Zeit()> jetzt;
    const std::function<bool(int32_t)> pidLebt;
    const std::function<std::optional<Zeit>(int32_t)> startVon;
    const std::optional<Zeit> start;

    // Every call below keys the document by dokumentDatei(url).
    // Free: claims and answers schreibend. Live foreign holder: asks `frage` (the installed question
    // when none is given). A failed lock write still answers schreibend and logs a warning; its saves
    // then need the claim to succeed (pruefeSchreiben).
    Zugang oeffnen(const std::filesystem::path& url, const Frage& frage = nullptr);
    // Claims without asking; gesperrt names the live foreign holder, and nothing is written then;
    // fehlgeschlagen says why the lock file could not be made. A folder that does not exist answers
    // frei without a hold: no one can write there, and the save names that itself.
    Ergebnis beanspruchen(const std::filesystem::path& url);
    // Claims, waiting up to `frist` for a live foreign holder to go (another program's save); a failed
    // lock file answers at once.
    Ergebnis beanspruchenWartend(const std::filesystem::path& url,
                                 std::chrono::milliseconds frist = std::chrono::seconds(5));
    // Writes this process's lock over whatever holds the document.
    void uebernehmen(const std::filesystem::path& url);
    // After a save: a plain save claims again only what is not held; a new location is claimed and
    // the old one released. Throws Fehler(gesperrt, new file name) when a live foreign process holds
    // `nach`; `von` keeps its lock then.
    void umziehen(const std::optional<std::filesystem::path>& von, const std::filesystem::path& nach);
    // Releases one hold; the last one deletes the lock file while it still names this process.
    void freigeben(const std::filesystem::path& url);
    void freigebenAlle();

    // One claimed hold, released when it goes: what a command-line save holds from reading the
    // document to the end of its write.
    class Haltung {
    public:
        Haltung(Haltung&& other) noexcept;
        Haltung& operator=(Haltung&& other) noexcept;
        Haltung(const Haltung&) = delete;
        Haltung& operator=(const Haltung&) = delete;
        ~Haltung();
        void freigeben();

    private:
        friend class KelvoDokumentSperre;
        Haltung(KelvoDokumentSperre* sperre, std::filesystem::path datei);
        KelvoDokumentSperre* sperre_;
        // The document's file as claimed: released as that file even if a link now names another.
        std::filesystem::path datei_;
    };
    // pruefeEinzigenNamen, beanspruchenWartend, then a hold; throws Fehler(gesperrt, file name, holder) when
    // the holder stays and Fehler(nichtSperrbar) when the lock file cannot be made. The file is resolved
    // once: the hold is taken and released on the same one.
    Haltung halten(const std::filesystem::path& url,
                   std::chrono::milliseconds frist = std::chrono::seconds(5));

    // Reports a blocked autosave through the notice, once per document until it is free again.
    void autosaveBlockiert(const std::filesystem::path& url, const Blockade& blockade,
                           std::function<void()> sichernUnter);
    void autosaveFrei(const std::filesystem::path& url);

    // Deletes lock files of missing documents whose holder is gone; keeps unreadable ones, live holders'
    // and this process's. Synchronous.
    void raeumeVerwaisteSperrenAuf(const std::filesystem::path& ordner);
    // Renews the heartbeat of every held lock file that still names this process.
    void lebenszeichenSenden();

    // 0 when not held.
    int haltezahl(const std::filesystem::path& url) const;
    bool zeitgeberLaeuft() const;

    // Marks a document as opened read-only in this process.
    void schreibgeschuetztMerken(const std::filesystem::path& url);
    // None when writing is allowed; reads the lock file afresh every time.
    std::optional<Blockade> blockade(const std::filesystem::path& url) const;
    bool darfSchreiben(const std::filesystem::path& url) const { return !blockade(url); }
    // Throws Fehler(mehrereNamen, file name) when the document's file has more than one hard link, whether
    // locking is active or not. Called by every save and by `halten`.
    static void pruefeEinzigenNamen(const std::filesystem::path& url);
    // Throws Fehler(gesperrt, file name) when darfSchreiben is false. A document whose lock file could
    // not be made when it was opened or saved under a new name is claimed again first, and refused
    // with Fehler(nichtSperrbar) while that still fails: no save without the lock.
    void pruefeSchreiben(const std::filesystem::path& url);

    // The live foreign holder named by the document's lock file, if any.
    std::optional<Inhaber> fremderInhaber(const std::filesystem::path& url) const;
    // The lock file of the document, when it is readable.
    std::optional<Inhaber> liesSperre(const std::filesystem::path& url) const;
    // Writes the lock file atomically; false on any failure.
    bool schreibe(const Inhaber& inhaber, const std::filesystem::path& url) const;

    bool aufDiesemRechner(const Inhaber& inhaber) const;
    bool istEigen(const Inhaber& inhaber) const;
    // Fits when either start is absent or they differ by less than 2 seconds.
    static bool startPasst(const Inhaber& inhaber, std::optional<Zeit> ist);

private:
    // Background jobs reach the manager only through this, so they do nothing once it is gone.
    struct Wache {
        std::mutex lock;
        KelvoDokumentSperre* sperre = nullptr;
    };
    enum class Anspruch { genommen, fremd, fehlgeschlagen };
    struct Anspruchsergebnis {
        Anspruch art;
        std::optional<Inhaber> fremd;
        int fehler = 0; // errno of a failed claim
    };

    static std::string standardisiert(const std::filesystem::path& url);
    // freigeben for a file already resolved (dokumentDatei), so a link moved since cannot change which
    // lock is let go.
    void freigebenDatei(const std::filesystem::path& datei);
    static std::filesystem::path sperrdateiFuer(const std::filesystem::path& url);
    // A decoded lock file of someone else that still counts: live here, or fresh elsewhere.
    bool lebtFremd(const Inhaber& inhaber) const;
    Inhaber eigenerInhaber() const;
    // Puts `neu` onto the lock name without ever exposing a partial file: whole record aside, then
    // linked onto the name; an existing file is replaced only when it is this process's, dead, stale or
    // unreadable (or `auchLebende`), and only after reading it once more.
    Anspruchsergebnis sperreSetzen(const std::filesystem::path& url, const Inhaber& neu,
                                   bool auchLebende) const;
    // Claims and records; names the holder when a live foreign process holds it.
    Anspruchsergebnis schreibeSperre(const std::filesystem::path& url, bool auchLebende);
    void raeumeEinmalImHintergrundAuf(const std::filesystem::path& url);
    // Notes a failed claim of a document this process writes, unless its folder is missing.
    void ohneSperreMerken(const std::filesystem::path& url, const Anspruchsergebnis& anspruch);
    void starteZeitgeber();
    // Plans the next firing; false when this timer was cancelled meanwhile.
    bool zeitgeberWeiter(uint64_t generation, reactive::TimerService::Clock::time_point faellig);
    static void zeitgeberMelden(const std::shared_ptr<Wache>& wache, uint64_t generation,
                                reactive::TimerService::Clock::time_point faellig);

    mutable std::mutex lock_;
    // Orders this process's own replacements and deletions of lock files, so a heartbeat never puts
    // back a file that a release has just deleted. Taken before lock_, never inside it.
    std::mutex dateiLock_;
    std::map<std::string, std::filesystem::path> gehalten_;
    // The folder of each held document, open since its claim: a folder renamed with the document in
    // it takes the lock along, and the release finds it there, not by the old path.
    std::map<std::string, int> ordner_;
    std::map<std::string, int> zaehler_;
    std::set<std::string> gemeldet_;
    std::set<std::string> schreibgeschuetzt_;
    // Documents opened for writing whose lock file could not be made.
    std::set<std::string> ohneSperre_;
    std::optional<reactive::TimerService::TimerID> zeitgeber_;
    uint64_t zeitgeberGeneration_ = 0;
    std::set<std::string> aufgeraeumteOrdner_;
    reactive::TimerService* timer_ = nullptr;
    reactive::Executor* warteschlange_ = nullptr;
    std::shared_ptr<Wache> wache_;
};

} // namespace kelvo::ui
