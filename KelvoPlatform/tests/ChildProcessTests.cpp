#include "KelvoPlatform/ChildProcess.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvo::platform;

namespace {

ChildProcessOptions shell(std::string skript) {
    ChildProcessOptions o;
    o.program = "/bin/sh";
    o.arguments = {"-c", std::move(skript)};
    return o;
}

} // namespace

TEST(ChildProcess, ZeilenUeberLesegrenzenWerdenZusammengesetzt) {
    auto o = shell("printf 'P 3 2'; sleep 0.2; printf '4\\nzwei\\n\\nrest'");
    std::vector<std::string> zeilen;
    o.onStdoutLine = [&](std::string_view z) { zeilen.emplace_back(z); };
    const auto r = runChildProcess(o);
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(r.standardOutput, "P 3 24\nzwei\n\nrest");
    EXPECT_EQ(zeilen, (std::vector<std::string>{"P 3 24", "zwei", "", "rest"}));
}

TEST(ChildProcess, StatusUndFehlerausgabe) {
    const auto r = runChildProcess(shell("printf x; printf y >&2; exit 2"));
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(r.standardOutput, "x");
    EXPECT_EQ(r.standardError, "y");
    EXPECT_FALSE(r.cancelled);
}

TEST(ChildProcess, GrosseAusgabeBlockiertNichtUndGehtNichtVerloren) {
    // Far more than a pipe holds, on both streams at once.
    const auto r =
        runChildProcess(shell("head -c 3000000 /dev/zero | tr '\\0' a; head -c 500000 /dev/zero >&2"));
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(r.standardOutput.size(), 3000000u);
    EXPECT_EQ(r.standardError.size(), 500000u);
}

// Output without a line feed, far beyond the bounds: the line comes cut to its bound, the collected
// text keeps its end, and both streams say so.
TEST(ChildProcess, UeberlangeAusgabeKostetNurIhreGrenzen) {
    auto o =
        shell("head -c 3000000 /dev/zero | tr '\\0' x; printf 'ENDE\\nkurz'; head -c 100000 /dev/zero >&2");
    o.maxLineBytes = 1000;
    o.maxOutputBytes = 4096;
    std::vector<std::string> zeilen;
    o.onStdoutLine = [&](std::string_view z) { zeilen.emplace_back(z); };
    const auto r = runChildProcess(o);
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(zeilen, (std::vector<std::string>{std::string(1000, 'x'), "kurz"}));
    EXPECT_EQ(r.standardOutput, std::string(4096 - 9, 'x') + "ENDE\nkurz");
    EXPECT_TRUE(r.standardOutputCut);
    EXPECT_EQ(r.standardError, std::string(4096, '\0'));
    EXPECT_TRUE(r.standardErrorCut);
    const auto kurz = runChildProcess(shell("printf 'a\\nb'"));
    EXPECT_FALSE(kurz.standardOutputCut);
    EXPECT_FALSE(kurz.standardErrorCut);
}

TEST(ChildProcess, AbbruchBeendetKindUndEnkelBinnenEinerSekunde) {
    // The shell ignores SIGTERM, so only the group kill after the grace period ends it; the grandchild
    // holds the pipes, so the call returning shows it ended as well.
    auto o = shell("trap '' TERM; sleep 30 & sleep 30; wait");
    int fragen = 0;
    pid_t gestartet = 0;
    o.onStart = [&](pid_t p) { gestartet = p; };
    o.cancelRequested = [&] { return ++fragen >= 1; };
    const auto r = runChildProcess(o);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.signal, SIGKILL);
    EXPECT_GT(gestartet, 0);
    EXPECT_EQ(fragen, 1);
    // The second comes from the defaults (first question plus grace), not from a clock here.
    EXPECT_LT(o.pollInterval + o.killGrace, std::chrono::seconds(1));
}

TEST(ChildProcess, OhneAbbruchfrageLaeuftDasKindZuEnde) {
    const auto r = runChildProcess(shell("sleep 0.3; echo fertig"));
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.standardOutput, "fertig\n");
}

TEST(ChildProcess, StartfehlerWirftOhneRueckruf) {
    ChildProcessOptions o;
    o.program = "/nicht/vorhanden/blender";
    bool gestartet = false;
    o.onStart = [&](pid_t) { gestartet = true; };
    try {
        runChildProcess(o);
        FAIL();
    } catch (const ChildProcessError& e) {
        EXPECT_EQ(e.kind, ChildProcessError::Kind::startFailed);
        EXPECT_EQ(e.errnoCode, ENOENT);
    }
    EXPECT_FALSE(gestartet);
}

TEST(ChildProcess, GenauDieGegebeneUmgebungUndOrdner) {
    ChildProcessOptions o;
    o.program = "/bin/sh";
    o.arguments = {"-c", "env; pwd"};
    o.environment = std::map<std::string, std::string>{{"KELVO_A", "1 2"}};
    o.workingDirectory = "/tmp";
    const auto r = runChildProcess(o);
    EXPECT_NE(r.standardOutput.find("KELVO_A=1 2\n"), std::string::npos);
    EXPECT_EQ(r.standardOutput.find("HOME="), std::string::npos);
    EXPECT_NE(r.standardOutput.find("/tmp\n"), std::string::npos);
}

TEST(ChildProcess, AusfuehrbareDatei) {
    EXPECT_TRUE(isExecutableFile("/bin/sh"));
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-kindprozess");
    const auto datei = ordner / "nicht-ausfuehrbar";
    std::FILE* f = std::fopen(datei.c_str(), "w");
    std::fclose(f);
    std::filesystem::permissions(datei,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(isExecutableFile(datei));
    EXPECT_FALSE(isExecutableFile("/tmp"));
    EXPECT_FALSE(isExecutableFile(""));
}

// A caller killed while its child runs takes the child with it. This test process adopts the orphan
// (subreaper), so its end and the signal that ended it can be waited for without any clock.
TEST(ChildProcess, KindEndetMitDemGetoetetenAufrufer) {
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-kindprozess");
    const std::string pidDatei = (ordner.path / "kind.pid").string();
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    struct Zurueck {
        ~Zurueck() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    } zurueck;
    const pid_t aufrufer = ::fork();
    ASSERT_GE(aufrufer, 0);
    if (aufrufer == 0) {
        try {
            runChildProcess(shell("echo $$ > '" + pidDatei + ".neu' && mv '" + pidDatei + ".neu' '" +
                                  pidDatei + "' && exec sleep 30"));
        } catch (...) {
        }
        ::_exit(0);
    }
    pid_t kind = 0;
    while (kind == 0) {
        if (std::FILE* f = std::fopen(pidDatei.c_str(), "r")) {
            if (std::fscanf(f, "%d", &kind) != 1) kind = 0;
            std::fclose(f);
        }
        if (kind != 0) break;
        int status = 0;
        if (::waitpid(aufrufer, &status, WNOHANG) == aufrufer)
            FAIL() << "the caller ended before its child ran";
        ::usleep(10000);
    }
    ::kill(aufrufer, SIGKILL);
    int status = 0;
    EXPECT_EQ(::waitpid(aufrufer, &status, 0), aufrufer);
    // Without the signal the child would sleep its 30 s to the end and exit normally.
    EXPECT_EQ(::waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFSIGNALED(status));
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }
}
