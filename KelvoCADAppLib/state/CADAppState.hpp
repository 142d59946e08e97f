// The state of one window: its open documents as tabs (sessions), the active one, the start screen,
// the flags that open the window's sheets, the twelve command slots and the document roads. Every live
// window state stands weakly in one process-wide register, so a road of one window finds the sessions
// of the others. Main thread only.
#pragma once

#include "PreferencesStore.hpp"
#include "RecoveryStore.hpp"
#include "SystemRecentDocuments.hpp"
#include "commands/CADAssistentGedaechtnis.hpp"
#include "commands/CADBefehlsDispatch.hpp"
#include "controller/CADInspektorFeld.hpp"
#include "exchange/CADFremdformat.hpp"
#include "state/CADDokumentSitzung.hpp"
#include "state/CADVerlustFrage.hpp"
#include "windows/DocumentTab.hpp"
#include "windows/KelvoDokumentArbeitsbereich.hpp"

#include <QPointer>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::app {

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
    };

    static constexpr int standardUndoGrenze = 500;
    // The open panel's file types, in this order.
    static const std::vector<std::string>& oeffnenNamensFilter();

    // Without a recovery store the process's store of the CAD app is used.
    CADAppState(cad::CADAssistentGedaechtnis gedaechtnis, preferences::RecoveryStore* recovery,
                preferences::PreferencesStore* preferences, bool startbildschirm, Fragen fragen = {},
                QObject* parent = nullptr);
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
    // Stand-ins for quick print and the render hand-over until those subsystems arrive.
    std::function<void(cad::CADWerkzeugController&)> schnelldruck;
    std::function<void(cad::CADWerkzeugController&, const Pfad& qvcad)> verknuepfungenErneuern;
    // The foreign-format import road; until it is given, such files go the native road and fail there
    // with the reader's message.
    std::function<void(const Pfad&, cad::CADFremdformatArt)> fremdformatOeffnen;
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
    bool sichern(const Pfad& url);
    bool sichernUnter();
    // False when the user cancelled.
    bool schliesse(Sitzung sitzung);
    void neuOhneAssistent();
    bool ersetzeDurchImport(cad::CADDocument dokument, bool verlustFrageStellen);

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

private:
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
    cad::CADBefehlsDispatch befehlDispatch_;
    std::vector<reactive::Subscription> ablageBeobachter_;
    // On the active session's current controller; replaced with each new controller.
    std::vector<reactive::Subscription> controllerBeobachter_;
};

} // namespace kelvo::app
