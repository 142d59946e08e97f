// The crash paths run in forked children: installing replaces the test program's own handlers.
#include "KelvoDiagnosticsKit/CrashLog.hpp"
#include "KelvoDiagnosticsKit/CrashSignalPath.hpp"
#include "KelvoDiagnosticsKit/tests/DiagnosticsTestSupport.hpp"

#include <atomic>
#include <barrier>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace kelvo::diagnostics;
using namespace kelvo::diagnostics::testing;
namespace fs = std::filesystem;

// The protocol-log file is always named, also when there is none.
template <typename L>
concept InstallsWithConfigurationAlone = requires(L& log, const DiagnosticsConfiguration& c) {
    log.install(c);
};
static_assert(!InstallsWithConfigurationAlone<CrashLog>);

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitizerKeepsSignals = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitizerKeepsSignals = true;
#else
constexpr bool sanitizerKeepsSignals = false;
#endif
#else
constexpr bool sanitizerKeepsSignals = false;
#endif

// Runs `body` in a child process and returns its wait status; a body that returns exits with 0.
int runInChild(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

pid_t runInChildNoWait(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    return pid;
}

// The child's wait status, or none (the child killed) when it has not ended within `limit`.
std::optional<int> waitFor(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

// Bytes of address space the process holds now.
std::size_t addressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

[[noreturn]] void touchProtectedPage() {
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
    std::abort(); // not reached
}

DiagnosticsConfiguration crashConfig(const fs::path& dir, std::string appID = "KelvoCAD") {
    // The switch is off: the crash log records all the same.
    return DiagnosticsConfiguration(std::move(appID), "3.1", false, dir,
                                    DiagnosticsConfiguration::standardMaxFileSize,
                                    DiagnosticsConfiguration::standardMaxFiles);
}

std::vector<std::string> strings(const kelvo::json::JSONValue* array) {
    std::vector<std::string> out;
    if (array == nullptr || array->asArray() == nullptr) return {"<not an array>"};
    for (const auto& item : *array->asArray())
        out.push_back(item.asString() ? item.asString()->str() : "<not a string>");
    return out;
}

const std::vector<std::string> entryKeys = {"timestamp", "app",    "version",     "type",
                                            "name",      "reason", "stackFrames", "protocolContext"};

} // namespace

TEST(CrashLog, FatalSignalLeavesOneValidLineAndStillKills) {
    struct Case {
        int signal;
        const char* name;
        std::function<void()> crash;
    };
    const Case cases[] = {
        {SIGSEGV, "SIGSEGV", touchProtectedPage},    {SIGABRT, "SIGABRT", [] { std::abort(); }},
        {SIGFPE, "SIGFPE", [] { ::raise(SIGFPE); }}, {SIGILL, "SIGILL", [] { ::raise(SIGILL); }},
        {SIGBUS, "SIGBUS", [] { ::raise(SIGBUS); }}, {SIGTRAP, "SIGTRAP", [] { ::raise(SIGTRAP); }},
    };
    std::string keptBySanitizer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir temp;
        writeFile(temp.path() / "kelvo.protocol.log", "first\nsecond\t\"quoted\"\\\ncrlf\r\n");
        const int status = runInChild([&] {
            CrashLog::shared().install(crashConfig(temp.path(), "Kel\"vo\\CAD"), std::nullopt);
            c.crash();
        });
        if (sanitizerKeepsSignals && WIFEXITED(status)) {
            // AddressSanitizer run with allow_user_segv_handler=0 keeps SIGSEGV, SIGBUS and SIGFPE for
            // itself.
            keptBySanitizer += std::string(" ") + c.name;
            continue;
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);

        const auto lines = readLines(temp.path() / "kelvo.crash.log");
        ASSERT_EQ(lines.size(), 1u);
        const auto entry = parseObject(lines[0]);
        EXPECT_EQ(entry.keys(), entryKeys);
        EXPECT_EQ(member(entry, "app"), "Kel\"vo\\CAD");
        EXPECT_EQ(member(entry, "version"), "3.1");
        EXPECT_EQ(member(entry, "type"), "signal");
        EXPECT_EQ(member(entry, "name"), c.name);
        EXPECT_EQ(member(entry, "reason"), "fatal signal");
        EXPECT_EQ(strings(entry.get("stackFrames")), std::vector<std::string>{});
        EXPECT_EQ(strings(entry.get("protocolContext")),
                  (std::vector<std::string>{"first", "second\t\"quoted\"\\", "crlf", ""}))
            << "carriage returns are dropped";
        if (haveJq()) {
            EXPECT_EQ(runJq(".name", temp.path() / "kelvo.crash.log"), "\"" + std::string(c.name) + "\"\n");
        }
    }
    if (!keptBySanitizer.empty())
        GTEST_SKIP() << "handled by the sanitizer in this build:" << keptBySanitizer;
}

TEST(CrashLog, UncaughtExceptionIsRecordedBeforeTheAbort) {
    TempDir temp;
    writeFile(temp.path() / "kelvo.protocol.log", "context line\n");
    const int status = runInChild([&] {
        CrashLog::shared().install(crashConfig(temp.path()), std::nullopt);
        std::thread([] { throw std::runtime_error("Wand ohne Geschoss"); }).join();
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);

    const auto lines = readLines(temp.path() / "kelvo.crash.log");
    ASSERT_EQ(lines.size(), 2u);
    const auto exception = parseObject(lines[0]);
    EXPECT_EQ(exception.keys(), entryKeys);
    EXPECT_EQ(member(exception, "type"), "exception");
    EXPECT_EQ(member(exception, "name"), "std::runtime_error");
    EXPECT_EQ(member(exception, "reason"), "Wand ohne Geschoss");
    const auto frames = strings(exception.get("stackFrames"));
    EXPECT_GE(frames.size(), 1u);
    EXPECT_LE(frames.size(), 20u);
    EXPECT_EQ(strings(exception.get("protocolContext")), (std::vector<std::string>{"context line", ""}));
    const auto abort = parseObject(lines[1]);
    EXPECT_EQ(member(abort, "type"), "signal");
    EXPECT_EQ(member(abort, "name"), "SIGABRT");
    if (haveJq()) {
        EXPECT_EQ(runJq(".type", temp.path() / "kelvo.crash.log"), "\"exception\"\n\"signal\"\n");
    }
}

// An exception that escapes while `install` holds its lock (here: out of memory copying a second
// configuration) is still recorded with the first one: the hook takes no lock.
TEST(CrashLog, ExceptionInsideInstallIsStillRecorded) {
    if (sanitizerKeepsSignals) GTEST_SKIP() << "an address-space limit breaks the sanitizer's shadow memory";
    TempDir temp;
    const pid_t pid = runInChildNoWait([&] {
        CrashLog::shared().install(crashConfig(temp.path()), std::nullopt);
        const auto huge = crashConfig(temp.path() / "second", std::string(std::size_t{64} << 20, 'x'));
        std::barrier ready(2);
        std::thread installer([&] {
            std::free(std::malloc(64)); // the thread's heap exists before the limit
            ready.arrive_and_wait();
            ready.arrive_and_wait();
            CrashLog::shared().install(huge, std::nullopt); // no handler: terminates where it throws
        });
        ready.arrive_and_wait();
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = addressSpaceInUse() + (std::size_t{32} << 20);
        ::setrlimit(RLIMIT_AS, &limit);
        ready.arrive_and_wait();
        installer.join();
    });
    // A child that waits for the lock for ever is stopped after a generous while.
    const auto status = waitFor(pid, std::chrono::seconds(60));
    ASSERT_TRUE(status.has_value()) << "the exception hook waited for the install lock";
    ASSERT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), SIGABRT);
    const auto lines = readLines(temp.path() / "kelvo.crash.log");
    ASSERT_EQ(lines.size(), 2u);
    const auto exception = parseObject(lines[0]);
    EXPECT_EQ(member(exception, "name"), "std::bad_alloc");
    EXPECT_EQ(member(exception, "app"), "KelvoCAD");
    EXPECT_EQ(member(parseObject(lines[1]), "name"), "SIGABRT");
}

TEST(CrashLog, MissingFolderWritesNothingButStillKills) {
    TempDir temp;
    const fs::path dir = temp.path() / "never" / "created";
    const int status = runInChild([&] {
        CrashLog::shared().install(crashConfig(dir), std::nullopt);
        touchProtectedPage();
    });
    if (sanitizerKeepsSignals && WIFEXITED(status)) GTEST_SKIP() << "SIGSEGV is handled by the sanitizer";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_FALSE(fs::exists(temp.path() / "never"));
}

TEST(CrashLog, TwoFaultingThreadsGiveOneLine) {
    TempDir temp;
    const int status = runInChild([&] {
        CrashLog::shared().install(crashConfig(temp.path()), std::nullopt);
        void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        std::barrier start(2);
        auto fault = [&] {
            start.arrive_and_wait();
            *static_cast<volatile int*>(page) = 1;
        };
        std::thread a(fault), b(fault);
        a.join();
        b.join();
    });
    if (sanitizerKeepsSignals && WIFEXITED(status)) GTEST_SKIP() << "SIGSEGV is handled by the sanitizer";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const auto lines = readLines(temp.path() / "kelvo.crash.log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(member(parseObject(lines[0]), "name"), "SIGSEGV");
}

TEST(CrashLog, BothPathsQuoteTheSameProtocolTail) {
    TempDir temp;
    // Larger than the signal path reads, so it has to find whole lines inside the tail.
    std::string protocol;
    for (int i = 0; i < 3000; ++i)
        protocol += "line " + std::to_string(i) + std::string(60, '.') + "\n";
    writeFile(temp.path() / "kelvo.protocol.log", protocol);

    std::vector<std::string> frames;
    for (int i = 0; i < 35; ++i)
        frames.push_back("frame " + std::to_string(i));
    const int status = runInChild([&] {
        CrashLog::shared().install(crashConfig(temp.path()), std::nullopt);
        CrashLog::shared().record("exception", "NSRangeException", std::string(3000, 'r'), frames);
        CrashLog::shared().record("exception", "Short", "", {frames.begin(), frames.begin() + 5});
        std::abort();
    });
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto lines = readLines(temp.path() / "kelvo.crash.log");
    ASSERT_EQ(lines.size(), 3u);
    const auto first = parseObject(lines[0]);
    EXPECT_EQ(member(first, "reason"), std::string(2048, 'r'));
    const auto recordedFrames = strings(first.get("stackFrames"));
    EXPECT_EQ(recordedFrames, std::vector<std::string>(frames.begin(), frames.begin() + 20));
    EXPECT_EQ(strings(parseObject(lines[1]).get("stackFrames")).size(), 5u);

    const auto context = strings(first.get("protocolContext"));
    ASSERT_EQ(context.size(), 50u);
    EXPECT_EQ(context.front(), "line 2951" + std::string(60, '.'));
    EXPECT_EQ(context.back(), "");
    EXPECT_EQ(strings(parseObject(lines[2]).get("protocolContext")), context);
}

// The signal path reads the protocol log whole, as the exception path does, however long its lines,
// and writes the app id whole however long it is.
TEST(CrashLog, SignalPathReadsTheWholeProtocolLog) {
    struct Case {
        const char* what;
        std::string protocol;
        std::size_t pieces;
    };
    std::string longLines;
    for (int i = 0; i < 60; ++i)
        longLines += "line " + std::to_string(i) + " \xC3\xA4" + std::string(3000, '\t') + "\n";
    std::string badAtTheStart = "\xFF\n";
    for (int i = 0; i < 3000; ++i)
        badAtTheStart += "line " + std::to_string(i) + "\n";
    const Case cases[] = {{"last 50 lines beyond every buffer", longLines, 50},
                          {"invalid byte far before the last lines", badAtTheStart, 0}};
    const std::string appID = "Kelvo\"CAD\\" + std::string(700, 'a');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        writeFile(temp.path() / "kelvo.protocol.log", c.protocol);
        const int status = runInChild([&] {
            CrashLog::shared().install(crashConfig(temp.path(), appID), std::nullopt);
            CrashLog::shared().record("exception", "E", "r", {});
            std::abort();
        });
        ASSERT_TRUE(WIFSIGNALED(status));
        const auto lines = readLines(temp.path() / "kelvo.crash.log");
        ASSERT_EQ(lines.size(), 2u);
        const auto exception = parseObject(lines[0]);
        const auto signal = parseObject(lines[1]);
        EXPECT_EQ(member(signal, "app"), appID);
        const auto context = strings(exception.get("protocolContext"));
        EXPECT_EQ(context.size(), c.pieces);
        EXPECT_EQ(strings(signal.get("protocolContext")), context);
    }
}

TEST(CrashLog, ProtocolLogOfInvalidUTF8GivesNoContextOnEitherPath) {
    TempDir temp;
    writeFile(temp.path() / "kelvo.protocol.log", "good\nbad\xFF\n");
    EXPECT_EQ(CrashLog::lastLines(temp.path() / "kelvo.protocol.log", 50), std::vector<std::string>{});
    const int status = runInChild([&] {
        CrashLog::shared().install(crashConfig(temp.path()), std::nullopt);
        CrashLog::shared().record("exception", "E", "r", {});
        std::abort();
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto lines = readLines(temp.path() / "kelvo.crash.log");
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_EQ(strings(parseObject(line).get("protocolContext")), std::vector<std::string>{}) << line;
}

TEST(CrashLog, SignalPathQuotesTheProtocolLogOfTheLogFolder) {
    TempDir temp;
    writeFile(temp.path() / "kelvo.protocol.log", "folder\n");
    writeFile(temp.path() / "other.log", "given\n");
    const int status = runInChild([&] {
        CrashLog::shared().install(crashConfig(temp.path()), temp.path() / "other.log");
        CrashLog::shared().record("exception", "E", "r", {});
        std::abort();
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto lines = readLines(temp.path() / "kelvo.crash.log");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(strings(parseObject(lines[0]).get("protocolContext")), (std::vector<std::string>{"given", ""}));
    EXPECT_EQ(strings(parseObject(lines[1]).get("protocolContext")),
              (std::vector<std::string>{"folder", ""}));
}

TEST(CrashLog, LastLinesKeepsEmptyPieces) {
    TempDir temp;
    EXPECT_FALSE(CrashLog::lastLines(temp.path() / "missing.log", 50));
    writeFile(temp.path() / "p.log", "a\nb\nc\n");
    EXPECT_EQ(CrashLog::lastLines(temp.path() / "p.log", 50), (std::vector<std::string>{"a", "b", "c", ""}));
    EXPECT_EQ(CrashLog::lastLines(temp.path() / "p.log", 2), (std::vector<std::string>{"c", ""}));
    writeFile(temp.path() / "p.log", "");
    EXPECT_EQ(CrashLog::lastLines(temp.path() / "p.log", 50), std::vector<std::string>{});
}

TEST(CrashLog, SignalPathEscapingIsValidJSON) {
    std::string input = "q\" b\\ nl\n cr\r tab\t bell\x07 del\x7f bad\xC0\xAF trunc\xE2\x82";
    input.push_back('\0');
    std::string out(input.size() * 6, '\0');
    out.resize(CrashSignalPath::escape(input.data(), input.size(), out.data()));
    EXPECT_EQ(out, "q\\\" b\\\\ nl\\n cr tab\\u0009 bell\\u0007 del\x7f bad\xEF\xBF\xBD\xEF\xBF\xBD "
                   "trunc\xEF\xBF\xBD\\u0000");
    const auto parsed = kelvo::json::JSONValue::parse("\"" + out + "\"");
    ASSERT_TRUE(parsed.asString());
    EXPECT_EQ(parsed.asString()->substr(0, 16), "q\" b\\ nl\n cr tab");
}
