// The service's disk cache of JPEG thumbnails, addressed by the source file (its path and modification
// time) and the pixel size: the asset kit's thumbnail file cache, or a test's stand-in. Calls come from
// several threads.
#pragma once

#include "KelvoAssetKit/thumbnails/ThumbnailSize.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

namespace kelvo::assets {

class ThumbnailDiskCache {
public:
    virtual ~ThumbnailDiskCache() = default;
    // The stored file for this source and pixel size, none when there is none; may throw (a miss).
    virtual std::optional<std::filesystem::path> cachedImageURL(const std::filesystem::path& source,
                                                                ThumbnailPixels pixels) = 0;
    // Writes the JPEG bytes atomically; may throw.
    virtual void store(std::string_view jpeg, const std::filesystem::path& source,
                       ThumbnailPixels pixels) = 0;
    // Removes what the cache holds, except the thumbnail repository's "Assets" folder; may throw.
    virtual void clear() = 0;
};

} // namespace kelvo::assets
