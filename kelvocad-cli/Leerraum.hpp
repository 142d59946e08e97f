// Trimming of option pieces: spaces, tabs and the other Unicode space separators, never line breaks.
#pragma once

#include <string_view>

namespace kelvo::cli {

std::string_view getrimmt(std::string_view text);

} // namespace kelvo::cli
