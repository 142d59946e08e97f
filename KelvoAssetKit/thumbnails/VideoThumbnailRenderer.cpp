/*
 * Works out the pixel box and the moment to give up, then leaves reading and decoding to
 * MediaFrameReader.
 */
#include "KelvoAssetKit/thumbnails/VideoThumbnailRenderer.hpp"

#include "KelvoAssetKit/thumbnails/MediaFrameReader.hpp"

#include <algorithm>

namespace kelvo::assets {

VideoThumbnailRenderer::VideoThumbnailRenderer()
    : VideoThumbnailRenderer(defaultLimit) {}

VideoThumbnailRenderer::VideoThumbnailRenderer(std::chrono::milliseconds limit)
    : limit_(limit) {}

std::optional<platform::RGBAImage> VideoThumbnailRenderer::draw(ThumbnailFileKind,
                                                                const std::filesystem::path& file,
                                                                ThumbnailSize size, double scale,
                                                                Deadline deadline) {
    const auto pixels = ThumbnailGeometry::pixels(size, scale);
    // Any box will do: the frame is only ever scaled down into it.
    if (!pixels) return std::nullopt;
    const Deadline own = std::chrono::steady_clock::now() + limit_;
    // A default-made deadline is the clock's epoch and would win every std::min, so it is tested
    // first. With 3 s left for the caller and a limit of 10 s, the reader gets 3 s.
    const Deadline until = deadline == Deadline{} ? own : std::min(deadline, own);
    return MediaFrameReader::read(file, MediaFrameReader::Source::video, *pixels, until);
}

} // namespace kelvo::assets
