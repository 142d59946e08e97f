/*
 * Turns a grid source into its raw text and back; titel builds its localisation key from the same
 * raw text, so changing a raw value changes the key too.
 */
#include "KelvoUI/colour/KelvoSwatchQuelle.hpp"

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::ui {

std::string_view rawValue(KelvoSwatchQuelle quelle) {
    switch (quelle) {
    case KelvoSwatchQuelle::standard:
        return "standard";
    case KelvoSwatchQuelle::dokument:
        return "dokument";
    case KelvoSwatchQuelle::anwendung:
        return "anwendung";
    }
    // Reached only by a value outside the three enumerators, such as a cast integer.
    return "standard";
}

std::optional<KelvoSwatchQuelle> swatchQuelle(std::string_view raw) {
    for (const KelvoSwatchQuelle quelle : allSwatchQuellen)
        if (rawValue(quelle) == raw) return quelle;
    return std::nullopt;
}

std::string titel(KelvoSwatchQuelle quelle) {
    return L10n::resolve("swatch.quelle." + std::string(rawValue(quelle)));
}

} // namespace kelvo::ui
