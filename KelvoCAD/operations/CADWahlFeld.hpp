// A record's editable choice fields as data: option name, label key, the choices with their words and
// label keys, getter and setter by the choice's place, and how the command line words a refusal. The
// command line's readers, the controller's setter and the inspectors' choice rows read the same rows,
// so which words a field takes and what a choice sets is written once.
#pragma once

#include "KelvoCAD/model/CADPrimitive.hpp"
#include "KelvoCAD/model/CADSchnitt.hpp"
#include "KelvoCAD/model/Oeffnung.hpp"
#include "KelvoCAD/model/Raum.hpp"
#include "KelvoCAD/model/Wand.hpp"
#include "KelvoCAD/operations/CADFeldSuche.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvo::cad {

// One choice: the word the command line takes and the label an inspector shows for it.
struct CADWahl {
    std::string_view text;
    std::string_view labelSchluessel;
    // A second spelling the command line takes as well; a refusal does not name it.
    std::string_view nebenform = {};
};

// How the command line words the refusal of a word that names no choice.
enum class CADWahlAblehnung {
    unbekannt, // --art 'x' unbekannt: tuer · fenster · durchgang
    mussSein,  // --aufschlag muss innen oder aussen sein, war 'x'
};

template <typename R> struct CADWahlFeld {
    std::string_view option;          // the command line's option, without "--"
    std::string_view labelSchluessel; // the inspector row's label; empty without a row of its own
    std::span<const CADWahl> wahlen;
    std::size_t (*lies)(const R&);  // the place of the element's choice in `wahlen`
    void (*setze)(R&, std::size_t); // sets the choice at that place
    CADWahlAblehnung ablehnung;
    // The command a refusal is answered as; empty for the running one.
    std::string_view ablehnungsBefehl = {};
};

namespace wahl_feld {

inline constexpr std::array<CADWahl, 3> oeffnungsArten{{
    {"tuer", "cad.art.tuer"},
    {"fenster", "cad.art.fenster"},
    {"durchgang", "cad.art.durchgang"},
}};
inline constexpr std::array<CADWahl, 2> anschlagSeiten{{
    {"links", "cad.inspektor.anschlag.links"},
    {"rechts", "cad.inspektor.anschlag.rechts"},
}};
// Shown as one switch, on for the first choice; the choices need no labels of their own.
inline constexpr std::array<CADWahl, 2> aufschlaege{{
    {"innen", {}},
    {"aussen", {}, "außen"},
}};
inline constexpr std::array<CADWahl, 4> ermittlungen{{
    {"licht", "cad.raumbuch.ermittlung.licht"},
    {"din277", "cad.raumbuch.ermittlung.din277"},
    {"din277bgf", "cad.raumbuch.ermittlung.din277bgf"},
    {"woflv", "cad.raumbuch.ermittlung.woflv"},
}};

inline constexpr std::array<CADWahl, 3> ausrichtungen{{
    {"links", "cad.schritte.ausrichtung.links"},
    {"mittig", "cad.schritte.ausrichtung.mittig"},
    {"rechts", "cad.schritte.ausrichtung.rechts"},
}};
// Switches, on for the first choice.
inline constexpr std::array<CADWahl, 2> geschlossenOffen{{{"geschlossen", {}}, {"offen", {}}}};
inline constexpr std::array<CADWahl, 2> blickSeiten{{{"links", {}}, {"rechts", {}}}};

} // namespace wahl_feld

// The wall's side of its axis.
inline std::span<const CADWahlFeld<Wand>> wandWahlFelder() {
    static constexpr std::array<CADWahlFeld<Wand>, 1> felder{{
        {"ausrichtung", "cad.inspektor.ausrichtung", wahl_feld::ausrichtungen,
         [](const Wand& w) { return static_cast<std::size_t>(w.ausrichtung); },
         [](Wand& w, std::size_t i) { w.ausrichtung = static_cast<WandAusrichtung>(i); },
         CADWahlAblehnung::mussSein},
    }};
    return felder;
}

inline std::span<const CADWahlFeld<CADPolylinie>> polylinieWahlFelder() {
    static constexpr std::array<CADWahlFeld<CADPolylinie>, 1> felder{{
        {"geschlossen", "cad.inspektor.geschlossen", wahl_feld::geschlossenOffen,
         [](const CADPolylinie& p) -> std::size_t { return p.geschlossen ? 0 : 1; },
         [](CADPolylinie& p, std::size_t i) { p.geschlossen = i == 0; }, CADWahlAblehnung::mussSein},
    }};
    return felder;
}

// The side the section looks to, from start toward end.
inline std::span<const CADWahlFeld<CADSchnitt>> schnittWahlFelder() {
    static constexpr std::array<CADWahlFeld<CADSchnitt>, 1> felder{{
        {"blick", "cad.schnitt.blickLinks", wahl_feld::blickSeiten,
         [](const CADSchnitt& s) -> std::size_t { return s.blickLinks ? 0 : 1; },
         [](CADSchnitt& s, std::size_t i) { s.blickLinks = i == 0; }, CADWahlAblehnung::mussSein},
    }};
    return felder;
}

// Kind (no row: the title names it), hinge side and swing, in the order the command line sets them.
inline std::span<const CADWahlFeld<Oeffnung>> oeffnungWahlFelder() {
    using A = CADWahlAblehnung;
    static constexpr std::array<CADWahlFeld<Oeffnung>, 3> felder{{
        {"art",
         {},
         wahl_feld::oeffnungsArten,
         [](const Oeffnung& o) { return static_cast<std::size_t>(o.art); },
         [](Oeffnung& o, std::size_t i) { o.art = static_cast<OeffnungsArt>(i); },
         A::unbekannt},
        {"anschlag", "cad.inspektor.anschlag", wahl_feld::anschlagSeiten,
         [](const Oeffnung& o) { return static_cast<std::size_t>(o.anschlag); },
         [](Oeffnung& o, std::size_t i) { o.anschlag = static_cast<AnschlagSeite>(i); }, A::unbekannt},
        // Refused as the opening command refuses it, whichever command reads it.
        {"aufschlag", "cad.inspektor.oeffnetNachInnen", wahl_feld::aufschlaege,
         [](const Oeffnung& o) -> std::size_t { return o.oeffnetNachInnen ? 0 : 1; },
         [](Oeffnung& o, std::size_t i) { o.oeffnetNachInnen = i == 0; }, A::mussSein, "oeffnung"},
    }};
    return felder;
}

// The area method.
inline std::span<const CADWahlFeld<Raum>> raumWahlFelder() {
    using A = CADWahlAblehnung;
    static constexpr std::array<CADWahlFeld<Raum>, 1> felder{{
        {"ermittlung", "cad.inspektor.raum.ermittlung", wahl_feld::ermittlungen,
         [](const Raum& r) { return static_cast<std::size_t>(r.flaechenErmittlung); },
         [](Raum& r, std::size_t i) { r.flaechenErmittlung = static_cast<FlaechenErmittlung>(i); },
         A::mussSein},
    }};
    return felder;
}

template <typename R>
const CADWahlFeld<R>* wahlFeld(std::span<const CADWahlFeld<R>> tabelle, std::string_view option) {
    return feldMitOption(tabelle, option);
}
// The row the code names (throws CADFeldSucheFehler when the table lacks it).
template <typename R>
const CADWahlFeld<R>& wahlFeldMit(std::span<const CADWahlFeld<R>> tabelle, std::string_view option) {
    return feldMitPflicht(tabelle, option);
}

// The place of the choice the word names exactly (either spelling); none for any other word.
inline std::optional<std::size_t> wahlFuerWort(std::span<const CADWahl> wahlen, std::string_view wort) {
    for (std::size_t i = 0; i < wahlen.size(); ++i)
        if (wort == wahlen[i].text || (!wahlen[i].nebenform.empty() && wort == wahlen[i].nebenform)) return i;
    return std::nullopt;
}

// The command line's refusal of a word that names no choice of the field.
inline std::string wahlAblehnungsText(std::string_view option, std::span<const CADWahl> wahlen,
                                      CADWahlAblehnung form, std::string_view wort) {
    std::string t = "--" + std::string(option);
    if (form == CADWahlAblehnung::unbekannt) {
        t += " '" + std::string(wort) + "' unbekannt: ";
        for (std::size_t i = 0; i < wahlen.size(); ++i) {
            if (i > 0) t += " · ";
            t += wahlen[i].text;
        }
        return t;
    }
    t += " muss ";
    for (std::size_t i = 0; i < wahlen.size(); ++i) {
        if (i > 0) t += i + 1 == wahlen.size() ? " oder " : ", ";
        t += wahlen[i].text;
    }
    return t + " sein, war '" + std::string(wort) + "'";
}

template <typename R> std::string wahlAblehnungsText(const CADWahlFeld<R>& feld, std::string_view wort) {
    return wahlAblehnungsText(feld.option, feld.wahlen, feld.ablehnung, wort);
}

} // namespace kelvo::cad
