/*
 * Walks the scene tree recursively, with a stack of child indices as the current path, to find
 * nodes by name and to measure them. A path from the single search or from the prebuilt index
 * leads on to the node or to its world matrix; it holds positions, so it fits only while the
 * children keep their order. Bounding spheres gather geometry points into one box, and projection
 * needs the camera alone. The one state shared between calls is a visit counter per thread.
 */
#include "KelvoCAD/scene/CADSzenenSuche.hpp"

#include "KelvoCAD/mesh/CADSzenenGrundkoerper.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kelvo::cad::CADSzenenSuche {

namespace {

using P = CADPoint3D;

constexpr Matrix einheit{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

thread_local std::uint64_t besucht = 0;

// The id of a name written the way element nodes are named (upper-case hex, hyphenated); a name
// that parses to an id in another spelling is another name and so no id here.
std::optional<UUID> elementId(std::string_view name) {
    if (name.size() != 36) return std::nullopt;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool strich = i == 8 || i == 13 || i == 18 || i == 23;
        if (strich ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return std::nullopt;
    }
    return UUID::parse(name);
}

// Points are row vectors, so the node's own matrix stands on the left and acts first, the parent's
// after it; swapped, a child under a rotated parent would land elsewhere.
Matrix mal(const CADSzenenKnoten::Matrix& eigen, const Matrix& eltern) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r[4 * i + j] += static_cast<double>(eigen[4 * i + k]) * eltern[4 * k + j];
    return r;
}

// On success the indices stay in p and form the path; on failure each push is undone, so p comes
// back as it was given.
bool suche(const CADSzenenKnoten& k, std::string_view name, Pfad& p) {
    ++besucht;
    if (k.name == name) return true;
    for (std::size_t i = 0; i < k.kinder.size(); ++i) {
        p.push_back(i);
        if (suche(k.kinder[i], name, p)) return true;
        p.pop_back();
    }
    return false;
}

struct Box {
    // Starting inverted at the infinities lets the first point set both ends; max is computed from
    // min, so min has to stay declared first.
    P min{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::infinity()};
    P max{-min.x, -min.y, -min.z};
    bool leer = true;
    void dazu(const P& p) {
        // A point with one non-finite coordinate is dropped whole, since a single infinity would
        // spoil centre and radius; leer stays true if no other point comes.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
        leer = false;
    }
};

// m takes k's own coordinates to the target frame; k.transform is not read here, only the
// transforms of its children.
void sammle(const CADSzenenKnoten& k, const Matrix& m, Box& box) {
    if (const auto& g = k.geometrie) {
        if (g->art == CADSzenenGeometrie::Art::dreiecke || g->art == CADSzenenGeometrie::Art::linien) {
            for (const auto& e : g->ecken)
                box.dazu(anwenden(m, {e.x, e.y, e.z}));
        } else if (g->art == CADSzenenGeometrie::Art::quader) {
            // The three bits of i pick the signs of a corner: i = 5 gives (+x, -y, +z).
            const double x = g->breite / 2, y = g->hoehe / 2, z = g->laenge / 2;
            for (int i = 0; i < 8; ++i)
                box.dazu(anwenden(m, {i & 1 ? x : -x, i & 2 ? y : -y, i & 4 ? z : -z}));
        } else {
            // Round primitives by their enclosing box.
            const double r =
                std::max(g->radius, g->art == CADSzenenGeometrie::Art::kugel ? 0 : g->radiusOben);
            const double y = g->art == CADSzenenGeometrie::Art::kugel ? r : g->hoehe / 2;
            for (int i = 0; i < 8; ++i)
                box.dazu(anwenden(m, {i & 1 ? r : -r, i & 2 ? y : -y, i & 4 ? r : -r}));
        }
    }
    for (const auto& kind : k.kinder)
        sammle(kind, mal(kind.transform, m), box);
}

} // namespace

std::optional<Pfad> pfad(const CADSzenenKnoten& wurzel, std::string_view name) {
    Pfad p;
    if (suche(wurzel, name, p)) return p;
    return std::nullopt;
}

// Nodes are entered in the order of the single search, so the first of a repeated name wins:
// try_emplace refuses later ones at once, repeated ids are removed after sorting.
Verzeichnis::Verzeichnis(const CADSzenenKnoten& wurzel, std::string_view ohne) {
    Pfad p;
    const auto eintragen = [&](const CADSzenenKnoten& k) {
        // The path's length will stand at this offset: path {2, 0} entered at 5 puts 2, 2, 0 into
        // slots 5 to 7.
        const auto anfang = static_cast<std::uint32_t>(pfade_.size());
        if (const auto id = elementId(k.name)) {
            uuids_.emplace_back(*id, anfang);
        } else if (!andere_.try_emplace(k.name, anfang).second) {
            return;
        }
        pfade_.push_back(static_cast<std::uint32_t>(p.size()));
        for (const auto i : p)
            pfade_.push_back(static_cast<std::uint32_t>(i));
    };
    const auto besuche = [&](auto& selbst, const CADSzenenKnoten& k) -> void {
        ++besucht;
        eintragen(k);
        for (std::size_t i = 0; i < k.kinder.size(); ++i) {
            p.push_back(i);
            selbst(selbst, k.kinder[i]);
            p.pop_back();
        }
    };
    ++besucht;
    eintragen(wurzel);
    std::size_t behalten = 0;
    for (const auto& kind : wurzel.kinder) {
        if (!ohne.empty() && kind.name == ohne) continue;
        // Only kept children advance the count: with the second of three left out, the third gets
        // index 1, not 2.
        p.push_back(behalten++);
        besuche(besuche, kind);
        p.pop_back();
    }
    // Stable: of the nodes that share an id the first walked stays.
    std::stable_sort(uuids_.begin(), uuids_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    uuids_.erase(std::unique(uuids_.begin(), uuids_.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 uuids_.end());
    uuids_.shrink_to_fit();
    pfade_.shrink_to_fit();
}

std::optional<Pfad> Verzeichnis::pfadAb(std::uint32_t anfang) const {
    const auto n = pfade_[anfang];
    return Pfad(pfade_.begin() + anfang + 1, pfade_.begin() + anfang + 1 + n);
}

std::optional<Pfad> Verzeichnis::pfad(std::string_view name) const {
    if (const auto id = elementId(name)) {
        const auto it = std::lower_bound(uuids_.begin(), uuids_.end(), *id,
                                         [](const auto& e, const UUID& u) { return e.first < u; });
        // lower_bound may stop at a larger id, hence the second test. No look into andere_
        // follows, since the constructor files id-shaped names under uuids_ alone.
        if (it == uuids_.end() || it->first != *id) return std::nullopt;
        return pfadAb(it->second);
    }
    const auto it = andere_.find(std::string(name));
    if (it == andere_.end()) return std::nullopt;
    return pfadAb(it->second);
}

std::uint64_t besuchteKnoten() {
    return besucht;
}

const CADSzenenKnoten* knoten(const CADSzenenKnoten& wurzel, const Pfad& pfad) {
    const CADSzenenKnoten* k = &wurzel;
    for (const auto i : pfad) {
        if (i >= k->kinder.size()) return nullptr;
        k = &k->kinder[i];
    }
    return k;
}

CADSzenenKnoten* knoten(CADSzenenKnoten& wurzel, const Pfad& pfad) {
    return const_cast<CADSzenenKnoten*>(knoten(static_cast<const CADSzenenKnoten&>(wurzel), pfad));
}

Matrix weltMatrix(const CADSzenenKnoten& wurzel, const Pfad& pfad) {
    // Outermost first: the root's transform, then each child's in front of it.
    Matrix m = mal(wurzel.transform, einheit);
    const CADSzenenKnoten* k = &wurzel;
    for (const auto i : pfad) {
        // An index outside the tree ends the walk and yields the frame of the last node reached,
        // where knoten gives null.
        if (i >= k->kinder.size()) break;
        k = &k->kinder[i];
        m = mal(k->transform, m);
    }
    return m;
}

P anwenden(const Matrix& m, const P& p) {
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
            p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

Huellkugel huellkugel(const CADSzenenKnoten& k) {
    Box box;
    // Starting with the identity leaves out k's own transform. A box from (0, 0, 0) to (2, 4, 4)
    // gives centre (1, 2, 2) and radius sqrt(36) / 2 = 3.
    sammle(k, einheit, box);
    if (box.leer) return {};
    const P d{box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z};
    return {{(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, (box.min.z + box.max.z) / 2},
            std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / 2};
}

std::optional<Ansichtspunkt> projiziere(const CADSzenenKamera& k, const P& welt, double breite,
                                        double hoehe) {
    const auto minus = [](P a, P b) { return P{a.x - b.x, a.y - b.y, a.z - b.z}; };
    const auto punkt = [](P a, P b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const auto kreuz = [](P a, P b) {
        return P{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const auto einheitlich = [&](P a) {
        const double l = std::sqrt(punkt(a, a));
        return l > 0 ? P{a.x / l, a.y / l, a.z / l} : a;
    };
    // The same camera frame as the hit test's rays.
    const P f = einheitlich(minus(k.ziel, k.position));
    P r = einheitlich(kreuz(f, k.oben));
    // When the camera looks along oben the cross product is zero and another axis stands in:
    // straight down, f = (0, 0, -1), it is y, which gives r = (1, 0, 0) and u = (0, 1, 0).
    if (punkt(r, r) == 0) r = einheitlich(kreuz(f, std::abs(f.z) < 0.9 ? P{0, 0, 1} : P{0, 1, 0}));
    const P u = kreuz(r, f);
    const P d = minus(welt, k.position);
    const double z = punkt(d, f);
    // Written as negations so that NaN is refused too; the divisions below rely on z and hoehe
    // being above 0.
    if (!(z > 0) || !(breite > 0) || !(hoehe > 0)) return std::nullopt;
    const double ty = std::tan(k.sichtfeldGrad * std::numbers::pi / 360), tx = ty * breite / hoehe;
    const double sx = punkt(d, r) / z / tx, sy = punkt(d, u) / z / ty;
    // Inside the view sx and sy run from -1 to 1, sy upwards, hence 1 - sy. At breite 800, sx =
    // 0.5 gives x = 600. Nothing is clipped: points beside the view get coordinates outside it.
    return Ansichtspunkt{(sx + 1) / 2 * breite, (1 - sy) / 2 * hoehe, z};
}

} // namespace kelvo::cad::CADSzenenSuche
