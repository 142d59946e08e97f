/*
 * Registers the text bundle once per process; a std::exception is swallowed inside the once-block,
 * so registration is not retried.
 */
#include "KelvoAssetKit/AssetLibrary/AssetLibraryTexte.hpp"

#include <mutex>

namespace kelvo::assets::asset_library_texte {

void registriere() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        try {
            ui::L10n::registerModuleBundle("KelvoAssetKit_KelvoAssetKit");
        } catch (const std::exception&) {
        }
    });
}

} // namespace kelvo::assets::asset_library_texte
