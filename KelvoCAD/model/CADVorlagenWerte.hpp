// Template values the model needs: display units, dimension style, drawing templates and wall cut
// styles. The templates subsystem extends CADVorlagenWerte with its further values.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"

#include <string_view>

namespace kelvo::cad {

struct CADVorlagenWerte {
    enum class Einheiten { mm, cm, m };
    enum class Bemassungsstil { modern, klassisch };

    Einheiten einheiten = Einheiten::mm;

    bool operator==(const CADVorlagenWerte&) const = default;
};

enum class CADZeichnungsVorlage { leeresBlatt, sanierungHausbau, produktdesign, druck3D };

// How a cut wall is filled in plans; walls store the text itself.
enum class CADSchnittstil { vollwand, leicht, daemmung };

namespace CADZeichnungsAssistent {
// Values of a template; metres for sanierungHausbau, millimetres for the others.
CADVorlagenWerte werte(CADZeichnungsVorlage fuer);
} // namespace CADZeichnungsAssistent

template <> struct CADEnumTexte<CADVorlagenWerte::Einheiten> {
    static constexpr std::string_view name = "Einheiten";
    static constexpr std::array<std::pair<CADVorlagenWerte::Einheiten, std::string_view>, 3> faelle{{
        {CADVorlagenWerte::Einheiten::mm, "mm"},
        {CADVorlagenWerte::Einheiten::cm, "cm"},
        {CADVorlagenWerte::Einheiten::m, "m"},
    }};
};
template <> struct CADEnumTexte<CADVorlagenWerte::Bemassungsstil> {
    static constexpr std::string_view name = "Bemassungsstil";
    static constexpr std::array<std::pair<CADVorlagenWerte::Bemassungsstil, std::string_view>, 2> faelle{{
        {CADVorlagenWerte::Bemassungsstil::modern, "modern"},
        {CADVorlagenWerte::Bemassungsstil::klassisch, "klassisch"},
    }};
};
template <> struct CADEnumTexte<CADZeichnungsVorlage> {
    static constexpr std::string_view name = "CADZeichnungsVorlage";
    static constexpr std::array<std::pair<CADZeichnungsVorlage, std::string_view>, 4> faelle{{
        {CADZeichnungsVorlage::leeresBlatt, "leeresBlatt"},
        {CADZeichnungsVorlage::sanierungHausbau, "sanierungHausbau"},
        {CADZeichnungsVorlage::produktdesign, "produktdesign"},
        {CADZeichnungsVorlage::druck3D, "druck3D"},
    }};
};
template <> struct CADEnumTexte<CADSchnittstil> {
    static constexpr std::string_view name = "CADSchnittstil";
    static constexpr std::array<std::pair<CADSchnittstil, std::string_view>, 3> faelle{{
        {CADSchnittstil::vollwand, "vollwand"},
        {CADSchnittstil::leicht, "leicht"},
        {CADSchnittstil::daemmung, "daemmung"},
    }};
};

} // namespace kelvo::cad
