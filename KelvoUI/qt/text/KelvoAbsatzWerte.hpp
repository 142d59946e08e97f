// The paragraph values the paragraph panel and the context text row edit. Spacings and indents are
// plain points. `liste` is toggled by the context text row only.
#pragma once

#include <string>
#include <vector>

#include "KelvoUI/qt/text/KelvoAusrichtung.hpp"
#include "KelvoUI/text/TabStop.hpp"

namespace kelvo::ui {

struct KelvoAbsatzWerte {
    KelvoAusrichtung ausrichtung = KelvoAusrichtung::links;
    std::string stil = "Standard";
    double zeilenabstand = 14.4;
    double abstandDavor = 0;
    double abstandDanach = 0;
    double einzugErsteZeile = 0;
    double einzugLinks = 0;
    double einzugRechts = 0;
    // In list order, never sorted.
    std::vector<TabStop> tabstopps;
    bool silbentrennung = false;
    int minWortlaenge = 6;
    int zeichenVorTrennung = 3;
    int zeichenNachTrennung = 2;
    int trennungenInFolge = 3;
    bool zeilenZusammenhalten = false;
    int witwenWaisen = 2;
    bool liste = false;

    bool operator==(const KelvoAbsatzWerte&) const = default;
};

} // namespace kelvo::ui
