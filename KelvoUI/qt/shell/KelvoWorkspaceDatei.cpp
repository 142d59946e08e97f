/*
 * Turns a workspace into the bytes of an exchange file and back, and proposes a name for that
 * file. Writing gathers the four members in a JSON object, sorts it at every level and serialises
 * it. Reading goes the other way and reports parse and workspace errors alike as unlesbar. The
 * reader raises neither fremdeApp nor neuereVersion: it hands back application id and version as
 * found, so comparing them is left to its caller.
 */
#include "KelvoUI/qt/shell/KelvoWorkspaceDatei.hpp"

#include <algorithm>

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::ui {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

// Fixed English text for the base class; the localised wording comes from meldung(). The return
// after the switch serves unlesbar.
const char* fehlerText(KelvoWorkspaceDateiFehler::Kind kind) {
    switch (kind) {
    case KelvoWorkspaceDateiFehler::Kind::fremdeApp:
        return "workspace belongs to another application";
    case KelvoWorkspaceDateiFehler::Kind::neuereVersion:
        return "workspace file of a newer version";
    case KelvoWorkspaceDateiFehler::Kind::unlesbar:
        break;
    }
    return "not a workspace file";
}

// Rebuilds the value by recursion: object keys go in byte order, so "Z" comes before "a", while
// arrays keep their order because position carries meaning.
JSONValue sortiert(const JSONValue& wert) {
    if (const JSONObject* o = wert.asObject()) {
        std::vector<std::string> keys = o->keys();
        std::sort(keys.begin(), keys.end());
        JSONObject ergebnis;
        ergebnis.reserve(keys.size());
        // The result of get() can be followed without a test, since the keys were just taken from
        // this same object.
        for (const auto& key : keys)
            ergebnis.set(key, sortiert(*o->get(key)));
        return JSONValue(std::move(ergebnis));
    }
    if (const JSONArray* a = wert.asArray()) {
        JSONArray ergebnis;
        ergebnis.reserve(a->size());
        for (const auto& element : *a)
            ergebnis.push_back(sortiert(element));
        return JSONValue(std::move(ergebnis));
    }
    return wert;
}

} // namespace

// The base reads app before the member moves it away, because a base class is initialised ahead of
// the members.
KelvoWorkspaceDateiFehler::KelvoWorkspaceDateiFehler(Kind kind, std::string app, std::int64_t version)
    : KelvoError("workspaceDatei", kind, fehlerText(kind), app)
    , kind(kind)
    , app(std::move(app))
    , version(version) {}

KelvoWorkspaceDateiFehler KelvoWorkspaceDateiFehler::fremdeApp(std::string app) {
    return {Kind::fremdeApp, std::move(app), 0};
}

KelvoWorkspaceDateiFehler KelvoWorkspaceDateiFehler::neuereVersion(std::int64_t version) {
    return {Kind::neuereVersion, {}, version};
}

KelvoWorkspaceDateiFehler KelvoWorkspaceDateiFehler::unlesbar() {
    return {Kind::unlesbar, {}, 0};
}

std::string KelvoWorkspaceDateiFehler::meldung() const {
    switch (kind) {
    case Kind::fremdeApp:
        return L10n::string("workspace.import.otherApp", app);
    case Kind::neuereVersion:
        return L10n::resolve("workspace.import.newerVersion");
    case Kind::unlesbar:
        break;
    }
    return L10n::resolve("workspace.import.unreadable");
}

// app is copied before w is moved from. That rests on app being declared ahead of workspace in the
// struct: declaration order decides, not the order of this list.
KelvoWorkspaceDatei::KelvoWorkspaceDatei(Workspace w)
    : format(formatName)
    , version(aktuelleVersion)
    , app(w.app)
    , workspace(std::move(w)) {}

std::string KelvoWorkspaceDatei::kodiert() const {
    const JSONObject o{{"format", JSONValue(format)},
                       {"version", JSONValue::integer(version)},
                       {"app", JSONValue(app)},
                       {"workspace", toJSON(workspace)}};
    return sortiert(JSONValue(o)).serialized(true);
}

KelvoWorkspaceDatei KelvoWorkspaceDatei::gelesen(std::string_view bytes) {
    // Checked on the raw size before any parsing; exactly 4194304 bytes still pass.
    if (bytes.size() > hoechstGroesse) throw KelvoWorkspaceDateiFehler::unlesbar();
    try {
        const JSONValue wert = JSONValue::parse(bytes);
        const JSONObject* o = wert.asObject();
        if (!o) throw KelvoWorkspaceDateiFehler::unlesbar();
        const JSONValue* format = o->get("format");
        const JSONValue* version = o->get("version");
        const JSONValue* app = o->get("app");
        const JSONValue* workspace = o->get("workspace");
        // Each pointer is tested before it is followed, so the order of the conditions matters. A
        // version without an integer value is refused too.
        if (!format || !version || !app || !workspace || !format->asString() || !app->asString() ||
            !version->asNumber() || !version->asNumber()->intValue())
            throw KelvoWorkspaceDateiFehler::unlesbar();
        // The constructor fills in the current format and version; the assignments below replace
        // them with the file's own, so a file of version 7 comes back with 7, not 1.
        KelvoWorkspaceDatei datei(workspaceAusJSON(*workspace));
        datei.format = *format->asString();
        datei.version = *version->asNumber()->intValue();
        datei.app = *app->asString();
        return datei;
    } catch (const JSONValue::ParseError&) {
    } catch (const WorkspaceFehler&) {
    }
    throw KelvoWorkspaceDateiFehler::unlesbar();
}

std::string vorgeschlagenerDateiname(const std::string& name) {
    std::string sauber;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Plain char may be signed; without the cast, bytes from 0x80 up would be negative, count
        // as below 0x20 and take every non-ASCII letter with them.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) continue;
        // C1 controls (U+0080 to U+009F) in their UTF-8 form.
        if (u == 0xc2 && i + 1 < name.size()) {
            // 0xc2 also starts ordinary characters: the pair C2 85 is dropped whole, while C2 A9
            // is kept.
            const auto next = static_cast<unsigned char>(name[i + 1]);
            if (next >= 0x80 && next <= 0x9f) {
                ++i;
                continue;
            }
        }
        // Leading means that nothing has been kept yet, so "../a/b" gives "ab.qvworkspace", while
        // "a.b" keeps its dot.
        if (c == '.' && sauber.empty()) continue;
        sauber += c;
    }
    if (sauber.empty()) sauber = "Workspace";
    return sauber + "." + std::string(KelvoWorkspaceDatei::dateiendung);
}

} // namespace kelvo::ui
