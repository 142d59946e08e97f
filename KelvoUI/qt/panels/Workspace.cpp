/*
 * Builds workspaces from fixed presets, from the live panel state and from stored JSON, and writes
 * them back to JSON. Reading passes required keys through pflicht and optional ones through wert,
 * then through typed helpers that throw WorkspaceFehler naming the key or path. toJSON leaves
 * empty optionals out, and the reader takes a missing key as empty again, so both directions must
 * change together. capture works in place on an existing workspace: it overwrites the layout
 * fields and leaves identity and origin alone.
 */
#include "KelvoUI/qt/panels/Workspace.hpp"

#include <chrono>
#include <cmath>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/windows/KelvoFensterEintrag.hpp"

namespace kelvo::ui {

using json::JSONObject;
using json::JSONValue;

namespace {

using Fehler = WorkspaceFehler;

// Returns a reference into the JSON value instead of a copy, so `wert` must outlive every use of
// the result.
const JSONObject& objekt(const JSONValue& wert, const std::string& pfad) {
    const JSONObject* o = wert.asObject();
    if (!o) throw Fehler(Fehler::Kind::typeMismatch, "expected an object", pfad);
    return *o;
}

// Null counts as missing, as for the optional keys.
const JSONValue* wert(const JSONObject& o, std::string_view key) {
    const JSONValue* w = o.get(key);
    return w && !w->isNull() ? w : nullptr;
}

const JSONValue& pflicht(const JSONObject& o, std::string_view key) {
    const JSONValue* w = wert(o, key);
    if (!w) throw Fehler(Fehler::Kind::missingKey, "missing key", std::string(key));
    return *w;
}

std::string text(const JSONValue& w, std::string_view key) {
    const auto* s = w.asString();
    if (!s) throw Fehler(Fehler::Kind::typeMismatch, "expected a string", std::string(key));
    return *s;
}

bool wahrheit(const JSONValue& w, std::string_view key) {
    const auto b = w.boolValue();
    if (!b) throw Fehler(Fehler::Kind::typeMismatch, "expected a boolean", std::string(key));
    return *b;
}

// 1e999 parses as infinity; a width or date must be a usable number.
double zahl(const JSONValue& w, std::string_view key) {
    const auto* n = w.asNumber();
    const auto d = n ? n->parsedDouble() : std::nullopt;
    // The two failures differ in kind: a value that is no number, or has no double form, is a
    // typeMismatch, while 1e999 is an invalidValue.
    if (!d) throw Fehler(Fehler::Kind::typeMismatch, "expected a number", std::string(key));
    if (!std::isfinite(*d)) throw Fehler(Fehler::Kind::invalidValue, "not a finite number", std::string(key));
    return *d;
}

// Each entry must read as a remembered window; it is kept in its JSON form like the detach state keeps it.
RahmenJeKonstellation rahmenJeKonstellation(const JSONValue& w) {
    const std::string pfad = "dockRahmenJeKonstellation";
    RahmenJeKonstellation ergebnis;
    for (const auto& [signatur, je] : objekt(w, pfad).pairs()) {
        // Created before its windows are read, so a signature with an empty object still gets its
        // own empty entry.
        auto& ziel = ergebnis[signatur];
        for (const auto& [id, eintrag] : objekt(*je, pfad + "." + signatur).pairs()) {
            const std::string eintragPfad = pfad + "." + signatur + "." + id;
            try {
                // Called only for its check: the parsed window is dropped and the JSON itself is
                // stored below.
                KelvoFensterJSON::eintragAus(*eintrag, eintragPfad);
            } catch (const KelvoFensterGedaechtnisError& e) {
                // Translated so that callers of workspaceAusJSON meet a WorkspaceFehler here too,
                // with message and context kept.
                throw Fehler(Fehler::Kind::invalidValue, e.what(), e.context());
            }
            ziel.emplace(id, *eintrag);
        }
    }
    return ergebnis;
}

// Gives the localisation key for a stored trio name, or an empty string for any other name. The
// comparison is exact, so "focus" finds nothing. The strings are static because the result is a
// reference that outlives the call.
const std::string& trioSchluessel(const std::string& name) {
    static const std::string leer;
    static const std::string essentials = "workspace.anzeige.essentials";
    static const std::string focus = "workspace.anzeige.focus";
    static const std::string fullui = "workspace.anzeige.fullui";
    if (name == "Essentials") return essentials;
    if (name == "Focus") return focus;
    if (name == "Full UI") return fullui;
    return leer;
}

} // namespace

// modifiedAt copies createdAt, so a new workspace has two equal dates from a single clock reading.
// This relies on createdAt being declared before modifiedAt in the struct, as members are
// initialised in declaration order.
Workspace::Workspace(UUID id, std::string name, std::string app, bool sidebarVisible, bool inspectorVisible,
                     double sidebarWidth, double inspectorWidth, bool toolbarVisible,
                     bool measurementPaletteVisible, std::optional<std::string> viewMode,
                     std::optional<PanelLayoutEntries> panels, std::optional<std::string> vorgabe,
                     std::optional<KelvoDockZustand> dock,
                     std::optional<RahmenJeKonstellation> dockRahmenJeKonstellation)
    : id(id)
    , name(std::move(name))
    , app(std::move(app))
    , sidebarVisible(sidebarVisible)
    , inspectorVisible(inspectorVisible)
    , sidebarWidth(sidebarWidth)
    , inspectorWidth(inspectorWidth)
    , toolbarVisible(toolbarVisible)
    , measurementPaletteVisible(measurementPaletteVisible)
    , viewMode(std::move(viewMode))
    , panels(std::move(panels))
    , vorgabe(std::move(vorgabe))
    , dock(std::move(dock))
    , dockRahmenJeKonstellation(std::move(dockRahmenJeKonstellation))
    , createdAt(jetzt())
    , modifiedAt(createdAt) {}

double Workspace::jetzt() {
    const auto seit1970 = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch());
    // Shifts the clock's 1970 origin to 2001: 978307260 seconds since 1970 become 60. Times before
    // 2001 come out negative.
    return seit1970.count() - unixVersatz;
}

std::vector<Workspace> Workspace::defaults(const std::string& app) {
    struct Zeile {
        const char* name;
        bool sidebar;
        bool inspector;
        bool mass;
    };
    // The columns are sidebar, inspector and measurement palette, so Focus hides both sides and
    // shows the palette. The names are stored as they stand and must match trioSchluessel exactly,
    // or anzeigeName stops localising them.
    static constexpr Zeile trio[] = {
        {"Essentials", true, true, false}, {"Focus", false, false, true}, {"Full UI", true, true, true}};
    std::vector<Workspace> ergebnis;
    const double jetztZeit = jetzt();
    for (const auto& z : trio) {
        Workspace w(UUID::generate(), z.name, app, z.sidebar, z.inspector, 240, 260, true, z.mass,
                    std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        // Replaces the constructor's own clock readings, so all three presets carry the same date
        // instead of differing by fractions of a second.
        w.createdAt = w.modifiedAt = jetztZeit;
        ergebnis.push_back(std::move(w));
    }
    return ergebnis;
}

// With `offen` {a, b}, `eingeklappt` {c} and `versteckt` {d, e}, the orders are a 0, b 1, c 2, d 4
// and e 5: three entries exist when d is reached, four when e is.
Workspace Workspace::aufgabe(const std::string& app, const std::string& kennung,
                             const std::string& nameSchluessel, const UUID& id,
                             const std::vector<std::string>& offen,
                             const std::vector<std::string>& eingeklappt,
                             const std::vector<std::string>& versteckt, bool sidebarVisible,
                             bool inspectorVisible, double sidebarWidth, double inspectorWidth) {
    PanelLayoutEntries eintraege;
    std::int64_t i = 0;
    // One counter runs through both lists, so `i < offen.size()` holds exactly while the first
    // list is read and marks its panels as expanded. Pointers keep the lists from being copied.
    for (const auto* liste : {&offen, &eingeklappt})
        for (const auto& panel : *liste) {
            // A panel named in both lists takes its later entry: it ends up collapsed, with the
            // later order.
            eintraege.insert_or_assign(
                panel, PanelLayoutEntry{i < static_cast<std::int64_t>(offen.size()), true, i});
            ++i;
        }
    // Counted before the entry is set, plus one: the first hidden panel leaves a gap.
    for (const auto& panel : versteckt) {
        const auto order = static_cast<std::int64_t>(eintraege.size()) + 1;
        // A panel already entered from an earlier list is overwritten and becomes hidden.
        eintraege.insert_or_assign(panel, PanelLayoutEntry{false, false, order});
    }
    // `kennung` becomes vorgabe, which makes istMitgeliefert true although panel entries are
    // present. The resolved text is stored as the name, so a later change of language does not
    // translate it again.
    return Workspace(id, L10n::resolve(nameSchluessel), app, sidebarVisible, inspectorVisible, sidebarWidth,
                     inspectorWidth, true, true, std::nullopt, std::move(eintraege), kennung, std::nullopt,
                     std::nullopt);
}

// Once panels is filled, a workspace without vorgabe no longer counts as built in, because
// istMitgeliefert looks at just these two fields.
void Workspace::capture(const KelvoPanelState& state, PanelLayoutStore* layout,
                        KelvoPanelDetachState* dockState) {
    KelvoPanelDetachState& detach = dockState ? *dockState : KelvoPanelDetachState::shared();
    dock = detach.momentaufnahme();
    dockRahmenJeKonstellation = detach.rahmenMomentaufnahme();
    panels = (layout ? *layout : PanelLayoutStore::shared()).alleEintraege();
    sidebarVisible = state.isSidebarVisible();
    inspectorVisible = state.isInspectorVisible();
    measurementPaletteVisible = state.isMeasurementPaletteVisible();
    sidebarWidth = state.sidebarWidth();
    inspectorWidth = state.inspectorWidth();
    viewMode = state.viewMode();
    modifiedAt = jetzt();
}

// Goes by the name alone: a user's own workspace called "Focus" is localised as well, while "My
// Focus" comes back as stored.
std::string Workspace::anzeigeName() const {
    const std::string& schluessel = trioSchluessel(name);
    return schluessel.empty() ? name : L10n::resolve(schluessel);
}

// An empty result means that no entries are recorded, whereas 0 means that entries exist but none
// is visible. Collapsed panels count, since they are visible.
std::optional<int> Workspace::sichtbarePaneele() const {
    if (!panels) return std::nullopt;
    int anzahl = 0;
    for (const auto& [id, e] : *panels)
        if (e.isVisible) ++anzahl;
    return anzahl;
}

JSONValue toJSON(const Workspace& w) {
    JSONObject o;
    o.set("id", JSONValue(w.id.uuidString()));
    o.set("name", JSONValue(w.name));
    o.set("app", JSONValue(w.app));
    o.set("sidebarVisible", JSONValue(w.sidebarVisible));
    o.set("inspectorVisible", JSONValue(w.inspectorVisible));
    o.set("sidebarWidth", JSONValue::number(w.sidebarWidth));
    o.set("inspectorWidth", JSONValue::number(w.inspectorWidth));
    o.set("toolbarVisible", JSONValue(w.toolbarVisible));
    o.set("measurementPaletteVisible", JSONValue(w.measurementPaletteVisible));
    // Left out instead of written as null; the reader treats both the same.
    if (w.viewMode) o.set("viewMode", JSONValue(*w.viewMode));
    if (w.panels) o.set("panels", toJSON(*w.panels));
    if (w.vorgabe) o.set("vorgabe", JSONValue(*w.vorgabe));
    if (w.dock) o.set("dock", toJSON(*w.dock));
    if (w.dockRahmenJeKonstellation) o.set("dockRahmenJeKonstellation", toJSON(*w.dockRahmenJeKonstellation));
    o.set("createdAt", JSONValue::number(w.createdAt));
    o.set("modifiedAt", JSONValue::number(w.modifiedAt));
    return JSONValue(std::move(o));
}

Workspace workspaceAusJSON(const JSONValue& json) {
    const JSONObject& o = objekt(json, "$");
    // The text must be a string first and a UUID second, so a number here is reported as
    // typeMismatch and a malformed string as invalidValue.
    const auto id = UUID::parse(text(pflicht(o, "id"), "id"));
    if (!id) throw Fehler(Fehler::Kind::invalidValue, "not a UUID", "id");
    // Read in key order, so the first bad key is the one reported.
    std::string name = text(pflicht(o, "name"), "name");
    std::string app = text(pflicht(o, "app"), "app");
    const bool sidebarVisible = wahrheit(pflicht(o, "sidebarVisible"), "sidebarVisible");
    const bool inspectorVisible = wahrheit(pflicht(o, "inspectorVisible"), "inspectorVisible");
    const double sidebarWidth = zahl(pflicht(o, "sidebarWidth"), "sidebarWidth");
    const double inspectorWidth = zahl(pflicht(o, "inspectorWidth"), "inspectorWidth");
    const bool toolbarVisible = wahrheit(pflicht(o, "toolbarVisible"), "toolbarVisible");
    // The constructor stamps both dates with the current time; they are replaced by the stored
    // ones at the end. The optional fields start empty and are filled below only when their key
    // holds a value.
    Workspace w(*id, std::move(name), std::move(app), sidebarVisible, inspectorVisible, sidebarWidth,
                inspectorWidth, toolbarVisible, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                std::nullopt);
    if (const JSONValue* v = wert(o, "measurementPaletteVisible"))
        w.measurementPaletteVisible = wahrheit(*v, "measurementPaletteVisible");
    if (const JSONValue* v = wert(o, "viewMode")) w.viewMode = text(*v, "viewMode");
    if (const JSONValue* v = wert(o, "panels")) {
        w.panels = panelLayoutEntriesAusJSON(*v);
        // The entry reader reports failure by an empty result. Without this check an unreadable
        // record would pass for a workspace without panel entries and count as built in.
        if (!w.panels) throw Fehler(Fehler::Kind::invalidValue, "unreadable panel entries", "panels");
    }
    if (const JSONValue* v = wert(o, "vorgabe")) w.vorgabe = text(*v, "vorgabe");
    if (const JSONValue* v = wert(o, "dock")) {
        try {
            w.dock = dockZustandAusJSON(*v);
        } catch (const KelvoDockFehler& e) {
            const std::string& pfad = e.context();
            // Moves the nested path under this record's key: "$.x" becomes "dock.x" and "$" alone
            // becomes "dock".
            throw Fehler(Fehler::Kind::invalidValue, e.what(),
                         "dock" + (pfad.starts_with("$") ? pfad.substr(1) : pfad));
        }
    }
    if (const JSONValue* v = wert(o, "dockRahmenJeKonstellation"))
        w.dockRahmenJeKonstellation = rahmenJeKonstellation(*v);
    // Read after the optional keys, so a bad "dock" is reported before a missing "createdAt".
    w.createdAt = zahl(pflicht(o, "createdAt"), "createdAt");
    w.modifiedAt = zahl(pflicht(o, "modifiedAt"), "modifiedAt");
    return w;
}

} // namespace kelvo::ui
