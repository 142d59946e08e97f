// The video drawer: the frame at min(1 s, 0.1 × duration), upright by the stream's display matrix, fitted
// into width × scale by height × scale pixels (MediaFrameReader; only the local file is read, by the
// video demuxers alone). Every failure gives no image, never an error. The work gives up at the earlier of
// the caller's deadline and its own limit. Stateless; any thread, any number at once.
#pragma once

#include "KelvoAssetKit/thumbnails/ThumbnailDrawing.hpp"

#include <chrono>

namespace kelvo::assets {

class VideoThumbnailRenderer : public ThumbnailDrawing {
public:
    static constexpr std::chrono::milliseconds defaultLimit{10000};

    VideoThumbnailRenderer();
    // With another limit on one decode; tests hand in a short one.
    explicit VideoThumbnailRenderer(std::chrono::milliseconds limit);

    // A default-made deadline means none: the limit alone applies.
    std::optional<platform::RGBAImage> draw(ThumbnailFileKind kind, const std::filesystem::path& file,
                                            ThumbnailSize size, double scale, Deadline deadline) override;

private:
    std::chrono::milliseconds limit_;
};

} // namespace kelvo::assets
