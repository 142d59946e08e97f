// The usage of a room by DIN 277 (NUF 1–7, TF, VF) plus the kinds the living-area rules tell apart.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::cad {

enum class Nutzungsart {
    wohnen,
    buero,
    produktion,
    lager,
    bildung,
    heilen,
    sonstige,
    sanitaer,
    balkon,
    technik,
    verkehr,
    flur
};

template <> struct CADEnumTexte<Nutzungsart> {
    static constexpr std::string_view name = "Nutzungsart";
    static constexpr std::array<std::pair<Nutzungsart, std::string_view>, 12> faelle{{
        {Nutzungsart::wohnen, "wohnen"},
        {Nutzungsart::buero, "buero"},
        {Nutzungsart::produktion, "produktion"},
        {Nutzungsart::lager, "lager"},
        {Nutzungsart::bildung, "bildung"},
        {Nutzungsart::heilen, "heilen"},
        {Nutzungsart::sonstige, "sonstige"},
        {Nutzungsart::sanitaer, "sanitaer"},
        {Nutzungsart::balkon, "balkon"},
        {Nutzungsart::technik, "technik"},
        {Nutzungsart::verkehr, "verkehr"},
        {Nutzungsart::flur, "flur"},
    }};
};

// The DIN 277 usable-area class 1–7; none for technical and circulation areas.
std::optional<int> nufKlasse(Nutzungsart art);
// "NUF1" … "NUF7", "TF" or "VF".
std::string kuerzel(Nutzungsart art);
// "cad.flaechen.art." + raw value.
std::string anzeigeSchluessel(Nutzungsart art);
// Fixed German word for outputs that must not follow the interface language.
std::string bezeichnung(Nutzungsart art);
// The usage named anywhere in a free text by keyword, else by class code; none for blank text or
// no match. Keyword lists are tried in a fixed order so that mixed names resolve predictably.
std::optional<Nutzungsart> erkenneNutzungsart(std::string_view text);

} // namespace kelvo::cad
