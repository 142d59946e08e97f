/*
 * Shrinks a picture to preview size, encodes it as PNG and stores it under a file name made from
 * the version's id. That name is the sole link between a version and its preview, so write and
 * remove both go through url. The scaling in fitted runs in two passes, first along the rows and
 * then down the columns, with spans supplying the source pixels and weights for each axis.
 */
#include "KelvoAssetKit/versions/VersionThumbnailStore.hpp"

#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

namespace kelvo::assets {

namespace version_thumbnail_store {

// For every target pixel along one axis: the source pixels it covers and their shares.
struct Span {
    // Index of the first source pixel covered; weights[k] belongs to source pixel first + k.
    size_t first = 0;
    std::vector<double> weights;
};

// The weights of one target pixel add up to 1, apart from rounding. Going from 5 to 2 pixels,
// scale is 2.5: target 0 takes pixels 0 to 2 with 0.4, 0.4, 0.2 and target 1 takes pixels 2 to 4
// with 0.2, 0.4, 0.4. The target size must not be 0.
std::vector<Span> spans(uint32_t from, uint32_t to) {
    std::vector<Span> out(to);
    const double scale = static_cast<double>(from) / to;
    for (uint32_t t = 0; t < to; ++t) {
        const double a = t * scale, b = (t + 1) * scale;
        auto first = static_cast<size_t>(std::floor(a));
        // Rounding can lift b slightly above the source size; without the limit, ceil would then
        // name a pixel past the end.
        const auto last = std::min<size_t>(from, static_cast<size_t>(std::ceil(b)));
        out[t].first = first;
        for (size_t s = first; s < last; ++s) {
            const double lo = std::max(a, static_cast<double>(s)),
                         hi = std::min(b, static_cast<double>(s + 1));
            out[t].weights.push_back((hi - lo) / scale);
        }
    }
    return out;
}

} // namespace version_thumbnail_store

namespace VersionThumbnailStore {

std::filesystem::path directory() {
    const auto folder = platform::PlatformFolders::applicationSupport() /
                        ui::SuiteNamespace::dataFolderName() / "VersionThumbnails";
    // The error_code overload reports a failure without throwing; the later file write then
    // decides the outcome.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

std::filesystem::path url(const UUID& version) {
    return directory() / (version.uuidString() + ".png");
}

platform::RGBAImage fitted(const platform::RGBAImage& image) {
    const uint32_t w = image.width, h = image.height;
    if (w == 0 || h == 0) return image;
    // A 1600 x 800 picture gives 0.2 and becomes 320 x 160.
    const double s = maxPixelSize / std::max(w, h);
    if (s >= 1) return image;
    // A very thin picture keeps at least one pixel: 4000 x 3 scales by 0.08, and 0.24 would
    // otherwise round to 0.
    const auto tw = static_cast<uint32_t>(std::max(1.0, std::round(w * s)));
    const auto th = static_cast<uint32_t>(std::max(1.0, std::round(h * s)));
    const auto xs = version_thumbnail_store::spans(w, tw), ys = version_thumbnail_store::spans(h, th);
    // Averaged with alpha weighting, so transparent pixels lend no colour.
    std::vector<double> rows(static_cast<size_t>(tw) * h * 4);
    // First pass: the width shrinks while all h rows remain. Colours stay multiplied by alpha, as
    // doubles, until the second pass is done.
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < tw; ++x) {
            double acc[4] = {0, 0, 0, 0};
            const auto& span = xs[x];
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * w + span.first + k) * 4];
                const double a = p[3] / 255.0 * span.weights[k];
                acc[0] += p[0] * a, acc[1] += p[1] * a, acc[2] += p[2] * a, acc[3] += a;
            }
            std::copy(acc, acc + 4, &rows[(static_cast<size_t>(y) * tw + x) * 4]);
        }
    platform::RGBAImage out;
    out.width = tw;
    out.height = th;
    out.pixels.resize(static_cast<size_t>(tw) * th * 4);
    for (uint32_t y = 0; y < th; ++y)
        for (uint32_t x = 0; x < tw; ++x) {
            double acc[4] = {0, 0, 0, 0};
            const auto& span = ys[y];
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const double* p = &rows[((span.first + k) * tw + x) * 4];
                for (int c = 0; c < 4; ++c)
                    acc[c] += p[c] * span.weights[k];
            }
            uint8_t* q = &out.pixels[(static_cast<size_t>(y) * tw + x) * 4];
            // Dividing by the summed alpha undoes the weighting. Opaque red and a fully
            // transparent pixel in equal shares give 127.5 / 0.5 = 255 red with alpha 128, not a
            // darkened red.
            const double alpha = acc[3];
            for (int c = 0; c < 3; ++c)
                q[c] =
                    alpha > 0 ? static_cast<uint8_t>(std::clamp(std::round(acc[c] / alpha), 0.0, 255.0)) : 0;
            q[3] = static_cast<uint8_t>(std::clamp(std::round(alpha * 255.0), 0.0, 255.0));
        }
    return out;
}

std::optional<std::string> write(const platform::RGBAImage& image, const UUID& version) {
    // Failures in encoding or writing thrown as standard exceptions become an empty result here.
    try {
        const auto file = url(version);
        const std::string png = platform::ImageReader::encodePNG(fitted(image));
        platform::AtomicFile::write(file, png);
        return file.string();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void remove(const UUID& version) {
    std::error_code ec;
    std::filesystem::remove(url(version), ec);
}

} // namespace VersionThumbnailStore

} // namespace kelvo::assets
