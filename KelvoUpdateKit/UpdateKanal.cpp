#include "KelvoUpdateKit/UpdateKanal.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"

#include <string>

namespace kelvo::update {

std::string_view rohwert(UpdateKanal k) {
    switch (k) {
    case UpdateKanal::alpha:
        return "alpha";
    case UpdateKanal::beta:
        return "beta";
    case UpdateKanal::final:
        break;
    }
    return "final";
}

std::optional<UpdateKanal> kanalAusRohwert(std::string_view text) {
    for (const UpdateKanal k : alleKanaele)
        if (rohwert(k) == text) return k;
    return std::nullopt;
}

UpdateKanal kanalAusSuffix(std::optional<std::string_view> suffix) {
    if (!suffix) return UpdateKanal::final;
    // Only ASCII letters can spell alpha or beta, so an ASCII lower-casing is the full comparison.
    std::string klein(*suffix);
    klein = asciiKlein(klein);
    if (klein == "alpha") return UpdateKanal::alpha;
    if (klein == "beta") return UpdateKanal::beta;
    return UpdateKanal::final;
}

} // namespace kelvo::update
