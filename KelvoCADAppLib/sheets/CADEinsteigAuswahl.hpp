// What the start assistant has been told so far and everything derived from it: field states, the
// builder's parameters, whether finishing is possible, the dimension line and the preview key. Free of
// widgets, so the rules run headless and the preview can be timed.
#pragma once

#include "KelvoCAD/templates/CADEinsteigWahl.hpp"
#include "KelvoCAD/templates/CADVorlagenBau.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::app {

enum class CADEinsteigFeld { flaeche, breite, tiefe, hoehe };

std::string_view text(CADEinsteigFeld feld);
// "cad.einsteig.feld." + the raw value.
std::string labelSchluessel(CADEinsteigFeld feld);
// The fields a profile asks for, in order.
std::vector<CADEinsteigFeld> felder(cad::CADEinsteig::MasseProfil profil);
// The texts a profile's fields start with; bare numbers are millimetres.
std::map<CADEinsteigFeld, std::string> vorbelegung(std::optional<cad::CADEinsteigWahl> wahl);

// One dimension field: empty, a length in millimetres, or text the length parser refuses.
struct CADEinsteigFeldZustand {
    enum class Art { leer, wert, ungueltig };
    Art art = Art::leer;
    double mm = 0;
    bool operator==(const CADEinsteigFeldZustand&) const = default;
};

// Everything the starter-document builder needs.
struct CADEinsteigBauParameter {
    cad::CADVorlagenBau::Art art;
    cad::CADVorlagenBau::Masse masse;
    cad::CADVorlagenBau::Ausstattung ausstattung;
    bool operator==(const CADEinsteigBauParameter&) const = default;
};

// A text read whole as a plain decimal number ("65.5", "1e2", "+78", "-5"); none for anything else,
// also for text around the number, hexadecimal and non-finite values.
std::optional<double> alsDezimalzahl(std::string_view text);

struct CADEinsteigAuswahl {
    std::optional<cad::CADEinsteigWahl> wahl = cad::CADEinsteigWahl::wohnung;
    std::int64_t zimmer = 2;
    std::int64_t geschosse = 1;
    bool tor = false;
    std::map<CADEinsteigFeld, std::string> feldText = vorbelegung(cad::CADEinsteigWahl::wohnung);
    bool tuerenFenster = true;
    bool moebelPlatzhalter = false;
    bool raumnamen = true;

    // A new choice starts from its profile's texts; counts, door and equipment keep their values.
    void waehle(std::optional<cad::CADEinsteigWahl> neu);

    // An absent entry reads as empty.
    std::string feld(CADEinsteigFeld f) const;
    CADEinsteigFeldZustand feldZustand(CADEinsteigFeld f) const;
    // The area text with "," as ".", read as a plain decimal; none when empty or not a plain number
    // (so "78 m" passes the field check yet leaves the builder's default area).
    std::optional<double> flaecheM2() const;
    // Some field of the choice's profile holds text the length parser refuses.
    bool masseUngueltig() const;
    // None without a choice, for a choice without starter kind, and while a field is invalid.
    std::optional<CADEinsteigBauParameter> bauParameter() const;
    bool fertigGesperrt() const;
    // The line under the previews; empty where the choice has no measures.
    std::string massText() const;
    // Changes whenever any input changes.
    std::string vorschauSchluessel() const;
};

} // namespace kelvo::app
