#include "KelvoCAD/exchange/CADFremdformat.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"

#include <array>
#include <utility>

namespace kelvo::cad {

std::string_view rawValue(CADFremdformatArt art) {
    return art == CADFremdformatArt::ersetztDokument ? "ersetztDokument" : "meshReferenz";
}

std::optional<CADFremdformatArt> fremdformatArt(std::string_view text) {
    if (text == "ersetztDokument") return CADFremdformatArt::ersetztDokument;
    if (text == "meshReferenz") return CADFremdformatArt::meshReferenz;
    return std::nullopt;
}

namespace CADFremdformat {

std::optional<CADFremdformatArt> art(std::string_view endung) {
    static constexpr std::array<std::pair<std::string_view, CADFremdformatArt>, 9> tabelle{{
        {"dxf", CADFremdformatArt::ersetztDokument},
        {"json", CADFremdformatArt::ersetztDokument},
        {"sh3d", CADFremdformatArt::ersetztDokument},
        {"lhzd", CADFremdformatArt::ersetztDokument},
        {"stl", CADFremdformatArt::meshReferenz},
        {"obj", CADFremdformatArt::meshReferenz},
        {"dae", CADFremdformatArt::meshReferenz},
        {"glb", CADFremdformatArt::meshReferenz},
        {"blend", CADFremdformatArt::meshReferenz},
    }};
    // Every known extension is ASCII, so an ASCII lower-casing decides as well as a full one would:
    // a text that needs more cannot match.
    if (endung.size() > 5) return std::nullopt;
    const std::string klein = asciiKlein(endung);
    for (const auto& [e, a] : tabelle) {
        if (e == klein) return a;
    }
    return std::nullopt;
}

} // namespace CADFremdformat

} // namespace kelvo::cad
