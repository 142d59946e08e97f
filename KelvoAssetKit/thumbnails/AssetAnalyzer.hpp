// Measures an asset file for the asset library: its size, its MIME type, and for pictures the pixel size
// (orientation applied), the colour model and up to five dominant colours. Calls on one analyser run one
// at a time; nothing is kept between calls.
#pragma once

#include "KelvoAssetKit/AssetMetadata.hpp"
#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoPlatform/ImageReader.hpp"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

class AssetAnalyzer {
public:
    struct Result {
        Result(int64_t fileSize, std::optional<int64_t> width, std::optional<int64_t> height,
               std::optional<std::string> colorSpace, std::string format,
               std::optional<std::vector<std::string>> dominantColors, AssetTime analyzedAt)
            : fileSize(fileSize)
            , width(width)
            , height(height)
            , colorSpace(std::move(colorSpace))
            , format(std::move(format))
            , dominantColors(std::move(dominantColors))
            , analyzedAt(analyzedAt) {}

        int64_t fileSize;
        std::optional<int64_t> width;
        std::optional<int64_t> height;
        std::optional<std::string> colorSpace;
        std::string format;
        std::optional<std::vector<std::string>> dominantColors;
        AssetTime analyzedAt;

        bool operator==(const Result&) const = default;
        // The measured fields as metadata; all others stay empty.
        AssetMetadata metadata() const;
    };

    static AssetAnalyzer& shared();

    // None when the file's size cannot be read (a missing file, a folder). Never throws.
    std::optional<Result> analyze(const std::filesystem::path& file);

    // shared-mime-info's guess from the name and the first bytes; the extension in capitals when it has
    // none.
    static std::string detectFormat(const std::filesystem::path& file);
    // By the guessed type, else by one of the picture extensions (any case).
    static bool isImageFile(const std::filesystem::path& file);
    // Counts the colours of every fourth pixel of every fourth row of the picture shrunk to at most 64
    // pixels a side, each channel of the premultiplied pixel with its two low bits cleared; pixels with
    // alpha below 128 do not count. "#RRGGBB" texts, most frequent first (ties in text order), at most
    // `count`; none when the picture cannot be shrunk.
    static std::optional<std::vector<std::string>> extractDominantColors(const platform::RGBAImage& image,
                                                                         int count);

private:
    std::mutex mutex_;
};

} // namespace kelvo::assets
