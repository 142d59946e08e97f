#include "KelvoAssetKit/thumbnails/VideoFrameChoice.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::assets::VideoFrameChoice {

double frameTime(std::optional<double> durationSeconds) {
    if (!durationSeconds || !std::isfinite(*durationSeconds) || *durationSeconds <= 0) return 0;
    return std::min(latestFrameSeconds, *durationSeconds * durationShare);
}

int clockwiseQuarterTurns(const std::array<int32_t, 9>& m) {
    // A stored point (p, q) is shown at (a·p + c·q + x, b·p + d·q + y), y downward: the stored x axis
    // points along (a, b), and its angle is the clockwise turn.
    const double a = m[0] / 65536.0, b = m[1] / 65536.0;
    if (a == 0 && b == 0) return 0;
    const double degrees = std::atan2(b, a) * 180 / std::numbers::pi;
    const int turns = static_cast<int>(std::lround(degrees / 90));
    return ((turns % 4) + 4) % 4;
}

ThumbnailPixels fitted(int64_t frameWidth, int64_t frameHeight, ThumbnailPixels box) {
    if (frameWidth < 1 || frameHeight < 1 || box.width < 1 || box.height < 1) return {0, 0};
    const double factor =
        std::min({1.0, double(box.width) / double(frameWidth), double(box.height) / double(frameHeight)});
    const auto side = [&](int64_t v, int64_t limit) {
        return std::clamp<int64_t>(std::llround(double(v) * factor), 1, limit);
    };
    return {side(frameWidth, std::max(box.width, int64_t{1})),
            side(frameHeight, std::max(box.height, int64_t{1}))};
}

} // namespace kelvo::assets::VideoFrameChoice
