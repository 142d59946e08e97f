// Temporary folders, file reading and the jq check shared by the log tests.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace kelvo::diagnostics::testing {

class TempDir {
public:
    const std::filesystem::path& path() const { return ordner_.path; }

private:
    testwerkzeuge::TempOrdner ordner_{"kelvo-diag"};
};

// An unopenable file reads as an empty string instead of throwing, so the caller's comparison
// shows the failure.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The file's lines without their line feeds; the file must end with one.
inline std::vector<std::string> readLines(const std::filesystem::path& file) {
    const std::string text = readFile(file);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t feed = text.find('\n', start);
        // An unfinished last line is recorded as a failure but still returned: "a\nb" gives "a"
        // and "b".
        if (feed == std::string::npos) {
            ADD_FAILURE() << "last line of " << file << " has no line feed";
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    return lines;
}

// Returns a copy, because the parsed value ends with this call. A value that is not an object
// records a failure and yields an empty object, so the caller's later checks still run.
inline json::JSONObject parseObject(const std::string& line) {
    const json::JSONValue value = json::JSONValue::parse(line);
    EXPECT_NE(value.asObject(), nullptr) << line;
    return value.asObject() ? *value.asObject() : json::JSONObject();
}

// A missing member and one that is not a string both give "<absent>", which lets tests compare
// without a null check.
inline std::string member(const json::JSONObject& object, std::string_view name) {
    const json::JSONValue* value = object.get(name);
    return value && value->asString() ? *value->asString() : std::string("<absent>");
}

inline bool haveJq() {
    return ::access("/usr/bin/jq", X_OK) == 0;
}

// Runs jq with `filter` over the file; the output, or std::nullopt when jq rejects the input.
inline std::optional<std::string> runJq(const std::string& filter, const std::filesystem::path& file) {
    // With -c jq prints each result on a line of its own, so callers can compare the output as
    // plain text.
    const std::string command = "/usr/bin/jq -c '" + filter + "' '" + file.string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string output;
    char buffer[4096];
    // fread gives 0 at the end of the output, which ends the loop; a short read appends just its n
    // bytes.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    // pclose waits for jq and returns its exit status. On a nonzero status the output read so far
    // is dropped, so callers never compare a partial result.
    const int status = ::pclose(pipe);
    if (status != 0) return std::nullopt;
    return output;
}

} // namespace kelvo::diagnostics::testing
