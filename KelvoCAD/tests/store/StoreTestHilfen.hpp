// Helpers of the store tests: scratch folders, hand-made archives, the log file and outside tools.
#pragma once

#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoDiagnosticsKit/DiagnosticsConfiguration.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoInteropKit/formats/ContainerEntries.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad::test {

using interop::Bytes;

inline Bytes bytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

struct ScratchFolder : testwerkzeuge::TempOrdner {
    ScratchFolder()
        : TempOrdner("kelvo-store") {}
};

// Entries go in as the vector lists them, so a test picks the order and can hand over the same
// name twice.
inline Bytes zipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    archive::ZIPArchiveWriter writer;
    for (const auto& [name, content] : entries)
        writer.addFile(name, std::string_view(content), true);
    return writer.finalize();
}

// Binary mode keeps the bytes unchanged, and an existing file is replaced. The stream closes on
// return, so a following readFile sees the whole content.
inline void writeFile(const std::filesystem::path& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

inline Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The stream buffer iterator takes raw characters and skips no whitespace. A file that can't
    // be opened gives empty Bytes.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Entry names of the archive in their order.
inline std::vector<std::string> entryNames(const std::filesystem::path& path) {
    archive::ZIPArchiveReader reader(readFile(path));
    std::vector<std::string> names;
    for (const auto& e : reader.entries())
        names.push_back(e.path);
    return names;
}

// The entry must hold a JSON object, since the result of asObject is dereferenced unchecked. The
// object is returned by value because the parsed JSONValue ends with this statement.
inline json::JSONObject entryObject(const std::filesystem::path& path, const std::string& name) {
    archive::ZIPArchiveReader reader(readFile(path));
    const auto data = reader.extract(name);
    return *json::JSONValue::parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()))
                .asObject();
}

// An absent entry gives nullopt, which differs from a present entry with no bytes. With duplicate
// names the first one wins.
inline std::optional<Bytes> entryBytes(const std::filesystem::path& path, const std::string& name) {
    archive::ZIPArchiveReader reader(readFile(path));
    for (const auto& e : reader.entries())
        if (e.path == name) return reader.extract(e);
    return std::nullopt;
}

// Returns the exit code with the shell's output, error stream merged in. The code is -1 if the
// pipe can't be opened or the command didn't exit normally, such as after a signal.
inline std::pair<int, std::string> run(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, ""};
    char buffer[4096];
    size_t n;
    // Reading until fread returns 0 lets the command write everything before pclose waits for it.
    // Appending by length keeps zero bytes.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The shared diagnostics log, switched on into a folder of its own for the whole test program.
class LogMitschnitt {
public:
    static LogMitschnitt& shared() {
        static LogMitschnitt m;
        return m;
    }
    // The messages written since the last call, with their level and details.
    std::vector<json::JSONObject> neueEintraege() {
        // Each call reads the log from the start and drops the first gelesen_ entries: with 3
        // already returned and 5 in the file, the last 2 come back. This needs a log that only
        // grows.
        std::ifstream in(folder_.path / "kelvo.log");
        std::vector<json::JSONObject> alle;
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) alle.push_back(*json::JSONValue::parse(line).asObject());
        std::vector<json::JSONObject> neu(alle.begin() + static_cast<std::ptrdiff_t>(gelesen_), alle.end());
        gelesen_ = alle.size();
        return neu;
    }
    // Messages (with level) written since the last call, e.g. "error cad_load_failed".
    std::vector<std::string> neueMeldungen() {
        // Goes through neueEintraege and so advances the same counter: entries taken here won't
        // appear in a later call of either method.
        std::vector<std::string> out;
        for (const auto& e : neueEintraege())
            out.push_back(*e.get("level")->stringValue() + " " + *e.get("message")->stringValue());
        return out;
    }

private:
    LogMitschnitt() {
        diagnostics::KelvoLog::shared().configure(
            diagnostics::DiagnosticsConfiguration("KelvoCAD", "test", true, folder_.path, 64 << 20, 1));
    }
    ScratchFolder folder_;
    size_t gelesen_ = 0;
};

} // namespace kelvo::cad::test
