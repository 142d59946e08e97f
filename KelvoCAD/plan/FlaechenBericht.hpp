// The area report: living area by WoFlV and floor areas by DIN 277 per room, storey and building.
// Areas in m².
#pragma once

#include "KelvoCAD/plan/Nutzungsart.hpp"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct FlaechenRaum {
    std::string nummer;
    std::string name;
    std::string geschoss; // "" when the storey no longer exists
    Nutzungsart art;
    bool zugeordnet;
    double flaecheQm;       // clear floor area
    double hoehenFlaecheQm; // living area already weighted by clear height and roof slopes

    // Every field but the last is given. Without a height-weighted area the clear area stands for it.
    FlaechenRaum(std::string nummer, std::string name, std::string geschoss, Nutzungsart art, bool zugeordnet,
                 double flaecheQm, std::optional<double> hoehenFlaecheQm = std::nullopt);

    bool operator==(const FlaechenRaum&) const = default;
};

struct FlaechenSumme {
    double wohnflaeche = 0;
    std::array<double, 7> nuf{}; // index 0 = NUF 1
    double tf = 0;
    double vf = 0;

    double nufGesamt() const;
    double nrf() const;
    // Living area by the usage's weight (balconies by `balkon`), floor area into its DIN 277 column.
    void addiere(const FlaechenRaum& raum, double balkon);

    bool operator==(const FlaechenSumme&) const = default;
};

struct FlaechenGeschoss {
    std::string name;
    FlaechenSumme summe;
    bool operator==(const FlaechenGeschoss&) const = default;
};

struct FlaechenBericht {
    std::vector<FlaechenRaum> raeume;
    std::vector<FlaechenGeschoss> geschosse;
    FlaechenSumme gebaeude;
    double balkonAnteil;

    FlaechenBericht(std::vector<FlaechenRaum> raeume, std::vector<FlaechenGeschoss> geschosse,
                    FlaechenSumme gebaeude, double balkonAnteil)
        : raeume(std::move(raeume))
        , geschosse(std::move(geschosse))
        , gebaeude(gebaeude)
        , balkonAnteil(balkonAnteil) {}

    int nichtZugeordnet() const;
    // Localised notes on rooms of more than 0.005 m² that add nothing to the living area.
    std::vector<std::string> hinweise() const;
    // For reports that show a room's WoFlV area beside this living area: when a room's WoFlV area of
    // more than 0.005 m² does not count in full (its usage weighs it 0 or as a balcony), the rule that
    // makes the two differ, then the notes of hinweise(); empty when every room counts in full.
    std::vector<std::string> wohnflaechenRegel() const;

    bool operator==(const FlaechenBericht&) const = default;
};

} // namespace kelvo::cad
