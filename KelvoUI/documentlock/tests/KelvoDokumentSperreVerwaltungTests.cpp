// Held documents of the lock manager: claims, hold counts, moves, release, heartbeat, sweep, and the
// lock between real processes.
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves the declaration of environ to the program. Kind hands it to posix_spawn so that a
// child inherits this process's environment.
extern char** environ;

namespace kelvo_dokument_sperre_verwaltung_tests {

using kelvo::ui::KelvoDokumentSperre;
using Inhaber = KelvoDokumentSperre::Inhaber;
using Zeit = KelvoDokumentSperre::Zeit;
using Wahl = KelvoDokumentSperre::Wahl;
using Zugang = KelvoDokumentSperre::Zugang;
using Ergebnis = KelvoDokumentSperre::Ergebnis;
namespace fs = std::filesystem;
using std::chrono::seconds;

namespace {

struct Scratch : kelvo::testwerkzeuge::TempOrdner {
    Scratch()
        : TempOrdner("kelvo-halten") {}
    // Everything in the folder except lock files and documents: what a claim must not leave behind.
    std::vector<std::string> reste() const {
        // A name counts when it ends in "~tmp~", so ".Haus.qvcad~lock~.123.0a1b2c3d~tmp~" is
        // reported, while a lock, a document or a backup is not. The iterator does not descend
        // into subfolders.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(path))
            if (e.path().filename().string().ends_with("~tmp~"))
                names.push_back(e.path().filename().string());
        return names;
    }
};

// Runs the job on the posting thread before post returns. Work posted here is therefore finished
// when the next line of a test looks at the folder, and no test has to wait or poll for it.
struct Sofort final : kelvo::reactive::Executor {
    void post(std::function<void()> job) override { job(); }
};

const Zeit anfang = Zeit(seconds(1'741'076'100)); // 2025-03-04T08:15:00Z

// A manager on machine "hier", pid 100, with a clock the test moves, a manual timer and background
// work run at once.
struct Welt {
    // Holds raw ticks of Zeit, not seconds. It is atomic because the managers' clock callback may
    // read it from several threads at once.
    std::atomic<Zeit::rep> uhr{anfang.time_since_epoch().count()};
    // Maps a pid to its start time; being in the map is what makes a process alive here. The map
    // has no lock of its own, so entries are added before threads start that use it.
    std::map<int32_t, Zeit> prozesse{{100, anfang}};
    kelvo::reactive::ManualTimerService timer;
    Sofort sofort;
    // Has to stay the last member. Its initializer calls neu, which uses the clock, the process
    // table, the timer and the executor, and members are built in declaration order. Destruction
    // runs backwards, so the manager goes before the timer and executor it refers to.
    std::unique_ptr<KelvoDokumentSperre> sperre = neu(100);

    // Builds a further manager that plays another process on the same machine: it shares clock,
    // process table and timer and differs by its pid alone. The callbacks capture this Welt by
    // address, so the Welt must stay where it is and outlive the managers made here.
    std::unique_ptr<KelvoDokumentSperre> neu(int32_t pid) {
        auto s = std::make_unique<KelvoDokumentSperre>(
            "hier", "geraet-hier", pid, "ich", [this] { return Zeit(Zeit::duration(uhr.load())); },
            [this](int32_t p) { return prozesse.contains(p); },
            [this](int32_t p) -> std::optional<Zeit> {
                // Uses find because operator[] would insert an unknown pid, which would then count
                // as alive, and would change the map while other threads read it.
                auto it = prozesse.find(p);
                return it == prozesse.end() ? std::nullopt : std::optional<Zeit>(it->second);
            });
        s->setzeHintergrund(timer, sofort);
        return s;
    }
    Zeit jetzt() const { return Zeit(Zeit::duration(uhr.load())); }
    // The clock moves before the timer fires, so a beat reads the new time. After 599 seconds and
    // one more, the beat due at 600 writes anfang + 600; in the opposite order it would write
    // anfang + 599. One long step shows its end time to whatever fires within it.
    void vergehen(seconds s) {
        uhr += std::chrono::duration_cast<Zeit::duration>(s).count();
        timer.advance(s);
    }
};

// Gives the claim time and the heartbeat the same value and leaves the process start empty. With
// "hier" the device becomes "geraet-hier", the one Welt's managers carry, so the record belongs to
// their machine; "dort" makes it a foreign one.
Inhaber fremd(std::string rechner, int32_t pid, Zeit lebenszeichen) {
    return {rechner, pid, "du", lebenszeichen, lebenszeichen, "geraet-" + rechner, std::nullopt};
}

// Reads the lock from disk on each call instead of asking a manager, so it shows what another
// process would find. The result is empty when the lock file cannot be opened, which is why tests
// check it before relying on its fields.
std::optional<Inhaber> lies(const fs::path& doc) {
    std::ifstream in(KelvoDokumentSperre::sperrdatei(doc), std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return KelvoDokumentSperre::dekodiere(text);
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the next line runs. An existing file is replaced, not appended to.
void schreibeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(KelvoDokumentSperreVerwaltung, HoldCountsAndRelease) {
    Scratch dir;
    Welt welt;
    auto& s = *welt.sperre;
    const auto doc = dir.path / "Haus.qvcad";
    EXPECT_EQ(s.oeffnen(doc), Zugang::schreibend);
    ASSERT_TRUE(lies(doc));
    EXPECT_EQ(lies(doc)->seit, anfang);
    // Thirty seconds are far short of the 600 second beat, so a changed time in the file comes
    // from the second opening and not from a heartbeat.
    welt.vergehen(seconds(30));
    // The same document by another spelling is the same hold; the file gets a new `seit`.
    EXPECT_EQ(s.oeffnen(dir.path / "." / "Haus.qvcad"), Zugang::schreibend);
    EXPECT_EQ(s.haltezahl(doc), 2);
    EXPECT_EQ(lies(doc)->seit, anfang + seconds(30));
    EXPECT_TRUE(s.darfSchreiben(doc));

    // Two openings need two releases. The first takes the count from 2 to 1 and must leave both
    // file and timer; the second reaches 0 and ends both.
    s.freigeben(doc);
    EXPECT_TRUE(fs::exists(KelvoDokumentSperre::sperrdatei(doc)));
    EXPECT_TRUE(s.zeitgeberLaeuft());
    s.freigeben(doc);
    EXPECT_FALSE(fs::exists(KelvoDokumentSperre::sperrdatei(doc)));
    EXPECT_EQ(s.haltezahl(doc), 0);
    EXPECT_FALSE(s.zeitgeberLaeuft());
    EXPECT_EQ(welt.timer.scheduledCount(), 0u);
    s.freigebenAlle(); // nothing held: nothing happens
    EXPECT_TRUE(dir.reste().empty());

    // Untitled documents and an inactive manager write nothing.
    EXPECT_EQ(s.oeffnen(dir.path / "Unbenannt 2.qvcad"), Zugang::schreibend);
    EXPECT_FALSE(fs::exists(KelvoDokumentSperre::sperrdatei(dir.path / "Unbenannt 2.qvcad")));
    // With the manager switched off, opening is still answered with write access, but no lock file
    // backs it.
    s.aktiv = false;
    EXPECT_EQ(s.oeffnen(doc), Zugang::schreibend);
    EXPECT_FALSE(fs::exists(KelvoDokumentSperre::sperrdatei(doc)));
}

TEST(KelvoDokumentSperreVerwaltung, ForeignHolderAnswers) {
    Scratch dir;
    Welt welt;
    auto& s = *welt.sperre;
    const auto doc = dir.path / "Haus.qvcad";
    // Pid 7 is not in the process table, yet this holder counts as live: on another machine the
    // age of the heartbeat decides, and here it is zero.
    const auto holder = fremd("dort", 7, welt.jetzt());
    ASSERT_TRUE(s.schreibe(holder, doc));

    // Without a question installed nothing overwrites a live lock.
    EXPECT_EQ(s.oeffnen(doc), Zugang::abgebrochen);
    EXPECT_EQ(lies(doc), holder);

    // The callbacks made below store the holder here through a reference, so this variable must
    // outlive them. The choice w is copied instead, because it is a parameter that is gone once
    // antwort returns.
    std::optional<Inhaber> gefragt;
    const auto antwort = [&](Wahl w) {
        return [&gefragt, w](const fs::path&, const Inhaber& i) {
            gefragt = i;
            return w;
        };
    };
    EXPECT_EQ(s.oeffnen(doc, antwort(Wahl::abbrechen)), Zugang::abgebrochen);
    EXPECT_EQ(gefragt, holder);
    EXPECT_EQ(lies(doc), holder);

    EXPECT_EQ(s.oeffnen(doc, antwort(Wahl::schreibgeschuetzt)), Zugang::schreibgeschuetzt);
    EXPECT_EQ(lies(doc), holder);
    EXPECT_FALSE(s.darfSchreiben(doc));
    EXPECT_THROW(s.pruefeSchreiben(doc), KelvoDokumentSperre::Fehler);
    s.freigeben(doc); // deletes nothing, clears the read-only mark
    EXPECT_EQ(lies(doc), holder);
    // The read-only mark is gone but the foreign lock is still on disk, so the reason given is
    // gesperrt and no longer schreibgeschuetzt.
    EXPECT_EQ(s.blockade(doc)->art, KelvoDokumentSperre::Blockade::Art::gesperrt);

    // Taking the document anyway replaces the live holder's record with our own and counts as one
    // ordinary hold.
    EXPECT_EQ(s.oeffnen(doc, antwort(Wahl::trotzdem)), Zugang::schreibend);
    ASSERT_TRUE(lies(doc));
    EXPECT_TRUE(s.istEigen(*lies(doc)));
    EXPECT_EQ(s.haltezahl(doc), 1);

    // The installed question is the default.
    const auto andere = dir.path / "Andere.qvcad";
    ASSERT_TRUE(s.schreibe(holder, andere));
    KelvoDokumentSperre::setzeFrage([](const fs::path&, const Inhaber&) { return Wahl::schreibgeschuetzt; });
    EXPECT_EQ(s.oeffnen(andere), Zugang::schreibgeschuetzt);
    // The question is set on the class, not on one manager, so it would carry over into later
    // tests. Nothing between setting and clearing it can leave the test early.
    KelvoDokumentSperre::setzeFrage(nullptr);
}

TEST(KelvoDokumentSperreVerwaltung, ClaimTakesOverOnlyWhatNoLiveHolderHolds) {
    Scratch dir;
    Welt welt;
    auto& s = *welt.sperre;
    // The two ages 7199 and 7201 bracket the limit for a foreign heartbeat: the younger is held,
    // the older is free. A heartbeat 7201 seconds in the future stays held, so a clock that runs
    // ahead does not cost its owner the lock. Pid 300 has a fresh heartbeat but is missing from
    // the local process table, and that alone frees its lock.
    struct Fall {
        const char* what;
        std::string inhalt;
        bool frei;
    } faelle[] = {
        {"dead local process", KelvoDokumentSperre::kodiere(fremd("hier", 300, welt.jetzt())), true},
        {"stale heartbeat elsewhere",
         KelvoDokumentSperre::kodiere(fremd("dort", 3, welt.jetzt() - seconds(7201))), true},
        {"heartbeat far ahead", KelvoDokumentSperre::kodiere(fremd("dort", 3, welt.jetzt() + seconds(7201))),
         false},
        {"unreadable", "{kaputt", true},
        {"live elsewhere", KelvoDokumentSperre::kodiere(fremd("dort", 3, welt.jetzt() - seconds(7199))),
         false},
    };
    for (const auto& f : faelle) {
        const auto doc = dir.path / (std::string(f.what) + ".qvcad");
        // Written as plain text, past the manager, because one case has to put content there that
        // cannot be decoded. The case name goes into the document name, so no case meets the lock
        // of another.
        schreibeText(KelvoDokumentSperre::sperrdatei(doc), f.inhalt);
        const auto ergebnis = s.beanspruchen(doc);
        EXPECT_EQ(ergebnis.art == Ergebnis::Art::frei, f.frei) << f.what;
        if (f.frei) {
            ASSERT_TRUE(lies(doc)) << f.what;
            EXPECT_TRUE(s.istEigen(*lies(doc))) << f.what;
        } else {
            // A refused claim hands back the record it found, so a caller can name the holder, and
            // it leaves no hold behind.
            EXPECT_EQ(ergebnis.inhaber, KelvoDokumentSperre::dekodiere(f.inhalt)) << f.what;
            EXPECT_EQ(s.haltezahl(doc), 0) << f.what;
        }
    }
    EXPECT_TRUE(dir.reste().empty());
}

TEST(KelvoDokumentSperreVerwaltung, ConcurrentClaimsHaveOneWinner) {
    Scratch dir;
    Welt welt;
    std::vector<std::unique_ptr<KelvoDokumentSperre>> sperren;
    for (int32_t pid = 200; pid < 208; ++pid) {
        // Must happen before the threads start. Without its entry a pid would look dead, the other
        // managers could take over its fresh lock, and a round could have more than one winner.
        welt.prozesse[pid] = anfang;
        sperren.push_back(welt.neu(pid));
    }
    for (int runde = 0; runde < 20; ++runde) {
        // A new document for each round, so the eight managers start level instead of meeting the
        // previous winner's lock.
        const auto doc = dir.path / ("D" + std::to_string(runde) + ".qvcad");
        std::atomic<int> freie{0};
        std::vector<std::thread> threads;
        for (auto& s : sperren)
            threads.emplace_back([&, s = s.get()] {
                if (s->beanspruchen(doc).art == Ergebnis::Art::frei) ++freie;
            });
        // The threads use doc and freie by reference. Joining here ends them before both go out of
        // scope and makes the count final before it is checked.
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(freie.load(), 1) << runde;
        ASSERT_TRUE(lies(doc));
        // Counts managers that are named in the file and also hold the document once. This ties
        // the answer given to the winner to the state on disk: a winner whose record had been
        // overwritten would bring the sum to 0.
        int eigentuemer = 0;
        for (auto& s : sperren)
            eigentuemer += s->istEigen(*lies(doc)) && s->haltezahl(doc) == 1;
        EXPECT_EQ(eigentuemer, 1) << runde;
    }
    EXPECT_TRUE(dir.reste().empty());
}

TEST(KelvoDokumentSperreVerwaltung, SaveAsMovesTheLock) {
    Scratch dir;
    Welt welt;
    auto& s = *welt.sperre;
    const auto a = dir.path / "A.qvcad";
    const auto b = dir.path / "B.qvcad";
    const auto c = dir.path / "C.qvcad";
    ASSERT_EQ(s.oeffnen(a), Zugang::schreibend);
    // Pid 555 has to be alive in the table; otherwise B's lock would be a dead one and the move
    // would simply take it over.
    welt.prozesse[555] = anfang;
    ASSERT_TRUE(s.schreibe(fremd("hier", 555, welt.jetzt()), b));
    try {
        s.umziehen(a, b);
        FAIL() << "B is held by a live process";
    } catch (const KelvoDokumentSperre::Fehler& e) {
        // The error carries the bare file name, and its text must name the file without giving
        // away the folder it lies in.
        EXPECT_EQ(e.dateiname, "B.qvcad");
        EXPECT_NE(std::string(e.what()).find("B.qvcad"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find(dir.path.string()), std::string::npos);
        ASSERT_TRUE(e.inhaber);
        EXPECT_EQ(e.inhaber->pid, 555);
        // Callers that know only the common base still learn whose lock it is.
        const kelvo::KelvoError& basis = e;
        // basis is a reference to the same object, so nothing is sliced off. The holder is
        // reachable through the base as machine and process, without the lock manager's own types.
        ASSERT_TRUE(basis.holder());
        EXPECT_EQ(basis.holder()->process, 555);
        EXPECT_EQ(basis.holder()->machine, "hier");
        EXPECT_EQ(basis.component(), KelvoDokumentSperre::Fehler::komponente);
    }
    // A refused move changes nothing: A is still held and guarded by its file, and B still belongs
    // to 555. Giving up A before B is won would leave the open document without a lock.
    EXPECT_EQ(s.haltezahl(a), 1);
    EXPECT_TRUE(s.istEigen(*lies(a)));
    EXPECT_EQ(lies(b)->pid, 555);

    s.umziehen(a, c);
    EXPECT_EQ(s.haltezahl(a), 0);
    EXPECT_FALSE(fs::exists(KelvoDokumentSperre::sperrdatei(a)));
    EXPECT_EQ(s.haltezahl(c), 1);
    s.umziehen(c, c); // plain save of a held document: nothing changes
    EXPECT_EQ(s.haltezahl(c), 1);

    // A lock write that fails leaves the document writable and unheld; the next plain save claims it.
    const auto d = dir.path / "D.qvcad";
    // A directory in the lock file's place makes the write fail without touching permissions.
    // Since it is empty, fs::remove can clear it again below.
    fs::create_directory(KelvoDokumentSperre::sperrdatei(d));
    EXPECT_EQ(s.oeffnen(d), Zugang::schreibend);
    EXPECT_EQ(s.haltezahl(d), 0);
    fs::remove(KelvoDokumentSperre::sperrdatei(d));
    s.umziehen(d, d);
    EXPECT_EQ(s.haltezahl(d), 1);
    EXPECT_TRUE(dir.reste().empty());
}

TEST(KelvoDokumentSperreVerwaltung, HeartbeatRenewsOnlyOwnFiles) {
    Scratch dir;
    Welt welt;
    auto& s = *welt.sperre;
    const auto eigen = dir.path / "Eigen.qvcad";
    const auto uebernommen = dir.path / "Uebernommen.qvcad";
    const auto geloescht = dir.path / "Geloescht.qvcad";
    for (const auto& doc : {eigen, uebernommen, geloescht})
        ASSERT_EQ(s.oeffnen(doc), Zugang::schreibend);
    EXPECT_EQ(welt.timer.scheduledCount(), 1u); // one timer for everything held

    // One second before the first beat nothing has been renewed yet. The two locks altered now are
    // therefore what that beat meets: one with a foreign record, one whose file is missing.
    welt.vergehen(seconds(599));
    EXPECT_EQ(lies(eigen)->lebenszeichen, anfang);
    const auto anderer = fremd("dort", 9, welt.jetzt());
    ASSERT_TRUE(s.schreibe(anderer, uebernommen));
    fs::remove(KelvoDokumentSperre::sperrdatei(geloescht));

    welt.vergehen(seconds(1));
    // A beat moves lebenszeichen and leaves seit alone, so the file keeps telling when the
    // document was claimed. It neither overwrites the record of whoever took over nor recreates a
    // lock that was deleted.
    EXPECT_EQ(lies(eigen)->lebenszeichen, anfang + seconds(600));
    EXPECT_EQ(lies(eigen)->seit, anfang);
    EXPECT_EQ(lies(uebernommen), anderer);
    EXPECT_FALSE(fs::exists(KelvoDokumentSperre::sperrdatei(geloescht)));
    welt.vergehen(seconds(600));
    EXPECT_EQ(lies(eigen)->lebenszeichen, anfang + seconds(1200));
    EXPECT_EQ(welt.timer.scheduledCount(), 1u);

    // The taken-over document blocks this process, and releasing it leaves the other's file.
    EXPECT_EQ(s.blockade(uebernommen)->inhaber, anderer);
    // Three documents are held but one file is deleted here. Release compares the record on disk
    // with its own before removing it, so the foreign lock survives while the timer still ends.
    s.freigebenAlle();
    EXPECT_EQ(lies(uebernommen), anderer);
    EXPECT_FALSE(fs::exists(KelvoDokumentSperre::sperrdatei(eigen)));
    EXPECT_EQ(welt.timer.scheduledCount(), 0u);

    // The next claim starts a new timer.
    ASSERT_EQ(s.oeffnen(eigen), Zugang::schreibend);
    EXPECT_TRUE(s.zeitgeberLaeuft());
    welt.vergehen(seconds(600));
    // The new timer counts from the new claim: opened at anfang + 1200, it beats at anfang + 1800.
    EXPECT_EQ(lies(eigen)->lebenszeichen, welt.jetzt());
    EXPECT_TRUE(dir.reste().empty());
}

TEST(KelvoDokumentSperreVerwaltung, BlockedAutosaveIsReportedOncePerDocument) {
    Scratch dir;
    Welt welt;
    auto& s = *welt.sperre;
    int meldungen = 0;
    bool mitAktion = false;
    // Installed on the class, like the question. The callback changes the two locals above through
    // references, so it has to be taken out again before they go away.
    KelvoDokumentSperre::setzeAutosaveMeldung(
        [&](const fs::path&, const KelvoDokumentSperre::Blockade&, std::function<void()> sichernUnter) {
            ++meldungen;
            mitAktion = static_cast<bool>(sichernUnter);
        });
    const auto doc = dir.path / "Haus.qvcad";
    const KelvoDokumentSperre::Blockade blockade{KelvoDokumentSperre::Blockade::Art::schreibgeschuetzt, {}};
    // Two blocked saves of the same document give one report. autosaveFrei clears that memory, so
    // the next block raises the count to 2, and after the successful claim further down it reaches
    // 3.
    s.autosaveBlockiert(doc, blockade, [] {});
    s.autosaveBlockiert(doc, blockade, [] {});
    EXPECT_EQ(meldungen, 1);
    EXPECT_TRUE(mitAktion);
    s.autosaveFrei(doc);
    // An empty action is passed on as it is, so the receiver can tell whether there is a way to
    // save elsewhere to offer.
    s.autosaveBlockiert(doc, blockade, nullptr);
    EXPECT_EQ(meldungen, 2);
    EXPECT_FALSE(mitAktion);
    // A successful claim forgets the report too.
    ASSERT_EQ(s.oeffnen(doc), Zugang::schreibend);
    s.autosaveBlockiert(doc, blockade, nullptr);
    EXPECT_EQ(meldungen, 3);
    KelvoDokumentSperre::setzeAutosaveMeldung(nullptr);
}

TEST(KelvoDokumentSperreVerwaltung, ClaimWaitsBrieflyForALiveHolder) {
    Scratch dir;
    Welt welt;
    auto& s = *welt.sperre;
    const auto doc = dir.path / "Haus.qvcad";
    // Keeps the holder alive in the process table; a dead one would be replaced at once and there
    // would be no waiting to measure.
    welt.prozesse[600] = anfang;
    ASSERT_TRUE(s.schreibe(fremd("hier", 600, welt.jetzt()), doc));

    // Measured in real time, because Welt's clock stands still during the call and the wait still
    // has to end.
    const auto vorher = std::chrono::steady_clock::now();
    try {
        auto haltung = s.halten(doc, std::chrono::milliseconds(300));
        FAIL() << "the holder stayed";
    } catch (const KelvoDokumentSperre::Fehler& e) {
        EXPECT_EQ(e.dateiname, "Haus.qvcad");
        ASSERT_TRUE(e.inhaber);
        EXPECT_EQ(e.inhaber->pid, 600);
    }
    EXPECT_GE(std::chrono::steady_clock::now() - vorher, std::chrono::milliseconds(300));
    EXPECT_EQ(lies(doc)->pid, 600);

    // The holder goes while we wait: the claim succeeds, and the hold ends with its scope.
    std::thread geht([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        fs::remove(KelvoDokumentSperre::sperrdatei(doc));
    });
    {
        // The returned object is the hold, and its destructor releases it. It needs a name: a
        // discarded result would end the hold within the same statement.
        auto haltung = s.halten(doc, std::chrono::seconds(60));
        EXPECT_EQ(s.haltezahl(doc), 1);
        EXPECT_TRUE(s.istEigen(*lies(doc)));
    }
    geht.join();
    EXPECT_EQ(s.haltezahl(doc), 0);
    EXPECT_FALSE(fs::exists(KelvoDokumentSperre::sperrdatei(doc)));
}

namespace {

// A child process driven through pipes: closing its input asks it to end, and its output is read
// line by line. pid is -1 once the child has been waited for, since the system may then give the
// number to another process.
struct Kind {
    pid_t pid = -1;
    FILE* ausgabe = nullptr;
    int eingabe = -1;

    // Starts `argv` with pipes on its standard input and output.
    explicit Kind(std::vector<std::string> args) {
        int rein[2], raus[2];
        // Close-on-exec keeps the original pipe ends out of children; the copies that dup2 puts on
        // 0 and 1 stay open. Without the flag a child would inherit the write end of its own
        // input, or that of an earlier child, the input would never reach its end, and ende could
        // wait forever.
        EXPECT_EQ(pipe2(rein, O_CLOEXEC), 0);
        EXPECT_EQ(pipe2(raus, O_CLOEXEC), 0);
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_adddup2(&aktionen, rein[0], 0);
        posix_spawn_file_actions_adddup2(&aktionen, raus[1], 1);
        // posix_spawn wants writable char pointers and a null at the end. The pointers lead into
        // args, which the constructor holds by value, so they stay valid until the call returns.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // Does not search PATH, so the first argument has to be a path to the program. Failure
        // comes back as the return value, not through errno.
        EXPECT_EQ(posix_spawn(&pid, argv[0], &aktionen, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&aktionen);
        // The child has its own copies of these two ends. If the write end of its output stayed
        // open here, reading would block after the child's exit instead of reporting the end.
        close(rein[0]);
        close(raus[1]);
        eingabe = rein[1];
        ausgabe = fdopen(raus[0], "r");
    }
    // Blocks until the child has written a line or closed its output, which makes it the point
    // where test and child meet. The newline is cut off, and an empty string stands for the end of
    // output as well as for an empty line.
    std::string zeile() {
        char buffer[256] = {};
        if (!fgets(buffer, sizeof buffer, ausgabe)) return "";
        std::string s(buffer);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    // Closes its input and waits; the exit status.
    int ende() {
        if (eingabe >= 0) close(std::exchange(eingabe, -1));
        int status = 0;
        waitpid(pid, &status, 0);
        lief = std::exchange(pid, -1);
        return status;
    }
    // Keeps the number of the child after it has been waited for. Tests that need the pid of a
    // dead process take it from here, as pid itself is reset to -1.
    pid_t lief = -1;
    ~Kind() {
        // The check matters because kill with -1 addresses every process this one may signal.
        // Killing comes before ende, which waits: a child running "sleep 600" does not react to a
        // closed input and would hold up the test for ten minutes.
        if (pid > 0) {
            kill(pid, SIGKILL);
            ende();
        }
        if (eingabe >= 0) close(eingabe);
        if (ausgabe) fclose(ausgabe);
    }
};

// Runs the text through the shell and returns its standard output without trailing newlines. The
// exit status is dropped, so a command that cannot run shows up as an empty string and fails the
// comparison at the caller.
std::string befehl(const std::string& kommando) {
    std::string text;
    FILE* p = popen(kommando.c_str(), "r");
    char buffer[512];
    while (p && fgets(buffer, sizeof buffer, p))
        text += buffer;
    if (p) pclose(p);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

} // namespace

TEST(KelvoDokumentSperreVerwaltung, BetweenProcesses) {
    Scratch dir;
    const auto doc = dir.path / "Haus.qvcad";
    schreibeText(doc, "x");
    const auto sperrdatei = KelvoDokumentSperre::sperrdatei(doc).string();
    {
        Kind halter({KELVO_SPERR_HALTER, doc.string()});
        // Reading this line also waits for the helper: once it has printed its answer, the lock
        // file is there to be examined.
        ASSERT_EQ(halter.zeile(), "schreibend");
        // keys_unsorted lists the keys as they stand in the file, so this pins their order as well
        // as their names.
        EXPECT_EQ(befehl("jq -r 'keys_unsorted|join(\",\")' '" + sperrdatei + "'"),
                  "benutzer,geraet,lebenszeichen,pid,rechner,seit,start");
        EXPECT_EQ(befehl("jq -r .pid '" + sperrdatei + "'"), std::to_string(halter.pid));
        // This process sees a live foreign holder and is refused.
        auto& hier = KelvoDokumentSperre::shared();
        EXPECT_FALSE(hier.darfSchreiben(doc));
        EXPECT_EQ(hier.beanspruchen(doc).art, Ergebnis::Art::gesperrt);
        // A second program is not let in unasked.
        Kind zweiter({KELVO_SPERR_HALTER, doc.string()});
        EXPECT_EQ(zweiter.zeile(), "abgebrochen");
        EXPECT_EQ(zweiter.ende(), 0);
        // A normal end releases through the exit handler.
        EXPECT_EQ(halter.ende(), 0);
        EXPECT_FALSE(fs::exists(sperrdatei));
    }
    {
        Kind halter({KELVO_SPERR_HALTER, doc.string()});
        ASSERT_EQ(halter.zeile(), "schreibend");
        // SIGKILL cannot be caught, so no exit handler runs and the lock file stays behind.
        kill(halter.pid, SIGKILL);
        // Until it is waited for, a killed child remains as a zombie whose pid still exists.
        // Collecting it here makes the holder really gone before the next program looks.
        halter.ende();
        EXPECT_TRUE(fs::exists(sperrdatei));
        // The dead holder's lock is taken over without a question.
        Kind zweiter({KELVO_SPERR_HALTER, doc.string()});
        EXPECT_EQ(zweiter.zeile(), "schreibend");
        EXPECT_EQ(befehl("jq -r .pid '" + sperrdatei + "'"), std::to_string(zweiter.pid));
        EXPECT_EQ(zweiter.ende(), 0);
        EXPECT_FALSE(fs::exists(sperrdatei));
    }
}

TEST(KelvoDokumentSperreVerwaltung, FirstOpenInAFolderSweepsOrphans) {
    Scratch dir;
    Sofort sofort;
    kelvo::reactive::ManualTimerService timer;
    // Machine and device are left to the manager, and the pid is the real one, because this test
    // judges locks of real processes. The records below take both values back from s, so they
    // count as local.
    KelvoDokumentSperre s(std::nullopt, std::nullopt, static_cast<int32_t>(getpid()), "ich");
    s.setzeHintergrund(timer, sofort);

    Kind schlaefer({"/bin/sleep", "600"});
    // Runs a program that ends at once and waits for it, which yields the number of a process that
    // did exist and is gone.
    pid_t totePid = 0;
    {
        Kind k({"/bin/true"});
        k.ende();
        totePid = k.lief;
    }
    const auto datei = [&](const char* name) { return dir.path / (std::string(".") + name + "~lock~"); };
    // Builds a record of this machine for the given pid, including the start time of that process,
    // so the sleeping child is described as the very process that is running now.
    const auto hiesig = [&](int32_t pid) {
        const auto jetzt = std::chrono::system_clock::now();
        return KelvoDokumentSperre::kodiere(
            {s.rechner, pid, "du", jetzt, jetzt, s.geraet, KelvoDokumentSperre::prozessStart(pid)});
    };
    // Of these files the sweep may remove just this one: its holder is dead and no document lies
    // beside it. Lebt has a live holder, Da still has its document, Meins carries our own pid, and
    // the backup is no lock. Kaputt stays too, although a claim on that document would replace an
    // unreadable lock.
    schreibeText(datei("Gone.qvcad"), hiesig(totePid));
    schreibeText(datei("Lebt.qvcad"), hiesig(schlaefer.pid));
    schreibeText(datei("Kaputt.qvcad"), "{kaputt");
    schreibeText(datei("Da.qvcad"), hiesig(totePid));
    schreibeText(dir.path / "Da.qvcad", "x");
    schreibeText(datei("Meins.qvcad"), hiesig(static_cast<int32_t>(getpid())));
    schreibeText(dir.path / "Haus.qvcad~backup~", "x");

    // The sweep has finished when this returns, since Sofort runs posted work within the call. The
    // checks can follow without waiting.
    ASSERT_EQ(s.oeffnen(dir.path / "Haus.qvcad"), Zugang::schreibend);
    EXPECT_FALSE(fs::exists(datei("Gone.qvcad")));
    EXPECT_TRUE(fs::exists(datei("Lebt.qvcad")));
    EXPECT_TRUE(fs::exists(datei("Kaputt.qvcad")));
    EXPECT_TRUE(fs::exists(datei("Da.qvcad")));
    EXPECT_TRUE(fs::exists(dir.path / "Haus.qvcad~backup~"));
    EXPECT_TRUE(fs::exists(datei("Meins.qvcad")));

    // Once per folder: a later orphan stays until the next process.
    schreibeText(datei("Spaeter.qvcad"), hiesig(totePid));
    ASSERT_EQ(s.beanspruchen(dir.path / "Noch.qvcad").art, Ergebnis::Art::frei);
    EXPECT_TRUE(fs::exists(datei("Spaeter.qvcad")));
    s.freigebenAlle();
}

// A document has one lock whatever name a caller gives it: a link, a detour through a folder and the
// plain name meet in the lock file beside the file a save writes.
TEST(KelvoDokumentSperreVerwaltung, OneLockPerFileWhateverItsName) {
    Scratch dir;
    Welt welt;
    welt.prozesse[200] = anfang;
    auto andere = welt.neu(200);
    fs::create_directories(dir.path / "sub");
    fs::create_directories(dir.path / "verweise");
    const auto doc = dir.path / "Haus.qvcad";
    schreibeText(doc, "x");
    const auto verweis = dir.path / "verweise" / "Verweis.qvcad";
    // A relative link target is resolved from the link's own folder, so from "verweise" this leads
    // to Haus.qvcad one level up.
    fs::create_symlink("../Haus.qvcad", verweis);

    ASSERT_EQ(welt.sperre->beanspruchen(verweis).art, Ergebnis::Art::frei);
    EXPECT_EQ(KelvoDokumentSperre::dokumentDatei(verweis), fs::canonical(doc));
    ASSERT_TRUE(lies(doc));
    EXPECT_EQ(lies(doc)->pid, 100);
    EXPECT_FALSE(fs::exists(KelvoDokumentSperre::sperrdatei(verweis))) << "no second lock beside the link";
    // Each spelling has to lead to the same entry, in the other manager's refusal as well as in
    // the hold count of the one that claimed through the link.
    for (const auto& name : {doc, dir.path / "sub" / ".." / "Haus.qvcad", verweis}) {
        EXPECT_EQ(andere->beanspruchen(name).art, Ergebnis::Art::gesperrt) << name;
        EXPECT_EQ(welt.sperre->haltezahl(name), 1) << name;
        EXPECT_FALSE(andere->darfSchreiben(name)) << name;
    }
    // Releases under a different spelling than the one claimed. The claim by the other manager
    // right after it shows that nothing was left over.
    welt.sperre->freigeben(dir.path / "sub" / ".." / "Haus.qvcad");
    EXPECT_FALSE(fs::exists(KelvoDokumentSperre::sperrdatei(doc)));
    EXPECT_EQ(andere->beanspruchen(verweis).art, Ergebnis::Art::frei);
    andere->freigebenAlle();
    EXPECT_TRUE(dir.reste().empty());
}

// A hold taken through a link stays on the file the link named then: moving the link to another file
// moves neither the heartbeat nor the release, and a save is refused instead of landing in that file.
TEST(KelvoDokumentSperreVerwaltung, AHoldThroughALinkStaysOnTheFileItClaimed) {
    Scratch dir;
    Welt welt;
    auto& s = *welt.sperre;
    const auto a = dir.path / "A.qvcad";
    const auto b = dir.path / "B.qvcad";
    const auto link = dir.path / "L.qvcad";
    schreibeText(a, "a");
    schreibeText(b, "b");
    fs::create_symlink("A.qvcad", link);
    // Notes where the link leads before the claim. dateiZumSichern later compares the link with
    // this note, so it has to be taken before the link is changed.
    const auto ziel = kelvo::platform::AtomicFile::pin(link);
    {
        auto haltung = s.halten(link, std::chrono::milliseconds(0));
        ASSERT_TRUE(lies(a));
        EXPECT_EQ(KelvoDokumentSperre::dateiZumSichern(link, ziel), fs::canonical(a));
        // Removes the link itself and not A, then lets the same name point to B while the hold is
        // still in place.
        fs::remove(link);
        fs::create_symlink("B.qvcad", link);
        try {
            KelvoDokumentSperre::dateiZumSichern(link, ziel);
            // ADD_FAILURE records the failure and carries on, so the checks of heartbeat and
            // release below still run.
            ADD_FAILURE() << "a save through the moved link";
        } catch (const KelvoDokumentSperre::Fehler& e) {
            EXPECT_EQ(e.kind, KelvoDokumentSperre::Fehler::Kind::umgelenkt);
            const auto text = e.localizedDescription();
            EXPECT_NE(text.find("L.qvcad"), std::string::npos) << text;
            EXPECT_NE(text.find("A.qvcad"), std::string::npos) << text;
        }
        // Moves the clock by exactly one beat. The renewed time must appear beside A, and no lock
        // may appear beside B, although the name used for the claim now leads there.
        welt.vergehen(KelvoDokumentSperre::lebenszeichenTakt);
        ASSERT_TRUE(lies(a));
        EXPECT_EQ(lies(a)->lebenszeichen, welt.jetzt()) << "the beat stays on the file claimed";
        EXPECT_FALSE(lies(b));
    }
    EXPECT_FALSE(fs::exists(KelvoDokumentSperre::sperrdatei(a))) << "released on the file claimed";
    EXPECT_EQ(s.haltezahl(a), 0);
    EXPECT_FALSE(fs::exists(KelvoDokumentSperre::sperrdatei(b)));
    EXPECT_TRUE(dir.reste().empty());
}

// A claim that cannot make its lock file holds nothing and says why; a long name still gets a lock
// file, and its claim's temporary file, that fit.
TEST(KelvoDokumentSperreVerwaltung, NoLockFileNoHold) {
    Scratch dir;
    Welt welt;
    auto& s = *welt.sperre;
    const auto doc = dir.path / "Haus.qvcad";
    schreibeText(doc, "x");
    fs::create_directory(KelvoDokumentSperre::sperrdatei(doc));
    const auto ergebnis = s.beanspruchen(doc);
    EXPECT_EQ(ergebnis.art, Ergebnis::Art::fehlgeschlagen);
    EXPECT_FALSE(ergebnis.grund.empty());
    try {
        auto haltung = s.halten(doc, seconds(5));
        FAIL() << "held without a lock file";
    } catch (const KelvoDokumentSperre::Fehler& e) {
        EXPECT_EQ(e.kind, KelvoDokumentSperre::Fehler::Kind::nichtSperrbar);
        EXPECT_EQ(e.dateiname, "Haus.qvcad");
        EXPECT_EQ(e.sperrname, ".Haus.qvcad~lock~");
        // The exception gives the same reason as the plain claim above, so both ways of claiming
        // explain the failure alike.
        EXPECT_EQ(e.grund, ergebnis.grund);
        EXPECT_NE(e.userText().find(".Haus.qvcad~lock~"), std::string::npos) << e.userText();
    }
    EXPECT_EQ(s.haltezahl(doc), 0);
    EXPECT_TRUE(fs::is_directory(KelvoDokumentSperre::sperrdatei(doc)));
    EXPECT_TRUE(dir.reste().empty());

    // A FIFO at the lock's name is no lock: read without waiting, and replaced like any unreadable one.
    const auto fifoDoc = dir.path / "Fifo.qvcad";
    schreibeText(fifoDoc, "x");
    // A plain open for reading would block on a FIFO until someone opens it for writing, and this
    // test would hang. That lies reads a record afterwards shows that a regular file has taken its
    // place.
    ASSERT_EQ(::mkfifo(KelvoDokumentSperre::sperrdatei(fifoDoc).c_str(), 0600), 0);
    EXPECT_FALSE(s.fremderInhaber(fifoDoc));
    EXPECT_EQ(s.beanspruchen(fifoDoc).art, Ergebnis::Art::frei);
    EXPECT_EQ(lies(fifoDoc)->pid, 100);
    s.freigeben(fifoDoc);

    // These are lengths of the whole document name, the six characters of ".qvcad" included. The
    // plain pattern adds seven for the dot and "~lock~", so 229 would give 236 and 255 would give
    // 262, beyond the usual limit of 255.
    for (const std::size_t laenge : {229u, 231u, 233u, 255u}) {
        const auto lang = dir.path / (std::string(laenge - 6, 'h') + ".qvcad");
        schreibeText(lang, "x");
        {
            auto haltung = s.halten(lang, seconds(5));
            EXPECT_EQ(s.haltezahl(lang), 1) << laenge;
            ASSERT_TRUE(lies(lang)) << laenge;
            // The 25 leave room for the temporary's suffix: a dot, a pid of up to ten digits, a
            // dot, eight characters and "~tmp~" make 1 + 10 + 1 + 8 + 5. A lock name may thus have
            // 230 characters at most.
            EXPECT_LE(KelvoDokumentSperre::sperrdatei(lang).filename().string().size() + 25, 255u);
        }
        EXPECT_FALSE(fs::exists(KelvoDokumentSperre::sperrdatei(lang))) << laenge;
    }
    EXPECT_TRUE(dir.reste().empty());
}

// The application opens a document whose lock file cannot be made, but saves it only once the claim
// succeeds.
TEST(KelvoDokumentSperreVerwaltung, OpenedWithoutLockSavesOnlyWithIt) {
    Scratch dir;
    Welt welt;
    auto& s = *welt.sperre;
    const auto doc = dir.path / "Haus.qvcad";
    schreibeText(doc, "x");
    fs::create_directory(KelvoDokumentSperre::sperrdatei(doc));
    EXPECT_EQ(s.oeffnen(doc), Zugang::schreibend);
    try {
        s.pruefeSchreiben(doc);
        FAIL() << "saved without its lock";
    } catch (const KelvoDokumentSperre::Fehler& e) {
        EXPECT_EQ(e.kind, KelvoDokumentSperre::Fehler::Kind::nichtSperrbar);
    }
    fs::remove(KelvoDokumentSperre::sperrdatei(doc));
    // pruefeSchreiben does more than look: for a document opened without a lock it makes up the
    // claim, which is why the count is 1 afterwards.
    EXPECT_NO_THROW(s.pruefeSchreiben(doc));
    EXPECT_EQ(s.haltezahl(doc), 1);
    ASSERT_TRUE(lies(doc));
    EXPECT_EQ(lies(doc)->pid, 100);

    // Saved under a new name whose lock cannot be made: the next save there waits for the claim too.
    const auto neu = dir.path / "Neu.qvcad";
    fs::create_directory(KelvoDokumentSperre::sperrdatei(neu));
    // The move does not throw when the new lock cannot be made. The old name is released all the
    // same, and the missing claim is held against the next save.
    s.umziehen(doc, neu);
    EXPECT_FALSE(fs::exists(KelvoDokumentSperre::sperrdatei(doc)));
    EXPECT_THROW(s.pruefeSchreiben(neu), KelvoDokumentSperre::Fehler);
    // A new document in a folder that is not there holds nothing, and its save names that itself.
    EXPECT_EQ(s.oeffnen(dir.path / "fehlt" / "Da.qvcad"), Zugang::schreibend);
    EXPECT_NO_THROW(s.pruefeSchreiben(dir.path / "fehlt" / "Da.qvcad"));
    s.freigebenAlle();
    EXPECT_TRUE(dir.reste().empty());
}

// A document with a second hard link is never saved or held under either name, even with locking off:
// the lock of one name does not guard the other, and a save would split the two.
TEST(KelvoDokumentSperreVerwaltung, FilesWithSeveralNamesAreNeverSaved) {
    Scratch dir;
    Welt welt;
    auto& s = *welt.sperre;
    const auto doc = dir.path / "Haus.qvcad";
    schreibeText(doc, "x");
    fs::create_hard_link(doc, dir.path / "Zweit.qvcad");
    // Opening is still allowed; the refusal comes when the document is to be saved or held.
    EXPECT_EQ(s.oeffnen(doc), Zugang::schreibend);
    for (const bool aktiv : {true, false}) {
        s.aktiv = aktiv;
        for (const auto& name : {doc, dir.path / "Zweit.qvcad"}) {
            try {
                s.pruefeSchreiben(name);
                FAIL() << "saved a file of two names: " << name;
            } catch (const KelvoDokumentSperre::Fehler& e) {
                EXPECT_EQ(e.kind, KelvoDokumentSperre::Fehler::Kind::mehrereNamen);
                // The error names the spelling the caller used, not whichever of the two names
                // came first.
                EXPECT_EQ(e.dateiname, name.filename().string());
                EXPECT_NE(e.localizedDescription().find(name.filename().string()), std::string::npos);
            }
            EXPECT_THROW(s.halten(name, std::chrono::milliseconds(0)), KelvoDokumentSperre::Fehler);
        }
    }
    s.aktiv = true;
    // With the second name gone the file has one link again, and the same document can be saved
    // without being reopened.
    fs::remove(dir.path / "Zweit.qvcad");
    EXPECT_NO_THROW(s.pruefeSchreiben(doc));
    s.freigebenAlle();
    EXPECT_TRUE(dir.reste().empty());
}

// A claim killed between writing its record aside and linking it leaves a temporary file; the next
// claim of that document removes it once its writer is gone, and keeps a live writer's.
TEST(KelvoDokumentSperreVerwaltung, ClaimsRemoveTemporariesOfGoneWriters) {
    Scratch dir;
    Welt welt;
    const auto doc = dir.path / "Haus.qvcad";
    schreibeText(doc, "x");
    // Neither this pid nor the dead one is entered in Welt's process table, so what tells the two
    // writers apart is the real state of their processes.
    Kind schlaefer({"/bin/sleep", "600"});
    pid_t totePid = 0;
    {
        Kind k({"/bin/true"});
        k.ende();
        totePid = k.lief;
    }
    const auto beiseite = [&](const std::string& dokument, pid_t pid) {
        // The writer's pid is part of the temporary's name. With pid 4711 it reads
        // ".Haus.qvcad~lock~.4711.0a1b2c3d~tmp~". The files hold just "{}", so the owner has to be
        // found from the name.
        return dir.path / ("." + dokument + "~lock~." + std::to_string(pid) + ".0a1b2c3d~tmp~");
    };
    for (const auto& p : {beiseite("Haus.qvcad", totePid), beiseite("Haus.qvcad", schlaefer.pid)})
        schreibeText(p, "{}");
    ASSERT_EQ(welt.sperre->beanspruchen(doc).art, Ergebnis::Art::frei);
    EXPECT_FALSE(fs::exists(beiseite("Haus.qvcad", totePid)));
    EXPECT_TRUE(fs::exists(beiseite("Haus.qvcad", schlaefer.pid)));
    welt.sperre->freigebenAlle();
}

} // namespace kelvo_dokument_sperre_verwaltung_tests
