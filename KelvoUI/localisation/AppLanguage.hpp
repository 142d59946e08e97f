// The interface languages the user can pick, stored by their raw text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::ui {

enum class AppLanguage { system, de, en, es, fr, it, nl };

namespace AppLanguages {

// The seven cases in picker order.
inline constexpr std::array<AppLanguage, 7> allCases{AppLanguage::system, AppLanguage::de, AppLanguage::en,
                                                     AppLanguage::es,     AppLanguage::fr, AppLanguage::it,
                                                     AppLanguage::nl};

// "system", "de", … (also the id and the JSON form).
std::string_view rawValue(AppLanguage language);
// Exact, case-sensitive match of a raw value; anything else gives no value.
std::optional<AppLanguage> fromRawValue(std::string_view raw);
// The language code; none for system.
std::optional<std::string> languageCode(AppLanguage language);
// "language." followed by the raw value.
std::string titleKey(AppLanguage language);

json::JSONValue toJSON(AppLanguage language);
// No value unless the JSON is a string holding a raw value.
std::optional<AppLanguage> fromJSON(const json::JSONValue& value);

} // namespace AppLanguages

} // namespace kelvo::ui
