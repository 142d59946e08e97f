// Which dock panels an application has and which belong together; its built-in workspaces are derived
// from it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "KelvoUI/qt/shell/KelvoAufgabe.hpp"

namespace kelvo::ui {

struct KelvoPanelBelegung {
    // Every panel id, in the order the full layout shows them.
    std::vector<std::string> alle;
    std::vector<std::string> wesentlich;
    // A task without an entry (or with an empty list) gets no preset.
    std::map<KelvoAufgabe, std::vector<std::string>> aufgaben;

    // The three lists in field order; an assignment is always declared whole.
    KelvoPanelBelegung(std::vector<std::string> alle, std::vector<std::string> wesentlich,
                       std::map<KelvoAufgabe, std::vector<std::string>> aufgaben)
        : alle(std::move(alle))
        , wesentlich(std::move(wesentlich))
        , aufgaben(std::move(aufgaben)) {}

    bool operator==(const KelvoPanelBelegung&) const = default;
};

} // namespace kelvo::ui
