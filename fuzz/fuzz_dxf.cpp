// Reads arbitrary bytes as a DXF file and converts what was read into a document: only
// CADXFImportFehler may come out, and the document must save as JSON (no non-finite numbers).
#include "KelvoCAD/exchange/CADXFImport.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvo::cad;
    const std::string text = CADXFImport::alsText(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const CADXFZeichnung z = CADXFImport::lesen(std::string_view(text));
        (void)CADXFImport::zaehlung(z);
        const CADDocument d = z.alsDokument("fuzz");
        (void)CADDocumentJSON::text(d);
    } catch (const CADXFImportFehler&) {
    }
    return 0;
}
