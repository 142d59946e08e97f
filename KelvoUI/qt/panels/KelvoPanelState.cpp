/*
 * Holds the window's panel flags, column widths and view mode in memory and mirrors them into the
 * user defaults. The setters of stored fields assign the member, emit the signal and then write,
 * in that order. Loading in configure() and applying a workspace go through the same setters, so
 * both notify listeners and write back. Reading and writing depend on the app id, which
 * configure() therefore sets before it reads anything. Panel entries are handed to the layout
 * store, and apply() also passes a workspace's dock arrangement to the detach state.
 */
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"

#include <cmath>

#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"
#include "KelvoUI/qt/panels/Workspace.hpp"

namespace kelvo::ui {

namespace {

constexpr double kleinsteWorkspaceBreite = 120.0;

// The finite check is needed for positive infinity, which would pass the comparison. 120.0 is
// accepted and 119.5 is not; apply() then keeps the current width.
bool breiteAnwendbar(double breite) {
    return std::isfinite(breite) && breite >= kleinsteWorkspaceBreite;
}

} // namespace

KelvoPanelState::KelvoPanelState(platform::UserDefaults& defaults, PanelLayoutStore* layout, QObject* parent)
    : QObject(parent)
    , defaults_(defaults)
    , layout_(layout) {}

// Created on the first call and never deleted, so no destructor runs while the program's statics
// are torn down.
KelvoPanelState& KelvoPanelState::shared() {
    assertMainThread();
    static auto* zustand = new KelvoPanelState(platform::UserDefaults::standard());
    return *zustand;
}

// The fallback is looked up on each call rather than in the constructor, so building a state does
// not touch the shared store.
PanelLayoutStore& KelvoPanelState::layoutStore() const {
    return layout_ ? *layout_ : PanelLayoutStore::shared();
}

// The argument's type picks the overload: bool ends in setBoolean, double in setNumber. An int
// would be ambiguous between the two.
void KelvoPanelState::schreibe(const char* name, bool wert) {
    if (!appID_.empty()) defaults_.setBoolean(schluessel(name), wert);
}

// A width that is no finite number cannot be stored; the key keeps its last value.
void KelvoPanelState::schreibe(const char* name, double wert) {
    if (!appID_.empty()) defaults_.setNumber(schluessel(name), wert);
}

// No view mode is stored as a missing key, so configure() reads it back as no value and not as an
// empty string.
void KelvoPanelState::schreibeViewMode() {
    if (appID_.empty()) return;
    if (viewMode_)
        defaults_.setString(schluessel("viewMode"), *viewMode_);
    else
        defaults_.remove(schluessel("viewMode"));
}

// A stored value of another kind reads false.
bool KelvoPanelState::gespeicherterWahrheitswert(const char* name, bool vorgabe) const {
    // Only an empty app id or a missing key gives the default.
    if (appID_.empty()) return vorgabe;
    const auto wert = defaults_.object(schluessel(name));
    if (!wert) return vorgabe;
    return wert->boolValue().value_or(false);
}

// A stored value of another kind reads 0; a non-finite number counts as missing.
double KelvoPanelState::gespeicherteBreite(const char* name, double vorgabe) const {
    if (appID_.empty()) return vorgabe;
    const auto wert = defaults_.object(schluessel(name));
    if (!wert) return vorgabe;
    // With the sidebar's default of 240, a missing entry gives 240, an entry that is no number
    // gives 0, and a number that does not parse to a finite double gives 240 again.
    const auto* zahl = wert->asNumber();
    if (!zahl) return 0.0;
    const auto d = zahl->parsedDouble();
    return d && std::isfinite(*d) ? *d : vorgabe;
}

// There is no check for an unchanged value, so each call emits and writes. A directly connected
// slot runs before the write: it sees the new member but still the old stored value.
void KelvoPanelState::setSidebarVisible(bool sichtbar) {
    sidebarVisible_ = sichtbar;
    emit sidebarVisibleChanged(sichtbar);
    schreibe("sidebar", sichtbar);
}

void KelvoPanelState::setInspectorVisible(bool sichtbar) {
    inspectorVisible_ = sichtbar;
    emit inspectorVisibleChanged(sichtbar);
    schreibe("inspector", sichtbar);
}

void KelvoPanelState::setMeasurementPaletteVisible(bool sichtbar) {
    measurementPaletteVisible_ = sichtbar;
    emit measurementPaletteVisibleChanged(sichtbar);
    schreibe("measurementPalette", sichtbar);
}

void KelvoPanelState::setToolPaletteVisible(bool sichtbar) {
    toolPaletteVisible_ = sichtbar;
    emit toolPaletteVisibleChanged(sichtbar);
    schreibe("toolPalette", sichtbar);
}

// Takes the width unchecked. apply() filters before it calls; configure() passes on whatever it
// read.
void KelvoPanelState::setSidebarWidth(double breite) {
    sidebarWidth_ = breite;
    emit sidebarWidthChanged(breite);
    schreibe("sidebarWidth", breite);
}

void KelvoPanelState::setInspectorWidth(double breite) {
    inspectorWidth_ = breite;
    emit inspectorWidthChanged(breite);
    schreibe("inspectorWidth", breite);
}

// The signal carries no value, so listeners fetch the mode through viewMode(), which is already
// the new one when they run.
void KelvoPanelState::setViewMode(std::optional<std::string> modus) {
    viewMode_ = std::move(modus);
    emit viewModeChanged();
    schreibeViewMode();
}

// Neither configure() nor the workspace functions touch this flag or hatToolPalette_; they change
// only through their setters.
void KelvoPanelState::setHatMassPalette(bool hat) {
    hatMassPalette_ = hat;
    emit hatMassPaletteChanged(hat);
}

void KelvoPanelState::setHatToolPalette(bool hat) {
    hatToolPalette_ = hat;
    emit hatToolPaletteChanged(hat);
}

void KelvoPanelState::configure(const std::string& appID) {
    assertMainThread();
    // Must come first, since schluessel() builds its keys from it: id "demo" gives
    // "kelvo.demo.panel.sidebar". With an empty id the calls below publish the defaults and store
    // nothing.
    appID_ = appID;
    layoutStore().setAppID(appID);
    setSidebarVisible(gespeicherterWahrheitswert("sidebar", true));
    setInspectorVisible(gespeicherterWahrheitswert("inspector", true));
    setMeasurementPaletteVisible(gespeicherterWahrheitswert("measurementPalette", true));
    setToolPaletteVisible(gespeicherterWahrheitswert("toolPalette", true));
    setSidebarWidth(gespeicherteBreite("sidebarWidth", 240.0));
    setInspectorWidth(gespeicherteBreite("inspectorWidth", 260.0));
    // Stays without a value when the app id is empty or the entry is missing or no string;
    // setViewMode() then also removes such an entry from the defaults.
    std::optional<std::string> modus;
    if (!appID_.empty())
        if (const auto wert = defaults_.object(schluessel("viewMode")); wert && wert->asString())
            modus = *wert->asString();
    setViewMode(std::move(modus));
}

// With zuruecksetzen, a workspace without panel entries clears the store; without it, the store is
// left as it is. A layout passed in takes precedence over the state's own.
void KelvoPanelState::panelEintraege(const Workspace& workspace, PanelLayoutStore* layout,
                                     bool zuruecksetzen) {
    if (!zuruecksetzen && !workspace.panels) return;
    assertMainThread();
    (layout ? *layout : layoutStore()).ersetzeAlle(workspace.panels.value_or(PanelLayoutEntries{}));
}

void KelvoPanelState::apply(const Workspace& workspace, PanelLayoutStore* layout,
                            KelvoPanelDetachState* dock) {
    panelEintraege(workspace, layout, true);
    // The frames per screen set are taken over only together with an arrangement. A workspace
    // without a dock leaves the detach state alone, and the shared one is not even looked up.
    if (workspace.dock) {
        KelvoPanelDetachState& ziel = dock ? *dock : KelvoPanelDetachState::shared();
        ziel.anwenden(*workspace.dock);
        if (workspace.dockRahmenJeKonstellation)
            ziel.setzeRahmenJeKonstellation(*workspace.dockRahmenJeKonstellation);
    }
    setSidebarVisible(workspace.sidebarVisible);
    setInspectorVisible(workspace.inspectorVisible);
    setMeasurementPaletteVisible(workspace.measurementPaletteVisible);
    if (breiteAnwendbar(workspace.sidebarWidth)) setSidebarWidth(workspace.sidebarWidth);
    if (breiteAnwendbar(workspace.inspectorWidth)) setInspectorWidth(workspace.inspectorWidth);
    setViewMode(workspace.viewMode);
}

// Called after configure(), this keeps the widths just loaded from the defaults.
void KelvoPanelState::applyPreservingStoredWidths(const Workspace& workspace, PanelLayoutStore* layout) {
    panelEintraege(workspace, layout, false);
    setSidebarVisible(workspace.sidebarVisible);
    setInspectorVisible(workspace.inspectorVisible);
    setMeasurementPaletteVisible(workspace.measurementPaletteVisible);
    setViewMode(workspace.viewMode);
}

// The check avoids a needless signal and write, as the setter does not compare.
void KelvoPanelState::revealInspector() {
    if (!inspectorVisible_) setInspectorVisible(true);
}

} // namespace kelvo::ui
