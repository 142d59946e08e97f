// The seven modify commands (skalieren, strecken, versatz, abrunden, fase, trimmen, verlaengern):
// one 2D modify operation on elements of a saved document, the file written only after it succeeded.
#pragma once

#include "KelvoCAD/operations/CADAenderKatalog.hpp"
#include "kelvocad-cli/Runner.hpp"

#include <optional>
#include <string_view>

namespace kelvo::cli {

// The operation of a modify command word; none for any other word.
std::optional<cad::CADVerformenArt> verformenArt(std::string_view wort);

// Runs the command of `art` with the runner's arguments; every refusal ends the run through the
// runner's refusal (exit status 1), and the document file is then left as it was.
Antwort verformen(const Runner& runner, cad::CADVerformenArt art);

} // namespace kelvo::cli
