// The model side of the 3D-print assistant: printer profiles and the check of a model against one
// (fit in the build volume, the move onto the plate, too-thin walls and bodies, steep overhangs).
// Works on the meshes the exporters write, over all storeys, in model millimetres unscaled.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

struct CADDRucker {
    CADDRucker(std::string id, CADPoint3D bauraum, double mindestWand)
        : id(std::move(id))
        , bauraum(bauraum)
        , mindestWand(mindestWand) {}

    std::string id;
    CADPoint3D bauraum; // usable extent in x, y, z, mm
    double mindestWand; // thinnest printable wall, mm
    bool operator==(const CADDRucker&) const = default;

    struct Vordefinition {
        static const CADDRucker& mini();
        static const CADDRucker& standard();
        static const CADDRucker& gross();
        // standard, mini, gross.
        static const std::vector<CADDRucker>& alle();
    };
};

struct CADDRuckHinweis {
    enum class Art { wandstaerke, overhang };
    CADDRuckHinweis(UUID id, Art art, std::string bauteil, double wert, double grenze)
        : id(id)
        , art(art)
        , bauteil(std::move(bauteil))
        , wert(wert)
        , grenze(grenze) {}

    UUID id;
    Art art;
    std::string bauteil; // as shown to the user
    double wert;         // thickness in mm or overhang angle in degrees
    double grenze;       // the printer's minimum wall, or 45
    static std::string_view text(Art art);
    static std::optional<Art> ausText(std::string_view text);
    bool operator==(const CADDRuckHinweis&) const = default;
};

struct CADDRuckErgebnis {
    CADDRuckErgebnis(bool passt, CADPoint3D ueberschuss, CADPoint3D positionierung,
                     std::vector<CADDRuckHinweis> hinweise)
        : passt(passt)
        , ueberschuss(ueberschuss)
        , positionierung(positionierung)
        , hinweise(std::move(hinweise)) {}

    bool passt;
    CADPoint3D ueberschuss;    // how far the extent exceeds the build volume per axis; 0 where it fits
    CADPoint3D positionierung; // added to every vertex, brings the lowest x, y, z to 0
    std::vector<CADDRuckHinweis> hinweise;
    std::vector<CADDRuckHinweis> wandstaerkenHinweise() const;
    std::vector<CADDRuckHinweis> overhangHinweise() const;
    bool operator==(const CADDRuckErgebnis&) const = default;
};

enum class CADDruckExportFormat { stl, dreimf, obj };
inline constexpr std::array<CADDruckExportFormat, 3> alleDruckExportFormate{
    CADDruckExportFormat::stl, CADDruckExportFormat::dreimf, CADDruckExportFormat::obj};
std::string_view rawValue(CADDruckExportFormat format);
std::optional<CADDruckExportFormat> druckExportFormat(std::string_view text);

namespace CADDruckAnalyse {
inline constexpr double overhangSchwellwinkelGrad = 45;
CADDRuckErgebnis analysieren(const CADDocument& dokument, const CADDRucker& drucker, CADDruckPreset preset);
} // namespace CADDruckAnalyse

} // namespace kelvo::cad

// A profile is found in lists by its name: equal profiles share the hash of their id.
template <> struct std::hash<kelvo::cad::CADDRucker> {
    std::size_t operator()(const kelvo::cad::CADDRucker& d) const noexcept {
        return std::hash<std::string>{}(d.id);
    }
};
