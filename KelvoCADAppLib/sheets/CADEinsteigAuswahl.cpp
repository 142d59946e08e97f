// The start assistant's rules over its inputs.
#include "KelvoCADAppLib/sheets/CADEinsteigAuswahl.hpp"

#include "KelvoCAD/geometry/CADMassParser.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <charconv>
#include <cmath>

namespace kelvo::app {

namespace {

using cad::CADEinsteigWahl;
using cad::CADEinsteig::MasseProfil;

// No choice counts as the profile without fields, so everything built on the profile sees an empty
// field list instead of a missing value.
MasseProfil profilVon(std::optional<CADEinsteigWahl> wahl) {
    return wahl ? cad::CADEinsteig::masseProfil(*wahl) : MasseProfil::keine;
}

std::string textWahr(bool b) {
    return b ? "true" : "false";
}

} // namespace

std::string_view text(CADEinsteigFeld feld) {
    switch (feld) {
    case CADEinsteigFeld::flaeche:
        return "flaeche";
    case CADEinsteigFeld::breite:
        return "breite";
    case CADEinsteigFeld::tiefe:
        return "tiefe";
    case CADEinsteigFeld::hoehe:
        return "hoehe";
    }
    // Reached only by a value outside the four enumerators, since each of those returns from the
    // switch.
    return "flaeche";
}

std::string labelSchluessel(CADEinsteigFeld feld) {
    return "cad.einsteig.feld." + std::string(text(feld));
}

// The order is the order in which the fields are asked for. masseUngueltig() goes through the same
// list, so a field missing here is never checked.
std::vector<CADEinsteigFeld> felder(MasseProfil profil) {
    using F = CADEinsteigFeld;
    switch (profil) {
    case MasseProfil::zimmerFlaeche:
        return {F::flaeche};
    case MasseProfil::geschosseGrundflaeche:
    case MasseProfil::grundrissTor:
    case MasseProfil::grundriss:
        return {F::breite, F::tiefe};
    case MasseProfil::koerper:
        return {F::breite, F::tiefe, F::hoehe};
    case MasseProfil::keine:
        return {};
    }
    return {};
}

// The keys of each map match what felder() returns for the same profile. The area "78" is a plain
// number that flaecheM2() reads as square metres, while the other texts are lengths that
// feldZustand() reads, with or without a unit.
std::map<CADEinsteigFeld, std::string> vorbelegung(std::optional<CADEinsteigWahl> wahl) {
    using F = CADEinsteigFeld;
    switch (profilVon(wahl)) {
    case MasseProfil::zimmerFlaeche:
        return {{F::flaeche, "78"}};
    case MasseProfil::geschosseGrundflaeche:
        return {{F::breite, "10 m"}, {F::tiefe, "9 m"}};
    case MasseProfil::grundrissTor:
        return {{F::breite, "6 m"}, {F::tiefe, "8 m"}};
    case MasseProfil::grundriss:
        return {{F::breite, "5 m"}, {F::tiefe, "4 m"}};
    case MasseProfil::koerper:
        return {{F::breite, "1200"}, {F::tiefe, "800"}, {F::hoehe, "750"}};
    case MasseProfil::keine:
        return {};
    }
    return {};
}

std::optional<double> alsDezimalzahl(std::string_view t) {
    // from_chars takes a leading minus only; a plus sign is as much a part of a plain number.
    if (t.size() > 1 && t[0] == '+' && t[1] != '-' && t[1] != '+') t.remove_prefix(1);
    // Also catches input that was empty from the start. A lone "+" is kept by the size test above
    // and then refused by from_chars, as is "+-5", whose plus sign stays in place.
    if (t.empty()) return std::nullopt;
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert);
    // from_chars stops at the first character it can't use and still reports success, so the end
    // pointer decides whether the whole text was a number: "78 m" stops after 78 and "0x10" after
    // 0, and both are refused. It also accepts "inf" and "nan", which the last test drops.
    if (fehler != std::errc() || ende != t.data() + t.size() || !std::isfinite(wert)) return std::nullopt;
    return wert;
}

void CADEinsteigAuswahl::waehle(std::optional<CADEinsteigWahl> neu) {
    wahl = neu;
    // Replaces the whole map, so texts typed for the previous choice are lost and no field of
    // another profile stays behind.
    feldText = vorbelegung(neu);
}

std::string CADEinsteigAuswahl::feld(CADEinsteigFeld f) const {
    const auto it = feldText.find(f);
    return it == feldText.end() ? std::string() : it->second;
}

CADEinsteigFeldZustand CADEinsteigAuswahl::feldZustand(CADEinsteigFeld f) const {
    const std::string roh = feld(f);
    const auto t = ohneLeerraum(roh, Leerraum::mitZeilenumbruch);
    // Blank text is the state leer, not an error: it doesn't block finishing and reaches the
    // builder as an absent measure.
    if (t.empty()) return {};
    const auto mass = cad::CADMassParser::millimeter(t, cad::CADVorlagenWerte::Einheiten::mm).mass();
    if (!mass) return {CADEinsteigFeldZustand::Art::ungueltig, 0};
    return {CADEinsteigFeldZustand::Art::wert, *mass};
}

std::optional<double> CADEinsteigAuswahl::flaecheM2() const {
    std::string t(ohneLeerraum(feld(CADEinsteigFeld::flaeche), Leerraum::mitZeilenumbruch));
    // "78,5" becomes "78.5" and reads as 78.5. "1.234,5" becomes "1.234.5", which isn't read whole
    // and so gives no area.
    for (char& c : t)
        if (c == ',') c = '.';
    return alsDezimalzahl(t);
}

bool CADEinsteigAuswahl::masseUngueltig() const {
    if (!wahl) return false;
    // The area field goes through the length parser here too. Only refusal counts, its millimetre
    // value is not used.
    for (const auto f : felder(profilVon(wahl)))
        if (feldZustand(f).art == CADEinsteigFeldZustand::Art::ungueltig) return true;
    return false;
}

std::optional<CADEinsteigBauParameter> CADEinsteigAuswahl::bauParameter() const {
    if (!wahl) return std::nullopt;
    const auto art = cad::CADEinsteig::art(*wahl);
    // A choice without a starter kind ends here, before its fields are looked at.
    if (!art || masseUngueltig()) return std::nullopt;
    // Turns a field's state into an optional measure: a parsed length passes through in
    // millimetres, an empty field becomes nullopt. Invalid fields can't get this far for the
    // choice's own profile.
    const auto wert = [this](CADEinsteigFeld f) -> std::optional<double> {
        const auto z = feldZustand(f);
        if (z.art == CADEinsteigFeldZustand::Art::wert) return z.mm;
        return std::nullopt;
    };
    // All measures start absent and the switch below sets those that belong to the choice. The
    // door flag survives a change of choice, so it is masked here: ticked for werkstatt and then
    // switched to wohnung, it reaches the builder as false.
    CADEinsteigBauParameter p{*art,
                              cad::CADVorlagenBau::Masse(std::nullopt, std::nullopt, std::nullopt,
                                                         std::nullopt, std::nullopt, std::nullopt),
                              cad::CADVorlagenBau::Ausstattung(tuerenFenster, moebelPlatzhalter, raumnamen,
                                                               *wahl == CADEinsteigWahl::werkstatt && tor)};
    switch (*wahl) {
    case CADEinsteigWahl::wohnung:
        p.masse.zimmer = zimmer;
        p.masse.flaecheM2 = flaecheM2();
        break;
    // Takes the number of storeys and then falls through for width and depth, which it shares with
    // the two cases below.
    case CADEinsteigWahl::einfamilienhaus:
        p.masse.geschosse = geschosse;
        [[fallthrough]];
    case CADEinsteigWahl::werkstatt:
    case CADEinsteigWahl::einzelraum:
        p.masse.breite = wert(CADEinsteigFeld::breite);
        p.masse.tiefe = wert(CADEinsteigFeld::tiefe);
        break;
    // The remaining choices are bodies with three measures, the only ones that pass on a height.
    default:
        p.masse.breite = wert(CADEinsteigFeld::breite);
        p.masse.tiefe = wert(CADEinsteigFeld::tiefe);
        p.masse.hoehe = wert(CADEinsteigFeld::hoehe);
        break;
    }
    return p;
}

bool CADEinsteigAuswahl::fertigGesperrt() const {
    if (!wahl) return true;
    // Must come before the last test: such a choice has no build parameters either, yet it can be
    // finished, so asking bauParameter() alone would lock it.
    if (!cad::CADEinsteig::art(*wahl)) return false;
    return !bauParameter();
}

// Shows the trimmed texts as typed, not the parsed values, so "10 m" stays "10 m" and an empty
// field leaves its place in the line blank.
std::string CADEinsteigAuswahl::massText() const {
    if (!wahl) return {};
    cad::CADResources::bundle();
    const auto t = [this](CADEinsteigFeld f) {
        return std::string(ohneLeerraum(feld(f), Leerraum::mitZeilenumbruch));
    };
    switch (*wahl) {
    case CADEinsteigWahl::wohnung:
        return ui::L10n::string("cad.einsteig.vorschau.mass.wohnung", zimmer, t(CADEinsteigFeld::flaeche));
    case CADEinsteigWahl::einfamilienhaus:
    case CADEinsteigWahl::werkstatt:
    case CADEinsteigWahl::einzelraum:
        return ui::L10n::string("cad.einsteig.vorschau.mass.grundriss", t(CADEinsteigFeld::breite),
                                t(CADEinsteigFeld::tiefe));
    case CADEinsteigWahl::tisch:
    case CADEinsteigWahl::regal:
    case CADEinsteigWahl::schrank:
    case CADEinsteigWahl::druckteil:
        return ui::L10n::string("cad.einsteig.vorschau.mass.koerper", t(CADEinsteigFeld::breite),
                                t(CADEinsteigFeld::tiefe), t(CADEinsteigFeld::hoehe));
    default:
        return {};
    }
}

std::string CADEinsteigAuswahl::vorschauSchluessel() const {
    std::string k = wahl ? std::string(cad::text(*wahl)) : std::string("-");
    // Every input keeps its own place, even when empty, so the same text in breite and in tiefe
    // gives different keys. The initial answers give the choice's text followed by
    // "|2|1|false|78||||true|false|true". Field texts go in untrimmed, so an added space changes
    // the key too.
    for (const std::string& teil :
         {std::to_string(zimmer), std::to_string(geschosse), textWahr(tor), feld(CADEinsteigFeld::flaeche),
          feld(CADEinsteigFeld::breite), feld(CADEinsteigFeld::tiefe), feld(CADEinsteigFeld::hoehe),
          textWahr(tuerenFenster), textWahr(moebelPlatzhalter), textWahr(raumnamen)})
        k += "|" + teil;
    return k;
}

} // namespace kelvo::app
