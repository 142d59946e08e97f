// Linked into every test program: a test case still running after KELVO_TEST_FRIST seconds (600 unless
// set, 0 for no limit) is hung, not slow. It is ended with its name and, where gdb is installed, every
// thread's stack on standard error, instead of holding its whole program until ctest's limit ends it
// without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Filled before the alarm is set: the handler only writes what is already there.
char meldung[512];
std::size_t meldungLaenge = 0;
char prozessNummer[24];

// 0 switches the watchdog off; anything but whole seconds is refused rather than taken for the default.
unsigned frist() {
    const char* wert = std::getenv("KELVO_TEST_FRIST");
    if (!wert || !*wert) return 600;
    char* ende = nullptr;
    const unsigned long s = std::strtoul(wert, &ende, 10);
    if (*wert < '0' || *wert > '9' || *ende != '\0' || s > 86400) {
        std::fprintf(stderr, "KELVO_TEST_FRIST=%s: not a number of seconds from 0 to 86400\n", wert);
        std::exit(2);
    }
    return static_cast<unsigned>(s);
}

void abgelaufen(int) {
    [[maybe_unused]] const auto geschrieben = ::write(STDERR_FILENO, meldung, meldungLaenge);
    // gdb runs as this process's child, which a restricted ptrace setting lets attach only when asked.
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    // The system call itself: a sanitizer's fork takes its allocator's locks, which the interrupted
    // thread may hold.
    const auto kind = static_cast<pid_t>(::syscall(SYS_fork));
    if (kind == 0) {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        ::execlp("gdb", "gdb", "-q", "-batch", "-p", prozessNummer, "-ex", "thread apply all bt 40",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (kind > 0) {
        int status = 0;
        ::waitpid(kind, &status, 0);
    }
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

class Waechter : public ::testing::EmptyTestEventListener {
public:
    explicit Waechter(unsigned sekunden)
        : sekunden_(sekunden) {}

    void OnTestStart(const ::testing::TestInfo& test) override {
        const int n = std::snprintf(meldung, sizeof meldung, "\n%s.%s still running after %u s: ended\n",
                                    test.test_suite_name(), test.name(), sekunden_);
        meldungLaenge = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof meldung - 1);
        ::alarm(sekunden_);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { ::alarm(0); }

private:
    unsigned sekunden_;
};

[[maybe_unused]] const bool angemeldet = [] {
    const unsigned sekunden = frist();
    if (sekunden == 0) return false;
    std::snprintf(prozessNummer, sizeof prozessNummer, "%d", static_cast<int>(::getpid()));
    struct sigaction aktion {};
    aktion.sa_handler = abgelaufen;
    sigemptyset(&aktion.sa_mask);
    ::sigaction(SIGALRM, &aktion, nullptr);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Waechter(sekunden));
    return true;
}();

} // namespace
