// What brand kit variables stand for, and the resolver that replaces "{{token}}" and "{{name}}"
// placeholders in texts from one or more kits. Keeps nothing between calls.
#pragma once

#include "KelvoAssetKit/brandkits/Brandkit.hpp"

#include <map>

namespace kelvo::assets {

class BrandkitLibrary;

namespace BrandkitVariables {

// A token's value in one kit: the four built-in tokens always come from the kit's role colours.
std::optional<std::string> resolve(std::string_view token, const Brandkit& kit);
std::optional<std::string> resolveVariable(std::string_view name, const Brandkit& kit);
// Every token with a value; here kit variables override the role colours and the last one wins.
std::map<std::string, std::string> table(const Brandkit& kit);
// The token's value or the token itself.
std::string materialize(std::string_view token, const Brandkit& kit);
bool isVariableToken(std::string_view text);
// The text a variable stands for: a colour's hex (none when empty), "family, size, weight" of a font,
// the number directly followed by the unit of a measurement or spacing.
std::optional<std::string> valueText(const BrandkitVariable& variable);
// Shortest text that reads back as the same number, with ".0" after whole numbers.
std::string numberText(double value);

} // namespace BrandkitVariables

// Anything whose text values may hold placeholders.
template <typename C>
concept BrandkitVariableContainer = requires(const C& c, std::map<std::string, std::string> werte) {
    { c.variableValues() } -> std::convertible_to<std::map<std::string, std::string>>;
    { c.withVariableValues(werte) } -> std::same_as<C>;
};

class BrandkitVariableResolver {
public:
    explicit BrandkitVariableResolver(BrandkitLibrary& library)
        : library_(library) {}
    // On the shared library.
    BrandkitVariableResolver();
    static BrandkitVariableResolver& shared();

    std::string resolve(std::string_view text, const std::vector<UUID>& brandkitIDs) const;
    static std::string resolve(std::string_view text, const Brandkit& kit);
    // Tokens first, then names; the first kit with a value wins.
    static std::string resolve(std::string_view text, const std::vector<Brandkit>& kits);

    std::map<std::string, std::string> resolve(const std::map<std::string, std::string>& values,
                                               const std::vector<UUID>& brandkitIDs) const;
    template <BrandkitVariableContainer C>
    C resolve(const C& container, const std::vector<UUID>& brandkitIDs) const {
        return container.withVariableValues(resolve(container.variableValues(), brandkitIDs));
    }

private:
    BrandkitLibrary& library_;
};

} // namespace kelvo::assets
