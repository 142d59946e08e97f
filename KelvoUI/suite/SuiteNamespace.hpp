// The suite's folder names and the one-time move of the folders from their old names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::ui {

namespace SuiteNamespaceMigration {

struct DirectoryPlan {
    DirectoryPlan(std::string label, std::filesystem::path root, std::string legacyName,
                  std::string targetName)
        : label(std::move(label))
        , root(std::move(root))
        , legacyName(std::move(legacyName))
        , targetName(std::move(targetName)) {}

    std::string label;
    std::filesystem::path root;
    std::string legacyName;
    std::string targetName;
    bool operator==(const DirectoryPlan&) const = default;
};

struct DirectoryOutcome {
    enum class Kind { failed, freshStart, migrated, alreadyMigrated, bothPresentTargetWins };
    DirectoryOutcome(Kind kind, std::string errorDomain, std::int64_t errorCode)
        : kind(kind)
        , errorDomain(std::move(errorDomain))
        , errorCode(errorCode) {}

    Kind kind;
    std::string errorDomain; // failed only
    std::int64_t errorCode;

    static DirectoryOutcome failed(std::string domain, std::int64_t code) {
        return {Kind::failed, std::move(domain), code};
    }
    static DirectoryOutcome of(Kind kind) { return {kind, {}, 0}; }

    // "freshStart", …, or "failed(<domain>#<code>)".
    std::string text() const;
    // Failures compare domain and code; the other cases only themselves.
    bool operator==(const DirectoryOutcome& other) const;
};

struct Event {
    enum class Level { error, warning, action };
    Event(Level level, std::string message, std::map<std::string, std::string> details)
        : level(level)
        , message(std::move(message))
        , details(std::move(details)) {}

    Level level;
    std::string message;
    std::map<std::string, std::string> details;
    bool operator==(const Event&) const = default;
};

std::string_view rawValue(Event::Level level);
std::optional<Event::Level> levelFromRaw(std::string_view raw);

struct Report {
    std::map<std::string, DirectoryOutcome> outcomes;
    std::vector<Event> events;

    // target when the label has an outcome other than failed, else legacy.
    std::string resolvedName(std::string_view label, std::string_view legacy, std::string_view target) const;
};

struct MoveError {
    std::string domain;
    std::int64_t code = 0;
};

// What the migration needs of the file system; tests inject failures.
class FileManager {
public:
    virtual ~FileManager() = default;
    // A file counts as well as a folder.
    virtual bool exists(const std::filesystem::path& path) = 0;
    // A rename that never replaces something at the destination.
    virtual std::optional<MoveError> move(const std::filesystem::path& from,
                                          const std::filesystem::path& to) = 0;
};

FileManager& defaultFileManager();

// Moves each legacy folder to its target name where only the legacy one exists; never throws.
Report migrate(const std::vector<DirectoryPlan>& plans, FileManager& fileManager);

} // namespace SuiteNamespaceMigration

namespace SuiteNamespace {

inline constexpr std::string_view targetDataFolderName = "com.kelvocreate";
inline constexpr std::string_view legacyDataFolderName = "com.kelvocreativelab";
inline constexpr std::string_view targetNameFolderName = "KelvoCREATE";
inline constexpr std::string_view legacyNameFolderName = "KelvoCreativeLab";
inline constexpr std::string_view keychainTagPrefix = "com.kelvocreate.groupware.smime.";
inline constexpr std::string_view targetKeychainTagPrefix = keychainTagPrefix;
inline constexpr std::string_view legacyKeychainTagPrefix = "com.kelvocreativelab.groupware.smime.";
inline constexpr bool cutoverEnabled = true;

namespace PlanLabel {
inline constexpr std::string_view applicationSupportData = "appsupport.data";
inline constexpr std::string_view applicationSupportName = "appsupport.name";
inline constexpr std::string_view logs = "logs";
inline constexpr std::string_view cachesData = "caches.data";
inline constexpr std::string_view cachesName = "caches.name";
} // namespace PlanLabel

// Single path components. The first call of any of them runs the migration once per process.
std::string dataFolderName();
std::string supportNameFolderName();
std::string logsFolderName();
std::string cachesDataFolderName();
std::string cachesNameFolderName();

// The folders themselves (root plus name), created when missing.
std::filesystem::path dataFolder();
std::filesystem::path supportNameFolder();
std::filesystem::path logsFolder();
std::filesystem::path cachesDataFolder();
std::filesystem::path cachesNameFolder();

// The report of this process's migration; none when the user's folders are unknown.
std::optional<SuiteNamespaceMigration::Report> liveReport();

std::vector<SuiteNamespaceMigration::DirectoryPlan>
standardPlans(const std::filesystem::path& applicationSupport, const std::filesystem::path& caches,
              const std::filesystem::path& logs);

// The app's override when set, else keychainTagPrefix. Safe from any thread.
std::string effectiveKeychainTagPrefix();
void setKeychainTagPrefixAppOverride(std::optional<std::string> prefix);

using MigrationEventSink = std::function<void(const std::vector<SuiteNamespaceMigration::Event>&)>;
// Hands the events to the sink (outside the lock, on this thread) or keeps them until drained.
void recordMigrationEvents(const std::vector<SuiteNamespaceMigration::Event>& events);
// Does not deliver events kept so far.
void setMigrationEventSink(MigrationEventSink sink);
std::vector<SuiteNamespaceMigration::Event> drainPendingMigrationEvents();

// Forgets the live report, the sink, the pending events and the override (tests only).
void resetForTesting();

} // namespace SuiteNamespace

} // namespace kelvo::ui
