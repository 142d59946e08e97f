// The model as meshes for exporters: rooms and symbols read back from the scene tree, walls through
// the union per storey, every other kind from its own producer, then the storey of each mesh.
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/mesh/CADSceneGraph.hpp"
#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADGiebel.hpp"
#include "KelvoFoundation/ParallelTeile.hpp"
#include "KelvoPlatform/MemoryRelease.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <memory>
#include <numeric>
#include <span>
#include <sys/mman.h>
#include <system_error>
#include <tuple>
#include <unistd.h>
#include <unordered_map>

namespace kelvo::cad::CADModellMeshes {

namespace {

using Matrix = CADSzenenKnoten::Matrix;

// The whole pages between the two addresses are handed back to the system; the memory stays
// allocated and reads as zeros. For items that are never read again but freed later as a whole.
void seitenFreigeben(const void* von, const void* bis) {
    static const auto seite = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto a = (reinterpret_cast<std::uintptr_t>(von) + seite - 1) / seite * seite;
    const auto e = reinterpret_cast<std::uintptr_t>(bis) / seite * seite;
    if (e > a) ::madvise(reinterpret_cast<void*>(a), e - a, MADV_DONTNEED);
}

// `v = {}` would keep the storage; this gives it back.
template <typename V> void freigeben(V& v) {
    V().swap(v);
}
constexpr double texturEinheit = 500;
// Triangles from which a union is worth trimming the heap after.
constexpr std::size_t grosseUnion = std::size_t{1} << 20;
// Walls from which the scene tree is worth trimming the heap after.
constexpr std::size_t grosseSzene = 10000;

// Row vectors times the matrix: the child's frame inside its parent's (single precision).
Matrix mal(const Matrix& kind, const Matrix& eltern) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += kind[4 * i + k] * eltern[4 * k + j];
            r[4 * i + j] = s;
        }
    return r;
}

CADPoint3D punkt(const Matrix& m, float x, float y, float z) {
    return {x * m[0] + y * m[4] + z * m[8] + m[12], x * m[1] + y * m[5] + z * m[9] + m[13],
            x * m[2] + y * m[6] + z * m[10] + m[14]};
}

CADPoint3D richtung(const Matrix& m, float x, float y, float z) {
    const float rx = x * m[0] + y * m[4] + z * m[8], ry = x * m[1] + y * m[5] + z * m[9],
                rz = x * m[2] + y * m[6] + z * m[10];
    const float l = std::sqrt(rx * rx + ry * ry + rz * rz);
    if (!(l > 1e-12f)) return {0, 0, 1};
    return {rx / l, ry / l, rz / l};
}

CADPoint3D achse(const Matrix& m, int k) {
    return richtung(m, k == 0 ? 1.0f : 0.0f, k == 1 ? 1.0f : 0.0f, k == 2 ? 1.0f : 0.0f);
}

void haenge(std::vector<double>& liste, const CADPoint3D& p) {
    liste.insert(liste.end(), {p.x, p.y, p.z});
}

void haengeKasten(const CADSzenenGeometrie& g, const Matrix& T, Sammlung& s) {
    const float w = static_cast<float>(g.breite / 2), h = static_cast<float>(g.hoehe / 2),
                l = static_cast<float>(g.laenge / 2);
    const float ex[8] = {-w, w, w, -w, -w, w, w, -w};
    const float ey[8] = {-h, -h, h, h, -h, -h, h, h};
    const float ez[8] = {-l, -l, -l, -l, l, l, l, l};
    static constexpr int flaechen[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                           {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}};
    static constexpr float normalen[6][3] = {{0, 0, -1}, {0, 0, 1},  {0, -1, 0},
                                             {0, 1, 0},  {-1, 0, 0}, {1, 0, 0}};
    for (int f = 0; f < 6; ++f) {
        const auto& n = normalen[f];
        const CADPoint3D nw = richtung(T, n[0], n[1], n[2]);
        const int* e = flaechen[f];
        for (const int k : {e[0], e[1], e[2], e[0], e[2], e[3]}) {
            haenge(s.positionen, punkt(T, ex[k], ey[k], ez[k]));
            haenge(s.normalen, nw);
            const double u = n[0] == 0 ? ex[k] : ey[k];
            const double v = (n[0] == 0 && n[1] == 0) ? ey[k] : ez[k];
            s.uvs.insert(s.uvs.end(), {u / texturEinheit, v / texturEinheit});
        }
    }
}

void haengeDreiecke(const CADSzenenGeometrie& g, const Matrix& T, Sammlung& s) {
    const auto n = static_cast<std::int64_t>(g.ecken.size());
    for (const auto& element : g.elemente) {
        // Whole triangles only: one bad index drops its triangle, not the rest of the element. Its
        // other corners alone would shift every later triangle of the mesh by a corner or two.
        for (std::size_t i = 0; i + 3 <= element.size(); i += 3) {
            const std::int32_t idx[3] = {element[i], element[i + 1], element[i + 2]};
            if (std::any_of(std::begin(idx), std::end(idx), [&](std::int32_t k) { return k < 0 || k >= n; }))
                continue;
            for (const auto k : idx) {
                const auto& p = g.ecken[static_cast<std::size_t>(k)];
                haenge(s.positionen, punkt(T, p.x, p.y, p.z));
                s.uvs.insert(s.uvs.end(), {p.x / texturEinheit, p.y / texturEinheit});
                if (static_cast<std::size_t>(k) < g.normalen.size()) {
                    const auto& q = g.normalen[static_cast<std::size_t>(k)];
                    haenge(s.normalen, richtung(T, q.x, q.y, q.z));
                } else {
                    haenge(s.normalen, {0, 0, 1});
                }
            }
        }
    }
}

const CADSzenenMaterial* ersteMaterial(const CADSzenenKnoten& k) {
    if (!k.geometrie || k.geometrie->materialien.empty()) return nullptr;
    return k.geometrie->materialien.front().get();
}

// Colour and picture of a wall node; panes do not recolour it.
std::pair<CADFarbe, std::optional<CADDruckTextur>> materialProfil(const CADSzenenKnoten& knoten) {
    std::pair<CADFarbe, std::optional<CADDruckTextur>> profil{{0.75, 0.75, 0.75}, std::nullopt};
    const auto besuche = [&](const auto& selbst, const CADSzenenKnoten& k) -> void {
        const auto* mat = ersteMaterial(k);
        // The panes of doors and windows belong to the wall's boxes but not to its look: a wall
        // whose last box is a pane would otherwise be exported in the panes' blue.
        if (mat && mat != CADSceneMaterialien::oeffnung().get()) {
            if (mat->bild && !profil.second) {
                profil.second = mat->bild;
                profil.first = {1, 1, 1};
            } else if (!mat->bild) {
                profil.first = mat->farbe;
            }
        }
        for (const auto& c : k.kinder)
            selbst(selbst, c);
    };
    besuche(besuche, knoten);
    return profil;
}

using Art = CADAuswahl::Art;
template <Art A> using RecordDer = typename CADElementArt<A>::Record;

// The kinds a layer or storey is looked up in: those of the two columns, in the order of the kinds.
constexpr CADArtenTabelle::Folge verzeichnisArten = [] {
    CADArtenTabelle::Folge f;
    for (const auto& z : CADArtenTabelle::zeilen)
        if (z.meshEbene.wert != fehlt || z.meshGeschoss.wert != fehlt) f.arten[f.anzahl++] = z.art;
    return f;
}();

// Look-ups by id text of the kinds that meshes are named after, first match in list order, built once
// per call.
class Verzeichnis {
public:
    explicit Verzeichnis(const CADDocument& d)
        : d_(d) {
        for (std::size_t i = 0; i < d.geschosse.size(); ++i)
            geschossRang_.try_emplace(d.geschosse[i].id, i);
        std::apply([&](auto&... karte) { (fuelle(karte), ...); }, karten_);
    }
    template <Art A> const RecordDer<A>* finde(const std::string& name) const {
        const auto id = idDesTexts(name);
        if (!id) return nullptr;
        const auto& m = std::get<Karte<A>>(karten_);
        const auto it = m.find(*id);
        return it == m.end() ? nullptr : it->second;
    }
    const Wand* wand(const std::string& name) const { return finde<Art::wand>(name); }
    std::size_t geschossRang(const UUID& id) const {
        const auto it = geschossRang_.find(id);
        return it == geschossRang_.end() ? d_.geschosse.size() : it->second;
    }
    // The layer of the wall, else room, else symbol of the id text.
    std::optional<UUID> ebeneVon(const std::string& name) const {
        std::optional<UUID> ebene;
        fuerArtenDerSpalte<&CADArtZeile::meshEbene>([&](auto art) {
            using A = decltype(art);
            if (ebene) return;
            if (const auto* e = finde<A::art>(name)) ebene = A::ebeneId(*e);
        });
        return ebene;
    }

private:
    // The id whose text is the name as ids are written (upper case); the maps hold ids, not texts,
    // so a big plan's look-ups hold no text per element.
    static std::optional<UUID> idDesTexts(std::string_view name) {
        if (std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'f'; }))
            return std::nullopt;
        return UUID::parse(name);
    }
    template <Art A> struct Karte : std::unordered_map<UUID, const RecordDer<A>*> {
        static constexpr Art art = A;
    };
    template <typename K> void fuelle(K& karte) {
        karte.reserve(CADElementArten::anzahl(d_, K::art));
        CADElementArt<K::art>::fuerJedes(d_, [&](const auto& e) { karte.try_emplace(e.id, &e); });
    }
    const CADDocument& d_;
    std::unordered_map<UUID, std::size_t> geschossRang_;
    template <std::size_t... I>
    static auto kartenDer(std::index_sequence<I...>) -> std::tuple<Karte<verzeichnisArten.arten[I]>...>;
    decltype(kartenDer(std::make_index_sequence<verzeichnisArten.anzahl>{})) karten_;
};

struct Zuordnung {
    bool gefunden = false;
    std::optional<UUID> geschossId;
};

// An opening stands on the storey of its host wall or roof.
std::optional<UUID> geschossDes(const Oeffnung& o, const CADDocument& d) {
    if (o.dachOeffnung) {
        const auto* da = CADElementArt<Art::dach>::finde(d, o.dachOeffnung->dachId);
        return da ? std::optional<UUID>(da->geschossId) : std::nullopt;
    }
    const auto* w = o.wandId ? d.wand(*o.wandId) : nullptr;
    return w ? std::optional<UUID>(w->geschossId) : std::nullopt;
}

template <typename R> std::optional<UUID> geschossDes(const R& e, const CADDocument&) {
    return e.geschossId;
}

// The storey of the element named like the mesh: walls, rooms, openings, symbols, stairs, roofs,
// dormers, first match deciding.
Zuordnung geschossDesElements(const CADMesh& mesh, const CADDocument& d, const Verzeichnis& v) {
    const std::string& n = mesh.name;
    Zuordnung z;
    fuerArtenDerSpalte<&CADArtZeile::meshGeschoss>([&](auto art) {
        if (z.gefunden) return;
        if (const auto* e = v.finde<decltype(art)::art>(n)) z = {true, geschossDes(*e, d)};
    });
    if (z.gefunden) return z;
    // Dormers are no kind of their own: they stand on their roof's storey.
    if (d.gauben) {
        for (const auto& g : *d.gauben) {
            if (g.id.uuidString() != n) continue;
            const auto* da = CADElementArt<Art::dach>::finde(d, g.dachId);
            return {true, da ? std::optional<UUID>(da->geschossId) : std::nullopt};
        }
    }
    return {};
}

CADMesh zugeordnet(CADMesh mesh, const CADDocument& d, const Verzeichnis& v) {
    const auto z = geschossDesElements(mesh, d, v);
    if (!z.gefunden) return mesh;
    const Geschoss* g = z.geschossId ? d.geschoss(*z.geschossId) : nullptr;
    mesh.geschossName = g ? std::optional<std::string>(g->name) : std::nullopt;
    if (const auto* r = v.finde<Art::raum>(mesh.name))
        mesh.extras = {{"nummer", r->nummer}, {"name", r->name}, {"nutzung", r->nutzung}};
    return mesh;
}

void sammleKaesten(const CADSzenenKnoten& k, const Matrix& T, int quelle,
                   std::vector<CADWandUnion::Kasten>& aus) {
    if (k.geometrie && k.geometrie->art == CADSzenenGeometrie::Art::quader) {
        const CADPoint3D u = achse(T, 0), z = achse(T, 1), l = achse(T, 2);
        aus.push_back({u,
                       {-l.x, -l.y, -l.z},
                       z,
                       {T[12], T[13], T[14]},
                       k.geometrie->breite / 2,
                       k.geometrie->laenge / 2,
                       k.geometrie->hoehe / 2,
                       quelle});
    }
    for (const auto& c : k.kinder)
        sammleKaesten(c, mal(c.transform, T), quelle, aus);
}

// The boxes sammleKaesten finds under the node: counted first, so that a big plan's list is made once.
std::size_t kastenZahl(const CADSzenenKnoten& k) {
    std::size_t n = k.geometrie && k.geometrie->art == CADSzenenGeometrie::Art::quader ? 1 : 0;
    for (const auto& c : k.kinder)
        n += kastenZahl(c);
    return n;
}

// The boxes of n wall nodes in their order, counted and collected in runs side by side at places
// counted first: a big plan's walls would keep the caller waiting. `jeEintrag(i, knoten)` runs once per
// entry in the collecting pass, on its run's thread.
template <typename KnotenVon, typename JeEintrag>
std::vector<CADWandUnion::Kasten> kaestenNebeneinander(std::size_t n, const KnotenVon& knotenVon,
                                                       const JeEintrag& jeEintrag) {
    constexpr std::size_t lauf = 256;
    const std::size_t laeufe = (n + lauf - 1) / lauf;
    const unsigned threads = n < 4 * lauf ? 1 : 0;
    std::vector<std::size_t> anfang(laeufe + 1, 0);
    parallelTeile(
        laeufe,
        [&](std::size_t r) {
            std::size_t zahl = 0;
            for (std::size_t i = r * lauf; i < std::min(n, (r + 1) * lauf); ++i)
                zahl += kastenZahl(*knotenVon(i));
            anfang[r + 1] = zahl;
        },
        threads);
    std::partial_sum(anfang.begin(), anfang.end(), anfang.begin());
    // Each run's boxes in a list of its own, then joined in run order: a box has no empty state to
    // size the whole list with beforehand.
    std::vector<std::vector<CADWandUnion::Kasten>> jeLauf(laeufe);
    parallelTeile(
        laeufe,
        [&](std::size_t r) {
            auto& eigene = jeLauf[r];
            eigene.reserve(anfang[r + 1] - anfang[r]);
            for (std::size_t i = r * lauf; i < std::min(n, (r + 1) * lauf); ++i) {
                const CADSzenenKnoten& k = *knotenVon(i);
                sammleKaesten(k, k.transform, static_cast<int>(i), eigene);
                jeEintrag(i, k);
            }
        },
        threads);
    std::vector<CADWandUnion::Kasten> aus;
    aus.reserve(anfang.back());
    for (auto& eigene : jeLauf) {
        aus.insert(aus.end(), eigene.begin(), eigene.end());
        freigeben(eigene);
    }
    return aus;
}

double zehntel(double x) {
    return std::round(x * 10) / 10;
}

using Profil = std::pair<CADFarbe, std::optional<CADDruckTextur>>;

// A storey's walls as the union needs them: their boxes, names and looks, without the scene nodes. A
// wall is named by its wall's id text, which is kept as text only where it is not: half a million
// texts and looks would stay in memory through the union.
struct WandGruppe {
    std::optional<UUID> geschossId;
    std::vector<CADWandUnion::Kasten> kaesten;
    std::vector<const Wand*> waende;                          // of each entry, or null
    std::vector<std::pair<std::uint32_t, std::string>> namen; // entry and name, ascending, the others
    std::vector<std::uint32_t> profilVon;                     // of each entry
    std::vector<Profil> profile;                              // each distinct look in a row once
    std::string name(std::size_t i) const {
        const auto it = std::lower_bound(namen.begin(), namen.end(), i,
                                         [](const auto& n, std::size_t k) { return n.first < k; });
        if (it != namen.end() && it->first == i) return it->second;
        return waende[i]->id.uuidString();
    }
    const Profil& profil(std::size_t i) const { return profile[profilVon[i]]; }
};

std::vector<WandGruppe> wandGruppen(const std::vector<WandEintrag>& eintraege, const CADDocument& d,
                                    const Verzeichnis& v) {
    if (eintraege.empty()) return {};
    // The entries of each storey by number: copies of the entries would hold every name twice.
    struct Gruppe {
        std::optional<UUID> geschossId;
        std::vector<std::uint32_t> eintraege;
    };
    std::vector<Gruppe> gruppen;
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        const auto& e = eintraege[i];
        const Wand* w = e.wand ? e.wand : v.wand(e.name);
        const std::optional<UUID> g = w ? std::optional<UUID>(w->geschossId) : std::nullopt;
        auto it =
            std::find_if(gruppen.begin(), gruppen.end(), [&](const Gruppe& x) { return x.geschossId == g; });
        if (it == gruppen.end()) {
            gruppen.push_back({g, {}});
            it = gruppen.end() - 1;
        }
        it->eintraege.push_back(static_cast<std::uint32_t>(i));
    }
    // Equal sizes in storey order, the group of unknown walls last: exports stay reproducible.
    const auto rang = [&](const Gruppe& g) {
        return g.geschossId ? v.geschossRang(*g.geschossId) : d.geschosse.size() + 1;
    };
    std::stable_sort(gruppen.begin(), gruppen.end(), [&](const Gruppe& a, const Gruppe& b) {
        if (a.eintraege.size() != b.eintraege.size()) return a.eintraege.size() > b.eintraege.size();
        return rang(a) < rang(b);
    });
    std::vector<WandGruppe> aus;
    aus.reserve(gruppen.size());
    for (auto& g : gruppen) {
        // Each entry's boxes, wall and look are found side by side; only the looks' folding into a list
        // of distinct ones goes in order.
        const std::size_t n = g.eintraege.size();
        std::vector<const Wand*> waende(n);
        std::vector<Profil> profile(n);
        auto kaesten = kaestenNebeneinander(
            n, [&](std::size_t i) { return eintraege[g.eintraege[i]].knoten; },
            [&](std::size_t i, const CADSzenenKnoten& k) {
                // A wall found by its text has that text as its id text: ids are read in that one
                // spelling.
                waende[i] = v.wand(eintraege[g.eintraege[i]].name);
                profile[i] = materialProfil(k);
            });
        WandGruppe w{g.geschossId, geschossLueften(std::move(kaesten), d), std::move(waende), {}, {}, {}};
        w.profilVon.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (!w.waende[i])
                w.namen.emplace_back(static_cast<std::uint32_t>(i), eintraege[g.eintraege[i]].name);
            if (w.profile.empty() || !(w.profile.back() == profile[i]))
                w.profile.push_back(std::move(profile[i]));
            w.profilVon.push_back(static_cast<std::uint32_t>(w.profile.size() - 1));
        }
        freigeben(g.eintraege);
        aus.push_back(std::move(w));
    }
    return aus;
}

// The mesh of one union surface without its vertex data: named after its first wall (a surface of
// several walls also by the storey), coloured like it.
CADMesh flaechenKopf(const WandGruppe& g, const CADWandUnion::Flaechen& flach,
                     std::span<const CADWandUnion::FlaechenDreieck> stueck, const CADDocument& d) {
    const auto quelle = [&](const CADWandUnion::FlaechenDreieck& t) { return flach.quellen[t.stueck]; };
    int s = quelle(stueck.front());
    for (const auto& t : stueck)
        s = std::min(s, quelle(t));
    const auto i = static_cast<std::size_t>(s);
    CADMesh m{g.name(i), "", {}, {}, {}, {}, {}};
    // A piece joined from several walls is named after them all; one wall keeps its own name. The
    // exporters show users readable names, element kind and name, beside the ids.
    if (std::any_of(stueck.begin(), stueck.end(), [&](const auto& t) { return quelle(t) != s; })) {
        const Geschoss* geschoss = g.geschossId ? d.geschoss(*g.geschossId) : nullptr;
        m.bezeichnung = geschoss ? "Wände " + geschoss->name : "Wände";
    }
    const Wand* w = g.waende[i];
    const Ebene* ebene = w ? d.ebene(w->ebeneId) : nullptr;
    m.ebeneName = ebene ? ebene->name : "ebene";
    m.farbe = g.profil(i).first;
    m.textur = g.profil(i).second;
    return m;
}

// The vertex data of the surface's triangles [von, bis), from the given places on: the corners, the
// triangle's normal at each, texture coordinates on the plane the normal is most nearly across. A
// list given as null is left out.
void fuelleDreiecke(const CADWandUnion::Flaechen& flach,
                    std::span<const CADWandUnion::FlaechenDreieck> stueck, std::size_t von, std::size_t bis,
                    double* pos, double* nor, double* uv) {
    for (std::size_t i = von; i < bis; ++i) {
        const auto& t = stueck[i];
        const auto& n = flach.normalen[t.stueck];
        const double ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
        for (const auto k : {t.a, t.b, t.c}) {
            const auto& p = flach.ecken[k];
            if (pos) {
                *pos++ = p.x;
                *pos++ = p.y;
                *pos++ = p.z;
            }
            if (nor) {
                *nor++ = n.x;
                *nor++ = n.y;
                *nor++ = n.z;
            }
            if (!uv) continue;
            if (ax >= ay && ax >= az) {
                *uv++ = p.y / texturEinheit;
                *uv++ = p.z / texturEinheit;
            } else if (ay < az) {
                *uv++ = p.x / texturEinheit;
                *uv++ = p.y / texturEinheit;
            } else {
                *uv++ = p.x / texturEinheit;
                *uv++ = p.z / texturEinheit;
            }
        }
    }
}

// The union of one storey's walls; the boxes are given back once it is made.
CADWandUnion::Flaechen verschmolzen(WandGruppe& g) {
    auto flach = CADWandUnion::verschmolzenFlach(std::move(g.kaesten));
    freigeben(g.kaesten);
    // The union's many small pieces, freed by now, stay resident in the worker threads' heaps;
    // a big union gives those pages back before its meshes take as much again.
    if (flach.dreiecke.size() >= grosseUnion) platform::MemoryRelease::returnFreedHeap();
    return flach;
}

// One mesh per union surface, per storey; larger storey groups first, equal ones in storey order.
std::vector<CADMesh> wandUnionMeshes(std::vector<WandGruppe> gruppen, const CADDocument& d) {
    std::vector<CADMesh> aus;
    for (auto& g : gruppen) {
        const auto flach = verschmolzen(g);
        // Every surface makes its own mesh, so runs of them are made side by side.
        constexpr std::size_t lauf = 64, grosseFlaeche = 16384;
        std::vector<CADMesh> neu(flach.anzahl(), CADMesh{"", "", {}, {}, {}, {}, {}});
        const auto mache = [&](std::size_t f) {
            const auto stueck = flach.flaeche(f);
            if (stueck.empty()) return;
            CADMesh& m = neu[f];
            m = flaechenKopf(g, flach, stueck, d);
            const auto platz = [&m](std::size_t n) {
                return [&m, n](std::size_t liste) {
                    if (liste == 0) m.positionen.resize(n * 9);
                    if (liste == 1) m.normalen.resize(n * 9);
                    if (liste == 2) m.uvs.resize(n * 6);
                };
            };
            const auto fuelle = [&m, &flach, stueck](std::size_t von, std::size_t bis) {
                if (von < bis)
                    fuelleDreiecke(flach, stueck, von, bis, &m.positionen[9 * von], &m.normalen[9 * von],
                                   &m.uvs[6 * von]);
            };
            if (stueck.size() < grosseFlaeche) {
                platz(stueck.size())(0);
                platz(stueck.size())(1);
                platz(stueck.size())(2);
                fuelle(0, stueck.size());
                return;
            }
            // A big surface (a grid of walls joined into one) is filled side by side on its own, in
            // steps: each step's lists are zeroed side by side (their pages first touched there), and
            // the union's triangles it has used are given back, so the surface is never held twice.
            m.positionen.reserve(stueck.size() * 9);
            m.normalen.reserve(stueck.size() * 9);
            m.uvs.reserve(stueck.size() * 6);
            constexpr std::size_t schritt = 64 * grosseFlaeche;
            for (std::size_t von = 0; von < stueck.size(); von += schritt) {
                const std::size_t bis = std::min(stueck.size(), von + schritt);
                parallelTeile(3, platz(bis));
                parallelTeile((bis - von + grosseFlaeche - 1) / grosseFlaeche, [&](std::size_t t) {
                    fuelle(von + t * grosseFlaeche, std::min(bis, von + (t + 1) * grosseFlaeche));
                });
                seitenFreigeben(stueck.data() + von, stueck.data() + bis);
            }
        };
        std::vector<std::size_t> kleine;
        for (std::size_t f = 0; f < neu.size(); ++f) {
            if (flach.flaeche(f).size() >= grosseFlaeche)
                mache(f);
            else
                kleine.push_back(f);
        }
        parallelTeile((kleine.size() + lauf - 1) / lauf,
                      [&](std::size_t t) {
                          for (std::size_t k = t * lauf; k < std::min(kleine.size(), (t + 1) * lauf); ++k)
                              mache(kleine[k]);
                      },
                      flach.dreiecke.size() < 4096 ? 1 : 0);
        aus.reserve(aus.size() + neu.size());
        for (std::size_t f = 0; f < neu.size(); ++f)
            if (!flach.flaeche(f).empty()) aus.push_back(std::move(neu[f]));
    }
    return aus;
}

// The same meshes with their vertex data made when a writer asks: the union's triangles are all
// that is held of them.
void wandUnionQuellen(std::vector<WandGruppe> gruppen, const CADDocument& d, std::vector<CADMesh>& aus,
                      std::vector<std::optional<CADMeshFolge::Quelle>>& quellen) {
    for (auto& g : gruppen) {
        const auto flach = std::make_shared<const CADWandUnion::Flaechen>(verschmolzen(g));
        for (std::size_t f = 0; f < flach->anzahl(); ++f) {
            const auto stueck = flach->flaeche(f);
            if (stueck.empty()) continue;
            aus.push_back(flaechenKopf(g, *flach, stueck, d));
            quellen.resize(aus.size());
            quellen.back() =
                CADMeshFolge::Quelle{stueck.size(), [flach, f](std::size_t von, std::size_t bis, double* pos,
                                                               double* nor, double* uv) {
                                         fuelleDreiecke(*flach, flach->flaeche(f), von, bis, pos, nor, uv);
                                     }};
        }
    }
}

} // namespace

void sammle(const CADSzenenKnoten& knoten, const CADSzenenKnoten::Matrix& transform, Sammlung& s) {
    if (const auto* mat = ersteMaterial(knoten)) {
        if (mat->bild) {
            s.farbe = {1, 1, 1};
            if (!s.textur) s.textur = mat->bild;
        } else {
            s.farbe = mat->farbe;
        }
    }
    if (knoten.geometrie) {
        if (knoten.geometrie->art == CADSzenenGeometrie::Art::quader) {
            haengeKasten(*knoten.geometrie, transform, s);
        } else {
            haengeDreiecke(*knoten.geometrie, transform, s);
        }
    }
    for (const auto& k : knoten.kinder)
        sammle(k, mal(k.transform, transform), s);
}

std::vector<CADMesh> referenzMeshes(const CADDocument& dokument) {
    std::vector<CADMesh> aus;
    CADElementArt<Art::referenz>::fuerJedes(dokument, [&](const CADMeshReferenz& r) {
        if (r.positionen.size() < 3) return;
        aus.push_back({r.name,
                       "referenzen",
                       {0.95, 0.55, 0.1},
                       r.positionen,
                       r.normalen,
                       {},
                       std::nullopt,
                       std::nullopt,
                       {}});
    });
    return aus;
}

CADMesh geschossZuordnung(CADMesh mesh, const CADDocument& dokument) {
    return zugeordnet(std::move(mesh), dokument, Verzeichnis(dokument));
}

std::optional<UUID> bauteilEbene(const CADDocument& dokument, const std::string& idString) {
    return Verzeichnis(dokument).ebeneVon(idString);
}

std::vector<CADWandUnion::Kasten> wandKaesten(const std::vector<WandEintrag>& wandGruppen) {
    return kaestenNebeneinander(
        wandGruppen.size(), [&](std::size_t i) { return wandGruppen[i].knoten; },
        [](std::size_t, const CADSzenenKnoten&) {});
}

std::vector<CADWandUnion::Kasten> geschossLueften(std::vector<CADWandUnion::Kasten> kaesten,
                                                  const CADDocument& dokument) {
    if (dokument.geschosse.size() <= 1 || kaesten.empty()) return kaesten;
    std::set<double> ebenen;
    for (const auto& g : dokument.geschosse) {
        ebenen.insert(zehntel(g.hoehenlage));
        ebenen.insert(zehntel(g.hoehenlage + g.geschosshoehe));
    }
    CADElementArt<Art::wand>::fuerJedes(dokument, [&](const Wand& w) {
        if (const auto* g = dokument.geschoss(w.geschossId)) ebenen.insert(zehntel(g->hoehenlage + w.hoehe));
    });
    // A box whose top meets a level loses 0.5 mm at either end, one whose bottom meets one a further
    // 1 mm from below, so storeys never share a face. Nothing changes at the top level; the lowest
    // level is a level like the others.
    const double oberste = *ebenen.rbegin();
    for (auto& k : kaesten) {
        const double c = k.mitte.z, h = k.hz;
        if (!(h > 0.6)) continue;
        double oben = c + h, unten = c - h;
        const double obenStufe = zehntel(oben), untenStufe = zehntel(unten);
        if (obenStufe != oberste && ebenen.contains(obenStufe)) {
            oben -= 0.5;
            unten += 0.5;
        }
        if (ebenen.contains(untenStufe)) unten += 1;
        k.mitte.z = (oben + unten) / 2;
        k.hz = (oben - unten) / 2;
    }
    return kaesten;
}

namespace {

// The pairs of wandUeberlappungen from the walls' boxes, each box's source the index of its wall in
// `waende`: how many, and the first `hoechstens` of them by the walls' id texts. Walls of one storey
// pair only.
std::pair<std::size_t, std::vector<std::pair<std::string, std::string>>>
ueberlappungsPaare(std::vector<CADWandUnion::Kasten> kaesten, const std::vector<const Wand*>& waende,
                   std::size_t hoechstens) {
    std::unordered_map<UUID, int> geschossNummer;
    std::vector<int> klassen;
    klassen.reserve(waende.size());
    for (const Wand* w : waende)
        klassen.push_back(
            geschossNummer.try_emplace(w->geschossId, static_cast<int>(geschossNummer.size())).first->second);
    const auto gruppen = CADWandUnion::ueberlappendeGruppen(std::move(kaesten), 1.0, klassen);
    std::vector<std::pair<std::string, std::string>> aus;
    // A wall node is named by its wall's id text.
    const auto name = [&](int i) { return waende[static_cast<std::size_t>(i)]->id.uuidString(); };
    for (const auto& [i, j] : gruppen.erste(hoechstens))
        aus.emplace_back(name(i), name(j));
    return {gruppen.anzahl(), std::move(aus)};
}

// The walls of the entries, which all have theirs.
std::vector<const Wand*> waendeDer(const std::vector<WandEintrag>& eintraege) {
    std::vector<const Wand*> aus;
    aus.reserve(eintraege.size());
    for (const auto& e : eintraege)
        aus.push_back(e.wand);
    return aus;
}

// `arbeit` on a thread of its own, or when asked for its result where no thread can be had.
template <typename F> auto nebenher(F arbeit) {
    // Shared, so that a failed start leaves it whole for the second way.
    const auto geteilt = std::make_shared<F>(std::move(arbeit));
    const auto lauf = [geteilt] { return (*geteilt)(); };
    try {
        return std::async(std::launch::async, lauf);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, lauf);
    }
}

// The wall nodes of the tree's storeys, in tree order.
std::vector<WandEintrag> wandEintraege(const CADSzenenKnoten& wurzel, const Verzeichnis& v) {
    std::vector<WandEintrag> aus;
    for (const auto& c : wurzel.kinder)
        for (const auto& g : c.kinder)
            if (!g.name.empty())
                if (const Wand* w = v.wand(g.name)) aus.push_back({&g, g.name, w});
    return aus;
}

std::future<CADWandUeberlappungen> ueberlappungenNebenher(const std::vector<WandEintrag>& waende) {
    // The boxes go with the search, not with the task that outlives it.
    const bool gross = waende.size() >= grosseSzene;
    return nebenher([kaesten = wandKaesten(waende), w = waendeDer(waende), gross]() mutable {
        CADWandUeberlappungen aus;
        {
            const auto eigene = std::move(w);
            auto [anzahl, erste] =
                ueberlappungsPaare(std::move(kaesten), eigene, CADWandUeberlappungen::beispiele);
            aus = {anzahl, std::move(erste)};
        }
        // The search's lists, freed by now, would stay resident in this thread's heap while the union
        // runs beside it.
        if (gross) platform::MemoryRelease::returnFreedHeap();
        return aus;
    });
}

// The model's meshes; with `quellen` the union's surfaces are made when asked, each with its
// source at its place there.
std::vector<CADMesh> modell(const CADDocument& dokument, CADDruckPreset preset,
                            const std::set<UUID>& ausgeblendeteGeschosse,
                            std::vector<std::optional<CADMeshFolge::Quelle>>* quellen,
                            CADWandUeberlappungen* ueberlappungen) {
    // The overlaps look at every storey: then the one tree holds the hidden ones too, and their
    // nodes are passed over here. A storey's nodes do not depend on which others are shown.
    const bool alleImBaum = ueberlappungen && !ausgeblendeteGeschosse.empty();
    // The look-ups by id text need only the document: they are built beside the tree.
    auto verzeichnis = nebenher([&dokument] { return Verzeichnis(dokument); });
    auto wurzel = CADSceneGraph::knoten(dokument, alleImBaum ? std::set<UUID>{} : ausgeblendeteGeschosse);
    const Verzeichnis v = verzeichnis.get();
    std::vector<CADMesh> aus;
    std::vector<WandEintrag> waende;
    for (std::size_t i = 0; i < wurzel.kinder.size(); ++i) {
        const auto& ebene1 = wurzel.kinder[i];
        if (alleImBaum && i < dokument.geschosse.size() &&
            ausgeblendeteGeschosse.contains(dokument.geschosse[i].id))
            continue;
        for (const auto& k : ebene1.kinder) {
            if (k.name.empty()) continue;
            // A wall is the first kind a layer is looked up in: its node's name is read once.
            static_assert(CADArtenTabelle::artAuf<&CADArtZeile::meshEbene>(1) == Art::wand);
            if (const Wand* w = v.wand(k.name)) {
                waende.push_back({&k, k.name, w});
                continue;
            }
            const auto ebeneId = v.ebeneVon(k.name);
            if (!ebeneId) continue;
            const Ebene* ebene = dokument.ebene(*ebeneId);
            Sammlung s;
            s.farbe = {0.75, 0.75, 0.75};
            sammle(k, k.transform, s);
            if (s.positionen.empty()) continue;
            aus.push_back({k.name,
                           ebene ? ebene->name : "ebene",
                           s.farbe,
                           std::move(s.positionen),
                           std::move(s.normalen),
                           std::move(s.uvs),
                           std::move(s.textur),
                           std::nullopt,
                           {}});
        }
    }
    const auto anhaengen = [&](std::vector<CADMesh> mehr) {
        aus.insert(aus.end(), std::make_move_iterator(mehr.begin()), std::make_move_iterator(mehr.end()));
    };
    // The overlaps are found beside the union, from this tree's walls: a tree of their own would be
    // a second one in memory.
    std::future<CADWandUeberlappungen> paare;
    if (alleImBaum)
        paare = ueberlappungenNebenher(wandEintraege(wurzel, v));
    else if (ueberlappungen)
        paare = ueberlappungenNebenher(waende);
    // The walls' boxes and looks are all the union needs: the scene tree goes before it runs.
    auto gruppen = wandGruppen(waende, dokument, v);
    const bool gross = waende.size() >= grosseSzene;
    waende.clear();
    wurzel = {};
    // The tree's many small nodes would stay resident in the heap through the union.
    if (gross) platform::MemoryRelease::returnFreedHeap();
    // The search is done before the union cuts: beside the cut, the union's longest step, a search
    // slowed by a busy machine would hold its boxes and lists on top of the cut's pieces.
    if (paare.valid()) paare.wait();
    if (quellen) {
        quellen->resize(aus.size());
        wandUnionQuellen(std::move(gruppen), dokument, aus, *quellen);
    } else {
        anhaengen(wandUnionMeshes(std::move(gruppen), dokument));
    }
    anhaengen(koerperMeshes(dokument, preset));
    anhaengen(treppenMeshes(dokument));
    anhaengen(dachMeshes(dokument));
    anhaengen(dachOeffnungMeshes(dokument));
    anhaengen(gaubenMeshes(dokument));
    anhaengen(giebelMeshes(dokument));
    anhaengen(polyederMeshes(dokument));
    anhaengen(referenzMeshes(dokument));
    anhaengen(gelaendeMeshes(dokument));
    for (auto& m : aus)
        m = zugeordnet(std::move(m), dokument, v);
    benennen(aus, dokument);
    if (quellen) quellen->resize(aus.size());
    if (paare.valid()) *ueberlappungen = paare.get();
    return aus;
}

} // namespace

std::vector<CADMesh> meshes(const CADDocument& dokument, CADDruckPreset preset,
                            const std::set<UUID>& ausgeblendeteGeschosse,
                            CADWandUeberlappungen* ueberlappungen) {
    return modell(dokument, preset, ausgeblendeteGeschosse, nullptr, ueberlappungen);
}

CADMeshFolge meshFolge(const CADDocument& dokument, CADDruckPreset preset,
                       const std::set<UUID>& ausgeblendeteGeschosse, CADWandUeberlappungen* ueberlappungen) {
    std::vector<std::optional<CADMeshFolge::Quelle>> quellen;
    auto aus = modell(dokument, preset, ausgeblendeteGeschosse, &quellen, ueberlappungen);
    return CADMeshFolge(std::move(aus), std::move(quellen));
}

std::vector<std::pair<std::string, std::string>> wandUeberlappungen(const CADDocument& dokument) {
    const auto wurzel = CADSceneGraph::knoten(dokument, {});
    const Verzeichnis v(dokument);
    const auto eintraege = wandEintraege(wurzel, v);
    return ueberlappungsPaare(wandKaesten(eintraege), waendeDer(eintraege),
                              std::numeric_limits<std::size_t>::max())
        .second;
}

} // namespace kelvo::cad::CADModellMeshes
