// Option readers, document choices and loading for read-only commands.
#include "kelvocad-cli/DokumentSitzung.hpp"
#include "kelvocad-cli/Runner.hpp"

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoInteropKit/KelvoInteropLocalization.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"

#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/operations/CADWahlFeld.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/store/CADStoreError.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <system_error>
#include <typeinfo>

namespace kelvo::cli {

namespace fs = std::filesystem;
using cad::CADDocument;
using cad::CADPoint;

namespace {

// Created once on first use and kept for the life of the process. Converting with this locale
// makes the decimal sign a point whatever locale the process runs in; under a German one the plain
// conversion would stop at the point of "1.5".
locale_t cLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// These are the characters the C conversion skips at the start by itself. The callers test for
// them first, because " 5" would otherwise be taken as a number.
bool istLeerzeichenStart(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Empty pieces are dropped, so "1,2," and "1,,2" both give two pieces, and a count of pieces says
// nothing about doubled separators. The pieces are views into the given text, which has to outlive
// them.
std::vector<std::string_view> teile(std::string_view text, char trenner) {
    std::vector<std::string_view> stuecke;
    std::size_t start = 0;
    // The start may equal the length after a trailing separator. The search then finds nothing,
    // the piece is empty and the loop ends.
    while (start <= text.size()) {
        const std::size_t ende = text.find(trenner, start);
        const std::size_t bis = ende == std::string_view::npos ? text.size() : ende;
        if (bis > start) stuecke.push_back(text.substr(start, bis - start));
        if (ende == std::string_view::npos) break;
        start = ende + 1;
    }
    return stuecke;
}

// Sign, digits with at most one decimal point, optional exponent: no hexadecimal form and no words,
// which the C conversion would otherwise accept.
bool dezimal(std::string_view t) {
    std::size_t i = 0;
    // Moves the shared position past a run of digits and returns how many there were, so each
    // caller can tell "none" from "some".
    const auto ziffern = [&] {
        const std::size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // Digits before and after the point are counted together: "5." and ".5" pass, while a lone "."
    // or a bare sign has a count of 0 and fails.
    std::size_t n = ziffern();
    if (i < t.size() && t[i] == '.') {
        ++i;
        n += ziffern();
    }
    if (n == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (ziffern() == 0) return false;
    }
    return i == t.size();
}

} // namespace

// First checks the form, then converts, then sorts out results that a double cannot hold properly.
// An empty result covers all of these cases, so callers word one refusal for them. Whether the
// number lies within the model is a separate check.
std::optional<double> Runner::zahl(std::string_view text) {
    if (text.empty() || istLeerzeichenStart(text.front()) || !dezimal(text)) return std::nullopt;
    const std::string t(text); // an embedded NUL stops the conversion early and so fails below
    char* ende = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a leftover value
    // from an earlier call would be mistaken for one here.
    errno = 0;
    const double v = strtod_l(t.c_str(), &ende, cLocale());
    if (ende != t.c_str() + t.size()) return std::nullopt;
    // ERANGE alone is not enough to refuse: what matters is that the value was lost, to infinity
    // as with "1e400" or to zero as with "1e-400". A plain "0" sets no error and stays valid.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return std::nullopt;
    // A subnormal result has lost its precision and passes every "greater than 0" as almost nothing.
    if (std::fpclassify(v) == FP_SUBNORMAL) return std::nullopt;
    return v;
}

// Looser than zahl: anything the C conversion consumes completely counts, including "0x10", "inf"
// or "1e400". A true result therefore does not promise that zahl returns a value for the same
// text.
bool Runner::zahlForm(std::string_view text) {
    if (text.empty() || istLeerzeichenStart(text.front())) return false;
    const std::string t(text);
    char* ende = nullptr;
    strtod_l(t.c_str(), &ende, cLocale());
    return ende == t.c_str() + t.size();
}

bool Runner::imModell(double mm) {
    return cad::CADModellGrenze::imModell(mm);
}

bool Runner::positiv(double mm) {
    return cad::CADModellGrenze::positiv(mm);
}

// Only the wording for refusals. The comparison itself is made by positiv, so the two have to be
// kept in step.
std::string Runner::kleinstesMassText() {
    return "0,001 mm";
}

std::string Runner::achseZuKurz() {
    return "Achse kürzer als das kleinste Maß des Modells (" + kleinstesMassText() +
           ") — von und bis liegen zu nah beieinander";
}

// Cuts off the fraction instead of rounding: 2499.9 gives "2499" and -0.5 gives "0". This suits
// messages, but two values that differ only in their fraction look alike.
std::string Runner::ganz(double wert) {
    if (std::isnan(wert)) return "nan";
    if (std::isinf(wert)) return wert < 0 ? "-inf" : "inf";
    double t = std::trunc(wert);
    if (t == 0) t = 0; // no "-0"
    // The fixed form writes out every digit. The largest double has 309 of them, plus a sign, so a
    // buffer of 64 as used elsewhere would be too small here.
    char puffer[400];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, t, std::chars_format::fixed, 0);
    return std::string(puffer, r.ptr);
}

// Finds the first word that neither starts with "--" nor directly follows one that does. In
// "--ziel a.qvcad plan.json" the second word counts as the value of the option and "plan.json" is
// returned. A switch without a value is treated the same way, so the path belongs before it.
std::optional<std::string> Runner::stellung() const {
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i].starts_with("--")) continue;
        if (i == 0 || !rest[i - 1].starts_with("--")) return rest[i];
    }
    return std::nullopt;
}

// The first occurrence decides, and the word after it is returned as it stands, even if it starts
// with "--". The name is noted in gefragt even when the option is absent, which is why asking has
// an effect although the method is const.
std::optional<std::string> Runner::wert(std::string_view name) const {
    gefragt.emplace(name);
    const std::string option = "--" + std::string(name);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != option) continue;
        if (i + 1 < rest.size()) return rest[i + 1];
        // An option that ends the command line has no value and looks the same to the caller as
        // one that was not given.
        return std::nullopt;
    }
    return std::nullopt;
}

// Collects the value of each occurrence in the order given, where wert stops at the first. An
// occurrence at the very end has no value and adds nothing.
std::vector<std::string> Runner::werte(std::string_view name) const {
    gefragt.emplace(name);
    const std::string option = "--" + std::string(name);
    std::vector<std::string> ergebnis;
    for (std::size_t i = 0; i < rest.size();) {
        if (rest[i] == option && i + 1 < rest.size()) {
            ergebnis.push_back(rest[i + 1]);
            // Skips the value together with its option. Otherwise a value that equals the option
            // text would be read as a further occurrence.
            i += 2;
        } else {
            ++i;
        }
    }
    return ergebnis;
}

// Looks for the word at any position and reads no value, so the place of a switch on the command
// line does not matter.
bool Runner::schalter(std::string_view name) const {
    gefragt.emplace(name);
    const std::string option = "--" + std::string(name);
    return std::find(rest.begin(), rest.end(), option) != rest.end();
}

// The default is returned unchecked. Callers use this to pass -1 and recognise a missing option by
// a value that fails their own test.
double Runner::millimeter(std::string_view name, double standard) const {
    if (auto v = optionalMillimeter(name)) return *v;
    return standard;
}

// An empty result means only that the option is absent or has no value. Text that is no number and
// numbers beyond the model are refused here, so callers need not test a returned value for either.
std::optional<double> Runner::optionalMillimeter(std::string_view name) const {
    const auto w = wert(name);
    if (!w) return std::nullopt;
    const auto z = zahl(*w);
    if (!z) ablehnen("--" + std::string(name) + " ist keine Zahl: '" + *w + "' (Millimeter, z. B. 200)");
    if (!imModell(*z)) ausserhalbDesModells(name, *w);
    return z;
}

void Runner::ausserhalbDesModells(std::string_view name, std::string_view wert) const {
    ablehnen("--" + std::string(name) + " liegt außerhalb des Modells: '" + std::string(wert) +
             "' (höchstens " + ganz(modellGrenzeMm) + " mm)");
}

// True only if the text has the right number of pieces, all of them are numbers and at least one
// lies beyond the model. With two expected, "1e12,0" is true and "1e12,x" is false. False thus
// covers both malformed text and numbers that are all inside, and callers have to tell these apart
// themselves.
bool Runner::zahlenJenseits(std::string_view text, std::size_t mindestens, std::size_t hoechstens) {
    const auto stuecke = teile(text, ',');
    if (stuecke.size() < mindestens || stuecke.size() > hoechstens) return false;
    bool jenseits = false;
    for (const auto s : stuecke) {
        const auto z = zahl(ohneLeerraum(s, Leerraum::horizontal));
        if (!z) return false;
        // The loop goes on after the first number outside, because a later piece may still be
        // malformed and turn the result to false.
        jenseits = jenseits || !imModell(*z);
    }
    return jenseits;
}

// Applies the same question to a list of points separated by semicolons. Since a false from
// zahlenJenseits leaves open whether a piece is malformed, punkt decides that: a piece it accepts
// is an ordinary point, any other makes the whole answer false.
bool Runner::punkteJenseits(std::string_view text) {
    bool jenseits = false;
    for (const auto s : teile(text, ';')) {
        // Blank pieces are passed over, so a space after the last semicolon, as in "0,0; ", does
        // not count as a malformed point.
        if (ohneLeerraum(s, Leerraum::horizontal).empty()) continue;
        if (zahlenJenseits(s, 2, 2))
            jenseits = true;
        else if (!punkt(s))
            return false;
    }
    return jenseits;
}

// Two limits apply in turn: zero and below get the text of the caller, and positive values under
// the smallest measure get the general one. With a default of -1 a missing option also ends in the
// caller's text.
double Runner::positiveMillimeter(std::string_view name, double standard,
                                  std::string_view nichtPositiv) const {
    const double v = millimeter(name, standard);
    if (!(v > 0)) ablehnen(nichtPositiv);
    kleinstesMassPruefen(name, v);
    return v;
}

void Runner::kleinstesMassPruefen(std::string_view name, double wert) const {
    // Values of zero or below are left to the caller, which has its own message for them.
    if (!(wert > 0) || positiv(wert)) return;
    ablehnen("--" + std::string(name) + " liegt unter dem kleinsten Maß des Modells: '" +
             this->wert(name).value_or(ganz(wert)) + "' (mindestens " + kleinstesMassText() + ")");
}

// The default is returned without a range check, so it has to be a valid angle already. The text
// for a malformed number comes from the caller, who knows what the angle means.
double Runner::winkelWert(std::string_view name, double standard, const std::string& keineZahl) const {
    const auto w = wert(name);
    if (!w) return standard;
    const auto z = zahl(*w);
    if (!z) ablehnen(keineZahl);
    // Written as a negated comparison so that a value that compares false with everything would be
    // refused too.
    if (!(std::fabs(*z) <= winkelGrenzeGrad))
        ablehnen("--" + std::string(name) + " liegt außerhalb des Winkelbereichs: '" + *w + "' (höchstens ±" +
                 ganz(winkelGrenzeGrad) + " Grad)");
    return *z;
}

// Reads through zahl, so other spellings of a whole number count as well: "1e3" gives 1000 and
// "2.0" gives 2. Fractions and negative numbers are refused, and an absent option gives an empty
// result.
std::optional<int64_t> Runner::optionalGanzzahl(std::string_view name) const {
    const auto w = wert(name);
    if (!w) return std::nullopt;
    const auto z = zahl(*w);
    // 2^63 is exactly representable; everything below it fits int64.
    if (!z || !std::isfinite(*z) || *z != std::trunc(*z) || *z < 0 || *z >= 9223372036854775808.0)
        ablehnen("--" + std::string(name) + " ist keine ganze Zahl: '" + *w + "'");
    // The conversion is defined only for values within the range of the target type, which the
    // test above has established.
    return static_cast<int64_t>(*z);
}

double Runner::nordwinkelWert() const {
    const std::string keineZahl = "--nordwinkel ist keine Zahl: '" + wert("nordwinkel").value_or("") +
                                  "' (Grad, 0 = Norden oben, im Uhrzeigersinn)";
    // Here the option is mandatory. Its absence is refused with the same text as a malformed
    // number, with empty quotes in place of the value, so the default of 0 in the call below is
    // never used.
    if (!wert("nordwinkel")) ablehnen(keineZahl);
    return winkelWert("nordwinkel", 0, keineZahl);
}

// The room is a throwaway carrier. The option goes through the same choice field that sets the
// value on real rooms, and only that one member is read back, so the words accepted here come from
// the field and need no second list.
cad::FlaechenErmittlung Runner::ermittlungWert() const {
    cad::Raum raum({}, {}, {}, {}, "Raum", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt,
                   cad::FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
                   std::nullopt); // licht without the option
    const auto& feld = cad::wahlFeldMit(cad::raumWahlFelder(), "ermittlung");
    if (const auto wahl = wahlWert(feld)) feld.setze(raum, *wahl);
    return raum.flaechenErmittlung;
}

// The text is returned unchanged once it has passed the check; no conversion takes place.
// alsBefehl is handed to the refusal.
std::optional<std::string> Runner::datumOption(std::string_view name, const std::string& alsBefehl) const {
    const auto w = wert(name);
    if (!w) return std::nullopt;
    if (!istDatum(*w))
        ablehnen("--" + std::string(name) + " muss yyyy-MM-dd sein, war '" + *w + "'", alsBefehl);
    return w;
}

bool Runner::istDatum(std::string_view d) {
    auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    // The length is tested first, which makes the fixed positions after it valid to read.
    const bool form = d.size() == 10 && d[4] == '-' && d[7] == '-' && ziffer(d[0]) && ziffer(d[1]) &&
                      ziffer(d[2]) && ziffer(d[3]) && ziffer(d[5]) && ziffer(d[6]) && ziffer(d[8]) &&
                      ziffer(d[9]);
    if (!form) return false;
    // Relies on the form check above: each character is known to be a digit, and at most four of
    // them cannot overflow an int.
    auto zahlAus = [&](std::size_t von, std::size_t n) {
        int z = 0;
        for (std::size_t i = von; i < von + n; ++i)
            z = z * 10 + (d[i] - '0');
        return z;
    };
    const int jahr = zahlAus(0, 4), monat = zahlAus(5, 2), tag = zahlAus(8, 2);
    // The month must be confirmed as 1 to 12 before the table below is read with it. Year 0 is
    // refused as well.
    if (jahr < 1 || monat < 1 || monat > 12 || tag < 1) return false;
    static constexpr int tage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The rule for full centuries makes 2000 a leap year but not 1900.
    const bool schaltjahr = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    // The extra day applies to February alone: 2024-02-29 compares 29 with 28 + 1 and passes,
    // while 2023-02-29 compares it with 28 and fails.
    return tag <= tage[monat - 1] + (monat == 2 && schaltjahr ? 1 : 0);
}

// Uses the same technique as ermittlungWert: the word is applied to a temporary opening through
// its choice field, and the resulting flag is read back. The other values of that opening do not
// matter.
bool Runner::aufschlagInnen(std::string_view text) const {
    const auto& feld = cad::wahlFeldMit(cad::oeffnungWahlFelder(), "aufschlag");
    cad::Oeffnung o(UUID(), std::nullopt, UUID(), 0, 0, 0, 0, cad::OeffnungsArt::tuer,
                    cad::AnschlagSeite::links, false, std::nullopt, std::nullopt);
    feld.setze(o, wahlAusWort(feld, text));
    return o.oeffnetNachInnen;
}

// Takes "x,y" with optional blanks around each number. The empty result does not say whether the
// text was malformed or a coordinate lay beyond the model; punkteJenseits can answer that for the
// refusal.
std::optional<CADPoint> Runner::punkt(std::string_view text) {
    const auto stuecke = teile(text, ',');
    if (stuecke.size() != 2) return std::nullopt;
    const auto x = zahl(ohneLeerraum(stuecke[0], Leerraum::horizontal));
    const auto y = zahl(ohneLeerraum(stuecke[1], Leerraum::horizontal));
    if (!x || !y || !imModell(*x) || !imModell(*y)) return std::nullopt;
    return CADPoint{*x, *y};
}

// Names are compared before ids, so a storey whose name happens to look like a UUID is still found
// by it. If several share a name, the first in the document's order wins. Empty means that no
// choice was made, since an unknown storey is refused.
std::optional<cad::Geschoss> Runner::geschossWahl(const CADDocument& dokument) const {
    const auto w = wert("geschoss");
    if (!w) return std::nullopt;
    for (const auto& g : dokument.geschosse)
        if (g.name == *w) return g;
    if (const auto id = UUID::parse(*w))
        if (const auto* g = dokument.geschoss(*id)) return *g;
    // The refusal lists the names that do exist, so the user can correct the input without another
    // command.
    std::string namen;
    for (std::size_t i = 0; i < dokument.geschosse.size(); ++i) {
        if (i > 0) namen += ", ";
        namen += dokument.geschosse[i].name;
    }
    if (namen.empty()) namen = "keines";
    ablehnen("Geschoss '" + *w + "' nicht im Dokument (vorhanden: " + namen +
             ") — `geschoss-anlegen` legt es an");
}

// Changes the document if it lacks a storey or a layer, and leaves existing ones alone. Both
// insertions have to come before the return, because front() on an empty list is undefined.
std::pair<UUID, UUID> Runner::geschossUndEbeneSicher(CADDocument& dokument) const {
    if (dokument.geschosse.empty())
        cad::CADDokumentOperationen::fuegeHinzu(dokument, cad::Geschoss{UUID::generate(), "EG", 0, 2800});
    if (dokument.ebenen.empty()) {
        cad::Ebene ebene(UUID::generate(), std::string(cad::StandardEbenen::grundriss), true, false,
                         std::nullopt, std::nullopt, std::nullopt);
        cad::CADDokumentOperationen::fuegeHinzu(dokument, std::move(ebene));
    }
    return {dokument.geschosse.front().id, dokument.ebenen.front().id};
}

// The storey and layer are ensured before the option is read. On a document without storeys,
// --geschoss EG therefore finds the one just created instead of being refused.
Runner::Ziel Runner::zielGeschoss(CADDocument& dokument) const {
    const auto [geschossId, ebeneId] = geschossUndEbeneSicher(dokument);
    if (auto g = geschossWahl(dokument)) return {*g, ebeneId};
    return {*dokument.geschoss(geschossId), ebeneId};
}

// An empty result means only that the option was not given. Malformed text and an id without a
// room share the refusal at the end.
std::optional<cad::Raum> Runner::raumWahl(const CADDocument& dokument) const {
    const auto w = wert("raum");
    if (!w) return std::nullopt;
    if (const auto id = UUID::parse(*w))
        for (const auto& r : dokument.raeume)
            if (r.id == *id) return r;
    ablehnen("--raum ist keine Raum-ID des Dokuments: '" + *w +
             "' (raumbuch <pfad> nennt keine IDs — `bauteile <pfad>` listet sie)");
}

fs::path Runner::dateiURL(std::string_view pfad) {
    std::error_code fehler;
    fs::path p = fs::absolute(fs::path(std::string(pfad)), fehler);
    // If the absolute path cannot be formed, the path is used as given, and the error shows up
    // later when the file is accessed.
    if (fehler) p = fs::path(std::string(pfad));
    std::string text = p.string();
    // Trailing slashes are removed, so "/tmp/plan.qvcad/" and "/tmp/plan.qvcad" name the same
    // target. The length test keeps the root "/" from becoming empty.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return fs::path(text);
}

std::string Runner::pfadText(const fs::path& url) {
    return url.string();
}

// One value for the whole process, handed out by reference so that other code can set it.
// fehlerText falls back to it when a lock error carries no holder itself.
std::optional<KelvoError::Holder>& Runner::sperrInhaber() {
    static std::optional<KelvoError::Holder> inhaber;
    return inhaber;
}

namespace {

// The platform's own texts are English; the answers are German.
std::string schreibFehlerText(const platform::AtomicFileError& e) {
    using Kind = platform::AtomicFileError::Kind;
    const std::string& pfad = e.context();
    // Every text below is built around the path, so without one the platform's own message is
    // used.
    if (pfad.empty()) return e.what();
    switch (e.kind) {
    case Kind::createTemporary:
        return "Keine Hilfsdatei zum Schreiben von " + pfad + " anlegbar";
    case Kind::write:
        return pfad + " lässt sich nicht schreiben";
    case Kind::sync:
        return pfad + " lässt sich nicht auf den Datenträger bringen";
    case Kind::rename:
        return pfad + " lässt sich nicht ersetzen";
    case Kind::notRegularFile:
        return "keine gewöhnliche Datei: " + pfad;
    case Kind::readOnly:
        return "schreibgeschützt: " + pfad;
    case Kind::replaced:
        return "unter dem Namen " + pfad + " steht inzwischen eine andere Datei";
    case Kind::renamedAway:
        return pfad + " wurde seit dem Öffnen umbenannt oder verschoben";
    }
    return e.what();
}

} // namespace

namespace {

// The document reader's causes in the answers' German; its own texts are English.
std::string dokumentFehlerText(const cad::CADJSONFehler& f) {
    using A = cad::CADJSONFehler::Anlass;
    using K = cad::CADJSONFehler::Kind;
    // Translates the type words of the reader. A word outside the table becomes "ein Wert", so an
    // unfamiliar one does not spoil the sentence.
    const auto art = [](const std::string& w) -> std::string {
        static const std::pair<const char*, const char*> arten[] = {
            {"object", "ein Objekt"},         {"array", "eine Liste"},
            {"number", "eine Zahl"},          {"integer", "eine ganze Zahl"},
            {"boolean", "ein Wahrheitswert"}, {"string", "ein Text"},
            {"uuid", "ein UUID-Text"},        {"null", "null"}};
        for (const auto& [wort, text] : arten)
            if (w == wort) return text;
        return "ein Wert";
    };
    std::string grund;
    switch (f.anlass) {
    case A::typ:
        grund = "erwartet " + art(f.erwartet) + ", gefunden " + art(f.gefunden);
        break;
    case A::uuid:
        grund = "keine gültige UUID: \"" + f.wert + "\"";
        break;
    case A::aufzaehlung:
        grund = "unbekannter Wert \"" + f.wert + "\"";
        break;
    case A::zahlZuGross:
        grund = "die Zahl " + f.wert + " ist zu groß für eine 64-Bit-Gleitkommazahl";
        break;
    case A::keineGanzzahl:
        grund = "die Zahl " + f.wert + " ist keine ganze 64-Bit-Zahl";
        break;
    case A::jenseitsDesModells:
        grund = "die Zahl " + f.wert + " liegt außerhalb des Modells";
        break;
    case A::sonstiger:
        // Only when the cause gives no detail does the coarser kind decide the wording.
        switch (f.kind) {
        case K::schluesselFehlt: {
            // The path ends in the missing member's name.
            const auto punkt = f.pfad.find_last_of('.');
            // For "raeume[2].name" this gives "name"; a path without a dot is itself the name of
            // the field.
            grund = "Pflichtfeld \"" + (punkt == std::string::npos ? f.pfad : f.pfad.substr(punkt + 1)) +
                    "\" fehlt";
            break;
        }
        case K::syntaxFehler:
            grund = "kein gültiges JSON";
            break;
        case K::typFalsch:
            grund = "Wert der falschen Art";
            break;
        case K::wertUngueltig:
            grund = "ungültiger Wert";
            break;
        case K::nichtKodierbar:
            grund = "Zahl ohne JSON-Form (nicht endlich)";
            break;
        }
        break;
    }
    // An error at the root has an empty path, so a placeholder takes its position before the
    // colon.
    return (f.pfad.empty() ? std::string("(Dokument)") : f.pfad) + ": " + grund;
}

} // namespace

// Tries the error types with their own German wording first and reaches the general text only
// after them. The lock error comes last because it extends that general text with the holder
// instead of replacing it.
std::string Runner::fehlerText(const std::exception& e) {
    if (const auto* json = dynamic_cast<const cad::CADJSONFehler*>(&e)) return dokumentFehlerText(*json);
    // A store error may carry the reader's error within it. That one names the place in the
    // document, so it is preferred to the outer message.
    if (const auto* store = dynamic_cast<const cad::CADStoreError*>(&e); store && store->dekodierFehler)
        return dokumentFehlerText(*store->dekodierFehler);
    // A write the system refused names its reason, as a failed save does.
    if (const auto* datei = dynamic_cast<const platform::AtomicFileError*>(&e))
        return schreibFehlerText(*datei) + interop::KelvoInteropLocalization::schreibGrund(*datei);
    // A bare system error (a writer's own) says only its reason, in German, not the C library's English.
    if (typeid(e) == typeid(std::system_error)) {
        // The type was compared exactly, so derived errors such as a filesystem error, which carry
        // more than a code, go on to the general text. The cast is valid because of that
        // comparison.
        const auto& code = static_cast<const std::system_error&>(e).code();
        // Only in these two categories is the number an error of the system; in another one the
        // same number could mean something else.
        if (code.category() == std::generic_category() || code.category() == std::system_category())
            return interop::KelvoInteropLocalization::systemGrund(code.value());
    }
    std::string text = errorText(e);
    // A script waiting on a lock needs to know whose it is.
    const KelvoError* eigen = asKelvoError(e);
    // The component has to match before the kind is compared, since the code is a bare number that
    // another component may use for a different error.
    if (!eigen || eigen->component() != ui::KelvoDokumentSperre::Fehler::komponente ||
        eigen->kindCode() != static_cast<int>(ui::KelvoDokumentSperre::Fehler::Kind::gesperrt))
        return text;
    // The holder in the error takes precedence over the one kept for the process. A complete
    // addition reads " (gehalten von gast auf pc1, Prozess 4711)"; an empty user becomes "?" and
    // an empty machine is left out.
    if (const auto& h = eigen->holder() ? eigen->holder() : sperrInhaber()) {
        text += " (gehalten von " + (h->user.empty() ? std::string("?") : h->user);
        if (!h->machine.empty()) text += " auf " + h->machine;
        text += ", Prozess " + std::to_string(h->process) + ")";
    }
    return text;
}

// Keeps the document alone and drops what else came with opening it, such as the list of skipped
// entries that ladeHinweis needs. A command that reports those has to call oeffne.
CADDocument Runner::lade(const fs::path& url, const std::string& alsBefehl) const {
    return oeffne(url, alsBefehl).dokument;
}

cad::CADGeoeffnetesDokument Runner::oeffne(const fs::path& url, const std::string& alsBefehl) const {
    Sitzungstexte texte;
    texte.alsBefehl = alsBefehl;
    // The session is a temporary that ends with this statement, so the opened document is moved
    // out of it and returned by value.
    return std::move(DokumentSitzung::oeffnen(*this, url, std::move(texte)).geoeffnet());
}

// Returns an empty string when nothing was skipped, so the result can be appended without a test.
// Counts of 2 for "Wand" and 1 for "Linie" give a total of 3 and the list "Linie ×1, Wand ×2", as
// the map sorts by name.
std::string Runner::grenzHinweis(const std::map<std::string, std::size_t>& jenseits) {
    if (jenseits.empty()) return {};
    std::size_t gesamt = 0;
    std::string liste;
    for (const auto& [art, anzahl] : jenseits) {
        gesamt += anzahl;
        liste += (liste.empty() ? "" : ", ") + art + " ×" + std::to_string(anzahl);
    }
    return " — Hinweis: " + std::to_string(gesamt) +
           " Element(e) jenseits der Grenzen des Modells (nicht endlich oder weiter als 1000 km) "
           "übersprungen, fehlen nach dem Sichern (" +
           liste + ")";
}

// Joins two notes with opposite consequences: entries that could not be read stay in the file,
// while container entries with an inadmissible name are gone after saving. Either may be missing,
// and without both the result is empty.
std::string Runner::ladeHinweis(const cad::CADGeoeffnetesDokument& geoeffnet) {
    std::string hinweis;
    if (!geoeffnet.uebersprungen.empty()) {
        hinweis += " — Hinweis: " + std::to_string(geoeffnet.uebersprungen.size()) +
                   " Eintrag/Einträge nicht lesbar und übersprungen, bleiben in der Datei erhalten (";
        for (std::size_t i = 0; i < geoeffnet.uebersprungen.size(); ++i) {
            const auto& u = geoeffnet.uebersprungen[i];
            if (i > 0) hinweis += "; ";
            const std::string stelle = u.liste + "[" + std::to_string(u.index) + "]";
            if (u.fehler) {
                // The reader met the entry alone, as the first of its list: its path is put back at
                // the entry's own place, and the cause worded in the answers' German.
                cad::CADJSONFehler f = *u.fehler;
                const std::string probe = u.liste + "[0]";
                // With list "waende" and index 7, the path "waende[0].dicke" becomes
                // "waende[7].dicke". A path that does not start with the probe is replaced by the
                // place of the entry alone.
                f.pfad = f.pfad.starts_with(probe) ? stelle + f.pfad.substr(probe.size()) : stelle;
                hinweis += dokumentFehlerText(f);
            } else {
                // Without a structured error only the place is certain, and the plain reason
                // follows if there is one.
                hinweis += stelle;
                if (!u.grund.empty()) hinweis += ": " + u.grund;
            }
        }
        hinweis += ")";
    }
    const auto& ausgelassen = geoeffnet.container.droppedEntryNames;
    if (!ausgelassen.empty()) {
        hinweis += " — Hinweis: " + std::to_string(ausgelassen.size()) +
                   " Datei-Eintrag/Einträge mit unzulässigem Namen ausgelassen, fehlen nach dem Sichern (";
        for (std::size_t i = 0; i < ausgelassen.size(); ++i)
            hinweis += (i > 0 ? ", " : "") + ausgelassen[i];
        hinweis += ")";
    }
    return hinweis;
}

} // namespace kelvo::cli
