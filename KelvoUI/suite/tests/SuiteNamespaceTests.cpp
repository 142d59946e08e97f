/*
 * Checks how folders with an old name are moved to a new one, and which name the program uses
 * afterwards. Many tests hand plans and a file manager to migrate and read the report: one outcome
 * per plan label, and events that end with a summary. The others go through SuiteNamespace, which
 * keeps state for the whole process, such as the live report, the events not yet collected and the
 * sink. The fixture therefore points the platform folders at a scratch folder and resets that
 * state around each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <type_traits>
#include <unistd.h>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"
#include "KelvoUI/suite/SuiteNamespaceLogging.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

namespace suite_namespace_tests {

using namespace kelvo::ui;
using namespace kelvo::ui::SuiteNamespaceMigration;
namespace fs = std::filesystem;
using Kind = DirectoryOutcome::Kind;

// A plan is made from its four values only.
static_assert(!std::is_default_constructible_v<DirectoryPlan>);
// An outcome names its case and an event its level: neither has one of its own.
static_assert(!std::is_default_constructible_v<DirectoryOutcome>);
static_assert(!std::is_default_constructible_v<Event>);

namespace {

class SuiteNamespaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        kelvo::platform::PlatformFolders::setOverrideRoot(root_);
        SuiteNamespace::resetForTesting();
    }
    // The state is dropped before the override is lifted, so nothing worked out for the scratch
    // folder is left for the next test.
    void TearDown() override {
        SuiteNamespace::resetForTesting();
        kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
    }

    // Builds the plans from explicit paths, so tests using them do not depend on the platform
    // folders. The live tests see other places below the same root: data, cache and state/Logs.
    std::vector<DirectoryPlan> plans() const {
        return SuiteNamespace::standardPlans(root_ / "support", root_ / "caches", root_ / "Library/Logs");
    }

    // The text identifies the folder. Finding it again under the new name shows that the folder
    // was moved with its content and not just created anew.
    static void makeFolder(const fs::path& folder, const std::string& marker) {
        fs::create_directories(folder);
        std::ofstream(folder / "marker") << marker;
    }

    // A missing file yields an empty string, so a lost folder shows up as a failed comparison and
    // not as an exception.
    static std::string marker(const fs::path& folder) {
        std::ifstream in(folder / "marker");
        std::string text;
        std::getline(in, text);
        return text;
    }

    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-suite"};
    fs::path root_ = ordner_.path;
};

// Fails every move with a fixed error; existence comes from the disk.
class FailingMoves : public FileManager {
public:
    // Existence has to be real here, otherwise the migration would see no old folder and never get
    // as far as the failing move.
    bool exists(const fs::path& path) override { return defaultFileManager().exists(path); }
    std::optional<MoveError> move(const fs::path&, const fs::path&) override {
        return MoveError{"posix", 13};
    }
};

// The summary is the last event. The reference points into the report, which must outlive it, and
// the report must hold at least one event; an empty plan list gives none.
const Event& summaryOf(const Report& report) {
    return report.events.back();
}

} // namespace

TEST_F(SuiteNamespaceTest, FreshHomeStartsFreshEverywhere) {
    const Report report = migrate(plans(), defaultFileManager());
    ASSERT_EQ(report.outcomes.size(), 5u);
    for (const auto& [label, outcome] : report.outcomes)
        EXPECT_EQ(outcome, DirectoryOutcome::of(Kind::freshStart)) << label;
    // A fresh start adds no event of its own. The five plans show up only as details of the single
    // summary.
    ASSERT_EQ(report.events.size(), 1u);
    const Event& summary = summaryOf(report);
    EXPECT_EQ(summary.level, Event::Level::action);
    EXPECT_EQ(summary.message, "Namensraum-Migration abgeschlossen — Ausgang je Plan");
    EXPECT_EQ(summary.details, (std::map<std::string, std::string>{{"appsupport.data", "freshStart"},
                                                                   {"appsupport.name", "freshStart"},
                                                                   {"caches.data", "freshStart"},
                                                                   {"caches.name", "freshStart"},
                                                                   {"logs", "freshStart"}}));
    EXPECT_FALSE(fs::exists(root_ / "support")); // nothing is created by the migration
}

TEST_F(SuiteNamespaceTest, MovesOnlyLegacyDataFolder) {
    makeFolder(root_ / "support/com.kelvocreativelab", "old data");
    const Report report = migrate(plans(), defaultFileManager());
    EXPECT_EQ(report.outcomes.at("appsupport.data"), DirectoryOutcome::of(Kind::migrated));
    EXPECT_EQ(marker(root_ / "support/com.kelvocreate"), "old data");
    EXPECT_FALSE(fs::exists(root_ / "support/com.kelvocreativelab"));
    ASSERT_EQ(report.events.size(), 2u);
    // The move is reported ahead of the summary. Its details carry the plan label and the two
    // folder names, not full paths.
    EXPECT_EQ(report.events[0], (Event{Event::Level::action,
                                       "Namensraum-Migration: Ordner verschoben",
                                       {{"plan", "appsupport.data"},
                                        {"legacyName", "com.kelvocreativelab"},
                                        {"targetName", "com.kelvocreate"}}}));
    EXPECT_EQ(summaryOf(report).details.at("appsupport.data"), "migrated");
    // The report picks one of the two names passed in according to the outcome. The made-up names
    // show that the answer comes from the arguments and not from the plan.
    EXPECT_EQ(report.resolvedName("appsupport.data", "old", "new"), "new");

    // A second run finds the new folder.
    const Report again = migrate(plans(), defaultFileManager());
    EXPECT_EQ(again.outcomes.at("appsupport.data"), DirectoryOutcome::of(Kind::alreadyMigrated));
    // Nothing was moved this time, so only the summary is left.
    EXPECT_EQ(again.events.size(), 1u);
}

// With both folders present nothing is merged or deleted. The outcome is a warning, and the new
// name is used although the old data still lies beside it.
TEST_F(SuiteNamespaceTest, BothPresentLeavesBothUntouched) {
    makeFolder(root_ / "caches/KelvoCreativeLab", "old");
    makeFolder(root_ / "caches/KelvoCREATE", "new");
    const Report report = migrate(plans(), defaultFileManager());
    EXPECT_EQ(report.outcomes.at("caches.name"), DirectoryOutcome::of(Kind::bothPresentTargetWins));
    ASSERT_EQ(report.events.size(), 2u);
    EXPECT_EQ(report.events[0].level, Event::Level::warning);
    EXPECT_EQ(
        report.events[0].message,
        "Namensraum-Migration: alter und neuer Ordner vorhanden — der neue gilt, der alte bleibt liegen");
    EXPECT_EQ(marker(root_ / "caches/KelvoCreativeLab"), "old");
    EXPECT_EQ(marker(root_ / "caches/KelvoCREATE"), "new");
    EXPECT_EQ(report.resolvedName("caches.name", "KelvoCreativeLab", "KelvoCREATE"), "KelvoCREATE");
}

TEST_F(SuiteNamespaceTest, FailedMoveKeepsLegacyNameForThatPlanOnly) {
    // Only this plan has an old folder, so it is the only one to reach the failing move; the
    // others end as fresh starts.
    makeFolder(root_ / "Library/Logs/KelvoCreativeLab", "logs");
    FailingMoves failing;
    const Report report = migrate(plans(), failing);
    EXPECT_EQ(report.outcomes.at("logs"), DirectoryOutcome::failed("posix", 13));
    // The error code is part of equality. Without this check an outcome that ignored the code
    // would pass the line above.
    EXPECT_NE(report.outcomes.at("logs"), DirectoryOutcome::failed("posix", 1));
    EXPECT_EQ(report.outcomes.at("caches.name"), DirectoryOutcome::of(Kind::freshStart));
    ASSERT_EQ(report.events.size(), 2u);
    EXPECT_EQ(report.events[0].level, Event::Level::error);
    EXPECT_EQ(report.events[0].message, "Namensraum-Migration fehlgeschlagen — alter Ordner bleibt aktiv");
    EXPECT_EQ(report.events[0].details.at("errorDomain"), "posix");
    EXPECT_EQ(report.events[0].details.at("errorCode"), "13");
    EXPECT_EQ(summaryOf(report).details.at("logs"), "failed(posix#13)");
    // After a failed move the data still lies under the old name, so that name must stay in use.
    // Switching to the new one would make the program start with an empty folder.
    EXPECT_EQ(report.resolvedName("logs", "KelvoCreativeLab", "KelvoCREATE"), "KelvoCreativeLab");
    EXPECT_EQ(report.resolvedName("caches.name", "KelvoCreativeLab", "KelvoCREATE"), "KelvoCREATE");
    // A label without an outcome gets the old name too, the same answer as after a failure.
    EXPECT_EQ(report.resolvedName("unknown", "old", "new"), "old");
    EXPECT_EQ(marker(root_ / "Library/Logs/KelvoCreativeLab"), "logs");
}

TEST_F(SuiteNamespaceTest, RealMoveFailureIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    makeFolder(root_ / "support/com.kelvocreativelab", "data");
    // Renaming an entry needs write access to its parent folder. Read and search rights remain, so
    // the old folder is still seen and only the move is refused.
    fs::permissions(root_ / "support", fs::perms::owner_read | fs::perms::owner_exec);
    const Report report = migrate(plans(), defaultFileManager());
    // Write access comes back before anything is checked, so the entries below can be removed
    // again.
    fs::permissions(root_ / "support", fs::perms::owner_all);
    EXPECT_EQ(report.outcomes.at("appsupport.data"), DirectoryOutcome::failed("posix", EACCES));
}

TEST_F(SuiteNamespaceTest, EmptyPlanListReportsNothing) {
    // With no plans even the summary is left out.
    const Report report = migrate({}, defaultFileManager());
    EXPECT_TRUE(report.outcomes.empty());
    EXPECT_TRUE(report.events.empty());
}

// Runs through the live report, which migrates on first use. The threads race for that first use,
// and each of them must get the name that holds after the move.
TEST_F(SuiteNamespaceTest, LiveReportMigratesTheHomeOnceAndKeepsEvents) {
    makeFolder(root_ / "data/com.kelvocreativelab", "assets");
    makeFolder(root_ / "state/Logs/KelvoCreativeLab", "logs");

    std::vector<std::thread> readers;
    // Sized before the threads start, so the vector never reallocates and each thread writes only
    // its own element. The names are read after all joins.
    std::vector<std::string> names(4);
    for (size_t i = 0; i < names.size(); ++i)
        readers.emplace_back([&, i] { names[i] = SuiteNamespace::dataFolderName(); });
    for (auto& t : readers)
        t.join();
    for (const auto& name : names)
        EXPECT_EQ(name, "com.kelvocreate");

    EXPECT_EQ(SuiteNamespace::logsFolderName(), "KelvoCREATE");
    EXPECT_EQ(SuiteNamespace::cachesNameFolderName(), "KelvoCREATE");
    EXPECT_EQ(marker(root_ / "data/com.kelvocreate"), "assets");
    EXPECT_EQ(marker(root_ / "state/Logs/KelvoCREATE"), "logs");

    // One migration: two moves and the summary, delivered once.
    const auto events = SuiteNamespace::drainPendingMigrationEvents();
    // The caches had no old folder and so add no event here, although the summary lists them as
    // well.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].details.at("plan"), "appsupport.data");
    EXPECT_EQ(events[1].details.at("plan"), "logs");
    EXPECT_EQ(events[2].details.at("logs"), "migrated");
    EXPECT_TRUE(SuiteNamespace::drainPendingMigrationEvents().empty());

    // The folders of a fresh home are created on first use under the target names.
    EXPECT_EQ(SuiteNamespace::cachesDataFolder(), root_ / "cache/com.kelvocreate");
    EXPECT_TRUE(fs::is_directory(root_ / "cache/com.kelvocreate"));
    EXPECT_TRUE(fs::is_directory(SuiteNamespace::supportNameFolder()));
}

TEST_F(SuiteNamespaceTest, SinkReceivesLaterEventsAndMayReenter) {
    // No sink is set yet, so this event is kept until someone collects it.
    SuiteNamespace::recordMigrationEvents({Event{Event::Level::action, "early", {}}});
    SuiteNamespace::recordMigrationEvents({});
    std::vector<std::string> delivered;
    // Setting the sink does not hand over what is already waiting. The early event arrives only
    // because the sink drains the pending list itself.
    SuiteNamespace::setMigrationEventSink([&](const std::vector<Event>& events) {
        // Called without the lock: draining from inside must not deadlock.
        for (const auto& e : SuiteNamespace::drainPendingMigrationEvents())
            delivered.push_back("pending:" + e.message);
        for (const auto& e : events)
            delivered.push_back(e.message);
    });
    SuiteNamespace::recordMigrationEvents({Event{Event::Level::warning, "late", {}}});
    // The late event went straight to the sink and was not kept as well; otherwise the list would
    // also contain "pending:late".
    EXPECT_EQ(delivered, (std::vector<std::string>{"pending:early", "late"}));
    EXPECT_EQ(levelFromRaw("warning"), Event::Level::warning);
    // An unknown level gives no value; it is not mapped to a default.
    EXPECT_EQ(levelFromRaw("info"), std::nullopt);
}

TEST_F(SuiteNamespaceTest, KeychainTagPrefixOverride) {
    EXPECT_EQ(SuiteNamespace::effectiveKeychainTagPrefix(), "com.kelvocreate.groupware.smime.");
    // The override replaces the whole prefix and is not joined to the built-in one. Passing
    // nullopt brings the built-in prefix back.
    SuiteNamespace::setKeychainTagPrefixAppOverride("com.example.tags.");
    EXPECT_EQ(SuiteNamespace::effectiveKeychainTagPrefix(), "com.example.tags.");
    SuiteNamespace::setKeychainTagPrefixAppOverride(std::nullopt);
    EXPECT_EQ(SuiteNamespace::effectiveKeychainTagPrefix(), SuiteNamespace::keychainTagPrefix);
}

// The order matters: the hook is installed, the first folder query runs the migration while the
// log is not configured, and configuring it then writes the waiting events.
TEST_F(SuiteNamespaceTest, EventsReachTheDiagnosticsLogOnceConfigured) {
    makeFolder(root_ / "data/com.kelvocreativelab", "assets");
    kelvo::diagnostics::KelvoLog log;
    SuiteNamespaceLogging::install(log);
    EXPECT_EQ(SuiteNamespace::dataFolderName(), "com.kelvocreate"); // events wait: no log yet
    log.configureFromPreferences(true, "KelvoCAD", "1.0", std::nullopt);
    // The log goes into the folder name that holds after the migration, followed by the app name
    // given to the configuration.
    const fs::path file = root_ / "state/Logs/KelvoCREATE/KelvoCAD/kelvo.log";
    std::ifstream in(file);
    // The log holds one JSON value per line. Two are expected, the move and the summary.
    std::vector<kelvo::json::JSONValue> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(kelvo::json::JSONValue::parse(line));
    ASSERT_EQ(lines.size(), 2u) << file;
    EXPECT_EQ(lines[0].asObject()->get("message")->stringValue(), "Namensraum-Migration: Ordner verschoben");
    EXPECT_EQ(lines[0].asObject()->get("level")->stringValue(), "action");
    EXPECT_EQ(lines[1].asObject()->get("details")->asObject()->get("appsupport.data")->stringValue(),
              "migrated");
    // Events that went to the log must not be handed out a second time.
    EXPECT_TRUE(SuiteNamespace::drainPendingMigrationEvents().empty());
    // This provider is set on the class and not on the local log, so it would stay in force for
    // later tests.
    kelvo::diagnostics::KelvoLog::setLogsFolderNameProvider(nullptr);
}

// A folder that appears under the new name between the check and the move is never replaced.
TEST_F(SuiteNamespaceTest, MoveNeverReplacesAFolderThatAppearedMeanwhile) {
    class LateArrival : public FileManager {
    public:
        // Hides the new folder from the check although it exists on disk, which stands in for a
        // folder created right after the check. The move still works on the real disk.
        bool exists(const fs::path& path) override {
            return path.filename() == "com.kelvocreate" ? false : defaultFileManager().exists(path);
        }
        std::optional<MoveError> move(const fs::path& from, const fs::path& to) override {
            return defaultFileManager().move(from, to);
        }
    } lateArrival;
    makeFolder(root_ / "support/com.kelvocreativelab", "old");
    fs::create_directories(root_ / "support/com.kelvocreate"); // empty: a plain rename would replace it
    const Report report = migrate(plans(), lateArrival);
    // The check saw nothing, so this error can only come from the move itself, which has to refuse
    // an existing target even when it is empty.
    EXPECT_EQ(report.outcomes.at("appsupport.data"), DirectoryOutcome::failed("posix", EEXIST));
    EXPECT_TRUE(fs::is_empty(root_ / "support/com.kelvocreate"));
    EXPECT_EQ(marker(root_ / "support/com.kelvocreativelab"), "old");
}

} // namespace suite_namespace_tests
