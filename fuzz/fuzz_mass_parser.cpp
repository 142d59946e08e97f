// Reads arbitrary text as a typed length in every default unit: no exception may come out, and every
// length is finite and never negative.
#include "KelvoCAD/geometry/CADMassParser.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvo::cad;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using E = CADVorlagenWerte::Einheiten;
    for (const E einheit : {E::mm, E::cm, E::m}) {
        for (const auto& ergebnis : {CADMassParser::millimeter(text, einheit),
                                     CADMassParser::millimeterMitErgebnisEinheit(text, einheit)}) {
            if (const auto mm = ergebnis.mass()) {
                if (!std::isfinite(*mm) || *mm < 0) __builtin_trap();
            } else if (!ergebnis.fehler()) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
