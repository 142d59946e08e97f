/*
 * Builds the browser's own error and reduces any exception to a domain and a numeric code for the
 * log.
 */
#include "KelvoAssetKit/AssetLibrary/AssetLibraryFehler.hpp"

#include "KelvoAssetKit/store/AssetStore.hpp"

#include <system_error>

namespace kelvo::assets {

// The base class is initialised first, so it reads pfad before the member takes it over by move.
AssetLibraryFehler::AssetLibraryFehler(Kind kind, std::string message, std::filesystem::path pfad,
                                       int errnoCode)
    : KelvoError("assetLibrary", kind, message, pfad.string())
    , kind(kind)
    , pfad(std::move(pfad))
    , errnoCode(errnoCode) {}

// Handlers are tried in order: AssetLibraryFehler must stand before its base KelvoError, or its
// errno would be lost. A null pointer or a foreign exception gives "unknown" and 0.
FehlerHerkunft fehlerHerkunft(std::exception_ptr fehler) {
    try {
        if (fehler) std::rethrow_exception(fehler);
    } catch (const AssetStoreError& e) {
        return {"AssetStore", e.sqliteCode};
    } catch (const AssetLibraryFehler& e) {
        return {"system", e.errnoCode};
    } catch (const std::system_error& e) {
        return {e.code().category() == std::generic_category() ||
                        e.code().category() == std::system_category()
                    ? "system"
                    : e.code().category().name(),
                e.code().value()};
    } catch (const KelvoError& e) {
        return {std::string(e.component()), e.kindCode()};
    } catch (...) {
    }
    return {};
}

} // namespace kelvo::assets
