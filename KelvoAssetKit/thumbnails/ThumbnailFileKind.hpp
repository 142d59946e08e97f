// The kind a thumbnail is drawn by, decided from the file's type identifier and extension in a fixed order:
// image, video, audio, archive, font, colour file, PDF, 3D model, brush, anything else. Identifiers must
// match a kind's list exactly; on Linux they come from the extension (AssetTypeDetector::typeIdentifier).
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace kelvo::assets {

enum class ThumbnailFileKind { image, video, audio, archive, font, color, pdf, model3D, brush, other };

namespace ThumbnailFileKinds {

std::span<const std::string_view> imageTypes();
std::span<const std::string_view> videoTypes();
std::span<const std::string_view> audioTypes();
std::span<const std::string_view> archiveTypes();
std::span<const std::string_view> fontTypes();
std::span<const std::string_view> fontExtensions();
std::span<const std::string_view> colorExtensions();
std::span<const std::string_view> model3DExtensions();

// By the identifier and the extension (either case) given.
ThumbnailFileKind kind(std::string_view typeIdentifier, std::string_view extension);
// By the file's path; the file is not opened.
ThumbnailFileKind kind(const std::filesystem::path& file);

} // namespace ThumbnailFileKinds

} // namespace kelvo::assets
