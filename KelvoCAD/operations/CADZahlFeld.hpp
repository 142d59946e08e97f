// A record's editable number fields as data: option name, label key, unit, check, getter and setter,
// and how an inspector row shows the field. The command line's change command and the inspectors'
// rows read the same rows, so a field's rule (what it accepts, what changes with it) is written once.
#pragma once

#include "KelvoCAD/model/Oeffnung.hpp"
#include "KelvoCAD/model/Raum.hpp"
#include "KelvoCAD/model/Wand.hpp"
#include "KelvoCAD/operations/CADFeldSuche.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>

namespace kelvo::cad {

enum class CADFeldEinheit { mm };

// What a value must be before it is set; a caller refuses (command line) or clamps (inspector) the rest.
enum class CADFeldPruefung {
    positiv, // finite and greater than 0
    endlich, // any finite value
};

// How an inspector row shows a field.
struct CADFeldZeile {
    // The controller's setter behind the row raises a value below this to it instead of refusing it.
    double untergrenze = 1.0;
    double schritt = 1.0; // arrow-key step
    // The symbol of the compact form; empty for a labelled row.
    std::string_view symbol;
};

template <typename R> struct CADZahlFeld {
    std::string_view option;          // the command line's option, without "--"
    std::string_view labelSchluessel; // the inspector row's label
    CADFeldEinheit einheit;
    CADFeldPruefung pruefung;
    double (*lies)(const R&);
    // Sets an accepted value with what follows from it.
    void (*setze)(R&, double);
    CADFeldZeile zeile;
};

// Thickness (a changed one takes the wall off its type) and height, both positive.
inline std::span<const CADZahlFeld<Wand>> wandZahlFelder() {
    using P = CADFeldPruefung;
    static constexpr std::array<CADZahlFeld<Wand>, 2> felder{{
        {"dicke", "cad.inspektor.dickeMm", CADFeldEinheit::mm, P::positiv,
         [](const Wand& w) { return w.dicke; },
         [](Wand& w, double v) {
             // A thickness of its own is no longer the type's.
             if (std::abs(v - w.dicke) > 1e-9) w.wandtypId.reset();
             w.dicke = v;
         },
         CADFeldZeile{}},
        {"hoehe", "cad.inspektor.hoeheMm", CADFeldEinheit::mm, P::positiv,
         [](const Wand& w) { return w.hoehe; }, [](Wand& w, double v) { w.hoehe = v; }, CADFeldZeile{}},
    }};
    return felder;
}

// Width, height and sill, all positive; the inspector lets a sill down to the floor.
inline std::span<const CADZahlFeld<Oeffnung>> oeffnungZahlFelder() {
    using P = CADFeldPruefung;
    static constexpr std::array<CADZahlFeld<Oeffnung>, 3> felder{{
        {"breite", "cad.inspektor.breiteMm", CADFeldEinheit::mm, P::positiv,
         [](const Oeffnung& o) { return o.breite; }, [](Oeffnung& o, double v) { o.breite = v; },
         CADFeldZeile{}},
        {"hoehe", "cad.inspektor.hoeheMm", CADFeldEinheit::mm, P::positiv,
         [](const Oeffnung& o) { return o.hoehe; }, [](Oeffnung& o, double v) { o.hoehe = v; },
         CADFeldZeile{}},
        {"bruestung", "cad.inspektor.bruestungMm", CADFeldEinheit::mm, P::positiv,
         [](const Oeffnung& o) { return o.bruestung; }, [](Oeffnung& o, double v) { o.bruestung = v; },
         CADFeldZeile{.untergrenze = 0.0, .schritt = 1.0, .symbol = {}}},
    }};
    return felder;
}

// Floor offset (any finite value, in 10 mm steps) and clear height (positive).
inline std::span<const CADZahlFeld<Raum>> raumZahlFelder() {
    using P = CADFeldPruefung;
    static constexpr std::array<CADZahlFeld<Raum>, 2> felder{{
        {"fussboden", "cad.inspektor.raumFussbodenMm", CADFeldEinheit::mm, P::endlich,
         [](const Raum& r) { return r.fussbodenVersatz; }, [](Raum& r, double v) { r.fussbodenVersatz = v; },
         CADFeldZeile{
             .untergrenze = -std::numeric_limits<double>::infinity(), .schritt = 10.0, .symbol = "Z"}},
        {"lichte-hoehe", "cad.inspektor.raumHoeheMm", CADFeldEinheit::mm, P::positiv,
         [](const Raum& r) { return r.lichteHoehe; }, [](Raum& r, double v) { r.lichteHoehe = v; },
         CADFeldZeile{.symbol = "H"}},
    }};
    return felder;
}

template <typename R>
const CADZahlFeld<R>* zahlFeld(std::span<const CADZahlFeld<R>> tabelle, std::string_view option) {
    return feldMitOption(tabelle, option);
}

} // namespace kelvo::cad
