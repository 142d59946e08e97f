// The runner's construction and the dispatch of the command word to its handler.
#include "kelvocad-cli/Runner.hpp"
#include "kelvocad-cli/RunnerAendern.hpp"
#include "kelvocad-cli/RunnerAkten.hpp"
#include "kelvocad-cli/RunnerBelege.hpp"
#include "kelvocad-cli/RunnerBericht.hpp"
#include "kelvocad-cli/RunnerBibliothek.hpp"
#include "kelvocad-cli/RunnerBild.hpp"
#include "kelvocad-cli/RunnerDXF.hpp"
#include "kelvocad-cli/RunnerDokumentAendern.hpp"
#include "kelvocad-cli/RunnerExport.hpp"
#include "kelvocad-cli/RunnerImport.hpp"
#include "kelvocad-cli/RunnerPlan.hpp"
#include "kelvocad-cli/RunnerRender.hpp"
#include "kelvocad-cli/RunnerVorlagenBau.hpp"

#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "kelvocad-cli/Befehlsoptionen.hpp"
#include "kelvocad-cli/Dateipruefung.hpp"

#include "KelvoCAD/store/CADDokumentDienste.hpp"
#include <array>
#include <cstdio>

namespace kelvo::cli {

namespace {

constexpr std::array<std::string_view, 3> hilfeWoerter{"hilfe", "--hilfe", "-h"};

// The raw values of the modify operations, in case order.
constexpr std::array<std::string_view, 7> verformenWoerter{"skalieren", "strecken", "versatz",    "abrunden",
                                                           "fase",      "trimmen",  "verlaengern"};

// Options whose command refuses them missing in words of its own; written last without their value
// they get that refusal rather than the general one. An option some other option can stand in for
// (--bei or --umriss of a site, --wand of an opening that --dach makes a roof window) is not listed:
// without its value it would pass unnoticed.
constexpr std::pair<std::string_view, std::string_view> ohneWertImBefehl[] = {
    {"neu", "ziel"},
    {"foto-setzen", "bild"},
    {"foto-setzen", "bei"},
    {"akte-hinzufuegen", "raum"},
    {"akte-status", "id"},
    {"inventar-hinzufuegen", "gegenstand"},
    {"inventar-csv", "ziel"},
    {"fortschritt-setzen", "bauteil"},
    {"fortschritt-setzen", "zustand"},
    {"baustelle-anlegen", "titel"},
    {"gelaende-anlegen", "name"},
    {"gelaende-anlegen", "flaeche"},
    {"gelaende-hoehe", "gelaende"},
    {"gelaende-hoehe", "bei"},
    {"geschoss-anlegen", "name"},
    {"geschoss-aendern", "geschoss"},
    {"wand-anlegen", "von"},
    {"wand-anlegen", "bis"},
    {"raum-anlegen", "umriss"},
    {"raum-anlegen", "loch"},
    {"oeffnung-anlegen", "abstand"},
    {"oeffnung-anlegen", "breite"},
    {"dachfenster-anlegen", "dach"},
    {"dachfenster-anlegen", "u"},
    {"dachfenster-anlegen", "breite"},
    {"dach-anlegen", "von"},
    {"dach-anlegen", "bis"},
    {"gaube-anlegen", "dach"},
    {"gaube-anlegen", "u"},
    {"gaube-anlegen", "breite"},
    {"gaube-aendern", "id"},
    {"giebel-anlegen", "dach"},
    {"symbol-anlegen", "id"},
    {"symbol-anlegen", "bei"},
    {"bauteil-aendern", "id"},
    {"bauteil-loeschen", "id"},
    {"plan-einstellen", "geschoss"},
    {"plan-fenster", "geschoss"},
    {"plan-exportieren", "ziel"},
    {"ifc-exportieren", "ziel"},
    {"dxf-exportieren", "ziel"},
    {"glb-exportieren", "ziel"},
    {"obj-exportieren", "ziel"},
    {"stl-exportieren", "ziel"},
    {"3mf-exportieren", "ziel"},
    {"dxf-importieren", "ziel"},
    {"vindrel-importieren", "ziel"},
    {"lhzd-importieren", "ziel"},
    {"vorlage", "art"},
    {"bibliothek-liste", "bestand"},
    {"bibliothek-aendern", "bestand"},
    {"bibliothek-aendern", "id"},
    {"rendern", "ziel"},
    {"konvertieren", "ziel"},
    {"konvertieren", "format"},
    {"referenz-importieren", "ziel"},
    {"bild-export", "ziel"},
    {"stapel", "eingabe"},
    {"skalieren", "faktor"},
    {"strecken", "fenster"},
    {"versatz", "abstand"},
    {"abrunden", "radius"},
    {"fase", "abstand"},
};

template <std::size_t N> bool enthaelt(const std::array<std::string_view, N>& liste, std::string_view wort) {
    for (auto w : liste)
        if (w == wort) return true;
    return false;
}

} // namespace

Runner::Runner(std::vector<std::string> args, Anschluesse angeschlossen)
    : argumente(std::move(args))
    , anschluesse(angeschlossen) {
    cad::installiereDokumentDienste();
    // Refusals and their reasons are German whatever the user's language; contents keep theirs.
    ui::L10n::setMessageLanguage(ui::AppLanguage::de);
    if (!argumente.empty()) {
        befehl = argumente.front();
        rest.assign(argumente.begin() + 1, argumente.end());
    }
}

Runner Runner::ausProzess(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Runner(std::move(args));
}

namespace {

// Commands that only read their document (belege names a picture folder, no document); every other
// command may save the one it names.
constexpr auto nurLesend = std::to_array<std::string_view>(
    {"lesen", "bauteile", "raumbuch", "flaechenberechnung", "dxf-exportieren", "ifc-exportieren",
     "glb-exportieren", "obj-exportieren", "stl-exportieren", "3mf-exportieren", "plan-exportieren",
     "bild-export", "rendern", "konvertieren", "hilfe", "belege"});

// Record listings only read; the library commands name a folder, never a document.
constexpr auto ohneSicherung = std::to_array<std::string_view>(
    {"foto-liste", "akte-liste", "inventar-liste", "inventar-csv", "fortschritt-liste", "baustelle-liste",
     "gelaende-hoehe", "bibliothek-liste", "bibliothek-aendern"});

// Commands whose positional path is a source they read; what they write is their `--ziel`.
constexpr auto importe = std::to_array<std::string_view>(
    {"dxf-importieren", "vindrel-importieren", "lhzd-importieren", "referenz-importieren"});

// A ".qvcad" target in any letter case; other targets are export files.
bool istDokument(const std::string& pfad) {
    return pfad.size() > 6 && Dateipruefung::istDokumentName(pfad);
}

// Commands whose positional path is no file they read.
constexpr auto ohneQuelle = std::to_array<std::string_view>({"belege", "hilfe", "--hilfe", "-h"});

// Options naming files a command reads besides its positional path ("-" is standard input).
constexpr auto eingabeOptionen = std::to_array<std::string_view>({"eingabe", "bild", "blender-skript"});

// Options naming files (or a folder) a command writes.
constexpr auto zielOptionen = std::to_array<std::string_view>({"ziel", "csv", "pdf"});

// Commands whose --ziel is a document they write as a whole.
constexpr auto dokumentZiel = std::to_array<std::string_view>(
    {"neu", "vorlage", "dxf-importieren", "vindrel-importieren", "lhzd-importieren", "referenz-importieren"});

} // namespace

std::vector<std::filesystem::path> Runner::zuSicherndeDokumente() const {
    std::vector<std::filesystem::path> urls;
    // The document a command changes is locked whatever its file is called.
    if (!enthaelt(nurLesend, befehl) && !enthaelt(ohneSicherung, befehl) && !enthaelt(importe, befehl))
        if (const auto pfad = stellung()) urls.push_back(dateiURL(*pfad));
    if (const auto ziel = wert("ziel"); ziel && (istDokument(*ziel) || enthaelt(dokumentZiel, befehl))) {
        const auto url = dateiURL(*ziel);
        if (urls.empty() || urls.front() != url) urls.push_back(url);
    }
    return urls;
}

void Runner::dateienPruefen() const {
    for (const auto* liste : {&eingabeOptionen, &zielOptionen})
        for (const auto name : *liste)
            for (const auto& pfad : werte(name))
                if (pfad.empty())
                    ablehnen("--" + std::string(name) + " ist leer: ein Dateipfad wird gebraucht");
    std::vector<std::string> quellen;
    if (const auto pfad = stellung(); pfad && !enthaelt(ohneQuelle, befehl)) quellen.push_back(*pfad);
    for (const auto name : eingabeOptionen)
        for (const auto& pfad : werte(name))
            if (pfad != "-") quellen.push_back(pfad);
    for (const auto& pfad : quellen)
        if (const auto text = Dateipruefung::keineRegulaereDatei(pfad)) ablehnen(*text);
    for (const auto name : zielOptionen) {
        const bool alsDokument = name == "ziel" && enthaelt(dokumentZiel, befehl);
        for (const auto& ziel : werte(name))
            if (const auto text = Dateipruefung::zielAbgelehnt(ziel, quellen, alsDokument)) ablehnen(*text);
    }
}

namespace {

// The first control character in `text` (C0 and DEL; C1 as UTF-8); `mitUmbruch` lets tabs and line
// breaks pass. Stored names are echoed to terminals and into plans, where such bytes act or vanish.
std::optional<unsigned> steuerzeichen(std::string_view text, bool mitUmbruch) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (mitUmbruch && (c == '\t' || c == '\n' || c == '\r')) continue;
        if (c < 0x20 || c == 0x7F) return c;
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0x80 && d <= 0x9F) return d;
        }
    }
    return std::nullopt;
}

// Free texts that may span lines; every other value is one line.
constexpr auto mehrzeiligeOptionen =
    std::to_array<std::string_view>({"notiz", "text", "beschreibung", "verweis"});

} // namespace

void Runner::optionenPruefen() const {
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string_view name = i > 0 && rest[i - 1].starts_with("--")
                                          ? std::string_view(rest[i - 1]).substr(2)
                                          : std::string_view{};
        if (const auto c = steuerzeichen(rest[i], enthaelt(mehrzeiligeOptionen, name))) {
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", *c);
            ablehnen((name.empty() ? std::string("Ein Argument") : "--" + std::string(name)) +
                     " enthält ein Steuerzeichen (" + code + "); Namen und Werte sind druckbarer Text");
        }
    }
    static const auto tabelle = [] {
        auto t = Befehlsoptionen::ausNutzung(nutzungszeilen());
        // Accepted although the help has no entry for it.
        t["ifc-exportieren"].ergaenze("<pfad.qvcad> --ziel <pfad.ifc>");
        // The modify operations ignore each other's options instead of refusing them.
        Befehlsoptionen verformen;
        for (auto w : verformenWoerter)
            if (const auto it = t.find(w); it != t.end()) verformen.vereinige(it->second);
        for (auto w : verformenWoerter) {
            t[std::string(w)] = verformen;
            t[std::string(w)].ohneWertImBefehl("elemente");
        }
        for (const auto& [wort, option] : ohneWertImBefehl)
            if (const auto it = t.find(wort); it != t.end()) it->second.ohneWertImBefehl(option);
        return t;
    }();
    if (enthaelt(hilfeWoerter, befehl)) return;
    const auto it = tabelle.find(befehl);
    if (it == tabelle.end()) return;
    if (const auto text = it->second.fehler(befehl, rest)) ablehnen(*text);
}

Antwort Runner::run() {
    try {
        optionenPruefen();
        dateienPruefen();
        // Held from before the document is read until after it is saved, so concurrent runs on one
        // file take turns instead of overwriting each other's changes.
        std::vector<ui::KelvoDokumentSperre::Haltung> haltungen;
        for (const auto& url : zuSicherndeDokumente()) {
            // Resolved once: the lock, the read and the save all meet the file a link named now.
            const auto& ziel = ziele_.insert_or_assign(url, platform::AtomicFile::pin(url)).first->second;
            try {
                haltungen.push_back(ui::KelvoDokumentSperre::shared().halten(ziel.file));
            } catch (const ui::KelvoDokumentSperre::Fehler& f) {
                // No lock file or a file of several names, no save: refused before anything is read.
                if (f.kind != ui::KelvoDokumentSperre::Fehler::Kind::gesperrt) ablehnen(fehlerText(f));
                if (f.holder()) sperrInhaber() = f.holder();
                // Still held by another program after the wait: the command runs on, but its save is
                // refused (with the command's own text) even if the holder lets go meanwhile, since
                // what it read may already be stale.
                ui::KelvoDokumentSperre::shared().schreibgeschuetztMerken(ziel.file);
            }
        }
        gefragt.clear(); // the lock's look at --ziel is no reading of the command's own
        auto antwort = dispatch();
        if (antwort.ok && !oeffnungsHinweise.empty())
            antwort.meldung = antwort.meldung.value_or("") + oeffnungsHinweise;
        return antwort;
    } catch (AntwortErgeht& ende) {
        return std::move(ende.antwort);
    }
}

platform::AtomicFile::Pinned Runner::festesZiel(const std::filesystem::path& url) const {
    if (const auto it = ziele_.find(url); it != ziele_.end()) return it->second;
    return platform::AtomicFile::pin(url);
}

Antwort Runner::dispatch() {
    if (argumente.empty()) return keinBefehl(fehlerKontext);
    if (befehl == "neu") return neu();
    if (befehl == "lesen") return lesen();
    if (befehl == "stapel") return stapel();
    if (befehl == "bauteil-aendern") return bauteilAendern();
    if (befehl == "bauteil-loeschen") return bauteilLoeschen();
    if (befehl == "dxf-exportieren") return dxfExportieren(*this);
    if (befehl == "dxf-importieren") return dxfImportieren(*this);
    if (befehl == "bild-export") return bildExport(*this);
    if (befehl == "rendern") return rendern(*this);
    if (befehl == "konvertieren") return konvertieren(*this);
    if (befehl == "referenz-importieren") return referenzImportieren(*this);
    if (befehl == "ifc-exportieren") return ifcExportieren(*this);
    if (befehl == "glb-exportieren") return glbExportieren(*this);
    if (befehl == "obj-exportieren") return objExportieren(*this);
    if (befehl == "stl-exportieren") return stlExportieren(*this);
    if (befehl == "3mf-exportieren") return dreimfExportieren(*this);
    if (befehl == "vindrel-importieren") return vindrelImportieren(*this);
    if (befehl == "lhzd-importieren") return lhzdImportieren(*this);
    if (befehl == "raumbuch") return raumbuch(*this);
    if (befehl == "flaechenberechnung") return flaechenberechnung(*this);
    if (befehl == "bauteile") return bauteile(*this);
    if (befehl == "plan-exportieren") return planExportieren(*this);
    if (befehl == "dokument-aendern") return dokumentAendern(*this);
    if (befehl == "plan-einstellen") return planEinstellen(*this);
    if (befehl == "plan-fenster") return planFenster(*this);
    if (befehl == "belege") return belege(*this);
    if (befehl == "vorlage") return vorlage(*this);
    if (befehl == "foto-setzen") return fotoSetzen(*this);
    if (befehl == "foto-liste") return fotoListe(*this);
    if (befehl == "akte-hinzufuegen") return akteHinzufuegen(*this);
    if (befehl == "akte-liste") return akteListe(*this);
    if (befehl == "akte-status") return akteStatus(*this);
    if (befehl == "inventar-hinzufuegen") return inventarHinzufuegen(*this);
    if (befehl == "inventar-liste") return inventarListe(*this);
    if (befehl == "inventar-csv") return inventarCsv(*this);
    if (befehl == "fortschritt-setzen") return fortschrittSetzen(*this);
    if (befehl == "fortschritt-liste") return fortschrittListe(*this);
    if (befehl == "baustelle-anlegen") return baustelleAnlegen(*this);
    if (befehl == "baustelle-liste") return baustelleListe(*this);
    if (befehl == "gelaende-anlegen") return gelaendeAnlegen(*this);
    if (befehl == "gelaende-hoehe") return gelaendeHoehe(*this);
    if (befehl == "bibliothek-liste") return bibliothekListe(*this);
    if (befehl == "bibliothek-aendern") return bibliothekAendern(*this);
    if (Kern kern = kernFuer(befehl)) return anlegenMitDatei(befehl, kern);
    if (enthaelt(hilfeWoerter, befehl)) return hilfe();
    if (const auto art = verformenArt(befehl)) return verformen(*this, *art);
    return unbekannterBefehl(befehl);
}

Runner::Kern Runner::kernFuer(std::string_view wort) {
    if (wort == "geschoss-anlegen") return &Runner::geschossAnlegenKern;
    if (wort == "geschoss-aendern") return &Runner::geschossAendernKern;
    if (wort == "wand-anlegen") return &Runner::wandAnlegenKern;
    if (wort == "raum-anlegen") return &Runner::raumAnlegenKern;
    if (wort == "symbol-anlegen") return &Runner::symbolAnlegenKern;
    if (wort == "oeffnung-anlegen") return &Runner::oeffnungAnlegenKern;
    if (wort == "dachfenster-anlegen") return &Runner::dachfensterRahmenKern;
    if (wort == "dach-anlegen") return &Runner::dachAnlegenKern;
    if (wort == "gaube-anlegen") return &Runner::gaubeAnlegenKern;
    if (wort == "gaube-aendern") return &Runner::gaubeAendernKern;
    if (wort == "giebel-anlegen") return &Runner::giebelAnlegenKern;
    return nullptr;
}

} // namespace kelvo::cli
