// Keys and mapping of the application and menu commands.
#include "KelvoCAD/commands/CADAppBefehl.hpp"

namespace kelvo::cad {

// Builds the localisation keys of both command sets and turns a File menu request into the
// application command the dispatch can run. Both keys join a fixed prefix to the command's stored
// text, as in "cad.palette.befehl.drucken", so changing a stored text also changes the key the
// translation tables must hold.
std::string CADAppBefehlWerte::titelSchluessel(CADAppBefehl befehl) {
    return "cad.palette.befehl." + std::string(text(befehl));
}

std::string CADMenueBefehlWerte::titelSchluessel(CADMenueBefehl befehl) {
    return "cad.menu." + std::string(text(befehl));
}

CADAppBefehl CADMenueBefehlWerte::befehl(CADMenueBefehl befehl) {
    switch (befehl) {
    case CADMenueBefehl::exportieren:
        return CADAppBefehl::exportieren;
    case CADMenueBefehl::blenderRender:
        return CADAppBefehl::blenderRender;
    case CADMenueBefehl::verknuepfungenAktualisieren:
        return CADAppBefehl::verknuepfungenAktualisieren;
    case CADMenueBefehl::planExportieren:
        return CADAppBefehl::planExportieren;
    case CADMenueBefehl::drucken:
        return CADAppBefehl::drucken;
    case CADMenueBefehl::raumbuch:
        return CADAppBefehl::raumbuch;
    case CADMenueBefehl::druckAssistent:
        return CADAppBefehl::druckAssistent;
    case CADMenueBefehl::flaechenberechnung:
        return CADAppBefehl::flaechenberechnung;
    case CADMenueBefehl::dachDesigner:
        return CADAppBefehl::dachDesigner;
    }
    // Reached only for a value that no case names. The switch has no default, so a compiler can
    // warn when a new menu command lacks its case.
    return CADAppBefehl::exportieren;
}

} // namespace kelvo::cad
