#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <array>
#include <memory>

namespace kelvo::diagnostics {

namespace {

std::mutex providerLock;
std::function<std::string()> logsFolderNameProvider;

constexpr LogLevelTable<KelvoLog::Level, 4> levels{{{
    {"error", platform::SystemLogType::error},
    {"warning", platform::SystemLogType::error},
    {"action", platform::SystemLogType::standard},
    {"info", platform::SystemLogType::info},
}}};

} // namespace

std::string_view KelvoLog::rawValue(Level level) {
    return levels[level].name;
}

std::optional<KelvoLog::Level> KelvoLog::levelFromRaw(std::string_view raw) {
    return levels.fromRaw(raw);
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
    configure(LogChannel::standardConfiguration(diagnosticsEnabled, std::move(appID), std::move(appVersion),
                                                std::move(folder)));
}

void KelvoLog::updateEnabled(bool enabled) {
    channel_.updateEnabled(enabled);
}

std::optional<DiagnosticsConfiguration> KelvoLog::currentConfiguration() const {
    return channel_.currentConfiguration();
}

void KelvoLog::log(Level level, std::string_view message, const LogDetails& details) {
    channel_.write(levels[level], message, std::nullopt, details,
                   {maxMessageLength, maxDetailCount, maxDetailValueLength});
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
