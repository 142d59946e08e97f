// The one frame of every command that works on a document file: open once, change the value, save
// once with the backends the program plugs in. Commands differ only in how they word a failure.
#pragma once

#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/store/CADPlanRenderer.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kelvo::cli {

class Runner;

// What the program plugs into its commands; main.cpp is the one place that wires them. Without a plan
// renderer a save writes no plan PDF (and keeps the file's old one).
struct Anschluesse {
    const cad::CADPlanRenderer* planRenderer = nullptr;
    // The run is its process's one command: what it read need not be freed before the process ends.
    bool prozessEndetDanach = false;
};

// A big document freed piece by piece costs a tenth of a `lesen` run; a process about to end leaves
// that to the system. Held from a global, it is reachable to the end and no leak.
void haltenBisProzessende(cad::CADGeoeffnetesDokument geoeffnet);

// How a command words the failures of its document. A failed open or save is refused as the prefix
// followed by the error's text; `oeffnenNenntPfad` names the path in place of the reason.
struct Sitzungstexte {
    std::string oeffnen = "Dokument nicht lesbar: ";
    std::string sichern = "Nicht gesichert: ";
    bool oeffnenNenntPfad = false;
    // The command word of the refusals; the run's current one when absent.
    std::optional<std::string> alsBefehl;

    // The same prefix for a failed open and a failed save.
    static Sitzungstexte beide(std::string praefix, std::optional<std::string> alsBefehl = std::nullopt);
};

class DokumentSitzung {
public:
    // The existing document at `url`: a missing file is refused as "Dokument nicht gefunden: <pfad>",
    // one that is no regular file by the readers' one text, a file that does not open by the texts'
    // rule.
    static DokumentSitzung oeffnen(const Runner& runner, std::filesystem::path url, Sitzungstexte texte);
    // A document the command made, to be written at `url` without taking over an earlier file's entries.
    static DokumentSitzung neu(const Runner& runner, std::filesystem::path url, cad::CADDocument dokument,
                               Sitzungstexte texte);
    // The refusal of a missing file alone, for a command that checks more before it opens.
    static void mussVorhandenSein(const Runner& runner, const std::filesystem::path& url,
                                  const std::optional<std::string>& alsBefehl = std::nullopt);

    cad::CADDocument& dokument() { return geoeffnet_.dokument; }
    const cad::CADDocument& dokument() const { return geoeffnet_.dokument; }
    // The document with its container and what opening left out (for the load hint).
    const cad::CADGeoeffnetesDokument& geoeffnet() const { return geoeffnet_; }
    cad::CADGeoeffnetesDokument& geoeffnet() { return geoeffnet_; }
    const std::filesystem::path& url() const { return url_; }
    // Opened from an existing file (not made by the command).
    bool ausDatei() const { return mitBasis_; }

    // Writes the document once, keeping what the opened file held beside the model; `zusatzAssets`
    // are added unchanged. It writes the file the url named when the run locked it: a url (a link) that
    // names another file by now is refused and nothing is written. A failure is refused by the texts'
    // rule and leaves the file as it was; a second save is a fault of the command (std::logic_error).
    void sichern(const std::map<std::string, interop::Bytes>& zusatzAssets = {});

private:
    DokumentSitzung(const Runner& runner, std::filesystem::path url, Sitzungstexte texte, bool mitBasis);
    [[noreturn]] void ablehnen(const std::string& text) const;

    const Runner* runner_;
    std::filesystem::path url_;
    platform::AtomicFile::Pinned ziel_;
    Sitzungstexte texte_;
    bool mitBasis_;
    bool gesichert_ = false;
    cad::CADGeoeffnetesDokument geoeffnet_;
};

} // namespace kelvo::cli
