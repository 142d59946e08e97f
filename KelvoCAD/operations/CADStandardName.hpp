// Names of new roofs, dormers, gables and stairs: a text key with one running number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::cad::CADStandardName {

// The localised text of the key filled with the number; where no table has the key, built-in German
// wording ("Dach 3") so that a new element never carries a bare key as its name.
std::string text(std::string_view key, std::int64_t nummer);

} // namespace kelvo::cad::CADStandardName
