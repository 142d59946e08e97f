// Reads arbitrary bytes as an STL, OBJ or COLLADA file (the first byte picks the reader): only the
// reader's own error may come out, and a returned mesh holds whole, finite triangles.
#include "KelvoCAD/exchange/CADDAEImport.hpp"
#include "KelvoCAD/exchange/CADOBJImport.hpp"
#include "KelvoCAD/exchange/CADSTLImport.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvo::cad;
    if (size == 0) return 0;
    const std::vector<std::uint8_t> daten(data + 1, data + size);
    CADMeshReferenz r(kelvo::UUID::generate(), "Referenz", "", {}, {}, std::nullopt, std::nullopt,
                      std::nullopt, std::nullopt);
    try {
        switch (data[0] % 3) {
        case 0:
            r = CADSTLImport::lesen(daten, "f", "f.stl");
            break;
        case 1:
            r = CADOBJImport::lesen(daten, "f", "f.obj");
            break;
        default:
            r = CADDAEImport::lesen(daten, "f", "f.dae");
            break;
        }
    } catch (const CADSTLImport::Fehler&) {
        return 0;
    } catch (const CADOBJImport::Fehler&) {
        return 0;
    } catch (const CADDAEImport::Fehler&) {
        return 0;
    }
    if (r.positionen.empty() || r.positionen.size() % 9 != 0 || r.normalen.size() != r.positionen.size())
        std::abort();
    for (double v : r.positionen)
        if (!std::isfinite(v)) std::abort();
    return 0;
}
