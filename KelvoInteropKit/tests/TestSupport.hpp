// Helpers shared by the interop tests: scratch folders, archives built entry by entry.
#pragma once

#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoInteropKit/formats/ContainerEntries.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::interop::test {

inline Bytes bytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}
inline std::string text(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// A fresh folder removed again at the end of the test.
struct ScratchFolder : testwerkzeuge::TempOrdner {
    ScratchFolder()
        : TempOrdner("kelvo-interop") {}
};

// Entries exactly as given (duplicates and odd names included), deflated.
inline Bytes zipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    archive::ZIPArchiveWriter writer;
    for (const auto& [name, content] : entries)
        writer.addFile(name, std::string_view(content), true);
    return writer.finalize();
}

inline void writeFile(const std::filesystem::path& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

inline Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Runs a shell command; its exit status and standard output.
inline std::pair<int, std::string> run(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, ""};
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

inline bool toolPresent(const std::string& path) {
    return std::filesystem::exists(path);
}

} // namespace kelvo::interop::test
