// Looking a row up by its option in any of the field tables (numbers, texts, choices).
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <span>
#include <string>
#include <string_view>

namespace kelvo::cad {

// A row named by the code that its table lacks: a misspelt option, which a test opening every
// inspector and running every change command finds, instead of a null row.
class CADFeldSucheFehler : public KelvoError {
public:
    enum class Kind { unbekannteOption };
    explicit CADFeldSucheFehler(std::string_view option)
        : KelvoError("cadFieldLookup", Kind::unbekannteOption,
                     "no field row with the option '" + std::string(option) + "'", std::string(option)) {}
};

// The row with that option; none when the table has none.
template <typename Feld> const Feld* feldMitOption(std::span<const Feld> tabelle, std::string_view option) {
    for (const auto& f : tabelle)
        if (f.option == option) return &f;
    return nullptr;
}

// The row with that option, which the table must have (throws CADFeldSucheFehler otherwise).
template <typename Feld> const Feld& feldMitPflicht(std::span<const Feld> tabelle, std::string_view option) {
    if (const Feld* f = feldMitOption(tabelle, option)) return *f;
    throw CADFeldSucheFehler(option);
}

} // namespace kelvo::cad
