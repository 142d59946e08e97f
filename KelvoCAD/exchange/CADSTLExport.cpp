/*
 * Writes triangle meshes as binary STL, either into one buffer or piece by piece through a
 * callback. Both ways start with `baue`, which checks the input, fills the header and cuts the
 * triangles into runs with known places in the file. `lege` then turns a run into bytes without
 * needing any other run, which lets runs be made in parallel while the file stays the same. Errors
 * in the input therefore show before the first byte is handed out.
 */
#include "KelvoCAD/exchange/CADSTLExport.hpp"

#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoFoundation/ParallelTeile.hpp"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace kelvo::cad::CADSTLExport {

namespace {

// Shifting puts the lowest byte first whatever the machine's own byte order, as STL requires: 12
// becomes 0C 00 00 00.
void legeU32(std::uint8_t* ziel, std::uint32_t wert) {
    for (int i = 0; i < 4; ++i)
        ziel[i] = static_cast<std::uint8_t>(wert >> (8 * i));
}

// Moves the caller's pointer on by the four bytes written, so successive calls fill a record in
// order. The narrowing to float relies on the range check in `baue`.
void legeFloat(std::uint8_t*& ziel, double wert) {
    legeU32(ziel, std::bit_cast<std::uint32_t>(static_cast<float>(wert)));
    ziel += 4;
}

void legePunkt(std::uint8_t*& ziel, const CADPoint3D& p) {
    legeFloat(ziel, p.x);
    legeFloat(ziel, p.y);
    legeFloat(ziel, p.z);
}

} // namespace

Fehler::Fehler(Kind kind, std::uint64_t anzahl)
    : KelvoError("CADSTLExport", kind, kind == Kind::zuGross ? "zu viele Dreiecke für STL" : "kein Inhalt")
    , kind(kind)
    , anzahl(anzahl) {}

std::string solidName(CADDruckPreset preset) {
    return "kelvocad-" + std::string(text(preset));
}

// Normalises the cross product of b - a and c - a. For (0, 0, 0), (1, 0, 0), (0, 1, 0) it gives
// (0, 0, 1); swapping b and c gives (0, 0, -1), so the order of the corners decides which side is
// outside.
CADPoint3D flaechenNormale(const CADPoint3D& a, const CADPoint3D& b, const CADPoint3D& c) {
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double laenge = std::sqrt(nx * nx + ny * ny + nz * nz);
    // The negated test also sends NaN to the fallback.
    if (!(laenge > 1e-12)) return {0, 0, 1};
    return {nx / laenge, ny / laenge, nz / laenge};
}

namespace {

// Every triangle has its fixed place, so runs of them are written side by side.
struct Lauf {
    // `von` and `bis` are a half-open range of triangles within one mesh, while `platz` is the
    // position of the first one among the triangles of the whole file.
    std::size_t mesh, von, bis, platz;
};

struct Aufbau {
    // 80 bytes of text followed by the four-byte count; the zeros fill whatever the text leaves
    // free.
    std::uint8_t kopf[84]{};
    std::size_t anzahl = 0;
    std::vector<Lauf> laeufe;
};

Aufbau baue(const CADMeshFolge& meshes, const std::string& solidName) {
    // Summed in 64 bits so that a total beyond the count field is noticed instead of wrapping
    // round.
    std::uint64_t anzahl = 0;
    for (std::size_t i = 0; i < meshes.size(); ++i)
        anzahl += meshes.dreiecksAnzahl(i);
    if (anzahl == 0) throw CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt);
    if (anzahl > 0xFFFFFFFFull) throw Fehler(Fehler::Kind::zuGross, anzahl);
    // Beyond the float range a corner would be written as infinity.
    pruefeZahlen(meshes, std::numeric_limits<float>::max(), true);
    Aufbau a;
    a.anzahl = static_cast<std::size_t>(anzahl);
    const std::string kopf = "KelvoCAD STL (binary) solid=" + solidName;
    // Copies at most 80 bytes, so a long solid name cannot run into the count at offset 80.
    std::memcpy(a.kopf, kopf.data(), std::min<std::size_t>(kopf.size(), 80));
    legeU32(a.kopf + 80, static_cast<std::uint32_t>(anzahl));
    constexpr std::size_t lauf = 16384;
    std::size_t platz = 0;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const std::size_t n = meshes.dreiecksAnzahl(i);
        // A mesh of 40000 triangles gives the runs 0 to 16384, 16384 to 32768 and 32768 to 40000,
        // and the next mesh starts at place 40000. A run does not cross into another mesh.
        for (std::size_t von = 0; von < n; von += lauf)
            a.laeufe.push_back({i, von, std::min(n, von + lauf), platz + von});
        platz += n;
    }
    return a;
}

// The run's 50 bytes a triangle from `ziel` on.
void lege(const CADMeshFolge& meshes, const Lauf& l, std::uint8_t* ziel) {
    CADMeshFolge::Puffer puffer;
    // The range is asked for in corners, three to a triangle, and each corner has three numbers;
    // hence p moves on by 9.
    const double* p =
        meshes.bereich(l.mesh, 3 * l.von, 3 * l.bis, puffer, CADMeshFolge::positionen).positionen;
    // Each pass writes twelve floats, 48 bytes, and two zero bytes. The offsets in both writers
    // depend on these 50.
    for (std::size_t k = l.von; k < l.bis; ++k, p += 9) {
        const CADPoint3D a{p[0], p[1], p[2]}, b{p[3], p[4], p[5]}, c{p[6], p[7], p[8]};
        legePunkt(ziel, flaechenNormale(a, b, c));
        legePunkt(ziel, a);
        legePunkt(ziel, b);
        legePunkt(ziel, c);
        ziel[0] = ziel[1] = 0; // attribute byte count
        ziel += 2;
    }
}

} // namespace

std::vector<std::uint8_t> stl(const std::vector<CADMesh>& liste, const std::string& solidName) {
    const CADMeshFolge meshes(liste);
    const Aufbau a = baue(meshes, solidName);
    std::vector<std::uint8_t> daten(84 + 50 * a.anzahl, 0);
    std::memcpy(daten.data(), a.kopf, sizeof a.kopf);
    // Each run writes to its own stretch of `daten`, so no locking is needed: the run at place
    // 16384 starts at byte 84 + 50 × 16384 = 819284.
    parallelTeile(
        a.laeufe.size(),
        [&](std::size_t i) { lege(meshes, a.laeufe[i], daten.data() + 84 + 50 * a.laeufe[i].platz); },
        a.laeufe.size() < 4 ? 1 : 0);
    return daten;
}

std::function<void(const std::function<void(std::string_view)>&)>
stlVorbereitet(const std::vector<CADMesh>& meshes, const std::string& solidName) {
    auto folge = std::make_shared<const CADMeshFolge>(meshes);
    auto schreiben = stlVorbereitet(*folge, solidName);
    // The inner writer holds just a reference to the CADMeshFolge, so `folge` is captured here to
    // keep it alive as long as the returned writer.
    return [folge, schreiben](const std::function<void(std::string_view)>& schreibe) { schreiben(schreibe); };
}

std::function<void(const std::function<void(std::string_view)>&)>
stlVorbereitet(const CADMeshFolge& meshes, const std::string& solidName) {
    auto a = std::make_shared<const Aufbau>(baue(meshes, solidName));
    return [&meshes, a](const std::function<void(std::string_view)>& schreibe) {
        const auto bytes = [](const std::uint8_t* p, std::size_t n) {
            return std::string_view(reinterpret_cast<const char*>(p), n);
        };
        schreibe(bytes(a->kopf, sizeof a->kopf));
        // One buffer per run, sized when the run is made; a full run takes 819200 bytes.
        std::vector<std::vector<std::uint8_t>> daten(a->laeufe.size());
        parallelInReihe(
            a->laeufe.size(),
            [&](std::size_t i) {
                const Lauf& l = a->laeufe[i];
                daten[i].resize(50 * (l.bis - l.von));
                lege(meshes, l, daten[i].data());
            },
            [&](std::size_t i) {
                schreibe(bytes(daten[i].data(), daten[i].size()));
                // Swapping with an empty vector releases the memory at once, whereas clear() would
                // keep the capacity until the end.
                std::vector<std::uint8_t>().swap(daten[i]);
            },
            a->laeufe.size() < 4 ? 1 : 0);
    };
}

std::vector<std::uint8_t> stl(const CADDocument& dokument, CADDruckPreset preset,
                              const std::set<UUID>& ausgeblendeteGeschosse) {
    const auto meshes = CADModellMeshes::meshes(dokument, preset, ausgeblendeteGeschosse);
    // Covers a model without meshes; meshes without a whole triangle are caught in `baue` with the
    // same kind of error.
    if (meshes.empty()) throw CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt);
    return stl(meshes, solidName(preset));
}

} // namespace kelvo::cad::CADSTLExport
