// The names of the built-in PAT hatch patterns, for the room's --patmuster option.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cli::PatNamen {

// Sorted by name.
const std::vector<std::string>& alle();
// The catalogue's spelling of the name given; letter case and surrounding blanks and tabs do not count.
std::optional<std::string> muster(std::string_view name);

} // namespace kelvo::cli::PatNamen
