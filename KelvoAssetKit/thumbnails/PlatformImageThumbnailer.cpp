/*
 * Turns a picture file into an upright RGBA image no longer than the requested longer side. The
 * first bytes choose the path: formats known to MediaFrameReader are decoded from the file, others
 * are loaded whole and go to the platform's reader. Both paths then meet for the same two steps,
 * orientation first and the final reduction second. Failures, including a std::exception from a
 * decoder, come back as no image.
 */
#include "KelvoAssetKit/thumbnails/PlatformImageThumbnailer.hpp"

#include "KelvoAssetKit/thumbnails/MediaFrameReader.hpp"
#include "KelvoPlatform/ImageMetadata.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace kelvo::assets {

// The file kind is ignored: the content alone decides which decoder runs.
std::optional<platform::RGBAImage> PlatformImageThumbnailer::draw(ThumbnailFileKind,
                                                                  const std::filesystem::path& file,
                                                                  ThumbnailSize size, double scale,
                                                                  Deadline deadline) {
    const auto pixels = ThumbnailGeometry::pixels(size, scale);
    if (!pixels) return std::nullopt;
    // Pictures are only scaled down, and no picture has a side beyond 32 bits: a larger box is that.
    const int64_t longest =
        std::min<int64_t>(std::max(pixels->width, pixels->height), std::numeric_limits<uint32_t>::max());
    if (longest < 1) return std::nullopt;
    std::error_code ec;
    // Directories and devices stop here, and so does a named pipe, whose opening could wait for a
    // writer.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto bytesOnDisk = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string head(16, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    // A file shorter than 16 bytes leaves the rest of the buffer as zeros; cutting to the count
    // read keeps them out of the format test.
    head.resize(size_t(in.gcount()));
    try {
        std::optional<platform::RGBAImage> image;
        if (MediaFrameReader::stillImageFormat(head)) {
            // TIFF, GIF, BMP and WebP through libavcodec, streamed from the file and fitted while scaling.
            const Deadline until =
                deadline == Deadline{} ? std::chrono::steady_clock::now() + stillImageLimit : deadline;
            image =
                MediaFrameReader::read(file, MediaFrameReader::Source::stillImage, {longest, longest}, until);
        } else {
            if (bytesOnDisk > largestFile) return std::nullopt;
            // A file under 16 bytes has set the end and fail bits, and seekg does nothing while
            // the fail bit stands. Going back to 0 puts the header into the bytes again.
            in.clear();
            in.seekg(0);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!platform::ImageReader::detectFormat(bytes)) return std::nullopt;
            image = platform::ImageReader::decodeReduced(bytes, static_cast<uint32_t>(longest));
        }
        if (!image) return std::nullopt;
        // Orientations 5 to 8 swap width and height, which cannot break the limit because it
        // applies to the longer side whichever that is. Without a stored orientation the picture
        // stays as decoded.
        if (const auto f = platform::ImageMetadata::imageFacts(file); f && f->orientation)
            image = upright(*image, *f->orientation);
        // The decoders may return more than the limit asks for; this step enforces it exactly.
        return fitting(*image, static_cast<uint32_t>(longest));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Walks the target and looks up the source pixel for each position, so every target pixel is
// written once. The input must hold width × height × 4 bytes.
platform::RGBAImage PlatformImageThumbnailer::upright(const platform::RGBAImage& image, int orientation) {
    if (orientation < 2 || orientation > 8) return image;
    const uint32_t w = image.width, h = image.height;
    // From 5 on the axes are exchanged: x then runs below h and y below w, which keeps the
    // subtractions below from wrapping under zero.
    const bool swaps = orientation >= 5;
    platform::RGBAImage out{swaps ? h : w, swaps ? w : h, std::vector<uint8_t>(image.pixels.size())};
    for (uint32_t y = 0; y < out.height; ++y)
        for (uint32_t x = 0; x < out.width; ++x) {
            uint32_t sx = x, sy = y;
            switch (orientation) {
            case 2:
                sx = w - 1 - x;
                break;
            case 3:
                sx = w - 1 - x;
                sy = h - 1 - y;
                break;
            case 4:
                sy = h - 1 - y;
                break;
            case 5:
                sx = y;
                sy = x;
                break;
            // A quarter turn clockwise: for a 4 by 3 source the target is 3 by 4, its pixel 0, 0
            // comes from the bottom left at 0, 2 and its pixel 2, 0 from the top left at 0, 0.
            case 6:
                sx = y;
                sy = h - 1 - x;
                break;
            case 7:
                sx = w - 1 - y;
                sy = h - 1 - x;
                break;
            // A quarter turn the other way: the target's top left comes from the source's top
            // right.
            case 8:
                sx = w - 1 - y;
                sy = x;
                break;
            default:
                break;
            }
            const uint8_t* from = image.pixels.data() + (size_t{sy} * w + sx) * 4;
            std::copy(from, from + 4, out.pixels.data() + (size_t{y} * out.width + x) * 4);
        }
    return out;
}

platform::RGBAImage PlatformImageThumbnailer::fitting(const platform::RGBAImage& image,
                                                      uint32_t longestSide) {
    const uint32_t longSide = std::max(image.width, image.height);
    if (longestSide == 0 || longSide <= longestSide) return image;
    const double factor = double(longestSide) / longSide;
    // 4000 by 3000 with a limit of 256 gives the factor 0.064 and 256 by 192. A 4000 by 1 strip
    // would round to height 0, so the lower bound keeps one row.
    const auto side = [&](uint32_t v) {
        return std::clamp<uint32_t>(static_cast<uint32_t>(std::lround(v * factor)), 1, longestSide);
    };
    platform::RGBAImage out{side(image.width), side(image.height), {}};
    out.pixels.resize(size_t{out.width} * out.height * 4);
    // Each target pixel averages the source area it covers, colours weighted by their alpha.
    const double fx = double(image.width) / out.width, fy = double(image.height) / out.height;
    for (uint32_t y = 0; y < out.height; ++y) {
        const double y0 = y * fy, y1 = (y + 1) * fy;
        for (uint32_t x = 0; x < out.width; ++x) {
            const double x0 = x * fx, x1 = (x + 1) * fx;
            double sum[4] = {0, 0, 0, 0}, area = 0;
            // y1 can land slightly above the image height through rounding; the height test keeps
            // the last row inside the source.
            for (auto sy = static_cast<uint32_t>(y0); sy < image.height && sy < y1; ++sy) {
                const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                // Edge pixels count by the part covered: 5 columns onto 2 give fx = 2.5, so target
                // 0 takes columns 0 and 1 whole and half of column 2, and target 1 takes the other
                // half with columns 3 and 4.
                for (auto sx = static_cast<uint32_t>(x0); sx < image.width && sx < x1; ++sx) {
                    const double wgt = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
                    const uint8_t* p = image.pixels.data() + (size_t{sy} * image.width + sx) * 4;
                    // Weighting by alpha keeps the hidden colour of transparent pixels out of the
                    // result: opaque red beside transparent black, in equal parts, gives red 255
                    // with alpha 128 instead of a darkened red.
                    const double a = p[3] * wgt;
                    sum[0] += p[0] * a;
                    sum[1] += p[1] * a;
                    sum[2] += p[2] * a;
                    sum[3] += a;
                    area += wgt;
                }
            }
            uint8_t* q = out.pixels.data() + (size_t{y} * out.width + x) * 4;
            // A fully transparent area has no colour weight, so its colour is set to 0 rather than
            // divided by zero.
            for (int c = 0; c < 3; ++c)
                q[c] = sum[3] > 0 ? static_cast<uint8_t>(std::lround(std::clamp(sum[c] / sum[3], 0.0, 255.0)))
                                  : 0;
            q[3] = area > 0 ? static_cast<uint8_t>(std::lround(std::clamp(sum[3] / area, 0.0, 255.0))) : 0;
        }
    }
    return out;
}

} // namespace kelvo::assets
