// The image drawer over QImageReader: the picture is decoded straight at the needed size (longer side at
// most the longer of width × scale and height × scale, never enlarged; a vector picture is drawn at that
// side) with its stored orientation applied. TIFF, WebP and SVG come from Qt's plugins; formats without a
// reader plugin (PSD on Debian 12) give no image. Stateless; any thread.
#pragma once

#include "KelvoAssetKit/thumbnails/ThumbnailDrawing.hpp"

namespace kelvo::assets {

class QtImageThumbnailer : public ThumbnailDrawing {
public:
    std::optional<platform::RGBAImage> draw(ThumbnailFileKind kind, const std::filesystem::path& file,
                                            ThumbnailSize size, double scale, Deadline deadline) override;

    // Makes this the image drawer of the standard thumbnail parts (ThumbnailStandardParts::useImageDrawer),
    // once per process; the kit's views that show thumbnails call it.
    static void serveThumbnails();
};

} // namespace kelvo::assets
