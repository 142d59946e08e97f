#include "KelvoAssetKit/thumbnails/VideoThumbnailRenderer.hpp"

#include "KelvoAssetKit/thumbnails/MediaFrameReader.hpp"

#include <algorithm>

namespace kelvo::assets {

VideoThumbnailRenderer::VideoThumbnailRenderer(std::chrono::milliseconds limit)
    : limit_(limit) {}

std::optional<platform::RGBAImage> VideoThumbnailRenderer::draw(ThumbnailFileKind,
                                                                const std::filesystem::path& file,
                                                                ThumbnailSize size, double scale,
                                                                Deadline deadline) {
    const auto pixels = ThumbnailGeometry::pixels(size, scale);
    if (!pixels || pixels->width > int64_t{1} << 20 || pixels->height > int64_t{1} << 20) return std::nullopt;
    const Deadline own = std::chrono::steady_clock::now() + limit_;
    const Deadline until = deadline == Deadline{} ? own : std::min(deadline, own);
    return MediaFrameReader::read(file, MediaFrameReader::Source::video, *pixels, until);
}

} // namespace kelvo::assets
