#include "KelvoDiagnosticsKit/LogChannel.hpp"

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <exception>
#include <utility>

namespace kelvo::diagnostics {

void LogChannel::configure(const DiagnosticsConfiguration& configuration, platform::SystemLog systemLog) {
    std::lock_guard lock(lock_);
    configuration_ = configuration;
    systemLog_ = std::move(systemLog);
}

void LogChannel::updateEnabled(bool enabled) {
    std::lock_guard lock(lock_);
    if (configuration_) configuration_->enabled = enabled;
}

std::optional<DiagnosticsConfiguration> LogChannel::currentConfiguration() const {
    std::lock_guard lock(lock_);
    return configuration_;
}

std::optional<LogChannel::Snapshot> LogChannel::writableSnapshot() const {
    std::lock_guard lock(lock_);
    if (!configuration_ || !configuration_->enabled || !systemLog_) return std::nullopt;
    return Snapshot{*configuration_, *systemLog_};
}

void LogChannel::append(const DiagnosticsConfiguration& configuration, std::string_view line) {
    std::lock_guard lock(lock_);
    LogFile::appendLine(configuration.directory, names_, configuration.maxFileSize, configuration.maxFiles,
                        line);
}

void LogChannel::write(const LogLevelEntry& level, std::string_view message,
                       const std::optional<std::string>& correlationID, const LogDetails& details,
                       const LogEntryLimits& limits) {
    const auto snapshot = writableSnapshot();
    if (!snapshot) return;
    try {
        const std::string cutMessage = LogText::cut(message, limits.maxMessageLength);
        const LogDetails kept =
            LogText::sanitized(details, limits.maxDetailCount, limits.maxDetailValueLength);
        const std::optional<std::string> id =
            correlationID ? std::optional(platform::UnicodeText::validUTF8(*correlationID)) : std::nullopt;

        if (snapshot->systemLog.isEnabled(level.systemLogType)) {
            std::string mirror = "[" + std::string(level.name) + "]";
            if (id) mirror += " [" + *id + "]";
            mirror += " " + cutMessage + LogText::mirrorSuffix(kept);
            snapshot->systemLog.post(level.systemLogType, mirror);
        }

        json::JSONObject detailObject;
        for (const auto& [key, value] : kept)
            detailObject.set(key, json::JSONValue(value));
        json::JSONObject entry;
        entry.set("timestamp", json::JSONValue(LogText::timestampNow()));
        entry.set("level", json::JSONValue(level.name));
        entry.set("message", json::JSONValue(cutMessage));
        if (id) entry.set("correlationID", json::JSONValue(*id));
        entry.set("app", json::JSONValue(platform::UnicodeText::validUTF8(snapshot->configuration.appID)));
        entry.set("version",
                  json::JSONValue(platform::UnicodeText::validUTF8(snapshot->configuration.appVersion)));
        entry.set("details", json::JSONValue(std::move(detailObject)));
        std::string line = json::JSONValue(std::move(entry)).serialized(false);
        line.push_back('\n');
        append(snapshot->configuration, line);
    } catch (const std::exception&) {
    }
}

DiagnosticsConfiguration LogChannel::standardConfiguration(bool diagnosticsEnabled, std::string appID,
                                                           std::string appVersion,
                                                           std::filesystem::path directory) {
    return DiagnosticsConfiguration(std::move(appID), std::move(appVersion), diagnosticsEnabled,
                                    std::move(directory), DiagnosticsConfiguration::standardMaxFileSize,
                                    DiagnosticsConfiguration::standardMaxFiles);
}

} // namespace kelvo::diagnostics
