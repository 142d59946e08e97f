// The element commands bauteil-aendern (named fields of a wall, opening, room or symbol) and
// bauteil-loeschen (one element with the openings and dormers that hang on it), each one load and one
// save without the editor's follow-up on other elements.
#include "kelvocad-cli/DokumentSitzung.hpp"
#include "kelvocad-cli/Runner.hpp"
#include "kelvocad-cli/Umrisspruefung.hpp"

#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/operations/CADTextFeld.hpp"
#include "KelvoCAD/operations/CADWahlFeld.hpp"
#include "KelvoCAD/operations/CADZahlFeld.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoFoundation/Leerraum.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvo::cli {

using cad::CADDocument;
using cad::CADPoint;
namespace ops = cad::CADDokumentOperationen;

namespace {

// The document and the element id of an element command, after the common checks.
struct BauteilDatei {
    // The id as typed, kept for the messages; lookups use the parsed id below.
    std::string idText;
    UUID id;
    // Holds the open document. Both commands work on a reference obtained from it, so this struct
    // has to outlive their edits up to the save.
    DokumentSitzung sitzung;
};

// {"von", "hoehe"} becomes "von, hoehe"; the separator goes before each part but the first, so one
// part stands alone.
std::string verbunden(const std::vector<std::string>& teile) {
    std::string s;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0) s += ", ";
        s += teile[i];
    }
    return s;
}

// Lets key words be compared without regard to case or blanks at the ends: " Keins " becomes
// "keins".
std::string kleinGetrimmt(std::string_view text) {
    std::string s(ohneLeerraum(text, Leerraum::horizontal));
    s = asciiKlein(s);
    return s;
}

// The foreign options per kind, in the order they are checked.
constexpr std::array<std::string_view, 16> fremdWand{
    "abstand",   "breite",  "bruestung", "umriss",     "name",    "fussboden",  "nummer",   "lichte-hoehe",
    "symbol-id", "drehung", "art",       "ermittlung", "nutzung", "bodenbelag", "anschlag", "aufschlag"};
// geschoss is foreign to an opening, although the other three kinds accept it: the opening branch
// is the one that does not ask geschossWahl.
constexpr std::array<std::string_view, 16> fremdOeffnung{
    "von",       "bis",    "dicke",        "material",  "umriss",  "name",       "geschoss", "basis",
    "fussboden", "nummer", "lichte-hoehe", "symbol-id", "drehung", "ermittlung", "nutzung",  "bodenbelag"};
// The declared size must match the names. One too large still compiles and leaves empty names at
// the end, which fremdPruefen would then look up as options.
constexpr std::array<std::string_view, 14> fremdRaum{"von",     "bis",   "dicke",    "hoehe",     "material",
                                                     "abstand", "basis", "breite",   "bruestung", "symbol-id",
                                                     "drehung", "art",   "anschlag", "aufschlag"};
// The longest list, since a symbol takes the fewest fields: its storey, its catalogue id and its
// rotation. A new field for symbols has to be removed from here as well, or it would be set and
// then refused.
constexpr std::array<std::string_view, 20> fremdSymbol{
    "von",       "bis",        "dicke",     "hoehe",      "material", "abstand",  "basis",
    "fussboden", "breite",     "bruestung", "umriss",     "name",     "nummer",   "lichte-hoehe",
    "art",       "ermittlung", "nutzung",   "bodenbelag", "anschlag", "aufschlag"};

// Steps shared by both commands: path, id, file, open. `verb` completes "Bauteil konnte nicht … werden".
BauteilDatei oeffneBauteilDatei(const Runner& r, const std::string& wort, const std::string& nutzung,
                                const std::string& verb) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: " + wort + " <pfad.qvcad> " + nutzung);
    const auto idText = r.wert("id");
    // A missing id and an unreadable one both end as an empty value and share one refusal.
    const auto id = idText ? UUID::parse(*idText) : std::nullopt;
    if (!id) r.ablehnen("--id <uuid> fehlt oder ist unlesbar");
    // The document is opened only here, after path and id have passed, so a mistyped call is
    // refused without touching the file. The values fill the struct in the order of its fields.
    return {*idText, *id,
            DokumentSitzung::oeffnen(r, Runner::dateiURL(*pfad),
                                     Sitzungstexte::beide("Bauteil konnte nicht " + verb + " werden: "))};
}

// The common end of both commands. It saves first and builds the success answer afterwards, with
// the counts taken from the document as it then stands. Callers must have finished all their
// refusals before this.
Antwort sichereUndAntworte(BauteilDatei& datei, const std::string& wort, std::string meldung) {
    datei.sitzung.sichern();
    Antwort a{true, wort};
    a.meldung = std::move(meldung);
    a.dokument = Runner::pfadText(datei.sitzung.url());
    a.zaehlung = Zaehlung::von(datei.sitzung.dokument());
    return a;
}

} // namespace

// Looks for the id among walls, openings, rooms and symbols in turn, edits the record found and
// hands it to ersetze. Field values are checked as they are read, foreign options after ersetze,
// so a bad value is reported before an option of another kind. The only save comes at the very
// end: a refusal at any point throws past it, and earlier edits of the same call are not written.
Antwort Runner::bauteilAendern() {
    const std::string wort = "bauteil-aendern";
    BauteilDatei datei = oeffneBauteilDatei(*this, wort, "--id <uuid> [Felder]", "geändert");
    CADDocument& dokument = datei.sitzung.dokument();
    // Names the options applied, in the order they were applied. It becomes the text of the
    // answer, and if it is still empty at the end the call is refused.
    std::vector<std::string> geaendert;
    // The command line keeps an opening's edges on its wall's axis: an opening never sticks out of its
    // wall, as the program's own tools never let it.
    constexpr ops::CADAenderWeise aendern{ops::CADAenderPruefung::regeln, ops::CADWandKanten::einhalten};

    const auto umbrechen = [&](std::string_view art, std::string_view feld) {
        ablehnen("Feld --" + std::string(feld) + " passt nicht zu " + std::string(art) +
                 " — benannte Ablehnung statt stillen Ignorierens");
    };
    // Stops at the first name found, so the order of the list decides which one is reported: a
    // wall given both --name and --umriss is refused for umriss. The list is a generic parameter
    // because the arrays differ in size.
    const auto fremdPruefen = [&](std::string_view art, const auto& liste) {
        for (const auto name : liste)
            if (wert(name)) umbrechen(art, name);
    };
    // A number field of a record's table, when given: read as an angle or a measure, then the row's
    // rule as the desktop setter reads it, a value under the row's bound refused; then its setter.
    const auto feldSetzen = [&](auto& element, const auto& feld) {
        const std::string name(feld.option);
        if (!wert(name)) return;
        const double gelesen = feld.pruefung == cad::CADFeldPruefung::winkel
                                   ? winkelWert(name, 0, "--" + name + " ist unlesbar (Grad)")
                                   : millimeter(name, 0);
        const auto genommen = cad::feldWert(feld, gelesen, cad::CADUntergrenze::ablehnen);
        if (!genommen.wert) {
            // The readers have refused what lies beyond the model or the angles.
            if (genommen.grund == cad::CADFeldGrund::nichtPositiv)
                ablehnen("--" + name + " muss größer 0 sein");
            kleinstesMassPruefen(name, gelesen);
            return;
        }
        // Reached only with a value present, since the refused case above ends in a throw or in
        // the return. The name is recorded after the setter, so the answer lists only what was
        // set.
        feld.setze(element, *genommen.wert);
        geaendert.push_back(name);
    };
    // A text field of a record's table, when given: taken as it is.
    const auto textSetzen = [&](auto& element, const auto& feld) {
        const std::string name(feld.option);
        const auto text = wert(name);
        // Only an absent option is skipped. An empty text is written and counts as a change, which
        // allows a field to be emptied.
        if (!text) return;
        feld.setze(element, *text);
        geaendert.push_back(name);
    };
    // A choice field of a record's table, when given: the word's choice, any other word refused.
    const auto wahlSetzen = [&](auto& element, const auto& feld) {
        const auto wahl = wahlWert(feld);
        if (!wahl) return;
        feld.setze(element, *wahl);
        geaendert.emplace_back(feld.option);
    };
    // Passes over rows not marked for the command line and follows the order of the table. Walls
    // and openings use this; rooms and symbols pick their rows by name, so the mark is not
    // consulted for them.
    const auto zahlFelder = [&](auto& element, const auto& tabelle) {
        for (const auto& feld : tabelle)
            if (feld.befehlszeile) feldSetzen(element, feld);
    };
    // An unreadable point is refused by name: passed over, a typo would answer success without its change.
    const auto punktOption = [&](const std::string& name) -> std::optional<CADPoint> {
        const auto text = wert(name);
        // An empty result means just one thing to the caller: the option was not given. Bad input
        // ends in a refusal below, with the range test first so that a point beyond the model gets
        // its own message.
        if (!text) return std::nullopt;
        const auto p = punkt(*text);
        if (!p && zahlenJenseits(*text, 2, 2)) ausserhalbDesModells(name, *text);
        if (!p) ablehnen("--" + name + " ist unlesbar: '" + *text + "' (x,y in mm)");
        return p;
    };

    // Filled by the branch that matches, because the hint lists the fields of that kind.
    std::string keinFeld;
    if (auto gefunden = cad::CADDokumentOperationen::finde<cad::Wand>(dokument, datei.id)) {
        cad::Wand& wand = *gefunden;
        const auto von = punktOption("von");
        // Each end can be moved alone; the other keeps its place. The axis is judged only in
        // ersetze below, so moving both ends is not refused for a state halfway through.
        if (von) {
            wand.achseStart = *von;
            geaendert.push_back("von");
        }
        const auto bis = punktOption("bis");
        if (bis) {
            wand.achseEnde = *bis;
            geaendert.push_back("bis");
        }
        zahlFelder(wand, cad::wandZahlFelder());
        if (const auto material = wert("material")) {
            wand.material = *material;
            geaendert.push_back("material");
        }
        if (const auto g = geschossWahl(dokument)) {
            wand.geschossId = g->id;
            geaendert.push_back("geschoss");
        }
        if (wert("basis")) {
            const double basis = millimeter("basis", 0);
            // Zero is stored as no offset: --basis 0 clears the field, --basis 500 stores 500. The
            // message below reads the empty field as 0 again.
            wand.basisVersatz = basis == 0 ? std::nullopt : std::optional<double>(basis);
            geaendert.push_back("basis");
        }
        // The change door asks the wall's rules: the axis, then the lower edge below the top (a given
        // lower edge against the height of this call, a new height against the edge kept).
        if (const auto grund = ops::ersetze(dokument, wand, aendern).grund) {
            // The cases carry no break because ablehnen throws; if it ever returned, one refusal
            // would run into the next.
            switch (*grund) {
            case ops::CADAenderGrund::achseIstPunkt:
                ablehnen("Achse ist ein Punkt — von und bis müssen verschieden sein");
            case ops::CADAenderGrund::achseZuKurz:
                ablehnen(achseZuKurz());
            default:
                // The lower edge is not below the top, and the option given decides who is blamed.
                // --basis 3000 on a wall 2500 high names --basis and the top at 2500; --hoehe 400
                // on a wall with its lower edge at 500 names --hoehe and the edge at 500. With
                // both given, --basis is named.
                if (wert("basis"))
                    ablehnen("--basis muss unter der Oberkante (" + ganz(wand.hoehe) + " mm) liegen");
                ablehnen("--hoehe muss über der Unterkante (" + ganz(wand.basisVersatz.value_or(0)) +
                         " mm) liegen");
            }
        }
        fremdPruefen("wand", fremdWand);
        keinFeld = "Kein Feld übergeben — nichts zu ändern (Wand: --von/--bis/--dicke/--hoehe/--material)";
    } else if (auto gefunden = cad::CADDokumentOperationen::finde<cad::Oeffnung>(dokument, datei.id)) {
        cad::Oeffnung& o = *gefunden;
        if (const auto text = wert("abstand")) {
            const auto z = zahl(*text);
            // Read by hand instead of through millimeter, so a number beyond the model gets the
            // same message as an unreadable one.
            if (!z || !imModell(*z)) ablehnen("--abstand ist unlesbar (Millimeter)");
            ops::setzeAbstand(o, *z);
            geaendert.push_back("abstand");
        }
        // Position and size are all set before the opening is checked against its wall, so a call
        // that moves and narrows it is judged by the final result.
        zahlFelder(o, cad::oeffnungZahlFelder());
        for (const auto& feld : cad::oeffnungWahlFelder())
            wahlSetzen(o, feld);
        // Whatever moved, the change door keeps the opening in its wall and a roof window on its roof.
        if (const auto grund = ops::ersetze(dokument, o, aendern).grund) {
            // This reason concerns roof windows, so dachOeffnung can be read here. The call must
            // not come back: the lines after it read wandId, which belongs to openings in a wall.
            if (*grund == ops::CADAenderGrund::ausserhalbDachflaeche)
                ausserhalbDerDachflaeche(*cad::dach(dokument, o.dachOeffnung->dachId), o.dachOeffnung->u,
                                         o.dachOeffnung->w);
            // Any reason other than the roof one is treated as an opening that leaves its wall.
            // The limits for the message are worked out from the position and width just refused.
            ausDerWand(ops::oeffnungsKanten(*dokument.wand(*o.wandId), o.abstandAufAchse, o.breite),
                       o.abstandAufAchse, o.breite);
        }
        fremdPruefen("oeffnung", fremdOeffnung);
        keinFeld =
            "Kein Feld übergeben — nichts zu ändern (Öffnung: --abstand/--breite/--hoehe/--bruestung/--art)";
    } else if (auto gefunden = cad::CADDokumentOperationen::finde<cad::Raum>(dokument, datei.id)) {
        cad::Raum& r = *gefunden;
        // The room's fields in the order its answer names them.
        const auto raumTexte = cad::raumTextFelder();
        const auto raumFelder = cad::raumZahlFelder();
        textSetzen(r, cad::textFeldMit(raumTexte, "name"));
        textSetzen(r, cad::textFeldMit(raumTexte, "nummer"));
        feldSetzen(r, cad::zahlFeldMit(raumFelder, "fussboden"));
        if (const auto g = geschossWahl(dokument)) {
            r.geschossId = g->id;
            geaendert.push_back("geschoss");
        }
        if (const auto text = wert("umriss")) {
            std::vector<CADPoint> punkte;
            bool lesbar = true;
            const std::string_view t = *text;
            std::size_t start = 0;
            // The bound includes the end of the text, so a closing semicolon leads to one more
            // pass with an empty piece. Empty pieces are skipped: "0,0;4000,0;;4000,3000;" gives
            // three points. An empty text gives none and falls to the count below.
            while (start <= t.size()) {
                const std::size_t ende = t.find(';', start);
                const std::size_t bis = ende == std::string_view::npos ? t.size() : ende;
                if (bis > start) {
                    if (const auto p = punkt(t.substr(start, bis - start))) {
                        punkte.push_back(*p);
                    } else {
                        // Only noted here; the loop runs on, and the message is chosen afterwards
                        // from the whole text.
                        lesbar = false;
                    }
                }
                if (ende == std::string_view::npos) break;
                start = ende + 1;
            }
            // Asked before the general refusal, which would otherwise call a point beyond the
            // model unreadable.
            if (!lesbar && punkteJenseits(*text)) ausserhalbDesModells("umriss", *text);
            if (!lesbar || punkte.size() < 3)
                ablehnen("--umriss ist unlesbar oder hat weniger als drei Punkte");
            if (const auto fehler = umrissFehler(punkte, "umriss")) ablehnen(*fehler);
            // The holes are not part of this option and stay as they are, so each one has to fit
            // the new outline. This must come before the move below, which empties punkte.
            for (const auto& loch : r.loecher)
                if (lochFehler(loch, punkte)) ablehnen("--umriss lässt ein Loch des Raums draußen");
            r.umriss = std::move(punkte);
            geaendert.push_back("umriss");
        }
        feldSetzen(r, cad::zahlFeldMit(raumFelder, "lichte-hoehe"));
        wahlSetzen(r, cad::wahlFeldMit(cad::raumWahlFelder(), "ermittlung"));
        textSetzen(r, cad::textFeldMit(raumTexte, "nutzung"));
        textSetzen(r, cad::textFeldMit(raumTexte, "bodenbelag"));
        if (const auto gefaelle = wert("gefaelle")) {
            const std::string klein = kleinGetrimmt(*gefaelle);
            // Either word removes the slope. Any other text goes to gefaelleWert as it was typed,
            // not in the lowered form. Both ways count as a change, even if the room had no slope
            // before.
            if (klein == "keins" || klein == "eben") {
                r.gefaelle.reset();
            } else {
                r.gefaelle = gefaelleWert(*gefaelle);
            }
            geaendert.push_back("gefaelle");
        }
        ops::ersetze(dokument, r, aendern);
        fremdPruefen("raum", fremdRaum);
        keinFeld = "Kein Feld übergeben — nichts zu ändern (Raum: "
                   "--name/--nummer/--umriss/--lichte-hoehe/--ermittlung/--nutzung/--bodenbelag/--gefaelle)";
    } else if (auto gefunden = cad::CADDokumentOperationen::finde<cad::CADSymbol>(dokument, datei.id)) {
        cad::CADSymbol& s = *gefunden;
        if (const auto g = geschossWahl(dokument)) {
            s.geschossId = g->id;
            geaendert.push_back("geschoss");
        }
        const auto& katalogId = cad::textFeldMit(cad::symbolTextFelder(), "symbol-id");
        // An id outside the catalogue would leave a symbol that draws as nothing.
        if (const auto symbolId = wert(katalogId.option)) katalogSymbolPruefen(katalogId.option, *symbolId);
        textSetzen(s, katalogId);
        feldSetzen(s, cad::zahlFeldMit(cad::symbolZahlFelder(), "drehung"));
        ops::ersetze(dokument, s, aendern);
        fremdPruefen("symbol", fremdSymbol);
        keinFeld = "Kein Feld übergeben — nichts zu ändern (Symbol: --symbol-id/--drehung)";
    } else {
        // Throws, so the code below runs only after one of the branches has matched and set
        // keinFeld.
        ablehnen("Kein Bauteil mit ID " + datei.idText + " — `bauteile <pfad>` listet die IDs");
    }
    // Comes after the branches, so a call whose only field belongs to another kind is told that
    // the option does not fit, not that no field was given.
    if (geaendert.empty()) ablehnen(keinFeld);
    return sichereUndAntworte(datei, wort, "Bauteil " + datei.idText + " geändert: " + verbunden(geaendert));
}

// Asks for each kind in turn and deletes in the first branch that matches, then saves once at the
// end. Only the message differs between the branches; an unknown id is refused with nothing
// deleted and nothing saved.
Antwort Runner::bauteilLoeschen() {
    const std::string wort = "bauteil-loeschen";
    BauteilDatei datei = oeffneBauteilDatei(*this, wort, "--id <uuid>", "gelöscht");
    CADDocument& dokument = datei.sitzung.dokument();
    const UUID id = datei.id;
    const std::string& idText = datei.idText;
    std::string meldung;

    using Art = cad::CADAuswahl::Art;
    // The command line keeps a deleted roof's gables.
    const cad::CADLoeschRegeln regeln{.giebelMitloeschen = false};
    // Returns what went along with the element. Walls and roofs put those numbers into the
    // message; the other kinds drop the result.
    const auto loesche = [&](Art art) {
        return cad::CADDokumentOperationen::loesche(dokument, {art, id}, regeln);
    };
    if (cad::CADElementArten::existiert(dokument, cad::CADAuswahl::wand(id))) {
        // The number has to come from the deletion itself, since the openings are gone afterwards.
        // With two, the message ends in "— 2 Öffnung(en) der Wand mitgelöscht"; with none, nothing
        // is added.
        const std::size_t n = loesche(Art::wand).oeffnungen;
        meldung = "Wand " + idText + " gelöscht";
        if (n > 0) meldung += " — " + std::to_string(n) + " Öffnung(en) der Wand mitgelöscht";
    } else if (cad::CADElementArten::existiert(dokument, cad::CADAuswahl::oeffnung(id))) {
        loesche(Art::oeffnung);
        meldung = "Öffnung " + idText + " gelöscht";
    } else if (cad::CADElementArten::existiert(dokument, cad::CADAuswahl::raum(id))) {
        loesche(Art::raum);
        meldung = "Raum " + idText + " gelöscht";
    } else if (cad::CADElementArten::existiert(dokument, cad::CADAuswahl::symbol(id))) {
        loesche(Art::symbol);
        meldung = "Symbol " + idText + " gelöscht";
    } else if (cad::CADElementArten::existiert(dokument, cad::CADAuswahl::dach(id))) {
        const cad::CADLoeschFolgen folgen = loesche(Art::dach);
        const std::size_t n = folgen.oeffnungen, m = folgen.gauben;
        meldung = "Dach " + idText + " gelöscht";
        if (n > 0) meldung += " — " + std::to_string(n) + " Dachflächenfenster";
        if (m > 0) meldung += " — " + std::to_string(m) + " Gaube(n)";
        // The closing word is added once for both parts: two windows and one dormer give "— 2
        // Dachflächenfenster — 1 Gaube(n) mitgelöscht". A roof with neither ends at "gelöscht".
        if (n + m >= 1) meldung += " mitgelöscht";
    } else if (cad::CADDokumentOperationen::loescheGaube(dokument, id)) {
        // Dormers have no separate existence test: the condition itself deletes and reports
        // whether it found one. It therefore stands last, after the tests that only look.
        meldung = "Gaube " + idText + " gelöscht";
    } else {
        ablehnen("Kein Bauteil mit ID " + idText + " — `bauteile <pfad>` listet die IDs");
    }
    return sichereUndAntworte(datei, wort, std::move(meldung));
}

} // namespace kelvo::cli
