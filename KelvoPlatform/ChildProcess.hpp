// Runs a program as a child process with both output streams on pipes: standard output is handed
// over line by line while the child runs, the output is collected up to a bound, and a cancellation
// question is asked every poll interval. Nothing here blocks the child on a full pipe, and what the
// child prints costs memory only up to the bounds.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace kelvo::platform {

class ChildProcessError : public KelvoError {
public:
    enum class Kind {
        startFailed, // the program could not be started (missing, not executable, no resources)
    };
    ChildProcessError(Kind kind, const std::string& program, int errnoCode);
    Kind kind;
    int errnoCode;
};

struct ChildProcessOptions {
    std::string program; // a path; the search path is not consulted
    std::vector<std::string> arguments;
    // Exactly this environment; none inherits the process's own.
    std::optional<std::map<std::string, std::string>> environment;
    std::optional<std::filesystem::path> workingDirectory;
    // Each whole line of standard output without its line feed, in order, on the calling thread. A line
    // split across reads is joined first; a last line without a line feed comes at the end. A line
    // longer than `maxLineBytes` comes as its first `maxLineBytes` bytes; the rest of it is dropped.
    std::function<void(std::string_view line)> onStdoutLine;
    std::size_t maxLineBytes = std::size_t{1} << 20;
    // Each stream's collected text keeps at most its last this many bytes.
    std::size_t maxOutputBytes = std::size_t{16} << 20;
    // The child's process id, once, right after a successful start.
    std::function<void(pid_t)> onStart;
    // Asked every poll interval while the child runs; true ends the child (SIGTERM to its process
    // group, SIGKILL when it is still there after `killGrace`).
    std::function<bool()> cancelRequested;
    std::chrono::milliseconds pollInterval{250};
    std::chrono::milliseconds killGrace{500};
};

struct ChildProcessResult {
    int exitStatus = -1; // the status of a normal exit, else -1
    int signal = 0;      // the signal that ended the child, else 0
    bool cancelled = false;
    std::string standardOutput; // the end of it when `standardOutputCut`
    std::string standardError;  // the end of it when `standardErrorCut`
    bool standardOutputCut = false;
    bool standardErrorCut = false;
    bool succeeded() const { return exitStatus == 0 && signal == 0; }
};

// Blocks until the child has ended and both pipes are drained. Throws ChildProcessError when the
// program cannot be started; then no callback has been called. The child gets SIGKILL when this
// process dies (killed included), so it never runs on for nobody.
ChildProcessResult runChildProcess(const ChildProcessOptions& options);

// The process's own environment as a map.
std::map<std::string, std::string> currentEnvironment();

// Whether the path names an existing regular file this process may execute.
bool isExecutableFile(const std::filesystem::path& path);

} // namespace kelvo::platform
