// The state one logger keeps behind its lock: configuration, system-log handle and the file section.
#pragma once

#include "KelvoDiagnosticsKit/DiagnosticsConfiguration.hpp"
#include "KelvoDiagnosticsKit/LogFile.hpp"
#include "KelvoDiagnosticsKit/LogText.hpp"
#include "KelvoPlatform/SystemLog.hpp"

#include <array>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::diagnostics {

// One level of a logger: its name in the file and the system-log type its entries are mirrored as.
struct LogLevelEntry {
    std::string_view name;
    platform::SystemLogType systemLogType;
};

// A logger's levels in the order of its Level enum.
template <typename Level, std::size_t N> struct LogLevelTable {
    std::array<LogLevelEntry, N> entries;

    constexpr const LogLevelEntry& operator[](Level level) const {
        return entries[static_cast<std::size_t>(level)];
    }
    // Exactly one of the names.
    constexpr std::optional<Level> fromRaw(std::string_view raw) const {
        for (std::size_t i = 0; i < N; ++i)
            if (entries[i].name == raw) return static_cast<Level>(i);
        return std::nullopt;
    }
};

// The limits a logger applies to an entry.
struct LogEntryLimits {
    std::size_t maxMessageLength;
    std::size_t maxDetailCount;
    std::size_t maxDetailValueLength;
};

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
    // One entry when configured and enabled: mirrored to the system log as "[level] [id] message
    // {details}" when that type is on, then one JSON line (timestamp, level, message, correlationID when
    // given, app, version, details). Never reports a failure; the entry is lost.
    void write(const LogLevelEntry& level, std::string_view message,
               const std::optional<std::string>& correlationID, const LogDetails& details,
               const LogEntryLimits& limits);

    // The standard configuration (1,048,576 bytes, five files) from the preferences' diagnostics switch.
    static DiagnosticsConfiguration standardConfiguration(bool diagnosticsEnabled, std::string appID,
                                                          std::string appVersion,
                                                          std::filesystem::path directory);

    const LogFileNames& names() const { return names_; }

private:
    const LogFileNames names_;
    mutable std::mutex lock_;
    std::optional<DiagnosticsConfiguration> configuration_;
    std::optional<platform::SystemLog> systemLog_;
};

} // namespace kelvo::diagnostics
