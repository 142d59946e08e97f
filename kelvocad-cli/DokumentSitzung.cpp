#include "kelvocad-cli/DokumentSitzung.hpp"

#include "kelvocad-cli/Dateipruefung.hpp"
#include "kelvocad-cli/Runner.hpp"

#include "KelvoPlatform/SystemErrorText.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"

#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace kelvo::cli {

namespace fs = std::filesystem;

void haltenBisProzessende(cad::CADGeoeffnetesDokument geoeffnet) {
    static auto* const gehalten = new std::vector<cad::CADGeoeffnetesDokument>();
    gehalten->push_back(std::move(geoeffnet));
}

Sitzungstexte Sitzungstexte::beide(std::string praefix, std::optional<std::string> alsBefehl) {
    Sitzungstexte t;
    t.oeffnen = praefix;
    t.sichern = std::move(praefix);
    t.alsBefehl = std::move(alsBefehl);
    return t;
}

DokumentSitzung::DokumentSitzung(const Runner& runner, fs::path url, Sitzungstexte texte, bool mitBasis)
    : runner_(&runner)
    , url_(std::move(url))
    , ziel_(runner.festesZiel(url_))
    , texte_(std::move(texte))
    , mitBasis_(mitBasis) {}

void DokumentSitzung::mussVorhandenSein(const Runner& runner, const fs::path& url,
                                        const std::optional<std::string>& alsBefehl) {
    std::error_code fehler;
    if (fs::exists(url, fehler)) return;
    // A path the system cannot follow (a loop of links, a folder without access) is there but
    // unreadable: its reason, not "nicht gefunden".
    const std::string text = fehler ? "Dokument nicht lesbar: " + Runner::pfadText(url) + " (" +
                                          platform::SystemErrorText::germanText(fehler.value()) + ")"
                                    : "Dokument nicht gefunden: " + Runner::pfadText(url);
    if (alsBefehl) runner.ablehnen(text, *alsBefehl);
    runner.ablehnen(text);
}

DokumentSitzung DokumentSitzung::oeffnen(const Runner& runner, fs::path url, Sitzungstexte texte) {
    mussVorhandenSein(runner, url, texte.alsBefehl);
    // A FIFO would block the open, a device never end: refused as the command's own unreadable
    // document, before anything reads it.
    if (Dateipruefung::keineRegulaereDatei(url.string())) {
        const std::string text =
            texte.oeffnen + (texte.oeffnenNenntPfad
                                 ? Runner::pfadText(url)
                                 : Dateipruefung::keineRegulaereDateiGrund(Runner::pfadText(url)));
        if (texte.alsBefehl) runner.ablehnen(text, *texte.alsBefehl);
        runner.ablehnen(text);
    }
    DokumentSitzung s(runner, std::move(url), std::move(texte), true);
    // Pinned while it was renamed away, the run would read it back at its name and then save as if
    // nothing had been there, and the old file renamed back would replace the save. Pinned again under
    // the run's lock (which is by name), the file read is the one the save checks for.
    if (!s.ziel_.inode) {
        auto jetzt = platform::AtomicFile::pin(s.ziel_.file);
        if (!jetzt.inode || jetzt.file != s.ziel_.file)
            s.ablehnen("Dokument nicht gefunden: " + Runner::pfadText(s.url_));
        s.ziel_ = std::move(jetzt);
    }
    try {
        s.geoeffnet_ = cad::CADDocumentStore::open(s.ziel_.file);
    } catch (const std::exception& e) {
        s.ablehnen(s.texte_.oeffnen +
                   (s.texte_.oeffnenNenntPfad ? Runner::pfadText(s.url_) : Runner::fehlerText(e)));
    }
    runner.oeffnungsHinweise += Runner::grenzHinweis(s.geoeffnet_.jenseitsDerGrenzen);
    return s;
}

DokumentSitzung DokumentSitzung::neu(const Runner& runner, fs::path url, cad::CADDocument dokument,
                                     Sitzungstexte texte) {
    DokumentSitzung s(runner, std::move(url), std::move(texte), false);
    s.geoeffnet_.dokument = std::move(dokument);
    return s;
}

void DokumentSitzung::sichern(const std::map<std::string, interop::Bytes>& zusatzAssets) {
    if (gesichert_) throw std::logic_error("a document session saves once");
    try {
        ui::KelvoDokumentSperre::sichernAlsGeoeffnet(url_, ziel_, [&](const fs::path& datei) {
            geoeffnet_.container = cad::CADDocumentStore::save(
                geoeffnet_.dokument, datei, mitBasis_ ? &geoeffnet_.container : nullptr,
                cad::CADVersion::current, zusatzAssets, runner_->anschluesse.planRenderer);
        });
    } catch (const std::exception& e) {
        ablehnen(texte_.sichern + Runner::fehlerText(e));
    }
    gesichert_ = true;
}

void DokumentSitzung::ablehnen(const std::string& text) const {
    if (texte_.alsBefehl) runner_->ablehnen(text, *texte_.alsBefehl);
    runner_->ablehnen(text);
}

} // namespace kelvo::cli
