#include "KelvoUI/localisation/AppLanguage.hpp"

namespace kelvo::ui {

std::string_view AppLanguages::rawValue(AppLanguage language) {
    switch (language) {
    case AppLanguage::system:
        return "system";
    case AppLanguage::de:
        return "de";
    case AppLanguage::en:
        return "en";
    case AppLanguage::es:
        return "es";
    case AppLanguage::fr:
        return "fr";
    case AppLanguage::it:
        return "it";
    case AppLanguage::nl:
        return "nl";
    }
    return "system";
}

std::optional<AppLanguage> AppLanguages::fromRawValue(std::string_view raw) {
    for (AppLanguage language : allCases)
        if (rawValue(language) == raw) return language;
    return std::nullopt;
}

std::optional<std::string> AppLanguages::languageCode(AppLanguage language) {
    if (language == AppLanguage::system) return std::nullopt;
    return std::string(rawValue(language));
}

std::string AppLanguages::titleKey(AppLanguage language) {
    return "language." + std::string(rawValue(language));
}

json::JSONValue AppLanguages::toJSON(AppLanguage language) {
    return json::JSONValue(rawValue(language));
}

std::optional<AppLanguage> AppLanguages::fromJSON(const json::JSONValue& value) {
    const auto* text = value.asString();
    if (text == nullptr) return std::nullopt;
    return fromRawValue(*text);
}

} // namespace kelvo::ui
