// The runner's construction, the checks before a command runs and the dispatch of the command word to
// its row of the command table.
#include "kelvocad-cli/Runner.hpp"
#include "kelvocad-cli/RunnerAendern.hpp"

#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "kelvocad-cli/Befehlsoptionen.hpp"
#include "kelvocad-cli/Befehlstabelle.hpp"
#include "kelvocad-cli/Dateipruefung.hpp"

#include "KelvoCAD/store/CADDokumentDienste.hpp"
#include <array>
#include <cstdio>

namespace kelvo::cli {

namespace {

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
    return Runner(std::move(args), Anschluesse{});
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
    const auto stellungsPfad = stellung();
    const bool mitStellung = stellungsPfad && !enthaelt(ohneQuelle, befehl);
    if (mitStellung) quellen.push_back(*stellungsPfad);
    for (const auto name : eingabeOptionen)
        for (const auto& pfad : werte(name))
            if (pfad != "-") quellen.push_back(pfad);
    // A command's document is checked where it is opened, under that command's own refusal; foreign
    // sources (read by importers and Blender) and option inputs here.
    const bool stellungIstDokument = mitStellung && !enthaelt(importe, befehl) && befehl != "konvertieren";
    for (std::size_t i = stellungIstDokument ? 1 : 0; i < quellen.size(); ++i)
        if (const auto text = Dateipruefung::keineRegulaereDatei(quellen[i])) ablehnen(*text);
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
        const Befehl* verformenGruppe = nullptr;
        for (const Befehl& b : befehle()) {
            if (b.wort.empty()) {
                verformenGruppe = &b;
                continue;
            }
            if (!b.syntaxOhneHilfe.empty()) t[std::string(b.wort)].ergaenze(b.syntaxOhneHilfe);
            if (const auto it = t.find(b.wort); it != t.end())
                for (const auto option : b.ohneWert)
                    if (!option.empty()) it->second.ohneWertImBefehl(option);
        }
        // The modify operations ignore each other's options instead of refusing them; each leaves to
        // itself the missing values of those its own line names.
        const auto woerter = cad::alleFaelle<cad::CADVerformenArt>();
        Befehlsoptionen verformen;
        for (const auto art : woerter)
            if (const auto it = t.find(cad::text(art)); it != t.end()) verformen.vereinige(it->second);
        for (const auto art : woerter) {
            auto& eigen = t[std::string(cad::text(art))];
            const Befehlsoptionen zeile = eigen;
            eigen = verformen;
            for (const auto option : verformenGruppe->ohneWert)
                if (!option.empty() && zeile.option(option)) eigen.ohneWertImBefehl(option);
        }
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
    const Befehl* zeile = befehlFuer(befehl);
    if (!zeile) return unbekannterBefehl(befehl);
    if (zeile->kern) return anlegenMitDatei(befehl, zeile->kern);
    return zeile->ausfuehren(*this);
}

Runner::Kern Runner::kernFuer(std::string_view wort) {
    const Befehl* zeile = befehlFuer(wort);
    return zeile ? zeile->kern : nullptr;
}

} // namespace kelvo::cli
