#include "ProtocolLog.hpp"

#include "JSONValue.hpp"
#include "KelvoLog.hpp"
#include "UnicodeText.hpp"

#include <array>
#include <memory>

namespace kelvo::diagnostics {

namespace {

constexpr std::array<std::string_view, 5> levelNames = {"trace", "debug", "info", "warning", "error"};

platform::SystemLogType systemLogType(ProtocolLog::Level level) {
    switch (level) {
    case ProtocolLog::Level::trace:
    case ProtocolLog::Level::debug:
        return platform::SystemLogType::debug;
    case ProtocolLog::Level::info:
        return platform::SystemLogType::info;
    case ProtocolLog::Level::warning:
    case ProtocolLog::Level::error:
        return platform::SystemLogType::error;
    }
    return platform::SystemLogType::standard;
}

} // namespace

std::string_view ProtocolLog::rawValue(Level level) {
    return levelNames[static_cast<std::size_t>(level)];
}

std::optional<ProtocolLog::Level> ProtocolLog::levelFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < levelNames.size(); ++i)
        if (levelNames[i] == raw) return static_cast<Level>(i);
    return std::nullopt;
}

ProtocolLog::ProtocolLog()
    : channel_(LogFileNames{"kelvo.protocol.log", "kelvo.protocol"}) {}

ProtocolLog& ProtocolLog::shared() {
    static ProtocolLog* const instance = std::make_unique<ProtocolLog>().release();
    return *instance;
}

void ProtocolLog::configure(const DiagnosticsConfiguration& configuration) {
    channel_.configure(configuration,
                       platform::SystemLog("com.kelvocreative." +
                                               platform::UnicodeText::lowercased(configuration.appID) +
                                               ".protocol",
                                           "protocol"));
}

void ProtocolLog::configureFromPreferences(bool diagnosticsEnabled, std::string appID, std::string appVersion,
                                           std::optional<std::filesystem::path> directory) {
    std::filesystem::path folder = directory ? std::move(*directory) : defaultDirectory(appID);
    configure(DiagnosticsConfiguration(std::move(appID), std::move(appVersion), diagnosticsEnabled,
                                       std::move(folder), DiagnosticsConfiguration::standardMaxFileSize,
                                       DiagnosticsConfiguration::standardMaxFiles));
}

void ProtocolLog::updateEnabled(bool enabled) {
    channel_.updateEnabled(enabled);
}

std::optional<DiagnosticsConfiguration> ProtocolLog::currentConfiguration() const {
    return channel_.currentConfiguration();
}

std::filesystem::path ProtocolLog::defaultDirectory(std::string_view appID) {
    return KelvoLog::defaultDirectory(appID);
}

void ProtocolLog::log(Level level, std::string_view message, const std::optional<std::string>& correlationID,
                      const LogDetails& details) {
    const auto snapshot = channel_.writableSnapshot();
    if (!snapshot) return;
    try {
        const std::string cutMessage = LogText::cut(message, maxMessageLength);
        const LogDetails kept = LogText::sanitized(details, maxDetailCount, maxDetailValueLength);
        const std::optional<std::string> id =
            correlationID ? std::optional(platform::UnicodeText::validUTF8(*correlationID)) : std::nullopt;

        const auto type = systemLogType(level);
        if (snapshot->systemLog.isEnabled(type)) {
            std::string line = "[" + std::string(rawValue(level)) + "]";
            if (id) line += " [" + *id + "]";
            line += " " + cutMessage + LogText::mirrorSuffix(kept);
            snapshot->systemLog.post(type, line);
        }

        json::JSONObject detailObject;
        for (const auto& [key, value] : kept)
            detailObject.set(key, json::JSONValue(value));
        json::JSONObject entry;
        entry.set("timestamp", json::JSONValue(LogText::timestampNow()));
        entry.set("level", json::JSONValue(rawValue(level)));
        entry.set("message", json::JSONValue(cutMessage));
        if (id) entry.set("correlationID", json::JSONValue(*id));
        entry.set("app", json::JSONValue(platform::UnicodeText::validUTF8(snapshot->configuration.appID)));
        entry.set("version",
                  json::JSONValue(platform::UnicodeText::validUTF8(snapshot->configuration.appVersion)));
        entry.set("details", json::JSONValue(std::move(detailObject)));
        std::string line = json::JSONValue(std::move(entry)).serialized(false);
        line.push_back('\n');
        channel_.append(snapshot->configuration, line);
    } catch (const std::exception&) {
        // Never reported; the entry is lost.
    }
}

} // namespace kelvo::diagnostics
