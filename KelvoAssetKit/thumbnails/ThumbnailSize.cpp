/*
 * Turns point sizes and scales into whole pixel counts and into locale-independent text for keys,
 * refusing values that cannot be truncated exactly.
 */
#include "KelvoAssetKit/thumbnails/ThumbnailSize.hpp"

#include <charconv>
#include <cmath>

namespace kelvo::assets::ThumbnailGeometry {

namespace {
// Beyond this a double no longer holds every whole number, so a truncation would not be exact.
constexpr double exactWholeLimit = 9007199254740992.0;

bool isSide(double value) {
    return std::isfinite(value) && value > 0 && value < exactWholeLimit;
}
} // namespace

bool isDrawable(ThumbnailSize size, double scale) {
    // The products are checked too: two values in range can still multiply past the limit, or so
    // close to zero that the result is 0.
    return isSide(size.width) && isSide(size.height) && isSide(scale) && isSide(size.width * scale) &&
           isSide(size.height * scale);
}

std::optional<ThumbnailPixels> pixels(ThumbnailSize size, double scale) {
    if (!isDrawable(size, scale)) return std::nullopt;
    return ThumbnailPixels{static_cast<int64_t>(std::trunc(size.width * scale)),
                           static_cast<int64_t>(std::trunc(size.height * scale))};
}

ThumbnailPixels wholePoints(ThumbnailSize size) {
    const auto whole = [](double v) {
        // The range test must come before the cast, since casting NaN or a too large double to an
        // integer is undefined. Such sides become 0; -3.7 becomes -3.
        return std::isfinite(v) && std::fabs(v) < exactWholeLimit ? static_cast<int64_t>(std::trunc(v)) : 0;
    };
    return {whole(size.width), whole(size.height)};
}

std::string sizeText(int64_t width, int64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string scaleText(double scale) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, scale);
    std::string text(buffer, result.ptr);
    // to_chars writes 2 as "2", so ".0" is added; 1.5 and 1e+30 stay as they are.
    if (std::isfinite(scale) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

} // namespace kelvo::assets::ThumbnailGeometry
