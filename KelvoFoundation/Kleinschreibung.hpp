// ASCII lower case, for names and file extensions that formats and protocols compare without regard
// to case. Bytes outside A–Z stay as they are whatever the process locale, so UTF-8 is never touched.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvo {

constexpr char asciiKlein(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string asciiKlein(std::string_view text);

// A file's extension without its dot, as written ("" for none).
std::string endungOhnePunkt(const std::filesystem::path& datei);
// The same in ASCII lower case: "Plan.DXF" gives "dxf".
std::string kleineEndung(const std::filesystem::path& datei);

} // namespace kelvo
