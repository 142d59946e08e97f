// The window state: creation, the register, sessions and their activation, takeover between windows,
// the close questions, the wiring of sessions, the command slots and the observers of the active tab.
#include "KelvoCADAppLib/state/CADAppState.hpp"

#include "KelvoCAD/blender/CADMeshReferenzAnbindung.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/state/BlenderAblage.hpp"
#include "KelvoCADAppLib/state/CADFremdformatImport.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

#include <QMetaObject>

#include <algorithm>

// The system log has a member named like Qt's emit macro.
#pragma push_macro("emit")
#undef emit
#include "KelvoCAD/store/CADDokumentDienste.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#pragma pop_macro("emit")

namespace kelvo::app {

namespace {

// Gives the list's size when no session has the id, so callers must compare with the size before
// using the result as an index.
std::size_t indexVon(const std::vector<CADAppState::Sitzung>& liste, const UUID& id) {
    const auto it = std::find_if(liste.begin(), liste.end(), [&](const auto& s) { return s->id == id; });
    return static_cast<std::size_t>(it - liste.begin());
}

} // namespace

const std::vector<std::string>& CADAppState::oeffnenNamensFilter() {
    static const std::vector<std::string> filter{"*.qvcad", "*.dxf", "*.json", "*.sh3d", "*.stl",
                                                 "*.obj",   "*.dae", "*.glb",  "*.blend"};
    return filter;
}

// Entries turn null by themselves when a window state is destroyed, so readers must skip nulls.
std::vector<QPointer<CADAppState>>& CADAppState::register_() {
    static std::vector<QPointer<CADAppState>> eintraege;
    return eintraege;
}

// A snapshot in order of creation. Callers may change sessions while walking it, but the plain
// pointers hold only as long as no window state is destroyed meanwhile.
std::vector<CADAppState*> CADAppState::fensterRegister() {
    std::vector<CADAppState*> lebend;
    for (const auto& z : register_())
        if (z) lebend.push_back(z.data());
    return lebend;
}

const cad::CADAssistentGedaechtnis& CADAppState::standardGedaechtnis() {
    static const cad::CADAssistentGedaechtnis standard = cad::CADAssistentGedaechtnis::standard();
    return standard;
}

// The order matters: the first session must be in place and active before the observers are
// attached, since they read the active session at once. The state enters the register last, so
// other windows do not find it half built. Without a recovery store of its own it uses the shared
// one of the CAD app.
CADAppState::CADAppState(cad::CADAssistentGedaechtnis gedaechtnis, preferences::RecoveryStore* recovery,
                         preferences::PreferencesStore* preferences, bool startbildschirm)
    : gedaechtnis_(std::move(gedaechtnis))
    , recovery_(recovery ? recovery : &preferences::RecoveryStore::shared(ui::AppIdentity::cad().id))
    , preferences_(preferences) {
    cad::installiereDokumentDienste();
    cad::CADMeshReferenzAnbindung::alsStandardAnbinden();
    auto erste = std::make_shared<CADDokumentSitzung>(standardUndoGrenze);
    sitzungen_ = {erste};
    aktiv_ = erste;
    startbildschirm_ = startbildschirm;
    // The assistant opens unless the memory says it was seen; a memory without that function
    // counts as not seen.
    zeigen_[static_cast<std::size_t>(Blatt::assistent)] = !(gedaechtnis_.gesehen && gedaechtnis_.gesehen());
    verdrahte(erste);
    blender_ = new BlenderAblage(this);
    fremdformatOeffnen = [this](const Pfad& url, cad::CADFremdformatArt) {
        CADFremdformatImport::oeffnen(*this, url);
    };
    // Hands the document to the Blender queue, which works on its own copy while the person goes
    // on drawing. Only a refresh that rewrote something is logged.
    verknuepfungenErneuern = [this](cad::CADWerkzeugController& controller, const Pfad& qvcad) {
        blender_->aktualisieren(controller.dokument(), qvcad, [](int erneuert) {
            if (erneuert > 0)
                diagnostics::KelvoLog::shared().action("cad_blender_aktualisiert",
                                                       {{"anzahl", std::to_string(erneuert)}});
        });
    };
    installiereBefehlsDispatch();
    beobachteAktive();
    auto& r = register_();
    r.erase(std::remove_if(r.begin(), r.end(), [](const auto& z) { return z.isNull(); }), r.end());
    r.emplace_back(this);
}

CADAppState::~CADAppState() {
    gibLesungenAuf();
    // Subscriptions on sessions that outlive this window must not call back into it.
    ablageBeobachter_.clear();
    controllerBeobachter_.clear();
    // The guarded pointer to this object is not yet null while the destructor runs, so the entry
    // has to be removed by comparing.
    auto& r = register_();
    r.erase(std::remove_if(r.begin(), r.end(), [this](const auto& z) { return z.isNull() || z == this; }),
            r.end());
}

// The setters of this state share one pattern: a listener to the first signal still reads the old
// value, a listener to the second reads the new one. Here an unchanged value sends neither.
void CADAppState::setzeStartbildschirm(bool zeigen) {
    if (startbildschirm_ == zeigen) return;
    emit wirdGeaendert();
    startbildschirm_ = zeigen;
    emit startbildschirmGeaendert(zeigen);
}

void CADAppState::setzeZeigen(Blatt blatt, bool zeigen) {
    auto& wert = zeigen_[static_cast<std::size_t>(blatt)];
    if (wert == zeigen) return;
    emit wirdGeaendert();
    wert = zeigen;
    emit blattGeaendert(blatt, zeigen);
}

void CADAppState::setzeGeaendert(bool geaendert) {
    if (geaendert_ == geaendert) return;
    emit wirdGeaendert();
    geaendert_ = geaendert;
    emit geaendertGeaendert(geaendert);
}

// Replaces the list only. The active session may be missing from the new list while the signal
// goes out, so a caller that removes it has to activate another right afterwards.
void CADAppState::setzeSitzungen(std::vector<Sitzung> sitzungen) {
    emit wirdGeaendert();
    sitzungen_ = std::move(sitzungen);
    emit sitzungenGeaendert();
}

// Changes the pointer and announces it, but leaves the observers on the former session; go through
// aktiviere to move them as well.
void CADAppState::setzeAktiv(Sitzung sitzung) {
    emit wirdGeaendert();
    aktiv_ = std::move(sitzung);
    emit aktivGeaendert();
}

// The session is wired but not yet in the list, and it cannot be activated until the caller has
// added it.
CADAppState::Sitzung CADAppState::neueSitzung() {
    auto s = std::make_shared<CADDokumentSitzung>(undoGrenzeWert);
    verdrahte(s);
    return s;
}

void CADAppState::aktiviere(Sitzung sitzung) {
    // Sessions this window does not hold are ignored, which keeps the active one a member of the
    // list.
    if (!sitzung || indexVon(sitzungen_, sitzung->id) == sitzungen_.size()) return;
    setzeAktiv(sitzung);
    beobachteAktive();
}

void CADAppState::aktiviere(const UUID& id) {
    const auto i = indexVon(sitzungen_, id);
    if (i < sitzungen_.size()) aktiviere(sitzungen_[i]);
}

void CADAppState::schliesse(const UUID& id) {
    const auto i = indexVon(sitzungen_, id);
    // The copy keeps the session alive if closing takes it out of the list, where a reference to
    // the element would dangle.
    if (i < sitzungen_.size()) schliesse(Sitzung(sitzungen_[i]));
}

// Picks the tab a new or opened document goes into. The tab behind the start screen is used first,
// then an active tab nobody has touched; otherwise a new one is added. In each case the returned
// session is the active one.
CADAppState::Sitzung CADAppState::sitzungFuerNeuesDokument() {
    if (startbildschirm_) {
        setzeStartbildschirm(false);
        return aktiv_;
    }
    if (aktiv_->istUnberuehrt()) return aktiv_;
    auto s = neueSitzung();
    auto liste = sitzungen_;
    liste.push_back(s);
    setzeSitzungen(std::move(liste));
    aktiviere(s);
    return s;
}

// Undoes sitzungFuerNeuesDokument when no document came of it. A session that has been touched is
// left alone; an untouched one loses its tab if there are others, and a sole tab stays, with the
// start screen back if it was up before.
void CADAppState::verwirf(Sitzung sitzung, bool warStart) {
    if (!sitzung->istUnberuehrt()) return;
    const auto i = indexVon(sitzungen_, sitzung->id);
    if (sitzungen_.size() > 1 && i < sitzungen_.size()) {
        auto liste = sitzungen_;
        liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(i));
        // The right neighbour moves up into the gap, or the left one is taken at the end. Of three
        // tabs, removing index 0 gives min(1, 0) = 0, the former second tab; removing index 2
        // gives min(1, 2) = 1, the tab before it.
        const auto neu = liste[std::min(liste.size() - 1, i)];
        setzeSitzungen(std::move(liste));
        aktiviere(neu);
        return;
    }
    if (warStart) setzeStartbildschirm(true);
}

// Takes the tab out without asking or saving, so questions must be settled beforehand. The index
// must be valid. Removing a background tab leaves the active one as it is.
void CADAppState::entferneAn(std::size_t index) {
    const bool warAktiv = sitzungen_[index]->id == aktiv_->id;
    auto liste = sitzungen_;
    liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(index));
    if (!liste.empty()) {
        const auto neu = liste[std::min(liste.size() - 1, index)];
        setzeSitzungen(std::move(liste));
        if (warAktiv) aktiviere(neu);
        return;
    }
    // A window never has zero tabs.
    auto leer = neueSitzung();
    setzeSitzungen({leer});
    aktiviere(leer);
    setzeStartbildschirm(true);
}

// Returns true only if the session was new to this window. It is added here before the other
// windows let go, so at every moment some window holds it and can answer for it. Without loest the
// session is shared and keeps its present wiring.
bool CADAppState::uebernehmeOffeneSitzung(Sitzung sitzung, bool loest) {
    bool uebernommen = false;
    if (indexVon(sitzungen_, sitzung->id) == sitzungen_.size()) {
        setzeStartbildschirm(false);
        auto liste = sitzungen_;
        liste.push_back(sitzung);
        setzeSitzungen(std::move(liste));
        aktiviere(sitzung);
        uebernommen = true;
    }
    if (loest) {
        loeseAusAnderenFenstern(sitzung);
        // The window that wired it may go away now; its save prompt must come from this one.
        verdrahte(sitzung);
    }
    return uebernommen;
}

bool CADAppState::haelt(const CADDokumentSitzung& sitzung) const {
    return indexVon(sitzungen_, sitzung.id) < sitzungen_.size();
}

bool CADAppState::teiltSitzung(const CADDokumentSitzung& sitzung) const {
    for (auto* anderer : fensterRegister()) {
        if (anderer == this) continue;
        QWidget* fenster = anderer->zugehoerigesFenster();
        // A hidden window does not count as a holder, as its copy of the tab is out of the
        // person's reach; a state without any window does count.
        if (fenster && !fenster->isVisible()) continue;
        if (indexVon(anderer->sitzungen_, sitzung.id) < anderer->sitzungen_.size()) return true;
    }
    return false;
}

std::vector<ui::DocumentTab> CADAppState::tabs() const {
    std::vector<ui::DocumentTab> ergebnis;
    for (const auto& s : sitzungen_) {
        ergebnis.emplace_back(s->id, s->anzeigeTitel(), s->geaendert(), std::nullopt, s->dokumentURL);
    }
    return ergebnis;
}

bool CADAppState::hatUngesicherteDokumente() const {
    return std::any_of(sitzungen_.begin(), sitzungen_.end(), [](const auto& s) { return s->geaendert(); });
}

// Counts only changes no other window would keep. A changed document open in two visible windows
// is unsaved in both, but closing one of them loses nothing, so this is false there.
bool CADAppState::hatVerlustbehafteteDokumente() const {
    return std::any_of(sitzungen_.begin(), sitzungen_.end(),
                       [this](const auto& s) { return s->geaendert() && !teiltSitzung(*s); });
}

bool CADAppState::fensterDarfSchliessen() {
    // A copy: a save may change the list.
    const auto liste = sitzungen_;
    for (const auto& s : liste) {
        if (!s->geaendert()) continue;
        // Brought to the front first, so the person sees the document the question is about. The
        // first refusal ends the round and the remaining sessions are not asked.
        aktiviere(s);
        if (!s->ablage().fensterDarfSchliessen()) return false;
    }
    return true;
}

// May be called again for the same session, as happens when a window takes it over; the observers
// of the earlier wiring are then dropped.
void CADAppState::verdrahte(Sitzung sitzung) {
    // A document without a drawing template is shown in metres in every window.
    sitzung->ablage().setzeLeeresBlattEinheit(cad::CADVorlagenWerte::Einheiten::m);
    QPointer<CADAppState> selbst(this);
    // The question is stored in the session's own holder, so a strong pointer here would make the
    // session keep itself alive.
    std::weak_ptr<CADDokumentSitzung> schwach = sitzung;
    // Asked by this window while it holds the session, else by any window that does: a shared or
    // detached session outlives the window that wired it. None left: the document stays open.
    sitzung->ablage().setzeVerlustFrage([selbst, schwach](bool schliessen) {
        const auto s = schwach.lock();
        if (!s) return false;
        CADAppState* fragend = selbst && selbst->haelt(*s) ? selbst.data() : nullptr;
        for (auto* anderer : fensterRegister())
            if (!fragend && anderer->haelt(*s)) fragend = anderer;
        return fragend && fragend->frageSichernVorVerlassen(s, schliessen);
    });
    // Without this a second wiring would leave the former window subscribed beside the new one.
    sitzung->beobachter.clear();
    sitzung->beobachter.push_back(sitzung->ablage().geaendert.beobachte([selbst](const bool&) {
        if (selbst) emit selbst->wirdGeaendert();
    }));
    sitzung->beobachter.push_back(sitzung->ablage().controller.beobachte([selbst](const auto&) {
        if (selbst) emit selbst->wirdGeaendert();
    }));
}

// True means the caller may go on and leave the document. Answer 0 saves and depends on whether
// that worked, 1 goes on without saving, and anything else stays. With no question installed the
// answer is 2, so nothing is lost silently.
bool CADAppState::frageSichernVorVerlassen(Sitzung sitzung, bool schliessen) {
    aktiviere(sitzung);
    // Named by the document's own title (the untitled one in the interface language), not its file.
    const auto frage =
        CADVerlustFrage::fuer(cadAnzeigeTitel(sitzung->ablage().controller()->dokument().titel), schliessen);
    const CADVerlustAntwort antwort = fragen_.verlustFrage ? fragen_.verlustFrage(frage) : 2;
    // Saving always asks where, even for a document that has a file.
    if (antwort == 0) return sichernUnter();
    return antwort == 1;
}

void CADAppState::installiereBefehlsDispatch() {
    QPointer<CADAppState> selbst(this);
    using B = cad::CADAppBefehl;
    // Wraps an effect so that it gets the state as an argument and is skipped once the window is
    // gone. The dispatch keeps the inner function, so the effect is moved into it.
    const auto slot = [&](B befehl, std::function<void(CADAppState&)> wirkung) {
        befehlDispatch_.setzeAktion(befehl, [selbst, wirkung = std::move(wirkung)] {
            if (selbst) wirkung(*selbst);
        });
    };
    // For commands that do no more than open a sheet.
    const auto blatt = [&](B befehl, Blatt b) {
        slot(befehl, [b](CADAppState& s) { s.setzeZeigen(b, true); });
    };
    // The document comes first, so the assistant opens over the new one and not over the drawing
    // on screen before.
    slot(B::neu, [](CADAppState& s) {
        s.neuOhneAssistent();
        s.setzeZeigen(Blatt::assistent, true);
    });
    slot(B::oeffnen, [](CADAppState& s) { s.oeffnen(); });
    slot(B::sichern, [](CADAppState& s) {
        // The path is copied, so it stays valid even if saving changes the session's own.
        if (const auto url = s.aktiv()->dokumentURL)
            s.sichern(*url);
        else
            s.sichernUnter();
    });
    blatt(B::exportieren, Blatt::austauschExport);
    blatt(B::planExportieren, Blatt::planExport);
    slot(B::drucken, [](CADAppState& s) { s.drucken(); });
    blatt(B::raumbuch, Blatt::raumbuch);
    blatt(B::druckAssistent, Blatt::druckAssistent);
    blatt(B::flaechenberechnung, Blatt::flaechenberechnung);
    blatt(B::blenderRender, Blatt::blenderRender);
    slot(B::verknuepfungenAktualisieren, [](CADAppState& s) { s.verknuepfungenAktualisieren(); });
    blatt(B::dachDesigner, Blatt::dachDesigner);
}

// Has to run after each change of the active session, or the window would go on following the old
// tab. The changed flag is taken over directly, since the new session may differ from the old one
// without any change of its own to report.
void CADAppState::beobachteAktive() {
    setzeGeaendert(aktiv_->geaendert());
    ablageBeobachter_.clear();
    QPointer<CADAppState> selbst(this);
    auto& ablage = aktiv_->ablage();
    ablageBeobachter_.push_back(ablage.geaendert.beobachte([selbst](const bool& g) {
        if (selbst) selbst->setzeGeaendert(g);
    }));
    // The holder can exchange its controller, for instance for another document in the same tab.
    // The inner subscriptions are then moved to the new one before the change is announced.
    ablageBeobachter_.push_back(ablage.controller.beobachte([selbst](const auto&) {
        if (!selbst) return;
        emit selbst->wirdGeaendert();
        selbst->beobachteController();
        emit selbst->controllerGewechselt();
    }));
    beobachteController();
    emit controllerGewechselt();
}

// Listens to the controller the active session has now; the subscriptions to the one before are
// dropped first.
void CADAppState::beobachteController() {
    controllerBeobachter_.clear();
    auto& controller = *aktiv_->ablage().controller();
    QPointer<CADAppState> selbst(this);
    // Run one event-loop turn later, after the publishing change has completed; the wish is cleared
    // first so the same wish made again runs again.
    const auto wunsch = [selbst](const std::optional<cad::CADMenueBefehl>& befehl) {
        // Clearing the wish below publishes an empty value, which ends here and does not schedule
        // another turn.
        if (!befehl || !selbst) return;
        const auto b = *befehl;
        QMetaObject::invokeMethod(
            selbst.data(),
            [selbst, b] {
                if (!selbst) return;
                selbst->aktiv_->ablage().controller()->befehlAnfrage.setze(std::nullopt);
                selbst->befehlDispatch_.ausfuehren(cad::CADMenueBefehlWerte::befehl(b));
            },
            Qt::QueuedConnection);
    };
    // Unlike a command, an empty field is passed on too, so listeners also learn that no focus is
    // wanted.
    const auto fokus = [selbst](const std::optional<cad::CADInspektorFeld>& feld) {
        if (!selbst) return;
        QMetaObject::invokeMethod(
            selbst.data(),
            [selbst, feld] {
                if (selbst) emit selbst->inspektorFokusWunsch(feld);
            },
            Qt::QueuedConnection);
    };
    controllerBeobachter_.push_back(controller.befehlAnfrage.beobachte(wunsch));
    controllerBeobachter_.push_back(controller.inspektorFokus.beobachte(fokus));
    // A wish made before the subscription would otherwise go unnoticed, so the current values are
    // put through the same handlers once.
    wunsch(controller.befehlAnfrage());
    fokus(controller.inspektorFokus());
}

// Windows that do not hold the session are skipped. One that held nothing else gets an empty tab
// and its start screen from entferneAn.
void CADAppState::loeseAusAnderenFenstern(Sitzung sitzung) {
    for (auto* anderer : fensterRegister()) {
        if (anderer == this) continue;
        const auto i = indexVon(anderer->sitzungen_, sitzung->id);
        if (i == anderer->sitzungen_.size()) continue;
        // The session moves with its lock and recovery identity: nothing is released here.
        anderer->entferneAn(i);
    }
}

void CADAppState::drucken() {
    // The function is optional; without it the command does nothing.
    if (schnelldruck) schnelldruck(*aktiv_->ablage().controller());
}

void CADAppState::verknuepfungenAktualisieren() {
    auto& controller = *aktiv_->ablage().controller();
    // A never-saved document is looked up under its title, made relative: a title that reads like
    // another document's path must not refresh that document's links with this model. So only the
    // Blender search runs.
    const Pfad qvcad =
        aktiv_->dokumentURL ? *aktiv_->dokumentURL : Pfad(controller.dokument().titel).relative_path();
    if (verknuepfungenErneuern) verknuepfungenErneuern(controller, qvcad);
}

// Rebuilds the pictures of the active session from its container. They are cleared first, so a
// session without a container ends with none, and an underlay whose asset is not found simply has
// no entry.
void CADAppState::ladeUnterlagenBilder() {
    aktiv_->unterlagenBilder.clear();
    if (!aktiv_->container) return;
    for (const auto& u : aktiv_->ablage().controller()->dokument().unterlagen) {
        if (auto bytes = aktiv_->container->asset(u.assetName))
            aktiv_->unterlagenBilder[u.id] = std::move(*bytes);
    }
}

} // namespace kelvo::app
