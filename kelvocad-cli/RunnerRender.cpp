// rendern, konvertieren and referenz-importieren.
#include "kelvocad-cli/RunnerRender.hpp"
#include "kelvocad-cli/DokumentSitzung.hpp"

#include "KelvoCAD/blender/BlenderRenderService.hpp"
#include "KelvoCAD/blender/CADBlenderFormate.hpp"
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCAD/blender/CADBlenderTempOrdner.hpp"
#include "KelvoCAD/exchange/CADGLTFExport.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <limits>

namespace kelvo::cli {

namespace fs = std::filesystem;
namespace SB = cad::CADBlenderSzenenBau;
namespace BF = cad::CADBlenderFormate;
using json::JSONValue;

namespace {

// Runs Blender for three command-line commands and turns the outcome into an Antwort. Each command
// checks its arguments and files, looks up Blender, starts it under a SignalWache and then builds
// the answer from what came back. Bad input and failed runs leave through the runner's ablehnen,
// which the code relies on not to return, while a missing Blender is an ordinary returned answer
// with blender set to false. The signal handler and the guard share the cancel request in
// CADBlenderProzessEnde: building a guard clears it and a signal raises it, so two guards must not
// overlap.
extern "C" void beiSignal(int) {
    cad::CADBlenderProzessEnde::anfordern();
}

// Blender runs in a process group of its own, so a terminal's interrupt would not reach it, and the
// signal's default end would leave no answer: while the guard lives, interrupt, hang-up and
// termination of this program end Blender (in every phase, the still included) and the run answers
// that it was cancelled.
class SignalWache {
public:
    SignalWache() {
        // The reset comes before the handlers are installed: done afterwards, it would wipe out a
        // signal that arrived in between, and Blender would run on.
        cad::CADBlenderProzessEnde::zuruecksetzen();
        struct sigaction neu {};
        neu.sa_handler = beiSignal;
        sigemptyset(&neu.sa_mask);
        for (std::size_t i = 0; i < signale.size(); ++i)
            sigaction(signale[i], &neu, &alt_[i]);
    }
    ~SignalWache() {
        // Puts back the dispositions saved in alt_, index by index with signale. This also happens
        // while an exception unwinds, so a signal during the error answer again has the effect it
        // had before the guard.
        for (std::size_t i = 0; i < signale.size(); ++i)
            sigaction(signale[i], &alt_[i], nullptr);
    }
    SignalWache(const SignalWache&) = delete;
    SignalWache& operator=(const SignalWache&) = delete;

private:
    static constexpr std::array<int, 3> signale{SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, 3> alt_{};
};

std::string gross(std::string_view t) {
    std::string g(t);
    // std::toupper is undefined for most negative values, hence the unsigned char parameter: the
    // bytes of a non-ASCII letter are negative where char is signed.
    std::transform(g.begin(), g.end(), g.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return g;
}

// Optional sign and decimal digits within 64 bits.
std::optional<int64_t> ganzzahl(std::string_view t) {
    // The sign is taken off first and applied at the end, so the digits are gathered unsigned. A
    // lone sign leaves an empty text and yields nothing, as does the empty text itself.
    bool negativ = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negativ = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return std::nullopt;
    uint64_t w = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t z = static_cast<uint64_t>(c - '0');
        // Tests before multiplying that w * 10 + z stays within the int64_t maximum
        // 9223372036854775807. With w = 922337203685477580, a digit 7 gives the bound
        // 922337203685477580 and passes, while 8 lowers it to 922337203685477579 and is refused.
        // The smallest int64_t is refused as well, since its magnitude is one above that maximum.
        if (w > (static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) - z) / 10) return std::nullopt;
        w = w * 10 + z;
    }
    return negativ ? -static_cast<int64_t>(w) : static_cast<int64_t>(w);
}

// Blender's cancellation speaks of rendering; a conversion or read-back names its own operation.
bool abgebrochen(const std::exception& e) {
    const auto* f = dynamic_cast<const SB::Fehler*>(&e);
    return f && f->kind == SB::Fehler::Kind::abgebrochen;
}

std::string blenderFehltText(std::string_view folge) {
    return "Blender nicht gefunden (erwartet unter " + std::string(SB::standardBlenderPfad) +
           " oder im PATH) — " + std::string(folge);
}

Antwort blenderFehlt(const std::string& befehl, std::string_view folge) {
    Antwort a{false, befehl};
    a.meldung = blenderFehltText(folge);
    a.blender = false;
    return a;
}

// The frame service's errors carry no text of their own: the answer names them in German, as it names
// everything else.
std::string renderFehlerText(const std::exception& e) {
    const auto* bild = dynamic_cast<const cad::BlenderRenderError*>(&e);
    if (!bild) return Runner::fehlerText(e);
    using Art = cad::BlenderRenderError::Kind;
    switch (bild->kind) {
    case Art::renderFailed: {
        // The message is trimmed before the test, so one made of nothing but blanks and line
        // breaks ends the sentence with a full stop rather than a colon and no reason.
        const std::string grund(ohneLeerraum(bild->message, asciiMitZeilenumbruch));
        return "Blender konnte das Bild nicht rendern" + (grund.empty() ? "." : ": " + grund);
    }
    case Art::blenderNotFound:
        return "Blender für das Bild nicht gefunden.";
    case Art::invalidBlendFile:
        return "Die Szenendatei (.blend) für das Bild fehlt.";
    case Art::outputDirectoryNotWritable:
        return "In den Zielordner kann nicht geschrieben werden.";
    case Art::noFramesProduced:
        return "Blender hat kein Bild geschrieben.";
    }
    return Runner::fehlerText(e);
}

JSONValue objekt(std::initializer_list<std::pair<std::string, JSONValue>> paare) {
    // The elements of an initializer_list are const, so the pairs are copied before they can be
    // sorted and moved from.
    std::vector<std::pair<std::string, JSONValue>> sortiert(paare);
    std::sort(sortiert.begin(), sortiert.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    json::JSONObject o;
    for (auto& [k, v] : sortiert)
        o.set(k, std::move(v));
    return JSONValue(std::move(o));
}

} // namespace

cad::CADBlenderRenderOptionen renderOptionen(const Runner& r) {
    using O = cad::CADBlenderRenderOptionen;
    O o(O::Preset::schnell, O::Kamera::vogel, std::nullopt, std::nullopt, cad::CADRenderEngineArt::zyklen,
        std::nullopt);
    if (const auto v = r.wert("preset")) {
        const auto p = O::presetAus(*v);
        if (!p) r.ablehnen("--preset muss schnell, gut oder praesentation sein, war '" + *v + "'");
        o.preset = *p;
    }
    if (const auto v = r.wert("kamera")) {
        const auto k = O::kameraAus(*v);
        if (!k) r.ablehnen("--kamera muss iso, frontal, vogel oder raumpunkt sein, war '" + *v + "'");
        o.kamera = *k;
    }
    if (const auto v = r.wert("engine")) {
        const auto e = cad::CADRenderEngineArten::ausRawValue(*v);
        if (!e) r.ablehnen("--engine muss zyklen oder eevee sein, war '" + *v + "'");
        o.engine = *e;
    }
    if (const auto v = r.wert("aufloesung")) {
        const std::string text = asciiKlein(*v);
        std::vector<std::string> teile;
        std::size_t anfang = 0;
        // Runs one step past the end so that the last piece is closed like one before an x. For
        // 1920X1080, lowered to 1920x1080, pieces close at i = 4 and i = 9. Empty pieces are
        // dropped, so 1920x yields a single piece and is refused below.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != 'x') continue;
            if (i > anfang)
                teile.emplace_back(
                    ohneLeerraum(std::string_view(text).substr(anfang, i - anfang), asciiMitZeilenumbruch));
            anfang = i + 1;
        }
        std::optional<int64_t> b, h;
        if (teile.size() == 2) {
            b = ganzzahl(teile[0]);
            h = ganzzahl(teile[1]);
        }
        if (!b || !h || *b <= 0 || *h <= 0)
            r.ablehnen("--aufloesung ist unlesbar: '" + *v +
                       "' (Schreibweise BREITExHOEHE, z. B. 1920x1080)");
        o.aufloesung = cad::CADBlenderBildgroesse{static_cast<double>(*b), static_cast<double>(*h)};
    }
    const auto& rest = r.rest;
    if (r.schalter("turntable")) {
        const auto it = std::find(rest.begin(), rest.end(), "--turntable");
        o.turntable = 12;
        // The count after --turntable is optional: a next word that begins with two dashes is
        // taken as another option. A word such as -5 has one dash, so it is read as a count, fails
        // the test for > 0 and leaves 12.
        if (it + 1 != rest.end() && !(it + 1)->starts_with("--")) {
            const std::string& text = *(it + 1);
            const auto n = ganzzahl(text);
            if (n && *n > 0) o.turntable = *n;
            // A count above 64 bits cannot be held; taking 12 frames for it would run a render that
            // was never asked for, so it is refused. Zero, negatives and other words still leave 12.
            const std::string_view ziffern =
                text.starts_with('+') ? std::string_view(text).substr(1) : std::string_view(text);
            // ganzzahl fails for words and for overflow alike; digits throughout mean overflow, as
            // with 9223372036854775808. The test for empty keeps a lone + out, for which all_of
            // would be true.
            if (!n && !ziffern.empty() &&
                std::all_of(ziffern.begin(), ziffern.end(), [](char c) { return c >= '0' && c <= '9'; }))
                r.ablehnen("--turntable ist zu groß: '" + text + "' (höchstens " +
                           std::to_string(std::numeric_limits<int64_t>::max()) + " Bilder)");
        }
    }
    if (const auto v = r.wert("blender-skript")) {
        std::error_code ec;
        if (!fs::is_regular_file(*v, ec)) r.ablehnen("--blender-skript nicht gefunden: " + *v);
        o.blenderSkript = *v;
    }
    return o;
}

Antwort rendern(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: rendern <pfad.qvcad> --ziel <ordner>");
    const auto ziel = r.wert("ziel");
    if (!ziel) r.ablehnen("--ziel <ordner> fehlt");
    const auto url = Runner::dateiURL(*pfad);
    const auto zielUrl = Runner::dateiURL(*ziel);
    // Loading the document and reading the options come before the search for Blender, so a bad
    // file or option is reported even on a machine without it.
    const cad::CADDocument dokument = r.lade(url, "rendern");
    const auto optionen = renderOptionen(r);
    const auto blender = SB::blenderPfad();
    if (!blender) {
        Antwort a = blenderFehlt("rendern",
                                 "keine Render-PNG; der glb-Export (glb-exportieren) ist unabhängig nutzbar");
        a.dokument = Runner::pfadText(url);
        return a;
    }
    SB::Ergebnis e;
    try {
        // Being local to the try block, the guard is destroyed before the catch body runs, so
        // ablehnen works with the former signal handlers back in place.
        SignalWache wache;
        // The shared service renders the still with the Blender found here, not only at its standard
        // location: that would fail every still on a machine whose Blender lies elsewhere.
        e = SB::render(dokument, zielUrl, optionen, blender, cad::BlenderRenderService::shared(),
                       *cad::BlenderRenderService::FileManager::standard());
    } catch (const std::exception& f) {
        r.ablehnen("Render fehlgeschlagen: " + renderFehlerText(f));
    }
    const auto groesse = optionen.effektiveAufloesung();
    const auto breite = static_cast<int64_t>(groesse.breite), hoehe = static_cast<int64_t>(groesse.hoehe);
    json::JSONArray bilder;
    for (const auto& b : e.bilder)
        bilder.emplace_back(Runner::pfadText(b));
    json::JSONObject info;
    info.set("bilder", JSONValue(std::move(bilder)));
    info.set("blend", JSONValue(Runner::pfadText(e.blend)));
    info.set("breitePx", JSONValue::integer(breite));
    info.set("glb", JSONValue(Runner::pfadText(e.glb)));
    info.set("hoehePx", JSONValue::integer(hoehe));
    info.set("kamera", JSONValue(std::string(cad::CADBlenderRenderOptionen::rawValue(optionen.kamera))));
    info.set("preset", JSONValue(std::string(cad::CADBlenderRenderOptionen::rawValue(optionen.preset))));
    // The key is left out when no turntable was asked for; the dereference relies on mitTurntable
    // being true only with a count present.
    if (optionen.mitTurntable()) info.set("turntable", JSONValue::integer(*optionen.turntable));
    Antwort a{true, "rendern"};
    a.meldung = "Gerendert: " + std::to_string(e.bilder.size()) + " Bild(er) " + std::to_string(breite) +
                "×" + std::to_string(hoehe) + " px, " + e.blend.filename().string();
    a.dokument = Runner::pfadText(url);
    a.datei = Runner::pfadText(zielUrl);
    a.blender = true;
    a.render = JSONValue(std::move(info));
    return a;
}

Antwort konvertieren(const Runner& r) {
    const auto quelle = r.stellung();
    if (!quelle)
        r.ablehnen(
            "Quellpfad fehlt: konvertieren <quelle.glb|blend|qvcad> --ziel <pfad> --format fbx|usd|usdz|obj");
    const auto ziel = r.wert("ziel");
    if (!ziel) r.ablehnen("--ziel <pfad> fehlt");
    const auto formatText = r.wert("format");
    if (!formatText || formatText->empty()) r.ablehnen("--format fbx|usd|usdz|obj fehlt");
    const auto format = BF::formatAus(asciiKlein(*formatText));
    if (!format) r.ablehnen("--format muss fbx, usd, usdz oder obj sein, war '" + *formatText + "'");
    const auto url = Runner::dateiURL(*quelle);
    const std::string endung = kleineEndung(url);
    if (endung != "glb" && endung != "blend" && endung != "qvcad")
        r.ablehnen("Die Quelle muss .glb, .blend oder .qvcad sein, war ." + endung);
    std::error_code ec;
    if (!fs::exists(url, ec)) r.ablehnen("Quelle nicht gefunden: " + Runner::pfadText(url));
    // Searched before a .qvcad source is loaded, so without Blender no document is read and no
    // temporary folder is made.
    const auto blender = SB::blenderPfad();
    if (!blender)
        return blenderFehlt("konvertieren",
                            "keine Konvertierung; der glb-Export (glb-exportieren) ist unabhängig nutzbar");

    // A .glb or .blend source goes to Blender as it is; a .qvcad one is replaced below by a glTF
    // file written to the temporary folder.
    fs::path quelleDatei = url;
    // Removed after a conversion that succeeded, and when the glTF file cannot be made; a failed
    // conversion leaves it to the next run, as a killed one does.
    std::optional<cad::CADBlenderTempOrdner> temp;
    if (endung == "qvcad") {
        const cad::CADDocument dokument = r.lade(url, "konvertieren");
        try {
            // temp is declared outside this block because its folder must outlast it: Blender
            // reads the file during the conversion further down.
            temp.emplace("konvertieren");
            quelleDatei = temp->pfad / (SB::dateiName(dokument.titel) + ".glb");
            // The same model as the export sheet's conversions: the glb export with every storey.
            const auto daten = cad::CADGLTFExport::glb(dokument, {});
            platform::AtomicFile::write(quelleDatei, std::string(daten.begin(), daten.end()));
        } catch (const std::exception& e) {
            r.ablehnen("Konvertierung fehlgeschlagen: " + Runner::fehlerText(e));
        }
    }
    fs::path ergebnis;
    try {
        SignalWache wache;
        ergebnis = BF::konvertieren(quelleDatei, Runner::dateiURL(*ziel), *format, blender);
    } catch (const std::exception& e) {
        // Has to come before ablehnen, which leaves the function and thereby destroys temp. temp
        // is empty for sources that needed no intermediate file.
        if (temp) temp->behalten();
        r.ablehnen("Konvertierung fehlgeschlagen: " +
                   (abgebrochen(e) ? "Die Konvertierung wurde abgebrochen." : Runner::fehlerText(e)));
    }
    const std::string name(BF::rawValue(*format));
    Antwort a{true, "konvertieren"};
    a.meldung = "Konvertiert nach " + gross(name) + ": " + fs::path(*ziel).filename().string();
    a.datei = Runner::pfadText(ergebnis);
    a.blender = true;
    a.konvertierung = objekt({{"datei", JSONValue(Runner::pfadText(ergebnis))}, {"format", JSONValue(name)}});
    return a;
}

Antwort referenzImportieren(const Runner& r) {
    const auto quelle = r.stellung();
    if (!quelle)
        r.ablehnen(
            "Quellpfad fehlt: referenz-importieren <quelle.glb|blend> --ziel <pfad.qvcad> [--massstab mm]");
    const auto ziel = r.wert("ziel");
    if (!ziel) r.ablehnen("--ziel <pfad.qvcad> fehlt");
    // Millimetres for one unit of the file: by default an edge of 2.5 units comes in as 2500 mm.
    double massstab = 1000;
    if (const auto v = r.wert("massstab")) {
        const auto z = Runner::zahl(*v);
        // Written as !(z > 0) rather than z <= 0 so that not-a-number is refused too, since
        // ordered comparisons with it are false. Infinity passes that test and is caught by
        // isfinite.
        if (!z || !(*z > 0) || !std::isfinite(*z))
            r.ablehnen("--massstab muss eine Zahl > 0 sein (mm je Datei-Einheit), war '" + *v + "'");
        massstab = *z;
    }
    const auto url = Runner::dateiURL(*quelle);
    const std::string endung = kleineEndung(url);
    if (endung != "glb" && endung != "blend")
        r.ablehnen("Die Quelle muss .glb oder .blend sein, war ." + endung);
    std::error_code ec;
    if (!fs::exists(url, ec)) r.ablehnen("Quelle nicht gefunden: " + Runner::pfadText(url));
    const auto blender = SB::blenderPfad();
    if (!blender)
        return blenderFehlt("referenz-importieren",
                            "kein Rückweg-Einlesen; .stl bleibt als importierbares Format");
    // A placeholder, so that the value outlives the try block; a successful read replaces it
    // whole, and a failed one leaves through ablehnen before it is used.
    cad::CADMeshReferenz referenz(UUID::generate(), "Referenz", "", {}, {}, std::nullopt, std::nullopt,
                                  std::nullopt, std::nullopt);
    try {
        SignalWache wache;
        referenz = BF::referenzLesen(url, massstab, std::nullopt, blender);
    } catch (const std::exception& e) {
        r.ablehnen("Einlesen fehlgeschlagen: " +
                   (abgebrochen(e) ? "Das Einlesen wurde abgebrochen." : Runner::fehlerText(e)));
    }
    // The target is first touched here, after the read has succeeded, so a failed or cancelled
    // Blender run leaves an existing document alone.
    const auto zielUrl = Runner::dateiURL(*ziel);
    // The reference joins an existing target document, else a new one named after it.
    const auto texte = Sitzungstexte::beide("Einlesen fehlgeschlagen: ");
    auto sitzung = fs::exists(zielUrl, ec)
                       ? DokumentSitzung::oeffnen(r, zielUrl, texte)
                       : DokumentSitzung::neu(r, zielUrl, cad::CADDocument::neu(referenz.name), texte);
    cad::CADDocument& dokument = sitzung.dokument();
    try {
        if (sitzung.ausDatei()) {
            // A copy of the references already present, for einordnen to place the new one among;
            // a new document has none, so the other branch simply adds it.
            const std::vector<cad::CADMeshReferenz> alt(dokument.meshReferenzen.begin(),
                                                        dokument.meshReferenzen.end());
            cad::CADDokumentOperationen::setzeAlle(dokument, BF::einordnen(referenz, alt));
        } else {
            cad::CADDokumentOperationen::legeAn<cad::CADMeshReferenz>(dokument, referenz);
        }
    } catch (const std::exception& e) {
        r.ablehnen("Einlesen fehlgeschlagen: " + Runner::fehlerText(e));
    }
    // Reached once the document has taken the reference; a refusal above ends the command with
    // nothing saved.
    sitzung.sichern();
    Antwort a{true, "referenz-importieren"};
    a.meldung = "Referenz eingelesen (" + std::to_string(referenz.eckenAnzahl()) + " Ecken, Maßstab " +
                Runner::ganz(massstab) + "): " + referenz.quelle;
    a.dokument = Runner::pfadText(zielUrl);
    a.titel = dokument.titel;
    a.zaehlung = Zaehlung::von(dokument);
    a.blender = true;
    return a;
}

} // namespace kelvo::cli
