// The COLLADA reader: the triangles of a ".dae" document's chosen visual scene, with node transforms,
// unit and up axis applied, as one mesh reference in millimetres and z up; the bytes are kept with it.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad::CADDAEImport {

class Fehler : public KelvoError {
public:
    enum class Kind {
        keinDAE,               // no geometry with an id (not XML, not COLLADA)
        keineFlaechen,         // nothing resolved into a triangle
        skewNichtUnterstuetzt, // a skew transform anywhere in the document
        zuTief,                // nodes nested, or instanced through each other, deeper than maxTiefe;
                               // elements nested deeper than CADXMLLauf::maxTiefe
        zuGross,               // more than maxInstanzen node instances (expanded), as many geometry
                               // instances, or maxDreiecke triangles
    };
    explicit Fehler(Kind kind);
    Kind kind;
    std::string userText() const override;
    bool operator==(const Fehler& o) const { return kind == o.kind; }
};

// Caps that keep a hostile document from exhausting the stack or memory.
inline constexpr std::size_t maxTiefe = 64;
inline constexpr std::size_t maxInstanzen = 1'000'000;
inline constexpr std::size_t maxDreiecke = 10'000'000;

// A 4×4 matrix row by row; points are column vectors and the fourth row is never used.
struct Mat4 {
    std::array<double, 16> m;

    explicit constexpr Mat4(std::array<double, 16> m)
        : m(m) {}
    static const Mat4 identitaet;

    static Mat4 verschiebung(double x, double y, double z);
    // Right-handed, in degrees; the identity for a zero axis.
    static Mat4 drehung(const CADPoint3D& achse, double winkel);
    static Mat4 streckung(double x, double y, double z);
    static Mat4 lookat(const CADPoint3D& eye, const CADPoint3D& interest, const CADPoint3D& up);

    Mat4 operator*(const Mat4& b) const;
    CADPoint3D operator*(const CADPoint3D& p) const;
    bool operator==(const Mat4&) const = default;
};
inline constexpr Mat4 Mat4::identitaet{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// The number rule of the document's texts: with both a comma and a point, the later one is the
// decimal separator and the other is dropped; a lone comma is a decimal point. The whole text must
// be a number as the C library reads it (infinity, NaN and values out of a double's range included).
std::optional<double> zahl(std::string_view text);

// A transform element's matrix from its text; none for a wrong count of values or an unknown name.
std::optional<Mat4> transformAus(std::string_view art, std::string_view text);

CADMeshReferenz lesen(const std::vector<std::uint8_t>& daten, const std::string& name,
                      const std::string& quelle);

} // namespace kelvo::cad::CADDAEImport
