// Working on the scene tree by name: finding a node, its frame in the world, its bounding sphere,
// and where a world point lands in a view (x to the right, y downwards, origin top-left).
#pragma once

#include "KelvoCAD/scene/CADSzene.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvo::cad::CADSzenenSuche {

using Pfad = std::vector<std::size_t>; // child indices from the root down

// Depth first, a node before its children, children in order; none when no node has the name.
std::optional<Pfad> pfad(const CADSzenenKnoten& wurzel, std::string_view name);

// Every name of a tree with the path of its first node in the order of `pfad`, from one walk: any
// number of look-ups then cost that walk once, not one walk each. Direct children of the root named
// `ohne` are left out with all below them (nodes that come and go while the rest stays as it was);
// the first index of every path then counts only the root's other children.
class Verzeichnis {
public:
    Verzeichnis() = default;
    explicit Verzeichnis(const CADSzenenKnoten& wurzel, std::string_view ohne = {});
    std::optional<Pfad> pfad(std::string_view name) const;

private:
    std::optional<Pfad> pfadAb(std::uint32_t anfang) const;

    // Element names, the upper-case id texts, by id, sorted, first node of each; other names apart.
    // Values are offsets into `pfade_`: the path's length, then its indices.
    std::vector<std::pair<UUID, std::uint32_t>> uuids_;
    std::unordered_map<std::string, std::uint32_t> andere_;
    std::vector<std::uint32_t> pfade_;
};

// Nodes visited on this thread by `pfad` and by building a `Verzeichnis`, so far: what a search
// costs, for tests that count work.
std::uint64_t besuchteKnoten();

// The node at the path; none when an index runs out of the tree.
CADSzenenKnoten* knoten(CADSzenenKnoten& wurzel, const Pfad& pfad);
const CADSzenenKnoten* knoten(const CADSzenenKnoten& wurzel, const Pfad& pfad);

// Row-vector matrix (as CADSzenenKnoten::Matrix) from the node at `pfad` to the root's parent, in
// double; the root's own transform counts.
using Matrix = std::array<double, 16>;
Matrix weltMatrix(const CADSzenenKnoten& wurzel, const Pfad& pfad);
CADPoint3D anwenden(const Matrix& m, const CADPoint3D& p);

// The sphere around the axis-parallel box of every geometry under the node (hidden parts too), in
// the node's own frame: centre of the box, half its diagonal. Centre (0, 0, 0) and radius 0 when
// there is no geometry.
struct Huellkugel {
    CADPoint3D zentrum;
    double radius = 0;
};
Huellkugel huellkugel(const CADSzenenKnoten& knoten);

// A world point in view coordinates of a view of the given size, and its distance in front of the
// camera along the viewing direction; none for points at or behind the camera plane.
struct Ansichtspunkt {
    double x = 0;
    double y = 0;
    double tiefe = 0;
};
std::optional<Ansichtspunkt> projiziere(const CADSzenenKamera& kamera, const CADPoint3D& welt, double breite,
                                        double hoehe);

} // namespace kelvo::cad::CADSzenenSuche
