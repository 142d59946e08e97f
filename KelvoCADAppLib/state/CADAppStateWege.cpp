// The document roads of a window: open (panel or file), save, save as, close a tab, new document and
// taking an imported document. Synchronous on the main thread; questions go through the injected
// closures.
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/state/CADFremdformatImport.hpp"
#include "KelvoCADAppLib/text/CADAnzeigeText.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"

#include "KelvoCAD/controller/CADAppAblage.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCADAppLib/state/CADSicherungsPlan.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/KelvoInteropLocalization.hpp"
#include "KelvoInteropKit/formats/DocumentFormatError.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPreferences/RecentDocuments.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "KelvoUI/qt/windows/KelvoDateiNamen.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <exception>

// The system log has a member named like Qt's emit macro.
#pragma push_macro("emit")
#undef emit
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#pragma pop_macro("emit")

namespace kelvo::app {

namespace {

void zeigeFehler(const CADAppState::Fragen& fragen, const std::string& titelSchluessel,
                 const std::string& text) {
    if (fragen.fehlerZeigen) fragen.fehlerZeigen(titelSchluessel, text);
}

} // namespace

void CADAppState::zuletztNotieren(const Pfad& url) {
    if (!preferences_) return;
    if (systemZuletzt)
        preferences::RecentDocuments::note(url, *preferences_, *systemZuletzt);
    else
        preferences::RecentDocuments::note(url, *preferences_);
}

std::map<std::string, interop::Bytes> CADAppState::zusatzAssets(const CADDokumentSitzung& sitzung) {
    const auto& controller = *sitzung.ablage().controller();
    const auto& dokument = controller.dokument();
    std::map<std::string, interop::Bytes> zusatz;
    // Images of underlays deleted since they were loaded are left behind.
    for (const auto& u : dokument.unterlagen)
        if (const auto it = sitzung.unterlagenBilder.find(u.id); it != sitzung.unterlagenBilder.end())
            zusatz[u.assetName] = it->second;
    // emplace: on equal names the underlay image stays.
    for (const auto& [id, bytes] : controller.ausstehendeFotoBilder)
        if (const auto* punkt = dokument.fotoPunkt(id)) zusatz.emplace(punkt->assetName, bytes);
    return zusatz;
}

void CADAppState::oeffnen() {
    if (!fragen_.oeffnenZielFragen) return;
    const auto url = fragen_.oeffnenZielFragen(oeffnenNamensFilter());
    if (!url) return;
    std::string endung = url->extension().string();
    if (!endung.empty()) endung.erase(0, 1);
    if (const auto art = cad::CADFremdformat::art(endung); art && fremdformatOeffnen) {
        fremdformatOeffnen(*url, *art);
        return;
    }
    oeffnen(*url);
}

namespace {
std::atomic<int> laufendeLesungenZahl{0};
} // namespace

// One file asked for: what the open took before the read, then the read's outcome.
struct CADAppState::Lesung {
    Pfad url;
    platform::AtomicFile::Pinned ziel;
    std::function<void()> geoeffnet;
    // With its controller built where it was read; nothing else holds that until it is installed.
    std::optional<cad::CADAppAblage::Vorbereitet> gelesen;
    std::exception_ptr fehler;
};

int CADAppState::laufendeLesungen() {
    return laufendeLesungenZahl.load();
}

void CADAppState::oeffnen(const Pfad& url) {
    oeffnen(url, {});
}

void CADAppState::oeffnen(const Pfad& url, std::function<void()> geoeffnet) {
    for (const auto& s : sitzungen_) {
        if (s->dokumentURL == url) {
            setzeStartbildschirm(false);
            aktiviere(Sitzung(s));
            if (geoeffnet) geoeffnet();
            return;
        }
    }
    for (auto* anderer : fensterRegister()) {
        if (anderer == this) continue;
        for (const auto& s : anderer->sitzungen()) {
            if (s->dokumentURL == url) {
                uebernehmeOffeneSitzung(Sitzung(s), false);
                if (geoeffnet) geoeffnet();
                return;
            }
        }
    }
    // Asked for again while it is read: it comes once.
    for (const auto& l : leseSchlange_)
        if (l->url == url) return;
    // Resolved once: the lock, the read and every later save meet the file a link names now.
    const auto ziel = platform::AtomicFile::pin(url);
    auto& sperre = ui::KelvoDokumentSperre::shared();
    if (sperre.oeffnen(ziel.file) == ui::KelvoDokumentSperre::Zugang::abgebrochen) return;
    // What a save killed in an earlier run left beside the file goes now, not only at the next save.
    platform::AtomicFile::removeLeftovers(ziel.file);

    auto lesung = std::make_shared<Lesung>();
    lesung->url = url;
    lesung->ziel = ziel;
    lesung->geoeffnet = std::move(geoeffnet);
    leseSchlange_.push_back(lesung);
    if (leseSchlange_.size() == 1) starteLesung();
}

void CADAppState::gibLesungenAuf() {
    // Reads still to come have no window to go to (one that arrives finds itself no longer asked for);
    // their files are no longer held.
    for (const auto& lesung : leseSchlange_)
        ui::KelvoDokumentSperre::shared().freigeben(lesung->ziel.file);
    leseSchlange_.clear();
}

void CADAppState::starteLesung() {
    const auto lesung = leseSchlange_.front();
    const auto lesen = [lesung] {
        try {
            // Nothing was at the name when it was pinned (renamed away for a moment): read back at its
            // name, the file would be saved as a new one and lost to the old file renamed back.
            if (!lesung->ziel.inode)
                throw interop::DocumentFormatError::unreadableContainer(
                    lesung->ziel.file.filename().string(),
                    interop::KelvoInteropLocalization::systemGrund(ENOENT));
            lesung->gelesen = cad::CADAppAblage::vorbereiten(cad::CADDocumentStore::open(lesung->ziel.file));
        } catch (...) {
            lesung->fehler = std::current_exception();
        }
    };
    if (!nebenherLesen) {
        lesen();
        lesungAngekommen(lesung);
        return;
    }
    if (!leser_)
        leser_ = std::make_unique<reactive::BackgroundWorker>(reactive::BackgroundWorker::Waiting::all,
                                                              &laufendeLesungenZahl);
    leser_->submit([lesen, nebenher = nebenherLesen] { nebenher(lesen); },
                   [this, lesung] { lesungAngekommen(lesung); });
}

void CADAppState::lesungAngekommen(const std::shared_ptr<Lesung>& lesung) {
    if (leseSchlange_.empty() || leseSchlange_.front() != lesung) return;
    leseSchlange_.pop_front();
    const auto weiter = [this] {
        if (!leseSchlange_.empty()) starteLesung();
    };
    auto& sperre = ui::KelvoDokumentSperre::shared();
    const auto& ziel = lesung->ziel;
    const auto scheitern = [&](const std::string& text) {
        diagnostics::KelvoLog::shared().error("cad_ablage_oeffnen_fehler", {{"reason", text}});
        sperre.freigeben(ziel.file);
        zeigeFehler(fragen_, "cad.ablage.fehler.oeffnen", text);
    };
    if (lesung->fehler) {
        // Off the start screen a failed open ends as if it had taken its tab and dropped it again: a
        // new tab would go and leave the new last tab in front; a reused untouched one goes when
        // others remain.
        if (!startbildschirm_) {
            if (aktiv_->istUnberuehrt())
                verwirf(aktiv_, false);
            else
                aktiviere(sitzungen_.back());
        }
        try {
            std::rethrow_exception(lesung->fehler);
        } catch (const std::exception& fehler) {
            scheitern(cadAnzeigeText(fehler));
        }
        weiter();
        return;
    }
    const bool warStart = startbildschirm_;
    // Over the start screen the file is read into the active session before the screen gives way:
    // the editor is then built once, for the document read, not first for the blank one it replaces.
    const auto sitzung = warStart ? aktiv_ : sitzungFuerNeuesDokument();
    try {
        sitzung->container = sitzung->ablage().setzeGelesen(std::move(*lesung->gelesen));
        lesung->gelesen.reset();
        sitzung->dokumentURL = lesung->url;
        sitzung->dokumentZiel = ziel;
    } catch (const std::exception& fehler) {
        verwirf(sitzung, warStart);
        scheitern(cadAnzeigeText(fehler));
        weiter();
        return;
    }
    if (warStart) setzeStartbildschirm(false);
    emit wirdGeaendert();
    ladeUnterlagenBilder();
    zuletztNotieren(lesung->url);
    // Told as the readers of foreign formats tell what they left out.
    if (const auto& jenseits = sitzung->ablage().jenseitsDerGrenzen(); !jenseits.empty()) {
        const std::map<std::string, long long> verluste(jenseits.begin(), jenseits.end());
        zeigeFehler(fragen_, "cad.dxf.verlust.titel",
                    inspektorText("cad.dxf.verlust.hinweis", CADFremdformatImport::verlustText(verluste))
                        .toStdString());
    }
    if (lesung->geoeffnet) lesung->geoeffnet();
    weiter();
}

bool CADAppState::sichern(const Pfad& url) {
    return sichernNach(url, false);
}

bool CADAppState::sichernNach(const Pfad& url, bool neuGewaehlt) {
    const auto sitzung = aktiv_;
    const auto& controller = *sitzung->ablage().controller();
    const auto& dokument = controller.dokument();

    const auto zusatz = zusatzAssets(*sitzung);
    const bool eigeneDatei = !neuGewaehlt && sitzung->dokumentZiel && sitzung->dokumentURL == url;
    interop::KelvoContainer neu;
    Pfad datei;
    // Save As may write over whatever is there; a plain save only over the file it opened.
    auto ziel = eigeneDatei ? *sitzung->dokumentZiel : platform::AtomicFile::pin(url);
    try {
        const auto schreiben = [&](const Pfad& wohin) {
            neu = cad::CADDocumentStore::save(
                dokument, wohin, sitzung->container ? &*sitzung->container : nullptr,
                cad::CADVersion::current, zusatz, &CADSicherungsPlan::renderer());
        };
        if (eigeneDatei) {
            datei = ui::KelvoDokumentSperre::sichernAlsGeoeffnet(url, ziel, schreiben);
        } else {
            datei = ziel.file;
            schreiben(datei);
            ziel = platform::AtomicFile::pin(datei);
        }
    } catch (const std::exception& fehler) {
        const std::string text = cadAnzeigeText(fehler);
        diagnostics::KelvoLog::shared().error("cad_ablage_sichern_fehler", {{"reason", text}});
        zeigeFehler(fragen_, "cad.ablage.fehler.sichern", text);
        return false;
    }
    emit wirdGeaendert();
    sitzung->container = std::move(neu);
    try {
        std::optional<Pfad> von;
        if (sitzung->dokumentZiel)
            von = sitzung->dokumentZiel->file;
        else if (sitzung->dokumentURL)
            von = sitzung->dokumentURL;
        ui::KelvoDokumentSperre::shared().umziehen(von, datei);
    } catch (const std::exception&) {
        // The file is written; a lock that could not follow does not undo that.
    }
    sitzung->dokumentURL = url;
    // The file as written now: a save replaces it, so its inode is new.
    sitzung->dokumentZiel = ziel;
    sitzung->ablage().waechter().markeZuruecksetzen();
    zuletztNotieren(url);
    diagnostics::KelvoLog::shared().action("cad_ablage_sichern",
                                           {{"format", std::string(cad::CADFormat::identifier)}});
    return true;
}

bool CADAppState::sichernUnter() {
    if (!fragen_.sichernZielFragen) return false;
    const auto titel = aktiv_->ablage().controller()->dokument().titel;
    const auto url =
        fragen_.sichernZielFragen(ui::KelvoDateiNamen::vorschlag(titel, cad::CADFormat::identifier));
    if (!url) return false;
    return sichernNach(*url, true);
}

bool CADAppState::schliesse(Sitzung sitzung) {
    const auto gleich = [&](const Sitzung& s) { return s->id == sitzung->id; };
    if (std::none_of(sitzungen_.begin(), sitzungen_.end(), gleich)) return true;
    const bool geteilt = teiltSitzung(*sitzung);
    if (!geteilt && sitzung->geaendert()) {
        aktiviere(sitzung);
        if (!sitzung->ablage().fensterDarfSchliessen()) return false;
    }
    // Looked up again: the prompt's save may have run other roads.
    const auto it = std::find_if(sitzungen_.begin(), sitzungen_.end(), gleich);
    if (it == sitzungen_.end()) return true;
    const auto index = static_cast<std::size_t>(it - sitzungen_.begin());
    const Sitzung geschlossen = *it;
    entferneAn(index);
    if (!geteilt) {
        recovery_->forget(geschlossen->ablage().controller());
        if (geschlossen->dokumentZiel)
            ui::KelvoDokumentSperre::shared().freigeben(geschlossen->dokumentZiel->file);
        else if (geschlossen->dokumentURL)
            ui::KelvoDokumentSperre::shared().freigeben(*geschlossen->dokumentURL);
    }
    return true;
}

void CADAppState::neuOhneAssistent() {
    const auto sitzung = sitzungFuerNeuesDokument();
    const auto vorher = sitzung->ablage().controller();
    sitzung->ablage().neu();
    // A refused question keeps the document, and with it its file.
    if (sitzung->ablage().controller() == vorher) return;
    sitzung->container.reset();
    sitzung->dokumentURL.reset();
    sitzung->dokumentZiel.reset();
    sitzung->unterlagenBilder.clear();
}

bool CADAppState::ersetzeDurchImport(cad::CADDocument dokument, bool /*verlustFrageStellen*/) {
    const auto sitzung = sitzungFuerNeuesDokument();
    // The session is untouched or new, so there is nothing to ask about.
    if (!sitzung->ablage().ersetzeDurchImport(std::move(dokument), false)) return false;
    sitzung->container.reset();
    sitzung->dokumentURL.reset();
    sitzung->dokumentZiel.reset();
    sitzung->unterlagenBilder.clear();
    return true;
}

} // namespace kelvo::app
