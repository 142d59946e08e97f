#include "KelvoUI/design/glyphs/GlyphPath.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::ui {

namespace {
constexpr double vollerKreis = 2 * std::numbers::pi;

double inEineUmdrehung(double winkel) {
    const double rest = std::fmod(winkel, vollerKreis);
    return rest < 0 ? rest + vollerKreis : rest;
}
} // namespace

double GlyphPath::Arc::sweep() const {
    const double delta = endAngle - startAngle;
    if (std::abs(delta) >= vollerKreis) return clockwise ? -vollerKreis : vollerKreis;
    return clockwise ? -inEineUmdrehung(-delta) : inEineUmdrehung(delta);
}

GlyphPunkt GlyphPath::Arc::startPunkt() const {
    return {center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle)};
}

GlyphPunkt GlyphPath::Arc::endPunkt() const {
    const double ende = startAngle + sweep();
    return {center.x + radius * std::cos(ende), center.y + radius * std::sin(ende)};
}

GlyphPath& GlyphPath::moveTo(GlyphPunkt to) {
    befehle.emplace_back(Move{to});
    return *this;
}

GlyphPath& GlyphPath::addLine(GlyphPunkt to) {
    befehle.emplace_back(Line{to});
    return *this;
}

GlyphPath& GlyphPath::addArc(GlyphPunkt center, double radius, double startAngle, double endAngle,
                             bool clockwise) {
    befehle.emplace_back(Arc{center, radius, startAngle, endAngle, clockwise});
    return *this;
}

GlyphPath& GlyphPath::addCurve(GlyphPunkt to, GlyphPunkt control1, GlyphPunkt control2) {
    befehle.emplace_back(Curve{to, control1, control2});
    return *this;
}

GlyphPath& GlyphPath::addQuadCurve(GlyphPunkt to, GlyphPunkt control) {
    befehle.emplace_back(QuadCurve{to, control});
    return *this;
}

GlyphPath& GlyphPath::closeSubpath() {
    befehle.emplace_back(Close{});
    return *this;
}

} // namespace kelvo::ui
