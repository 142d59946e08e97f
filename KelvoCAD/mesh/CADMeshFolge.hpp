// A mesh list whose vertex data a writer reads in ranges: held in each mesh, or made from the
// mesh's source when a range is asked for, so that a big model's vertex lists are never all held at
// once (a grid of walls joined into one surface has millions of triangles).
#pragma once

#include "KelvoCAD/mesh/CADMesh.hpp"

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace kelvo::cad {

class CADMeshFolge {
public:
    // Fills the data of the triangles [von, bis): 9 positions, 9 normals and 6 texture coordinates a
    // triangle, from the given places on; a list given as null is not wanted. Called side by side for
    // different ranges.
    using Fueller = std::function<void(std::size_t von, std::size_t bis, double* positionen, double* normalen,
                                       double* uvs)>;
    // A mesh made when asked: its triangles, every vertex with its normal and texture coordinates.
    struct Quelle {
        std::size_t dreiecke = 0;
        Fueller fuellen;
    };
    // The data of the vertices [von, bis) of one mesh. Made data live in the caller's buffer and
    // stay valid until it is used again.
    struct Bereich {
        const double* positionen = nullptr; // 3 a vertex
        const double* normalen = nullptr;   // 3 a vertex, but only `normalenZahl` of them
        std::size_t normalenZahl = 0;       // values from the range's first normal on (a short list)
        const double* uvs = nullptr;        // 2 a vertex; none without a full list
    };
    struct Puffer {
        std::vector<double> positionen, normalen, uvs;
    };
    // The lists a writer reads from a range; a made mesh makes only those.
    enum Listen : unsigned { positionen = 1, normalen = 2, uvs = 4, alle = 7 };

    // The meshes as they are, each holding its data; `meshes` must outlive the list.
    explicit CADMeshFolge(const std::vector<CADMesh>& meshes);
    // Meshes of which those with a source hold no vertex data of their own; `quellen` is empty or
    // one entry per mesh.
    CADMeshFolge(std::vector<CADMesh> meshes, std::vector<std::optional<Quelle>> quellen);
    CADMeshFolge(CADMeshFolge&&) = default;
    CADMeshFolge& operator=(CADMeshFolge&&) = default;

    std::size_t size() const { return meshes_->size(); }
    bool empty() const { return meshes_->empty(); }
    // Names, colours and the rest; the vertex lists are empty for a made mesh.
    const CADMesh& operator[](std::size_t i) const { return (*meshes_)[i]; }
    bool gemacht(std::size_t i) const { return i < quellen_.size() && quellen_[i].has_value(); }
    std::size_t eckenAnzahl(std::size_t i) const;
    std::size_t dreiecksAnzahl(std::size_t i) const { return eckenAnzahl(i) / 3; }
    // Whether the mesh has two texture coordinates for every vertex.
    bool mitUV(std::size_t i) const;
    // The lists not wanted may be missing from a made mesh's range.
    Bereich bereich(std::size_t i, std::size_t von, std::size_t bis, Puffer& puffer,
                    unsigned listen = alle) const;

    // Every mesh holding its data, in the same order.
    std::vector<CADMesh> alsListe() &&;

private:
    std::unique_ptr<std::vector<CADMesh>> eigene_;
    const std::vector<CADMesh>* meshes_ = nullptr;
    std::vector<std::optional<Quelle>> quellen_;
};

// Throws CAD3DExportFehler(nichtEndlich) when a position, normal or texture coordinate of any mesh,
// made ones included, is not finite or beyond ±`grenze` (a writer of single-precision floats passes
// their largest value), so that no writer puts "nan" or "inf" into a file. `nurPositionen` for a writer
// that makes its own normals.
void pruefeZahlen(const CADMeshFolge& meshes, double grenze = std::numeric_limits<double>::max(),
                  bool nurPositionen = false);

} // namespace kelvo::cad
