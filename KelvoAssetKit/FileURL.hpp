// File URLs as the asset kit stores them (fonts, version index entries).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::assets {

// A file URL text: "file://" and the absolute path, percent-encoded.
std::string fileURLText(const std::filesystem::path& path);
// Accepts "file://" or "file://localhost" with an absolute, validly percent-encoded path.
std::optional<std::filesystem::path> pathFromFileURL(std::string_view text);

} // namespace kelvo::assets
