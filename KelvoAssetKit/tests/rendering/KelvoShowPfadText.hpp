// A path as short text for comparing with the worked examples: "M x y", "L x y", "C x1 y1 x2 y2 x y",
// "A cx cy r start end +|-" (angles in degrees), "Z"; numbers rounded to 4 decimals.
#pragma once

#include "KelvoAssetKit/rendering/KelvoShowPath.hpp"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace kelvo::assets::testing {

inline std::string zahlText(double wert) {
    double gerundet = std::round(wert * 10000) / 10000;
    if (gerundet == 0) gerundet = 0; // no "-0"
    char puffer[64];
    const auto ende =
        std::to_chars(puffer, puffer + sizeof puffer, gerundet, std::chars_format::general, 10).ptr;
    return std::string(puffer, ende);
}

inline std::string pfadText(const KelvoShowPath& pfad) {
    std::string text;
    const auto punkt = [&](KelvoShowPunkt p) { text += " " + zahlText(p.x) + " " + zahlText(p.y); };
    for (const KelvoShowPath::Segment& s : pfad.segmente) {
        if (!text.empty()) text += " ";
        switch (s.art) {
        case KelvoShowPath::Art::bewegen:
            text += "M";
            punkt(s.punkt);
            break;
        case KelvoShowPath::Art::linie:
            text += "L";
            punkt(s.punkt);
            break;
        case KelvoShowPath::Art::kurve:
            text += "C";
            punkt(s.kontrolle1);
            punkt(s.kontrolle2);
            punkt(s.punkt);
            break;
        case KelvoShowPath::Art::bogen:
            text += "A";
            punkt(s.mitte);
            text += " " + zahlText(s.radius) + " " + zahlText(s.startWinkel * 180 / std::numbers::pi) + " " +
                    zahlText(s.endWinkel * 180 / std::numbers::pi) + (s.steigend ? " +" : " -");
            break;
        case KelvoShowPath::Art::schliessen:
            text += "Z";
            break;
        }
    }
    return text;
}

} // namespace kelvo::assets::testing
