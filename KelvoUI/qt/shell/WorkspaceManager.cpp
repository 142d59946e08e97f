/*
 * Keeps the workspace list and a separate copy of the active entry, and moves layouts between
 * them, the panel state and the user defaults. Callers pass workspaces by value or reference, but
 * most operations use just the id and look up the list's own entry. A change typically edits the
 * list, emits workspacesGeaendert, refreshes the active copy and ends with save(). The active id
 * is stored separately by schreibeAktiv(), so operations that make another entry active have to
 * consider both keys.
 */
#include "KelvoUI/qt/shell/WorkspaceManager.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include <QString>

#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/shell/KelvoArbeitsbereichVorgaben.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceDatei.hpp"

namespace kelvo::ui {

using json::JSONArray;
using json::JSONValue;

namespace {

// Returns a reference to the static pointer so that the constructor and destructor can assign it.
WorkspaceManager*& laufenderZeiger() {
    static WorkspaceManager* zeiger = nullptr;
    return zeiger;
}

// None for a missing value, a value that is no array, an unreadable element or an empty array.
std::optional<std::vector<Workspace>> gespeicherteListe(const platform::UserDefaults& defaults,
                                                        const std::string& key) {
    const auto gespeichert = defaults.object(key);
    const JSONArray* liste = gespeichert ? gespeichert->asArray() : nullptr;
    if (!liste || liste->empty()) return std::nullopt;
    std::vector<Workspace> ergebnis;
    ergebnis.reserve(liste->size());
    try {
        for (const auto& element : *liste)
            ergebnis.push_back(workspaceAusJSON(element));
    } catch (const WorkspaceFehler&) {
        // One unreadable element rejects the whole list, and the constructor then starts from the
        // presets. The stored value stays as it is until the next save().
        return std::nullopt;
    }
    return ergebnis;
}

bool hatVorgabe(const std::vector<Workspace>& liste, const std::string& vorgabe) {
    return std::any_of(liste.begin(), liste.end(), [&](const Workspace& w) { return w.vorgabe == vorgabe; });
}

bool nameVergeben(const std::vector<Workspace>& liste, const std::string& name) {
    return std::any_of(liste.begin(), liste.end(), [&](const Workspace& w) { return w.name == name; });
}

} // namespace

// The keys build on each other, so app_, storageKey_ and activeKey_ must stay declared in this
// order: for the app "x" they give "kelvo.workspaces.x" and "kelvo.workspaces.x.active".
WorkspaceManager::WorkspaceManager(std::string app, platform::UserDefaults& defaults,
                                   std::vector<Workspace> vorgaben, PanelLayoutStore* layoutStore,
                                   std::optional<KelvoPanelBelegung> belegung, KelvoPanelDetachState* dock,
                                   QObject* parent)
    : QObject(parent)
    , app_(std::move(app))
    , storageKey_("kelvo.workspaces." + app_)
    , activeKey_(storageKey_ + ".active")
    , deletedKey_(storageKey_ + ".deletedPresets")
    , defaults_(defaults)
    , layoutStore_(layoutStore)
    , dockZustand_(dock) {
    assertMainThread();
    std::vector<Workspace> allgemein;
    std::vector<Workspace> aufgaben;
    if (belegung) {
        allgemein = KelvoArbeitsbereichVorgaben::allgemein(app_, *belegung);
        aufgaben = KelvoArbeitsbereichVorgaben::aufgaben(app_, *belegung);
        grundstock_ = allgemein;
    } else {
        // Without an assignment allgemein stays empty, so the name matching and the merge below
        // add nothing from the basic stock to a stored list.
        grundstock_ = Workspace::defaults(app_);
    }
    vorgaben_ = std::move(aufgaben);
    vorgaben_.insert(vorgaben_.end(), vorgaben.begin(), vorgaben.end());

    if (auto gespeichert = gespeicherteListe(defaults_, storageKey_)) {
        std::vector<Workspace>& liste = *gespeichert;
        // Workspaces of the old form named like a general preset in the current language become it.
        for (auto& w : liste) {
            // An entry with a preset id or panels is already in the new form and keeps its
            // content, even if its name equals a preset's.
            if (w.vorgabe || w.panels) continue;
            const auto it = std::find_if(allgemein.begin(), allgemein.end(),
                                         [&](const Workspace& g) { return g.name == w.name; });
            if (it == allgemein.end()) continue;
            // The preset replaces everything but the id, so a stored active id still finds the
            // entry.
            const UUID id = w.id;
            w = *it;
            w.id = id;
        }
        const auto geloescht = geloeschteVorgaben();
        const std::set<std::string> geloeschtMenge(geloescht.begin(), geloescht.end());
        std::vector<Workspace> zusammen = allgemein;
        zusammen.insert(zusammen.end(), vorgaben_.begin(), vorgaben_.end());
        for (const auto& vorgabe : zusammen) {
            // Appends presets the stored list does not have yet, but not those the user deleted.
            // Presets without a preset id are left out, since nothing could tell on the next start
            // that they were already added.
            if (!vorgabe.vorgabe || geloeschtMenge.contains(*vorgabe.vorgabe) ||
                hatVorgabe(liste, *vorgabe.vorgabe))
                continue;
            liste.push_back(vorgabe);
        }
        workspaces_ = std::move(liste);
    } else {
        workspaces_ = grundstock_;
        workspaces_.insert(workspaces_.end(), vorgaben_.begin(), vorgaben_.end());
    }

    // The first entry stays active when the stored id is absent, unparsable or no longer in the
    // list.
    activeWorkspace_ = workspaces_.front();
    if (const auto gespeichert = defaults_.string(activeKey_))
        if (const auto id = UUID::parse(*gespeichert))
            if (const Workspace* w = eintrag(*id)) activeWorkspace_ = *w;
    laufenderZeiger() = this;
}

WorkspaceManager::~WorkspaceManager() {
    // When a newer manager has registered itself, destroying an older one must not clear the newer
    // one's pointer.
    if (laufenderZeiger() == this) laufenderZeiger() = nullptr;
}

WorkspaceManager* WorkspaceManager::laufend() {
    return laufenderZeiger();
}

// The active copy is not touched. If its id is missing from the new list, methods that look it up,
// such as updateActive(), return without doing anything.
void WorkspaceManager::setWorkspaces(std::vector<Workspace> workspaces) {
    workspaces_ = std::move(workspaces);
    emit workspacesGeaendert();
}

void WorkspaceManager::setVerwaltungSichtbar(bool sichtbar) {
    if (verwaltungSichtbar_ == sichtbar) return;
    verwaltungSichtbar_ = sichtbar;
    emit verwaltungSichtbarGeaendert(sichtbar);
}

// The pointer leads into the vector and is valid only until entries are added, removed or
// replaced.
Workspace* WorkspaceManager::eintrag(const UUID& id) {
    const auto it =
        std::find_if(workspaces_.begin(), workspaces_.end(), [&](const Workspace& w) { return w.id == id; });
    return it == workspaces_.end() ? nullptr : &*it;
}

// The active workspace is a copy, so every edit of its list entry has to come through here as
// well, or activeWorkspace() would show the old values.
void WorkspaceManager::setActive(const Workspace& workspace) {
    activeWorkspace_ = workspace;
    emit activeWorkspaceGeaendert();
}

void WorkspaceManager::schreibeAktiv() {
    defaults_.setString(activeKey_, activeWorkspace_->id.uuidString());
}

// A missing or non-array value gives an empty list; elements that are not strings are skipped.
std::vector<std::string> WorkspaceManager::geloeschteVorgaben() const {
    std::vector<std::string> ergebnis;
    const auto gespeichert = defaults_.object(deletedKey_);
    if (const JSONArray* liste = gespeichert ? gespeichert->asArray() : nullptr)
        for (const auto& element : *liste)
            if (const auto* s = element.asString()) ergebnis.push_back(*s);
    return ergebnis;
}

KelvoPanelState& WorkspaceManager::panelState(KelvoPanelState* state) const {
    return state ? *state : KelvoPanelState::shared();
}

// Unlike activate(), this does not hand over dockZustand_.
void WorkspaceManager::applyActive(KelvoPanelState* state) {
    panelState(state).applyPreservingStoredWidths(*activeWorkspace_, layoutStore_);
}

void WorkspaceManager::activate(const Workspace& workspace, KelvoPanelState* state) {
    // The list's version is applied, not the argument, so an outdated copy held by a caller serves
    // merely as an id.
    const Workspace* w = eintrag(workspace.id);
    if (!w) return;
    setActive(*w);
    schreibeAktiv();
    panelState(state).apply(*activeWorkspace_, layoutStore_, dockZustand_);
}

Workspace WorkspaceManager::create(const std::string& name, KelvoPanelState* state) {
    Workspace w(UUID::generate(), name, app_, true, true, 240, 260, true, true, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt);
    // The values above are only a start; the capture takes over the current layout, which is why
    // nothing has to be applied afterwards.
    w.capture(panelState(state), layoutStore_, dockZustand_);
    workspaces_.push_back(w);
    emit workspacesGeaendert();
    setActive(w);
    schreibeAktiv();
    save();
    return w;
}

void WorkspaceManager::zuruecksetzenAktiven(KelvoPanelState* state) {
    Workspace* w = eintrag(activeWorkspace_->id);
    if (!w) return;
    if (w->vorgabe) {
        std::vector<const Workspace*> kandidaten;
        for (const auto& v : grundstock_)
            kandidaten.push_back(&v);
        for (const auto& v : vorgaben_)
            kandidaten.push_back(&v);
        // The basic stock is searched first and wins if an id occurs twice. The entry's own id is
        // set here, so candidates without one never match.
        const auto it = std::find_if(kandidaten.begin(), kandidaten.end(),
                                     [&](const Workspace* v) { return v->vorgabe == w->vorgabe; });
        if (it != kandidaten.end()) {
            // Saved before the assignment overwrites it. Keeping the id also keeps the stored
            // active id valid, so schreibeAktiv() is not needed, while the name goes back to the
            // preset's.
            const UUID id = w->id;
            *w = **it;
            w->id = id;
            emit workspacesGeaendert();
            save();
        }
    }
    // Also reached without a matching preset: the entry is then applied again as it is stored in
    // the list.
    setActive(*w);
    panelState(state).apply(*activeWorkspace_, layoutStore_, dockZustand_);
}

// "  Plan " is stored as "Plan", and a name of spaces alone is ignored. Names already in use are
// accepted, since entries are told apart by id.
void WorkspaceManager::rename(const Workspace& workspace, const std::string& name) {
    const std::string neu(ohneLeerraum(name, Leerraum::mitZeilenumbruch));
    if (neu.empty()) return;
    Workspace* w = eintrag(workspace.id);
    if (!w) return;
    w->name = neu;
    w->modifiedAt = Workspace::jetzt();
    emit workspacesGeaendert();
    if (activeWorkspace_->id == w->id) setActive(*w);
    save();
}

Workspace WorkspaceManager::duplicate(const Workspace& workspace, const std::optional<std::string>& name) {
    Workspace kopie = workspace;
    kopie.id = UUID::generate();
    // With the preset id, the copy would count as the built-in preset in hatVorgabe() and be
    // overwritten by zuruecksetzenAktiven().
    kopie.vorgabe.reset();
    kopie.name = name ? *name : workspace.name + " Copy";
    kopie.createdAt = Workspace::jetzt();
    kopie.modifiedAt = Workspace::jetzt();
    workspaces_.push_back(kopie);
    emit workspacesGeaendert();
    save();
    return kopie;
}

void WorkspaceManager::remove(const Workspace& workspace) {
    // The argument may be an entry of the list, which the erase below moves.
    const UUID id = workspace.id;
    // The recorded id stops the constructor from appending the preset again at the next start. An
    // id already on record is not added twice.
    if (workspace.vorgabe) {
        auto geloescht = geloeschteVorgaben();
        if (std::find(geloescht.begin(), geloescht.end(), *workspace.vorgabe) == geloescht.end())
            geloescht.push_back(*workspace.vorgabe);
        JSONArray liste;
        for (auto& v : geloescht)
            liste.emplace_back(std::move(v));
        defaults_.set(deletedKey_, JSONValue(std::move(liste)));
    }
    const auto vorher = workspaces_.size();
    std::erase_if(workspaces_, [&](const Workspace& w) { return w.id == id; });
    if (workspaces_.size() != vorher) emit workspacesGeaendert();
    // The stored active id is left alone; when it no longer matches, the constructor falls back to
    // the first entry too. If the list is now empty, the active copy remains.
    if (activeWorkspace_->id == id && !workspaces_.empty()) setActive(workspaces_.front());
    save();
}

void WorkspaceManager::captureActive(KelvoPanelState* state) {
    Workspace* w = eintrag(activeWorkspace_->id);
    if (!w) return;
    // An entry of the user's own is overwritten in place. Its id stays the same, so the stored
    // active id needs no update.
    if (!w->istMitgeliefert()) {
        w->capture(panelState(state), layoutStore_, dockZustand_);
        emit workspacesGeaendert();
        setActive(*w);
        save();
        return;
    }
    // Copied before the push_back below, which can invalidate w. The built-in entry itself stays
    // unchanged.
    Workspace kopie = *w;
    kopie.id = UUID::generate();
    kopie.vorgabe.reset();
    kopie.name = L10n::string("workspace.customized", w->name);
    kopie.createdAt = Workspace::jetzt();
    kopie.capture(panelState(state), layoutStore_, dockZustand_);
    workspaces_.push_back(kopie);
    emit workspacesGeaendert();
    setActive(kopie);
    schreibeAktiv();
    save();
}

// Drops the user's own workspaces along with all changes to presets. The two preset lists must
// hold at least one entry together, because front() is read.
void WorkspaceManager::resetToDefaults(KelvoPanelState* state) {
    std::vector<Workspace> liste = grundstock_;
    liste.insert(liste.end(), vorgaben_.begin(), vorgaben_.end());
    workspaces_ = std::move(liste);
    emit workspacesGeaendert();
    // All presets are back in the list, so none may remain marked as deleted; otherwise the mark
    // would still apply to a later merge.
    defaults_.remove(deletedKey_);
    setActive(workspaces_.front());
    schreibeAktiv();
    save();
    panelState(state).apply(*activeWorkspace_, layoutStore_, dockZustand_);
}

// An empty optional leaves its field alone: passing only a sidebar width of 300 changes that width
// and the modification time. Built-in entries are edited in place here, unlike in captureActive().
void WorkspaceManager::updateActive(std::optional<bool> sidebarVisible, std::optional<bool> inspectorVisible,
                                    std::optional<double> sidebarWidth, std::optional<double> inspectorWidth,
                                    std::optional<bool> toolbarVisible) {
    Workspace* w = eintrag(activeWorkspace_->id);
    if (!w) return;
    if (sidebarVisible) w->sidebarVisible = *sidebarVisible;
    if (inspectorVisible) w->inspectorVisible = *inspectorVisible;
    // A non-finite width could not be saved, and the list with it never again.
    if (sidebarWidth && std::isfinite(*sidebarWidth)) w->sidebarWidth = *sidebarWidth;
    if (inspectorWidth && std::isfinite(*inspectorWidth)) w->inspectorWidth = *inspectorWidth;
    if (toolbarVisible) w->toolbarVisible = *toolbarVisible;
    w->modifiedAt = Workspace::jetzt();
    emit workspacesGeaendert();
    setActive(*w);
    save();
}

void WorkspaceManager::save() {
    JSONArray liste;
    liste.reserve(workspaces_.size());
    try {
        for (const auto& w : workspaces_)
            liste.push_back(toJSON(w));
    } catch (const json::JSONError&) {
        // The list is encoded completely before anything is set, so a failure leaves the
        // previously stored list intact.
        return;
    }
    defaults_.set(storageKey_, JSONValue(std::move(liste)));
}

std::string WorkspaceManager::exportiere(const Workspace& workspace) const {
    return KelvoWorkspaceDatei(workspace).kodiert();
}

// Every check that throws comes before the first change to the list. Files of the current or an
// older version pass the version check.
Workspace WorkspaceManager::importiere(std::string_view bytes) {
    const KelvoWorkspaceDatei datei = KelvoWorkspaceDatei::gelesen(bytes);
    if (datei.format != KelvoWorkspaceDatei::formatName) throw KelvoWorkspaceDateiFehler::unlesbar();
    if (datei.version > KelvoWorkspaceDatei::aktuelleVersion)
        throw KelvoWorkspaceDateiFehler::neuereVersion(datei.version);
    Workspace w = datei.workspace;
    if (w.app != app_) throw KelvoWorkspaceDateiFehler::fremdeApp(w.app);
    // Importing a workspace that is still in the list thus adds a second entry instead of
    // replacing the first.
    if (eintrag(w.id)) w.id = UUID::generate();
    if (nameVergeben(workspaces_, w.name)) {
        const std::string basis = w.name;
        // Numbers are added to the original name: with "Plan" and "Plan 2" taken the result is
        // "Plan 3", not "Plan 2 2". The list is finite, so a free name is found.
        for (long long n = 2;; ++n) {
            std::string kandidat = basis + " " + std::to_string(n);
            if (!nameVergeben(workspaces_, kandidat)) {
                w.name = std::move(kandidat);
                break;
            }
        }
    }
    // An imported workspace belongs to the user, so it must not stand in for a preset when the
    // constructor merges the lists.
    w.vorgabe.reset();
    workspaces_.push_back(w);
    emit workspacesGeaendert();
    save();
    return w;
}

} // namespace kelvo::ui
