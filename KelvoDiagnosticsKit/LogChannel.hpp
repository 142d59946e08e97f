// The state one logger keeps behind its lock: configuration, system-log handle and the file section.
#pragma once

#include "DiagnosticsConfiguration.hpp"
#include "LogFile.hpp"
#include "SystemLog.hpp"

#include <mutex>
#include <optional>

namespace kelvo::diagnostics {

class LogChannel {
public:
    struct Snapshot {
        DiagnosticsConfiguration configuration;
        platform::SystemLog systemLog;
    };

    explicit LogChannel(LogFileNames names)
        : names_(std::move(names)) {}

    void configure(const DiagnosticsConfiguration& configuration, platform::SystemLog systemLog);
    // No effect until configured.
    void updateEnabled(bool enabled);
    std::optional<DiagnosticsConfiguration> currentConfiguration() const;
    // A copy of what a write needs; none when not configured or switched off.
    std::optional<Snapshot> writableSnapshot() const;
    // The file section of a write, under the lock: every failure loses the line silently.
    void append(const DiagnosticsConfiguration& configuration, std::string_view line);

    const LogFileNames& names() const { return names_; }

private:
    const LogFileNames names_;
    mutable std::mutex lock_;
    std::optional<DiagnosticsConfiguration> configuration_;
    std::optional<platform::SystemLog> systemLog_;
};

} // namespace kelvo::diagnostics
