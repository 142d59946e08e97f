// One font family the user brought into the suite: its files in the suite's Fonts folder and the
// user's notes on it. Members of the stored object that this version does not know are kept and
// written back unchanged.
#pragma once

#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::assets {

// Where a font file lies: the path of a file URL, or the text of any other valid URL, kept as read and
// written back unchanged (it names no file this program can register or remove).
struct FontDateiURL {
    FontDateiURL(std::filesystem::path pfad)
        : pfad(std::move(pfad)) {}
    static FontDateiURL andere(std::string text) {
        FontDateiURL u{std::filesystem::path()};
        u.andereURL = std::move(text);
        return u;
    }

    std::filesystem::path pfad; // empty for another URL
    std::string andereURL;      // set for another URL only

    bool istDatei() const { return andereURL.empty(); }
    operator const std::filesystem::path&() const { return pfad; }
    bool operator==(const FontDateiURL&) const = default;
    friend bool operator==(const FontDateiURL& a, const std::filesystem::path& b) {
        return a.istDatei() && a.pfad == b;
    }
};

struct ManagedFont {
    ManagedFont(UUID id, std::string familyName, std::vector<std::string> styles, std::string licenseInfo,
                std::string source, std::vector<FontDateiURL> fileURLs, bool isFavorite,
                std::vector<std::string> collections, AssetTime createdAt, AssetTime modifiedAt,
                json::JSONObject unknownProperties)
        : id(id)
        , familyName(std::move(familyName))
        , styles(std::move(styles))
        , licenseInfo(std::move(licenseInfo))
        , source(std::move(source))
        , fileURLs(std::move(fileURLs))
        , isFavorite(isFavorite)
        , collections(std::move(collections))
        , createdAt(createdAt)
        , modifiedAt(modifiedAt)
        , unknownProperties(std::move(unknownProperties)) {}

    UUID id;
    std::string familyName;
    std::vector<std::string> styles;
    std::string licenseInfo;
    std::string source;
    std::vector<FontDateiURL> fileURLs;
    bool isFavorite;
    std::vector<std::string> collections;
    AssetTime createdAt;
    AssetTime modifiedAt;
    // Members of the object besides the ten above, in their stored order and with their number
    // literals as read: the lossless JSON value would write back an integer beyond 64 bits, or a
    // decimal with more digits than a double holds, as another number.
    json::JSONObject unknownProperties;

    bool operator==(const ManagedFont&) const = default;

    // Strict: "id", "familyName", "createdAt" and "modifiedAt" are required, the rest default when
    // missing or null; a wrong type, a bad UUID or a text that is no file URL throws AssetDecodingError.
    static ManagedFont decode(const json::JSONValue& value);
    // All ten members every time, then the kept ones.
    json::JSONValue encoded() const;
};

// Points in time as stored: seconds since 2001-01-01 00:00:00 UTC.
double secondsSince2001(AssetTime time);
AssetTime timeFromSecondsSince2001(double seconds);

} // namespace kelvo::assets
