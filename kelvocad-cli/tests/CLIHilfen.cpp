// Run helpers for the command-line tests: in this process through the entry's own path, or as a
// process of the real program.
#include "kelvocad-cli/tests/CLIHilfen.hpp"

#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/plan/CADPlanExport.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "kelvocad-cli/Programmlauf.hpp"
#include "kelvocad-cli/Runner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <locale>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvo::cli::test {

// Runs kelvocad-cli commands for the tests, either inside the test process or as a child started
// with posix_spawn, and hands both back as a Lauf with status, output, errors and the parsed
// answer. An in-process run claims a flag, records the process state, diverts descriptors 1 and 2
// into memory files, calls the program's entry path, then puts the state back and reports each
// difference as a test failure. The child path drains two pipes and waits for the exit status. The
// accessors of Lauf fall back to an empty text or false when the output was no JSON object.
std::string Lauf::meldung() const {
    if (!antwort || !antwort->asObject()) return {};
    const auto* m = antwort->asObject()->get("meldung");
    return m && m->asString() ? *m->asString() : std::string();
}

std::string Lauf::befehl() const {
    if (!antwort || !antwort->asObject()) return {};
    const auto* b = antwort->asObject()->get("befehl");
    return b && b->asString() ? *b->asString() : std::string();
}

// No answer, an answer that is no object, a missing "ok" and an "ok" that is no boolean all count
// as failure.
bool Lauf::ok() const {
    if (!antwort || !antwort->asObject()) return false;
    const auto* o = antwort->asObject()->get("ok");
    return o && o->boolValue().value_or(false);
}

// The old value is copied into a string before the variable changes, because setenv and unsetenv
// may invalidate the pointer getenv returned. alt_ stays empty if the variable was not set, which
// tells the destructor to remove it again.
Umgebungswert::Umgebungswert(std::string name, const std::optional<std::string>& wert)
    : name_(std::move(name)) {
    if (const char* vorher = std::getenv(name_.c_str())) alt_ = vorher;
    if (wert)
        ::setenv(name_.c_str(), wert->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

// Two objects for the same variable must end in reverse order of creation, as nested scopes do, or
// the older value is lost.
Umgebungswert::~Umgebungswert() {
    if (alt_)
        ::setenv(name_.c_str(), alt_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

namespace {

// Output that is not JSON is no error here: antwort stays empty and the raw text is still in
// ausgabe.
void parseAntwort(Lauf& lauf) {
    try {
        lauf.antwort = json::JSONValue::parse(lauf.ausgabe);
    } catch (const std::exception&) {
    }
}

// Buffers sit above the descriptors. Text left in them before a swap would land in the capture,
// and text the run left there would reach the real stream after the swap back.
void alleStroemeLeeren() {
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    std::fflush(nullptr);
}

// One standard stream sent to an anonymous file while the run lasts.
class Mitschnitt {
public:
    // dup2 does not carry the close-on-exec flag over, so children of the run inherit the diverted
    // stream, while the memory file and the saved descriptor stay private. A constructor that
    // throws gets no destructor call, hence the explicit schliessen before the throw.
    explicit Mitschnitt(int strom)
        : strom_(strom) {
        datei_ = memfd_create("kelvocad-cli-mitschnitt", MFD_CLOEXEC);
        gesichert_ = fcntl(strom, F_DUPFD_CLOEXEC, 0);
        if (datei_ < 0 || gesichert_ < 0 || dup2(datei_, strom) < 0) {
            schliessen();
            throw std::runtime_error("Mitschnitt");
        }
    }
    ~Mitschnitt() { schliessen(); }
    Mitschnitt(const Mitschnitt&) = delete;
    Mitschnitt& operator=(const Mitschnitt&) = delete;

    // Writers must be flushed first. The stream shares its file offset with datei_, so pread reads
    // from 0 by its own position and needs no rewind. A second call finds datei_ at -1 and returns
    // an empty text.
    std::string ende() {
        std::string text;
        char puffer[4096];
        for (off_t stelle = 0;;) {
            const ssize_t n = pread(datei_, puffer, sizeof puffer, stelle);
            if (n <= 0) break;
            text.append(puffer, static_cast<std::size_t>(n));
            stelle += n;
        }
        schliessen();
        return text;
    }

private:
    // May run more than once: from ende, from a failed constructor and again from the destructor.
    // The -1 marks keep it from closing a descriptor number that has since been given to something
    // else.
    void schliessen() {
        if (gesichert_ >= 0) {
            dup2(gesichert_, strom_);
            close(gesichert_);
            gesichert_ = -1;
        }
        if (datei_ >= 0) {
            close(datei_);
            datei_ = -1;
        }
    }
    int strom_;
    int datei_ = -1;
    int gesichert_ = -1;
};

// Prozesszustand::signale uses the same positions, so index i means the same signal in both
// arrays.
constexpr std::array<int, 10> beobachteteSignale{SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,
                                                 SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2, SIGTSTP};

// What a process start gives every run afresh and an in-process run must therefore leave as it found.
struct Prozesszustand {
    std::filesystem::path ordner;
    std::vector<std::string> umgebung;
    std::string cGebietsschema;
    std::string cppGebietsschema;
    locale_t threadGebietsschema{};
    std::string maske;
    std::array<struct sigaction, beobachteteSignale.size()> signale{};
    sigset_t gesperrt{};

    static Prozesszustand jetzt() {
        Prozesszustand z;
        std::error_code fehler;
        // The error_code form gives an empty path instead of throwing when the current folder no
        // longer exists.
        z.ordner = std::filesystem::current_path(fehler);
        for (char** e = environ; e && *e; ++e)
            z.umgebung.emplace_back(*e);
        // Sorted, so that a variable removed and set again at another place in environ is not
        // taken for a change.
        std::sort(z.umgebung.begin(), z.umgebung.end());
        // A null name only asks for the locale. The text is copied at once because a later
        // setlocale call may overwrite it.
        z.cGebietsschema = std::setlocale(LC_ALL, nullptr);
        z.cppGebietsschema = std::locale().name();
        z.threadGebietsschema = uselocale(static_cast<locale_t>(nullptr));
        // Read, not set and put back: other threads may create files meanwhile.
        std::ifstream status("/proc/self/status");
        for (std::string zeile; std::getline(status, zeile);)
            if (zeile.starts_with("Umask:")) z.maske = zeile;
        for (std::size_t i = 0; i < beobachteteSignale.size(); ++i)
            sigaction(beobachteteSignale[i], nullptr, &z.signale[i]);
        // With a null set this reads the mask and changes nothing. The mask belongs to the calling
        // thread alone.
        pthread_sigmask(SIG_BLOCK, nullptr, &z.gesperrt);
        return z;
    }

    // What differs from `vorher`, each put back as it was.
    std::vector<std::string> zuruecksetzen(const Prozesszustand& vorher) const {
        // This object is the state after the run, `vorher` the one before it. An empty result
        // means the run left nothing changed.
        std::vector<std::string> anders;
        if (ordner != vorher.ordner) {
            anders.push_back("current folder " + ordner.string());
            std::filesystem::current_path(vorher.ordner);
        }
        if (umgebung != vorher.umgebung) {
            anders.push_back("environment");
            // Removing everything first also drops variables the run added. Writing back only the
            // old entries would leave those in place.
            for (const auto& eintrag : umgebung)
                ::unsetenv(eintrag.substr(0, eintrag.find('=')).c_str());
            for (const auto& eintrag : vorher.umgebung) {
                // Split at the first equals sign, so a value may hold more of them: "X=a=b"
                // becomes X with the value "a=b".
                const auto gleich = eintrag.find('=');
                ::setenv(eintrag.substr(0, gleich).c_str(), eintrag.substr(gleich + 1).c_str(), 1);
            }
        }
        if (cGebietsschema != vorher.cGebietsschema) {
            anders.push_back("C locale " + cGebietsschema);
            std::setlocale(LC_ALL, vorher.cGebietsschema.c_str());
        }
        if (cppGebietsschema != vorher.cppGebietsschema) {
            anders.push_back("global C++ locale " + cppGebietsschema);
            std::locale::global(std::locale(vorher.cppGebietsschema.c_str()));
        }
        if (threadGebietsschema != vorher.threadGebietsschema) {
            anders.push_back("thread locale");
            uselocale(vorher.threadGebietsschema);
        }
        if (maske != vorher.maske) {
            anders.push_back("umask");
            // "Umask:" has six characters, strtoul skips the tab after it, and base 8 reads "0022"
            // as octal 22, which is 18.
            umask(static_cast<mode_t>(std::strtoul(vorher.maske.substr(6).c_str(), nullptr, 8)));
        }
        for (std::size_t i = 0; i < signale.size(); ++i) {
            const auto& a = signale[i];
            const auto& b = vorher.signale[i];
            // Flags are left out: putting the old action back adds the C library's restorer flag.
            if (reinterpret_cast<void*>(a.sa_handler) != reinterpret_cast<void*>(b.sa_handler)) {
                anders.push_back("handling of signal " + std::to_string(beobachteteSignale[i]));
                sigaction(beobachteteSignale[i], &b, nullptr);
            }
        }
        // One differing signal is enough: SIG_SETMASK puts the whole mask back, so the loop can
        // stop there.
        for (int s = 1; s < NSIG; ++s)
            if (sigismember(&gesperrt, s) != sigismember(&vorher.gesperrt, s)) {
                anders.push_back("blocked signals");
                pthread_sigmask(SIG_SETMASK, &vorher.gesperrt, nullptr);
                break;
            }
        return anders;
    }
};

std::atomic<bool> imLauf{false};

} // namespace

Lauf starte(const std::vector<std::string>& argumente) {
    // exchange sets the flag and returns its old value in one step, so two threads cannot both get
    // through. The throw comes before `frei` exists, so a refused call does not clear the flag of
    // the run in progress.
    if (imLauf.exchange(true)) throw std::logic_error("in-process runs take turns; use starteProzess");
    struct Frei {
        ~Frei() { imLauf = false; }
    } frei;

    // The documents the run locks, to see afterwards whether it met another holder.
    std::vector<std::filesystem::path> gesichert;
    // This Runner is built only to ask for the documents. If it throws, the list stays empty and
    // the real run below still goes ahead.
    try {
        gesichert = Runner(argumente, Anschluesse{}).zuSicherndeDokumente();
    } catch (const std::exception&) {
    }
    // Drops what an earlier run left, so that a holder found after the run belongs to this one.
    Runner::sperrInhaber().reset();
    // A process starts in the system's language with no text lookup built; some commands set their own.
    ui::L10n::setOverrideLanguage(ui::AppLanguage::system);

    // Taken after the resets above, so these do not count as changes made by the run.
    const Prozesszustand vorher = Prozesszustand::jetzt();
    alleStroemeLeeren();
    Programmlauf ergebnis;
    std::string aus, err;
    {
        // If the second capture cannot be set up, the first one is destroyed and gives standard
        // output back.
        Mitschnitt ausMitschnitt(1), errMitschnitt(2);
        // Wired as the program's entry wires them.
        static const cad::CADPlanExportRenderer planRenderer{};
        cad::CADMaterialKatalog::alsStandardAnbinden();
        ergebnis = programmlauf(argumente, {.planRenderer = &planRenderer});
        // Must come before both ende calls, or buffered text would be missing from the results and
        // appear on the test's own streams.
        alleStroemeLeeren();
        err = errMitschnitt.ende();
        aus = ausMitschnitt.ende();
    }
    const auto anders = Prozesszustand::jetzt().zuruecksetzen(vorher);

    Lauf lauf;
    lauf.ausgabe = aus;
    lauf.fehler = err;
    // The answer text comes from ausgabe and goes behind whatever the run printed itself, so stray
    // output in front can make the JSON unreadable. Without an answer the error goes to standard
    // error with status 1.
    if (ergebnis.antwort) {
        const Ausgabe a = ausgabe(*ergebnis.antwort);
        lauf.ausgabe += a.text;
        lauf.status = a.status;
    } else {
        lauf.fehler += ergebnis.fehler + "\n";
        lauf.status = 1;
    }
    parseAntwort(lauf);

    const std::string wort = argumente.empty() ? "(none)" : argumente.front();
    for (const auto& was : anders)
        ADD_FAILURE() << "the in-process run of '" << wort << "' changed the " << was
                      << "; it is put back, but the program must leave it alone";
    // Either sign is enough: a lock holder recorded by the Runner, or one of the documents marked
    // read-only in the shared lock table.
    bool fremd = Runner::sperrInhaber().has_value();
    for (const auto& url : gesichert)
        if (const auto b = ui::KelvoDokumentSperre::shared().blockade(url);
            b && b->art == ui::KelvoDokumentSperre::Blockade::Art::schreibgeschuetzt)
            fremd = true;
    if (fremd)
        ADD_FAILURE() << "the in-process run of '" << wort
                      << "' met a live lock holder; its read-only mark would outlive the run, so such a "
                         "case needs starteProzess";
    return lauf;
}

Lauf starteProzess(const std::vector<std::string>& argumente) {
    int aus[2], err[2];
    // Close-on-exec keeps the original pipe ends out of the child. The copies that the file
    // actions make on 1 and 2 lack the flag and survive the exec.
    if (pipe2(aus, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    // posix_spawn shares the address space until exec: fork would copy the page tables of this large
    // sanitizer process.
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, aus[1], 1);
    posix_spawn_file_actions_adddup2(&aktionen, err[1], 2);
    // The entries point into `argumente`, which outlives the call. The list must end with a null
    // pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(KELVOCAD_CLI_PFAD));
    for (const auto& a : argumente)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int fehler = posix_spawn(&pid, KELVOCAD_CLI_PFAD, &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    // The parent has to give up its write ends, or the pipes would never report their end and the
    // loop below would not finish.
    close(aus[1]);
    close(err[1]);
    if (fehler != 0) {
        close(aus[0]);
        close(err[0]);
        throw std::runtime_error("posix_spawn");
    }
    Lauf lauf;
    pollfd fds[2] = {{aus[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* ziele[2] = {&lauf.ausgabe, &lauf.fehler};
    int offen = 2;
    // Both pipes are served as data arrives. Reading one to its end first could hang, with the
    // child blocked on the other pipe once that is full.
    while (offen > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            // poll skips entries with a negative descriptor, which is how a finished pipe drops
            // out. POLLHUP must be accepted too: a pipe closed with no data left may report only
            // that, and the read then returns 0.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char puffer[4096];
            const ssize_t n = read(fds[i].fd, puffer, sizeof puffer);
            if (n > 0) {
                ziele[i]->append(puffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --offen;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no normal exit can produce since exit codes run
    // from 0 to 255.
    lauf.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    parseAntwort(lauf);
    return lauf;
}

// A file that cannot be opened gives an empty text, the same as an empty file.
std::string dateiInhalt(const std::filesystem::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

std::string kleinesPNG() {
    static const unsigned char png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
        0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01,
        0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // The length is passed explicitly because the image holds zero bytes, which would end a C
    // string early.
    return std::string(reinterpret_cast<const char*>(png), sizeof png);
}

// Replaces existing content. The stream closes on return, so a command started afterwards sees the
// written file.
void schreibeDatei(const std::filesystem::path& pfad, const std::string& inhalt) {
    std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
    datei << inhalt;
}

} // namespace kelvo::cli::test
