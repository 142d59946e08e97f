// User library entries on the drawing side: which entries can be placed, the placed symbol an entry
// gives, the entry a placed symbol or body gives, and where library components are inserted.
#pragma once

#include "KelvoAssetKit/store/CADBibliothek.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADSymbol.hpp"

namespace kelvo::cad::CADBibliotheksEintraege {

// True when the symbol catalogue has the entry's symbolId (exact comparison); false for an empty id.
bool istSetzbar(const assets::CADBibliothekEintrag& eintrag);

// A new placed symbol (new id) with the entry's catalogue id, rotation and scale at (x, y, 0); no
// height, size override or renovation state. Keywords, description, files and tile size stay behind.
CADSymbol symbol(const CADPoint& an, const assets::CADBibliothekEintrag& eintrag, const UUID& geschossId,
                 const UUID& ebeneId);

// A new entry (new id) named by the catalogue's display name, else by the symbol id itself.
assets::CADBibliothekEintrag ausSymbol(const CADSymbol& symbol);
// A new entry named like the body, symbol id "koerper." + its kind, its rotation, scale 1; none of its
// sizes, profile, path, position or material.
assets::CADBibliothekEintrag ausKoerper(const CADKoerper& koerper);

// The centre of the axis-parallel box holding the origin, both ends of every wall and every room
// outline point of all storeys; the origin always counts.
CADPoint modellMitte(const CADDocument& dokument);

} // namespace kelvo::cad::CADBibliotheksEintraege
