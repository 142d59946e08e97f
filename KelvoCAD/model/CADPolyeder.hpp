// Editable polyhedra: vertices and facet loops, their topology types and the error of their edits.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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
        Halbkante(int start, int ende, int facette)
            : start(start)
            , ende(ende)
            , facette(facette) {}
        int start;
        int ende;
        int facette;
        bool operator==(const Halbkante&) const = default;
    };
    struct Kante {
        Kante(int a, int b, std::vector<int> halbkanten)
            : a(a)
            , b(b)
            , halbkanten(std::move(halbkanten)) {}
        int a; // smaller vertex index
        int b;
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

    // Every field given: a polyhedron has no defaults of its own (reading fills missing members).
    CADPolyeder(UUID id, UUID geschossId, UUID ebeneId, std::string name, std::vector<CADPoint3D> vertices,
                std::vector<Facette> facetten);

    UUID id;
    UUID geschossId;
    UUID ebeneId;
    std::string name;
    std::vector<CADPoint3D> vertices;
    std::vector<Facette> facetten;

    // True when every loop index names an existing vertex; loaded records are checked with it.
    bool indizesGueltig() const;
    // The mean of the vertices: the key point of the kind (its algorithms are in
    // geometry/CADPolyederGeometrie).
    CADPoint3D schwerpunkt() const;

    bool operator==(const CADPolyeder&) const = default;
};

// Missing ids are fresh, a missing name is "Polyeder", missing lists are empty; a facet needs "schleife".
// Loop indices outside the vertex list fail the decoding, so no edit ever meets them.
json::JSONValue kodiereJSON(const CADPolyeder& p, const JSONPfad& pfad);
CADPolyeder dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADPolyeder>);
json::JSONValue kodiereJSON(const CADPolyeder::Facette& f, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADPolyeder::Facette& f);

namespace CADMeshRaster {
// Each coordinate snapped to the 0.1 mm weld grid (halves away from zero).
CADPoint3D schweissPunkt(const CADPoint3D& p);
} // namespace CADMeshRaster

} // namespace kelvo::cad
