// The process-wide diagnostics log: JSON lines in "kelvo.log", mirrored to the system log.
#pragma once

#include "KelvoDiagnosticsKit/DiagnosticsConfiguration.hpp"
#include "KelvoDiagnosticsKit/LogChannel.hpp"
#include "KelvoDiagnosticsKit/LogText.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::diagnostics {

class KelvoLog {
public:
    enum class Level { error, warning, action, info };
    static std::string_view rawValue(Level level);
    // Exactly "error", "warning", "action" or "info".
    static std::optional<Level> levelFromRaw(std::string_view raw);

    static constexpr std::string_view activeFileName = "kelvo.log";
    static constexpr std::size_t maxMessageLength = 1024;
    static constexpr std::size_t maxDetailCount = 20;
    static constexpr std::size_t maxDetailValueLength = 256;

    KelvoLog();
    KelvoLog(const KelvoLog&) = delete;
    KelvoLog& operator=(const KelvoLog&) = delete;

    // The process-wide instance, alive until the process ends.
    static KelvoLog& shared();

    // Installs (or replaces) the configuration, then runs the configuration listener outside the lock.
    void configure(const DiagnosticsConfiguration& configuration);
    // Builds the standard configuration (1,048,576 bytes, five files) from the preferences' diagnostics
    // switch; without a folder the default folder of the app is used.
    void configureFromPreferences(bool diagnosticsEnabled, std::string appID, std::string appVersion,
                                  std::optional<std::filesystem::path> directory);
    // No effect before the first configure.
    void updateEnabled(bool enabled);
    std::optional<DiagnosticsConfiguration> currentConfiguration() const;

    // Writes one entry when configured and enabled; never reports a failure.
    void log(Level level, std::string_view message, const LogDetails& details = {});
    void error(std::string_view message, const LogDetails& details = {}) {
        log(Level::error, message, details);
    }
    void warning(std::string_view message, const LogDetails& details = {}) {
        log(Level::warning, message, details);
    }
    void action(std::string_view message, const LogDetails& details = {}) {
        log(Level::action, message, details);
    }
    void info(std::string_view message, const LogDetails& details = {}) {
        log(Level::info, message, details);
    }

    // The detail filter shared with the protocol log (20 pairs, 256 characters per value).
    static LogDetails sanitized(const LogDetails& details);

    // The log folder of an app, shared by all three logs: <Logs>/<suite logs folder>/<appID>.
    static std::filesystem::path defaultDirectory(std::string_view appID);

    // Upper layers decide the suite's logs folder name (after their folder migration); until one is set
    // the current name "KelvoCREATE" is used.
    static void setLogsFolderNameProvider(std::function<std::string()> provider);

    // Called after every configure, outside the lock: where the suite-folder migration attaches its
    // event sink and hands over the events it kept. The listener may call log().
    void setConfigurationListener(std::function<void(KelvoLog&)> listener);

private:
    LogChannel channel_;
    std::mutex listenerLock_;
    std::function<void(KelvoLog&)> listener_;
};

} // namespace kelvo::diagnostics
