// The building application's panel assignment as the workspace tests use it: nine panels, seven
// essential ones and the two tasks it fills.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "KelvoUI/qt/shell/KelvoPanelBelegung.hpp"

namespace kelvo::ui::test {

inline KelvoPanelBelegung cadBelegung() {
    const auto p = [](std::initializer_list<const char*> namen) {
        std::vector<std::string> ids;
        for (const char* n : namen)
            ids.push_back(std::string("cad.panel.") + n);
        return ids;
    };
    return {p({"geschosse", "ansichten", "ebenen", "bibliothek", "raumbuch", "unterlage", "inspektor",
               "baustellen", "gelaende"}),
            p({"geschosse", "ebenen", "bibliothek", "raumbuch", "inspektor", "baustellen", "gelaende"}),
            {{KelvoAufgabe::zeichnen,
              p({"geschosse", "ebenen", "bibliothek", "inspektor", "baustellen", "gelaende"})},
             {KelvoAufgabe::pruefen, p({"raumbuch", "geschosse", "inspektor", "baustellen", "gelaende"})}}};
}

} // namespace kelvo::ui::test
