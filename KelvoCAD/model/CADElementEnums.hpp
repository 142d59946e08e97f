// The small enumerations that element records store (wall alignment, opening kind, hinge side,
// dimension kind and terminator, wall anchor end, renovation state).
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"

#include <cstdint>
#include <functional>
#include <string_view>

namespace kelvo::cad {

enum class WandAusrichtung { links, mittig, rechts };
enum class OeffnungsArt { tuer, fenster, durchgang };
enum class AnschlagSeite { links, rechts };
enum class BemassungsArt { linear, kette, winkel, radius, durchmesser, kote };
enum class Pfeilform { anschlag, pfeilGeschlossen, pfeilOffen, punkt };
// Which end of a wall axis.
enum class WandAnkerEnde : std::uint8_t { start, ende }; // a byte: join graph nodes hold one per wall
// Renovation state of a component.
enum class CADBauteilZustand { bestand, abbruch, neu };

template <> struct CADEnumTexte<WandAusrichtung> {
    static constexpr std::string_view name = "WandAusrichtung";
    static constexpr std::array<std::pair<WandAusrichtung, std::string_view>, 3> faelle{{
        {WandAusrichtung::links, "links"},
        {WandAusrichtung::mittig, "mittig"},
        {WandAusrichtung::rechts, "rechts"},
    }};
};
template <> struct CADEnumTexte<OeffnungsArt> {
    static constexpr std::string_view name = "OeffnungsArt";
    static constexpr std::array<std::pair<OeffnungsArt, std::string_view>, 3> faelle{{
        {OeffnungsArt::tuer, "tuer"},
        {OeffnungsArt::fenster, "fenster"},
        {OeffnungsArt::durchgang, "durchgang"},
    }};
};
template <> struct CADEnumTexte<AnschlagSeite> {
    static constexpr std::string_view name = "AnschlagSeite";
    static constexpr std::array<std::pair<AnschlagSeite, std::string_view>, 2> faelle{{
        {AnschlagSeite::links, "links"},
        {AnschlagSeite::rechts, "rechts"},
    }};
};
template <> struct CADEnumTexte<BemassungsArt> {
    static constexpr std::string_view name = "BemassungsArt";
    static constexpr std::array<std::pair<BemassungsArt, std::string_view>, 6> faelle{{
        {BemassungsArt::linear, "linear"},
        {BemassungsArt::kette, "kette"},
        {BemassungsArt::winkel, "winkel"},
        {BemassungsArt::radius, "radius"},
        {BemassungsArt::durchmesser, "durchmesser"},
        {BemassungsArt::kote, "kote"},
    }};
};
template <> struct CADEnumTexte<Pfeilform> {
    static constexpr std::string_view name = "Pfeilform";
    static constexpr std::array<std::pair<Pfeilform, std::string_view>, 4> faelle{{
        {Pfeilform::anschlag, "anschlag"},
        {Pfeilform::pfeilGeschlossen, "pfeilGeschlossen"},
        {Pfeilform::pfeilOffen, "pfeilOffen"},
        {Pfeilform::punkt, "punkt"},
    }};
};
template <> struct CADEnumTexte<WandAnkerEnde> {
    static constexpr std::string_view name = "WandAnkerEnde";
    static constexpr std::array<std::pair<WandAnkerEnde, std::string_view>, 2> faelle{{
        {WandAnkerEnde::start, "start"},
        {WandAnkerEnde::ende, "ende"},
    }};
};
template <> struct CADEnumTexte<CADBauteilZustand> {
    static constexpr std::string_view name = "CADBauteilZustand";
    static constexpr std::array<std::pair<CADBauteilZustand, std::string_view>, 3> faelle{{
        {CADBauteilZustand::bestand, "bestand"},
        {CADBauteilZustand::abbruch, "abbruch"},
        {CADBauteilZustand::neu, "neu"},
    }};
};

} // namespace kelvo::cad

// A case hashes as its stored text.
template <kelvo::cad::CADEnumMitTexten E> struct std::hash<E> {
    size_t operator()(E e) const noexcept { return std::hash<std::string_view>{}(kelvo::cad::text(e)); }
};
