// vorlage: a starter document of one kind, summarised and, with --ziel, saved.
#pragma once

#include "KelvoCAD/templates/CADVorlagenBau.hpp"
#include "kelvocad-cli/Runner.hpp"

namespace kelvo::cli {

// Needs no existing document; without --ziel nothing is written, with it the save is the last step.
Antwort vorlage(const Runner& runner);

// The answer's `vorlage` member: kind, counts, total and per-room clear areas, the gate flag.
json::JSONValue vorlagenInfo(cad::CADVorlagenBau::Art art, const cad::CADDocument& dokument,
                             const cad::CADVorlagenBau::Ausstattung& ausstattung);

} // namespace kelvo::cli
