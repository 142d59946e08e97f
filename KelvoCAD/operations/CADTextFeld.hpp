// A record's editable text fields as data: option name, label key, getter and setter. The command
// line's change command, the controller's setter and the inspectors' text rows read the same rows,
// so what a text field changes is written once. A text is taken as given, an empty one too.
#pragma once

#include "KelvoCAD/model/CADSymbol.hpp"
#include "KelvoCAD/model/Raum.hpp"
#include "KelvoCAD/operations/CADFeldSuche.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kelvo::cad {

template <typename R> struct CADTextFeld {
    std::string_view option;          // the command line's option, without "--"
    std::string_view labelSchluessel; // the inspector row's label
    const std::string& (*lies)(const R&);
    void (*setze)(R&, const std::string&);
};

// Name, number, usage and floor covering.
inline std::span<const CADTextFeld<Raum>> raumTextFelder() {
    static constexpr std::array<CADTextFeld<Raum>, 4> felder{{
        {"name", "cad.inspektor.name", [](const Raum& r) -> const std::string& { return r.name; },
         [](Raum& r, const std::string& t) { r.name = t; }},
        {"nummer", "cad.inspektor.nummer", [](const Raum& r) -> const std::string& { return r.nummer; },
         [](Raum& r, const std::string& t) { r.nummer = t; }},
        {"nutzung", "cad.inspektor.raum.nutzung",
         [](const Raum& r) -> const std::string& { return r.nutzung; },
         [](Raum& r, const std::string& t) { r.nutzung = t; }},
        {"bodenbelag", "cad.inspektor.raum.bodenbelag",
         [](const Raum& r) -> const std::string& { return r.bodenbelag; },
         [](Raum& r, const std::string& t) { r.bodenbelag = t; }},
    }};
    return felder;
}

// The catalogue entry; whether the catalogue knows it is the caller's check. No inspector row (the
// inspector swaps an entry through the library), so no label.
inline std::span<const CADTextFeld<CADSymbol>> symbolTextFelder() {
    static constexpr std::array<CADTextFeld<CADSymbol>, 1> felder{{
        {"symbol-id", "", [](const CADSymbol& s) -> const std::string& { return s.symbolId; },
         [](CADSymbol& s, const std::string& t) { s.symbolId = t; }},
    }};
    return felder;
}

template <typename R>
const CADTextFeld<R>* textFeld(std::span<const CADTextFeld<R>> tabelle, std::string_view option) {
    return feldMitOption(tabelle, option);
}
// The row the code names (throws CADFeldSucheFehler when the table lacks it).
template <typename R>
const CADTextFeld<R>& textFeldMit(std::span<const CADTextFeld<R>> tabelle, std::string_view option) {
    return feldMitPflicht(tabelle, option);
}

} // namespace kelvo::cad
