// Fatal-signal handler. Exactly one entry per process writes a line (an atomic counter decides); later or
// concurrent entries go straight to the default action, after giving the writer a moment to finish.
#include "KelvoDiagnosticsKit/CrashSignalPath.hpp"

#include "KelvoDiagnosticsKit/LogText.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace kelvo::diagnostics {

namespace {

constexpr std::size_t pathCapacity = 4096;
constexpr std::size_t identityMaxBytes = 512; // app id and version each, before escaping
constexpr std::size_t identityCapacity = 2 * 6 * identityMaxBytes + 128;
constexpr std::size_t tailCapacity = 64 * 1024;
constexpr std::size_t maxContextPieces = 50;
constexpr std::size_t lineCapacity = 6 * tailCapacity + 3 * maxContextPieces + identityCapacity + 256;
constexpr int handledSignals[] = {SIGILL, SIGTRAP, SIGABRT, SIGSEGV, SIGBUS, SIGFPE};

// Written by install into the slot not in use, then published by switching the index, so a handler never
// sees a half-prepared slot.
struct Prepared {
    char crashFile[pathCapacity];
    char protocolFile[pathCapacity];
    // ","app":"…","version":"…","type":"signal","name":"
    char identity[identityCapacity];
    std::size_t identityLength;
};
Prepared slots[2];
std::atomic<int> activeSlot{-1};

std::atomic<std::uint32_t> handlerEntered{0};
std::atomic<pid_t> writerThread{0};
std::atomic<bool> lineWritten{false};

// Reserved in advance and used only by the one entry the counter admits; kept off the stack so a small
// signal stack is enough.
char tailBuffer[tailCapacity];
char lineBuffer[lineCapacity];
alignas(16) char alternateStack[64 * 1024];
bool alternateStackUsed = false;

void put(std::size_t& length, std::string_view text) noexcept {
    std::memcpy(lineBuffer + length, text.data(), text.size());
    length += text.size();
}

std::string_view signalName(int signal) noexcept {
    switch (signal) {
    case SIGILL:
        return "SIGILL";
    case SIGTRAP:
        return "SIGTRAP";
    case SIGABRT:
        return "SIGABRT";
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    }
    return "SIGNAL";
}

// Reads the file's last bytes and appends its last pieces, each quoted and escaped, comma-separated.
void putProtocolContext(std::size_t& length, const char* file) noexcept {
    if (file[0] == '\0') return;
    const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const off_t start = size > static_cast<off_t>(tailCapacity) ? size - static_cast<off_t>(tailCapacity) : 0;
    std::size_t got = 0;
    if (size > 0 && ::lseek(fd, start, SEEK_SET) == start) {
        const std::size_t wanted = static_cast<std::size_t>(size - start);
        while (got < wanted) {
            const ssize_t n = ::read(fd, tailBuffer + got, wanted - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (got == 0) return;

    std::size_t first = 0;
    if (start > 0) {
        // The tail starts inside some line: begin after the first line feed.
        while (first < got && tailBuffer[first] != '\n')
            ++first;
        if (first == got) return;
        ++first;
    }
    // The last 50 pieces begin right after the 50th line feed from the end.
    std::size_t from = first;
    std::size_t feeds = 0;
    for (std::size_t i = got; i > first; --i) {
        if (tailBuffer[i - 1] == '\n' && ++feeds == maxContextPieces) {
            from = i;
            break;
        }
    }
    // Like the exception path: a tail that is no valid UTF-8 gives no context.
    if (!platform::UnicodeText::isValidUTF8(std::string_view(tailBuffer + from, got - from))) return;
    std::size_t pieceStart = from;
    for (std::size_t i = from;; ++i) {
        if (i < got && tailBuffer[i] != '\n') continue;
        if (pieceStart != from) put(length, ",");
        put(length, "\"");
        length += CrashSignalPath::escape(tailBuffer + pieceStart, i - pieceStart, lineBuffer + length);
        put(length, "\"");
        pieceStart = i + 1;
        if (i == got) break;
    }
}

void writeLine(int signal) noexcept {
    const int slot = activeSlot.load();
    if (slot < 0) return;
    const Prepared& prepared = slots[slot];
    if (prepared.crashFile[0] == '\0') return;

    std::size_t length = 0;
    put(length, "{\"timestamp\":\"");
    char timestamp[LogText::timestampLength];
    LogText::formatTimestamp(::time(nullptr), timestamp);
    put(length, std::string_view(timestamp, sizeof timestamp));
    put(length, std::string_view(prepared.identity, prepared.identityLength));
    put(length, signalName(signal));
    put(length, "\",\"reason\":\"fatal signal\",\"stackFrames\":[],\"protocolContext\":[");
    putProtocolContext(length, prepared.protocolFile);
    put(length, "]}\n");

    // The folder is not created here; without it the line is lost.
    const int fd = ::open(prepared.crashFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::size_t written = 0;
    while (written < length) {
        const ssize_t n = ::write(fd, lineBuffer + written, length - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

[[noreturn]] void endWith(int signal) noexcept {
    ::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

void crashSignalHandler(int signal) {
    const pid_t self = ::gettid();
    if (handlerEntered.fetch_add(1) + 1 == 1) {
        writerThread.store(self);
        writeLine(signal);
        lineWritten.store(true);
    } else if (writerThread.load() != self) {
        // Another thread is writing the line: let it finish (bounded), then end the process.
        const timespec pause{0, 10'000'000};
        for (int i = 0; i < 200 && !lineWritten.load(); ++i)
            ::nanosleep(&pause, nullptr);
    }
    endWith(signal);
}

// Copies a path with its terminator, or leaves it empty when it does not fit.
void preparePath(char (&out)[pathCapacity], std::string_view path) {
    out[0] = '\0';
    if (path.empty() || path.size() >= pathCapacity) return;
    std::memcpy(out, path.data(), path.size());
    out[path.size()] = '\0';
}

std::string escapedIdentityPart(std::string_view text) {
    std::string cut = platform::UnicodeText::validUTF8(text);
    if (cut.size() > identityMaxBytes) {
        std::size_t end = identityMaxBytes;
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80)
            --end;
        cut.resize(end);
    }
    std::string out(cut.size() * 6, '\0');
    out.resize(CrashSignalPath::escape(cut.data(), cut.size(), out.data()));
    return out;
}

} // namespace

std::size_t CrashSignalPath::escape(const char* in, std::size_t length, char* out) noexcept {
    static constexpr char hex[] = "0123456789abcdef";
    const std::string_view text(in, length);
    std::size_t o = 0;
    std::size_t i = 0;
    while (i < length) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out[o++] = '\\';
                out[o++] = static_cast<char>(c);
            } else if (c == '\n') {
                out[o++] = '\\';
                out[o++] = 'n';
            } else if (c == '\r') {
                // dropped
            } else if (c < 0x20) {
                const char code[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
                std::memcpy(out + o, code, 6);
                o += 6;
            } else {
                out[o++] = static_cast<char>(c);
            }
            ++i;
            continue;
        }
        std::size_t subpart = 1;
        const std::size_t sequence = platform::UnicodeText::sequenceLength(text, i, subpart);
        if (sequence == 0) {
            std::memcpy(out + o, "\xEF\xBF\xBD", 3);
            o += 3;
            i += subpart;
        } else {
            std::memcpy(out + o, in + i, sequence);
            o += sequence;
            i += sequence;
        }
    }
    return o;
}

void CrashSignalPath::install(std::string_view appID, std::string_view appVersion, std::string_view crashFile,
                              std::string_view protocolFile) {
    const int slot = activeSlot.load() == 0 ? 1 : 0;
    Prepared& prepared = slots[slot];
    preparePath(prepared.crashFile, crashFile);
    preparePath(prepared.protocolFile, protocolFile);
    const std::string identity = "\",\"app\":\"" + escapedIdentityPart(appID) + "\",\"version\":\"" +
                                 escapedIdentityPart(appVersion) + "\",\"type\":\"signal\",\"name\":\"";
    // Both parts are cut to identityMaxBytes before escaping, so this always fits.
    const std::size_t identityLength = std::min(identity.size(), identityCapacity);
    std::memcpy(prepared.identity, identity.data(), identityLength);
    prepared.identityLength = identityLength;
    activeSlot.store(slot);

    handlerEntered.store(0);
    writerThread.store(0);
    lineWritten.store(false);

    // A stack overflow can only be recorded on a separate signal stack. It is set up once, on the
    // installing thread, and only where none exists (a sanitizer may have its own).
    if (!alternateStackUsed) {
        stack_t current{};
        if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
            stack_t stack{};
            stack.ss_sp = alternateStack;
            stack.ss_size = sizeof alternateStack;
            if (::sigaltstack(&stack, nullptr) == 0) alternateStackUsed = true;
        }
    }

    struct sigaction action {};
    action.sa_handler = crashSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (const int signal : handledSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace kelvo::diagnostics
