// The read-only report commands: raumbuch (room schedule), flaechenberechnung (WoFlV and DIN 277
// areas) and bauteile (element list). None of them writes the document.
#pragma once

#include "kelvocad-cli/Runner.hpp"

namespace kelvo::cli {

Antwort raumbuch(const Runner& runner);
Antwort flaechenberechnung(const Runner& runner);
Antwort bauteile(const Runner& runner);

} // namespace kelvo::cli
