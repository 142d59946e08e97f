// A record's editable number fields as data: option name, label key, unit, check, getter and setter,
// and how an inspector row shows the field. The command line's change command and the inspectors'
// rows read the same rows, so a field's rule (what it accepts, what changes with it) is written once.
#pragma once

#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/model/Bemassung.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"
#include "KelvoCAD/model/CADPrimitive.hpp"
#include "KelvoCAD/model/CADSchnitt.hpp"
#include "KelvoCAD/model/CADSymbol.hpp"
#include "KelvoCAD/model/CADTreppe.hpp"
#include "KelvoCAD/model/Oeffnung.hpp"
#include "KelvoCAD/model/Raum.hpp"
#include "KelvoCAD/model/Wand.hpp"
#include "KelvoCAD/operations/CADFeldSuche.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

namespace kelvo::cad {

enum class CADFeldEinheit {
    mm,
    m,
    grad,
    keine, // a factor
};

// The largest angle a field or option takes, in degrees either way. Beyond it a double no longer holds
// the angle to an eighth of a degree, so the stored direction would not be the one typed (and from
// about 5.7e307 its radians are infinite); every angle below names its direction exactly enough.
inline constexpr double winkelGrenzeGrad = 1e15;

// What a value must be before it is set; a caller refuses (command line) or clamps (inspector) the rest.
enum class CADFeldPruefung {
    positiv, // finite and greater than 0
    endlich, // any finite value
    winkel,  // finite and within ±winkelGrenzeGrad
};

// In which frame a row shows the value: as the model holds it, or turned into the user's
// coordinate system (an angle counted from the user's axis).
enum class CADFeldAnzeige { modell, benutzerWinkel };

// A drawn symbol of the compact form in place of a letter.
enum class CADFeldGlyph { keins, laenge };

// How an inspector row shows a field.
struct CADFeldZeile {
    // The controller's setter behind the row raises a value below this to it instead of refusing it.
    double untergrenze = 1.0;
    double schritt = 1.0; // arrow-key step
    // The symbol of the compact form; empty for a labelled row.
    std::string_view symbol;
    CADFeldAnzeige anzeige = CADFeldAnzeige::modell;
    // The label is shown as written (a coordinate's letter), not looked up as a key.
    bool titelWoertlich = false;
    CADFeldGlyph glyph = CADFeldGlyph::keins;
    // A labelled row with grid-step buttons that refuses (outlined in red) what its check does not let
    // through instead of raising it: the kind's name, which names the row ("kelvocad.<art>.<option>")
    // and its two log events ("cad_<art>feld_ungueltig", "cad_<art>feld_abgelehnt"). Empty: no steps.
    std::string_view rasterArt;
};

class CADWerkzeugController;

// A field whose value needs more than its record (the user's frame, the storeys, the document's
// geometry, a move that carries what hangs on the element) is read and set through the editing
// controller; the controller defines these ways (controller/CADFeldWege.cpp).
template <typename R> struct CADFeldWeg {
    double (*lies)(const CADWerkzeugController&, const R&);
    // Gets a finite value the row's bounds let through; refuses the rest itself.
    void (*setze)(CADWerkzeugController&, const UUID&, double);
};

namespace zahl_feld_weg {
// Start point in the user's frame (moving the wall), axis length and direction (about the start),
// the storey's level.
extern const CADFeldWeg<Wand> wandX;
extern const CADFeldWeg<Wand> wandY;
extern const CADFeldWeg<Wand> wandLaenge;
extern const CADFeldWeg<Wand> wandWinkel;
extern const CADFeldWeg<Wand> wandGeschossLage;
extern const CADFeldWeg<Raum> raumGeschossLage;
// The total rise and the tread as the document works them out.
extern const CADFeldWeg<CADTreppe> treppeHoehe;
extern const CADFeldWeg<CADTreppe> treppeAuftritt;
// Scaled about the start; a length not above 0 changes nothing.
extern const CADFeldWeg<CADLinie> linieLaenge;
// The distance on the axis, raised to 0 for a wall opening; a roof window's position on its roof moves
// with it (negative left of the roof's centre), and one that would leave its roof is refused.
extern const CADFeldWeg<Oeffnung> oeffnungAbstand;
// A body's fields through the controller; X and Y in the user's frame, a typed one moving the body
// with the other kept there. The others refuse a value that is no finite number and a size not above
// 0 (logged "cad_koerperfeld_abgelehnt"), leave a size the shape does not carry unset and make no
// step for an unchanged value.
extern const CADFeldWeg<CADKoerper> koerperX;
extern const CADFeldWeg<CADKoerper> koerperY;
extern const CADFeldWeg<CADKoerper> koerperZ;
extern const CADFeldWeg<CADKoerper> koerperBreite;
extern const CADFeldWeg<CADKoerper> koerperTiefe;
extern const CADFeldWeg<CADKoerper> koerperHoehe;
extern const CADFeldWeg<CADKoerper> koerperDurchmesser;
extern const CADFeldWeg<CADKoerper> koerperDrehung;
} // namespace zahl_feld_weg

template <typename R> struct CADZahlFeld {
    // The command line's option, without "--"; a field the command line does not change is named in
    // the same form.
    std::string_view option;
    std::string_view labelSchluessel; // the inspector row's label
    CADFeldEinheit einheit;
    CADFeldPruefung pruefung;
    // Null with a `weg`.
    double (*lies)(const R&);
    // Sets an accepted value with what follows from it; null with a `weg`.
    void (*setze)(R&, double);
    CADFeldZeile zeile;
    const CADFeldWeg<R>* weg = nullptr;
    // The command line's change command sets the row through the table; an inspector's row only
    // where it sets the field its own way or not at all.
    bool befehlszeile = true;
    // The record's shape decides whether its inspector shows the row; null: always.
    bool (*gezeigt)(const R&) = nullptr;
};

template <typename R> bool zeigtZeile(const CADZahlFeld<R>& feld, const R& element) {
    return !feld.gezeigt || feld.gezeigt(element);
}

// What a caller makes of a value under a row's bound: the command line refuses it (a measure not above
// 0, or below the model's smallest), the inspector raises it to the row's `untergrenze`.
enum class CADUntergrenze { ablehnen, anheben };
// Why a row refuses a value.
enum class CADFeldGrund { ausserhalbModell, ausserhalbWinkelbereich, nichtPositiv, unterKleinstemMass };
struct CADFeldWert {
    std::optional<double> wert;
    CADFeldGrund grund = CADFeldGrund::ausserhalbModell; // meaningful only without a value
};
// A typed value as the row takes it: an angle within ±winkelGrenzeGrad, any other value inside the
// model, and then its bound as the caller names it.
template <typename R> CADFeldWert feldWert(const CADZahlFeld<R>& feld, double wert, CADUntergrenze umgang) {
    if (feld.pruefung == CADFeldPruefung::winkel) {
        if (!(std::fabs(wert) <= winkelGrenzeGrad))
            return {std::nullopt, CADFeldGrund::ausserhalbWinkelbereich};
    } else if (!CADModellGrenze::imModell(wert)) {
        return {std::nullopt, CADFeldGrund::ausserhalbModell};
    }
    if (umgang == CADUntergrenze::anheben) {
        // A row open downwards takes the value as given.
        const double grenze = feld.zeile.untergrenze;
        return {std::isfinite(grenze) ? std::max(grenze, wert) : wert};
    }
    if (feld.pruefung == CADFeldPruefung::positiv) {
        if (!(wert > 0)) return {std::nullopt, CADFeldGrund::nichtPositiv};
        if (!CADModellGrenze::positiv(wert)) return {std::nullopt, CADFeldGrund::unterKleinstemMass};
    }
    return {wert};
}

namespace cad_zahl_feld {
inline constexpr double offen = -std::numeric_limits<double>::infinity();

// A labelled row raising values below `untergrenze` (none with `offen`).
constexpr CADFeldZeile ab(double untergrenze, CADFeldAnzeige anzeige = CADFeldAnzeige::modell,
                          bool titelWoertlich = false) {
    CADFeldZeile z;
    z.untergrenze = untergrenze;
    z.anzeige = anzeige;
    z.titelWoertlich = titelWoertlich;
    return z;
}

// A compact row of the inspector only, read and set through the controller.
constexpr CADFeldZeile kompakt(std::string_view symbol, double schritt, bool titelWoertlich = false,
                               CADFeldGlyph glyph = CADFeldGlyph::keins) {
    CADFeldZeile z = ab(offen, CADFeldAnzeige::modell, titelWoertlich);
    z.schritt = schritt;
    z.symbol = symbol;
    z.glyph = glyph;
    return z;
}

// A count of risers typed as a number: rounded, at most the cap a saved document keeps, 0 for none
// or less.
inline std::int64_t steigungen(double wert) {
    const double gerundet = std::round(wert);
    if (gerundet >= static_cast<double>(CADTreppe::maxSteigungen)) return CADTreppe::maxSteigungen;
    if (!(gerundet > 0)) return 0;
    return static_cast<std::int64_t>(gerundet);
}
} // namespace cad_zahl_feld

// Thickness (a changed one takes the wall off its type) and height, both positive, the height above
// the lower edge; the inspector's place, length, angle and storey level through the controller.
inline std::span<const CADZahlFeld<Wand>> wandZahlFelder() {
    using P = CADFeldPruefung;
    namespace z = cad_zahl_feld;
    namespace weg = zahl_feld_weg;
    static constexpr std::array<CADZahlFeld<Wand>, 7> felder{{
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
        {"x", "X", CADFeldEinheit::mm, P::endlich, nullptr, nullptr, z::kompakt("X", 10, true), &weg::wandX,
         false},
        {"y", "Y", CADFeldEinheit::mm, P::endlich, nullptr, nullptr, z::kompakt("Y", 10, true), &weg::wandY,
         false},
        {"laenge", "cad.inspektor.laengeMm", CADFeldEinheit::mm, P::positiv, nullptr, nullptr,
         z::kompakt({}, 10, false, CADFeldGlyph::laenge), &weg::wandLaenge, false},
        {"winkel", "cad.inspektor.winkelGrad", CADFeldEinheit::grad, P::winkel, nullptr, nullptr,
         z::kompakt("∠", 1), &weg::wandWinkel, false},
        {"geschoss-z", "cad.inspektor.geschossZ", CADFeldEinheit::mm, P::endlich, nullptr, nullptr,
         z::kompakt("Z", 10), &weg::wandGeschossLage, false},
    }};
    return felder;
}

// Width, height and sill, all positive; the inspector lets a sill down to the floor. The command line
// refuses a width that lets the opening stick out of its wall (CADWandKanten). The distance on the axis
// is the inspector's row (the command line reads it its own way).
inline std::span<const CADZahlFeld<Oeffnung>> oeffnungZahlFelder() {
    using P = CADFeldPruefung;
    static constexpr std::array<CADZahlFeld<Oeffnung>, 4> felder{{
        {"breite", "cad.inspektor.breiteMm", CADFeldEinheit::mm, P::positiv,
         [](const Oeffnung& o) { return o.breite; }, [](Oeffnung& o, double v) { o.breite = v; },
         CADFeldZeile{}},
        {"hoehe", "cad.inspektor.hoeheMm", CADFeldEinheit::mm, P::positiv,
         [](const Oeffnung& o) { return o.hoehe; }, [](Oeffnung& o, double v) { o.hoehe = v; },
         CADFeldZeile{}},
        {"bruestung", "cad.inspektor.bruestungMm", CADFeldEinheit::mm, P::positiv,
         [](const Oeffnung& o) { return o.bruestung; }, [](Oeffnung& o, double v) { o.bruestung = v; },
         CADFeldZeile{.untergrenze = 0.0, .schritt = 1.0, .symbol = {}}},
        {"abstand", "cad.inspektor.abstandAchseMm", CADFeldEinheit::mm, P::positiv, nullptr, nullptr,
         cad_zahl_feld::ab(cad_zahl_feld::offen), &zahl_feld_weg::oeffnungAbstand, false},
    }};
    return felder;
}

// Floor offset (any finite value, in 10 mm steps) and clear height (positive); the inspector's storey
// level through the controller.
inline std::span<const CADZahlFeld<Raum>> raumZahlFelder() {
    using P = CADFeldPruefung;
    static constexpr std::array<CADZahlFeld<Raum>, 3> felder{{
        {"fussboden", "cad.inspektor.raumFussbodenMm", CADFeldEinheit::mm, P::endlich,
         [](const Raum& r) { return r.fussbodenVersatz; }, [](Raum& r, double v) { r.fussbodenVersatz = v; },
         CADFeldZeile{
             .untergrenze = -std::numeric_limits<double>::infinity(), .schritt = 10.0, .symbol = "Z"}},
        {"lichte-hoehe", "cad.inspektor.raumHoeheMm", CADFeldEinheit::mm, P::positiv,
         [](const Raum& r) { return r.lichteHoehe; }, [](Raum& r, double v) { r.lichteHoehe = v; },
         CADFeldZeile{.symbol = "H"}},
        {"geschoss-z", "cad.inspektor.geschossZ", CADFeldEinheit::mm, P::endlich, nullptr, nullptr,
         cad_zahl_feld::kompakt("Z", 10), &zahl_feld_weg::raumGeschossLage, false},
    }};
    return felder;
}

// Height above the storey and the length (through the controller, which keeps a refused one stepless).
inline std::span<const CADZahlFeld<CADLinie>> linieZahlFelder() {
    using P = CADFeldPruefung;
    static constexpr std::array<CADZahlFeld<CADLinie>, 2> felder{{
        {"z", "cad.inspektor.zMm", CADFeldEinheit::mm, P::endlich, [](const CADLinie& l) { return l.z; },
         [](CADLinie& l, double v) { l.z = v; }, cad_zahl_feld::ab(cad_zahl_feld::offen)},
        {"laenge", "cad.inspektor.laenge", CADFeldEinheit::mm, P::positiv, nullptr, nullptr,
         cad_zahl_feld::ab(cad_zahl_feld::offen), &zahl_feld_weg::linieLaenge, false},
    }};
    return felder;
}

// Radius (at least 1 mm) and height above the storey.
inline std::span<const CADZahlFeld<CADBogen>> bogenZahlFelder() {
    using P = CADFeldPruefung;
    static constexpr std::array<CADZahlFeld<CADBogen>, 2> felder{{
        {"radius", "cad.inspektor.radiusMm", CADFeldEinheit::mm, P::positiv,
         [](const CADBogen& b) { return b.radius; }, [](CADBogen& b, double v) { b.radius = v; },
         CADFeldZeile{}},
        {"z", "cad.inspektor.zMm", CADFeldEinheit::mm, P::endlich, [](const CADBogen& b) { return b.z; },
         [](CADBogen& b, double v) { b.z = v; }, cad_zahl_feld::ab(cad_zahl_feld::offen)},
    }};
    return felder;
}

inline std::span<const CADZahlFeld<CADPolylinie>> polylinieZahlFelder() {
    using P = CADFeldPruefung;
    static constexpr std::array<CADZahlFeld<CADPolylinie>, 1> felder{{
        {"z", "cad.inspektor.zMm", CADFeldEinheit::mm, P::endlich, [](const CADPolylinie& p) { return p.z; },
         [](CADPolylinie& p, double v) { p.z = v; }, cad_zahl_feld::ab(cad_zahl_feld::offen)},
    }};
    return felder;
}

// Height, turn (shown in the user's coordinate system) and scale (at least 0.1).
inline std::span<const CADZahlFeld<CADSymbol>> symbolZahlFelder() {
    using P = CADFeldPruefung;
    static constexpr std::array<CADZahlFeld<CADSymbol>, 3> felder{{
        {"z", "cad.inspektor.zMm", CADFeldEinheit::mm, P::endlich,
         [](const CADSymbol& s) { return s.einfuegepunkt.z; },
         [](CADSymbol& s, double v) { s.einfuegepunkt.z = v; }, cad_zahl_feld::ab(cad_zahl_feld::offen)},
        {"drehung", "cad.inspektor.winkelGrad", CADFeldEinheit::grad, P::winkel,
         [](const CADSymbol& s) { return s.drehungGrad; }, [](CADSymbol& s, double v) { s.drehungGrad = v; },
         cad_zahl_feld::ab(cad_zahl_feld::offen, CADFeldAnzeige::benutzerWinkel)},
        {"skalierung", "cad.inspektor.skalierung", CADFeldEinheit::keine, P::positiv,
         [](const CADSymbol& s) { return s.skalierung; }, [](CADSymbol& s, double v) { s.skalierung = v; },
         cad_zahl_feld::ab(0.1)},
    }};
    return felder;
}

// A body's place, sizes and turn, rows with grid steps, set through the controller's ways, which
// refuse a size not above 0 and leave a size the shape does not carry unset. Every shape shows width,
// depth and height (0 where unset); only a cylinder shows its diameter. The command line has no body
// change.
inline std::span<const CADZahlFeld<CADKoerper>> koerperZahlFelder() {
    using P = CADFeldPruefung;
    namespace z = cad_zahl_feld;
    namespace weg = zahl_feld_weg;
    constexpr CADFeldZeile lage = [] {
        CADFeldZeile zeile = z::ab(z::offen, CADFeldAnzeige::modell, true);
        zeile.rasterArt = "koerper";
        return zeile;
    }();
    constexpr CADFeldZeile mass = [] {
        CADFeldZeile zeile = z::ab(z::offen);
        zeile.rasterArt = "koerper";
        return zeile;
    }();
    static constexpr std::array<CADZahlFeld<CADKoerper>, 8> felder{{
        {"positionX", "X", CADFeldEinheit::mm, P::endlich, nullptr, nullptr, lage, &weg::koerperX, false},
        {"positionY", "Y", CADFeldEinheit::mm, P::endlich, nullptr, nullptr, lage, &weg::koerperY, false},
        {"positionZ", "Z", CADFeldEinheit::mm, P::endlich, nullptr, nullptr, lage, &weg::koerperZ, false},
        {"breite", "cad.koerper.breite", CADFeldEinheit::mm, P::positiv, nullptr, nullptr, mass,
         &weg::koerperBreite, false},
        {"tiefe", "cad.koerper.tiefe", CADFeldEinheit::mm, P::positiv, nullptr, nullptr, mass,
         &weg::koerperTiefe, false},
        {"hoehe", "cad.koerper.hoehe", CADFeldEinheit::mm, P::positiv, nullptr, nullptr, mass,
         &weg::koerperHoehe, false},
        {"durchmesser", "cad.koerper.durchmesser", CADFeldEinheit::mm, P::positiv, nullptr, nullptr, mass,
         &weg::koerperDurchmesser, false,
         [](const CADKoerper& k) { return k.art == CADKoerper::Art::zylinder; }},
        // Any finite turn, not wrapped.
        {"drehung", "cad.inspektor.winkelGrad", CADFeldEinheit::grad, P::endlich, nullptr, nullptr, mass,
         &weg::koerperDrehung, false},
    }};
    return felder;
}

// A solid and an imported model have no number field to edit.
inline std::span<const CADZahlFeld<CADPolyeder>> polyederZahlFelder() {
    return {};
}

// Start point, direction, run width (at least 300 mm, as the controller holds it) and the number of
// risers (a whole count within the cap, none below 0); the total rise and the tread as the document
// works them out, through the controller.
inline std::span<const CADZahlFeld<CADTreppe>> treppeZahlFelder() {
    using P = CADFeldPruefung;
    constexpr CADFeldZeile frei = cad_zahl_feld::ab(cad_zahl_feld::offen);
    static constexpr std::array<CADZahlFeld<CADTreppe>, 7> felder{{
        {"x", "X", CADFeldEinheit::mm, P::endlich, [](const CADTreppe& t) { return t.antritt.x; },
         [](CADTreppe& t, double v) { t.antritt.x = v; },
         cad_zahl_feld::ab(cad_zahl_feld::offen, CADFeldAnzeige::modell, true)},
        {"y", "Y", CADFeldEinheit::mm, P::endlich, [](const CADTreppe& t) { return t.antritt.y; },
         [](CADTreppe& t, double v) { t.antritt.y = v; },
         cad_zahl_feld::ab(cad_zahl_feld::offen, CADFeldAnzeige::modell, true)},
        {"winkel", "cad.inspektor.winkelGrad", CADFeldEinheit::grad, P::winkel,
         [](const CADTreppe& t) { return t.richtungGrad; },
         [](CADTreppe& t, double v) { t.richtungGrad = v; }, cad_zahl_feld::ab(cad_zahl_feld::offen)},
        {"laufbreite", "cad.treppe.laufbreite", CADFeldEinheit::mm, P::positiv,
         [](const CADTreppe& t) { return t.laufbreite; }, [](CADTreppe& t, double v) { t.laufbreite = v; },
         cad_zahl_feld::ab(300.0)},
        {"steigungen", "cad.treppe.steigungen", CADFeldEinheit::keine, P::endlich,
         [](const CADTreppe& t) { return static_cast<double>(t.steigungen); },
         [](CADTreppe& t, double v) { t.steigungen = cad_zahl_feld::steigungen(v); }, frei},
        {"hoehe", "cad.treppe.hoehe", CADFeldEinheit::mm, P::endlich, nullptr, nullptr, frei,
         &zahl_feld_weg::treppeHoehe, false},
        {"auftritt", "cad.treppe.auftritt", CADFeldEinheit::mm, P::endlich, nullptr, nullptr, frei,
         &zahl_feld_weg::treppeAuftritt, false},
    }};
    return felder;
}

// Hip inset (shown as the roof draws it when it has none of its own), pitch, eaves height, overhang,
// size and direction; the roof's own limits apply after each.
inline std::span<const CADZahlFeld<CADDach>> dachZahlFelder() {
    using P = CADFeldPruefung;
    constexpr CADFeldZeile frei = cad_zahl_feld::ab(cad_zahl_feld::offen);
    static constexpr std::array<CADZahlFeld<CADDach>, 7> felder{{
        {"krueppel-einzug", "cad.dach.krueppelEinzug", CADFeldEinheit::mm, P::endlich,
         [](const CADDach& d) { return CADDachGeometrie::krueppelEinzug(d); },
         [](CADDach& d, double v) { d.krueppelEinzugMm = v; }, frei},
        {"neigung", "cad.dach.neigung", CADFeldEinheit::grad, P::endlich,
         [](const CADDach& d) { return d.neigungGrad; }, [](CADDach& d, double v) { d.neigungGrad = v; },
         frei},
        {"traufhoehe", "cad.dach.traufhoehe", CADFeldEinheit::mm, P::endlich,
         [](const CADDach& d) { return d.traufhoeheMm; }, [](CADDach& d, double v) { d.traufhoeheMm = v; },
         frei},
        {"ueberstand", "cad.dach.ueberstand", CADFeldEinheit::mm, P::endlich,
         [](const CADDach& d) { return d.ueberstandMm; }, [](CADDach& d, double v) { d.ueberstandMm = v; },
         frei},
        {"laenge", "cad.dach.laenge", CADFeldEinheit::mm, P::endlich,
         [](const CADDach& d) { return d.laenge; }, [](CADDach& d, double v) { d.laenge = v; }, frei},
        {"breite", "cad.dach.breite", CADFeldEinheit::mm, P::endlich,
         [](const CADDach& d) { return d.breite; }, [](CADDach& d, double v) { d.breite = v; }, frei},
        {"winkel", "cad.inspektor.winkelGrad", CADFeldEinheit::grad, P::winkel,
         [](const CADDach& d) { return d.richtungGrad; }, [](CADDach& d, double v) { d.richtungGrad = v; },
         frei},
    }};
    return felder;
}

// The two end points; the controller keeps the section's least length.
inline std::span<const CADZahlFeld<CADSchnitt>> schnittZahlFelder() {
    using P = CADFeldPruefung;
    constexpr CADFeldZeile frei = cad_zahl_feld::ab(cad_zahl_feld::offen, CADFeldAnzeige::modell, true);
    static constexpr std::array<CADZahlFeld<CADSchnitt>, 4> felder{{
        {"x1", "X1", CADFeldEinheit::mm, P::endlich, [](const CADSchnitt& s) { return s.start.x; },
         [](CADSchnitt& s, double v) { s.start.x = v; }, frei},
        {"y1", "Y1", CADFeldEinheit::mm, P::endlich, [](const CADSchnitt& s) { return s.start.y; },
         [](CADSchnitt& s, double v) { s.start.y = v; }, frei},
        {"x2", "X2", CADFeldEinheit::mm, P::endlich, [](const CADSchnitt& s) { return s.ende.x; },
         [](CADSchnitt& s, double v) { s.ende.x = v; }, frei},
        {"y2", "Y2", CADFeldEinheit::mm, P::endlich, [](const CADSchnitt& s) { return s.ende.y; },
         [](CADSchnitt& s, double v) { s.ende.y = v; }, frei},
    }};
    return felder;
}

// Text height (a value not above 0 goes back to the style's height) and, for a level mark, the level
// in metres; a step only for a change, as the dimension's own setters keep it.
inline std::span<const CADZahlFeld<Bemassung>> bemassungZahlFelder() {
    using P = CADFeldPruefung;
    static constexpr std::array<CADZahlFeld<Bemassung>, 2> felder{{
        {"texthoehe", "cad.bemassung.texthoehe", CADFeldEinheit::mm, P::positiv,
         [](const Bemassung& b) { return b.texthoeheMm.value_or(2.5); },
         [](Bemassung& b, double v) { b.texthoeheMm = v > 0 ? std::optional<double>(v) : std::nullopt; },
         cad_zahl_feld::ab(cad_zahl_feld::offen)},
        {"kote", "cad.bemassung.kote", CADFeldEinheit::m, P::endlich,
         [](const Bemassung& b) { return b.koteM.value_or(0); },
         [](Bemassung& b, double v) {
             if (b.art == BemassungsArt::kote) b.koteM = v;
         },
         cad_zahl_feld::ab(cad_zahl_feld::offen)},
    }};
    return felder;
}

inline std::span<const CADZahlFeld<CADMeshReferenz>> referenzZahlFelder() {
    return {};
}

// Each record's table by its type; walking every kind with a record that has none does not compile.
template <typename R> struct CADZahlFelder;

#define KELVO_ZAHL_FELDER(Typ, tabelleVon)                                                                   \
    template <> struct CADZahlFelder<Typ> {                                                                  \
        static std::span<const CADZahlFeld<Typ>> tabelle() { return tabelleVon(); }                          \
    };

KELVO_ZAHL_FELDER(Wand, wandZahlFelder)
KELVO_ZAHL_FELDER(Oeffnung, oeffnungZahlFelder)
KELVO_ZAHL_FELDER(Raum, raumZahlFelder)
KELVO_ZAHL_FELDER(CADLinie, linieZahlFelder)
KELVO_ZAHL_FELDER(CADBogen, bogenZahlFelder)
KELVO_ZAHL_FELDER(CADPolylinie, polylinieZahlFelder)
KELVO_ZAHL_FELDER(CADSymbol, symbolZahlFelder)
KELVO_ZAHL_FELDER(CADKoerper, koerperZahlFelder)
KELVO_ZAHL_FELDER(CADPolyeder, polyederZahlFelder)
KELVO_ZAHL_FELDER(CADTreppe, treppeZahlFelder)
KELVO_ZAHL_FELDER(CADDach, dachZahlFelder)
KELVO_ZAHL_FELDER(CADSchnitt, schnittZahlFelder)
KELVO_ZAHL_FELDER(Bemassung, bemassungZahlFelder)
KELVO_ZAHL_FELDER(CADMeshReferenz, referenzZahlFelder)

#undef KELVO_ZAHL_FELDER

template <typename R>
const CADZahlFeld<R>* zahlFeld(std::span<const CADZahlFeld<R>> tabelle, std::string_view option) {
    return feldMitOption(tabelle, option);
}
// The row the code names (throws CADFeldSucheFehler when the table lacks it).
template <typename R>
const CADZahlFeld<R>& zahlFeldMit(std::span<const CADZahlFeld<R>> tabelle, std::string_view option) {
    return feldMitPflicht(tabelle, option);
}

} // namespace kelvo::cad
