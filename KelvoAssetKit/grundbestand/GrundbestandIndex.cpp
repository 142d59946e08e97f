/*
 * Turns the catalogue's JSON into a GrundbestandIndex and back, and derives an entry's kind and
 * display name. Reading goes top down from fromJSON through small typed accessors; each gets the
 * member path walked so far and throws AssetDecodingError with it, so the first fault ends the
 * whole reading and no partial index comes out. Only shape and types are checked here: version,
 * entry count and checksums are carried along uncompared.
 */
#include "KelvoAssetKit/grundbestand/GrundbestandIndex.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"

#include <cmath>

namespace kelvo::assets {

namespace {

using json::JSONObject;
using json::JSONValue;

// The member path of the fault, as "index.elemente[3].namen".
[[noreturn]] void indexFalsch(const std::string& stelle,
                              AssetDecodingError::Kind art = AssetDecodingError::Kind::wrongType) {
    throw AssetDecodingError(art, stelle);
}

// Separates an absent member (missingKey) from one of the wrong type, which the typed accessors
// report. The reference points into the object, so it must not outlive the JSON tree.
const JSONValue& indexGlied(const JSONObject& o, std::string_view name, const std::string& stelle) {
    const JSONValue* v = o.get(name);
    if (v == nullptr) indexFalsch(stelle + "." + std::string(name), AssetDecodingError::Kind::missingKey);
    return *v;
}

const JSONObject& indexObjekt(const JSONValue& v, const std::string& stelle) {
    const JSONObject* o = v.asObject();
    if (o == nullptr) indexFalsch(stelle);
    return *o;
}

const json::JSONArray& indexListe(const JSONValue& v, const std::string& stelle) {
    const json::JSONArray* a = v.asArray();
    if (a == nullptr) indexFalsch(stelle);
    return *a;
}

std::string indexText(const JSONValue& v, const std::string& stelle) {
    const json::JSONText* t = v.asString();
    if (t == nullptr) indexFalsch(stelle);
    return std::string(*t);
}

// A whole number, also when written with a zero fraction or an exponent ("1.0", "1e2").
std::int64_t indexGanzzahl(const JSONValue& v, const std::string& stelle) {
    const json::JSONNumber* n = v.asNumber();
    if (n == nullptr) indexFalsch(stelle);
    if (const auto i = n->intValue()) return *i;
    // Reached when intValue gives nothing. "1e2" parses to 100.0, equals its truncation and
    // becomes 100; "1.5" truncates to 1 and is refused. The bound lies just below 2^63 (about
    // 9.223e18), because casting a double outside the std::int64_t range is undefined behaviour.
    const std::optional<double> d = n->parsedDouble();
    if (!d || !std::isfinite(*d) || std::trunc(*d) != *d || std::fabs(*d) >= 9.2e18) indexFalsch(stelle);
    return static_cast<std::int64_t>(*d);
}

// One element that isn't text fails the whole list, and its position goes into the path, as in
// "index.elemente[3].schlagworte.de[2]". An empty list is accepted.
std::vector<std::string> indexTexte(const JSONValue& v, const std::string& stelle) {
    std::vector<std::string> aus;
    const auto& a = indexListe(v, stelle);
    aus.reserve(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        aus.push_back(indexText(a[i], stelle + "[" + std::to_string(i) + "]"));
    return aus;
}

std::string indexGliedText(const JSONObject& o, std::string_view name, const std::string& stelle) {
    return indexText(indexGlied(o, name, stelle), stelle + "." + std::string(name));
}

GrundbestandKategorie indexKategorie(const JSONValue& v, const std::string& stelle) {
    const JSONObject& o = indexObjekt(v, stelle);
    std::string slug = indexGliedText(o, "slug", stelle);
    std::string name = indexGliedText(o, "name", stelle);
    const std::int64_t anzahl = indexGanzzahl(indexGlied(o, "anzahl", stelle), stelle + ".anzahl");
    return GrundbestandKategorie(std::move(slug), std::move(name), anzahl);
}

// All five members are required, yet namen and schlagworte may be empty objects. Language codes
// are taken over as written, without a check against known languages, so a new language needs no
// change here.
GrundbestandElement indexElement(const JSONValue& v, const std::string& stelle) {
    const JSONObject& o = indexObjekt(v, stelle);
    GrundbestandElement e;
    e.kennung = indexGliedText(o, "kennung", stelle);
    e.kategorie = indexGliedText(o, "kategorie", stelle);
    e.kategorieName = indexGliedText(o, "kategorieName", stelle);
    const std::string namenStelle = stelle + ".namen";
    indexObjekt(indexGlied(o, "namen", stelle), namenStelle)
        .forEach([&](const json::JSONText& code, const JSONValue& name) {
            e.namen[std::string(code)] = indexText(name, namenStelle + "." + std::string(code));
        });
    const std::string worteStelle = stelle + ".schlagworte";
    indexObjekt(indexGlied(o, "schlagworte", stelle), worteStelle)
        .forEach([&](const json::JSONText& code, const JSONValue& worte) {
            e.schlagworte[std::string(code)] = indexTexte(worte, worteStelle + "." + std::string(code));
        });
    return e;
}

JSONValue indexTextListe(const std::vector<std::string>& werte) {
    json::JSONArray a;
    for (const auto& w : werte)
        a.push_back(JSONValue(w));
    return JSONValue(std::move(a));
}

} // namespace

std::string_view GrundbestandArten::rawValue(GrundbestandArt art) {
    return art == GrundbestandArt::vorlage ? "vorlage" : "element";
}

// The kind isn't a member of the JSON but follows from the id's prefix, compared case-sensitively:
// "tpl-a" is a template, "TPL-a" and "a-tpl-" are elements. Renaming an id can therefore change
// its kind.
GrundbestandArt GrundbestandElement::art() const {
    return kennung.starts_with("tpl-") ? GrundbestandArt::vorlage : GrundbestandArt::element;
}

// Tries the wanted language, then German, then English, and falls back to the id, so an entry
// without names still gets a label. Codes must match exactly: with names for "de" and "en", asking
// for "en-GB" returns the German one. A name that is present but empty counts as found.
std::string GrundbestandElement::name(std::string_view sprache) const {
    for (const std::string_view code : {sprache, std::string_view("de"), std::string_view("en")})
        if (const auto it = namen.find(std::string(code)); it != namen.end()) return it->second;
    return kennung;
}

// Members are read in a fixed order, which decides the fault reported when there are several. The
// version is read first but not compared, so a catalogue of another version gets through if its
// shape fits and otherwise fails with a decoding error. Members not asked for are ignored.
GrundbestandIndex GrundbestandIndex::fromJSON(const JSONValue& value) {
    const std::string wurzel = "index";
    const JSONObject& o = indexObjekt(value, wurzel);
    const std::int64_t version = indexGanzzahl(indexGlied(o, "version", wurzel), "index.version");
    std::string auswahlStand = indexGliedText(o, "auswahlStand", wurzel);
    const std::int64_t erwarteteAnzahl =
        indexGanzzahl(indexGlied(o, "erwarteteAnzahl", wurzel), "index.erwarteteAnzahl");
    std::vector<std::string> gutKennungenSHA256 =
        indexTexte(indexGlied(o, "gutKennungenSHA256", wurzel), "index.gutKennungenSHA256");
    const auto& kategorienListe = indexListe(indexGlied(o, "kategorien", wurzel), "index.kategorien");
    std::vector<GrundbestandKategorie> kategorien;
    for (size_t i = 0; i < kategorienListe.size(); ++i)
        kategorien.push_back(
            indexKategorie(kategorienListe[i], "index.kategorien[" + std::to_string(i) + "]"));
    const auto& elementListe = indexListe(indexGlied(o, "elemente", wurzel), "index.elemente");
    std::vector<GrundbestandElement> elemente;
    elemente.reserve(elementListe.size());
    for (size_t i = 0; i < elementListe.size(); ++i)
        elemente.push_back(indexElement(elementListe[i], "index.elemente[" + std::to_string(i) + "]"));
    return GrundbestandIndex(version, std::move(auswahlStand), erwarteteAnzahl, std::move(gutKennungenSHA256),
                             std::move(kategorien), std::move(elemente));
}

// Writes the member names fromJSON asks for, so a name changed on one side must change on the
// other. Empty lists and maps are written too, since leaving them out would make reading fail with
// missingKey.
JSONValue GrundbestandIndex::toJSON() const {
    json::JSONArray kategorienJSON;
    for (const auto& k : kategorien)
        kategorienJSON.push_back(
            JSONObject{{"slug", k.slug}, {"name", k.name}, {"anzahl", JSONValue::integer(k.anzahl)}});
    json::JSONArray elementeJSON;
    for (const auto& e : elemente) {
        JSONObject namenJSON;
        for (const auto& [code, name] : e.namen)
            namenJSON.set(code, JSONValue(name));
        JSONObject worteJSON;
        for (const auto& [code, worte] : e.schlagworte)
            worteJSON.set(code, indexTextListe(worte));
        elementeJSON.push_back(JSONObject{{"kennung", e.kennung},
                                          {"kategorie", e.kategorie},
                                          {"kategorieName", e.kategorieName},
                                          {"namen", std::move(namenJSON)},
                                          {"schlagworte", std::move(worteJSON)}});
    }
    return JSONObject{{"version", JSONValue::integer(version)},
                      {"auswahlStand", auswahlStand},
                      {"erwarteteAnzahl", JSONValue::integer(erwarteteAnzahl)},
                      {"gutKennungenSHA256", indexTextListe(gutKennungenSHA256)},
                      {"kategorien", std::move(kategorienJSON)},
                      {"elemente", std::move(elementeJSON)}};
}

} // namespace kelvo::assets
