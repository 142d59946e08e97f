#include "KelvoUI/suite/SuiteNamespace.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <system_error>
#include <utility>

#include "KelvoPlatform/PlatformFolders.hpp"

namespace kelvo::ui {

namespace fs = std::filesystem;
using namespace SuiteNamespaceMigration;

std::string DirectoryOutcome::text() const {
    switch (kind) {
    case Kind::failed:
        return "failed(" + errorDomain + "#" + std::to_string(errorCode) + ")";
    case Kind::freshStart:
        return "freshStart";
    case Kind::migrated:
        return "migrated";
    case Kind::alreadyMigrated:
        return "alreadyMigrated";
    case Kind::bothPresentTargetWins:
        return "bothPresentTargetWins";
    }
    return "freshStart";
}

bool DirectoryOutcome::operator==(const DirectoryOutcome& other) const {
    if (kind != other.kind) return false;
    return kind != Kind::failed || (errorDomain == other.errorDomain && errorCode == other.errorCode);
}

std::string_view SuiteNamespaceMigration::rawValue(Event::Level level) {
    switch (level) {
    case Event::Level::error:
        return "error";
    case Event::Level::warning:
        return "warning";
    case Event::Level::action:
        return "action";
    }
    return "action";
}

std::optional<Event::Level> SuiteNamespaceMigration::levelFromRaw(std::string_view raw) {
    for (auto level : {Event::Level::error, Event::Level::warning, Event::Level::action})
        if (rawValue(level) == raw) return level;
    return std::nullopt;
}

std::string Report::resolvedName(std::string_view label, std::string_view legacy,
                                 std::string_view target) const {
    const auto it = outcomes.find(std::string(label));
    if (it == outcomes.end() || it->second.kind == DirectoryOutcome::Kind::failed) return std::string(legacy);
    return std::string(target);
}

namespace {

class PosixFileManager : public FileManager {
public:
    bool exists(const fs::path& path) override {
        std::error_code ec;
        return fs::exists(path, ec);
    }

    std::optional<MoveError> move(const fs::path& from, const fs::path& to) override {
        // RENAME_NOREPLACE closes the gap between the existence test and the move: nothing is ever merged
        // into or replaced at the new name.
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return std::nullopt;
        int error = errno;
        if (error == EINVAL || error == ENOSYS) {
            // File systems without the flag: a plain rename, after checking once more.
            std::error_code ec;
            if (fs::exists(to, ec)) return MoveError{"posix", EEXIST};
            if (::rename(from.c_str(), to.c_str()) == 0) return std::nullopt;
            error = errno;
        }
        return MoveError{"posix", error};
    }
};

Event event(Event::Level level, std::string message, std::map<std::string, std::string> details) {
    return Event{level, std::move(message), std::move(details)};
}

} // namespace

FileManager& SuiteNamespaceMigration::defaultFileManager() {
    static PosixFileManager manager;
    return manager;
}

Report SuiteNamespaceMigration::migrate(const std::vector<DirectoryPlan>& plans, FileManager& fileManager) {
    Report report;
    for (const auto& plan : plans) {
        const fs::path oldURL = plan.root / plan.legacyName;
        const fs::path newURL = plan.root / plan.targetName;
        const bool oldExists = fileManager.exists(oldURL);
        const bool newExists = fileManager.exists(newURL);
        std::map<std::string, std::string> details{
            {"plan", plan.label}, {"legacyName", plan.legacyName}, {"targetName", plan.targetName}};
        // Every branch below sets the outcome.
        DirectoryOutcome outcome = DirectoryOutcome::of(DirectoryOutcome::Kind::freshStart);
        if (oldExists && newExists) {
            outcome = DirectoryOutcome::of(DirectoryOutcome::Kind::bothPresentTargetWins);
            report.events.push_back(
                event(Event::Level::warning,
                      "Namensraum-Migration: alter und neuer Ordner vorhanden — der neue gilt, "
                      "der alte bleibt liegen",
                      std::move(details)));
        } else if (oldExists) {
            if (const auto error = fileManager.move(oldURL, newURL)) {
                outcome = DirectoryOutcome::failed(error->domain, error->code);
                details["errorDomain"] = error->domain;
                details["errorCode"] = std::to_string(error->code);
                report.events.push_back(event(
                    Event::Level::error, "Namensraum-Migration fehlgeschlagen — alter Ordner bleibt aktiv",
                    std::move(details)));
            } else {
                outcome = DirectoryOutcome::of(DirectoryOutcome::Kind::migrated);
                report.events.push_back(event(Event::Level::action, "Namensraum-Migration: Ordner verschoben",
                                              std::move(details)));
            }
        } else if (newExists) {
            outcome = DirectoryOutcome::of(DirectoryOutcome::Kind::alreadyMigrated);
        } else {
            outcome = DirectoryOutcome::of(DirectoryOutcome::Kind::freshStart);
        }
        report.outcomes.insert_or_assign(plan.label, outcome);
    }
    if (!plans.empty()) {
        std::map<std::string, std::string> summary;
        for (const auto& [label, outcome] : report.outcomes)
            summary[label] = outcome.text();
        report.events.push_back(event(Event::Level::action,
                                      "Namensraum-Migration abgeschlossen — Ausgang je Plan",
                                      std::move(summary)));
    }
    return report;
}

std::vector<DirectoryPlan> SuiteNamespace::standardPlans(const fs::path& applicationSupport,
                                                         const fs::path& caches, const fs::path& logs) {
    const std::string legacyData(legacyDataFolderName), targetData(targetDataFolderName);
    const std::string legacyName(legacyNameFolderName), targetName(targetNameFolderName);
    return {
        {std::string(PlanLabel::applicationSupportData), applicationSupport, legacyData, targetData},
        {std::string(PlanLabel::applicationSupportName), applicationSupport, legacyName, targetName},
        {std::string(PlanLabel::logs), logs, legacyName, targetName},
        {std::string(PlanLabel::cachesData), caches, legacyData, targetData},
        {std::string(PlanLabel::cachesName), caches, legacyName, targetName},
    };
}

namespace {

struct LiveState {
    std::mutex reportLock; // held while the one migration runs, so concurrent first readers wait
    bool computed = false;
    std::optional<Report> report;

    std::mutex eventLock;
    SuiteNamespace::MigrationEventSink sink;
    std::vector<Event> pending;

    std::mutex overrideLock;
    std::optional<std::string> keychainOverride;
};

LiveState& live() {
    static LiveState state;
    return state;
}

std::string resolved(std::string_view label, std::string_view legacy, std::string_view target) {
    const auto report = SuiteNamespace::liveReport();
    if (!report) return std::string(legacy);
    return report->resolvedName(label, legacy, target);
}

fs::path ensured(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec); // a failure shows when the caller writes there
    return folder;
}

} // namespace

std::optional<Report> SuiteNamespace::liveReport() {
    LiveState& state = live();
    std::optional<Report> report;
    {
        std::lock_guard guard(state.reportLock);
        if (!state.computed) {
            state.computed = true;
            const fs::path support = platform::PlatformFolders::applicationSupport();
            const fs::path caches = platform::PlatformFolders::caches();
            const fs::path logs = platform::PlatformFolders::logs();
            if (!support.empty() && !caches.empty() && !logs.empty())
                state.report = migrate(standardPlans(support, caches, logs), defaultFileManager());
            if (state.report)
                report = state.report;
            else
                return std::nullopt;
        } else {
            return state.report;
        }
    }
    // Recorded outside the report lock: a sink may ask for folder names itself.
    recordMigrationEvents(report->events);
    return report;
}

std::string SuiteNamespace::dataFolderName() {
    return resolved(PlanLabel::applicationSupportData, legacyDataFolderName, targetDataFolderName);
}
std::string SuiteNamespace::supportNameFolderName() {
    return resolved(PlanLabel::applicationSupportName, legacyNameFolderName, targetNameFolderName);
}
std::string SuiteNamespace::logsFolderName() {
    return resolved(PlanLabel::logs, legacyNameFolderName, targetNameFolderName);
}
std::string SuiteNamespace::cachesDataFolderName() {
    return resolved(PlanLabel::cachesData, legacyDataFolderName, targetDataFolderName);
}
std::string SuiteNamespace::cachesNameFolderName() {
    return resolved(PlanLabel::cachesName, legacyNameFolderName, targetNameFolderName);
}

fs::path SuiteNamespace::dataFolder() {
    return ensured(platform::PlatformFolders::applicationSupport() / dataFolderName());
}
fs::path SuiteNamespace::supportNameFolder() {
    return ensured(platform::PlatformFolders::applicationSupport() / supportNameFolderName());
}
fs::path SuiteNamespace::logsFolder() {
    return ensured(platform::PlatformFolders::logs() / logsFolderName());
}
fs::path SuiteNamespace::cachesDataFolder() {
    return ensured(platform::PlatformFolders::caches() / cachesDataFolderName());
}
fs::path SuiteNamespace::cachesNameFolder() {
    return ensured(platform::PlatformFolders::caches() / cachesNameFolderName());
}

std::string SuiteNamespace::effectiveKeychainTagPrefix() {
    std::lock_guard guard(live().overrideLock);
    return live().keychainOverride.value_or(std::string(keychainTagPrefix));
}

void SuiteNamespace::setKeychainTagPrefixAppOverride(std::optional<std::string> prefix) {
    std::lock_guard guard(live().overrideLock);
    live().keychainOverride = std::move(prefix);
}

void SuiteNamespace::recordMigrationEvents(const std::vector<Event>& events) {
    if (events.empty()) return;
    MigrationEventSink sink;
    {
        std::lock_guard guard(live().eventLock);
        if (!live().sink) {
            live().pending.insert(live().pending.end(), events.begin(), events.end());
            return;
        }
        sink = live().sink;
    }
    sink(events);
}

void SuiteNamespace::setMigrationEventSink(MigrationEventSink sink) {
    std::lock_guard guard(live().eventLock);
    live().sink = std::move(sink);
}

std::vector<Event> SuiteNamespace::drainPendingMigrationEvents() {
    std::lock_guard guard(live().eventLock);
    return std::exchange(live().pending, {});
}

void SuiteNamespace::resetForTesting() {
    {
        std::lock_guard guard(live().reportLock);
        live().computed = false;
        live().report.reset();
    }
    {
        std::lock_guard guard(live().eventLock);
        live().sink = nullptr;
        live().pending.clear();
    }
    setKeychainTagPrefixAppOverride(std::nullopt);
}

} // namespace kelvo::ui
