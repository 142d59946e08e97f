// A section of a declared text panel: an optional title (already localised; none for a block that
// is always open), whether it starts open, and its fields. `zeilen` filters the fields by the
// enabled features and packs consecutive pairable single-row fields two to a row.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QString>

#include "KelvoUI/qt/text/KelvoPanelFeld.hpp"

namespace kelvo::ui {

// Two rows side by side; without a second one the right half stays empty.
KelvoPanelZeile kelvoPanelPaar(KelvoPanelZeile erste, std::optional<KelvoPanelZeile> zweite);

template <typename Merkmal> struct KelvoPanelAbschnitt {
    KelvoPanelAbschnitt(std::optional<QString> titel, bool offen, std::vector<KelvoPanelFeld<Merkmal>> felder)
        : titel(std::move(titel))
        , offen(offen)
        , felder(std::move(felder)) {}

    std::optional<QString> titel;
    bool offen;
    std::vector<KelvoPanelFeld<Merkmal>> felder;

    std::vector<KelvoPanelFeld<Merkmal>> sichtbar(const std::set<Merkmal>& aktiv) const {
        std::vector<KelvoPanelFeld<Merkmal>> ergebnis;
        for (const auto& f : felder)
            if (f.sichtbar(aktiv)) ergebnis.push_back(f);
        return ergebnis;
    }

    // Pairs never reach across a field that is not pairable or has other than one row.
    std::vector<KelvoPanelZeile> zeilen(const std::set<Merkmal>& aktiv) const {
        std::vector<KelvoPanelZeile> ergebnis;
        std::vector<KelvoPanelZeile> wartend;
        const auto leeren = [&] {
            for (std::size_t i = 0; i < wartend.size(); i += 2)
                ergebnis.push_back(kelvoPanelPaar(
                    wartend[i], i + 1 < wartend.size() ? std::optional(wartend[i + 1]) : std::nullopt));
            wartend.clear();
        };
        for (const auto& f : sichtbar(aktiv)) {
            if (f.paarbar && f.zeilen.size() == 1) {
                wartend.push_back(f.zeilen.front());
                continue;
            }
            leeren();
            ergebnis.insert(ergebnis.end(), f.zeilen.begin(), f.zeilen.end());
        }
        leeren();
        return ergebnis;
    }
};

} // namespace kelvo::ui
