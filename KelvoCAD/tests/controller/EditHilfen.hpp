// Small builders for the direct-editing tests.
#pragma once

#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"

namespace kelvo::cad::test {

// Puts single elements into a controller's document and hands back a copy whose id the test can
// use later. Each builder edits through aendereDokument, so it adds an undo step that tests
// counting steps must include. The active layer, and for symbols and walls the active storey, must
// exist, because they are dereferenced unchecked.
inline CADLinie linieIn(CADWerkzeugController& c, CADPoint a, CADPoint b) {
    CADLinie l(UUID::generate(), c.aktiveEbene()->id, a, b, 0);
    aendereDokument(c, [&](CADDocument& d) { d.linien.push_back(l); });
    return l;
}

inline CADSymbol symbolIn(CADWerkzeugController& c, CADPoint p, double drehung = 0, double skalierung = 1) {
    CADSymbol s(UUID::generate(), "tisch", c.aktivesGeschoss()->id, c.aktiveEbene()->id, {p.x, p.y, 0},
                drehung, skalierung, std::nullopt, std::nullopt, std::nullopt);
    aendereDokument(c, [&](CADDocument& d) { d.symbole.push_back(s); });
    return s;
}

// The opening takes its layer from the wall, not from the active layer, so the two match even
// after a layer change.
inline Oeffnung oeffnungIn(CADWerkzeugController& c, const Wand& w, double abstand) {
    Oeffnung o(UUID::generate(), w.id, w.ebeneId, abstand, 900, 2100, 0, OeffnungsArt::tuer,
               AnschlagSeite::links, false, std::nullopt, std::nullopt);
    aendereDokument(c, [&](CADDocument& d) { d.oeffnungen.push_back(o); });
    return o;
}

inline Wand wandIn(CADWerkzeugController& c, CADPoint a, CADPoint b, double dicke = 200) {
    const Wand w = wandAuf(c, a, b, dicke);
    fuegeWaendeHinzu(c, {w});
    return w;
}

// Smart wall mode off, so walls take the plain transform path.
inline void ohneSmartWand(CADWerkzeugController& c) {
    aendereDokument(c, [](CADDocument& d) { d.smartWand = false; });
}

// An unknown id throws, so a test whose line has vanished stops here. The result is a reference,
// so fetch it again after an edit.
inline const CADLinie& linieVon(const CADWerkzeugController& c, const UUID& id) {
    for (const auto& l : c.dokument().linien)
        if (l.id == id) return l;
    throw std::runtime_error("linie fehlt");
}

} // namespace kelvo::cad::test
