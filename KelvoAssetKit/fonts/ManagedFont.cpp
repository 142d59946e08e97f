/*
 * Turns a managed font into its stored JSON object and back. Decoding goes member by member
 * through the coding helpers, converts times from the 2001 epoch and gathers members it does not
 * know; encoding writes the known members first and appends the gathered ones. A font that is
 * decoded and encoded again therefore keeps what another program stored in it.
 */
#include "KelvoAssetKit/fonts/ManagedFont.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/FileURL.hpp"
#include "KelvoPlatform/URLText.hpp"

#include <algorithm>
#include <array>

namespace kelvo::assets {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

// Seconds from the Unix epoch to the epoch of the stored times: a stored 0 becomes 978307200 in
// Unix time, and a stored -1 becomes 978307199.
constexpr double sekundenBis2001 = 978307200.0;

// Must name the same members that decode reads and encoded writes. A member missing here would
// also land in unknownProperties, and its old value would overwrite the current one on encoding.
constexpr std::array<std::string_view, 10> bekannteSchluessel = {
    "id",       "familyName", "styles",      "licenseInfo", "source",
    "fileURLs", "isFavorite", "collections", "createdAt",   "modifiedAt"};

} // namespace

double secondsSince2001(AssetTime time) {
    return secondsSince1970(time) - sekundenBis2001;
}

AssetTime timeFromSecondsSince2001(double seconds) {
    return timeFromSeconds(seconds + sekundenBis2001);
}

ManagedFont ManagedFont::decode(const JSONValue& value) {
    using namespace coding;
    const JSONObject& objekt = object(value);
    const UUID id = uuid(requiredMember(objekt, "id"), "id");
    std::string familyName = text(requiredMember(objekt, "familyName"), "familyName");
    std::vector<std::string> styles;
    if (const auto* m = optionalMember(objekt, "styles")) styles = texts(*m, "styles");
    std::string licenseInfo;
    if (const auto* m = optionalMember(objekt, "licenseInfo")) licenseInfo = text(*m, "licenseInfo");
    std::string source;
    if (const auto* m = optionalMember(objekt, "source")) source = text(*m, "source");
    std::vector<FontDateiURL> fileURLs;
    if (const auto* m = optionalMember(objekt, "fileURLs")) {
        for (auto& t : texts(*m, "fileURLs")) {
            // File URLs are tried first, since isURLText is asked just for texts that give no
            // path. One text that is neither rejects the whole font.
            if (auto pfad = pathFromFileURL(t))
                fileURLs.emplace_back(std::move(*pfad));
            else if (platform::isURLText(t))
                fileURLs.push_back(FontDateiURL::andere(std::move(t)));
            else
                throw AssetDecodingError(AssetDecodingError::Kind::wrongType, "fileURLs");
        }
    }
    bool isFavorite = false;
    if (const auto* m = optionalMember(objekt, "isFavorite")) isFavorite = flag(*m, "isFavorite");
    std::vector<std::string> collections;
    if (const auto* m = optionalMember(objekt, "collections")) collections = texts(*m, "collections");
    const AssetTime createdAt =
        timeFromSecondsSince2001(real(requiredMember(objekt, "createdAt"), "createdAt"));
    const AssetTime modifiedAt =
        timeFromSecondsSince2001(real(requiredMember(objekt, "modifiedAt"), "modifiedAt"));
    JSONObject unknownProperties;
    // Visits the members in the order of the object, so the kept ones retain their relative order.
    objekt.forEach([&](const std::string& schluessel, const JSONValue& wert) {
        if (std::find(bekannteSchluessel.begin(), bekannteSchluessel.end(), schluessel) ==
            bekannteSchluessel.end())
            unknownProperties.set(schluessel, wert);
    });
    return ManagedFont(id, std::move(familyName), std::move(styles), std::move(licenseInfo),
                       std::move(source), std::move(fileURLs), isFavorite, std::move(collections), createdAt,
                       modifiedAt, std::move(unknownProperties));
}

JSONValue ManagedFont::encoded() const {
    JSONArray dateien;
    for (const auto& u : fileURLs)
        dateien.emplace_back(u.istDatei() ? fileURLText(u.pfad) : u.andereURL);
    JSONObject objekt{{"id", JSONValue(id.uuidString())},
                      {"familyName", JSONValue(familyName)},
                      {"styles", coding::textsValue(styles)},
                      {"licenseInfo", JSONValue(licenseInfo)},
                      {"source", JSONValue(source)},
                      {"fileURLs", JSONValue(std::move(dateien))},
                      {"isFavorite", JSONValue(isFavorite)},
                      {"collections", coding::textsValue(collections)},
                      {"createdAt", JSONValue::number(secondsSince2001(createdAt))},
                      {"modifiedAt", JSONValue::number(secondsSince2001(modifiedAt))}};
    // Set after the known members. For a decoded font no key can collide, because decode has
    // filtered the known names out.
    unknownProperties.forEach(
        [&](const std::string& schluessel, const JSONValue& wert) { objekt.set(schluessel, wert); });
    return JSONValue(std::move(objekt));
}

} // namespace kelvo::assets
