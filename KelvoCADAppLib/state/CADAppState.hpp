// The state of one window: its open documents as tabs (sessions), the active one, the start screen,
// the flags that open the window's sheets, the twelve command slots and the document roads. Every live
// window state stands weakly in one process-wide register, so a road of one window finds the sessions
// of the others. Main thread only.
#pragma once

#include "KelvoCAD/commands/CADAssistentGedaechtnis.hpp"
#include "KelvoCAD/commands/CADBefehlsDispatch.hpp"
#include "KelvoCAD/controller/CADInspektorFeld.hpp"
#include "KelvoCAD/exchange/CADFremdformat.hpp"
#include "KelvoCAD/mesh/CADDruckAnalyse.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADLernpaket.hpp"
#include "KelvoCAD/model/CADUnterlage.hpp"
#include "KelvoCAD/model/CADVorlagenWerte.hpp"
#include "KelvoCAD/templates/CADEinsteigWahl.hpp"
#include "KelvoCADAppLib/state/CADDokumentSitzung.hpp"
#include "KelvoCADAppLib/state/CADMassstabAnfrage.hpp"
#include "KelvoCADAppLib/state/CADVerlustFrage.hpp"
#include "KelvoPreferences/PreferencesStore.hpp"
#include "KelvoPreferences/RecoveryStore.hpp"
#include "KelvoPreferences/SystemRecentDocuments.hpp"
#include "KelvoReactiveKit/BackgroundWorker.hpp"
#include "KelvoUI/qt/windows/DocumentTab.hpp"
#include "KelvoUI/qt/windows/KelvoDokumentArbeitsbereich.hpp"

#include <QPointer>

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::app {

class BlenderAblage;

class CADAppState : public ui::KelvoDokumentArbeitsbereich {
    Q_OBJECT
public:
    using Sitzung = std::shared_ptr<CADDokumentSitzung>;
    using Pfad = std::filesystem::path;

    // The sheets a flag opens; the window's sheet sets its flag back when it closes.
    enum class Blatt {
        raumbuch,
        flaechenberechnung,
        dachDesigner,
        planExport,
        austauschExport,
        assistent,
        druckAssistent,
        blenderRender,
        einstellungen
    };
    static constexpr std::size_t blattAnzahl = 9;

    // The questions the roads ask a person. Empty ones answer "nothing chosen" (a prompt: cancel) and
    // show nothing; window/CADStandardFragen gives the dialogs.
    struct Fragen {
        // Where to write an export, given a proposed file name.
        std::function<std::optional<Pfad>(const std::string& vorschlag)> druckZielFragen;
        // Which file to open, given name filters such as "*.qvcad".
        std::function<std::optional<Pfad>(const std::vector<std::string>& namensFilter)> oeffnenZielFragen;
        // Where to save the document, given a proposed file name; limited to ".qvcad".
        std::function<std::optional<Pfad>(const std::string& vorschlag)> sichernZielFragen;
        // A title key and the error's own description.
        std::function<void(const std::string& titelSchluessel, const std::string& text)> fehlerZeigen;
        std::function<CADVerlustAntwort(const CADVerlustFrage&)> verlustFrage;
        // Restore or discard one autosave copy left by an unclean end; empty: the recovery alert.
        std::function<preferences::RecoveryDecision()> wiederherstellen;
    };

    static constexpr int standardUndoGrenze = 500;
    // The open panel's file types, in this order.
    static const std::vector<std::string>& oeffnenNamensFilter();

    // The memory of the start assistant that the application hands to its window states: the one
    // over the process's user defaults, kept once.
    static const cad::CADAssistentGedaechtnis& standardGedaechtnis();

    // Without a recovery store the process's store of the CAD app is used. The questions start empty;
    // the window sets them through fragen().
    CADAppState(cad::CADAssistentGedaechtnis gedaechtnis, preferences::RecoveryStore* recovery,
                preferences::PreferencesStore* preferences, bool startbildschirm);
    ~CADAppState() override;

    // Every live window state, in registration order.
    static std::vector<CADAppState*> fensterRegister();

    // Published state.
    const std::vector<Sitzung>& sitzungen() const { return sitzungen_; }
    const Sitzung& aktiv() const { return aktiv_; }
    bool startbildschirm() const { return startbildschirm_; }
    void setzeStartbildschirm(bool zeigen);
    // Mirror of the active session's change flag.
    bool geaendert() const { return geaendert_; }
    bool zeigt(Blatt blatt) const { return zeigen_[static_cast<std::size_t>(blatt)]; }
    void setzeZeigen(Blatt blatt, bool zeigen);
    bool assistentZeigen() const { return zeigt(Blatt::assistent); }
    bool dachDesignerZeigen() const { return zeigt(Blatt::dachDesigner); }

    preferences::RecoveryStore& recovery() { return *recovery_; }
    preferences::PreferencesStore* preferences() const { return preferences_; }
    cad::CADAssistentGedaechtnis& gedaechtnis() { return gedaechtnis_; }
    Fragen& fragen() { return fragen_; }
    cad::CADBefehlsDispatch& befehlDispatch() { return befehlDispatch_; }

    int autosaveIntervallMinuten = 5;
    int undoGrenzeWert = standardUndoGrenze;
    // A stand-in for quick print until that subsystem arrives.
    std::function<void(cad::CADWerkzeugController&)> schnelldruck;
    // Refreshes the Blender hand-overs of the document's file (BlenderAblage; tests put their own).
    std::function<void(cad::CADWerkzeugController&, const Pfad& qvcad)> verknuepfungenErneuern;
    // The foreign-format import road (CADFremdformatImport; tests put their own).
    std::function<void(const Pfad&, cad::CADFremdformatArt)> fremdformatOeffnen;
    // The window's Blender hand-overs and hint.
    BlenderAblage& blender() const { return *blender_; }
    // The desktop's recent list that noted documents go to; the user's own list when none.
    preferences::SystemRecentDocuments* systemZuletzt = nullptr;

    // Sessions and activation. Sessions are taken by value: a reference into another window's tab list
    // may die while the road runs.
    void aktiviere(Sitzung sitzung);
    void aktiviere(const UUID& id);
    void schliesse(const UUID& id);
    // Takes a session another window holds; false when this window already has it. With `loest`, the
    // other windows give it up either way.
    bool uebernehmeOffeneSitzung(Sitzung sitzung, bool loest);
    bool haelt(const CADDokumentSitzung& sitzung) const;
    // Another visible window (or one without a window) holds the same session.
    bool teiltSitzung(const CADDokumentSitzung& sitzung) const;
    std::vector<ui::DocumentTab> tabs() const;

    bool hatUngesicherteDokumente() const override;
    bool hatVerlustbehafteteDokumente() const override;
    bool schliessenSichernOderVerwerfen() override { return fensterDarfSchliessen(); }
    bool fensterDarfSchliessen();

    // Document roads.
    void oeffnen();
    void oeffnen(const Pfad& url);
    // So, and `geoeffnet` hears of the document in its tab: opened, or its tab brought forward.
    void oeffnen(const Pfad& url, std::function<void()> geoeffnet);
    // Whether an open's read (file, container and model) runs beside the event loop, on the window's
    // worker: there this is given the read and runs it (the program straight away; a test may hold it
    // first). Empty (the tests, detached windows): the read runs on the caller and the document is
    // there when the open returns. Otherwise the open returns at once and the document arrives a turn
    // of the loop after its read; files asked for together are read one after another and arrive in
    // that order.
    std::function<void(const std::function<void()>& lesen)> nebenherLesen;
    // Files asked for whose document has not arrived yet.
    bool liestGerade() const { return !leseSchlange_.empty(); }
    // Reads waiting or under way in any window, and those read but not yet taken, until all they held
    // is destroyed.
    static int laufendeLesungen();
    // The document's own url writes the file it named when read or last written, and is refused (the
    // changes kept) once it names another file; any other url is a file chosen now.
    bool sichern(const Pfad& url);
    // A file chosen now, also when the panel gives the document's own url back.
    bool sichernUnter();
    // False when the user cancelled.
    bool schliesse(Sitzung sitzung);
    void neuOhneAssistent();
    bool ersetzeDurchImport(cad::CADDocument dokument, bool verlustFrageStellen);

    // Quitting, documents handed over from outside, autosave copies and crash recovery.
    // Asks every changed session of every window once, in register and tab order, each made active in
    // its window first; false at the first cancel.
    static bool darfAlleBeenden();
    // Takes the whole hand-over queue and opens its files in arrival order.
    void verarbeiteWartendeURLs();
    void oeffneExternesDokument(const Pfad& url);
    // Copies the active document into the recovery folder when it is changed and a copy is due (or
    // `jetzt`); an unchanged one loses its copy.
    void schreibeSicherungskopie(bool jetzt);
    // Offers the copies of an unclean predecessor (oldest first) and begins this process's recovery
    // session; answers how many documents were restored. Without a question the window's own is asked.
    int pruefeWiederherstellung(std::function<preferences::RecoveryDecision()> entscheidung);
    // Set once the main window has run the recovery; it runs once per process.
    static bool wiederherstellungGeprueft;
    // The recovery that the main window's first appearance runs: once per process; -1 when it did not
    // run. A test run (environment variable KELVOCAD_TESTLAUF set) skips it, as the project decided in
    // place of the test framework's own variable: a program started by an end-to-end test has nobody to
    // answer the modal question, while tests in the process hand their answer to `pruefeWiederherstellung`.
    int pruefeWiederherstellungBeimStart();

    // Learning package, assistant result and insert actions; all act on the active session.
    using LernpaketErgebnis = std::pair<cad::CADLernpaket, cad::CADLernpaketPruefErgebnis>;
    const std::optional<LernpaketErgebnis>& lernpaketErgebnis() const { return lernpaketErgebnis_; }
    void lernpaketOeffnen(cad::CADLernpaket paket);
    // Absent hides the window's banner.
    void setzeLernpaketErgebnis(std::optional<LernpaketErgebnis> ergebnis);
    // The scale question of a mesh import waiting for its sheet; absent when none.
    const std::optional<CADMassstabAnfrage>& massstabAnfrage() const { return massstabAnfrage_; }
    void setzeMassstabAnfrage(std::optional<CADMassstabAnfrage> anfrage);
    void assistentHatErzeugt(cad::CADDocument dokument, cad::CADEinsteigWahl wahl);
    void waehleVorlage(cad::CADZeichnungsVorlage vorlage);
    void grundKoerperEinfuegen(cad::CADKoerper::Art art);
    void exportiereDruckformat(cad::CADDruckExportFormat format, cad::CADDruckPreset preset);
    // The image is stored as PNG whatever it came as; none (and nothing changed) for a size that is not
    // positive, bytes that are no image, or a document without a storey.
    std::optional<cad::CADUnterlage> unterlageImportieren(const interop::Bytes& bildDaten,
                                                          double bildBreitePx, double bildHoehePx,
                                                          const std::string& name);
    void unterlageBildEntfernen(const UUID& id);
    // Opens the file a start-screen template wrote, as an untitled document, then deletes the file: a
    // built-in template's id goes the assistant's road, any other the import road.
    void oeffneVorlageDatei(const Pfad& url, const std::string& vorlagenId);

    // Wiring and commands.
    void verdrahte(Sitzung sitzung);
    bool frageSichernVorVerlassen(Sitzung sitzung, bool schliessen);
    void beobachteAktive();
    void loeseAusAnderenFenstern(Sitzung sitzung);
    void drucken();
    void verknuepfungenAktualisieren();
    void ladeUnterlagenBilder();

signals:
    // Before any published value of the window state or of one of its sessions changes.
    void wirdGeaendert();
    void sitzungenGeaendert();
    void aktivGeaendert();
    void startbildschirmGeaendert(bool zeigen);
    void geaendertGeaendert(bool geaendert);
    void blattGeaendert(kelvo::app::CADAppState::Blatt blatt, bool zeigen);
    // The active tab or its controller changed; read aktiv()->ablage().controller().
    void controllerGewechselt();
    // The active controller's inspector focus wish, one event-loop turn later.
    void inspektorFokusWunsch(std::optional<kelvo::cad::CADInspektorFeld> feld);
    void lernpaketErgebnisGeaendert();
    void massstabAnfrageGeaendert();

private:
    struct Lesung;
    void starteLesung();
    void lesungAngekommen(const std::shared_ptr<Lesung>& lesung);
    void gibLesungenAuf();
    Sitzung neueSitzung();
    Sitzung sitzungFuerNeuesDokument();
    void verwirf(Sitzung sitzung, bool warStart);
    void installiereBefehlsDispatch();
    void setzeSitzungen(std::vector<Sitzung> sitzungen);
    void setzeAktiv(Sitzung sitzung);
    void setzeGeaendert(bool geaendert);
    // Removes the session at `index`, activating its right-hand neighbour or the new last tab when it
    // was active; with none left, one fresh session and the start screen.
    void entferneAn(std::size_t index);
    void beobachteController();
    void zuletztNotieren(const Pfad& url);
    bool sichernNach(const Pfad& url, bool neuGewaehlt);
    // What a save of the session writes besides the model: images of underlays still in the document,
    // then pending photos.
    static std::map<std::string, interop::Bytes> zusatzAssets(const CADDokumentSitzung& sitzung);
    void sammleVerwaisteKopien();
    void merkeAssistentGesehen();
    static std::vector<QPointer<CADAppState>>& register_();

    cad::CADAssistentGedaechtnis gedaechtnis_;
    preferences::RecoveryStore* recovery_;
    preferences::PreferencesStore* preferences_;
    Fragen fragen_;
    std::vector<Sitzung> sitzungen_;
    Sitzung aktiv_;
    bool startbildschirm_ = false;
    bool geaendert_ = false;
    std::array<bool, blattAnzahl> zeigen_{};
    std::optional<LernpaketErgebnis> lernpaketErgebnis_;
    std::optional<CADMassstabAnfrage> massstabAnfrage_;
    BlenderAblage* blender_;
    cad::CADBefehlsDispatch befehlDispatch_;
    std::vector<reactive::Subscription> ablageBeobachter_;
    // On the active session's current controller; replaced with each new controller.
    std::vector<reactive::Subscription> controllerBeobachter_;
    // The front one is being read.
    std::deque<std::shared_ptr<Lesung>> leseSchlange_;
    // Made for the first read beside the loop.
    std::unique_ptr<reactive::BackgroundWorker> leser_;
};

} // namespace kelvo::app
