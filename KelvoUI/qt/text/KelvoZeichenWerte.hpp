// The character values the character panel and the context text row edit. Ligatures and small
// capitals are carried as values only; applying them is the text model's business.
#pragma once

#include <string>

#include "KelvoUI/design/DesignTokens.hpp"

namespace kelvo::ui {

struct KelvoZeichenWerte {
    std::string familie = "Helvetica Neue";
    std::string schnitt = "Regular";
    double groesse = 12; // points
    DesignTokens::KelvoColor fuellfarbe{0, 0, 0, 1};
    DesignTokens::KelvoColor hintergrundfarbe{1, 1, 1, 0};
    bool unterstrichen = false;
    bool durchgestrichen = false;
    double kerning = 0;    // thousandths of an em
    double laufweite = 0;  // thousandths of an em
    double grundlinie = 0; // points
    // Fixed; does not follow the size.
    double zeilenabstand = 14.4;
    double neigung = 0;  // degrees
    double breite = 100; // percent
    double hoehe = 100;  // percent
    std::string sprache = "de";
    bool ligaturen = true;
    bool kapitaelchen = false;
    // The record allows both; the panel never sets both.
    bool hochgestellt = false;
    bool tiefgestellt = false;

    bool operator==(const KelvoZeichenWerte&) const = default;
};

} // namespace kelvo::ui
