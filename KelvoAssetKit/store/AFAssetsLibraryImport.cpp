/*
 * Saves an imported collection into the library in a fixed order: tags, assets, the collection
 * itself, and then previews if they are wanted. Before the first save, each asset in the
 * function's own copy of the content gets its URL below the source path and its drawable flag. The
 * first save that fails ends the run and is logged and returned as an exception pointer, and no
 * preview is made then.
 */
#include "KelvoAssetKit/store/AFAssetsLibraryImport.hpp"

#include "KelvoAssetKit/AssetLog.hpp"

#include <system_error>

namespace kelvo::assets::AFAssetsLibraryImport {

namespace {

// "errorDomain" and "errorCode" of the failure's log line.
AssetLogDetails fehlerDetails(std::exception_ptr fehler) {
    // An exception pointer cannot be inspected directly, so the failure is thrown again and sorted
    // by type. Handlers are tried from top to bottom, so a more general one must stay below those
    // it would also match. The pointer must not be null.
    try {
        std::rethrow_exception(fehler);
    } catch (const AssetStoreError& e) {
        return {{"errorDomain", "AssetStoreError"}, {"errorCode", std::to_string(static_cast<int>(e.kind))}};
    } catch (const KelvoError& e) {
        return {{"errorDomain", std::string(e.component())}, {"errorCode", std::to_string(e.kindCode())}};
    } catch (const std::system_error& e) {
        return {{"errorDomain", e.code().category().name()}, {"errorCode", std::to_string(e.code().value())}};
    } catch (...) {
        return {{"errorDomain", "unknown"}, {"errorCode", "0"}};
    }
}

} // namespace

std::variant<Ergebnis, std::exception_ptr> importiere(Inhalt inhalt, const std::filesystem::path& quelle,
                                                      AssetStore& store, bool vorschaubilder,
                                                      const Vorschau& vorschau) {
    int64_t zeichnbar = 0;
    for (size_t i = 0; i < inhalt.assets.size(); ++i) {
        auto& asset = inhalt.assets[i];
        asset.url = quelle / (asset.id.uuidString() + ".afasset");
        // The bounds check allows fewer flags than assets: with three assets and two flags, the
        // third counts as not drawable.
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
    } catch (...) {
        // Any failure of a save, an encoding error of a record too, ends the import as the store's does.
        auto fehler = std::current_exception();
        assetLog(AssetLogLevel::error, "AFAssets-Sammlung nicht in die Bibliothek übernommen",
                 fehlerDetails(fehler));
        return fehler;
    }
    if (vorschaubilder && vorschau)
        for (size_t i = 0; i < inhalt.assets.size(); ++i) {
            // The records are written: an item whose preview fails only goes without one.
            try {
                vorschau(store, inhalt.assets[i], i);
            } catch (...) {
            }
        }
    assetLog(AssetLogLevel::action, "afassets_import_completed",
             {{"assets", std::to_string(inhalt.assets.size())},
              {"tags", std::to_string(inhalt.tags.size())},
              {"collection", inhalt.collection.name}});
    // The tag count covers all tags of the content, including those the library already held: with
    // four tags, three of them known, one is saved and four are reported.
    return Ergebnis{inhalt.collection.name, inhalt.collection.id, static_cast<int64_t>(inhalt.tags.size()),
                    static_cast<int64_t>(inhalt.assets.size()), zeichnbar};
}

} // namespace kelvo::assets::AFAssetsLibraryImport
