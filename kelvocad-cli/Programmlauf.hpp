// One run of the program as its entry makes it, short of printing and ending the process; the entry
// and the in-process command-line tests share it.
#pragma once

#include "Antwort.hpp"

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

// `argumente` without the program path. Binds the built-in materials, runs the command, and answers
// an unforeseen failure as an internal error, never as a success.
Programmlauf programmlauf(std::vector<std::string> argumente);

} // namespace kelvo::cli
