// Image underlays: a raster image placed under a storey by its top-left corner, rotation and scale.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <array>
#include <string>
#include <variant>

namespace kelvo::cad {

enum class CADUnterlageFehler { messstreckeZuKurz, laengeUngueltig, assetFehlt };

struct CADUnterlage {
    const UUID id; // fixed when the underlay is made
    UUID geschossId;
    std::string assetName;
    CADPoint position; // top-left corner of the image
    double rotationGrad;
    double massstabMmProPx;
    double bildBreitePx;
    double bildHoehePx;
    double deckkraft;
    bool gesperrt;
    bool kalibriert;

    // Every field given, no defaults; limits the scale to at least 1e-9 and the opacity to 0.2…1.
    CADUnterlage(UUID id, UUID geschossId, std::string assetName, CADPoint position, double rotationGrad,
                 double massstabMmProPx, double bildBreitePx, double bildHoehePx, double deckkraft,
                 bool gesperrt, bool kalibriert);
    CADUnterlage(const CADUnterlage&) = default;
    CADUnterlage(CADUnterlage&&) noexcept = default;
    // A whole underlay takes the place of another, its id with it; the id alone is never written.
    CADUnterlage& operator=(const CADUnterlage& o);
    CADUnterlage& operator=(CADUnterlage&& o) noexcept;

    // The same underlay under another id, every field as it is (no limits applied again).
    CADUnterlage mitId(UUID neu) const;

    // Top-left, top-right, bottom-right, bottom-left in plan coordinates.
    std::array<CADPoint, 4> ecken() const;
    // True when p lies on the image (bounds inclusive); never for a locked underlay or an empty image.
    bool trifft(const CADPoint& p) const;

    bool operator==(const CADUnterlage& o) const;
};

namespace CADUnterlageKalibrierung {
// mm per pixel from two image points and the real length; messstreckeZuKurz first, then
// laengeUngueltig (length not positive or NaN).
std::variant<double, CADUnterlageFehler> massstabMmProPx(const CADPoint& von, const CADPoint& bis,
                                                         double streckeMm);
} // namespace CADUnterlageKalibrierung

// All eleven members required and always written.
json::JSONValue kodiereJSON(const CADUnterlage& u, const JSONPfad& pfad);
// Reading keeps the values as stored, without the limits of the initialiser.
CADUnterlage dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADUnterlage>);

} // namespace kelvo::cad
