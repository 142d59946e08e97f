// The colour of plan drawing: four fixed greys or an RGB colour, opaque unless a screen asks for less.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::cad {

struct PlanFarbe {
    enum class Art { rgb, schwarz, dunkelgrau, grau, weiss };

    Art art = Art::schwarz;
    // Components 0…1; used only for Art::rgb.
    double rot = 0;
    double gruen = 0;
    double blau = 0;
    // 0…1; the sheets' own drawing keeps 1, translucent colours are the canvas' look.
    double deckkraft = 1;

    static constexpr PlanFarbe rgb(double r, double g, double b) { return {Art::rgb, r, g, b}; }
    static constexpr PlanFarbe rgba(double r, double g, double b, double a) { return {Art::rgb, r, g, b, a}; }
    static constexpr PlanFarbe schwarz() { return {Art::schwarz}; }
    static constexpr PlanFarbe dunkelgrau() { return {Art::dunkelgrau}; }
    static constexpr PlanFarbe grau() { return {Art::grau}; }
    static constexpr PlanFarbe weiss() { return {Art::weiss}; }

    // "#RRGGBB" (blanks and line breaks around it and any leading "#" ignored) as rgb; none or any other
    // text gives schwarz. "#FFFFFF" is rgb(1, 1, 1), not weiss.
    static PlanFarbe markenfarbe(std::optional<std::string_view> hex);

    // Red, green and blue 0…1; the greys at the levels 0, 0.25, 0.5 and 1.
    std::array<double, 3> kanaele() const;

    bool operator==(const PlanFarbe&) const = default;
};

} // namespace kelvo::cad
