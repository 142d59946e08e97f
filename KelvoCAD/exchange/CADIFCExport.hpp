// The IFC writer: a whole document as IFC4 text (ISO 10303-21), lengths in metres. Walls with their
// layer sets and openings, stairs, roofs with roof windows and dormers, rooms as spaces. Fails only on
// a number no IFC can hold.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <string>
#include <string_view>

namespace kelvo::cad::CADIFCExport {

class Fehler : public KelvoError {
public:
    enum class Kind {
        nichtEndlich, // a number that is not finite, or not once rounded to a thousandth
    };
    explicit Fehler(Kind kind);
    Kind kind;
};

// Throws Fehler before anything is written when a number is not finite.
std::string ifc(const CADDocument& dokument);

// A STEP string in apostrophes: German umlauts spelt out, "…" as "...", apostrophes doubled, "\"
// doubled, and everything outside printable ASCII as \X2\…\X0\ (UTF-16, upper-case hex).
std::string text(std::string_view wert);

// Rounded to three decimals, shortest plain text with at least one digit after the point. Throws
// Fehler(nichtEndlich) for a value that is not finite, or not once rounded.
std::string zahl(double wert);

// 22 characters of the IFC base-64 alphabet from 128 fresh random bits, in apostrophes.
std::string globalId();

} // namespace kelvo::cad::CADIFCExport
