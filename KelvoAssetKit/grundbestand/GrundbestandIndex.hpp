// The stock library's catalogue ("index.json"): categories and entries. Decoding is strict: every member
// is required and of its JSON type, members not listed are ignored.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::assets {

enum class GrundbestandArt { element, vorlage };

namespace GrundbestandArten {
std::string_view rawValue(GrundbestandArt art);
}

struct GrundbestandKategorie {
    GrundbestandKategorie(std::string slug, std::string name, std::int64_t anzahl)
        : slug(std::move(slug))
        , name(std::move(name))
        , anzahl(anzahl) {}

    std::string slug;
    std::string name;
    // Informational only; never compared with the entries.
    std::int64_t anzahl;

    bool operator==(const GrundbestandKategorie&) const = default;
};

struct GrundbestandElement {
    // Also the stem of the entry's file names.
    std::string kennung;
    std::string kategorie;
    std::string kategorieName;
    // Language code to display name.
    std::map<std::string, std::string> namen;
    // Language code to search keywords.
    std::map<std::string, std::vector<std::string>> schlagworte;

    // Ids beginning with "tpl-" (case-sensitive) are templates.
    GrundbestandArt art() const;
    // The name in that language, else the German, else the English one, else the id.
    std::string name(std::string_view sprache) const;

    bool operator==(const GrundbestandElement&) const = default;
};

struct GrundbestandIndex {
    GrundbestandIndex(std::int64_t version, std::string auswahlStand, std::int64_t erwarteteAnzahl,
                      std::vector<std::string> gutKennungenSHA256,
                      std::vector<GrundbestandKategorie> kategorien,
                      std::vector<GrundbestandElement> elemente)
        : version(version)
        , auswahlStand(std::move(auswahlStand))
        , erwarteteAnzahl(erwarteteAnzahl)
        , gutKennungenSHA256(std::move(gutKennungenSHA256))
        , kategorien(std::move(kategorien))
        , elemente(std::move(elemente)) {}

    std::int64_t version;
    std::string auswahlStand;
    std::int64_t erwarteteAnzahl;
    std::vector<std::string> gutKennungenSHA256;
    std::vector<GrundbestandKategorie> kategorien;
    // Catalogue order, which every list of the library keeps.
    std::vector<GrundbestandElement> elemente;

    bool operator==(const GrundbestandIndex&) const = default;

    // Throws AssetDecodingError (missingKey, wrongType) with the member path of the fault.
    static GrundbestandIndex fromJSON(const json::JSONValue& value);
    // Every member, under its decoded name.
    json::JSONValue toJSON() const;
};

} // namespace kelvo::assets
