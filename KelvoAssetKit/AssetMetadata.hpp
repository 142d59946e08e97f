// Descriptive metadata of an asset: every field optional, written only when present.
#pragma once

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/AssetEnum.hpp"
#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::assets {

enum class AssetColorLabel { red, yellow, green, blue, purple };

template <> struct EnumCases<AssetColorLabel> {
    static constexpr std::array<std::pair<AssetColorLabel, std::string_view>, 5> cases{{
        {AssetColorLabel::red, "red"},
        {AssetColorLabel::yellow, "yellow"},
        {AssetColorLabel::green, "green"},
        {AssetColorLabel::blue, "blue"},
        {AssetColorLabel::purple, "purple"},
    }};
};

// Localisation key of the label's title ("assetLibrary.farbe." + raw value).
std::string titleKey(AssetColorLabel label);
// The label's title in the interface language; registers the asset kit's texts first.
std::string title(AssetColorLabel label);

struct AssetMetadata {
    std::optional<int64_t> fileSize{};
    std::optional<int64_t> width{};
    std::optional<int64_t> height{};
    std::optional<std::string> colorSpace{};
    std::optional<std::string> format{};
    std::optional<std::string> note{};
    std::optional<std::vector<std::string>> dominantColors{};
    std::optional<AssetTime> analyzedAt{};
    std::optional<bool> afassetsPreviewDrawn{};
    std::optional<UUID> importDocumentID{};
    std::optional<std::string> importOriginalColorSpace{};
    std::optional<int64_t> rating{};
    std::optional<AssetColorLabel> colorLabel{};
    std::optional<std::string> creator{};
    std::optional<std::string> copyright{};

    bool operator==(const AssetMetadata&) const = default;

    // The empty metadata is {}.
    json::JSONValue toJSON(DateCoding dates) const;
    // Throws AssetDecodingError for a wrong JSON type or an unknown colour label; unknown keys are ignored.
    static AssetMetadata fromJSON(const json::JSONValue& value, DateCoding dates);
};

} // namespace kelvo::assets
