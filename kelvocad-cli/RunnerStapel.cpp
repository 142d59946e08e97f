// Batch input: many creation commands from a JSON Lines file on one loaded document, saved once, all
// or nothing.
#include "kelvocad-cli/DokumentSitzung.hpp"
#include "kelvocad-cli/Runner.hpp"

#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoPlatform/UnicodeText.hpp"
#include "kelvocad-cli/Dateipruefung.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo::cli {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

// Applies a text of JSON objects, one to a line, to one open document and saves it after the last
// line. liesEingabe brings the whole input into memory before the document is opened; stapel then
// walks it line by line, argumenteAus and text turn the fields into command-line words, and these
// replace the runner's rest so that the command's own kern reads them as if typed. The runner's
// befehl, gefragt and fehlerKontext are likewise lent to the current line and set back before
// saving. An id made on one line can be used by later ones through its ref.
constexpr std::string_view stapelListe = "geschoss-anlegen · geschoss-aendern · wand-anlegen · "
                                         "oeffnung-anlegen · raum-anlegen · symbol-anlegen";

// The batch commands, in the order a line's word is compared with them.
constexpr std::string_view stapelBefehle[] = {"geschoss-anlegen", "geschoss-aendern", "wand-anlegen",
                                              "oeffnung-anlegen", "raum-anlegen",     "symbol-anlegen"};

constexpr std::size_t hoechstensBytes = std::size_t{256} << 20;
// Measured on the raw line, before blanks are trimmed or a comment is recognised, so an overlong
// comment line is refused too.
constexpr std::size_t hoechstensZeile = std::size_t{1} << 20;

struct Eingabe {
    std::optional<std::string> text;
    std::string fehler; // why there is no text
};

// Reads at most `hoechstensBytes` and one more, so an oversized input is told apart from a full one.
bool liesBegrenzt(int fd, std::string& text) {
    char puffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(puffer, static_cast<std::size_t>(n));
        // Stops after the block that crosses the limit, so text may exceed it by up to one buffer
        // of 65536 bytes. The result is still true: the caller has to compare the size itself.
        if (text.size() > hoechstensBytes) return true;
    }
}

// A regular file, or standard input for "-"; never a folder, device or FIFO, which would read nothing,
// without end or block for ever.
Eingabe liesEingabe(const std::string& pfad) {
    Eingabe e;
    std::string text;
    if (pfad == "-") {
        if (!liesBegrenzt(STDIN_FILENO, text)) return {std::nullopt, "Eingabe nicht lesbar: " + pfad};
    } else {
        if (auto abgelehnt = Dateipruefung::keineRegulaereDatei(pfad))
            return {std::nullopt, std::move(*abgelehnt)};
        // O_NONBLOCK keeps the open itself from waiting for a writer should the path have become a
        // FIFO since the check above.
        const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return {std::nullopt, "Eingabe nicht lesbar: " + pfad};
        // Checked again on the open file: the path may have been swapped since.
        struct stat info {};
        const bool regulaer = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
        // The && keeps anything but a regular file from being read, and both results are stored so
        // the descriptor is closed before either refusal returns.
        const bool gelesen = regulaer && liesBegrenzt(fd, text);
        ::close(fd);
        if (!regulaer) return {std::nullopt, Dateipruefung::keineRegulaereDateiText(pfad)};
        if (!gelesen) return {std::nullopt, "Eingabe nicht lesbar: " + pfad};
    }
    if (text.size() > hoechstensBytes) return {std::nullopt, "Eingabe größer als 256 MiB: " + pfad};
    if (!platform::UnicodeText::isValidUTF8(text)) return {std::nullopt, "Eingabe nicht lesbar: " + pfad};
    e.text = std::move(text);
    return e;
}

std::string zahlText(double d) {
    // Integral values below 10^15 as plain integers (-0 as 0); others as the shortest round-trip text.
    const double gerundet = std::round(d); // halves away from zero
    // 2400.0 becomes 2400 and 0.1 stays 0.1, while 1e15 falls to the second path and comes out as
    // 1e+15. Below the limit a double holds whole numbers exactly and the cast fits int64_t.
    if (d == gerundet && std::fabs(d) < 1e15) {
        const auto ganz = static_cast<int64_t>(gerundet);
        return std::to_string(ganz);
    }
    char puffer[64];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, d);
    return std::string(puffer, r.ptr);
}

} // namespace

std::optional<std::string> Runner::text(const JSONValue& wert,
                                        const std::map<std::string, std::string>& refs) const {
    switch (wert.kind()) {
    case JSONValue::Kind::string: {
        const std::string& s = *wert.asString();
        // A leading @ marks a reference to an earlier line's id, with no way to escape it. With w1
        // stored in refs, @w1 yields that line's id.
        if (!s.starts_with("@")) return s;
        const auto gefunden = refs.find(s.substr(1));
        if (gefunden == refs.end()) ablehnen("Rückverweis '" + s + "' unbekannt (ref muss vorher stehen)");
        return gefunden->second;
    }
    case JSONValue::Kind::number: {
        const auto d = wert.asNumber()->parsedDouble();
        if (!d) return std::nullopt;
        return zahlText(*d);
    }
    case JSONValue::Kind::boolean:
        return *wert.boolValue() ? "1" : "0";
    case JSONValue::Kind::array: {
        const JSONArray& liste = *wert.asArray();
        if (liste.empty()) return std::string();
        // The first element decides the separator: [[0,0],[4000,0]] becomes 0,0;4000,0, the inner
        // lists being joined with commas by the recursive call.
        const bool verschachtelt = liste.front().kind() == JSONValue::Kind::array;
        std::string ergebnis;
        bool erstes = true;
        for (const auto& element : liste) {
            const auto t = text(element, refs);
            if (!t) continue;
            if (!erstes) ergebnis += verschachtelt ? ";" : ",";
            ergebnis += *t;
            erstes = false;
        }
        return ergebnis;
    }
    default:
        return std::nullopt;
    }
}

std::vector<std::string> Runner::argumenteAus(const JSONObject& objekt,
                                              const std::map<std::string, std::string>& refs) const {
    std::vector<std::string> namen = objekt.keys();
    // Sorting makes the argument order, and which bad field is refused first, independent of the
    // order in the line.
    std::sort(namen.begin(), namen.end());
    std::vector<std::string> argumente;
    for (const auto& name : namen) {
        if (name == "befehl" || name == "ref") continue;
        const JSONValue& wert = *objekt.get(name);
        std::string option = "--" + name;
        std::replace(option.begin(), option.end(), '_', '-');
        if (name == "loch") {
            const auto* aussen = wert.asArray();
            // Three levels of brackets mean several outlines, and each becomes a --loch option of
            // its own: [[[0,0],[9,0],[9,9]],[[20,0],[29,0],[29,9]]] gives --loch 0,0;9,0;9,9
            // --loch 20,0;29,0;29,9. Two levels are a single outline and take the general path
            // below. The depth is judged by the first entry.
            const bool umrisse = aussen && !aussen->empty() && aussen->front().asArray() &&
                                 !aussen->front().asArray()->empty() &&
                                 aussen->front().asArray()->front().kind() == JSONValue::Kind::array;
            if (umrisse) {
                for (const auto& umriss : *aussen) {
                    const auto t = text(umriss, refs);
                    if (!t) ablehnen("Feld \"loch\" hat keinen lesbaren Wert");
                    argumente.push_back(option);
                    argumente.push_back(*t);
                }
                continue;
            }
        }
        // A switch is present or absent on a command line, so true adds the bare option and false
        // adds nothing. This has to precede text, which would turn the value into 1 or 0.
        if (wert.kind() == JSONValue::Kind::boolean) {
            if (*wert.boolValue()) argumente.push_back(option);
            continue;
        }
        const auto t = text(wert, refs);
        if (!t) ablehnen("Feld \"" + name + "\" hat keinen lesbaren Wert");
        argumente.push_back(option);
        argumente.push_back(*t);
    }
    return argumente;
}

Antwort Runner::stapel() {
    befehl = "stapel";
    const auto pfad = stellung();
    if (!pfad) ablehnen("Dokumentpfad fehlt: stapel <pfad.qvcad> --eingabe <datei.jsonl>");
    const auto eingabe = wert("eingabe");
    if (!eingabe) ablehnen("--eingabe <datei.jsonl> fehlt");
    const auto [inhalt, eingabeFehler] = liesEingabe(*eingabe);
    if (!inhalt) ablehnen(eingabeFehler);
    Sitzungstexte texte;
    texte.oeffnenNenntPfad = true;
    auto sitzung = DokumentSitzung::oeffnen(*this, dateiURL(*pfad), std::move(texte));
    cad::CADDocument& dokument = sitzung.dokument();

    std::vector<StapelZeile> ergebnisse;
    std::map<std::string, std::string> refs;
    // The lines' options are their own commands' readings, not the batch command's.
    const auto stapelGefragt = gefragt;
    const std::string_view text = *inhalt;
    std::size_t start = 0;
    // The loop includes start == size, so an input ending in a newline has one last empty line,
    // which is skipped. Without a final newline, start becomes size + 1 and ends the loop. Blank
    // and comment lines are counted, so the number matches an editor's.
    for (int64_t nummer = 1; start <= text.size(); ++nummer) {
        const std::size_t ende = text.find('\n', start);
        std::string_view zeile =
            text.substr(start, ende == std::string_view::npos ? std::string_view::npos : ende - start);
        start = ende == std::string_view::npos ? text.size() + 1 : ende + 1;
        if (ende != std::string_view::npos && zeile.ends_with('\r')) zeile.remove_suffix(1);
        if (zeile.size() > hoechstensZeile) {
            fehlerKontext = "Zeile " + std::to_string(nummer) + ": ";
            ablehnen("länger als 1 MiB", "stapel");
        }
        zeile = ohneLeerraum(zeile, Leerraum::horizontal);
        if (zeile.empty() || zeile.front() == '#') continue;

        fehlerKontext = "Zeile " + std::to_string(nummer) + ": ";
        std::optional<JSONValue> wert;
        try {
            // Strict, so a repeated field stays visible instead of the last one silently winning.
            wert = JSONValue::parse(zeile, json::JSONParseLimits{.strict = true});
        } catch (const std::exception&) {
        }
        if (!wert || !wert->asObject()) ablehnen("kein JSON-Objekt", "stapel");
        const JSONObject& objekt = *wert->asObject();
        {
            auto namen = objekt.keys().strings();
            std::sort(namen.begin(), namen.end());
            if (const auto doppelt = std::adjacent_find(namen.begin(), namen.end()); doppelt != namen.end())
                ablehnen("Feld \"" + *doppelt + "\" steht doppelt in der Zeile", "stapel");
        }
        const JSONValue* befehlsFeld = objekt.get("befehl");
        if (!befehlsFeld) ablehnen("Feld \"befehl\" fehlt", "stapel");
        // A field that is there but holds no text is named as such; "fehlt" would send the user
        // looking for a field the line has.
        if (!befehlsFeld->asString())
            ablehnen("Feld \"befehl\" ist kein Text (ein Befehlswort in \"…\")", "stapel");
        const std::string wort = *befehlsFeld->asString();
        befehl = wort;
        rest = argumenteAus(objekt, refs);
        if (std::find(std::begin(stapelBefehle), std::end(stapelBefehle), wort) == std::end(stapelBefehle))
            ablehnen("Befehl '" + wort + "' im Stapel nicht erlaubt (" + std::string(stapelListe) + ")",
                     "stapel");
        const Kern kern = kernFuer(wort);
        if (!kern) throw AntwortErgeht(nichtVerfuegbar(wort));
        optionenPruefen();
        // All lines work on the same document in memory, so a wall can stand on a storey created
        // further up in the input.
        const Anlage anlage = (this->*kern)(dokument);

        StapelZeile z(nummer, wort, anlage.id, std::nullopt, anlage.meldung);
        if (const JSONValue* ref = objekt.get("ref"); ref && ref->asString()) {
            const std::string& name = *ref->asString();
            if (refs.contains(name)) ablehnen("ref '" + name + "' doppelt vergeben", "stapel");
            // Entered after the command has run, so a line cannot refer to its own ref. A ref used
            // twice is refused above, although the command has then already changed the document:
            // nothing has been saved at that point, so the change is lost with it.
            refs[name] = anlage.id;
            z.ref = name;
        }
        ergebnisse.push_back(std::move(z));
    }

    // Cleared so that a refusal while saving is not blamed on the last line.
    fehlerKontext.clear();
    befehl = "stapel";
    gefragt = stapelGefragt;
    // The one save: a refusal in any line leaves before it, and the file keeps its former state.
    sitzung.sichern();
    Antwort a{true, "stapel"};
    a.meldung = std::to_string(ergebnisse.size()) + " Befehl(e) ausgeführt, einmal gesichert";
    a.dokument = pfadText(sitzung.url());
    a.zaehlung = Zaehlung::von(dokument);
    a.ergebnisse = std::move(ergebnisse);
    return a;
}

} // namespace kelvo::cli
