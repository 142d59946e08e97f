// Strict reading of the update records' JSON members; a member that is null counts as missing.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUpdateKit/UpdateKanal.hpp"

#include <optional>
#include <string>

namespace kelvo::update {

class UpdateJSONLeser {
public:
    // Throws UpdateDekodierFehler (falscherTyp) when the value is no object.
    UpdateJSONLeser(const json::JSONValue& wert, std::string pfad);

    // Optional members: none when missing or null; a value of another type throws.
    std::optional<std::string> optText(std::string_view name) const;
    std::optional<int64_t> optGanzzahl(std::string_view name) const;
    std::optional<bool> optWahrheitswert(std::string_view name) const;
    // An absolute address (a scheme, no blanks or control characters).
    std::optional<std::string> optAdresse(std::string_view name) const;

    // Required members: missing or null throws fehlenderSchluessel.
    std::string text(std::string_view name) const;
    int64_t ganzzahl(std::string_view name) const;
    bool wahrheitswert(std::string_view name) const;
    std::string adresse(std::string_view name) const;
    UpdateKanal kanal(std::string_view name) const;
    const json::JSONArray& feld(std::string_view name) const;

private:
    const json::JSONValue* wert(std::string_view name) const;
    [[noreturn]] void falscherTyp(std::string_view name) const;
    [[noreturn]] void fehlt(std::string_view name) const;
    std::string pfadVon(std::string_view name) const;

    const json::JSONObject* objekt_;
    std::string pfad_;
};

// Whether the text is an absolute address the updater can use.
bool istGueltigeAdresse(std::string_view text);

} // namespace kelvo::update
