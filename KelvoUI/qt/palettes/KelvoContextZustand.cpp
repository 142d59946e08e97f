#include "KelvoUI/qt/palettes/KelvoContextZustand.hpp"

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::ui {

std::string_view rawValue(KelvoContextZustand zustand) {
    switch (zustand) {
    case KelvoContextZustand::keineAuswahl:
        return "keineAuswahl";
    case KelvoContextZustand::auswahl:
        return "auswahl";
    case KelvoContextZustand::text:
        return "text";
    case KelvoContextZustand::form:
        return "form";
    }
    return "keineAuswahl";
}

std::optional<KelvoContextZustand> contextZustand(std::string_view raw) {
    for (const auto z : alleContextZustaende)
        if (rawValue(z) == raw) return z;
    return std::nullopt;
}

std::string titel(KelvoContextZustand zustand) {
    return L10n::resolve("contextBar.zustand." + std::string(rawValue(zustand)));
}

} // namespace kelvo::ui
