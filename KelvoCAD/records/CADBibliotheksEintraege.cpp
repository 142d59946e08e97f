// Library entries and placed symbols.
#include "KelvoCAD/records/CADBibliotheksEintraege.hpp"

#include "KelvoCAD/geometry/CADGrundrissUmfang.hpp"
#include "KelvoCAD/model/CADSymbolKatalog.hpp"

#include <algorithm>

namespace kelvo::cad::CADBibliotheksEintraege {

// Converts between library entries and the drawing: an entry becomes a placed symbol, and a placed
// symbol or a body becomes an entry. Each conversion generates a fresh id, so the result is
// independent of its source. This check is separate from the conversion to a symbol, which does
// not repeat it.
bool istSetzbar(const assets::CADBibliothekEintrag& eintrag) {
    return !eintrag.symbolId.empty() && CADSymbolKatalog::eintrag(eintrag.symbolId).has_value();
}

CADSymbol symbol(const CADPoint& an, const assets::CADBibliothekEintrag& eintrag, const UUID& geschossId,
                 const UUID& ebeneId) {
    // An id that the catalogue lacks is taken over as it is, so whether the entry can be placed
    // must be asked beforehand through istSetzbar.
    CADSymbol s(UUID::generate(), eintrag.symbolId, geschossId, ebeneId, {an.x, an.y, 0}, eintrag.drehungGrad,
                eintrag.skalierung, std::nullopt, std::nullopt, std::nullopt);
    return s;
}

assets::CADBibliothekEintrag ausSymbol(const CADSymbol& symbol) {
    assets::CADBibliothekEintrag e(UUID::generate(), "", "", 0, 1, std::nullopt, std::nullopt, {}, "",
                                   std::nullopt);
    const auto katalog = CADSymbolKatalog::eintrag(symbol.symbolId);
    // The catalogue lookup may find nothing; falling back to the id keeps the entry from losing
    // its name.
    e.name = katalog ? katalog->anzeigeName() : symbol.symbolId;
    e.symbolId = symbol.symbolId;
    e.drehungGrad = symbol.drehungGrad;
    e.skalierung = symbol.skalierung;
    return e;
}

assets::CADBibliothekEintrag ausKoerper(const CADKoerper& koerper) {
    assets::CADBibliothekEintrag e(UUID::generate(), "", "", 0, 1, std::nullopt, std::nullopt, {}, "",
                                   std::nullopt);
    e.name = koerper.name;
    // The prefix sets ids made from a body's kind apart from the plain catalogue ids that
    // ausSymbol takes over.
    e.symbolId = "koerper." + std::string(text(koerper.art));
    e.drehungGrad = koerper.drehungGrad;
    e.skalierung = 1;
    return e;
}

CADPoint modellMitte(const CADDocument& dokument) {
    // The box always holds the origin.
    const auto u = CADGrundrissUmfang::von(dokument).value_or(CADGrundrissUmfang{});
    // Taking the minimum and maximum with 0 stretches the box to the origin. A plan from x = 2 to
    // 10 and y = 3 to 7 gives a box of 0 to 10 and 0 to 7, so the centre is (5, 3.5) and not (6,
    // 5).
    const double minX = std::min(0.0, u.minX), maxX = std::max(0.0, u.maxX);
    const double minY = std::min(0.0, u.minY), maxY = std::max(0.0, u.maxY);
    return {(minX + maxX) * 0.5, (minY + maxY) * 0.5};
}

} // namespace kelvo::cad::CADBibliotheksEintraege
