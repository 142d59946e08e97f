// A brand kit as the template picker offers it.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace kelvo::ui {

struct BrandkitChoice {
    BrandkitChoice(std::string id, std::string name, std::map<std::string, std::string> brand)
        : id(std::move(id))
        , name(std::move(name))
        , brand(std::move(brand)) {}

    std::string id;
    std::string name;
    // By role name without the "brand." prefix.
    std::map<std::string, std::string> brand;

    // The choice without a brand kit; its name is the same text in every language.
    static const BrandkitChoice& none();

    bool operator==(const BrandkitChoice&) const = default;
};

} // namespace kelvo::ui

template <> struct std::hash<kelvo::ui::BrandkitChoice> {
    size_t operator()(const kelvo::ui::BrandkitChoice& choice) const noexcept;
};
