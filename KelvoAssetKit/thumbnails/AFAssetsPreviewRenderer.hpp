// Previews of imported collection items: the item's curves, rectangles, ellipses and texts fitted onto a
// white paper card, or a dashed placeholder card with its name when it has nothing to draw. Item
// coordinates are read with y downward, so card and texts come out upright. Stateless, any thread.
#pragma once

#include "KelvoAssetKit/AFImportedCollection.hpp"
#include "KelvoAssetKit/thumbnails/PreviewSize.hpp"

#include <optional>

namespace kelvo::assets::AFAssetsPreviewRenderer {

// True when a node has an outline of two or more points; otherwise, for a plain item, when the rectangles
// of its rectangle, ellipse and text nodes, each through its transform, unite to positive width and height.
bool zeichnetInhalt(const AFImportedAsset& item);

// The box the content is fitted by, in item units: the transformed rectangles of the rectangle, ellipse and
// text nodes with bounds and the extents of the curves; none when there is nothing.
std::optional<AFImportedRect> inhaltsBox(const AFImportedAsset& item);

// The card of the item at points × scale pixels, drawn in the light appearance whatever the program shows;
// none for a size that gives no pixel.
std::optional<platform::RGBAImage> thumbnail(const AFImportedAsset& item, PreviewSize size, double scale);

} // namespace kelvo::assets::AFAssetsPreviewRenderer
