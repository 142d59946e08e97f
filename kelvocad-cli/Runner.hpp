// The command-line runner: one object per process holding the arguments, the option readers, the
// command handlers and the creation cores. Its members are defined by topic across the Runner*.cpp
// files; this header is their table of contents.
#pragma once

#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/operations/CADWahlFeld.hpp"
#include "KelvoCAD/operations/CADZahlFeld.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "kelvocad-cli/Antwort.hpp"
#include "kelvocad-cli/DokumentSitzung.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::cad {
struct CADDach;
}
namespace kelvo::cad::CADDokumentOperationen {
struct CADOeffnungsKanten;
}

namespace kelvo::cli {

class Runner {
public:
    // `argumente` are the process arguments without the program path; `anschluesse` the backends the
    // program wired (main.cpp).
    explicit Runner(std::vector<std::string> argumente, Anschluesse anschluesse);
    static Runner ausProzess(int argc, char** argv);

    // Runs the one command and returns its answer; every refusal on the way becomes the answer.
    // Printing it (and ending the process) is left to `schreibe`.
    Antwort run();

    std::vector<std::string> argumente;
    Anschluesse anschluesse;
    std::string befehl;
    std::vector<std::string> rest;
    // Prefix of every refusal text; names the line while a batch runs, empty otherwise.
    std::string fehlerKontext;

    // ---- Answers (RunnerAntworten.cpp) ----
    // End the run with ok false; `meldung` is fehlerKontext + text; befehl the run's command word
    // unless named.
    [[noreturn]] void ablehnen(std::string_view text) const;
    [[noreturn]] void ablehnen(std::string_view text, std::string alsBefehl) const;
    // The refusal of a command whose handler is not part of this build.
    Antwort nichtVerfuegbar(const std::string& wort) const;
    static Antwort keinBefehl(std::string_view kontext = {});
    Antwort unbekannterBefehl(const std::string& wort) const;

    // ---- Option readers and document choices (RunnerOptionen.cpp) ----
    // The number rule: the whole token a decimal number (sign, digits, one point, exponent), C locale,
    // no overflow or underflow to infinity, zero or a subnormal number; so the result is always finite
    // and normal or 0. Hexadecimal forms and the words for infinity and not-a-number are no numbers.
    static std::optional<double> zahl(std::string_view text);
    // Whether the C library's conversion would read the whole token as a number, the forms `zahl`
    // refuses included (hexadecimal, infinity, not-a-number, overflow and underflow).
    static bool zahlForm(std::string_view text);
    // Lengths and coordinates the model takes: finite and within the model's one limit, which the
    // editing controller applies too.
    static constexpr double modellGrenzeMm = cad::CADModellGrenze::mm;
    static bool imModell(double mm);
    // Measures that must be greater than 0 are at least the model's smallest measure.
    static bool positiv(double mm);
    // Text of the smallest measure for refusals ("0,001 mm").
    static std::string kleinstesMassText();
    // The refusal of a wall whose axis is shorter than the smallest measure but not a point.
    static std::string achseZuKurz();
    // Whole measure for texts: cut toward zero, decimal digits, exact for any finite value.
    static std::string ganz(double wert);

    std::optional<std::string> stellung() const;
    std::optional<std::string> wert(std::string_view name) const;
    std::vector<std::string> werte(std::string_view name) const;
    // A switch without value: present anywhere among the arguments.
    bool schalter(std::string_view name) const;
    // Every option name the command has asked for so far, given or not: the readers note them, so a
    // test can hold each usage line against what its command really reads.
    mutable std::set<std::string, std::less<>> gefragt;
    // Absent: standard. Present: a number within the model, else a refusal naming the option.
    double millimeter(std::string_view name, double standard) const;
    std::optional<double> optionalMillimeter(std::string_view name) const;
    // A measure that must be greater than 0: `millimeter`, then a value not greater than 0 is refused
    // with `nichtPositiv` (the command's own text) and one below the smallest measure with the text
    // that names it, so 1e-7 is never taken for a wall, a storey or an opening.
    double positiveMillimeter(std::string_view name, double standard, std::string_view nichtPositiv) const;
    // The second half of that check for a value already read from option `name`: above 0 but below
    // the smallest measure refuses; anything else is left to the caller.
    void kleinstesMassPruefen(std::string_view name, double wert) const;
    // Angles stored as given (no reduction to a turn) must still turn a sheet or a symbol: finite and
    // within ±winkelGrenzeGrad, so the stored degrees still name the direction typed.
    static constexpr double winkelGrenzeGrad = cad::winkelGrenzeGrad;
    // Absent: standard. Present: a number of degrees within that range; `keineZahl` is the command's
    // refusal of a value that is no number, the range has a text of its own.
    double winkelWert(std::string_view name, double standard, const std::string& keineZahl) const;
    std::optional<int64_t> optionalGanzzahl(std::string_view name) const;
    double nordwinkelWert() const;
    cad::FlaechenErmittlung ermittlungWert() const;
    // yyyy-MM-dd and a day of the calendar (years 0001 to 9999, leap years counted); refused otherwise:
    // records, stages and plans are sorted and coloured by these dates, and a 2024-13-45 would pass
    // for a day that never comes.
    std::optional<std::string> datumOption(std::string_view name, const std::string& alsBefehl) const;
    static bool istDatum(std::string_view text);
    // --status of the room records: absent gives none (each command applies its default).
    std::optional<cad::CADAktenStatus> aktenStatusWert() const;
    bool aufschlagInnen(std::string_view text) const;
    // The choice of a choice field (operations/CADWahlFeld.hpp) a word names; any other word is refused
    // in the field's words, as the command the field names.
    template <typename R>
    std::size_t wahlAusWort(const cad::CADWahlFeld<R>& feld, std::string_view wort) const {
        if (const auto i = cad::wahlFuerWort(feld.wahlen, wort)) return *i;
        const std::string text = cad::wahlAblehnungsText(feld, wort);
        if (feld.ablehnungsBefehl.empty()) ablehnen(text);
        ablehnen(text, std::string(feld.ablehnungsBefehl));
    }
    // The same for the field's option; none when it is not given.
    template <typename R> std::optional<std::size_t> wahlWert(const cad::CADWahlFeld<R>& feld) const {
        const auto w = wert(feld.option);
        if (!w) return std::nullopt;
        return wahlAusWort(feld, *w);
    }
    // "x,y" with finite numbers; none otherwise (each caller refuses in its own words).
    static std::optional<cad::CADPoint> punkt(std::string_view text);
    // A value whose `mindestens` to `hoechstens` comma pieces all read by the number rule while one of
    // them lies beyond the model: out of range, not unreadable, so it is refused as such.
    static bool zahlenJenseits(std::string_view text, std::size_t mindestens, std::size_t hoechstens);
    // The same for points "x,y" separated by ";" (empty pieces skipped): every one reads, one lies beyond.
    static bool punkteJenseits(std::string_view text);
    // "--name liegt außerhalb des Modells: 'wert' (höchstens … mm)".
    [[noreturn]] void ausserhalbDesModells(std::string_view name, std::string_view wert) const;

    std::optional<cad::Geschoss> geschossWahl(const cad::CADDocument& dokument) const;
    // Adds the storey "EG" and the layer "grundriss" when the document has none; the ids of the first.
    std::pair<UUID, UUID> geschossUndEbeneSicher(cad::CADDocument& dokument) const;
    struct Ziel {
        cad::Geschoss geschoss;
        UUID ebene;
    };
    Ziel zielGeschoss(cad::CADDocument& dokument) const;
    std::optional<cad::Raum> raumWahl(const cad::CADDocument& dokument) const;

    // A path argument as the program shows and opens it: relative to the current folder, absolute.
    static std::filesystem::path dateiURL(std::string_view pfad);
    static std::string pfadText(const std::filesystem::path& url);
    // The document at the path for reading; refuses a missing or unreadable file with `alsBefehl`.
    cad::CADDocument lade(const std::filesystem::path& url, const std::string& alsBefehl) const;
    // The same with what opening left out, for `ladeHinweis`.
    cad::CADGeoeffnetesDokument oeffne(const std::filesystem::path& url, const std::string& alsBefehl) const;
    // Appended to the message of a command that opened the document: the entries opening skipped
    // (list, index, reason; a save writes them back unchanged) and the entries left out for unsafe
    // names. Empty when nothing was left out.
    static std::string ladeHinweis(const cad::CADGeoeffnetesDokument& geoeffnet);
    // What opening left out for values beyond the model's limit, as the answer's hint; empty when nothing.
    static std::string grenzHinweis(const std::map<std::string, std::size_t>& jenseits);
    // The hints of the documents this run opened, appended to its answer when it succeeds.
    mutable std::string oeffnungsHinweise;
    // The textual description of a store, container or lock error; a lock refusal names the holder
    // when the lock file told it. The program's own errors are named by their German sentence, not by
    // their case name: every answer speaks German sentences, and a bare case name says a user nothing.
    static std::string fehlerText(const std::exception& fehler);
    // The live holder whose lock this run waited for in vain.
    static std::optional<KelvoError::Holder>& sperrInhaber();
    // The documents this command may write: its positional document (whatever the file is called)
    // unless it only reads or imports from it, and a ".qvcad" target; `run` holds their locks for the
    // whole command.
    std::vector<std::filesystem::path> zuSicherndeDokumente() const;
    // The file a save of the document at `url` writes, fixed when `run` locked it; fixed now for one it
    // did not lock. A session reads and writes that file, whatever a link names meanwhile.
    platform::AtomicFile::Pinned festesZiel(const std::filesystem::path& url) const;

    // ---- Commands neu, lesen and the usage (RunnerDokument.cpp, Befehlstabelle.cpp) ----
    Antwort neu();
    Antwort lesen();
    Antwort hilfe() const;
    // Written from the entries of the command table (Befehlstabelle.hpp).
    static const std::string& nutzungstext();
    static std::span<const std::string_view> nutzungszeilen();

    // Refuses the first argument of `rest` that the command's usage entries do not state (unknown,
    // repeated, valueless, a path too many), before anything is read or written; a word without usage
    // entry is left to the dispatcher. Runs for every command and every batch line.
    void optionenPruefen() const;
    // Refuses, before anything is opened, a file the command reads that is no regular file and a file
    // it writes that is one it reads or an existing document a file of another kind would replace.
    void dateienPruefen() const;

    // ---- Creation frame and cores (RunnerAnlage.cpp) ----
    struct Anlage {
        std::string meldung;
        std::string id;
        std::optional<std::string> geschoss;
        std::optional<double> hoehe;
        std::optional<std::string> hoeheQuelle;
        std::optional<double> bruestung;
        std::optional<std::string> bruestungQuelle;
    };
    using Kern = Anlage (Runner::*)(cad::CADDocument&);

    // Loads the document once, runs the core, saves once and answers; any refusal leaves the file
    // as it was.
    Antwort anlegenMitDatei(const std::string& alsBefehl, Kern kern);
    Anlage geschossAnlegenKern(cad::CADDocument& dokument);
    Anlage geschossAendernKern(cad::CADDocument& dokument);
    Anlage wandAnlegenKern(cad::CADDocument& dokument);
    Anlage raumAnlegenKern(cad::CADDocument& dokument);
    cad::CADGefaelle gefaelleWert(std::string_view text) const;
    static std::optional<double> haeufigsteWanddicke(const cad::CADDocument& dokument);
    // The core of a creation command word in this build; null for a word without one here.
    static Kern kernFuer(std::string_view wort);

    // ---- Symbol core (RunnerVorlage.cpp) ----
    Anlage symbolAnlegenKern(cad::CADDocument& dokument);
    // A symbol stores only its catalogue id: an id outside the catalogue would draw nothing.
    void katalogSymbolPruefen(std::string_view option, const std::string& id) const;

    // ---- Opening and roof-window cores (RunnerOeffnung.cpp) ----
    Anlage oeffnungAnlegenKern(cad::CADDocument& dokument);
    // `dachRoh` is the unchecked text of --dach.
    Anlage dachfensterAnlegenKern(cad::CADDocument& dokument, const std::string& dachRoh);
    // dachfenster-anlegen: reads --dach itself and refuses it missing, then the roof-window core.
    Anlage dachfensterRahmenKern(cad::CADDocument& dokument);
    // The refusal of a roof position off the roof's surface (roof windows and dormers alike).
    [[noreturn]] void ausserhalbDerDachflaeche(const cad::CADDach& dach, double u, double w) const;
    // The refusal of an opening whose edges leave its wall's axis (creating and changing alike).
    [[noreturn]] void ausDerWand(const cad::CADDokumentOperationen::CADOeffnungsKanten& kanten,
                                 double abstand, double breite) const;
    // The first 8 characters of the upper-case UUID text.
    static std::string kurzId(const UUID& id);

    // ---- Roof, dormer and gable cores (RunnerDach.cpp) ----
    Anlage dachAnlegenKern(cad::CADDocument& dokument);
    Anlage gaubeAnlegenKern(cad::CADDocument& dokument);
    Anlage gaubeAendernKern(cad::CADDocument& dokument);
    Anlage giebelAnlegenKern(cad::CADDocument& dokument);
    // The roof named by --dach; refuses a missing option, a text that is no UUID and an unknown roof alike.
    cad::CADDach dachAusOption(const cad::CADDocument& dokument) const;

    // ---- Element change and deletion (RunnerBauteil.cpp) ----
    // One load, the change or removal in the document value, one save; every refusal leaves the file.
    Antwort bauteilAendern();
    Antwort bauteilLoeschen();

    // ---- Batch input (RunnerStapel.cpp) ----
    Antwort stapel();
    // The option arguments of one batch line.
    std::vector<std::string> argumenteAus(const json::JSONObject& objekt,
                                          const std::map<std::string, std::string>& refs) const;
    // One JSON value as one argument text; none for null, objects and the like.
    std::optional<std::string> text(const json::JSONValue& wert,
                                    const std::map<std::string, std::string>& refs) const;

private:
    Antwort dispatch();

    // zuSicherndeDokumente as `run` locked them.
    std::map<std::filesystem::path, platform::AtomicFile::Pinned> ziele_;
};

} // namespace kelvo::cli
