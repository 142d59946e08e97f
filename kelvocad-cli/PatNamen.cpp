// Built-in PAT names, matched the way the pattern catalogue matches them.
#include "PatNamen.hpp"

namespace kelvo::cli::PatNamen {

const std::vector<std::string>& alle() {
    static const std::vector<std::string> namen{"ANSI31", "ANSI32", "ANSI33", "ANSI34", "KELV-GESTRICHELT"};
    return namen;
}

std::optional<std::string> muster(std::string_view name) {
    auto leer = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!name.empty() && leer(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && leer(name.back()))
        name.remove_suffix(1);
    for (const auto& bekannt : alle()) {
        if (bekannt.size() != name.size()) continue;
        bool gleich = true;
        for (std::size_t i = 0; i < name.size() && gleich; ++i)
            gleich = (name[i] >= 'a' && name[i] <= 'z' ? char(name[i] - 'a' + 'A') : name[i]) == bekannt[i];
        if (gleich) return bekannt;
    }
    return std::nullopt;
}

} // namespace kelvo::cli::PatNamen
