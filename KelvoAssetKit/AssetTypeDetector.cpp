#include "KelvoAssetKit/AssetTypeDetector.hpp"

#include "KelvoPlatform/UnicodeText.hpp"

#include <array>
#include <initializer_list>

namespace kelvo::assets::AssetTypeDetector {

namespace {

struct ExtensionList {
    AssetType type;
    std::initializer_list<std::string_view> extensions;
};

const std::array<ExtensionList, 10>& extensionTable() {
    static const std::array<ExtensionList, 10> table{{
        {AssetType::image, {"jpg", "jpeg", "png", "tiff", "tif", "heic", "webp", "gif", "bmp", "raw",
                            "cr2", "nef",  "arw", "dng",  "orf", "raf",  "rw2",  "pef", "sr2", "x3f",
                            "erf", "kdc",  "mos", "iiq",  "3fr", "mef",  "avif", "jxl", "psd", "psb"}},
        {AssetType::vector, {"svg", "eps", "ai", "pdf", "cdr", "fig", "sketch"}},
        {AssetType::video, {"mov", "mp4", "m4v", "avi", "mkv", "webm", "ts", "m2ts", "flv"}},
        {AssetType::audio,
         {"mp3", "wav", "aac", "aiff", "flac", "m4a", "ogg", "wma", "opus", "mka", "au", "snd", "mid", "midi",
          "amr"}},
        {AssetType::document,
         {"doc", "docx", "txt", "rtf", "md", "xls", "xlsx", "ppt", "pptx", "csv", "pages", "numbers", "key",
          "ods", "odt", "odp"}},
        {AssetType::font, {"ttf", "otf", "woff", "woff2", "dfont", "ttc", "eot"}},
        {AssetType::color, {"clr", "ase", "json", "gpl", "aco", "css", "scss", "less"}},
        {AssetType::archive,
         {"zip", "rar", "7z", "tar", "gz", "bz2", "xz", "lz4", "zst", "dmg", "pkg", "deb", "rpm", "iso"}},
        {AssetType::model3D,
         {"usdz", "obj", "fbx", "dae", "gltf", "glb", "stl", "3ds", "blend", "ply", "step", "stp", "iges",
          "igs"}},
        {AssetType::brush, {"abr"}},
    }};
    return table;
}

enum class Conformance { unknown, image, movie, pdf, otherKnown };

// The identifiers this platform stand-in knows, with what they conform to.
Conformance conformance(std::string_view uti) {
    static const std::array<std::pair<std::string_view, Conformance>, 24> known{{
        {"public.image", Conformance::image},
        {"public.jpeg", Conformance::image},
        {"public.png", Conformance::image},
        {"public.tiff", Conformance::image},
        {"public.heic", Conformance::image},
        {"com.compuserve.gif", Conformance::image},
        {"com.microsoft.bmp", Conformance::image},
        {"org.webmproject.webp", Conformance::image},
        {"public.svg-image", Conformance::image},
        {"public.camera-raw-image", Conformance::image},
        {"com.adobe.photoshop-image", Conformance::image},
        {"public.movie", Conformance::movie},
        {"public.mpeg-4", Conformance::movie},
        {"com.apple.quicktime-movie", Conformance::movie},
        {"public.avi", Conformance::movie},
        {"com.adobe.pdf", Conformance::pdf},
        {"public.data", Conformance::otherKnown},
        {"public.content", Conformance::otherKnown},
        {"public.text", Conformance::otherKnown},
        {"public.plain-text", Conformance::otherKnown},
        {"public.utf8-plain-text", Conformance::otherKnown},
        {"public.json", Conformance::otherKnown},
        {"public.comma-separated-values-text", Conformance::otherKnown},
        {"public.audio", Conformance::otherKnown},
    }};
    for (const auto& [id, c] : known)
        if (id == uti) return c;
    return Conformance::unknown;
}

} // namespace

AssetType typeForPathExtension(std::string_view pathExtension) {
    std::string lower = kelvo::platform::UnicodeText::lowercased(pathExtension);
    for (const auto& list : extensionTable())
        for (auto ext : list.extensions)
            if (ext == lower) return list.type;
    return AssetType::other;
}

AssetType type(std::string_view uti, std::string_view pathExtension) {
    switch (conformance(uti)) {
    case Conformance::image:
        return AssetType::image;
    case Conformance::movie:
        return AssetType::video;
    case Conformance::pdf:
        return AssetType::document;
    case Conformance::unknown:
    case Conformance::otherKnown:
        break;
    }
    return typeForPathExtension(pathExtension);
}

AssetType type(const std::filesystem::path& url) {
    std::string ext = url.extension().string();
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    return typeForPathExtension(ext);
}

std::string_view typeIdentifier(const std::filesystem::path& url) {
    std::string ext = url.extension().string();
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    ext = kelvo::platform::UnicodeText::lowercased(ext);
    static const std::array<std::pair<std::string_view, std::string_view>, 22> own{{
        {"jpg", "public.jpeg"},
        {"jpeg", "public.jpeg"},
        {"png", "public.png"},
        {"tif", "public.tiff"},
        {"tiff", "public.tiff"},
        {"psd", "com.adobe.photoshop-image"},
        {"svg", "public.svg-image"},
        {"mp4", "public.mpeg-4"},
        {"avi", "public.avi"},
        {"mov", "public.quicktime-movie"},
        {"mp3", "public.mp3"},
        {"m4a", "public.mpeg-4-audio"},
        {"wav", "public.wav"},
        {"aiff", "public.aiff-audio"},
        {"zip", "public.zip-archive"},
        {"tar", "public.tar-archive"},
        {"gz", "org.gnu.gnu-zip-archive"},
        {"ttf", "public.truetype-ttf-font"},
        {"otf", "public.opentype-font"},
        {"ttc", "public.truetype-collection-font"},
        {"pdf", "com.adobe.pdf"},
        {"caf", "com.apple.coreaudio-format"},
    }};
    for (const auto& [extension, identifier] : own)
        if (extension == ext) return identifier;
    switch (typeForPathExtension(ext)) {
    case AssetType::image:
        return "public.image";
    case AssetType::video:
        return "public.movie";
    case AssetType::audio:
        return "public.audio";
    case AssetType::archive:
        return "public.archive";
    default:
        return "public.data";
    }
}

} // namespace kelvo::assets::AssetTypeDetector
