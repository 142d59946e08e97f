#include "KelvoUI/text/OpenTypeFeature.hpp"

namespace kelvo::ui {

std::span<const FeaturePair> featurePairs(OpenTypeFeature feature) {
    static constexpr FeaturePair ligatures[] = {{1, 2, "liga"}};
    static constexpr FeaturePair smallCaps[] = {{3, 3, "smcp"}, {37, 1, "smcp"}};
    static constexpr FeaturePair oldStyle[] = {{21, 0, "onum"}};
    static constexpr FeaturePair tabular[] = {{6, 0, "tnum"}};
    static constexpr FeaturePair fractions[] = {{11, 2, "frac"}};
    switch (feature) {
    case OpenTypeFeature::ligatures:
        return ligatures;
    case OpenTypeFeature::smallCaps:
        return smallCaps;
    case OpenTypeFeature::oldStyleFigures:
        return oldStyle;
    case OpenTypeFeature::tabularFigures:
        return tabular;
    case OpenTypeFeature::fractions:
        return fractions;
    }
    return {};
}

} // namespace kelvo::ui
