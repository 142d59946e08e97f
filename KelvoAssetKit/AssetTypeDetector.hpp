// The kind of a file entering the asset library, from its type identifier and its file-name extension.
#pragma once

#include "KelvoAssetKit/Asset.hpp"

#include <filesystem>
#include <string_view>

namespace kelvo::assets::AssetTypeDetector {

// Linux has no per-file type identifiers: the kind comes from the path's extension.
AssetType type(const std::filesystem::path& url);
// Knows the common image, movie and PDF identifiers; anything else falls back to the extension.
AssetType type(std::string_view uti, std::string_view pathExtension);
// Extension without its dot, any case; never gives `template`.
AssetType typeForPathExtension(std::string_view pathExtension);
// The type identifier a file gets from its extension alone, the same table as typeForPathExtension: a
// named format's own identifier where there is one ("public.jpeg", "public.quicktime-movie", "public.wav",
// "com.adobe.pdf", ...), else its kind's general one ("public.image", "public.movie", "public.audio",
// "public.archive"); "public.data" for anything else.
std::string_view typeIdentifier(const std::filesystem::path& url);

} // namespace kelvo::assets::AssetTypeDetector
