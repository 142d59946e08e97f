// What measures an asset's file for the generator (size, format, pixel size, colours): the asset analyser,
// or a test's stand-in.
#pragma once

#include "KelvoAssetKit/AssetMetadata.hpp"

#include <filesystem>
#include <optional>

namespace kelvo::assets {

class AssetAnalyzing {
public:
    virtual ~AssetAnalyzing() = default;
    // The measured fields (fileSize, width, height, colorSpace, format, dominantColors, analyzedAt), every
    // other field absent; none when the file cannot be examined. Never throws; called from several threads.
    virtual std::optional<AssetMetadata> analyze(const std::filesystem::path& file) = 0;
};

} // namespace kelvo::assets
