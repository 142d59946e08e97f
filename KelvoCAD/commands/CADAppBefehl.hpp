// The application's document-level commands, which the editing layer only names; the File menu's
// requests (CADMenueBefehl) map onto them.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugTypen.hpp"
#include "KelvoCAD/model/CADEnum.hpp"

#include <string>

namespace kelvo::cad {

enum class CADAppBefehl {
    neu,
    oeffnen,
    sichern,
    exportieren,
    planExportieren,
    drucken,
    raumbuch,
    druckAssistent,
    flaechenberechnung,
    blenderRender,
    verknuepfungenAktualisieren,
    dachDesigner
};

template <> struct CADEnumTexte<CADAppBefehl> {
    static constexpr std::string_view name = "CADAppBefehl";
    static constexpr std::array<std::pair<CADAppBefehl, std::string_view>, 12> faelle{{
        {CADAppBefehl::neu, "neu"},
        {CADAppBefehl::oeffnen, "oeffnen"},
        {CADAppBefehl::sichern, "sichern"},
        {CADAppBefehl::exportieren, "exportieren"},
        {CADAppBefehl::planExportieren, "planExportieren"},
        {CADAppBefehl::drucken, "drucken"},
        {CADAppBefehl::raumbuch, "raumbuch"},
        {CADAppBefehl::druckAssistent, "druckAssistent"},
        {CADAppBefehl::flaechenberechnung, "flaechenberechnung"},
        {CADAppBefehl::blenderRender, "blenderRender"},
        {CADAppBefehl::verknuepfungenAktualisieren, "verknuepfungenAktualisieren"},
        {CADAppBefehl::dachDesigner, "dachDesigner"},
    }};
};

// The id is the stored text (text(befehl)); ausText<CADAppBefehl> is case-sensitive.
namespace CADAppBefehlWerte {
// "cad.palette.befehl." followed by the id.
std::string titelSchluessel(CADAppBefehl befehl);
} // namespace CADAppBefehlWerte

namespace CADMenueBefehlWerte {
// "cad.menu." followed by the id.
std::string titelSchluessel(CADMenueBefehl befehl);
// The application command of the same name.
CADAppBefehl befehl(CADMenueBefehl befehl);
} // namespace CADMenueBefehlWerte

} // namespace kelvo::cad
