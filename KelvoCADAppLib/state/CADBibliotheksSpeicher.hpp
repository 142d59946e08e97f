// Saving a placed symbol or a primitive body as a new entry of the user's library. The save runs on
// a background thread; `meldung` is called exactly once, on the main thread, with the text to show.
#pragma once

#include "KelvoAssetKit/store/CADBibliothek.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADSymbol.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kelvo::app::CADBibliotheksSpeicher {

using Meldung = std::function<void(std::optional<std::string>)>;

void speichere(const cad::CADSymbol& symbol, Meldung meldung);
void speichereKoerper(const cad::CADKoerper& koerper, Meldung meldung);

} // namespace kelvo::app::CADBibliotheksSpeicher
