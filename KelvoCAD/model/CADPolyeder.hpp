// Editable polyhedra: vertices and facet loops, half-edge topology, queries, edits and validity checks.
#pragma once

#include "KelvoError.hpp"
#include "model/CADKoerper.hpp"
#include "model/CADJSON.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad {

struct CADPolyeder {
    static constexpr double planaritaetsToleranz = 0.01; // mm
    static constexpr int umwandlungsSegmente = 24;

    struct Facette {
        std::vector<int> schleife; // closed loop of vertex indices, counter-clockwise seen from outside
        bool operator==(const Facette&) const = default;
    };
    struct Halbkante {
        int start = 0;
        int ende = 0;
        int facette = 0;
        bool operator==(const Halbkante&) const = default;
    };
    struct Kante {
        int a = 0; // smaller vertex index
        int b = 0;
        std::vector<int> halbkanten;
        bool operator==(const Kante&) const = default;
    };
    struct Topologie {
        std::vector<Halbkante> halbkanten;
        std::vector<std::optional<int>> twins;
        std::vector<Kante> kanten;
        bool operator==(const Topologie&) const = default;
    };
    struct KantenVerletzung {
        int a = 0;
        int b = 0;
        int anzahl = 0;
        bool operator==(const KantenVerletzung&) const = default;
    };
    struct Dreieck {
        int a = 0;
        int b = 0;
        int c = 0;
        bool operator==(const Dreieck&) const = default;
    };

    // The error of every edit; its raw value is shown under "cad.topo.fehler." + raw value.
    class CADTopoFehler : public KelvoError {
    public:
        enum class Kind { elementFehlt, entartung, lochNichtEinfach };
        explicit CADTopoFehler(Kind kind);
        Kind kind;
        std::string_view rawValue() const;
        static std::optional<Kind> fromRawValue(std::string_view text);
    };

    UUID id = UUID::generate();
    UUID geschossId = UUID::generate();
    UUID ebeneId = UUID::generate();
    std::string name = "Polyeder";
    std::vector<CADPoint3D> vertices;
    std::vector<Facette> facetten;

    // Conversion of a parametric body; none when it lacks the dimensions of its kind.
    static std::optional<CADPolyeder> ausKoerper(const CADKoerper& koerper);
    // Counter-clockwise order of a plan profile (reversed when its shoelace sum is negative).
    static std::vector<CADPoint> normiertesProfil(const std::vector<CADPoint>& profil);

    // True when every loop index names an existing vertex; loaded records are checked with it.
    bool indizesGueltig() const;

    Topologie topologie() const;
    std::vector<KantenVerletzung> kantenVerletzungen() const;
    bool istWasserdicht() const { return kantenVerletzungen().empty(); }
    CADPoint3D schwerpunkt() const;
    CADPoint3D flaechenNormale(int facette) const;
    CADPoint3D flaecheMitte(int facette) const;
    double volumen() const;
    std::vector<Dreieck> dreieckeDerFlaeche(int facette) const;
    std::vector<Dreieck> dreiecke() const;

    static CADPoint3D newell(const std::vector<CADPoint3D>& punkte);
    // Order-free key of a triangle on the 0.1 mm weld grid.
    static std::string dreiecksSchluessel(const CADPoint3D& a, const CADPoint3D& b, const CADPoint3D& c);

    // All-or-nothing edits: on CADTopoFehler the record is exactly as before the call.
    void verschiebeKnoten(int index, const CADPoint3D& um);
    void verschiebeKante(int start, int ende, const CADPoint3D& um);
    void extrudiereFlaeche(int facette, const CADPoint3D& um);
    void teileKante(int start, int ende, double am);
    void loescheFlaecheUndStopfe(int facette);

    CADPolyeder dupliziert(const CADPoint3D& versatz, const UUID& neueId) const;
    void verschiebeKoerper(const CADPoint3D& um);
    void dreheUmZ(double winkelGrad);

    bool operator==(const CADPolyeder&) const = default;

private:
    bool abstandVerletzt(int index) const;
    void planarisiereUndPruefe();
    void pruefeEntartung() const;
    void pruefeGestrecktKonsistent() const;
    void pruefeDoppelwaende() const;
    void stopfeLoecher();
    std::optional<Kante> findeKante(int start, int ende) const;
    std::vector<CADPoint3D> positionen(const Facette& f) const;
};

// Missing ids are fresh, a missing name is "Polyeder", missing lists are empty; a facet needs "schleife".
// Loop indices outside the vertex list fail the decoding, so no edit ever meets them.
json::JSONValue kodiereJSON(const CADPolyeder& p, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADPolyeder& p);
json::JSONValue kodiereJSON(const CADPolyeder::Facette& f, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADPolyeder::Facette& f);

namespace CADMeshRaster {
// Each coordinate snapped to the 0.1 mm weld grid (halves away from zero).
CADPoint3D schweissPunkt(const CADPoint3D& p);
} // namespace CADMeshRaster

} // namespace kelvo::cad
