// The drawing templates and the one table of their values (display unit, grid, sheet format of new
// sheets, dimension style), and wall cut styles. Documents store only the template's name; the values
// always come from this table, so they cannot drift from it.
#pragma once

#include "KelvoCAD/model/Blattformat.hpp"
#include "KelvoCAD/model/CADEnum.hpp"

#include <optional>
#include <string_view>

namespace kelvo::cad {

struct CADVorlagenWerte {
    enum class Einheiten { mm, cm, m };
    enum class Bemassungsstil { modern, klassisch };

    // Every value is named: there is no default set apart from the table's leeresBlatt.
    CADVorlagenWerte(Einheiten einheiten, std::optional<double> rasterMm, Blattformat blattformat,
                     std::optional<Bemassungsstil> bemassungsstil)
        : einheiten(einheiten)
        , rasterMm(rasterMm)
        , blattformat(blattformat)
        , bemassungsstil(bemassungsstil) {}

    Einheiten einheiten;
    std::optional<double> rasterMm;               // none: no grid
    Blattformat blattformat;                      // of new plan sheets
    std::optional<Bemassungsstil> bemassungsstil; // none: new dimensions are modern

    bool operator==(const CADVorlagenWerte&) const = default;
};

enum class CADZeichnungsVorlage { leeresBlatt, sanierungHausbau, produktdesign, druck3D };

// How a cut wall is filled in plans; walls store the text itself.
enum class CADSchnittstil { vollwand, leicht, daemmung };

namespace CADZeichnungsAssistent {
CADVorlagenWerte werte(CADZeichnungsVorlage fuer);
// The values of leeresBlatt.
CADVorlagenWerte standardWerte();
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
