/*
 * Turns fixed red, green and blue values into const materials that leave everything but the colour
 * at its default. Each accessor keeps its pointer in a function-local static and returns a
 * reference to it, so nodes using the same accessor share one object, can be recognised by
 * comparing pointers, and cannot recolour it for others.
 */
#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"

#include <utility>

namespace kelvo::cad::CADSceneMaterialien {

namespace {
CADSzenenMaterialZeiger farbig(double r, double g, double b) {
    CADSzenenMaterial m;
    m.farbe = {r, g, b};
    return std::make_shared<const CADSzenenMaterial>(std::move(m));
}
} // namespace

const CADSzenenMaterialZeiger& wand() {
    static const auto m = farbig(0.82, 0.82, 0.82);
    return m;
}
const CADSzenenMaterialZeiger& oeffnung() {
    static const auto m = farbig(0.35, 0.55, 0.85);
    return m;
}
const CADSzenenMaterialZeiger& boden() {
    static const auto m = farbig(0.72, 0.62, 0.48);
    return m;
}
const CADSzenenMaterialZeiger& decke() {
    static const auto m = farbig(0.92, 0.92, 0.92);
    return m;
}
const CADSzenenMaterialZeiger& symbol() {
    static const auto m = farbig(0.85, 0.55, 0.25);
    return m;
}
const CADSzenenMaterialZeiger& koerper() {
    static const auto m = farbig(0.62, 0.66, 0.72);
    return m;
}
const CADSzenenMaterialZeiger& referenz() {
    static const auto m = farbig(0.95, 0.55, 0.10);
    return m;
}

} // namespace kelvo::cad::CADSceneMaterialien
