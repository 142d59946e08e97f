// The window state around the application's life: the quit check over every window, opening files
// handed over from outside, autosave copies of the active document and crash recovery at start.
#include "KelvoCADAppLib/state/CADAppState.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCADAppLib/state/CADAppDelegate.hpp"
#include "KelvoCADAppLib/state/CADSicherungsPlan.hpp"
#include "KelvoPreferences/AutosaveService.hpp"
#include "KelvoPreferences/qt/RecoveryDialog.hpp"

#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

// The system log has a member named like Qt's emit macro.
#pragma push_macro("emit")
#undef emit
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#pragma pop_macro("emit")
#include "KelvoFoundation/Kleinschreibung.hpp"

namespace kelvo::app {

namespace {

const diagnostics::LogDetails qvcadDetails{{"format", "qvcad"}};

diagnostics::KelvoLog& lebenslaufLog() {
    return diagnostics::KelvoLog::shared();
}

// Lists the entries directly inside the folder. With the error_code overload a folder that does
// not exist gives an empty set instead of an exception.
std::set<std::filesystem::path> dateienIn(const std::filesystem::path& ordner) {
    std::set<std::filesystem::path> dateien;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(ordner, ec))
        dateien.insert(e.path());
    return dateien;
}

} // namespace

// Static, so the start check runs once for the whole process, however many windows ask for it.
bool CADAppState::wiederherstellungGeprueft = false;

// Walks every tab of every window and stops at the first refusal. Documents already settled by
// then keep what their prompt did, so a cancelled quit may still have saved some of them.
bool CADAppState::darfAlleBeenden() {
    std::set<UUID> gefragt;
    for (auto* fenster : fensterRegister()) {
        // A copy: a save through the prompt may change the list.
        const auto liste = fenster->sitzungen_;
        for (const auto& s : liste) {
            if (!s->geaendert()) continue;
            // A session can be shared between windows. If two windows hold changed session A, the
            // first insert succeeds and asks; the second finds the id and skips it, even if A
            // still counts as changed.
            if (!gefragt.insert(s->id).second) continue;
            // Brought to the front first, so the user sees which document the question is about.
            fenster->aktiviere(s);
            if (!s->ablage().fensterDarfSchliessen()) return false;
        }
    }
    return true;
}

void CADAppState::verarbeiteWartendeURLs() {
    for (const auto& url : CADAppDelegate::nimmWartende())
        oeffneExternesDokument(url);
}

void CADAppState::oeffneExternesDokument(const Pfad& url) {
    const std::string endung = kleineEndung(url);
    std::error_code ec;
    // An error during the check also counts as missing, since this overload returns false rather
    // than throwing.
    if (!std::filesystem::exists(url, ec)) {
        lebenslaufLog().error("cad_extern_oeffnen_fehlt", {{"format", endung}});
        if (fragen_.fehlerZeigen) fragen_.fehlerZeigen("cad.ablage.fehler.oeffnen", url.filename().string());
        return;
    }
    // Without an installed import handler even a known foreign ending takes the ordinary open.
    if (const auto art = cad::CADFremdformat::art(endung); art && fremdformatOeffnen)
        fremdformatOeffnen(url, *art);
    else
        oeffnen(url);
    // Written whatever the open did: opened, cancelled at the lock or failed.
    lebenslaufLog().action("document_opened", {{"format", endung}, {"source", "external"}});
}

// An unchanged document needs no copy, so its recovery entry is dropped. For a changed one `jetzt`
// skips only the interval test, never the test for changes.
void CADAppState::schreibeSicherungskopie(bool jetzt) {
    const Sitzung sitzung = aktiv_;
    const auto controller = sitzung->ablage().controller();
    auto& autosave = preferences::AutosaveService::shared();
    if (!sitzung->geaendert()) {
        recovery_->forget(controller);
        sammleVerwaisteKopien();
        return;
    }
    if (!jetzt && !autosave.shouldAutosave(controller, true, autosaveIntervallMinuten)) return;

    const auto& dokument = controller->dokument();
    const auto zusatz = zusatzAssets(*sitzung);
    // On the file's container, not a fresh one: a restored document keeps the assets of its file
    // (underlay pictures among them), which its next save would otherwise lose.
    const interop::KelvoContainer* basis = sitzung->container ? &*sitzung->container : nullptr;
    try {
        const std::string id = recovery_->documentID(controller);
        // The writer reports failure as false, so no exception from the save passes through the
        // recovery store.
        recovery_->writeSidecar(id, cad::CADFormat::identifier, [&](const std::filesystem::path& ziel) {
            try {
                cad::CADDocumentStore::save(dokument, ziel, basis, cad::CADVersion::current, zusatz,
                                            &CADSicherungsPlan::renderer());
                return true;
            } catch (const std::exception&) {
                return false;
            }
        });
        // Skipped when something above threw, so a failed attempt is not noted as an autosave.
        autosave.markAutosaved(controller);
    } catch (const std::exception&) {
        lebenslaufLog().error("Autosave-Sicherungskopie fehlgeschlagen", qvcadDetails);
    }
    sammleVerwaisteKopien();
}

void CADAppState::sammleVerwaisteKopien() {
    try {
        recovery_->collectStaleSidecars();
    } catch (const std::exception&) {
        lebenslaufLog().error("Recovery-Verzeichnis nicht aufräumbar", qvcadDetails);
    }
}

// Returns -1 when no check was made, otherwise the number of documents recovered.
int CADAppState::pruefeWiederherstellungBeimStart() {
    if (wiederherstellungGeprueft) return -1;
    // Set before the environment test, so a test run uses up the check as well. A variable that is
    // set but empty does not count as a test run.
    wiederherstellungGeprueft = true;
    if (const char* testlauf = std::getenv("KELVOCAD_TESTLAUF"); testlauf && *testlauf) return -1;
    return pruefeWiederherstellung({});
}

int CADAppState::pruefeWiederherstellung(std::function<preferences::RecoveryDecision()> entscheidung) {
    if (!entscheidung) entscheidung = fragen_.wiederherstellen;
    if (!entscheidung) {
        // A QPointer turns null if the window is destroyed before the question comes; the dialog
        // then gets a null parent.
        QPointer<QWidget> fenster = zugehoerigesFenster();
        entscheidung = [fenster] { return preferences::presentRecoveryDialog(fenster.data()); };
    }
    // Read before beginSession, which sets the marker for this run; asked afterwards, it could
    // report the current session as the unclean one.
    const bool unsauber = recovery_->hasUncleanSessionMarker();
    try {
        recovery_->beginSession();
    } catch (const std::exception&) {
        lebenslaufLog().error("Sitzungs-Marker nicht schreibbar", qvcadDetails);
    }
    if (!unsauber) return 0;

    std::vector<preferences::RecoveryCandidate> kopien;
    try {
        kopien = recovery_->recoveryCandidates();
    } catch (const std::exception&) {
        lebenslaufLog().error("Recovery-Verzeichnis nicht lesbar", qvcadDetails);
        return 0;
    }
    const auto entferne = [this](const std::string& id) {
        try {
            recovery_->removeSidecar(id);
        } catch (const std::exception&) {
            lebenslaufLog().error("Sicherungskopie nicht löschbar", qvcadDetails);
        }
    };

    int wiederhergestellt = 0;
    for (const auto& kopie : kopien) {
        // Asked once per copy. With three copies answered discard, recover, recover, the result is
        // 2 if both load and are taken.
        if (entscheidung() == preferences::RecoveryDecision::discard) {
            entferne(kopie.documentID);
            continue;
        }
        cad::CADGeoeffnetesDokument gelesen;
        try {
            gelesen = cad::CADDocumentStore::open(kopie.fileURL);
        } catch (const std::exception&) {
            // The store has logged the reader's reason already.
            lebenslaufLog().error("Sicherungskopie nicht ladbar", qvcadDetails);
            // Kept aside rather than deleted: it may be the only trace of the work.
            const std::filesystem::path beiseite =
                recovery_->directory() / preferences::RecoveryStore::setAsideFolderName;
            // The new name is found by comparing the folder before and after: {a} and then {a, b}
            // gives b. If the move fails or nothing new appears, the message names the copy's
            // original path.
            const auto vorher = dateienIn(beiseite);
            std::filesystem::path behalten = kopie.fileURL;
            try {
                recovery_->setAside(kopie.documentID);
                for (const auto& datei : dateienIn(beiseite))
                    if (!vorher.contains(datei)) behalten = datei;
            } catch (const std::exception&) {
                lebenslaufLog().error("Sicherungskopie nicht löschbar", qvcadDetails);
            }
            if (fragen_.fehlerZeigen) fragen_.fehlerZeigen("cad.wiederherstellung.fehler", behalten.string());
            continue;
        }
        // Taking the document clears the session's container, paths and underlay images, so the
        // container and images can only be set after it. If it is refused, the copy stays where it
        // is and is not counted.
        if (!ersetzeDurchImport(std::move(gelesen.dokument), false)) continue;
        // Untitled, but the copy's container is the base of the next save and holds its underlay images.
        aktiv_->container = std::move(gelesen.container);
        ladeUnterlagenBilder();
        // The copy stays on disk and its id now belongs to the new controller, the key that
        // autosave and closing use with the recovery store.
        recovery_->adoptSidecar(kopie.documentID, aktiv_->ablage().controller());
        lebenslaufLog().action("document_recovered", qvcadDetails);
        ++wiederhergestellt;
    }
    return wiederhergestellt;
}

} // namespace kelvo::app
