/*
 * Builds fresh library values from an imported collection in two passes over its items: first one
 * tag per distinct category, then one asset per item, whose id also goes into the collection.
 * Collection ids and assets therefore share the item order. One timestamp is taken up front and
 * used for the collection, the tags and the assets. The second entry point runs the same mapping
 * and adds one drawable flag per item in that order.
 */
#include "KelvoAssetKit/AssetLibrary/AFAssetsCollectionMapper.hpp"

#include "KelvoAssetKit/customers/CustomerRecord.hpp"
#include "KelvoAssetKit/thumbnails/AFAssetsPreviewRenderer.hpp"

#include <algorithm>

namespace kelvo::assets::AFAssetsCollectionMapper {

namespace {

std::string nameFromSource(const std::filesystem::path& source) {
    auto file = source;
    // "…/Kueche.afassets/" names the same file as without the slash.
    if (!file.has_filename() && file.has_parent_path()) file = file.parent_path();
    // Cuts only the last extension, so "a.b.afassets" gives "a.b".
    return file.stem().string();
}

} // namespace

AFAssetsMappedResult map(const AFImportedCollection& collection, const std::filesystem::path& sourceURL) {
    const auto now = assetNow();
    AFAssetsMappedResult result{
        AssetCollection(UUID::generate(), std::string(), {}, std::nullopt, now, now), {}, {}};

    std::vector<std::string> categories;
    for (const auto& item : collection.assets) {
        // A linear scan, because categories are compared by canonical equivalence; a set of
        // strings would compare bytes.
        const bool seen = std::any_of(categories.begin(), categories.end(), [&](const std::string& known) {
            return kanonischGleich(known, item.category);
        });
        if (seen) continue;
        categories.push_back(item.category);
        result.tags.push_back({UUID::generate(), item.category, tagColorHex, now});
    }

    for (const auto& item : collection.assets) {
        AssetMetadata metadata;
        metadata.format = "afassets";
        Asset asset(UUID::generate(), item.name, sourceURL,
                    AFAssetsPreviewRenderer::zeichnetInhalt(item) ? AssetType::vector : AssetType::template_,
                    AssetSource::local, {item.category}, std::move(metadata), now, now,
                    AssetSyncStatus::local);
        // The id must be read before the next line moves the asset away.
        result.collection.assetIDs.push_back(asset.id);
        result.assets.push_back(std::move(asset));
    }

    result.collection.name =
        collection.collectionName.empty() ? nameFromSource(sourceURL) : collection.collectionName;
    return result;
}

AFAssetsLibraryImport::Inhalt inhalt(const AFImportedCollection& collection,
                                     const std::filesystem::path& sourceURL) {
    auto mapped = map(collection, sourceURL);
    // Flag i belongs to asset i; both loops walk collection.assets in order and skip nothing.
    std::vector<bool> drawable;
    drawable.reserve(collection.assets.size());
    for (const auto& item : collection.assets)
        drawable.push_back(AFAssetsPreviewRenderer::zeichnetInhalt(item));
    return {std::move(mapped.collection), std::move(mapped.tags), std::move(mapped.assets),
            std::move(drawable)};
}

} // namespace kelvo::assets::AFAssetsCollectionMapper
