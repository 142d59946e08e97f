#include "KelvoPlatform/ChildProcess.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kelvo::platform {

namespace {

std::string startText(const std::string& program, int code) {
    return "cannot start " + program + ": " + std::strerror(code);
}

struct Pipe {
    int lesen = -1;
    int schreiben = -1;
    ~Pipe() {
        if (lesen >= 0) ::close(lesen);
        if (schreiben >= 0) ::close(schreiben);
    }
};

void oeffne(Pipe& p, const std::string& program) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw ChildProcessError(ChildProcessError::Kind::startFailed, program, errno);
    p.lesen = fds[0];
    p.schreiben = fds[1];
    ::fcntl(p.lesen, F_SETFL, ::fcntl(p.lesen, F_GETFL) | O_NONBLOCK);
}

// Whole lines out of the pieces read, each at most `hoechstens` bytes: beyond that a line's bytes are
// dropped until its line feed.
class Zeilen {
public:
    Zeilen(const std::function<void(std::string_view)>& ziel, std::size_t hoechstens)
        : ziel_(ziel)
        , hoechstens_(std::max<std::size_t>(hoechstens, 1)) {}
    void an(std::string_view teil) {
        if (!ziel_) return;
        while (!teil.empty()) {
            const std::size_t nl = teil.find('\n');
            const std::string_view stueck = teil.substr(0, nl);
            if (rest_.size() < hoechstens_) rest_.append(stueck.substr(0, hoechstens_ - rest_.size()));
            if (nl == std::string_view::npos) return;
            ziel_(rest_);
            rest_.clear();
            teil.remove_prefix(nl + 1);
        }
    }
    void ende() {
        if (ziel_ && !rest_.empty()) ziel_(rest_);
        rest_.clear();
    }

private:
    const std::function<void(std::string_view)>& ziel_;
    std::size_t hoechstens_;
    std::string rest_;
};

// A stream's text, keeping its last `hoechstens` bytes; trimmed only when it holds twice that, so
// that a long output is not moved at every read.
struct Gesammelt {
    std::string& text;
    bool& abgeschnitten;
    std::size_t hoechstens;
    void an(std::string_view teil) {
        text.append(teil);
        if (text.size() > 2 * hoechstens) kuerze();
    }
    void kuerze() {
        if (text.size() <= hoechstens) return;
        text.erase(0, text.size() - hoechstens);
        abgeschnitten = true;
    }
};

// Reads what the pipe holds now; false once it reached its end or failed.
bool lies(int& fd, Gesammelt& ziel, Zeilen* zeilen) {
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n > 0) {
            ziel.an(std::string_view(puffer, static_cast<std::size_t>(n)));
            if (zeilen) zeilen->an(std::string_view(puffer, static_cast<std::size_t>(n)));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        ::close(fd);
        fd = -1;
        return false;
    }
}

// The parent reads the reason from the pipe; exec closes it on success.
[[noreturn]] void kindScheitert(int melden, int code) {
    [[maybe_unused]] const ssize_t n = ::write(melden, &code, sizeof code);
    ::_exit(127);
}

// Between fork and exec the child may only make system calls: another thread of this process may hold
// any lock of the C library.
[[noreturn]] void imKind(const ChildProcessOptions& o, char* const* argv, char* const* envp, const Pipe& aus,
                         const Pipe& err, int melden, const sigset_t& maske, pid_t eltern) {
    const auto scheitern = [melden](int code) { kindScheitert(melden, code); };
    // The child must not outlive this process: a killed caller would leave it working on for nobody.
    // The signal follows the thread that forks, which waits for the child's end in any case.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) scheitern(errno);
    // The parent may have died before the line above; then no signal comes.
    if (::getppid() != eltern) ::_exit(127);
    // Its own process group, so cancelling also ends what the child started.
    if (::setpgid(0, 0) != 0) scheitern(errno);
    // Handlers of this process make no sense in the child; what it ignores stays ignored, as before.
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction jetzt {};
        if (::sigaction(sig, nullptr, &jetzt) != 0 || jetzt.sa_handler == SIG_IGN ||
            jetzt.sa_handler == SIG_DFL)
            continue;
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        ::sigaction(sig, &standard, nullptr);
    }
    ::sigprocmask(SIG_SETMASK, &maske, nullptr);
    // A descriptor already in its place keeps its close-on-exec flag through dup2: it is cleared instead.
    const auto setze = [&](int fd, int ziel) {
        if (fd == ziel ? ::fcntl(ziel, F_SETFD, 0) != 0 : ::dup2(fd, ziel) < 0) scheitern(errno);
    };
    const int leer = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (leer < 0) scheitern(errno);
    setze(leer, 0);
    setze(aus.schreiben, 1);
    setze(err.schreiben, 2);
    if (o.workingDirectory && ::chdir(o.workingDirectory->c_str()) != 0) scheitern(errno);
    ::execve(o.program.c_str(), argv, envp);
    kindScheitert(melden, errno);
}

// Starts the child; throws startFailed with the reason the child could not be started or run.
pid_t starte(const ChildProcessOptions& o, char* const* argv, char* const* envp, const Pipe& aus,
             const Pipe& err) {
    Pipe melder;
    oeffne(melder, o.program);
    ::fcntl(melder.lesen, F_SETFL, ::fcntl(melder.lesen, F_GETFL) & ~O_NONBLOCK);
    const pid_t eltern = ::getpid();
    // No signal handler of this process may run in the child before exec.
    sigset_t alle, vorher;
    sigfillset(&alle);
    ::pthread_sigmask(SIG_SETMASK, &alle, &vorher);
    const pid_t pid = ::fork();
    if (pid == 0) imKind(o, argv, envp, aus, err, melder.schreiben, vorher, eltern);
    const int forkFehler = errno;
    ::pthread_sigmask(SIG_SETMASK, &vorher, nullptr);
    if (pid < 0) throw ChildProcessError(ChildProcessError::Kind::startFailed, o.program, forkFehler);
    // Also here, so that a cancel right after the start reaches the group.
    ::setpgid(pid, pid);
    ::close(melder.schreiben);
    melder.schreiben = -1;
    int code = 0;
    ssize_t n;
    do {
        n = ::read(melder.lesen, &code, sizeof code);
    } while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(sizeof code)) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        throw ChildProcessError(ChildProcessError::Kind::startFailed, o.program, code);
    }
    return pid;
}

} // namespace

ChildProcessError::ChildProcessError(Kind k, const std::string& program, int code)
    : KelvoError("ChildProcess", k, startText(program, code), program)
    , kind(k)
    , errnoCode(code) {}

std::map<std::string, std::string> currentEnvironment() {
    std::map<std::string, std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string_view eintrag(*e);
        const auto gleich = eintrag.find('=');
        if (gleich == std::string_view::npos || gleich == 0) continue;
        env.emplace(std::string(eintrag.substr(0, gleich)), std::string(eintrag.substr(gleich + 1)));
    }
    return env;
}

bool isExecutableFile(const std::filesystem::path& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // access() answers yes to root for any file; an execute bit must be set as well.
    return (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 && ::access(path.c_str(), X_OK) == 0;
}

ChildProcessResult runChildProcess(const ChildProcessOptions& o) {
    using Uhr = std::chrono::steady_clock;
    Pipe aus, err;
    oeffne(aus, o.program);
    oeffne(err, o.program);

    std::vector<std::string> argTexte;
    argTexte.push_back(o.program);
    argTexte.insert(argTexte.end(), o.arguments.begin(), o.arguments.end());
    std::vector<char*> argv;
    for (auto& a : argTexte)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envTexte;
    std::vector<char*> envp;
    if (o.environment) {
        for (const auto& [k, v] : *o.environment)
            envTexte.push_back(k + "=" + v);
        for (auto& e : envTexte)
            envp.push_back(e.data());
        envp.push_back(nullptr);
    }

    const pid_t pid = starte(o, argv.data(), o.environment ? envp.data() : environ, aus, err);
    ::close(aus.schreiben);
    aus.schreiben = -1;
    ::close(err.schreiben);
    err.schreiben = -1;
    if (o.onStart) o.onStart(pid);

    ChildProcessResult r;
    Zeilen zeilen(o.onStdoutLine, o.maxLineBytes);
    Gesammelt ausText{r.standardOutput, r.standardOutputCut, o.maxOutputBytes};
    Gesammelt errText{r.standardError, r.standardErrorCut, o.maxOutputBytes};
    bool beendet = false;
    int status = 0;
    auto naechsteFrage = Uhr::now() + o.pollInterval;
    // When SIGKILL follows a cancel's SIGTERM; never before a cancel. (An optional here trips GCC's
    // uninitialised-use warning once the start is inlined.)
    auto killZeit = Uhr::time_point::max();
    const auto ende = [&](int sig) {
        ::kill(-pid, sig);
        ::kill(pid, sig);
    };
    while (!beendet) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            beendet = true;
            break;
        }
        const auto jetzt = Uhr::now();
        if (o.cancelRequested && !r.cancelled && jetzt >= naechsteFrage) {
            naechsteFrage = jetzt + o.pollInterval;
            if (o.cancelRequested()) {
                r.cancelled = true;
                ende(SIGTERM);
                killZeit = jetzt + o.killGrace;
            }
        }
        if (jetzt >= killZeit) {
            ende(SIGKILL);
            killZeit = Uhr::time_point::max();
        }
        pollfd fds[2];
        int n = 0;
        if (aus.lesen >= 0) fds[n++] = {aus.lesen, POLLIN, 0};
        if (err.lesen >= 0) fds[n++] = {err.lesen, POLLIN, 0};
        // Short waits: the end of the child is noticed by polling waitpid, not by a signal handler.
        const int warte = n > 0 ? 20 : 10;
        if (::poll(fds, static_cast<nfds_t>(n), warte) > 0) {
            for (int i = 0; i < n; ++i) {
                if (!fds[i].revents) continue;
                if (fds[i].fd == aus.lesen)
                    lies(aus.lesen, ausText, &zeilen);
                else
                    lies(err.lesen, errText, nullptr);
            }
        }
    }
    // What the child wrote before it ended is still in the pipes; something it left running may keep
    // them open, so take only what is there now.
    if (aus.lesen >= 0) lies(aus.lesen, ausText, &zeilen);
    if (err.lesen >= 0) lies(err.lesen, errText, nullptr);
    zeilen.ende();
    ausText.kuerze();
    errText.kuerze();
    if (r.cancelled) ::kill(-pid, SIGKILL);
    if (WIFEXITED(status)) r.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

} // namespace kelvo::platform
