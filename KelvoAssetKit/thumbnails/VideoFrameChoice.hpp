// Which frame of a video makes its thumbnail and how it is laid out: the frame at min(1 s, 0.1 × duration),
// turned upright by the stream's display matrix and fitted into width × scale by height × scale pixels.
// Kept apart from the decoder so the rules hold whichever decoder reads the frame.
#pragma once

#include "KelvoAssetKit/thumbnails/ThumbnailSize.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace kelvo::assets::VideoFrameChoice {

inline constexpr double latestFrameSeconds = 1.0;
inline constexpr double durationShare = 0.1;

// Seconds from the start; an unknown, negative or not finite duration gives 0.
double frameTime(std::optional<double> durationSeconds);

// Clockwise quarter turns (0 to 3) that put a frame upright, from a display matrix as containers store it
// (a, b, u, c, d, v, x, y, w; a to d in 16.16 fixed point). A mirrored or skewed matrix counts by its
// rotation alone; an all-zero matrix gives 0.
int clockwiseQuarterTurns(const std::array<int32_t, 9>& displayMatrix);

// The frame (already upright) scaled to fit the box, aspect kept, never enlarged; each side at least 1.
ThumbnailPixels fitted(int64_t frameWidth, int64_t frameHeight, ThumbnailPixels box);

} // namespace kelvo::assets::VideoFrameChoice
