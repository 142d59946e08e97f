// A shadow behind characters. Scale and blend mode are carried and compared but drawn by nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/text/StyledTextError.hpp"
#include "KelvoUI/text/TextEnum.hpp"

namespace kelvo::ui {

struct DropShadow {
    enum class BlendMode { normal, multiply, screen, overlay };

    // Every value is given at creation; nothing is checked.
    DropShadow(double angle, double distance, double blur, double scale, std::string colorHex, double opacity,
               BlendMode blendMode)
        : angle(angle)
        , distance(distance)
        , blur(blur)
        , scale(scale)
        , colorHex(std::move(colorHex))
        , opacity(opacity)
        , blendMode(blendMode) {}

    double angle; // degrees: 0 along +x, 90 along +y
    double distance;
    double blur;
    double scale;
    std::string colorHex;
    double opacity;
    BlendMode blendMode;

    struct Versatz {
        double x;
        double y;
    };
    // distance × (cos, sin) of the angle, with no normalisation.
    Versatz offset() const;

    json::JSONValue toJSON() const;
    // All seven members required. Throws StyledTextError naming the member path under pfad.
    static DropShadow fromJSON(const json::JSONValue& value, const std::string& pfad = {});

    bool operator==(const DropShadow& other) const;
};

template <> struct TextEnumFaelle<DropShadow::BlendMode> {
    static constexpr std::array<std::pair<DropShadow::BlendMode, std::string_view>, 4> faelle{{
        {DropShadow::BlendMode::normal, "normal"},
        {DropShadow::BlendMode::multiply, "multiply"},
        {DropShadow::BlendMode::screen, "screen"},
        {DropShadow::BlendMode::overlay, "overlay"},
    }};
};

} // namespace kelvo::ui
