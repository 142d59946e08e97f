#include "LogChannel.hpp"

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

} // namespace kelvo::diagnostics
