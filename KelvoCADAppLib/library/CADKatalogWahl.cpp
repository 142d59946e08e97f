/*
 * Keeps one process-wide sender, built on first use; a null target is ignored and announces
 * nothing.
 */
#include "KelvoCADAppLib/library/CADKatalogWahl.hpp"

namespace kelvo::app {

CADKatalogWahl& CADKatalogWahl::instanz() {
    static CADKatalogWahl wahl;
    return wahl;
}

void CADKatalogWahl::setze(const std::shared_ptr<std::string>& ziel, const std::string& id) {
    if (!ziel) return;
    *ziel = id;
    emit instanz().geaendert(ziel.get());
}

} // namespace kelvo::app
