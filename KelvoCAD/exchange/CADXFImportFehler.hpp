// Errors of the DXF reader; callers show texts of their own.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <stdexcept>
#include <string>

namespace kelvo::cad {

class CADXFImportFehler : public KelvoError {
public:
    enum class Kind {
        keineDXF, // no group stream, or no end-of-file entity
        keinText, // the bytes are neither UTF-8 nor Windows-1252 text
    };
    explicit CADXFImportFehler(Kind kind)
        : KelvoError("dxfImport", kind,
                     kind == Kind::keineDXF ? "keine DXF-Gruppenfolge" : "kein lesbarer Text")
        , kind(kind) {}
    Kind kind;
};

} // namespace kelvo::cad
