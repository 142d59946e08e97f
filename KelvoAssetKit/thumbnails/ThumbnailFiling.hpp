// Where the generator files every thumbnail it made, with its status: the thumbnail repository.
#pragma once

#include "KelvoAssetKit/ThumbnailRecord.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailSize.hpp"
#include "KelvoPlatform/ImageReader.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <optional>
#include <string>

namespace kelvo::assets {

class ThumbnailFiling {
public:
    virtual ~ThumbnailFiling() = default;
    // Reports nothing: failures are the filer's to log. An empty image goes with every status but ready.
    virtual void storeThumbnail(const UUID& assetID, ThumbnailSize size, double scale,
                                const platform::RGBAImage& image,
                                const std::optional<std::string>& contentHash, ThumbnailStatus status) = 0;
};

} // namespace kelvo::assets
