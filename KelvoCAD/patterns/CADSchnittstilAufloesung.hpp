// How the cut of one wall is filled: a fixed cut style or a resolved cell pattern.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADVorlagenWerte.hpp"
#include "KelvoCAD/patterns/CADMuster.hpp"

#include <variant>

namespace kelvo::cad {

struct CADSchnittstilAufloesung {
    // Either `fest` (a fixed style) or `eigen` (the wall's own cell pattern).
    std::variant<CADSchnittstil, CADMuster> wert;

    static CADSchnittstilAufloesung fest(CADSchnittstil stil) { return CADSchnittstilAufloesung(stil); }
    static CADSchnittstilAufloesung eigen(CADMuster muster) {
        return CADSchnittstilAufloesung(std::move(muster));
    }
    const CADSchnittstil* festerStil() const { return std::get_if<CADSchnittstil>(&wert); }
    const CADMuster* eigenesMuster() const { return std::get_if<CADMuster>(&wert); }

    // The wall's cut pattern when its id resolves (document first, then the built-ins); else its style
    // text matched exactly: "leicht", "daemmung", anything else "vollwand". A dangling id stays on the
    // wall and falls back to the style silently.
    static CADSchnittstilAufloesung aufloesen(const Wand& wand, const CADDocument& dokument);

    bool operator==(const CADSchnittstilAufloesung&) const = default;

private:
    // A resolution is always one of the two cases, made by `fest`, `eigen` or `aufloesen`.
    explicit CADSchnittstilAufloesung(std::variant<CADSchnittstil, CADMuster> w)
        : wert(std::move(w)) {}
};

} // namespace kelvo::cad
