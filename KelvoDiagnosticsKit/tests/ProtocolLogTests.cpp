/*
 * Checks the protocol log from both of its outputs: the JSON lines it writes to kelvo.protocol.log
 * and the records it sends to the system log. The fixture gives each test a temporary folder and
 * collects the system log records in memory, so a test configures a log, writes entries, then
 * reads the file back or looks at the records. Calls that must not compile are refused by static
 * assertions before a test runs. The diagnostics log appears where both share a folder or a rule.
 */
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoDiagnosticsKit/ProtocolLog.hpp"
#include "KelvoDiagnosticsKit/tests/DiagnosticsTestSupport.hpp"
#include "KelvoPlatform/SystemLog.hpp"

using namespace kelvo::diagnostics;
using namespace kelvo::diagnostics::testing;
using kelvo::platform::SystemLog;
using kelvo::platform::SystemLogRecord;
using kelvo::platform::SystemLogType;
namespace fs = std::filesystem;

// Both logs are configured from the preferences with the folder always named, also when there is none.
template <typename L>
concept ConfiguresWithoutFolder = requires(L& log) {
    log.configureFromPreferences(true, "a", "b");
};
// Giving the folder parameter a default value in either class would make the three-argument call
// valid and stop the build here.
static_assert(!ConfiguresWithoutFolder<KelvoLog>);
static_assert(!ConfiguresWithoutFolder<ProtocolLog>);
// An entry names its correlation id and details, also when there are none.
template <typename L>
concept LogsMessageAlone = requires(L& log) {
    log.info("m");
};
static_assert(!LogsMessageAlone<ProtocolLog>);

namespace {

class ProtocolLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The capture holds this fixture's address, so TearDown has to replace it before the
        // fixture is destroyed; otherwise a later record would be pushed into a dead vector.
        SystemLog::setCaptureForTesting([this](const SystemLogRecord& r) { records.push_back(r); });
    }
    void TearDown() override { SystemLog::setCaptureForTesting({}); }
    // The last argument, 5, matches the five protocol files RotatesItsOwnFilesOnly expects: the
    // current one and four numbered ones.
    DiagnosticsConfiguration config(std::uint64_t maxFileSize = 1'048'576) const {
        return DiagnosticsConfiguration("KelvoCAD", "1.0", true, temp.path(), maxFileSize, 5);
    }
    TempDir temp;
    std::vector<SystemLogRecord> records;
};

} // namespace

TEST_F(ProtocolLogTest, CorrelationIDIsAMemberOnlyWhenGiven) {
    ProtocolLog log;
    log.configure(config());
    log.info("M", "C", {{"a", "1"}});
    log.trace("no id", std::nullopt, {});

    const auto lines = readLines(temp.path() / "kelvo.protocol.log");
    ASSERT_EQ(lines.size(), 2u);
    const auto withID = parseObject(lines[0]);
    // The comparison covers order as well as names: the correlation id sits between message and
    // app.
    EXPECT_EQ(withID.keys(), (std::vector<std::string>{"timestamp", "level", "message", "correlationID",
                                                       "app", "version", "details"}));
    EXPECT_EQ(member(withID, "correlationID"), "C");
    const auto without = parseObject(lines[1]);
    EXPECT_FALSE(without.contains("correlationID"));
    EXPECT_EQ(member(without, "level"), "trace");

    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].message, "[info] [C] M {a=1}");
    EXPECT_EQ(records[0].subsystem, "com.kelvocreative.kelvocad.protocol");
    EXPECT_EQ(records[0].category, "protocol");
    // With neither id nor details, the brackets and braces are left out of the system log text
    // too, not written empty.
    EXPECT_EQ(records[1].message, "[trace] no id");
}

TEST_F(ProtocolLogTest, LevelsMapToSystemLogTypes) {
    ProtocolLog log;
    log.configure(config());
    for (auto level : {ProtocolLog::Level::trace, ProtocolLog::Level::debug, ProtocolLog::Level::info,
                       ProtocolLog::Level::warning, ProtocolLog::Level::error})
        log.log(level, "x", std::nullopt, {});
    std::vector<SystemLogType> types;
    for (const auto& r : records)
        types.push_back(r.type);
    // Five levels fall on three types: trace joins debug, and warning is raised to error.
    EXPECT_EQ(types,
              (std::vector<SystemLogType>{SystemLogType::debug, SystemLogType::debug, SystemLogType::info,
                                          SystemLogType::error, SystemLogType::error}));
    EXPECT_EQ(ProtocolLog::levelFromRaw("warning"), ProtocolLog::Level::warning);
    EXPECT_FALSE(ProtocolLog::levelFromRaw("action"));
}

TEST_F(ProtocolLogTest, SameDetailRulesAsTheDiagnosticsLog) {
    // Declared larger, applied as the diagnostics log applies them.
    static_assert(ProtocolLog::maxDetailCount == 30 && ProtocolLog::maxDetailValueLength == 512);
    ProtocolLog log;
    log.configure(config());
    LogDetails details = {{"password", "x"}, {"a b", "x"}, {"long", std::string(600, 'v')}};
    // Three-digit numbers make text order equal to numeric order, so k100 to k129 sort as they
    // count. With the three keys above, 33 details go in.
    for (int i = 0; i < 30; ++i)
        details["k" + std::to_string(100 + i)] = "v";
    log.info("d", std::nullopt, details);
    const auto entry = parseObject(readLines(temp.path() / "kelvo.protocol.log").at(0));
    const auto* kept = entry.get("details")->asObject();
    ASSERT_NE(kept, nullptr);
    // Refused keys take no place among the 20: "a b" sorts before k100, yet k100 to k119 all fit.
    EXPECT_EQ(kept->count(), 20u);
    EXPECT_FALSE(kept->contains("password"));
    EXPECT_FALSE(kept->contains("a b"));
    EXPECT_EQ(kept->keys().front(), "k100");
    EXPECT_FALSE(kept->contains("long")) << "sorts after the first 20 keys";

    // Logged alone, the long value is within the count limit, so its cut from 600 to 256
    // characters shows.
    log.info("d", std::nullopt, {{"long", std::string(600, 'v')}});
    const auto second = parseObject(readLines(temp.path() / "kelvo.protocol.log").at(1));
    EXPECT_EQ(member(*second.get("details")->asObject(), "long"), std::string(256, 'v'));
}

TEST_F(ProtocolLogTest, RotatesItsOwnFilesOnly) {
    KelvoLog diagnostics;
    diagnostics.configure(config(1024));
    diagnostics.info("diagnostics line");
    ProtocolLog log;
    log.configure(config(1024));
    // Twenty messages of 400 characters come to at least 8000 bytes, more than five files of 1024
    // bytes hold, so the numbering must reach its end.
    for (int i = 0; i < 20; ++i)
        log.debug(std::string(400, 'p'), std::nullopt, {});

    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(temp.path()))
        found.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order. Comparing the whole sorted listing also catches a
    // surplus file such as a fifth numbered one.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"kelvo.log", "kelvo.protocol.1.log", "kelvo.protocol.2.log",
                                               "kelvo.protocol.3.log", "kelvo.protocol.4.log",
                                               "kelvo.protocol.log"}));
    EXPECT_EQ(readLines(temp.path() / "kelvo.log").size(), 1u);
    EXPECT_EQ(ProtocolLog::defaultDirectory("KelvoCAD"), KelvoLog::defaultDirectory("KelvoCAD"));
}
