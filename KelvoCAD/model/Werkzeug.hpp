// The editor's tools; the document purposes list which of them the palette offers.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"

#include <string>

namespace kelvo::cad {

enum class Werkzeug {
    auswahl,
    wand,
    tuer,
    fenster,
    durchgang,
    raum,
    treppe,
    dach,
    schnitt,
    symbol,
    bemassung,
    text,
    linie,
    bogen,
    polylinie,
    verschieben,
    drehen,
    spiegeln,
    kopieren,
    loeschen
};

template <> struct CADEnumTexte<Werkzeug> {
    static constexpr std::string_view name = "Werkzeug";
    static constexpr std::array<std::pair<Werkzeug, std::string_view>, 20> faelle{{
        {Werkzeug::auswahl, "auswahl"},     {Werkzeug::wand, "wand"},
        {Werkzeug::tuer, "tuer"},           {Werkzeug::fenster, "fenster"},
        {Werkzeug::durchgang, "durchgang"}, {Werkzeug::raum, "raum"},
        {Werkzeug::treppe, "treppe"},       {Werkzeug::dach, "dach"},
        {Werkzeug::schnitt, "schnitt"},     {Werkzeug::symbol, "symbol"},
        {Werkzeug::bemassung, "bemassung"}, {Werkzeug::text, "text"},
        {Werkzeug::linie, "linie"},         {Werkzeug::bogen, "bogen"},
        {Werkzeug::polylinie, "polylinie"}, {Werkzeug::verschieben, "verschieben"},
        {Werkzeug::drehen, "drehen"},       {Werkzeug::spiegeln, "spiegeln"},
        {Werkzeug::kopieren, "kopieren"},   {Werkzeug::loeschen, "loeschen"},
    }};
};

// "cad.werkzeug." followed by the tool's text: the key of its name.
std::string anzeigeSchluessel(Werkzeug werkzeug);
// The tool's localised name, looked up under anzeigeSchluessel.
std::string anzeigeName(Werkzeug werkzeug);

} // namespace kelvo::cad
