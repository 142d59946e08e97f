#include "KelvoAssetKit/store/AFAssetsLibraryImport.hpp"

#include "KelvoAssetKit/AssetLog.hpp"

namespace kelvo::assets::AFAssetsLibraryImport {

std::variant<Ergebnis, AssetStoreError> importiere(Inhalt inhalt, const std::filesystem::path& quelle,
                                                   AssetStore& store, bool vorschaubilder,
                                                   const Vorschau& vorschau) {
    int64_t zeichnbar = 0;
    for (size_t i = 0; i < inhalt.assets.size(); ++i) {
        auto& asset = inhalt.assets[i];
        asset.url = quelle / (asset.id.uuidString() + ".afasset");
        bool drawable = i < inhalt.zeichnetInhalt.size() && inhalt.zeichnetInhalt[i];
        asset.metadata.afassetsPreviewDrawn = drawable;
        zeichnbar += drawable ? 1 : 0;
    }
    try {
        for (const auto& tag : inhalt.tags)
            if (!store.tag(tag.name)) store.save(tag);
        for (const auto& asset : inhalt.assets)
            store.save(asset);
        store.save(inhalt.collection);
    } catch (const AssetStoreError& e) {
        assetLog(
            AssetLogLevel::error, "AFAssets-Sammlung nicht in die Bibliothek übernommen",
            {{"errorDomain", "AssetStoreError"}, {"errorCode", std::to_string(static_cast<int>(e.kind))}});
        return e;
    }
    if (vorschaubilder && vorschau)
        for (size_t i = 0; i < inhalt.assets.size(); ++i)
            vorschau(store, inhalt.assets[i], i);
    assetLog(AssetLogLevel::action, "afassets_import_completed",
             {{"assets", std::to_string(inhalt.assets.size())},
              {"tags", std::to_string(inhalt.tags.size())},
              {"collection", inhalt.collection.name}});
    return Ergebnis{inhalt.collection.name, inhalt.collection.id, static_cast<int64_t>(inhalt.tags.size()),
                    static_cast<int64_t>(inhalt.assets.size()), zeichnbar};
}

} // namespace kelvo::assets::AFAssetsLibraryImport
