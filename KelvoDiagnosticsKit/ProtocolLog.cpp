#include "KelvoDiagnosticsKit/ProtocolLog.hpp"

#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <array>
#include <memory>

namespace kelvo::diagnostics {

namespace {

constexpr LogLevelTable<ProtocolLog::Level, 5> levels{{{
    {"trace", platform::SystemLogType::debug},
    {"debug", platform::SystemLogType::debug},
    {"info", platform::SystemLogType::info},
    {"warning", platform::SystemLogType::error},
    {"error", platform::SystemLogType::error},
}}};

} // namespace

std::string_view ProtocolLog::rawValue(Level level) {
    return levels[level].name;
}

std::optional<ProtocolLog::Level> ProtocolLog::levelFromRaw(std::string_view raw) {
    return levels.fromRaw(raw);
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
    configure(LogChannel::standardConfiguration(diagnosticsEnabled, std::move(appID), std::move(appVersion),
                                                std::move(folder)));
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
    channel_.write(levels[level], message, correlationID, details,
                   {maxMessageLength, KelvoLog::maxDetailCount, KelvoLog::maxDetailValueLength});
}

} // namespace kelvo::diagnostics
