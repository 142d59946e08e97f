/*
 * Turns brand kit variables into text and puts that text in place of double-braced placeholders.
 * The free functions answer for a single kit, taking built-in tokens from its role colours and
 * other variables through valueText. The resolver class gathers the candidate tokens and names of
 * a list of kits, asks those functions kit by kit and substitutes the first value it gets. Its
 * overloads that take ids load the kits from the library and then use the same static text path.
 */
#include "KelvoAssetKit/brandkits/BrandkitVariableResolver.hpp"

#include "KelvoAssetKit/brandkits/BrandkitLibrary.hpp"

#include <charconv>
#include <cmath>
#include <set>

namespace kelvo::assets {

namespace BrandkitVariables {

std::string numberText(double value) {
    char puffer[400];
    // The plain shortest form would write 100000 as "1e+05"; only very small and very large
    // magnitudes get an exponent.
    const double betrag = std::fabs(value);
    // NaN fails both comparisons and so takes the general form, as infinities do. With the bounds
    // here 100000 ends as "100000.0", while 0.00001 ends as "1e-05".
    const bool festkomma = betrag == 0.0 || (betrag >= 1e-4 && betrag < 1e16);
    const auto [ende, fehler] =
        festkomma ? std::to_chars(puffer, puffer + sizeof puffer, value, std::chars_format::fixed)
                  : std::to_chars(puffer, puffer + sizeof puffer, value);
    std::string text(puffer, fehler == std::errc() ? ende : puffer);
    // The isfinite test keeps "inf" and "nan" as they are; they hold no point or exponent either
    // and would otherwise gain ".0".
    if (std::isfinite(value) && text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

std::optional<std::string> valueText(const BrandkitVariable& v) {
    return std::visit(
        [](const auto& fall) -> std::optional<std::string> {
            using T = std::decay_t<decltype(fall)>;
            if constexpr (std::is_same_v<T, BrandkitVariable::Color>) {
                // No value, rather than an empty text, makes the resolver go on to the next kit.
                if (fall.hex.empty()) return std::nullopt;
                return fall.hex;
            } else if constexpr (std::is_same_v<T, BrandkitVariable::Font>) {
                std::string text = fall.family;
                // Size and weight are each left out when absent: family "Arial" with size 12 and
                // no weight gives "Arial, 12.0".
                if (fall.size) text += ", " + numberText(*fall.size);
                if (fall.weight) text += ", " + std::string(ui::rawValue(*fall.weight));
                return text;
            } else {
                return numberText(fall.value) + fall.unit;
            }
        },
        v.kind);
}

namespace {

// Variables that are not colours have no role, and rollenFarbe finds nothing for an empty role.
std::optional<BrandkitColorRole> eingebauteRolle(const BrandkitVariable& v) {
    if (const auto* c = std::get_if<BrandkitVariable::Color>(&v.kind)) return c->role;
    return std::nullopt;
}

std::optional<std::string> rollenFarbe(const Brandkit& kit, std::optional<BrandkitColorRole> rolle) {
    for (const auto& c : kit.colors)
        if (rolle && c.role == *rolle) return c.hex;
    return std::nullopt;
}

} // namespace

// A built-in token is settled in the first loop even when the kit has no colour for its role, so a
// kit variable with the same token is not consulted here. Absent tokens compare unequal to any
// text.
std::optional<std::string> resolve(std::string_view token, const Brandkit& kit) {
    for (const auto& b : BrandkitVariable::allLegacy())
        if (b.legacyToken == token) return rollenFarbe(kit, eingebauteRolle(b));
    for (const auto& v : kit.variables)
        if (v.legacyToken == token) return valueText(v);
    return std::nullopt;
}

// The first variable with the name decides; if it has no value, a later one of the same name is
// not tried.
std::optional<std::string> resolveVariable(std::string_view name, const Brandkit& kit) {
    for (const auto& v : kit.variables)
        if (v.name == name) return valueText(v);
    return std::nullopt;
}

std::map<std::string, std::string> table(const Brandkit& kit) {
    std::map<std::string, std::string> t;
    for (const auto& b : BrandkitVariable::allLegacy())
        if (auto hex = rollenFarbe(kit, eingebauteRolle(b))) t[*b.legacyToken] = *hex;
    // Must run after the role colours for the override to work. A variable without a value leaves
    // an earlier entry in place.
    for (const auto& v : kit.variables)
        if (v.legacyToken)
            if (auto wert = valueText(v)) t[*v.legacyToken] = *wert;
    return t;
}

std::string materialize(std::string_view token, const Brandkit& kit) {
    return resolve(token, kit).value_or(std::string(token));
}

bool isVariableToken(std::string_view text) {
    for (const auto& b : BrandkitVariable::allLegacy())
        if (b.legacyToken == text) return true;
    return false;
}

} // namespace BrandkitVariables

namespace {

void ersetzeAlle(std::string& text, const std::string& platzhalter, const std::string& wert) {
    std::size_t pos = 0;
    while ((pos = text.find(platzhalter, pos)) != std::string::npos) {
        text.replace(pos, platzhalter.size(), wert);
        // Continuing behind the inserted text keeps a value that contains its own placeholder from
        // being replaced endlessly.
        pos += wert.size();
    }
}

} // namespace

BrandkitVariableResolver::BrandkitVariableResolver()
    : library_(BrandkitLibrary::shared()) {}

BrandkitVariableResolver& BrandkitVariableResolver::shared() {
    static BrandkitVariableResolver resolver;
    return resolver;
}

// The sets drop duplicates and fix a sorted order of replacement. Each step works on the result of
// the one before, so a placeholder brought in by a value is replaced too if its turn is still to
// come.
std::string BrandkitVariableResolver::resolve(std::string_view text, const std::vector<Brandkit>& kits) {
    std::string ergebnis(text);
    std::set<std::string> tokens;
    std::set<std::string> namen;
    for (const auto& b : BrandkitVariable::allLegacy())
        tokens.insert(*b.legacyToken);
    for (const auto& k : kits)
        for (const auto& v : k.variables) {
            // A variable with a token is collected by that token, not by its name.
            if (v.legacyToken)
                tokens.insert(*v.legacyToken);
            else
                namen.insert(v.name);
        }
    // The break ends the search at the first kit with a value. If no kit has one, the placeholder
    // stays in the text unchanged.
    for (const auto& token : tokens)
        for (const auto& k : kits)
            if (auto wert = BrandkitVariables::resolve(token, k)) {
                ersetzeAlle(ergebnis, "{{" + token + "}}", *wert);
                break;
            }
    for (const auto& name : namen)
        for (const auto& k : kits)
            if (auto wert = BrandkitVariables::resolveVariable(name, k)) {
                ersetzeAlle(ergebnis, "{{" + name + "}}", *wert);
                break;
            }
    return ergebnis;
}

std::string BrandkitVariableResolver::resolve(std::string_view text, const Brandkit& kit) {
    return resolve(text, std::vector<Brandkit>{kit});
}

std::string BrandkitVariableResolver::resolve(std::string_view text, const std::vector<UUID>& ids) const {
    return resolve(text, library_.brandkits(ids));
}

std::map<std::string, std::string>
BrandkitVariableResolver::resolve(const std::map<std::string, std::string>& values,
                                  const std::vector<UUID>& ids) const {
    // The kits are loaded once for all values; keys are copied without replacement.
    const auto kits = library_.brandkits(ids);
    std::map<std::string, std::string> ergebnis;
    for (const auto& [key, wert] : values)
        ergebnis.emplace(key, resolve(wert, kits));
    return ergebnis;
}

} // namespace kelvo::assets
