/*
 * Lets a slider treat every channel alike: list a model's rows, read one value, write one value
 * and format it. Reads of HSB and CMYK channels convert the whole colour each time. A write
 * converts it too, changes one component and converts back, so what the target model cannot hold
 * in red, green and blue is lost between writes.
 */
#include "KelvoUI/colour/KelvoColorChannel.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::ui {

using DesignTokens::KelvoColor;
using C = KelvoColorChannel;

namespace {

long gerundet(double value) {
    if (!std::isfinite(value)) return 0;
    return std::lround(std::clamp(value, -1e12, 1e12));
}

} // namespace

std::vector<KelvoColorChannel> channels(KelvoColorModel model) {
    switch (model) {
    case KelvoColorModel::rgb:
        return {C::red, C::green, C::blue};
    case KelvoColorModel::hsb:
        return {C::hue, C::saturation, C::brightness};
    case KelvoColorModel::cmyk:
        return {C::cyan, C::magenta, C::yellow, C::key};
    }
    return {};
}

std::string_view label(KelvoColorChannel channel) {
    switch (channel) {
    case C::red:
        return "R";
    case C::green:
        return "G";
    case C::blue:
    // Blue and brightness share a letter, so a label alone does not identify a channel.
    case C::brightness:
        return "B";
    case C::hue:
        return "H";
    case C::saturation:
        return "S";
    case C::cyan:
        return "C";
    case C::magenta:
        return "M";
    case C::yellow:
        return "Y";
    case C::key:
        return "K";
    case C::alpha:
        return "";
    }
    return "";
}

double channelValue(const KelvoColor& color, KelvoColorChannel channel) {
    switch (channel) {
    case C::red:
        return color.red;
    case C::green:
        return color.green;
    case C::blue:
        return color.blue;
    // Greys and black have no hue of their own and read as 0 here.
    case C::hue:
        return color.hsb().hue;
    case C::saturation:
        return color.hsb().saturation;
    case C::brightness:
        return color.hsb().brightness;
    case C::cyan:
        return color.cmyk().cyan;
    case C::magenta:
        return color.cmyk().magenta;
    case C::yellow:
        return color.cmyk().yellow;
    case C::key:
        return color.cmyk().key;
    case C::alpha:
        return color.alpha;
    }
    return 0;
}

KelvoColor withChannel(const KelvoColor& color, KelvoColorChannel channel, double value) {
    KelvoColor result = color;
    auto hsb = color.hsb();
    auto cmyk = color.cmyk();
    switch (channel) {
    // Stored components are set directly and returned early, which spares the other channels the
    // rounding of a conversion there and back.
    case C::red:
        result.red = value;
        return result;
    case C::green:
        result.green = value;
        return result;
    case C::blue:
        result.blue = value;
        return result;
    case C::alpha:
        result.alpha = value;
        return result;
    // On a grey the saturation is 0, so a new hue leaves the colour grey and the next read gives 0
    // again. Writing 1 wraps to 0 as well.
    case C::hue:
        hsb.hue = value;
        break;
    case C::saturation:
        hsb.saturation = value;
        break;
    case C::brightness:
        hsb.brightness = value;
        break;
    case C::cyan:
        cmyk.cyan = value;
        break;
    case C::magenta:
        cmyk.magenta = value;
        break;
    case C::yellow:
        cmyk.yellow = value;
        break;
    // Writing key 0 to red 0.5, green 0.25, blue 0 keeps cyan 0, magenta 0.5 and yellow 1, giving
    // red 1, green 0.5, blue 0.
    case C::key:
        cmyk.key = value;
        break;
    }
    // Picks the one edited copy to convert back; the other still describes the old colour. A new
    // HSB channel must be added to this test or its write is lost.
    if (channel == C::hue || channel == C::saturation || channel == C::brightness)
        return KelvoColor::fromHSB(hsb.hue, hsb.saturation, hsb.brightness, color.alpha);
    return KelvoColor::fromCMYK(cmyk.cyan, cmyk.magenta, cmyk.yellow, cmyk.key, color.alpha);
}

std::string channelText(KelvoColorChannel channel, double value) {
    switch (channel) {
    case C::red:
    case C::green:
    case C::blue:
        // A value of 0.5 is 127.5 and shows as "128".
        return std::to_string(gerundet(value * 255));
    case C::hue:
        return std::to_string(gerundet(value * 360)) + "\u00B0";
    // Covers saturation, brightness, the four CMYK channels and alpha.
    default:
        return std::to_string(gerundet(value * 100)) + " %";
    }
}

} // namespace kelvo::ui
