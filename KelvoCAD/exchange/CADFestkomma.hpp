// Numbers with a fixed count of decimals for the text mesh formats, as std::to_chars writes them
// (correctly rounded from the binary value, ties to even, "-" for negative zero), but through an
// integer where the rounding is certain: to_chars' exact path is the bulk of a big OBJ export.
#pragma once

#include <cstddef>
#include <string>

namespace kelvo::cad::CADFestkomma {

// The most characters one number takes (the largest doubles have 309 digits before the point).
inline constexpr std::size_t hoechstLaenge = 400;

// Appends `wert` with `stellen` decimals (0 to 6).
void haenge(std::string& aus, double wert, int stellen);
// The same characters written from `ziel` on, which has room for hoechstLaenge; returns their end.
char* schreibe(char* ziel, double wert, int stellen);

} // namespace kelvo::cad::CADFestkomma
