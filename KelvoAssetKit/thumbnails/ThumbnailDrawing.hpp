// One way of drawing a file's thumbnail for the thumbnail service: the image decoder, the video frame, the
// per-kind previews, the fallback for files of no known kind. Each runs on a thread of its own; the
// service stops waiting at the deadline, and a drawer that can abort its work then should do so.
#pragma once

#include "KelvoAssetKit/thumbnails/ThumbnailFileKind.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailSize.hpp"
#include "KelvoPlatform/ImageReader.hpp"

#include <chrono>
#include <filesystem>
#include <optional>

namespace kelvo::assets {

class ThumbnailDrawing {
public:
    using Deadline = std::chrono::steady_clock::time_point;
    virtual ~ThumbnailDrawing() = default;
    // The bitmap, at most points × scale pixels per side; none when this file gives no picture. Only the
    // fallback may throw (its error reaches every caller of the request).
    virtual std::optional<platform::RGBAImage> draw(ThumbnailFileKind kind, const std::filesystem::path& file,
                                                    ThumbnailSize size, double scale, Deadline deadline) = 0;
};

} // namespace kelvo::assets
