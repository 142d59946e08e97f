// Process helpers for the command-line tests.
#include "CLIHilfen.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvo::cli::test {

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

bool Lauf::ok() const {
    if (!antwort || !antwort->asObject()) return false;
    const auto* o = antwort->asObject()->get("ok");
    return o && o->boolValue().value_or(false);
}

Umgebungswert::Umgebungswert(std::string name, const std::string& wert)
    : name_(std::move(name)) {
    if (const char* vorher = std::getenv(name_.c_str())) alt_ = vorher;
    ::setenv(name_.c_str(), wert.c_str(), 1);
}

Umgebungswert::~Umgebungswert() {
    if (alt_)
        ::setenv(name_.c_str(), alt_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

Lauf starte(const std::vector<std::string>& argumente) {
    int aus[2], err[2];
    if (pipe2(aus, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    // posix_spawn shares the address space until exec: fork would copy the page tables of this large
    // sanitizer process for every one of the thousands of runs.
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, aus[1], 1);
    posix_spawn_file_actions_adddup2(&aktionen, err[1], 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(KELVOCAD_CLI_PFAD));
    for (const auto& a : argumente)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int fehler = posix_spawn(&pid, KELVOCAD_CLI_PFAD, &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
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
    while (offen > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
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
    lauf.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    try {
        lauf.antwort = json::JSONValue::parse(lauf.ausgabe);
    } catch (const std::exception&) {
    }
    return lauf;
}

TempOrdner::TempOrdner() {
    std::string muster = (std::filesystem::temp_directory_path() / "kelvocad-cli-test-XXXXXX").string();
    if (!mkdtemp(muster.data())) throw std::runtime_error("mkdtemp");
    pfad_ = muster;
}

TempOrdner::~TempOrdner() {
    std::error_code fehler;
    std::filesystem::remove_all(pfad_, fehler);
}

std::string dateiInhalt(const std::filesystem::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

void schreibeDatei(const std::filesystem::path& pfad, const std::string& inhalt) {
    std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
    datei << inhalt;
}

} // namespace kelvo::cli::test
