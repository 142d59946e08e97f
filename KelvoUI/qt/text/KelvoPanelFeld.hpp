// One field of a declared text panel: the rows it shows and the features that make it visible.
// Rows are builders, so a field the host hides never makes its widgets.
#pragma once

#include <functional>
#include <set>
#include <utility>
#include <vector>

class QWidget;

namespace kelvo::ui {

// Makes one row; the panel body takes the widget over.
using KelvoPanelZeile = std::function<QWidget*()>;

template <typename Merkmal> struct KelvoPanelFeld {
    // All three are given: whether a field pairs is always said, never assumed.
    KelvoPanelFeld(std::set<Merkmal> merkmale, bool paarbar, std::vector<KelvoPanelZeile> zeilen)
        : merkmale(std::move(merkmale))
        , paarbar(paarbar)
        , zeilen(std::move(zeilen)) {}

    std::set<Merkmal> merkmale;
    // May share a row with a neighbouring pairable single-row field.
    bool paarbar;
    std::vector<KelvoPanelZeile> zeilen;

    // Visible when one of its features is enabled; never with no features.
    bool sichtbar(const std::set<Merkmal>& aktiv) const {
        for (const auto& m : merkmale)
            if (aktiv.count(m)) return true;
        return false;
    }
};

} // namespace kelvo::ui
