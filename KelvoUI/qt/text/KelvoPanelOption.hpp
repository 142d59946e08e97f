// One choice of a panel menu: `id` is what the menu writes, `name` what it shows.
#pragma once

#include <string>
#include <vector>

namespace kelvo::ui {

struct KelvoPanelOption {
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
