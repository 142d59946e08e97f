// A thumbnail's size in points with the scale (pixels per point) it is drawn at, and the texts keys and
// file names are made of.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelvo::assets {

struct ThumbnailSize {
    double width = 0;
    double height = 0;
    bool operator==(const ThumbnailSize&) const = default;
};

// Whole pixels of one side (points × scale, fraction dropped).
struct ThumbnailPixels {
    int64_t width = 0;
    int64_t height = 0;
    bool operator==(const ThumbnailPixels&) const = default;
};

namespace ThumbnailGeometry {

// Sides and scale finite and positive, and sides and pixel sides below 2^53 so that they truncate exactly.
bool isDrawable(ThumbnailSize size, double scale);
// The pixel size of a drawable size; none otherwise.
std::optional<ThumbnailPixels> pixels(ThumbnailSize size, double scale);
// The point sides with the fraction dropped: 80.9 gives 80.
ThumbnailPixels wholePoints(ThumbnailSize size);
// "WxH" of whole numbers.
std::string sizeText(int64_t width, int64_t height);
// The shortest text that reads back as the same double, a whole number keeping ".0": 2 gives "2.0"; never
// through the locale. Also for sizes in log entries.
std::string scaleText(double scale);

} // namespace ThumbnailGeometry

} // namespace kelvo::assets
