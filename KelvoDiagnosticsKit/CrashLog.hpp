// Records the end of a process that dies of an uncaught exception or a fatal signal: one JSON line per
// event in "kelvo.crash.log", with the tail of the protocol log as context.
#pragma once

#include "KelvoDiagnosticsKit/DiagnosticsConfiguration.hpp"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::diagnostics {

struct CrashLogEntry {
    std::string timestamp;
    std::string app;
    std::string version;
    std::string type;
    std::string name;
    std::string reason;
    std::vector<std::string> stackFrames;
    std::vector<std::string> protocolContext;
};

class CrashLog {
public:
    static constexpr std::string_view activeFileName = "kelvo.crash.log";
    static constexpr std::size_t maxProtocolContextLines = 50;
    static constexpr std::size_t maxStackFrames = 20;
    static constexpr std::size_t maxReasonLength = 2048;

    CrashLog(const CrashLog&) = delete;
    CrashLog& operator=(const CrashLog&) = delete;

    // The one instance: the hooks it installs are process-wide.
    static CrashLog& shared();

    // Stores the configuration (its `enabled` is not consulted), prepares everything the signal handler
    // needs, and installs the terminate hook and the handlers of SIGILL, SIGTRAP, SIGABRT, SIGSEGV, SIGBUS
    // and SIGFPE, replacing earlier ones. Without a protocol-log file, "kelvo.protocol.log" in the
    // configuration's folder is quoted; the signal path quotes that file in any case. May be called
    // again; each call replaces everything.
    void install(const DiagnosticsConfiguration& configuration,
                 std::optional<std::filesystem::path> protocolLogFile);

    // Writes one entry the way an uncaught exception is written: reason cut to 2048 characters, at most
    // the first 20 frames, the protocol log's tail as context. Nothing is written before install.
    void record(std::string_view type, std::string_view name, std::string_view reason,
                const std::vector<std::string>& stackFrames);

    // The last `count` pieces of the file split at every line feed (a final line feed gives a last empty
    // piece); none when the bytes are no valid UTF-8. No value when the file cannot be read.
    static std::optional<std::vector<std::string>> lastLines(const std::filesystem::path& file,
                                                             std::size_t count);

    // One compact JSON line with its line feed.
    static std::string encode(const CrashLogEntry& entry);

private:
    CrashLog() = default;
    void write(CrashLogEntry entry);
    static void onTerminate();

    // What `install` stored. Never changed once published: a crash may read it on any thread while
    // `install` runs again, and the hook must not wait for a lock the crashing thread could hold.
    struct Installed {
        DiagnosticsConfiguration configuration;
        std::filesystem::path protocolLogFile;
    };

    std::mutex lock_; // serialises `install`
    std::atomic<const Installed*> installed_{nullptr};
    std::vector<std::unique_ptr<const Installed>> published_; // kept: a reader may still hold one
};

} // namespace kelvo::diagnostics
