#include "KelvoDiagnosticsKit/CrashLog.hpp"

#include "KelvoDiagnosticsKit/CrashSignalPath.hpp"
#include "KelvoDiagnosticsKit/LogFile.hpp"
#include "KelvoDiagnosticsKit/LogText.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include "KelvoPlatform/AtomicFile.hpp"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fstream>
#include <memory>

namespace kelvo::diagnostics {

namespace fs = std::filesystem;

namespace {

std::string demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(name);
}

std::vector<std::string> currentStackSymbols() {
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    std::vector<std::string> symbols;
    if (count <= 0) return symbols;
    std::unique_ptr<char*, decltype(&std::free)> text(::backtrace_symbols(frames, count), &std::free);
    if (!text) return symbols;
    for (int i = 0; i < count; ++i)
        symbols.emplace_back(text.get()[i]);
    return symbols;
}

json::JSONArray stringArray(const std::vector<std::string>& texts) {
    json::JSONArray array;
    array.reserve(texts.size());
    for (const auto& text : texts)
        array.emplace_back(platform::UnicodeText::validUTF8(text));
    return array;
}

} // namespace

CrashLog& CrashLog::shared() {
    static CrashLog* const instance = std::unique_ptr<CrashLog>(new CrashLog()).release();
    return *instance;
}

void CrashLog::install(const DiagnosticsConfiguration& configuration,
                       std::optional<fs::path> protocolLogFile) {
    const fs::path protocolFile =
        protocolLogFile ? *protocolLogFile : configuration.directory / "kelvo.protocol.log";
    {
        std::lock_guard lock(lock_);
        published_.push_back(std::make_unique<const Installed>(Installed{configuration, protocolFile}));
        installed_.store(published_.back().get(), std::memory_order_release);
    }
    // The signal path always quotes the protocol log in the log folder, whatever file was given.
    CrashSignalPath::install(configuration.appID, configuration.appVersion,
                             (configuration.directory / std::string(activeFileName)).string(),
                             (configuration.directory / "kelvo.protocol.log").string());
    std::set_terminate(&CrashLog::onTerminate);
}

void CrashLog::onTerminate() {
    static std::atomic<bool> entered{false};
    if (!entered.exchange(true)) {
        try {
            std::string name = "std::terminate";
            std::string reason;
            if (const std::exception_ptr current = std::current_exception()) {
                const std::type_info* type = abi::__cxa_current_exception_type();
                name = type != nullptr ? demangled(type->name()) : "unknown exception";
                try {
                    std::rethrow_exception(current);
                } catch (const std::exception& e) {
                    reason = e.what();
                } catch (...) {
                }
            }
            shared().record("exception", name, reason, currentStackSymbols());
        } catch (...) {
            // Recording is best effort; the process ends either way.
        }
    }
    // The abort is recorded again by the signal handler, as a second line.
    std::abort();
}

void CrashLog::record(std::string_view type, std::string_view name, std::string_view reason,
                      const std::vector<std::string>& stackFrames) {
    CrashLogEntry entry;
    entry.timestamp = LogText::timestampNow();
    entry.type = platform::UnicodeText::validUTF8(type);
    entry.name = platform::UnicodeText::validUTF8(name);
    entry.reason = LogText::cut(reason, maxReasonLength);
    const std::size_t frames = std::min(stackFrames.size(), maxStackFrames);
    entry.stackFrames.assign(stackFrames.begin(), stackFrames.begin() + static_cast<std::ptrdiff_t>(frames));
    write(std::move(entry));
}

void CrashLog::write(CrashLogEntry entry) {
    // No lock: a crash inside `install` on this thread, or beside it on another, still records.
    const Installed* installed = installed_.load(std::memory_order_acquire);
    if (!installed) return;
    const DiagnosticsConfiguration* configuration = &installed->configuration;
    entry.app = configuration->appID;
    entry.version = configuration->appVersion;

    std::error_code ec;
    fs::create_directories(configuration->directory, ec);
    if (ec || !fs::is_directory(configuration->directory, ec)) return;
    if (auto lines = lastLines(installed->protocolLogFile, maxProtocolContextLines))
        entry.protocolContext = std::move(*lines);
    std::string line;
    try {
        line = encode(entry);
    } catch (const std::exception&) {
        return;
    }
    const fs::path file = configuration->directory / std::string(activeFileName);
    if (fs::exists(file, ec)) {
        LogFile::appendToExisting(file, line);
        return;
    }
    try {
        platform::AtomicFile::write(file, line);
    } catch (const platform::AtomicFileError&) {
    }
}

std::optional<std::vector<std::string>> CrashLog::lastLines(const fs::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    std::vector<std::string> pieces;
    if (!platform::UnicodeText::isValidUTF8(bytes)) return pieces;
    const std::string& text = bytes;
    if (text.empty() || count == 0) return pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find('\n', start);
        if (feed == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    if (pieces.size() > count)
        pieces.erase(pieces.begin(), pieces.end() - static_cast<std::ptrdiff_t>(count));
    return pieces;
}

std::string CrashLog::encode(const CrashLogEntry& entry) {
    json::JSONObject object;
    object.set("timestamp", json::JSONValue(entry.timestamp));
    object.set("app", json::JSONValue(platform::UnicodeText::validUTF8(entry.app)));
    object.set("version", json::JSONValue(platform::UnicodeText::validUTF8(entry.version)));
    object.set("type", json::JSONValue(platform::UnicodeText::validUTF8(entry.type)));
    object.set("name", json::JSONValue(platform::UnicodeText::validUTF8(entry.name)));
    object.set("reason", json::JSONValue(platform::UnicodeText::validUTF8(entry.reason)));
    object.set("stackFrames", json::JSONValue(stringArray(entry.stackFrames)));
    object.set("protocolContext", json::JSONValue(stringArray(entry.protocolContext)));
    std::string line = json::JSONValue(std::move(object)).serialized(false);
    line.push_back('\n');
    return line;
}

} // namespace kelvo::diagnostics
