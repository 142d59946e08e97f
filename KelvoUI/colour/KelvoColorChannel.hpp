// The channels of the colour models and the alpha row: what a slider shows, what moving it writes and
// the text beside it. HSB and CMYK are never stored: every read computes them from the components and
// every write turns them back into red, green and blue at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "KelvoUI/colour/KelvoColor.hpp"
#include "KelvoUI/colour/KelvoColorModel.hpp"

namespace kelvo::ui {

enum class KelvoColorChannel {
    red,
    green,
    blue,
    hue,
    saturation,
    brightness,
    cyan,
    magenta,
    yellow,
    key,
    alpha
};

// The model's rows top to bottom; alpha belongs to no model.
std::vector<KelvoColorChannel> channels(KelvoColorModel model);
// "R", "G", "B", "H", "S", "B", "C", "M", "Y", "K"; empty for alpha, whose label is localised.
std::string_view label(KelvoColorChannel channel);

// The channel's value, 0...1 for colours within range.
double channelValue(const DesignTokens::KelvoColor& color, KelvoColorChannel channel);
// The colour with one channel replaced; the channels an HSB or CMYK write keeps are computed afresh
// from `color`, alpha is kept except by the alpha channel. Nothing is clamped.
DesignTokens::KelvoColor withChannel(const DesignTokens::KelvoColor& color, KelvoColorChannel channel,
                                     double value);

// RGB as 0...255, hue in degrees ("210°"), the rest in percent ("50 %"); rounded half away from zero,
// no grouping, never through the locale. Non-finite values show as 0.
std::string channelText(KelvoColorChannel channel, double value);

} // namespace kelvo::ui
