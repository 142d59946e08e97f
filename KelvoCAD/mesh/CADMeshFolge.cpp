/*
 * Serves vertex data by range from two kinds of mesh: one that holds its lists gives pointers
 * straight into them, one with a source has the asked triangles filled into the caller's buffer.
 * bereich hides that difference and gemacht(i) decides it. alsListe turns sources into held lists
 * and leaves the object spent. pruefeZahlen reads made meshes through bereich part by part, so
 * they are not stored whole for the check.
 */
#include "KelvoCAD/mesh/CADMeshFolge.hpp"

#include "KelvoFoundation/ParallelTeile.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace kelvo::cad {

namespace {

// Triangles a made mesh is filled or checked in at once on one thread.
constexpr std::size_t lauf = 16384;

// An empty range passes, so a mesh without normals or texture coordinates is not rejected for
// lacking them.
bool gut(const double* von, const double* bis, double grenze) {
    // The negated test also catches NaN.
    return std::all_of(von, bis, [grenze](double x) { return std::fabs(x) <= grenze; });
}

} // namespace

CADMeshFolge::CADMeshFolge(const std::vector<CADMesh>& meshes)
    : meshes_(&meshes) {}

// The meshes live on the heap so that meshes_ stays valid when this object is moved: the default
// move hands over the allocation and copies the pointer. eigene_ must stay declared before
// meshes_, which is initialised from it.
CADMeshFolge::CADMeshFolge(std::vector<CADMesh> meshes, std::vector<std::optional<Quelle>> quellen)
    : eigene_(std::make_unique<std::vector<CADMesh>>(std::move(meshes)))
    , meshes_(eigene_.get())
    , quellen_(std::move(quellen)) {}

std::size_t CADMeshFolge::eckenAnzahl(std::size_t i) const {
    return gemacht(i) ? 3 * quellen_[i]->dreiecke : (*meshes_)[i].eckenAnzahl();
}

bool CADMeshFolge::mitUV(std::size_t i) const {
    return gemacht(i) || (*meshes_)[i].uvs.size() == 2 * (*meshes_)[i].eckenAnzahl();
}

CADMeshFolge::Bereich CADMeshFolge::bereich(std::size_t i, std::size_t von, std::size_t bis, Puffer& puffer,
                                            unsigned listen) const {
    if (!gemacht(i)) {
        const CADMesh& m = (*meshes_)[i];
        // With a short normal list the pointer stops at the list's end and the count becomes 0, so
        // no pointer outside the list is formed.
        return {m.positionen.data() + 3 * von, m.normalen.data() + std::min(3 * von, m.normalen.size()),
                m.normalen.size() > 3 * von ? m.normalen.size() - 3 * von : 0,
                mitUV(i) ? m.uvs.data() + 2 * von : nullptr};
    }
    // The whole triangles that hold the range.
    const std::size_t t0 = von / 3, t1 = (bis + 2) / 3, versatz = von - 3 * t0;
    const auto liste = [&](std::vector<double>& v, unsigned art, std::size_t jeDreieck) -> double* {
        if (!(listen & art)) return nullptr;
        v.resize(jeDreieck * (t1 - t0));
        return v.data();
    };
    double* const pos = liste(puffer.positionen, positionen, 9);
    double* const nor = liste(puffer.normalen, normalen, 9);
    double* const uv = liste(puffer.uvs, uvs, 6);
    if (pos || nor || uv) quellen_[i]->fuellen(t0, t1, pos, nor, uv);
    // A source fills whole triangles, so the pointers skip the corners before `von`. For vertices
    // [4, 8) t0 is 1, t1 is 3 and versatz is 1: six vertices are made and the positions start 3
    // values in.
    return {pos ? pos + 3 * versatz : nullptr, nor ? nor + 3 * versatz : nullptr, nor ? 3 * (bis - von) : 0,
            uv ? uv + 2 * versatz : nullptr};
}

std::vector<CADMesh> CADMeshFolge::alsListe() && {
    // Own meshes are moved out, borrowed ones copied. gemacht still works afterwards because it
    // looks at quellen_ alone, so quellen_ is cleared last.
    std::vector<CADMesh> aus = eigene_ ? std::move(*eigene_) : *meshes_;
    for (std::size_t i = 0; i < aus.size(); ++i) {
        if (!gemacht(i)) continue;
        const Quelle& q = *quellen_[i];
        CADMesh& m = aus[i];
        m.positionen.resize(9 * q.dreiecke);
        m.normalen.resize(9 * q.dreiecke);
        m.uvs.resize(6 * q.dreiecke);
        // Rounding up gives the last part the remainder: 40000 triangles make 3 parts, the last
        // being [32768, 40000). The lists already have their full size, so the parts write to
        // separate places and no storage moves.
        parallelTeile((q.dreiecke + lauf - 1) / lauf,
                      [&](std::size_t t) {
                          const std::size_t von = t * lauf;
                          q.fuellen(von, std::min(q.dreiecke, von + lauf), &m.positionen[9 * von],
                                    &m.normalen[9 * von], &m.uvs[6 * von]);
                      },
                      q.dreiecke < 4 * lauf ? 1 : 0);
    }
    quellen_.clear();
    return aus;
}

void pruefeZahlen(const CADMeshFolge& meshes, double grenze, bool nurPositionen) {
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (meshes.gemacht(i)) continue;
        const CADMesh& m = meshes[i];
        const auto liste = [grenze](const std::vector<double>& w) {
            return gut(w.data(), w.data() + w.size(), grenze);
        };
        if (!liste(m.positionen) || (!nurPositionen && (!liste(m.normalen) || !liste(m.uvs))))
            throw CAD3DExportFehler(CAD3DExportFehler::Kind::nichtEndlich);
    }
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (!meshes.gemacht(i)) continue;
        const std::size_t n = meshes.dreiecksAnzahl(i);
        // The parts just raise this flag; the throw waits until parallelTeile has returned.
        std::atomic<bool> schlecht{false};
        parallelTeile((n + lauf - 1) / lauf,
                      [&](std::size_t t) {
                          CADMeshFolge::Puffer puffer;
                          const std::size_t von = 3 * t * lauf, bis = 3 * std::min(n, (t + 1) * lauf);
                          const auto b =
                              meshes.bereich(i, von, bis, puffer,
                                             nurPositionen ? CADMeshFolge::positionen : CADMeshFolge::alle);
                          const std::size_t e = bis - von;
                          // nurPositionen is tested before the other lists because their pointers
                          // are null when they were not asked for.
                          if (!gut(b.positionen, b.positionen + 3 * e, grenze) ||
                              (!nurPositionen && (!gut(b.normalen, b.normalen + 3 * e, grenze) ||
                                                  !gut(b.uvs, b.uvs + 2 * e, grenze))))
                              schlecht = true;
                      },
                      n < 4 * lauf ? 1 : 0);
        if (schlecht) throw CAD3DExportFehler(CAD3DExportFehler::Kind::nichtEndlich);
    }
}

} // namespace kelvo::cad
