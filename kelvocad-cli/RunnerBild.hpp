// bild-export: the document's 3D scene drawn offscreen into one PNG file.
#pragma once

#include "kelvocad-cli/Runner.hpp"

#include <optional>
#include <string_view>
#include <utility>

namespace kelvo::cli {

// Ends every refusal through the runner (exit status 1); the document is never saved.
Antwort bildExport(const Runner& runner);

// "BREITExHOEHE" (also "×" or "X" between), each side a whole number from 64 to 8192; none otherwise.
std::optional<std::pair<int, int>> aufloesungWert(std::string_view text);

} // namespace kelvo::cli
