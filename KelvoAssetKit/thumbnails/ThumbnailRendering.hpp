// What draws one thumbnail of a file for the generator: the thumbnail service, or a test's stand-in.
#pragma once

#include "KelvoAssetKit/thumbnails/ThumbnailSize.hpp"
#include "KelvoPlatform/ImageReader.hpp"

#include <filesystem>
#include <optional>

namespace kelvo::assets {

class ThumbnailRendering {
public:
    virtual ~ThumbnailRendering() = default;
    // The bitmap (at most points × scale pixels per side), none when the file's kind gives no picture; throws
    // when drawing failed. Called from several threads at once.
    virtual std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file,
                                                         ThumbnailSize size, double scale) = 0;
};

} // namespace kelvo::assets
