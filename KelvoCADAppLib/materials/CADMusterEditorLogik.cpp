/*
 * Turns the two ends of a drag into a line, arc or circle according to the current tool, and maps
 * each tool to two fixed strings: a raw value, which the editor view appends to a button's object
 * name, and the key of that button's text. element() reads just its arguments and werkzeug, so
 * equal input gives an equal element.
 */
#include "KelvoCADAppLib/materials/CADMusterEditorLogik.hpp"

#include <cmath>

namespace kelvo::app {

using cad::CADMuster;

std::optional<CADMuster::Element> CADMusterEditorLogik::element(const cad::CADPoint& von,
                                                                const cad::CADPoint& bis) const {
    const double dx = bis.x - von.x;
    const double dy = bis.y - von.y;
    const double d2 = dx * dx + dy * dy;
    switch (werkzeug) {
    case Werkzeug::linie:
        if (von == bis) return std::nullopt;
        return CADMuster::Linie{von, bis};
    case Werkzeug::bogen:
        // A press at (0, 0) and a release at (3, 4) give d2 = 25 and a radius of 5. The negated
        // test also turns away a NaN distance, which d2 <= 0 would let through.
        if (!(d2 > 0)) return std::nullopt;
        return CADMuster::Bogen{von, std::sqrt(d2), 0, 270};
    case Werkzeug::kreis:
        if (!(d2 > 0)) return std::nullopt;
        return CADMuster::Kreis{von, std::sqrt(d2)};
    }
    return std::nullopt;
}

std::string_view rohwert(CADMusterEditorLogik::Werkzeug werkzeug) {
    switch (werkzeug) {
    case CADMusterEditorLogik::Werkzeug::linie:
        return "linie";
    case CADMusterEditorLogik::Werkzeug::bogen:
        return "bogen";
    case CADMusterEditorLogik::Werkzeug::kreis:
        return "kreis";
    }
    return "linie";
}

std::string_view titelSchluessel(CADMusterEditorLogik::Werkzeug werkzeug) {
    switch (werkzeug) {
    case CADMusterEditorLogik::Werkzeug::linie:
        return "cad.muster.editor.linie";
    case CADMusterEditorLogik::Werkzeug::bogen:
        return "cad.muster.editor.bogen";
    case CADMusterEditorLogik::Werkzeug::kreis:
        return "cad.muster.editor.kreis";
    }
    return "cad.muster.editor.linie";
}

} // namespace kelvo::app
