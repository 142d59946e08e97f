// Section and elevation views: the cut or projected walls, openings and slabs as rectangles in (s, z)
// millimetres, s along the view to the viewer's right, z the absolute height. Computed, never stored.
#pragma once

#include "KelvoCAD/model/CADElementEnums.hpp"
#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {

// The four view directions of elevations.
enum class Himmelsrichtung { n, o, s, w };

template <> struct CADEnumTexte<Himmelsrichtung> {
    static constexpr std::string_view name = "Himmelsrichtung";
    static constexpr std::array<std::pair<Himmelsrichtung, std::string_view>, 4> faelle{{
        {Himmelsrichtung::n, "n"},
        {Himmelsrichtung::o, "o"},
        {Himmelsrichtung::s, "s"},
        {Himmelsrichtung::w, "w"},
    }};
};

// A storey line of a view.
struct CADGeschossHoehe {
    std::string name;
    double z = 0;
    bool operator==(const CADGeschossHoehe&) const = default;
};

// Extent of a view.
struct CADAnsichtsGrenzen {
    double s0 = 0, s1 = 0, z0 = 0, z1 = 0;
    bool operator==(const CADAnsichtsGrenzen&) const = default;
};

struct CADSchnittAnsicht {
    struct Rechteck {
        double s0 = 0, s1 = 0, z0 = 0, z1 = 0;
        std::optional<UUID> bauteilId; // the wall or opening; absent for slabs
        double breite() const { return s1 - s0; }
        double hoehe() const { return z1 - z0; }
        bool operator==(const Rechteck&) const = default;
    };
    struct OeffnungsRechteck {
        Rechteck rechteck; // absolute heights
        OeffnungsArt art = OeffnungsArt::tuer;
        double bruestung = 0;  // above the storey floor
        double sturzhoehe = 0; // above the storey floor
        bool operator==(const OeffnungsRechteck&) const = default;
    };

    double laenge = 0;
    std::vector<Rechteck> waende;
    std::vector<OeffnungsRechteck> oeffnungen;
    std::vector<Rechteck> decken;
    std::vector<CADGeschossHoehe> geschossHoehen; // lowest first; not compared

    // Nothing cut (the storey lines do not count).
    bool schneidetNichts() const { return waende.empty() && oeffnungen.empty() && decken.empty(); }
    // s always covers 0 to laenge; none when nothing was cut.
    std::optional<CADAnsichtsGrenzen> grenzen() const;

    bool operator==(const CADSchnittAnsicht& o) const {
        return laenge == o.laenge && waende == o.waende && oeffnungen == o.oeffnungen && decken == o.decken;
    }
};

struct CADFassadenAnsicht {
    Himmelsrichtung richtung;
    std::vector<CADSchnittAnsicht::Rechteck> waende;
    std::vector<CADSchnittAnsicht::OeffnungsRechteck> oeffnungen;
    std::vector<CADGeschossHoehe> geschossHoehen; // lowest first; not compared

    explicit CADFassadenAnsicht(Himmelsrichtung r)
        : richtung(r) {}

    // z always reaches down to 0; s covers only the rectangles; none when empty.
    std::optional<CADAnsichtsGrenzen> grenzen() const;

    bool operator==(const CADFassadenAnsicht& o) const {
        return richtung == o.richtung && waende == o.waende && oeffnungen == o.oeffnungen;
    }
};

} // namespace kelvo::cad
