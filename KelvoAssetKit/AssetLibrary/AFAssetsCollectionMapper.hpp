// Turns an imported ".afassets" collection into library records: a tag per category, an asset per item and
// one manual collection holding them. Builds values only; the library import writes them.
#pragma once

#include "KelvoAssetKit/AFImportedCollection.hpp"
#include "KelvoAssetKit/Asset.hpp"
#include "KelvoAssetKit/AssetCollection.hpp"
#include "KelvoAssetKit/ClientProjectTag.hpp"
#include "KelvoAssetKit/store/AFAssetsLibraryImport.hpp"

#include <filesystem>
#include <vector>

namespace kelvo::assets {

struct AFAssetsMappedResult {
    AssetCollection collection;
    std::vector<Tag> tags;
    std::vector<Asset> assets;

    bool operator==(const AFAssetsMappedResult&) const = default;
};

namespace AFAssetsCollectionMapper {

inline constexpr const char* tagColorHex = "#007AFF";

// Never fails. Ids are new random ones on every call (the items' own ids are not carried over); tags stand in
// the order their categories first appear (canonically equivalent texts are one category, letter case
// counts); an empty collection name gives the source file's name without its extension.
AFAssetsMappedResult map(const AFImportedCollection& collection, const std::filesystem::path& sourceURL);

// The mapping together with each item's drawable-content flag, as the library import takes it.
AFAssetsLibraryImport::Inhalt inhalt(const AFImportedCollection& collection,
                                     const std::filesystem::path& sourceURL);

} // namespace AFAssetsCollectionMapper

} // namespace kelvo::assets
