/*
 * Drives KelvoLog from configuration to the finished files: a test configures a log on a temporary
 * folder, writes entries and reads the JSON lines back from disk. What the log mirrors to the
 * system log is caught by a capture that the fixture installs before a test and removes after it,
 * so file and mirror can be compared. Entries are written only once a configuration is set and
 * switched on, and the tests rely on that order. Further tests cover rotation, parallel writers,
 * the configuration listener and the default folder.
 */
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoDiagnosticsKit/LogFile.hpp"
#include "KelvoDiagnosticsKit/tests/DiagnosticsTestSupport.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/SystemLog.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <regex>
#include <thread>
#include <type_traits>

using namespace kelvo::diagnostics;
using namespace kelvo::diagnostics::testing;
using kelvo::platform::SystemLog;
using kelvo::platform::SystemLogRecord;
using kelvo::platform::SystemLogType;
namespace fs = std::filesystem;

// A configuration always names its app, version, switch and folder.
static_assert(!std::is_default_constructible_v<DiagnosticsConfiguration>);
// The size limit and the number of files kept have no default either.
static_assert(!std::is_constructible_v<DiagnosticsConfiguration, std::string, std::string, bool,
                                       std::filesystem::path>);

namespace {

// GoogleTest builds a new fixture for every test, so the folder and the records start out empty.
class KelvoLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The capture holds a pointer to this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        SystemLog::setCaptureForTesting([this](const SystemLogRecord& r) {
            // The capture can run on several writer threads at once, as in the concurrency test,
            // and push_back on a shared vector needs the lock.
            std::lock_guard lock(recordsLock);
            records.push_back(r);
        });
    }
    void TearDown() override { SystemLog::setCaptureForTesting({}); }

    DiagnosticsConfiguration config(bool enabled = true, std::uint64_t maxFileSize = 1'048'576,
                                    std::int64_t maxFiles = 5) const {
        return DiagnosticsConfiguration("KelvoCAD", "1.2.3", enabled, logDir(), maxFileSize, maxFiles);
    }
    // The parents "a" and "b" do not exist either, so the first entry has to create the whole
    // chain, not just the last folder.
    fs::path logDir() const { return temp.path() / "a" / "b" / "KelvoCAD"; }
    fs::path logFile() const { return logDir() / "kelvo.log"; }

    TempDir temp;
    std::mutex recordsLock;
    std::vector<SystemLogRecord> records;
};

} // namespace

TEST_F(KelvoLogTest, SilentUntilConfiguredAndEnabled) {
    KelvoLog log;
    // Without a configuration there is nothing to switch on: the call leaves the log unconfigured
    // and the next entry is lost.
    log.updateEnabled(true);
    log.error("before configure");
    EXPECT_FALSE(log.currentConfiguration());

    log.configure(config(false));
    log.error("while off");
    // A log that is switched off leaves no trace at all: no folder on disk and no record in the
    // system log, for either of the two errors.
    EXPECT_FALSE(fs::exists(logDir()));
    EXPECT_TRUE(records.empty());

    log.updateEnabled(true);
    EXPECT_TRUE(log.currentConfiguration()->enabled);
    log.info("now on");
    EXPECT_EQ(readLines(logFile()).size(), 1u);
    log.updateEnabled(false);
    log.info("off again");
    // Still one line: switching off stops new entries but keeps the file already written.
    EXPECT_EQ(readLines(logFile()).size(), 1u);
}

TEST_F(KelvoLogTest, WritesOneCompactEntryAndMirrorsIt) {
    KelvoLog log;
    log.configure(config());
    // The keys are out of order and one of them is refused. File and mirror must both show a
    // before b and no email.
    log.action("Dokument gespeichert", {{"b", "2"}, {"a", "1"}, {"email", "x@y"}});
    log.warning("w");
    log.error("e");
    log.info("i");

    const auto lines = readLines(logFile());
    ASSERT_EQ(lines.size(), 4u);
    const auto entry = parseObject(lines[0]);
    EXPECT_EQ(entry.keys(),
              (std::vector<std::string>{"timestamp", "level", "message", "app", "version", "details"}));
    EXPECT_TRUE(
        std::regex_match(member(entry, "timestamp"), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
    EXPECT_EQ(member(entry, "level"), "action");
    EXPECT_EQ(member(entry, "message"), "Dokument gespeichert");
    EXPECT_EQ(member(entry, "app"), "KelvoCAD");
    EXPECT_EQ(member(entry, "version"), "1.2.3");
    EXPECT_EQ(entry.get("details")->asObject()->keys(), (std::vector<std::string>{"a", "b"}));
    // The search starts at "details" because the message before it contains a space of its own;
    // from there on, a space could only come from loose formatting.
    EXPECT_EQ(lines[0].find(' ', lines[0].find("\"details\"")), std::string::npos) << "compact form";

    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].subsystem, "com.kelvocreative.kelvocad");
    EXPECT_EQ(records[0].category, "diagnostics");
    EXPECT_EQ(records[0].message, "[action] Dokument gespeichert {a=1 b=2}");
    EXPECT_EQ(records[0].type, SystemLogType::standard);
    // Warnings and errors share one system log type; only the "[level]" prefix in the message
    // tells them apart.
    EXPECT_EQ(records[1].type, SystemLogType::error);
    EXPECT_EQ(records[2].type, SystemLogType::error);
    EXPECT_EQ(records[3].type, SystemLogType::info);
    EXPECT_EQ(records[3].message, "[info] i");

    if (!haveJq()) KELVO_WERKZEUG_FEHLT("jq not installed");
    // keys_unsorted lists the members as they stand in the file, where keys would sort them. All
    // four entries give the same list, so "details" is written even when an entry has none.
    const std::string keys = R"(["timestamp","level","message","app","version","details"])"
                             "\n";
    EXPECT_EQ(runJq("keys_unsorted", logFile()), keys + keys + keys + keys);
}

TEST_F(KelvoLogTest, HostileTextStillGivesJSONLines) {
    KelvoLog log;
    // App name and version go through the same cleaning as messages: quote, backslash and control
    // byte must be escaped, and the lone byte FF is not valid UTF-8.
    log.configure(DiagnosticsConfiguration("Kel\"vo\\CAD\x01", "1\xFF", true, logDir(),
                                           DiagnosticsConfiguration::standardMaxFileSize,
                                           DiagnosticsConfiguration::standardMaxFiles));
    std::string message = "line\nbreak\ttab\r\x1b[31m\"quoted\"\\ nul:";
    // Added on its own because appending a C string stops at the first zero byte.
    message.push_back('\0');
    // C3 opens a two-byte character that 28 cannot continue, so C3 must come back as the
    // replacement character EF BF BD.
    message += "bad:\xC3\x28 end";
    log.error(message, {{"value", "\x7f\x01\xFE\n"}});

    std::string emoji;
    for (int i = 0; i < 1500; ++i)
        emoji += "\xF0\x9F\x98\x80";
    log.info(emoji);
    log.info(std::string(1500, 'x'));

    const auto lines = readLines(logFile());
    ASSERT_EQ(lines.size(), 3u);
    const auto first = parseObject(lines[0]);
    EXPECT_EQ(member(first, "app"), "Kel\"vo\\CAD\x01");
    EXPECT_EQ(member(first, "version"), "1\xEF\xBF\xBD");
    // The explicit length keeps the zero byte in the searched text: 4 bytes for "nul:", 1 for the
    // zero, 4 for "bad:" and 3 for the replacement character make 12.
    EXPECT_NE(member(first, "message").find(std::string("nul:\0bad:\xEF\xBF\xBD(", 12)), std::string::npos);
    // The limit counts characters, not bytes: 1024 of the 1500 emoji stay, at 4 bytes each, which
    // is 4096 bytes. The plain text below is cut to 1024 bytes by the same rule.
    EXPECT_EQ(member(parseObject(lines[1]), "message"), emoji.substr(0, 1024 * 4));
    EXPECT_EQ(member(parseObject(lines[2]), "message"), std::string(1024, 'x'));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].message, "[info] " + std::string(1024, 'x'));

    if (!haveJq()) KELVO_WERKZEUG_FEHLT("jq not installed");
    // One malformed line would make jq fail and runJq return nullopt, so this comparison also
    // proves that the whole file parses.
    EXPECT_EQ(runJq(".level", logFile()), "\"error\"\n\"info\"\n\"info\"\n");
}

TEST_F(KelvoLogTest, RotatesKeepingFiveFiles) {
    KelvoLog log;
    // With 300 bytes of message in each entry, at most three fit into 1024 bytes. The 40 entries
    // therefore need at least 14 files, far more than the five kept.
    log.configure(config(true, 1024, 5));
    const std::string message(300, 'm');
    for (int i = 0; i < 40; ++i)
        log.info(message, {{"n", std::to_string(i)}});

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(logDir()))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kelvo.1.log", "kelvo.2.log", "kelvo.3.log", "kelvo.4.log",
                                               "kelvo.log"}));
    for (const auto& name : names) {
        EXPECT_LE(fs::file_size(logDir() / name), 1024u);
        for (const auto& line : readLines(logDir() / name))
            parseObject(line);
    }
    const auto newest = readLines(logFile());
    // New entries go to the end of the unnumbered file, so its last line must hold the last number
    // logged, 39.
    EXPECT_EQ(member(*parseObject(newest.back()).get("details")->asObject(), "n"), "39");
}

TEST_F(KelvoLogTest, ConcurrentWritersNeverInterleave) {
    KelvoLog log;
    // The messages alone come to 6 x 150 x 100 = 90,000 bytes, more than one file of 65,536 holds,
    // so rotation happens while the threads write. Keeping 100 files means no entry is dropped and
    // the total can be checked.
    log.configure(config(true, 64 * 1024, 100));
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 150; ++i)
                log.info(std::string(100, static_cast<char>('a' + t)), {{"i", std::to_string(i)}});
        });
    for (auto& thread : threads)
        thread.join();

    std::size_t total = 0;
    for (const auto& entry : fs::directory_iterator(logDir())) {
        for (const auto& line : readLines(entry.path())) {
            const auto object = parseObject(line);
            const std::string message = member(object, "message");
            // Each thread repeats a letter of its own, so a second letter in a message would mean
            // that two writers were mixed.
            EXPECT_EQ(message, std::string(100, message[0]));
            ++total;
        }
    }
    EXPECT_EQ(total, 6u * 150);
}

TEST_F(KelvoLogTest, ConfigurationListenerDeliversKeptEvents) {
    // Stands in for the suite-folder migration, which keeps its events until a log takes them.
    std::vector<std::pair<std::string, LogDetails>> pending = {
        {"Namensraum-Migration: Ordner verschoben", {{"plan", "logs"}}}};
    KelvoLog log;
    // The listener writes to the very log being configured, so the new configuration must already
    // be in force when configure calls it.
    log.setConfigurationListener([&pending](KelvoLog& target) {
        for (const auto& [message, details] : pending)
            target.action(message, details);
        pending.clear();
    });

    log.configure(config(false));
    // The listener runs for a switched-off configuration too: it empties the list, but its entry
    // is not written.
    EXPECT_TRUE(pending.empty());
    EXPECT_FALSE(fs::exists(logFile())) << "switched off: the kept events are lost";

    // The listener stays set between calls to configure, so refilling the list is enough. Only
    // this second event may appear in the file.
    pending = {{"Namensraum-Migration abgeschlossen — Ausgang je Plan", {{"logs", "migrated"}}}};
    log.configure(config(true));
    const auto lines = readLines(logFile());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(member(parseObject(lines[0]), "message"),
              "Namensraum-Migration abgeschlossen — Ausgang je Plan");
}

TEST_F(KelvoLogTest, DefaultFolderAndPreferences) {
    // The override applies to the whole process, not to one log, so it has to be taken back within
    // the test.
    kelvo::platform::PlatformFolders::setOverrideRoot(temp.path());
    EXPECT_EQ(KelvoLog::defaultDirectory("KelvoCAD"),
              temp.path() / "state" / "Logs" / "KelvoCREATE" / "KelvoCAD");
    KelvoLog::setLogsFolderNameProvider([] { return std::string("KelvoCreativeLab"); });
    EXPECT_EQ(KelvoLog::defaultDirectory("KelvoCAD"),
              temp.path() / "state" / "Logs" / "KelvoCreativeLab" / "KelvoCAD");
    // An empty provider brings back the built-in folder name, which the configuration check
    // further down expects.
    KelvoLog::setLogsFolderNameProvider({});

    KelvoLog log;
    log.configureFromPreferences(true, "KelvoCAD", "2.0", std::nullopt);
    const auto configuration = log.currentConfiguration();
    // Undone before the ASSERT, because a failing ASSERT leaves the test at once and the override
    // would reach later tests.
    kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
    ASSERT_TRUE(configuration);
    EXPECT_EQ(*configuration, DiagnosticsConfiguration(
                                  "KelvoCAD", "2.0", true,
                                  temp.path() / "state" / "Logs" / "KelvoCREATE" / "KelvoCAD", 1'048'576, 5));
    // The override is already gone, yet the entry lands in the temporary folder: the configuration
    // keeps the path worked out when it was made.
    log.info("first entry creates the folder chain");
    EXPECT_EQ(readLines(configuration->directory / "kelvo.log").size(), 1u);

    // Values that are too small are raised rather than refused: a size of 10 becomes 1024 and a
    // count of -3 becomes 1.
    EXPECT_EQ(DiagnosticsConfiguration("a", "b", true, "/x", 10, -3).maxFileSize, 1024u);
    EXPECT_EQ(DiagnosticsConfiguration("a", "b", true, "/x", 10, -3).maxFiles, 1);
    EXPECT_EQ(KelvoLog::levelFromRaw("action"), KelvoLog::Level::action);
    // Level names must match in case as well; an unknown name gives no level instead of a default
    // one.
    EXPECT_FALSE(KelvoLog::levelFromRaw("Action"));
}
