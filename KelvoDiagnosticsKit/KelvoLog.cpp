#include "KelvoLog.hpp"

#include "JSONValue.hpp"
#include "PlatformFolders.hpp"
#include "UnicodeText.hpp"

#include <array>
#include <memory>

namespace kelvo::diagnostics {

namespace {

std::mutex providerLock;
std::function<std::string()> logsFolderNameProvider;

constexpr std::array<std::string_view, 4> levelNames = {"error", "warning", "action", "info"};

platform::SystemLogType systemLogType(KelvoLog::Level level) {
    switch (level) {
    case KelvoLog::Level::error:
    case KelvoLog::Level::warning:
        return platform::SystemLogType::error;
    case KelvoLog::Level::action:
        return platform::SystemLogType::standard;
    case KelvoLog::Level::info:
        return platform::SystemLogType::info;
    }
    return platform::SystemLogType::standard;
}

} // namespace

std::string_view KelvoLog::rawValue(Level level) {
    return levelNames[static_cast<std::size_t>(level)];
}

std::optional<KelvoLog::Level> KelvoLog::levelFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < levelNames.size(); ++i)
        if (levelNames[i] == raw) return static_cast<Level>(i);
    return std::nullopt;
}

KelvoLog::KelvoLog()
    : channel_(LogFileNames{"kelvo.log", "kelvo"}) {}

KelvoLog& KelvoLog::shared() {
    // Never destroyed: threads may still log while static objects are torn down at exit.
    static KelvoLog* const instance = std::make_unique<KelvoLog>().release();
    return *instance;
}

void KelvoLog::configure(const DiagnosticsConfiguration& configuration) {
    channel_.configure(
        configuration,
        platform::SystemLog("com.kelvocreative." + platform::UnicodeText::lowercased(configuration.appID),
                            "diagnostics"));
    std::function<void(KelvoLog&)> listener;
    {
        std::lock_guard lock(listenerLock_);
        listener = listener_;
    }
    if (listener) listener(*this);
}

void KelvoLog::configureFromPreferences(bool diagnosticsEnabled, std::string appID, std::string appVersion,
                                        std::optional<std::filesystem::path> directory) {
    std::filesystem::path folder = directory ? std::move(*directory) : defaultDirectory(appID);
    configure(DiagnosticsConfiguration(std::move(appID), std::move(appVersion), diagnosticsEnabled,
                                       std::move(folder), DiagnosticsConfiguration::standardMaxFileSize,
                                       DiagnosticsConfiguration::standardMaxFiles));
}

void KelvoLog::updateEnabled(bool enabled) {
    channel_.updateEnabled(enabled);
}

std::optional<DiagnosticsConfiguration> KelvoLog::currentConfiguration() const {
    return channel_.currentConfiguration();
}

void KelvoLog::log(Level level, std::string_view message, const LogDetails& details) {
    const auto snapshot = channel_.writableSnapshot();
    if (!snapshot) return;
    try {
        const std::string cutMessage = LogText::cut(message, maxMessageLength);
        const LogDetails kept = sanitized(details);

        const auto type = systemLogType(level);
        if (snapshot->systemLog.isEnabled(type)) {
            snapshot->systemLog.post(type, "[" + std::string(rawValue(level)) + "] " + cutMessage +
                                               LogText::mirrorSuffix(kept));
        }

        json::JSONObject detailObject;
        for (const auto& [key, value] : kept)
            detailObject.set(key, json::JSONValue(value));
        json::JSONObject entry;
        entry.set("timestamp", json::JSONValue(LogText::timestampNow()));
        entry.set("level", json::JSONValue(rawValue(level)));
        entry.set("message", json::JSONValue(cutMessage));
        entry.set("app", json::JSONValue(platform::UnicodeText::validUTF8(snapshot->configuration.appID)));
        entry.set("version",
                  json::JSONValue(platform::UnicodeText::validUTF8(snapshot->configuration.appVersion)));
        entry.set("details", json::JSONValue(std::move(detailObject)));
        std::string line = json::JSONValue(std::move(entry)).serialized(false);
        line.push_back('\n');
        channel_.append(snapshot->configuration, line);
    } catch (const std::exception&) {
        // The log never reports failures to its callers; the entry is lost.
    }
}

LogDetails KelvoLog::sanitized(const LogDetails& details) {
    return LogText::sanitized(details, maxDetailCount, maxDetailValueLength);
}

std::filesystem::path KelvoLog::defaultDirectory(std::string_view appID) {
    std::function<std::string()> provider;
    {
        std::lock_guard lock(providerLock);
        provider = logsFolderNameProvider;
    }
    const std::string folderName = provider ? provider() : std::string("KelvoCREATE");
    return platform::PlatformFolders::logs() / folderName / std::string(appID);
}

void KelvoLog::setLogsFolderNameProvider(std::function<std::string()> provider) {
    std::lock_guard lock(providerLock);
    logsFolderNameProvider = std::move(provider);
}

void KelvoLog::setConfigurationListener(std::function<void(KelvoLog&)> listener) {
    std::lock_guard lock(listenerLock_);
    listener_ = std::move(listener);
}

} // namespace kelvo::diagnostics
