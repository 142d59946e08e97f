// dokument-aendern: the north angle and the title of a document.
#pragma once

#include "kelvocad-cli/Runner.hpp"

namespace kelvo::cli {

// Loads once, saves once on the loaded container; every refusal leaves the file as it was.
Antwort dokumentAendern(const Runner& runner);

} // namespace kelvo::cli
