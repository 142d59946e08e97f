// The DXF writer: a whole document as DXF text of release R12 or 2000, all storeys together in
// plan millimetres. Pure; fails only on a number no DXF can hold.
#pragma once

#include "KelvoCAD/exchange/CADXFVersion.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <string>
#include <string_view>

namespace kelvo::cad::CADXFExport {

class Fehler : public KelvoError {
public:
    enum class Kind {
        nichtEndlich, // a coordinate or length that is not finite
    };
    explicit Fehler(Kind kind);
    Kind kind;
};

// Throws Fehler before anything is written when a number is not finite.
std::string dxf(const CADDocument& dokument, CADXFVersion version);

// Integral values below 1e15 as integers, others with at most six decimals, trailing zeros removed;
// always a point as decimal separator. Throws Fehler(nichtEndlich) for NaN and infinities.
std::string zahl(double x);

// A text value on one line: control characters and the Unicode line and paragraph separators
// become spaces; other non-ASCII characters are written as \U+XXXX (UTF-16 units).
std::string textWert(std::string_view text);

// A layer or block name other programs accept: the text rule, characters DXF forbids in names
// (< > / \ " : ; ? * | = `) replaced by "_", an empty name replaced by `ersatz`.
std::string symbolName(std::string_view name, std::string_view ersatz);

} // namespace kelvo::cad::CADXFExport
