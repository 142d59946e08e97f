// Whether an imported collection item has content of its own that a preview can draw.
#pragma once

#include "KelvoAssetKit/AFImportedCollection.hpp"

namespace kelvo::assets::AFAssetsPreviewRenderer {

// True when a node has an outline of two or more points; otherwise, for a plain item, when the rectangles
// of its rectangle, ellipse and text nodes, each through its transform, unite to positive width and height.
bool zeichnetInhalt(const AFImportedAsset& item);

} // namespace kelvo::assets::AFAssetsPreviewRenderer
