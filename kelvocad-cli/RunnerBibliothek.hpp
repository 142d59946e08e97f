// The user component library commands: bibliothek-liste lists the entries of a suite asset store
// folder, bibliothek-aendern changes the presentation fields of one entry. No document is involved.
#pragma once

#include "kelvocad-cli/Runner.hpp"

namespace kelvo::cli {

Antwort bibliothekListe(const Runner& runner);
// Every check runs before the one store; a refusal writes nothing.
Antwort bibliothekAendern(const Runner& runner);

} // namespace kelvo::cli
