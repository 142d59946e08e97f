// Where the thumbnail components write their log entries: the diagnostics log, unless a test catches them.
#pragma once

#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include <functional>
#include <string_view>

namespace kelvo::assets {

// Funnels every entry through log, which error, warning and info call with a fixed level. An entry
// goes either to the given writer or to the shared diagnostics log, not to both. The writer is the
// one thing an object holds, so a copy can be handed to each component.
class ThumbnailLogger {
public:
    using Level = diagnostics::KelvoLog::Level;
    using Write = std::function<void(Level level, std::string_view message, const diagnostics::LogDetails&)>;

    // The diagnostics log (KelvoLog::shared()).
    ThumbnailLogger() = default;
    explicit ThumbnailLogger(Write write)
        : write_(std::move(write)) {}

    void log(Level level, std::string_view message, const diagnostics::LogDetails& details = {}) const {
        // An empty function selects the diagnostics log; calling it instead would throw
        // std::bad_function_call.
        if (write_)
            write_(level, message, details);
        else
            diagnostics::KelvoLog::shared().log(level, message, details);
    }
    void error(std::string_view message, const diagnostics::LogDetails& details = {}) const {
        log(Level::error, message, details);
    }
    void warning(std::string_view message, const diagnostics::LogDetails& details = {}) const {
        log(Level::warning, message, details);
    }
    void info(std::string_view message, const diagnostics::LogDetails& details = {}) const {
        log(Level::info, message, details);
    }

private:
    Write write_;
};

} // namespace kelvo::assets
