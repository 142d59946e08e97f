#include "KelvoAssetKit/fonts/ManagedFont.hpp"

#include "KelvoFoundation/HexZiffer.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace kelvo::assets {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

constexpr double sekundenBis2001 = 978307200.0;

constexpr std::array<std::string_view, 10> bekannteSchluessel = {
    "id",       "familyName", "styles",      "licenseInfo", "source",
    "fileURLs", "isFavorite", "collections", "createdAt",   "modifiedAt"};

bool bleibtRoh(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/' || c == '!' || c == '$' || c == '&' || c == '\'' ||
           c == '(' || c == ')' || c == '*' || c == '+' || c == ',' || c == ';' || c == '=' || c == ':' ||
           c == '@';
}

} // namespace

double secondsSince2001(AssetTime time) {
    return secondsSince1970(time) - sekundenBis2001;
}

AssetTime timeFromSecondsSince2001(double seconds) {
    return timeFromSeconds(seconds + sekundenBis2001);
}

std::string fileURLText(const std::filesystem::path& path) {
    static constexpr char ziffern[] = "0123456789ABCDEF";
    std::string text = "file://";
    for (const unsigned char c : path.string()) {
        if (bleibtRoh(c)) {
            text.push_back(static_cast<char>(c));
        } else {
            text.push_back('%');
            text.push_back(ziffern[c >> 4]);
            text.push_back(ziffern[c & 0xF]);
        }
    }
    return text;
}

std::optional<std::filesystem::path> pathFromFileURL(std::string_view text) {
    constexpr std::string_view schema = "file://";
    if (text.size() < schema.size()) return std::nullopt;
    for (size_t i = 0; i < schema.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != schema[i]) return std::nullopt;
    text.remove_prefix(schema.size());
    if (text.starts_with("localhost/")) text.remove_prefix(9);
    if (!text.starts_with('/')) return std::nullopt;
    std::string pfad;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size()) return std::nullopt;
            const int hoch = hexZiffer(text[i + 1]);
            const int tief = hexZiffer(text[i + 2]);
            if (hoch < 0 || tief < 0) return std::nullopt;
            pfad.push_back(static_cast<char>(hoch * 16 + tief));
            i += 2;
        } else if (c == '?' || c == '#' || static_cast<unsigned char>(c) <= 0x20) {
            return std::nullopt;
        } else {
            pfad.push_back(c);
        }
    }
    if (pfad.find('\0') != std::string::npos) return std::nullopt;
    return std::filesystem::path(pfad);
}

ManagedFont ManagedFont::decode(const JSONValue& value) {
    using namespace coding;
    const JSONObject& objekt = object(value);
    ManagedFont f;
    f.id = uuid(requiredMember(objekt, "id"), "id");
    f.familyName = text(requiredMember(objekt, "familyName"), "familyName");
    if (const auto* m = optionalMember(objekt, "styles")) f.styles = texts(*m, "styles");
    if (const auto* m = optionalMember(objekt, "licenseInfo")) f.licenseInfo = text(*m, "licenseInfo");
    if (const auto* m = optionalMember(objekt, "source")) f.source = text(*m, "source");
    if (const auto* m = optionalMember(objekt, "fileURLs")) {
        for (const auto& t : texts(*m, "fileURLs")) {
            auto pfad = pathFromFileURL(t);
            if (!pfad) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, "fileURLs");
            f.fileURLs.push_back(std::move(*pfad));
        }
    }
    if (const auto* m = optionalMember(objekt, "isFavorite")) f.isFavorite = flag(*m, "isFavorite");
    if (const auto* m = optionalMember(objekt, "collections")) f.collections = texts(*m, "collections");
    f.createdAt = timeFromSecondsSince2001(real(requiredMember(objekt, "createdAt"), "createdAt"));
    f.modifiedAt = timeFromSecondsSince2001(real(requiredMember(objekt, "modifiedAt"), "modifiedAt"));
    objekt.forEach([&](const std::string& schluessel, const JSONValue& wert) {
        if (std::find(bekannteSchluessel.begin(), bekannteSchluessel.end(), schluessel) ==
            bekannteSchluessel.end())
            f.unknownProperties.set(schluessel, wert);
    });
    return f;
}

JSONValue ManagedFont::encoded() const {
    JSONArray dateien;
    for (const auto& p : fileURLs)
        dateien.emplace_back(fileURLText(p));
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
    unknownProperties.forEach(
        [&](const std::string& schluessel, const JSONValue& wert) { objekt.set(schluessel, wert); });
    return JSONValue(std::move(objekt));
}

} // namespace kelvo::assets
