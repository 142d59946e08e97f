// Preview of a ZIP archive: its file name and its first top-level names, or "Archiv" when it is none.
// Like every preview renderer: stateless, callable from any thread, no image when nothing can be drawn.
#pragma once

#include "KelvoAssetKit/thumbnails/PreviewSize.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::assets::ArchiveThumbnailRenderer {

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale);

// The distinct first path components of the entries (read from the central directory alone), in code
// point order of their NFC forms, at most eight; empty when the file is no readable archive.
std::vector<std::string> zipEntries(const std::filesystem::path& file);

std::optional<platform::RGBAImage> render(PreviewSize size, double scale, const std::string& fileName,
                                          const std::vector<std::string>& names);

} // namespace kelvo::assets::ArchiveThumbnailRenderer
