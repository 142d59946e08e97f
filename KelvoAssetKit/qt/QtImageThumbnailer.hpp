// The image drawer over QImageReader: the picture is decoded straight at the needed size (longer side at
// most the longer of width × scale and height × scale, never enlarged) with its stored orientation
// applied. Formats without a reader plugin (PSD on Debian 12) give no image. Stateless; any thread.
#pragma once

#include "KelvoAssetKit/thumbnails/ThumbnailDrawing.hpp"

namespace kelvo::assets {

class QtImageThumbnailer : public ThumbnailDrawing {
public:
    std::optional<platform::RGBAImage> draw(ThumbnailFileKind kind, const std::filesystem::path& file,
                                            ThumbnailSize size, double scale, Deadline deadline) override;
};

} // namespace kelvo::assets
