// belege: the four documentation pictures of the main views, drawn from a demo house the command
// builds itself through the tool controller; no document is read or written.
#pragma once

#include "kelvocad-cli/Runner.hpp"

#include <optional>
#include <string>

namespace kelvo::cli {

// Writes the pictures into the existing folder named first; stops at the first picture that cannot
// be made or written, keeping those written before.
Antwort belege(const Runner& runner);

// Four walls of a 4 × 3 m room, a door, a window, the room "Wohnen", a sofa and a table.
cad::CADDocument belegDokument();

// The symbol catalogue sheet, 1100 × 640, with the demo's placed symbols counted; none when no
// picture can be made.
std::optional<std::string> katalogBild();

} // namespace kelvo::cli
