// A roof: a rectangle roof in one of four forms or a roof over a plan outline, with its roof
// coordinates, derived geometry, measures and its JSON form. The members are defined by topic in
// CADDach.cpp (record), CADDachGeometrie.cpp, CADDachKrueppel.cpp, CADDachMasse.cpp,
// CADDachPolygonOps.cpp and CADPolygonDach.cpp.
#pragma once

#include "model/CADJSON.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDocument;
struct Raum;

struct CADDach {
    enum class Form { satteldach, pultdach, walmdach, krueppelwalm };

    // Effective length, width and ridge direction (degrees): hip roofs run their ridge along the longer side.
    struct Wirksam {
        double l = 0;
        double b = 0;
        double richtung = 0;
        bool operator==(const Wirksam&) const = default;
    };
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
        bool geneigt = false;
        CADPoint innen;
        double c = 0;
        double wSchnitt = 0;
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
    // them can share it (each member without it computes its own).
    struct PolygonGeometrie {
        std::vector<PolygonKante> kanten; // polygonKanten()
        std::vector<CADPoint> umriss;     // normiert()
        PolygonStuecke stuecke;           // polygonStuecke(), with the valley facets
        std::vector<Stueck> regionen;     // polygonRegionen()
    };
    using Strecke = std::pair<CADPoint, CADPoint>;
    using Polygon = std::vector<CADPoint>;

    UUID id;
    UUID geschossId;
    UUID ebeneId;
    std::string name;
    Form form = Form::satteldach;
    CADPoint mitte;
    double laenge = 0;
    double breite = 0;
    double richtungGrad = 0;
    double neigungGrad = 0;
    double traufhoeheMm = 0;
    double ueberstandMm = 0;
    std::optional<std::vector<CADPoint>> polygonUmriss;
    std::optional<double> krueppelEinzugMm;

    // Field by field; absent optionals differ from present ones (absent einzug ≠ 0).
    bool operator==(const CADDach& o) const;

    // --- roof coordinates ---
    Wirksam wirksam() const;
    // mitte + u·U + w·V with U along the effective ridge direction.
    CADPoint punkt(double u, double w) const;
    // The pitch clamped to 0.1 … 89.9 degrees, in radians.
    double wirksameNeigungRad() const;
    // Rise per millimetre of horizontal distance at the clamped pitch.
    double steigung() const;

    // --- rectangle roof geometry ---
    // Height of the eaves-side faces, without hip ends; not clamped, so negative in the overhang.
    double flaechenHoehe(double u, double w) const;
    // None off the roof (overhang included) and for every roof with a polygon outline.
    std::optional<CADPoint3D> oberflaechenPunkt(double u, double w) const;
    // From 25 mm steps along u and w; none when either step leaves the roof.
    std::optional<FlaechenElement> flaechenElement(double u, double w) const;
    // Plan outline without overhang; counter-clockwise for rectangle forms.
    std::vector<CADPoint> grundriss() const;
    std::vector<CADPoint> umrissMitUeberstand() const;
    std::vector<Strecke> firstUndGrate() const;
    double firsthoehe() const;
    // The part of the plan at least `abstand` from the eaves; empty when nothing is left.
    std::vector<CADPoint> innenRechteck(double abstandVonTraufe) const;
    // Horizontal distance from the eaves where the surface reaches `hoehe`; never negative.
    double abstandBeiHoehe(double hoehe) const;

    // --- corner-cut form ---
    double krueppelEinzug() const;
    // Distance from the nearest of the eight eaves, negative outside the octagon.
    double krueppelMinDistanz(double u, double w) const;
    // Eight plan points, clockwise in roof coordinates; negative distances count as 0.
    std::vector<CADPoint> krueppelAchteck(double abstand) const;
    static std::vector<KrueppelRegion> krueppelRegionen(double a, double b, double k);
    std::vector<KrueppelRegion> krueppelKoerperRegionen() const;
    std::vector<Strecke> krueppelFirstUndGrate() const;
    // mm³ above the eaves plane over the octagon without overhang.
    double krueppelVolumenKoerper() const;
    // Eight faces and the bottom, in absolute mm.
    static std::vector<std::vector<CADPoint3D>> krueppelFlaechen3D(const CADDach& dach,
                                                                   const CADDocument& dokument);

    // --- measures ---
    double grundflaecheQuadratmeter() const;
    double dachflaecheQuadratmeter() const;
    double volumenKubikmeter() const;
    // Living-area share (m²) of a plan outline under this roof alone: ≥ 2 m fully, 1–2 m half.
    double woflvFlaeche(const std::vector<CADPoint>& umriss) const;
    double woflvFlaecheQuadratmeter() const;

    // --- polygon operations (pure, never fail) ---
    static Polygon bereinige(const Polygon& polygon, double toleranz);
    // The part with n · p ≤ c (1e-9 tolerance); may hold fewer than 3 points.
    static Polygon halbebene(const Polygon& polygon, const CADPoint& n, double c);
    static std::vector<Polygon> teile(const std::vector<Polygon>& polygone, const CADPoint& n, double c);
    static std::vector<Polygon> abziehen(const Polygon& polygon, const Polygon& dreieck);
    // Joins pieces along shared boundary stretches; crossing edges are not intersected. Largest first.
    static std::vector<Polygon> vereinige(const std::vector<Polygon>& polygone);
    static bool konvex(const Polygon& polygon);
    static std::vector<Strecke> vereinigeStrecken(const std::vector<Strecke>& strecken);

    // --- polygon roof: edges and valleys ---
    // Cleaned outline, counter-clockwise; empty below 3 points.
    Polygon normiert() const;
    // None when the outline is absent, has fewer than 4 points, a vanishing edge or no pitched edge.
    std::optional<std::vector<PolygonKante>> polygonKanten() const;
    bool polygonAchsparallel() const;
    double polygonTraufabstand(const CADPoint& p, const std::vector<PolygonKante>& kanten) const;
    std::vector<ReflexEcke> polygonReflexEcken(const std::vector<PolygonKante>& kanten) const;
    // The nine-ray cone facet at a reflex corner, unclipped.
    std::optional<Polygon> kehlFacette(const ReflexEcke& ecke, const std::vector<PolygonKante>& kanten) const;
    std::vector<Polygon> polygonKehlen() const;

    // --- polygon roof: pieces and regions ---
    std::optional<PolygonStuecke> polygonStuecke() const;
    std::optional<std::vector<Stueck>> polygonRegionen() const;
    // None when polygonKanten() is absent.
    std::optional<PolygonGeometrie> polygonGeometrie() const;
    std::vector<Polygon> polygonInnenStuecke(double abstand) const;

    // --- polygon roof: lines, faces, measures ---
    // The overloads with a PolygonGeometrie take it as this roof's polygonGeometrie().
    std::vector<Strecke> polygonFirstUndGrate() const;
    std::vector<Strecke> polygonFirstUndGrate(const PolygonGeometrie& geometrie) const;
    static std::optional<std::vector<std::vector<CADPoint3D>>> polygonFlaechen3D(const CADDach& dach,
                                                                                 const CADDocument& dokument);
    static std::vector<std::vector<CADPoint3D>>
    polygonFlaechen3D(const CADDach& dach, const PolygonGeometrie& geometrie, const CADDocument& dokument);
    // m²
    double polygonDachflaeche() const;
    double polygonDachflaeche(const PolygonGeometrie& geometrie) const;
    // m³ above the eaves plane
    double polygonVolumenKoerper() const;
    double polygonVolumenKoerper(const PolygonGeometrie& geometrie) const;
};

template <> struct CADEnumTexte<CADDach::Form> {
    static constexpr std::string_view name = "CADDach.Form";
    static constexpr std::array<std::pair<CADDach::Form, std::string_view>, 4> faelle{{
        {CADDach::Form::satteldach, "satteldach"},
        {CADDach::Form::pultdach, "pultdach"},
        {CADDach::Form::walmdach, "walmdach"},
        {CADDach::Form::krueppelwalm, "krueppelwalm"},
    }};
};

// Twelve required members; "polygonUmriss" and "krueppelEinzugMm" written only when present, missing
// or null read as absent. Nothing is defaulted or clamped.
json::JSONValue kodiereJSON(const CADDach& d, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADDach& d);

namespace CADGeometrie {
// Area of the intersection of a and b: b is triangulated and a clipped by each triangle.
double schnittFlaeche(const std::vector<CADPoint>& a, const std::vector<CADPoint>& b);
} // namespace CADGeometrie

// The document's roofs, typed. While the document still holds them as raw JSON, an entry that does not
// decode is skipped here (decoding the document is where such an entry is refused).
std::vector<CADDach> alleDaecher(const CADDocument& dokument);
// The first roof with that id; none when there is none or the list is absent.
std::optional<CADDach> dach(const CADDocument& dokument, const UUID& id);
// Roofs standing on the storey, in document order.
std::vector<CADDach> daecherAuf(const CADDocument& dokument, const UUID& geschossId);

// Living area (m²) of a room by WoFlV with the roofs of its storey. Holes are subtracted, each point
// counts once where roofs overlap (the lowest surface decides), and the result never exceeds the
// clear area. Without roofs on the storey: clear area times the room's height factor.
double woflvFlaecheUnterDaechern(const Raum& raum, const CADDocument& dokument);

} // namespace kelvo::cad
