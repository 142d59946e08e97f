// The roof's algorithms as free functions on the record: surface heights, outlines, ridge and hip
// lines, the corner-cut form, measures and the polygon roof's edges, pieces, faces and measures.
// Defined by topic in CADDachGeometrie.cpp, CADDachKrueppel.cpp, CADDachMasse.cpp and CADPolygonDach.cpp.
#pragma once

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/model/CADDach.hpp"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

namespace CADDachGeometrie {

// The frame is the record's own; named here too so that callers need one namespace.
using CADDachKoordinaten::punkt;
using CADDachKoordinaten::steigung;
using CADDachKoordinaten::wirksam;
using CADDachKoordinaten::Wirksam;
using CADDachKoordinaten::wirksameNeigungRad;

using Strecke = CADGeometrie::Strecke;
using Polygon = std::vector<CADPoint>;

struct FlaechenElement {
    CADPoint3D punkt;
    CADPoint3D tU;
    CADPoint3D tW;
    CADPoint3D normale; // unit, z ≥ 0
};
// One face of the corner-cut form in roof coordinates (u, w).
struct KrueppelRegion {
    int ebene = 0;
    std::vector<std::pair<double, double>> polygon;
    bool operator==(const KrueppelRegion&) const = default;
};
// One edge of a polygon roof's outline; innen · p − c is the signed distance from its line (inside > 0).
struct PolygonKante {
    PolygonKante(bool geneigt, CADPoint innen, double c, double wSchnitt, CADPoint a, CADPoint b)
        : geneigt(geneigt)
        , innen(innen)
        , c(c)
        , wSchnitt(wSchnitt)
        , a(a)
        , b(b) {}

    bool geneigt;
    CADPoint innen;
    double c;
    double wSchnitt;
    CADPoint a;
    CADPoint b;
    bool operator==(const PolygonKante&) const = default;
};
struct ReflexEcke {
    CADPoint punkt;
    std::pair<std::size_t, std::size_t> kanten; // incoming edge, outgoing edge
    CADPoint von;                               // inward normal of the incoming edge
    CADPoint bis;                               // inward normal of the outgoing edge
    bool operator==(const ReflexEcke&) const = default;
};
// A piece or region of a polygon roof: the plan polygon carried by pitched edge `kante`.
struct Stueck {
    std::size_t kante = 0;
    std::vector<CADPoint> polygon;
    bool operator==(const Stueck&) const = default;
};
struct PolygonStuecke {
    std::vector<Stueck> stuecke;
    std::vector<std::vector<CADPoint>> kehlen; // valley facets, each starting at its reflex corner
};
// Everything a polygon roof's lines, faces and measures derive from, computed once so that several of
// them can share it (each function without it computes its own).
struct PolygonGeometrie {
    std::vector<PolygonKante> kanten; // polygonKanten()
    std::vector<CADPoint> umriss;     // normiert()
    PolygonStuecke stuecke;           // polygonStuecke(), with the valley facets
    std::vector<Stueck> regionen;     // polygonRegionen()
};

// --- rectangle roof geometry ---
// Height of the eaves-side faces, without hip ends; not clamped, so negative in the overhang.
double flaechenHoehe(const CADDach& dach, double u, double w);
// None off the roof (overhang included) and for every roof with a polygon outline.
std::optional<CADPoint3D> oberflaechenPunkt(const CADDach& dach, double u, double w);
// From 25 mm steps along u and w; none when either step leaves the roof.
std::optional<FlaechenElement> flaechenElement(const CADDach& dach, double u, double w);
// Plan outline without overhang; counter-clockwise for rectangle forms.
std::vector<CADPoint> grundriss(const CADDach& dach);
std::vector<CADPoint> umrissMitUeberstand(const CADDach& dach);
std::vector<Strecke> firstUndGrate(const CADDach& dach);
double firsthoehe(const CADDach& dach);
// The part of the plan at least `abstand` from the eaves; empty when nothing is left.
std::vector<CADPoint> innenRechteck(const CADDach& dach, double abstandVonTraufe);
// Horizontal distance from the eaves where the surface reaches `hoehe`; never negative.
double abstandBeiHoehe(const CADDach& dach, double hoehe);

// --- corner-cut form ---
double krueppelEinzug(const CADDach& dach);
// Distance from the nearest of the eight eaves, negative outside the octagon.
double krueppelMinDistanz(const CADDach& dach, double u, double w);
// Eight plan points, clockwise in roof coordinates; negative distances count as 0.
std::vector<CADPoint> krueppelAchteck(const CADDach& dach, double abstand);
std::vector<KrueppelRegion> krueppelRegionen(double a, double b, double k);
std::vector<KrueppelRegion> krueppelKoerperRegionen(const CADDach& dach);
std::vector<Strecke> krueppelFirstUndGrate(const CADDach& dach);
// mm³ above the eaves plane over the octagon without overhang.
double krueppelVolumenKoerper(const CADDach& dach);
// Eight faces and the bottom, in absolute mm.
std::vector<std::vector<CADPoint3D>> krueppelFlaechen3D(const CADDach& dach, const CADDocument& dokument);

// --- measures ---
double grundflaecheQuadratmeter(const CADDach& dach);
double dachflaecheQuadratmeter(const CADDach& dach);
double volumenKubikmeter(const CADDach& dach);
// Living-area share (m²) of a plan outline under this roof alone: ≥ 2 m fully, 1–2 m half.
double woflvFlaeche(const CADDach& dach, const std::vector<CADPoint>& umriss);
double woflvFlaecheQuadratmeter(const CADDach& dach);

// --- polygon roof: edges and valleys ---
// Cleaned outline, counter-clockwise; empty below 3 points.
Polygon normiert(const CADDach& dach);
// None when the outline is absent, has fewer than 4 points, a vanishing edge or no pitched edge.
std::optional<std::vector<PolygonKante>> polygonKanten(const CADDach& dach);
bool polygonAchsparallel(const CADDach& dach);
double polygonTraufabstand(const CADDach& dach, const CADPoint& p, const std::vector<PolygonKante>& kanten);
std::vector<ReflexEcke> polygonReflexEcken(const CADDach& dach, const std::vector<PolygonKante>& kanten);
// The nine-ray cone facet at a reflex corner, unclipped.
std::optional<Polygon> kehlFacette(const CADDach& dach, const ReflexEcke& ecke,
                                   const std::vector<PolygonKante>& kanten);
std::vector<Polygon> polygonKehlen(const CADDach& dach);

// --- polygon roof: pieces and regions ---
std::optional<PolygonStuecke> polygonStuecke(const CADDach& dach);
std::optional<std::vector<Stueck>> polygonRegionen(const CADDach& dach);
// None when polygonKanten() is absent.
std::optional<PolygonGeometrie> polygonGeometrie(const CADDach& dach);
std::vector<Polygon> polygonInnenStuecke(const CADDach& dach, double abstand);

// --- polygon roof: lines, faces, measures ---
// The overloads with a PolygonGeometrie take it as this roof's polygonGeometrie().
std::vector<Strecke> polygonFirstUndGrate(const CADDach& dach);
std::vector<Strecke> polygonFirstUndGrate(const CADDach& dach, const PolygonGeometrie& geometrie);
std::optional<std::vector<std::vector<CADPoint3D>>> polygonFlaechen3D(const CADDach& dach,
                                                                      const CADDocument& dokument);
std::vector<std::vector<CADPoint3D>> polygonFlaechen3D(const CADDach& dach, const PolygonGeometrie& geometrie,
                                                       const CADDocument& dokument);
// m²
double polygonDachflaeche(const CADDach& dach);
double polygonDachflaeche(const CADDach& dach, const PolygonGeometrie& geometrie);
// m³ above the eaves plane
double polygonVolumenKoerper(const CADDach& dach);
double polygonVolumenKoerper(const CADDach& dach, const PolygonGeometrie& geometrie);

} // namespace CADDachGeometrie

} // namespace kelvo::cad
