// The typographic features a style can switch on. Each carries the (type, selector) pairs of the
// published font feature registry, and for each pair the OpenType tag a shaper takes.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "KelvoUI/text/TextEnum.hpp"

namespace kelvo::ui {

enum class OpenTypeFeature { ligatures, smallCaps, oldStyleFigures, tabularFigures, fractions };

template <> struct TextEnumFaelle<OpenTypeFeature> {
    static constexpr std::array<std::pair<OpenTypeFeature, std::string_view>, 5> faelle{{
        {OpenTypeFeature::ligatures, "ligatures"},
        {OpenTypeFeature::smallCaps, "smallCaps"},
        {OpenTypeFeature::oldStyleFigures, "oldStyleFigures"},
        {OpenTypeFeature::tabularFigures, "tabularFigures"},
        {OpenTypeFeature::fractions, "fractions"},
    }};
};

struct FeaturePair {
    int type;
    int selector;
    std::string_view openTypeTag;
};

// In registry order; small capitals take two pairs.
std::span<const FeaturePair> featurePairs(OpenTypeFeature feature);

} // namespace kelvo::ui
