// The finer-grained twin of the diagnostics log: five levels and an optional correlation id, in
// "kelvo.protocol.log" beside "kelvo.log".
#pragma once

#include "KelvoDiagnosticsKit/DiagnosticsConfiguration.hpp"
#include "KelvoDiagnosticsKit/LogChannel.hpp"
#include "KelvoDiagnosticsKit/LogText.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::diagnostics {

class ProtocolLog {
public:
    enum class Level { trace, debug, info, warning, error };
    static std::string_view rawValue(Level level);
    static std::optional<Level> levelFromRaw(std::string_view raw);

    static constexpr std::string_view activeFileName = "kelvo.protocol.log";
    static constexpr std::size_t maxMessageLength = 1024;
    // Declared limits; the details are written through the diagnostics log's filter and its limits
    // (20 pairs, 256 characters), so both logs keep the same details.
    static constexpr std::size_t maxDetailCount = 30;
    static constexpr std::size_t maxDetailValueLength = 512;

    ProtocolLog();
    ProtocolLog(const ProtocolLog&) = delete;
    ProtocolLog& operator=(const ProtocolLog&) = delete;

    static ProtocolLog& shared();

    void configure(const DiagnosticsConfiguration& configuration);
    void configureFromPreferences(bool diagnosticsEnabled, std::string appID, std::string appVersion,
                                  std::optional<std::filesystem::path> directory);
    void updateEnabled(bool enabled);
    std::optional<DiagnosticsConfiguration> currentConfiguration() const;

    // The diagnostics log's folder, so both files lie side by side.
    static std::filesystem::path defaultDirectory(std::string_view appID);

    // Writes one entry when configured and enabled; without a correlation id the member is left out.
    void log(Level level, std::string_view message, const std::optional<std::string>& correlationID,
             const LogDetails& details);
    void trace(std::string_view m, const std::optional<std::string>& id, const LogDetails& d) {
        log(Level::trace, m, id, d);
    }
    void debug(std::string_view m, const std::optional<std::string>& id, const LogDetails& d) {
        log(Level::debug, m, id, d);
    }
    void info(std::string_view m, const std::optional<std::string>& id, const LogDetails& d) {
        log(Level::info, m, id, d);
    }
    void warning(std::string_view m, const std::optional<std::string>& id, const LogDetails& d) {
        log(Level::warning, m, id, d);
    }
    void error(std::string_view m, const std::optional<std::string>& id, const LogDetails& d) {
        log(Level::error, m, id, d);
    }

private:
    LogChannel channel_;
};

} // namespace kelvo::diagnostics
