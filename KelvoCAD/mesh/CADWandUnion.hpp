// The union of a storey's wall boxes as closed triangle surfaces, and the test for walls that
// penetrate each other. Pure functions; every triangle keeps the source index of its box.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelvo::cad::CADWandUnion {

// The oriented box mitte + a·u + b·t + c·z with |a| ≤ hu, |b| ≤ ht, |c| ≤ hz. Wall boxes have unit,
// mutually perpendicular directions with u × t = z; faces are oriented by that frame.
struct Kasten {
    CADPoint3D u;
    CADPoint3D t;
    CADPoint3D z;
    CADPoint3D mitte;
    double hu;
    double ht;
    double hz;
    int quelle; // several boxes may share one source (the pieces of one wall)

    Kasten(const CADPoint3D& u, const CADPoint3D& t, const CADPoint3D& z, const CADPoint3D& mitte, double hu,
           double ht, double hz, int quelle)
        : u(u)
        , t(t)
        , z(z)
        , mitte(mitte)
        , hu(hu)
        , ht(ht)
        , hz(hz)
        , quelle(quelle) {}
    bool operator==(const Kasten&) const = default;
};

// Corners on the 0.1 mm grid, counter-clockwise seen from the side the unit normal points to.
struct Dreieck {
    CADPoint3D a;
    CADPoint3D b;
    CADPoint3D c;
    CADPoint3D normale;
    int quelle = 0;
    bool operator==(const Dreieck&) const = default;
};

// Storage whose items a resize leaves unset, for plain items that are written afterwards side by side on
// the worker threads: zeroing a big array first would touch every page on one thread.
template <typename T> struct OhneVorbelegung : std::allocator<T> {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    template <typename U> struct rebind { using other = OhneVorbelegung<U>; };
    OhneVorbelegung() = default;
    template <typename U> OhneVorbelegung(const OhneVorbelegung<U>&) noexcept {}
    template <typename U> void construct(U*) noexcept {}
    template <typename U, typename... A> void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};
template <typename T> using Feld = std::vector<T, OhneVorbelegung<T>>;

// A triangle of a union's surfaces by number: its corners in the shared corner table, and the piece
// whose normal and source it has. 16 bytes instead of a Dreieck's 104, for a union that holds millions.
struct FlaechenDreieck {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
    std::uint32_t stueck = 0;
};

// The surfaces of a union one after another: surface f is dreiecke[anfang[f], anfang[f + 1]).
struct Flaechen {
    std::vector<CADPoint3D> ecken;    // the snapped corners, each weld cell's once
    std::vector<CADPoint3D> normalen; // of each piece
    std::vector<int> quellen;         // of each piece
    Feld<FlaechenDreieck> dreiecke;
    std::vector<std::size_t> anfang{0};
    std::size_t anzahl() const { return anfang.size() - 1; }
    std::span<const FlaechenDreieck> flaeche(std::size_t f) const {
        return {dreiecke.data() + anfang[f], anfang[f + 1] - anfang[f]};
    }
    Dreieck dreieck(const FlaechenDreieck& t) const {
        return {ecken[t.a], ecken[t.b], ecken[t.c], normalen[t.stueck], quellen[t.stueck]};
    }
};

// The source pairs [low, high] whose boxes penetrate each other by more than `toleranz` vertically
// and along each of the four plan directions, sorted. Boxes of one source are never paired.
std::vector<std::array<int, 2>> ueberlappendePaare(const std::vector<Kasten>& kaesten, double toleranz);

// The pairs of ueberlappendePaare, counted and listed in order without holding each: sources whose
// boxes are alike (same places and sizes, as a set) and whose classes agree form one group; two
// groups that penetrate pair every member of the one with every member of the other. Sources of
// different classes never pair.
class Paargruppen {
public:
    std::size_t anzahl() const { return anzahl_; }
    // The first `hoechstens` pairs [low, high], ascending as ueberlappendePaare lists them.
    std::vector<std::array<int, 2>> erste(std::size_t hoechstens) const;

private:
    friend Paargruppen ueberlappendeGruppen(std::vector<Kasten>&&, double, std::span<const int>);
    std::vector<int> quellen_;                // ascending, each source once
    std::vector<std::uint32_t> gruppeVon_;    // of each of quellen_
    std::vector<int> mitglieder_;             // of each group, ascending, one group after another
    std::vector<std::size_t> mitgliedAnfang_; // group k's: mitglieder_[mitgliedAnfang_[k], [k + 1])
    std::vector<char> selbst_;                // whether two members of the group penetrate
    std::vector<int> hoechsterPartner_;       // of each group, the highest source it pairs with, or -1
    // The other groups group k penetrates, ascending, searched again when asked: held for every group
    // they would be as many as the pairs.
    std::function<void(std::size_t k, std::vector<std::size_t>&)> partner_;
    std::size_t anzahl_ = 0;
};

// `klassen[s]` is the class of source s (all sources of one class when empty).
Paargruppen ueberlappendeGruppen(const std::vector<Kasten>& kaesten, double toleranz,
                                 std::span<const int> klassen = {});
// The same, the boxes kept by the groups rather than copied.
Paargruppen ueberlappendeGruppen(std::vector<Kasten>&& kaesten, double toleranz,
                                 std::span<const int> klassen = {});

// The closed surfaces of the union: box faces cut along the other boxes, pieces inside or against
// another box dropped (so a shared face vanishes on both boxes), made conforming, triangulated,
// snapped to 0.1 mm (corners closer than 0.01 mm to one point) and grouped by shared corners. Boxes with
// non-finite fields are left out, and so is a box alike in place and size to an earlier one.
std::vector<std::vector<Dreieck>> verschmolzen(const std::vector<Kasten>& kaesten);
// The same surfaces in one array. Throws std::length_error beyond 2^32 − 1 corners of triangles or pieces
// (far beyond any memory a union of that size would need).
Flaechen verschmolzenFlach(const std::vector<Kasten>& kaesten);
// The same, the boxes given back once they are cut.
Flaechen verschmolzenFlach(std::vector<Kasten>&& kaesten);

// --- the steps of the union, open for their own tests ---

// Unit Newell normal of a polygon; (0, 0, 1) when it is not longer than 1e-12.
CADPoint3D newell(const std::vector<CADPoint3D>& polygon);
// Area of a planar polygon, mm²; 0 below 3 points.
double flaeche(const std::vector<CADPoint3D>& polygon);
// Repeated corners (same weld cell) removed, also a closing repeat of the first corner.
std::vector<CADPoint3D> entdoppeln(const std::vector<CADPoint3D>& polygon);
// Every corner of every polygon that lies on an edge of a polygon (within 0.01 mm, not within
// 0.01 mm of its ends) is inserted there, in order along the edge. Same count and order out.
std::vector<std::vector<CADPoint3D>> konformiere(const std::vector<std::vector<CADPoint3D>>& polygone);

} // namespace kelvo::cad::CADWandUnion
