// Writes an imported asset collection, already mapped to library records, into an asset store.
#pragma once

#include "KelvoAssetKit/store/AssetStore.hpp"

#include <exception>
#include <functional>
#include <variant>

namespace kelvo::assets::AFAssetsLibraryImport {

// What the collection mapper made of an ".afassets" file, with one drawable-content flag per item
// (item order = asset order).
struct Inhalt {
    AssetCollection collection;
    std::vector<Tag> tags;
    std::vector<Asset> assets;
    std::vector<bool> zeichnetInhalt;
};

struct Ergebnis {
    std::string sammlung;
    UUID sammlungID;
    int64_t tags = 0;
    int64_t assets = 0;
    int64_t zeichnbar = 0;
    bool operator==(const Ergebnis&) const = default;
};

// Called per asset when previews are wanted (the thumbnail repository renders and stores a 256 x 256
// preview).
using Vorschau = std::function<void(AssetStore& store, const Asset& asset, size_t itemIndex)>;

// Never throws: a failed save (the store's error, or an encoding error of a record) ends the import and
// comes back as the error; a preview that fails leaves its item without one. Tags whose name the library
// already holds are reused, so importing a file again does not fail halfway.
std::variant<Ergebnis, std::exception_ptr> importiere(Inhalt inhalt, const std::filesystem::path& quelle,
                                                      AssetStore& store, bool vorschaubilder,
                                                      const Vorschau& vorschau = {});

} // namespace kelvo::assets::AFAssetsLibraryImport
