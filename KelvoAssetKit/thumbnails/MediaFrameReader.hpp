// One still frame of a local media file through libavformat and libavcodec: a video's frame at
// VideoFrameChoice's time, or the first picture of a still image libavcodec reads (TIFF, GIF, BMP, WebP).
// Only the named file is read, through a descriptor of our own (no protocol, no other file: a playlist or
// reference inside it is never followed), and only by the demuxers of the chosen list. Every read and
// every step of the decode checks the deadline; past it the answer is no image. A named pipe never
// blocks: it ends at the deadline or when its writer goes. Any thread, any number at once.
#pragma once

#include "KelvoAssetKit/thumbnails/ThumbnailDrawing.hpp"

#include <span>
#include <string_view>

namespace kelvo::assets::MediaFrameReader {

enum class Source { video, stillImage };

// The demuxers a video may be read by (libavformat's names).
std::span<const std::string_view> videoContainers();
// The still-image format a file's first bytes show, as a demuxer name; none for other bytes.
std::optional<std::string_view> stillImageFormat(std::string_view head);

// The frame, upright by the stream's display matrix (a video's) and its pixel aspect, fitted into the box
// and never enlarged; none for anything that gives no frame by the deadline.
std::optional<platform::RGBAImage> read(const std::filesystem::path& file, Source source, ThumbnailPixels box,
                                        ThumbnailDrawing::Deadline deadline);

} // namespace kelvo::assets::MediaFrameReader
