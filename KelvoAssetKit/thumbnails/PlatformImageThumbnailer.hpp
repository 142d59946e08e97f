// The Qt-free image drawer: PNG and JPEG through the platform's decoders (a JPEG decoded already reduced
// close to the needed size), TIFF, GIF (its first picture), BMP and WebP through libavcodec
// (MediaFrameReader); the Exif orientation applied, then scaled down (area average) so the longer side is
// at most the longer of width × scale and height × scale; never scaled up. Other formats (SVG, PSD) give
// no image: a host plugs in a richer drawer. Stateless; any thread.
#pragma once

#include "KelvoAssetKit/thumbnails/ThumbnailDrawing.hpp"

#include <cstdint>

namespace kelvo::assets {

class PlatformImageThumbnailer : public ThumbnailDrawing {
public:
    // Files above this size are not read (the decoders take the whole file).
    static constexpr std::uintmax_t largestFile = std::uintmax_t{1} << 30;
    // The decode limit of the libavcodec formats when the caller sets no deadline.
    static constexpr std::chrono::milliseconds stillImageLimit{10000};

    std::optional<platform::RGBAImage> draw(ThumbnailFileKind kind, const std::filesystem::path& file,
                                            ThumbnailSize size, double scale, Deadline deadline) override;

    // The picture turned upright for an Exif orientation (1–8; others leave it as it is).
    static platform::RGBAImage upright(const platform::RGBAImage& image, int orientation);
    // Scaled down, aspect kept, so the longer side is at most `longestSide`; smaller pictures come back as
    // they are.
    static platform::RGBAImage fitting(const platform::RGBAImage& image, uint32_t longestSide);
};

} // namespace kelvo::assets
