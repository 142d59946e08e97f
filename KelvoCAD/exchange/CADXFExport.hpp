// The DXF writer: a whole document as DXF text of release R12 or 2000, all storeys together in
// plan millimetres. Pure; never fails.
#pragma once

#include "KelvoCAD/exchange/CADXFVersion.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <string>
#include <string_view>

namespace kelvo::cad::CADXFExport {

std::string dxf(const CADDocument& dokument, CADXFVersion version);

// Integral values below 1e15 as integers, others with at most six decimals, trailing zeros removed;
// always a point as decimal separator.
std::string zahl(double x);

// A text value on one line: control characters and the Unicode line and paragraph separators
// become spaces; other non-ASCII characters are written as \U+XXXX (UTF-16 units).
std::string textWert(std::string_view text);

// A layer or block name other programs accept: the text rule, characters DXF forbids in names
// (< > / \ " : ; ? * | = `) replaced by "_", an empty name replaced by `ersatz`.
std::string symbolName(std::string_view name, std::string_view ersatz);

} // namespace kelvo::cad::CADXFExport
