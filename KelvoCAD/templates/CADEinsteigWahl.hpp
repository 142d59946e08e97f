// The start choices of the new-document assistant: what a user can start with, in three groups,
// each naming its starter kind (if any), its drawing template, the measures asked for and its title.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/templates/CADVorlagenBau.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::cad {

enum class CADEinsteigWahl {
    wohnung,
    einfamilienhaus,
    werkstatt,
    einzelraum,
    leeresBlatt,
    tisch,
    regal,
    schrank,
    druckteil,
    freierKoerper,
    sanierung
};

namespace CADEinsteig {

enum class Gruppe { grundriss, objekt, sanierung };
// Which measures the assistant asks for; keine: the choice builds no starter document.
enum class MasseProfil { zimmerFlaeche, geschosseGrundflaeche, grundrissTor, grundriss, koerper, keine };

// The choices of a group in assistant order; the groups in order concatenate to all choices.
std::vector<CADEinsteigWahl> arten(Gruppe gruppe);

Gruppe gruppe(CADEinsteigWahl wahl);
// None for leeresBlatt, freierKoerper and sanierung.
std::optional<CADVorlagenBau::Art> art(CADEinsteigWahl wahl);
CADZeichnungsVorlage einheitenVorlage(CADEinsteigWahl wahl);
MasseProfil masseProfil(CADEinsteigWahl wahl);
// The starter kind's title key where there is a kind, so assistant and document share one title.
std::string titelSchluessel(CADEinsteigWahl wahl);

} // namespace CADEinsteig

template <> struct CADEnumTexte<CADEinsteigWahl> {
    static constexpr std::string_view name = "CADEinsteigWahl";
    static constexpr std::array<std::pair<CADEinsteigWahl, std::string_view>, 11> faelle{{
        {CADEinsteigWahl::wohnung, "wohnung"},
        {CADEinsteigWahl::einfamilienhaus, "einfamilienhaus"},
        {CADEinsteigWahl::werkstatt, "werkstatt"},
        {CADEinsteigWahl::einzelraum, "einzelraum"},
        {CADEinsteigWahl::leeresBlatt, "leeresBlatt"},
        {CADEinsteigWahl::tisch, "tisch"},
        {CADEinsteigWahl::regal, "regal"},
        {CADEinsteigWahl::schrank, "schrank"},
        {CADEinsteigWahl::druckteil, "druckteil"},
        {CADEinsteigWahl::freierKoerper, "freierKoerper"},
        {CADEinsteigWahl::sanierung, "sanierung"},
    }};
};

template <> struct CADEnumTexte<CADEinsteig::Gruppe> {
    static constexpr std::string_view name = "CADEinsteigWahl.Gruppe";
    static constexpr std::array<std::pair<CADEinsteig::Gruppe, std::string_view>, 3> faelle{{
        {CADEinsteig::Gruppe::grundriss, "grundriss"},
        {CADEinsteig::Gruppe::objekt, "objekt"},
        {CADEinsteig::Gruppe::sanierung, "sanierung"},
    }};
};

template <> struct CADEnumTexte<CADEinsteig::MasseProfil> {
    static constexpr std::string_view name = "CADEinsteigWahl.MasseProfil";
    static constexpr std::array<std::pair<CADEinsteig::MasseProfil, std::string_view>, 6> faelle{{
        {CADEinsteig::MasseProfil::zimmerFlaeche, "zimmerFlaeche"},
        {CADEinsteig::MasseProfil::geschosseGrundflaeche, "geschosseGrundflaeche"},
        {CADEinsteig::MasseProfil::grundrissTor, "grundrissTor"},
        {CADEinsteig::MasseProfil::grundriss, "grundriss"},
        {CADEinsteig::MasseProfil::koerper, "koerper"},
        {CADEinsteig::MasseProfil::keine, "keine"},
    }};
};

} // namespace kelvo::cad
