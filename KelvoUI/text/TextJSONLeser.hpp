// Strict reading of one JSON object of the text records. Every failure throws StyledTextError with the
// member path ("dropShadow.scale", "tabStops[0].alignment"), so nested records say where they failed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/text/StyledTextError.hpp"
#include "KelvoUI/text/TextEnum.hpp"

namespace kelvo::ui {

class TextJSONLeser {
public:
    // Throws notAnObject when the value is no object. pfad is the path of the object itself.
    TextJSONLeser(const json::JSONValue& wert, std::string pfad);

    std::string pfad(std::string_view key) const;

    // Missing or null: nullptr.
    const json::JSONValue* optional(std::string_view key) const;
    // Missing: missingKey; null: nullValue.
    const json::JSONValue& pflicht(std::string_view key) const;

    std::string text(std::string_view key) const;
    double zahl(std::string_view key) const;
    bool flag(std::string_view key) const;
    // A whole number; 2.0 counts, 2.5 does not.
    std::int64_t ganz(std::string_view key) const;
    UUID uuid(std::string_view key) const;

    std::optional<std::string> optText(std::string_view key) const;
    std::optional<double> optZahl(std::string_view key) const;
    std::optional<bool> optFlag(std::string_view key) const;
    std::optional<std::int64_t> optGanz(std::string_view key) const;
    std::optional<UUID> optUUID(std::string_view key) const;

    // An object from text to number.
    std::map<std::string, double> achsen(std::string_view key) const;
    std::optional<std::map<std::string, double>> optAchsen(std::string_view key) const;

    // An array; missing or null: nullptr.
    const json::JSONArray* optArray(std::string_view key) const;
    const json::JSONArray& array(std::string_view key) const;

    template <typename E> E fall(std::string_view key) const { return fallAus<E>(pflicht(key), pfad(key)); }

    // A case name at path; unknownCase for any other text.
    template <typename E> static E fallAus(const json::JSONValue& wert, const std::string& pfad) {
        const auto* name = wert.asString();
        if (name == nullptr) falscherTyp(pfad, "a case name");
        const auto e = ausRawValue<E>(*name);
        if (!e)
            throw StyledTextError(StyledTextError::Kind::unknownCase,
                                  "\"" + pfad + "\": unknown case name \"" + *name + "\"", pfad);
        return *e;
    }

    template <typename E> std::vector<E> faelle(std::string_view key) const {
        return faelleAus<E>(array(key), pfad(key));
    }
    template <typename E> std::optional<std::vector<E>> optFaelle(std::string_view key) const {
        const json::JSONArray* liste = optArray(key);
        if (liste == nullptr) return std::nullopt;
        return faelleAus<E>(*liste, pfad(key));
    }

    [[noreturn]] static void falscherTyp(const std::string& pfad, std::string_view erwartet);
    static std::string elementPfad(const std::string& pfad, std::size_t index);

private:
    template <typename E>
    static std::vector<E> faelleAus(const json::JSONArray& liste, const std::string& pfad) {
        std::vector<E> ergebnis;
        ergebnis.reserve(liste.size());
        for (std::size_t i = 0; i < liste.size(); ++i)
            ergebnis.push_back(fallAus<E>(liste[i], elementPfad(pfad, i)));
        return ergebnis;
    }
    std::map<std::string, double> achsenAus(const json::JSONValue& wert, const std::string& pfad) const;

    const json::JSONObject* objekt_;
    std::string pfad_;
};

// Writing helpers shared by the records.
namespace TextJSON {
json::JSONValue achsen(const std::map<std::string, double>& werte);
template <typename E> json::JSONValue faelle(const std::vector<E>& liste) {
    json::JSONArray a;
    a.reserve(liste.size());
    for (const E e : liste)
        a.emplace_back(rawValue(e));
    return json::JSONValue(std::move(a));
}
// Texts compare by canonical equivalence.
bool gleich(std::string_view a, std::string_view b);
bool gleichOpt(const std::optional<std::string>& a, const std::optional<std::string>& b);
} // namespace TextJSON

} // namespace kelvo::ui
