// The project import commands: vindrel-importieren and lhzd-importieren turn a foreign drawing or
// project into a new document file.
#pragma once

#include "kelvocad-cli/Runner.hpp"

namespace kelvo::cli {

// Both end every refusal through the runner (exit status 1); the source file is never changed and a
// refusal before the save leaves the target untouched.
Antwort vindrelImportieren(const Runner& runner);
Antwort lhzdImportieren(const Runner& runner);

} // namespace kelvo::cli
