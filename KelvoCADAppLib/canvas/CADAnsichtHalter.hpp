// The bounds a canvas is fitted to: the content's, held fixed in size while a drawing or editing tool
// is active so the scale does not jump as the drawing grows.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTransform.hpp"

#include <optional>

namespace kelvo::app {

// Wall axes and room outlines of every storey widened by 500 mm on each side; (−500, −500) to
// (4500, 4500) without any. Other element kinds do not count.
ModellRechteck inhaltGrenzen(const cad::CADDocument& dokument);

struct CADAnsichtHalter {
    std::optional<ModellRechteck> grenzen; // none: nothing held

    // With the selection tool the content itself (and nothing is held). Otherwise the held rectangle,
    // taken from the content the first time and then only shifted, never resized, so the content's
    // left (lower) edge comes back into view first.
    ModellRechteck ansichtGrenzen(const ModellRechteck& inhalt, bool auswahlWerkzeug);
};

} // namespace kelvo::app
