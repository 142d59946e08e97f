/*
 * Sorts a file into a drawing kind by comparing its type identifier and extension with fixed
 * lists. The path overload only extracts the two texts and hands them to the other, where the
 * first matching test wins, so the order of the tests is part of the result. The lists are
 * constants and nothing is cached, so calls from several threads do not affect each other.
 */
#include "KelvoAssetKit/thumbnails/ThumbnailFileKind.hpp"

#include "KelvoAssetKit/AssetTypeDetector.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace kelvo::assets::ThumbnailFileKinds {

namespace thumbnail_file_kind {

// The element counts are written out and must match the entries. A count that is too large leaves
// empty views at the end, and those would match an empty identifier or, in the extension lists, a
// file without an extension.
constexpr std::array<std::string_view, 6> images{
    "public.image",    "public.jpeg", "public.png", "public.tiff", "com.adobe.photoshop-image",
    "public.svg-image"};
constexpr std::array<std::string_view, 4> videos{"public.movie", "public.mpeg-4", "public.avi",
                                                 "public.quicktime-movie"};
constexpr std::array<std::string_view, 6> audios{"public.audio",        "public.mp3",
                                                 "public.mpeg-4-audio", "com.apple.coreaudio-format",
                                                 "public.aiff-audio",   "public.wav"};
constexpr std::array<std::string_view, 5> archives{"public.archive", "public.zip-archive",
                                                   "public.tar-archive", "org.gnu.gnu-zip-archive",
                                                   "org.gnu.gnu-zip-tar-archive"};
constexpr std::array<std::string_view, 4> fonts{"public.truetype-ttf-font", "public.opentype-font",
                                                "public.truetype-collection-font",
                                                "com.adobe.postscript-font"};
// Extensions are listed in lower case and without the dot, the form in which kind compares them.
constexpr std::array<std::string_view, 7> fontExts{"ttf", "otf", "woff", "woff2", "dfont", "ttc", "eot"};
constexpr std::array<std::string_view, 8> colorExts{"clr", "ase",  "gpl",  "aco",
                                                    "css", "scss", "less", "json"};
constexpr std::array<std::string_view, 14> modelExts{"usdz", "obj",   "fbx", "dae",  "gltf", "glb",  "stl",
                                                     "3ds",  "blend", "ply", "step", "stp",  "iges", "igs"};

bool among(std::span<const std::string_view> list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace thumbnail_file_kind

// The span refers to an array that lives as long as the program, so callers may keep it.
std::span<const std::string_view> imageTypes() {
    return thumbnail_file_kind::images;
}
std::span<const std::string_view> videoTypes() {
    return thumbnail_file_kind::videos;
}
std::span<const std::string_view> audioTypes() {
    return thumbnail_file_kind::audios;
}
std::span<const std::string_view> archiveTypes() {
    return thumbnail_file_kind::archives;
}
std::span<const std::string_view> fontTypes() {
    return thumbnail_file_kind::fonts;
}
std::span<const std::string_view> fontExtensions() {
    return thumbnail_file_kind::fontExts;
}
std::span<const std::string_view> colorExtensions() {
    return thumbnail_file_kind::colorExts;
}
std::span<const std::string_view> model3DExtensions() {
    return thumbnail_file_kind::modelExts;
}

ThumbnailFileKind kind(std::string_view typeIdentifier, std::string_view extension) {
    using thumbnail_file_kind::among;
    // Only the extension is folded to lower case; identifiers are compared exactly as given.
    const std::string ext = platform::UnicodeText::lowercased(extension);
    if (among(imageTypes(), typeIdentifier)) return ThumbnailFileKind::image;
    if (among(videoTypes(), typeIdentifier)) return ThumbnailFileKind::video;
    if (among(audioTypes(), typeIdentifier)) return ThumbnailFileKind::audio;
    if (among(archiveTypes(), typeIdentifier)) return ThumbnailFileKind::archive;
    // Either text is enough here: extension "TTF" becomes "ttf" and gives font even with an
    // unknown identifier. An identifier from the four lists above still wins over it.
    if (among(fontExtensions(), ext) || among(fontTypes(), typeIdentifier)) return ThumbnailFileKind::font;
    // These go by extension alone, so a "json" or "css" file that passed the tests above counts as
    // a colour file whatever it holds.
    if (among(colorExtensions(), ext)) return ThumbnailFileKind::color;
    if (typeIdentifier == "com.adobe.pdf" || ext == "pdf") return ThumbnailFileKind::pdf;
    if (among(model3DExtensions(), ext)) return ThumbnailFileKind::model3D;
    if (ext == "abr") return ThumbnailFileKind::brush;
    return ThumbnailFileKind::other;
}

ThumbnailFileKind kind(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The path's extension includes its dot: "a.tar.GZ" yields ".GZ" and then "GZ". A name such as
    // ".profile" has no extension, so there is nothing to erase.
    if (!extension.empty()) extension.erase(0, 1);
    return kind(AssetTypeDetector::typeIdentifier(file), extension);
}

} // namespace kelvo::assets::ThumbnailFileKinds
