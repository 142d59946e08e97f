// One choice of a panel menu: `id` is what the menu writes, `name` what it shows.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kelvo::ui {

struct KelvoPanelOption {
    KelvoPanelOption(std::string id, std::string name)
        : id(std::move(id))
        , name(std::move(name)) {}

    std::string id;
    std::string name;

    bool operator==(const KelvoPanelOption&) const = default;

    // Each text becomes an option whose id and name are that text, in order, duplicates kept.
    static std::vector<KelvoPanelOption> ausTexten(const std::vector<std::string>& texte) {
        std::vector<KelvoPanelOption> optionen;
        optionen.reserve(texte.size());
        for (const auto& t : texte)
            optionen.push_back({t, t});
        return optionen;
    }
};

} // namespace kelvo::ui

template <> struct std::hash<kelvo::ui::KelvoPanelOption> {
    std::size_t operator()(const kelvo::ui::KelvoPanelOption& option) const noexcept {
        const std::size_t h = std::hash<std::string>{}(option.id);
        return h * 31 + std::hash<std::string>{}(option.name);
    }
};
