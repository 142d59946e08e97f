/*
 * Reads a content pack from its JSON manifest, writes it back and compares packs. fromJSON needs
 * all six keys that toJSON writes and throws a ContentPackError with kind, message and key at the
 * first one that does not fit. ordner and zielAus translate the target program in the two
 * directions. Comparison treats differently composed Unicode texts as equal.
 */
#include "KelvoUI/suite/ContentPack.hpp"

#include "KelvoPlatform/UnicodeNormalization.hpp"

namespace kelvo::ui {

namespace {

using Kind = ContentPackError::Kind;

// The reference points into o, so o must outlive its use.
const json::JSONValue& member(const json::JSONObject& o, std::string_view key) {
    const json::JSONValue* value = o.get(key);
    if (value == nullptr)
        throw ContentPackError(Kind::missingKey, "\"" + std::string(key) + "\" is missing", std::string(key));
    return *value;
}

std::string text(const json::JSONObject& o, std::string_view key) {
    const auto* value = member(o, key).asString();
    if (value == nullptr)
        throw ContentPackError(Kind::wrongType, "\"" + std::string(key) + "\" is not a string",
                               std::string(key));
    return *value;
}

// A precomposed "ä" equals "a" followed by a combining diaeresis, which a comparison of bytes
// would tell apart.
bool gleich(std::string_view a, std::string_view b) {
    return platform::UnicodeNormalization::canonicallyEqual(a, b);
}

} // namespace

// toJSON writes these texts as "ziel", so renaming one makes manifests already written fail in
// fromJSON with unknownTarget.
std::string_view ContentPack::ordner(Ziel ziel) {
    switch (ziel) {
    case Ziel::design:
        return "KelvoDesign";
    case Ziel::photo:
        return "KelvoPhoto";
    case Ziel::publish:
        return "KelvoPublish";
    case Ziel::motion:
        return "KelvoMotion";
    case Ziel::office:
        return "KelvoOffice";
    case Ziel::code:
        return "KelvoCode";
    }
    return "KelvoDesign";
}

// Compares exactly, so "kelvodesign" finds nothing. A target has to be listed in alleZiele to be
// read back.
std::optional<ContentPack::Ziel> ContentPack::zielAus(std::string_view rawValue) {
    for (const Ziel z : alleZiele)
        if (ordner(z) == rawValue) return z;
    return std::nullopt;
}

json::JSONValue ContentPack::toJSON() const {
    json::JSONArray liste;
    for (const auto& datei : dateien)
        liste.push_back(json::JSONValue(datei));
    json::JSONObject o;
    o.set("id", json::JSONValue(id));
    o.set("name", json::JSONValue(name));
    o.set("packDescription", json::JSONValue(packDescription));
    o.set("ziel", json::JSONValue(ordner(ziel)));
    o.set("version", json::JSONValue(version));
    o.set("dateien", json::JSONValue(std::move(liste)));
    return json::JSONValue(std::move(o));
}

ContentPack ContentPack::fromJSON(const json::JSONValue& value) {
    const json::JSONObject* o = value.asObject();
    if (o == nullptr) throw ContentPackError(Kind::notAnObject, "the manifest is not a JSON object", "");
    // Keys are read in a fixed order, which decides the error reported: with both name and version
    // missing, it names "name". Other keys in the object are ignored.
    std::string id = text(*o, "id");
    std::string name = text(*o, "name");
    std::string beschreibung = text(*o, "packDescription");
    const std::string zielText = text(*o, "ziel");
    const auto z = zielAus(zielText);
    if (!z)
        throw ContentPackError(Kind::unknownTarget, "unknown target program \"" + zielText + "\"", "ziel");
    std::string version = text(*o, "version");
    // An absent list throws missingKey inside member, one of another type wrongType below. An
    // empty array is accepted.
    const json::JSONArray* liste = member(*o, "dateien").asArray();
    if (liste == nullptr) throw ContentPackError(Kind::wrongType, "\"dateien\" is not an array", "dateien");
    std::vector<std::string> dateien;
    // One entry that is not a string rejects the whole manifest, so no shortened file list gets
    // through.
    for (const auto& eintrag : *liste) {
        const auto* datei = eintrag.asString();
        if (datei == nullptr)
            throw ContentPackError(Kind::wrongType, "an entry of \"dateien\" is not a string", "dateien");
        dateien.push_back(*datei);
    }
    return ContentPack(std::move(id), std::move(name), std::move(beschreibung), *z, std::move(version),
                       std::move(dateien));
}

bool ContentPack::operator==(const ContentPack& other) const {
    // Equal sizes are settled here, which keeps the index into other.dateien in range below.
    if (ziel != other.ziel || dateien.size() != other.dateien.size()) return false;
    if (!gleich(id, other.id) || !gleich(name, other.name) ||
        !gleich(packDescription, other.packDescription) || !gleich(version, other.version))
        return false;
    // Position counts: the same files in another order make the packs unequal.
    for (size_t i = 0; i < dateien.size(); ++i)
        if (!gleich(dateien[i], other.dateien[i])) return false;
    return true;
}

} // namespace kelvo::ui
