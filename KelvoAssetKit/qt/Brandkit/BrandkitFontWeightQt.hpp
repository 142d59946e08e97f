// The UI's font weight for the weight a brand kit's font variable names.
#pragma once

#include <QFont>

#include "KelvoAssetKit/brandkits/BrandkitVariable.hpp"

namespace kelvo::assets {

inline QFont::Weight qtWeight(BrandkitFontWeight weight) {
    switch (weight) {
    case BrandkitFontWeight::regular:
        return QFont::Normal;
    case BrandkitFontWeight::medium:
        return QFont::Medium;
    case BrandkitFontWeight::semibold:
        return QFont::DemiBold;
    case BrandkitFontWeight::bold:
        return QFont::Bold;
    }
    return QFont::Normal;
}

} // namespace kelvo::assets
