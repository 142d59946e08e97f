/*
 * Looks up, edits and serializes the window entries remembered under each screen signature.
 * Lookups go through `liste`, a linear scan that returns null for an unknown key, and `merke`
 * builds on it by creating the key on first use. `json` and `ausJSON` mirror each other: `zuletzt`
 * is left out when unset and may be missing when read. Reading fills a fresh object, so a throw
 * hands the caller nothing half-read.
 */
#include "KelvoUI/qt/windows/KelvoFensterGedaechtnis.hpp"

#include <algorithm>

namespace kelvo::ui {

using json::JSONObject;
using json::JSONValue;
using Error = KelvoFensterGedaechtnisError;

const std::vector<KelvoFensterEintrag>* KelvoFensterGedaechtnis::liste(const std::string& signatur) const {
    for (const auto& [key, eintraege] : anordnungen)
        if (key == signatur) return &eintraege;
    return nullptr;
}

std::vector<KelvoFensterEintrag>* KelvoFensterGedaechtnis::liste(const std::string& signatur) {
    for (auto& [key, eintraege] : anordnungen)
        if (key == signatur) return &eintraege;
    return nullptr;
}

std::vector<KelvoFensterEintrag> KelvoFensterGedaechtnis::anordnung(const std::string& signatur) const {
    if (const auto* l = liste(signatur)) return *l;
    // `zuletzt` can name an arrangement that `entferneAnordnung` has since removed; this second
    // lookup then finds nothing and the result is empty.
    if (zuletzt)
        if (const auto* l = liste(*zuletzt)) return *l;
    return {};
}

void KelvoFensterGedaechtnis::merke(const KelvoFensterEintrag& eintrag, const std::string& signatur) {
    auto* l = liste(signatur);
    // Adding a key can reallocate the outer vector, so pointers from an earlier `liste` call are
    // invalid afterwards.
    if (!l) l = &anordnungen.emplace_back(signatur, std::vector<KelvoFensterEintrag>{}).second;
    // Erasing before appending keeps one entry per `kennung` and moves it to the end: recording A
    // again in A, B, C gives B, C, A.
    std::erase_if(*l,
                  [&](const KelvoFensterEintrag& e) { return e.ansicht.kennung == eintrag.ansicht.kennung; });
    l->push_back(eintrag);
    zuletzt = signatur;
}

void KelvoFensterGedaechtnis::vergiss(const kelvo::UUID& kennung, const std::string& signatur) {
    if (auto* l = liste(signatur))
        std::erase_if(*l, [&](const KelvoFensterEintrag& e) { return e.ansicht.kennung == kennung; });
}

void KelvoFensterGedaechtnis::entferneAnordnung(const std::string& signatur) {
    std::erase_if(anordnungen, [&](const auto& paar) { return paar.first == signatur; });
}

std::string KelvoFensterGedaechtnis::json() const {
    JSONObject arr;
    for (const auto& [signatur, eintraege] : anordnungen) {
        json::JSONArray liste;
        liste.reserve(eintraege.size());
        for (const auto& e : eintraege)
            liste.push_back(KelvoFensterJSON::eintrag(e));
        arr.set(signatur, JSONValue(std::move(liste)));
    }
    JSONObject o;
    o.set("anordnungen", JSONValue(std::move(arr)));
    if (zuletzt) o.set("zuletzt", JSONValue(*zuletzt));
    return JSONValue(std::move(o)).serialized(false);
}

KelvoFensterGedaechtnis KelvoFensterGedaechtnis::ausJSON(std::string_view text) {
    JSONValue wurzel;
    try {
        wurzel = JSONValue::parse(text);
    } catch (const JSONValue::ParseError& e) {
        // The parser's exception becomes this class's own error, so bad syntax and a bad structure
        // reach the caller as one type.
        throw Error(Error::Kind::invalidJSON, e.reason);
    }
    const auto* o = wurzel.asObject();
    if (!o) throw Error(Error::Kind::invalidValue, "not an object");
    const auto* arr = o->get("anordnungen");
    if (!arr) throw Error(Error::Kind::missingKey, "missing \"anordnungen\"");
    const auto* arrObjekt = arr->asObject();
    if (!arrObjekt) throw Error(Error::Kind::invalidValue, "not an object", "anordnungen");
    KelvoFensterGedaechtnis g;
    arrObjekt->forEach([&](const std::string& signatur, const JSONValue& wert) {
        // The path tells where an error lies: the second entry under the signature "A+B" is passed
        // on as `anordnungen.A+B[1]`.
        const std::string pfad = "anordnungen." + signatur;
        const auto* liste = wert.asArray();
        if (!liste) throw Error(Error::Kind::invalidValue, "not an array", pfad);
        std::vector<KelvoFensterEintrag> eintraege;
        for (std::size_t i = 0; i < liste->size(); ++i)
            eintraege.push_back(
                KelvoFensterJSON::eintragAus((*liste)[i], pfad + "[" + std::to_string(i) + "]"));
        g.anordnungen.emplace_back(signatur, std::move(eintraege));
    });
    // A missing `zuletzt` is accepted, one of another type is not. Whether it names a key in
    // `anordnungen` is not checked here.
    if (const auto* z = o->get("zuletzt")) {
        const auto* s = z->asString();
        if (!s) throw Error(Error::Kind::invalidValue, "not a string", "zuletzt");
        g.zuletzt = *s;
    }
    return g;
}

} // namespace kelvo::ui
