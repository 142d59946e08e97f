// The size a preview renderer is asked for: points and pixels per point. Every renderer answers with the
// pixel bitmap, each side points × scale truncated, or with no image.
#pragma once

#include "KelvoPlatform/ImageReader.hpp"

namespace kelvo::assets {

struct PreviewSize {
    double width = 0;
    double height = 0;
};

} // namespace kelvo::assets
