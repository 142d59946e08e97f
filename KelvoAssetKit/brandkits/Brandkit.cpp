/*
 * Creates, copies, compares and stores brand kits. Reading goes member by member through a
 * TextJSONLeser, which carries the path used in error texts, and the kit is constructed only once
 * every member has been read. Writing mirrors this with the same keys, and list members of both
 * directions pass through two small templates. The copying methods work on a copy of the kit and
 * leave the original untouched.
 */
#include "KelvoAssetKit/brandkits/Brandkit.hpp"

#include "KelvoUI/localisation/GraphemeText.hpp"
#include "KelvoUI/text/TextJSONLeser.hpp"

#include <chrono>

namespace kelvo::assets {

using ui::TextJSONLeser;

// Shifts the system clock's 1970-based count to 2001: 978307260.5 s since 1970 becomes 60.5.
// Fractions of a second are kept, and a moment before 2001 is negative.
double brandkitNow() {
    constexpr double sekunden1970Bis2001 = 978307200.0;
    const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(jetzt).count() - sekunden1970Bis2001;
}

Brandkit::Brandkit(UUID id, std::string name, std::string description, std::optional<UUID> previewAssetID,
                   std::vector<BrandkitColor> colors, std::vector<BrandkitGradient> gradients,
                   std::vector<BrandkitBackground> backgrounds,
                   std::vector<ui::ParagraphStyle> paragraphStyles,
                   std::vector<ui::CharacterStyle> characterStyles, std::vector<UUID> assetIDs,
                   std::vector<std::string> fontWhitelist, std::vector<BrandkitVariable> variables,
                   std::optional<UUID> vectorLogoAssetID, std::optional<UUID> pixelLogoAssetID,
                   std::optional<UUID> clientID, double createdAt, double modifiedAt)
    : id(id)
    , name(std::move(name))
    , description(std::move(description))
    , previewAssetID(previewAssetID)
    , colors(std::move(colors))
    , gradients(std::move(gradients))
    , backgrounds(std::move(backgrounds))
    , paragraphStyles(std::move(paragraphStyles))
    , characterStyles(std::move(characterStyles))
    , assetIDs(std::move(assetIDs))
    , fontWhitelist(std::move(fontWhitelist))
    , variables(std::move(variables))
    , vectorLogoAssetID(vectorLogoAssetID)
    , pixelLogoAssetID(pixelLogoAssetID)
    , clientID(clientID)
    , createdAt(createdAt)
    , modifiedAt(modifiedAt) {}

// A primary colour wins wherever it stands in the list; the front one is used only after the whole
// list has been searched. The result is a copy, so changing it does not change the kit.
std::optional<BrandkitColor> Brandkit::primaryColor() const {
    for (const auto& c : colors)
        if (c.role == BrandkitColorRole::primary) return c;
    if (colors.empty()) return std::nullopt;
    return colors.front();
}

// Copies the matches in list order; the result is empty when no colour has the role.
std::vector<BrandkitColor> Brandkit::colorsWithRole(BrandkitColorRole role) const {
    std::vector<BrandkitColor> ergebnis;
    for (const auto& c : colors)
        if (c.role == role) ergebnis.push_back(c);
    return ergebnis;
}

// Id and times stay as they are, so the result still stands for the same kit, unlike duplicated().
Brandkit Brandkit::sanitized() const {
    Brandkit k = *this;
    for (auto& c : k.colors)
        c.hex = BrandkitColor::normalize(c.hex);
    // Only the copy's list is cleared; the loop below reads the original's. " Arial " and "  "
    // become the single entry "Arial", while repeated names stay repeated.
    k.fontWhitelist.clear();
    for (const auto& f : fontWhitelist) {
        auto t = ui::GraphemeText::trimmingWhitespaceAndNewlines(f);
        if (!t.empty()) k.fontWhitelist.push_back(std::move(t));
    }
    return k;
}

// References to things outside the kit, such as the asset ids, both logos and the client, are
// carried over unchanged, so the duplicate points at the same assets as the original.
Brandkit Brandkit::duplicated() const {
    Brandkit k = *this;
    k.id = UUID::generate();
    // The clock is read twice, so the two times of a new kit need not be exactly equal.
    k.createdAt = brandkitNow();
    k.modifiedAt = brandkitNow();
    // The replacement is fully built from c's old values before it is assigned over c. A field
    // added to BrandkitColor must be passed on here too, or duplicates lose it.
    for (auto& c : k.colors)
        c = BrandkitColor(UUID::generate(), c.name, c.hex, c.role, c.alpha);
    // The stops are collected first and then moved into the new gradient; their order is kept. As
    // with the colours, a new field has to be handed over by hand.
    for (auto& g : k.gradients) {
        std::vector<BrandkitGradientStop> stops;
        for (const auto& s : g.stops)
            stops.push_back(BrandkitGradientStop(s.position, s.colorHex, s.midpoint));
        g = BrandkitGradient(UUID::generate(), g.name, g.kind, g.angleDegrees, std::move(stops));
    }
    // From here on only the id is overwritten, so the other fields of these records come along
    // with the copy.
    for (auto& b : k.backgrounds)
        b.id = UUID::generate();
    for (auto& p : k.paragraphStyles)
        p.id = UUID::generate();
    for (auto& c : k.characterStyles)
        c.id = UUID::generate();
    for (auto& v : k.variables) {
        v.id = UUID::generate();
        v.legacyToken.reset();
    }
    return k;
}

namespace {

// Needs a toJSON() on the element type. An empty list becomes an empty array, not an absent
// member.
template <typename T> json::JSONValue liste(const std::vector<T>& werte) {
    json::JSONArray a;
    a.reserve(werte.size());
    for (const auto& w : werte)
        a.push_back(w.toJSON());
    return json::JSONValue(std::move(a));
}

// An absent id leaves the key out altogether instead of writing a null.
void setzeUUID(json::JSONObject& o, const char* key, const std::optional<UUID>& wert) {
    if (wert) o.set(key, json::JSONValue(wert->uuidString()));
}

// Reads a list through the element type's own reader, handing it the element's path so that an
// error can name the exact entry. A null from optArray gives an empty list; an exception from one
// element abandons the whole list.
template <typename T>
std::vector<T> leseListe(const TextJSONLeser& l, std::string_view key,
                         T (*lese)(const json::JSONValue&, const std::string&)) {
    std::vector<T> ergebnis;
    const json::JSONArray* a = l.optArray(key);
    if (a == nullptr) return ergebnis;
    ergebnis.reserve(a->size());
    for (std::size_t i = 0; i < a->size(); ++i)
        ergebnis.push_back(lese((*a)[i], TextJSONLeser::elementPfad(l.pfad(key), i)));
    return ergebnis;
}

} // namespace

json::JSONValue Brandkit::toJSON() const {
    json::JSONObject o;
    o.set("id", json::JSONValue(id.uuidString()));
    o.set("name", json::JSONValue(name));
    o.set("description", json::JSONValue(description));
    setzeUUID(o, "previewAssetID", previewAssetID);
    o.set("colors", liste(colors));
    o.set("gradients", liste(gradients));
    o.set("backgrounds", liste(backgrounds));
    o.set("paragraphStyles", liste(paragraphStyles));
    o.set("characterStyles", liste(characterStyles));
    // Ids are written as text, and std::string has no toJSON(), so these two lists are filled here
    // rather than by liste().
    json::JSONArray ids;
    for (const auto& a : assetIDs)
        ids.emplace_back(a.uuidString());
    o.set("assetIDs", json::JSONValue(std::move(ids)));
    json::JSONArray schriften;
    for (const auto& f : fontWhitelist)
        schriften.emplace_back(f);
    o.set("fontWhitelist", json::JSONValue(std::move(schriften)));
    o.set("variables", liste(variables));
    setzeUUID(o, "vectorLogoAssetID", vectorLogoAssetID);
    setzeUUID(o, "pixelLogoAssetID", pixelLogoAssetID);
    setzeUUID(o, "clientID", clientID);
    o.set("createdAt", json::JSONValue::number(createdAt));
    o.set("modifiedAt", json::JSONValue::number(modifiedAt));
    return json::JSONValue(std::move(o));
}

// Members are read in the order written here, so when several are faulty the first one read
// decides the error.
Brandkit Brandkit::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    const auto id = l.uuid("id");
    auto name = l.text("name");
    auto description = l.optText("description").value_or("");
    const auto previewAssetID = l.optUUID("previewAssetID");
    auto colors = leseListe<BrandkitColor>(l, "colors", &BrandkitColor::fromJSON);
    auto gradients = leseListe<BrandkitGradient>(l, "gradients", &BrandkitGradient::fromJSON);
    auto backgrounds = leseListe<BrandkitBackground>(l, "backgrounds", &BrandkitBackground::fromJSON);
    auto paragraphStyles = leseListe<ui::ParagraphStyle>(l, "paragraphStyles", &ui::ParagraphStyle::fromJSON);
    auto characterStyles = leseListe<ui::CharacterStyle>(l, "characterStyles", &ui::CharacterStyle::fromJSON);
    std::vector<UUID> assetIDs;
    if (const json::JSONArray* ids = l.optArray("assetIDs")) {
        for (std::size_t i = 0; i < ids->size(); ++i) {
            const std::string p = TextJSONLeser::elementPfad(l.pfad("assetIDs"), i);
            const auto* t = (*ids)[i].asString();
            // `t` is dereferenced right after this, so falscherTyp must not return.
            if (t == nullptr) TextJSONLeser::falscherTyp(p, "a string");
            const auto u = UUID::parse(*t);
            // A string that does not parse fails the whole kit; it is not skipped, since dropping
            // it would silently lose an asset from the kit.
            if (!u)
                throw ui::StyledTextError(ui::StyledTextError::Kind::invalidUUID, "\"" + p + "\" is no UUID",
                                          p);
            assetIDs.push_back(*u);
        }
    }
    std::vector<std::string> fontWhitelist;
    if (const json::JSONArray* schriften = l.optArray("fontWhitelist")) {
        for (std::size_t i = 0; i < schriften->size(); ++i) {
            const auto* t = (*schriften)[i].asString();
            if (t == nullptr)
                TextJSONLeser::falscherTyp(TextJSONLeser::elementPfad(l.pfad("fontWhitelist"), i),
                                           "a string");
            // Names are taken exactly as stored, blanks included; trimming is left to sanitized().
            fontWhitelist.push_back(*t);
        }
    }
    auto variables = leseListe<BrandkitVariable>(l, "variables", &BrandkitVariable::fromJSON);
    const auto vectorLogoAssetID = l.optUUID("vectorLogoAssetID");
    const auto pixelLogoAssetID = l.optUUID("pixelLogoAssetID");
    const auto clientID = l.optUUID("clientID");
    // A kit stored without times gets the moment of reading, so reading the same JSON twice can
    // give kits that compare unequal.
    const double createdAt = l.optZahl("createdAt").value_or(brandkitNow());
    const double modifiedAt = l.optZahl("modifiedAt").value_or(brandkitNow());
    return Brandkit(id, std::move(name), std::move(description), previewAssetID, std::move(colors),
                    std::move(gradients), std::move(backgrounds), std::move(paragraphStyles),
                    std::move(characterStyles), std::move(assetIDs), std::move(fontWhitelist),
                    std::move(variables), vectorLogoAssetID, pixelLogoAssetID, clientID, createdAt,
                    modifiedAt);
}

// Element paths start from an empty prefix, so errors inside a kit name its index without
// "brandkits" in front; that name appears only when the value itself is no array.
std::vector<Brandkit> brandkitsFromJSON(const json::JSONValue& value) {
    const json::JSONArray* a = value.asArray();
    if (a == nullptr) TextJSONLeser::falscherTyp("brandkits", "an array");
    std::vector<Brandkit> kits;
    kits.reserve(a->size());
    for (std::size_t i = 0; i < a->size(); ++i)
        kits.push_back(Brandkit::fromJSON((*a)[i], TextJSONLeser::elementPfad("", i)));
    return kits;
}

json::JSONValue brandkitsToJSON(const std::vector<Brandkit>& kits) {
    return liste(kits);
}

} // namespace kelvo::assets

namespace kelvo::assets {

// List order counts: the same colours in another order make two kits unequal. The times are
// compared as exact doubles, so a kit whose time is NaN does not even equal itself.
bool Brandkit::operator==(const Brandkit& o) const {
    using ui::TextJSON::gleich;
    // Vector's own == would compare bytes and tell a composed "é" from "e" with a combining
    // accent. The four-iterator std::equal also returns false when the lengths differ.
    const auto texteGleich = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const auto& x, const auto& y) { return gleich(x, y); });
    };
    return id == o.id && gleich(name, o.name) && gleich(description, o.description) &&
           previewAssetID == o.previewAssetID && colors == o.colors && gradients == o.gradients &&
           backgrounds == o.backgrounds && paragraphStyles == o.paragraphStyles &&
           characterStyles == o.characterStyles && assetIDs == o.assetIDs &&
           texteGleich(fontWhitelist, o.fontWhitelist) && variables == o.variables &&
           vectorLogoAssetID == o.vectorLogoAssetID && pixelLogoAssetID == o.pixelLogoAssetID &&
           clientID == o.clientID && createdAt == o.createdAt && modifiedAt == o.modifiedAt;
}

} // namespace kelvo::assets
