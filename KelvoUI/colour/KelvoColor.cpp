/*
 * Converts colours between hex text, HSB, CMYK, JSON and the red, green, blue and alpha components
 * that are the only stored form. Reading hex trims the text, scans a number and lets the character
 * count pick the layout; unreadable hex gives an empty result, whereas unreadable JSON throws. The
 * HSB and CMYK pairs are inverses for colours within range, apart from rounding and the hue of
 * greys. Values outside 0...1 survive most conversions and are held in range only where hex text
 * is written.
 */
#include "KelvoUI/colour/KelvoColor.hpp"

#include "KelvoFoundation/HexZiffer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "KelvoUI/localisation/GraphemeText.hpp"

namespace kelvo::ui {

using DesignTokens::KelvoColor;

const json::JSONValue& DesignTokens::detail::member(const json::JSONObject& object, std::string_view key) {
    const json::JSONValue* value = object.get(key);
    if (value == nullptr)
        throw DesignTokensError(DesignTokensError::Kind::missingKey,
                                "missing key \"" + std::string(key) + "\"", std::string(key));
    return *value;
}

const json::JSONObject& DesignTokens::detail::object(const json::JSONValue& value, std::string_view what) {
    const json::JSONObject* object = value.asObject();
    if (object == nullptr)
        throw DesignTokensError(DesignTokensError::Kind::wrongType, std::string(what) + " is not an object",
                                std::string(what));
    return *object;
}

namespace {

using DesignTokens::detail::member;
using DesignTokens::detail::object;

// Letters, marks and numbers of any script count as alphanumeric.
bool isAlphanumeric(UChar32 c) {
    // The ICU macro yields a single bit for the character's general category, so one mask test
    // covers all three groups.
    return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

std::string_view trimNonAlphanumerics(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t start = 0;
    while (start < length) {
        int32_t next = start;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        // U8_NEXT sets c negative on ill-formed UTF-8, so broken bytes are trimmed like
        // punctuation. It moves past at least one byte each time, which ends the loop.
        if (c >= 0 && isAlphanumeric(c)) break;
        start = next;
    }
    int32_t end = length;
    while (end > start) {
        int32_t previous = end;
        UChar32 c;
        // Steps back by whole characters and never before start; text without any alphanumeric
        // ends with start equal to end and gives an empty view.
        U8_PREV(bytes, start, previous, c);
        if (c >= 0 && isAlphanumeric(c)) break;
        end = previous;
    }
    return text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

// The leading hexadecimal number after an optional 0x; none when not one digit follows.
std::optional<uint64_t> scanHex(std::string_view text) {
    size_t pos = 0;
    // The prefix is skipped only when a digit follows it. Otherwise its "0" is read as the number
    // and the scan stops at the "x".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && hexZiffer(text[2]) >= 0)
        pos = 2;
    uint64_t value = 0;
    size_t digits = 0;
    for (; pos < text.size(); ++pos, ++digits) {
        const int digit = hexZiffer(text[pos]);
        if (digit < 0) break;
        // Once saturated the value stays at the maximum, because the maximum itself passes the
        // overflow test on every later digit.
        value = value > (UINT64_MAX >> 4) ? UINT64_MAX : (value << 4) | static_cast<uint64_t>(digit);
    }
    if (digits == 0) return std::nullopt;
    return value;
}

double channel(uint64_t value, int shift) {
    return static_cast<double>((value >> shift) & 0xFF) / 255.0;
}

double number(const json::JSONObject& object, std::string_view key) {
    const json::JSONValue& value = member(object, key);
    // A member that is not a number and a number without a double reading end in the same
    // wrongType error.
    const auto result = value.asNumber() ? value.doubleValue() : std::nullopt;
    if (!result)
        throw DesignTokensError(DesignTokensError::Kind::wrongType,
                                "\"" + std::string(key) + "\" is not a number", std::string(key));
    return *result;
}

} // namespace

std::optional<KelvoColor> KelvoColor::fromHex(std::string_view hex) {
    const std::string_view text = trimNonAlphanumerics(hex);
    const auto value = scanHex(text);
    if (!value) return std::nullopt;
    // Counts user-visible characters, not bytes. "#12GG34" trims to six of them, reads 0x12 and
    // becomes blue 18/255 with red and green 0.
    switch (GraphemeText::graphemeCount(text)) {
    case 8:
        return KelvoColor{channel(*value, 24), channel(*value, 16), channel(*value, 8), channel(*value, 0)};
    case 6:
        return KelvoColor{channel(*value, 16), channel(*value, 8), channel(*value, 0), 1};
    default:
        return std::nullopt;
    }
}

KelvoColor::HSB KelvoColor::hsb() const {
    const double hoechster = std::max({red, green, blue});
    const double kleinster = std::min({red, green, blue});
    const double delta = hoechster - kleinster;
    HSB result;
    if (delta > 0) {
        // Ties go red, then green: the tests run in this order.
        double h = 0;
        // Each branch measures the distance from its own primary: red sits at 0, green at 2 and
        // blue at 4 on a circle of six.
        if (hoechster == red)
            h = std::fmod((green - blue) / delta, 6.0);
        else if (hoechster == green)
            h = (blue - red) / delta + 2;
        else
            h = (red - green) / delta + 4;
        result.hue = h / 6;
        // Only the red branch can go negative: red 1, green 0, blue 0.5 gives -0.5 / 6, about
        // -0.083, which wraps to about 0.917.
        if (result.hue < 0) result.hue += 1;
    }
    // Black has no highest channel to divide by and gets saturation 0; greys also keep hue 0.
    result.saturation = hoechster != 0 ? delta / hoechster : 0;
    result.brightness = hoechster;
    return result;
}

KelvoColor::CMYK KelvoColor::cmyk() const {
    const double k = 1 - std::max({red, green, blue});
    // Black would divide by zero below. Written as a negation so that a NaN k also ends here.
    if (!(k < 1)) return {0, 0, 0, 1};
    // Red 0.5, green 0.25, blue 0 has k 0.5 and gives cyan 0, magenta 0.5, yellow 1.
    return {(1 - red - k) / (1 - k), (1 - green - k) / (1 - k), (1 - blue - k) / (1 - k), k};
}

KelvoColor KelvoColor::fromHSB(double hue, double saturation, double brightness, double alpha) {
    // fmod keeps the sign of its input, so 1 is added and the remainder taken again: -0.25 becomes
    // 0.75 and 1.25 becomes 0.25.
    const double f = std::fmod(std::fmod(hue, 1.0) + 1, 1.0);
    const double h6 = f * 6;
    const double c = saturation * brightness;
    // The middle channel rises and falls within each pair of sectors. Hue 0.25 at full saturation
    // and brightness has h6 1.5 and x 0.5, giving red 0.5, green 1, blue 0.
    const double x = c * (1 - std::fabs(std::fmod(h6, 2.0) - 1));
    // Added to all channels at the end, so the highest one equals the brightness.
    const double m = brightness - c;
    // These starting values serve the last sector, h6 from 5 up to 6, which has no branch of its
    // own.
    double r = c, g = 0, b = x;
    if (h6 < 1) {
        r = c, g = x, b = 0;
    } else if (h6 < 2) {
        r = x, g = c, b = 0;
    } else if (h6 < 3) {
        r = 0, g = c, b = x;
    } else if (h6 < 4) {
        r = 0, g = x, b = c;
    } else if (h6 < 5) {
        r = x, g = 0, b = c;
    }
    return {r + m, g + m, b + m, alpha};
}

KelvoColor KelvoColor::fromCMYK(double cyan, double magenta, double yellow, double key, double alpha) {
    return {(1 - cyan) * (1 - key), (1 - magenta) * (1 - key), (1 - yellow) * (1 - key), alpha};
}

std::string KelvoColor::hexString() const {
    auto achtBit = [](double channel) {
        if (!std::isfinite(channel)) return 0L;
        // The inner clamp keeps huge values within what lround can return; the outer one removes
        // the -1 and 256 it lets through, which would not print as two digits.
        return std::clamp(std::lround(std::clamp(channel * 255, -1.0, 256.0)), 0L, 255L);
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02lX%02lX%02lX", achtBit(red), achtBit(green), achtBit(blue));
    return text;
}

std::optional<KelvoColor> KelvoColor::fromHex(std::string_view hex, double alpha) {
    auto color = fromHex(hex);
    if (color) color->alpha = alpha;
    return color;
}

KelvoColor KelvoColor::darkened(double amount) const {
    // An amount above 1 stops at black instead of turning the channels negative.
    const double f = std::max(0.0, 1 - amount);
    return {red * f, green * f, blue * f, alpha};
}

KelvoColor KelvoColor::lightened(double amount) const {
    const double t = std::clamp(amount, 0.0, 1.0);
    // Moves 0.2 to 0.6 for t 0.5; a channel already above 1 is pulled down towards 1.
    const auto towardsWhite = [t](double c) { return c + (1 - c) * t; };
    return {towardsWhite(red), towardsWhite(green), towardsWhite(blue), alpha};
}

json::JSONValue KelvoColor::toJSON() const {
    json::JSONObject result;
    result.set("red", json::JSONValue::number(red));
    result.set("green", json::JSONValue::number(green));
    result.set("blue", json::JSONValue::number(blue));
    result.set("alpha", json::JSONValue::number(alpha));
    return json::JSONValue(std::move(result));
}

KelvoColor KelvoColor::fromJSON(const json::JSONValue& value) {
    const json::JSONObject& o = object(value, "colour");
    // Braced initialisers run left to right, so with several bad members the error names the first
    // in this order.
    return {number(o, "red"), number(o, "green"), number(o, "blue"), number(o, "alpha")};
}

} // namespace kelvo::ui

size_t std::hash<kelvo::ui::DesignTokens::KelvoColor>::operator()(
    const kelvo::ui::DesignTokens::KelvoColor& color) const noexcept {
    size_t seed = 0;
    for (const double channel : {color.red, color.green, color.blue, color.alpha}) {
        // Both zeros hash alike.
        const size_t h = std::hash<double>{}(channel == 0 ? 0.0 : channel);
        // Mixing in the seed so far makes the position count, so swapping red and blue normally
        // changes the hash.
        seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
}
