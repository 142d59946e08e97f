// The content of the in-process clipboard: full value copies of the copied element records, with
// their own ids and references unchanged. One buffer serves every open document of the process.
#pragma once

#include "KelvoCAD/model/Bemassung.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADGiebel.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"
#include "KelvoCAD/model/CADPrimitive.hpp"
#include "KelvoCAD/model/CADSchnitt.hpp"
#include "KelvoCAD/model/CADSymbol.hpp"
#include "KelvoCAD/model/CADTreppe.hpp"
#include "KelvoCAD/model/Oeffnung.hpp"
#include "KelvoCAD/model/Raum.hpp"
#include "KelvoCAD/model/Wand.hpp"

#include <tuple>
#include <vector>

namespace kelvo::cad {

struct CADAuswahlKopie {
    std::vector<Wand> waende;
    std::vector<Oeffnung> oeffnungen; // wall openings and roof windows
    std::vector<Raum> raeume;
    std::vector<CADLinie> linien;
    std::vector<CADBogen> boegen;
    std::vector<CADPolylinie> polylinien;
    std::vector<CADSymbol> symbole;
    std::vector<Bemassung> bemassungen;
    std::vector<CADKoerper> koerper;
    std::vector<CADPolyeder> polyeder;
    std::vector<CADTreppe> treppen;
    std::vector<CADDach> daecher;
    std::vector<CADGiebel> giebel;
    std::vector<CADSchnitt> schnitte;

    // True when at least one of the fourteen lists holds a record.
    bool gefuellt() const;

    // The list of a record type, so that code walking the kinds names no list.
    template <typename T> std::vector<T>& liste();
    template <typename T> const std::vector<T>& liste() const;

private:
    template <typename Selbst> static auto alle(Selbst& k) {
        return std::tie(k.waende, k.oeffnungen, k.raeume, k.linien, k.boegen, k.polylinien, k.symbole,
                        k.bemassungen, k.koerper, k.polyeder, k.treppen, k.daecher, k.giebel, k.schnitte);
    }
};

// Defined after the class: alle's deduced type is only known once its body has been seen.
template <typename T> std::vector<T>& CADAuswahlKopie::liste() {
    return std::get<std::vector<T>&>(alle(*this));
}
template <typename T> const std::vector<T>& CADAuswahlKopie::liste() const {
    return std::get<const std::vector<T>&>(alle(*this));
}

inline bool CADAuswahlKopie::gefuellt() const {
    return std::apply([](const auto&... l) { return (!l.empty() || ...); }, alle(*this));
}

} // namespace kelvo::cad
