#include "KelvoPlatform/ChildProcess.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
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

    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&aktionen, aus.schreiben, 1);
    posix_spawn_file_actions_adddup2(&aktionen, err.schreiben, 2);
    if (o.workingDirectory) posix_spawn_file_actions_addchdir_np(&aktionen, o.workingDirectory->c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own process group, so cancelling also ends what the child started.
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t standard;
    sigemptyset(&standard);
    posix_spawnattr_setsigdefault(&attr, &standard);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, o.program.c_str(), &aktionen, &attr, argv.data(),
                                 o.environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&aktionen);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) throw ChildProcessError(ChildProcessError::Kind::startFailed, o.program, rc);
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
    std::optional<Uhr::time_point> killZeit;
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
        if (killZeit && jetzt >= *killZeit) {
            ende(SIGKILL);
            killZeit.reset();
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
