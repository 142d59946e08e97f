// One run of the program as its entry makes it, short of printing and ending the process; the entry
// and the in-process command-line tests share it.
#pragma once

#include "kelvocad-cli/Antwort.hpp"
#include "kelvocad-cli/DokumentSitzung.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kelvo::cli {

struct Programmlauf {
    // The answer to print; none when the program cannot speak (its texts are missing).
    std::optional<Antwort> antwort;
    // For standard error when there is no answer.
    std::string fehler;
};

// `argumente` without the program path. Runs the command with the backends the entry wired, and
// answers an unforeseen failure as an internal error, never as a success.
Programmlauf programmlauf(std::vector<std::string> argumente, const Anschluesse& anschluesse);

} // namespace kelvo::cli
