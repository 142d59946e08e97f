// The demo tiles' steps per tool.
#include "KelvoCAD/commands/CADDemoKatalog.hpp"

#include <initializer_list>

namespace kelvo::cad {

namespace {
using Punkte = std::vector<CADPoint>;

// Supplies, for each tool, a short series of demo steps, each a title key with the points to show.
// schritte() picks the tool's point lists and this helper numbers them from 1 in the order given,
// so the second step of "wand" gets "cad.demo.wand.2.titel". Inserting or moving a step therefore
// shifts the keys of those after it, and the translations must follow. Coordinates are fixed
// numbers from 15 to 85 on both axes, and a closed outline repeats its first point at the end.
std::vector<CADDemoSchritt> baue(std::string_view werkzeug, std::initializer_list<Punkte> schritte) {
    std::vector<CADDemoSchritt> liste;
    int n = 0; // at most three steps, one digit
    for (const auto& punkte : schritte) {
        ++n;
        liste.push_back({"cad.demo." + std::string(werkzeug) + "." +
                             std::string(1, static_cast<char>('0' + n)) + ".titel",
                         punkte});
    }
    return liste;
}
} // namespace

// The name passed to baue() in each case is a literal, not derived from the enum's text, so
// renaming a tool leaves the keys unchanged until the literal is edited too.
std::vector<CADDemoSchritt> CADDemoKatalog::schritte(Werkzeug fuer) {
    switch (fuer) {
    case Werkzeug::auswahl:
        // The last step has no points but still gets a title, so a step's point list may be empty.
        return baue("auswahl", {
                                   {{20, 25}, {80, 25}, {80, 75}, {20, 75}, {20, 25}},
                                   {{50, 50}, {68, 50}},
                                   {},
                               });
    case Werkzeug::wand:
        // The steps build on each other: start point, axis, then the outline, which lies 6 to
        // either side of the axis at y = 30.
        return baue("wand", {
                                {{15, 30}},
                                {{15, 30}, {85, 30}},
                                {{15, 24}, {15, 36}, {85, 36}, {85, 24}, {15, 24}},
                            });
    case Werkzeug::tuer:
        // The opening from x = 35 to 55 lies on y = 25, the middle of the wall between 20 and 30.
        // The last step starts at one end of it and finishes at the other.
        return baue("tuer", {
                                {{15, 20}, {15, 30}, {85, 30}, {85, 20}, {15, 20}},
                                {{35, 25}, {55, 25}},
                                {{35, 25}, {35, 55}, {55, 25}},
                            });
    case Werkzeug::fenster:
        // The window's outline spans the wall's full thickness, y = 20 to 30, over the same x = 30
        // to 70 as the step before.
        return baue("fenster", {
                                   {{15, 20}, {15, 30}, {85, 30}, {85, 20}, {15, 20}},
                                   {{30, 25}, {70, 25}},
                                   {{30, 20}, {30, 30}, {70, 30}, {70, 20}, {30, 20}},
                               });
    case Werkzeug::durchgang:
        return baue("durchgang", {
                                     {{15, 20}, {15, 30}, {85, 30}, {85, 20}, {15, 20}},
                                     {{40, 25}, {60, 25}},
                                 });
    case Werkzeug::raum:
        // The single point of the second step lies inside the outline that the third one shows.
        return baue("raum", {
                                {{15, 20}, {15, 30}, {85, 30}, {85, 20}, {15, 20}},
                                {{50, 50}},
                                {{22, 26}, {22, 70}, {78, 70}, {78, 26}, {22, 26}},
                            });
    case Werkzeug::treppe:
        // As with the wall, the outline is centred on the axis: 8 to either side of y = 40.
        return baue("treppe", {
                                  {{15, 40}},
                                  {{15, 40}, {85, 40}},
                                  {{15, 32}, {85, 32}, {85, 48}, {15, 48}, {15, 32}},
                              });
    case Werkzeug::dach:
        // The final line runs at y = 45, halfway between the outline's edges at 25 and 65.
        return baue("dach", {
                                {{20, 25}},
                                {{20, 25}, {80, 25}, {80, 65}, {20, 65}, {20, 25}},
                                {{20, 45}, {80, 45}},
                            });
    case Werkzeug::schnitt:
        // The third step repeats the line and adds a piece of length 10 at its end, at a right
        // angle.
        return baue("schnitt", {
                                   {{50, 15}},
                                   {{50, 15}, {50, 85}},
                                   {{50, 15}, {50, 85}, {60, 85}},
                               });
    case Werkzeug::symbol:
        return baue("symbol", {
                                  {{25, 25}, {45, 25}, {45, 55}, {25, 55}, {25, 25}},
                                  {{60, 60}},
                              });
    case Werkzeug::bemassung:
        // The last list stays open on purpose of its shape: four points, with the ends 8 to either
        // side of the measured line at y = 40.
        return baue("bemassung", {
                                     {{20, 40}},
                                     {{20, 40}, {80, 40}},
                                     {{20, 32}, {20, 48}, {80, 48}, {80, 32}},
                                 });
    case Werkzeug::text:
        return baue("text", {
                                {{30, 50}},
                                {{30, 50}, {62, 50}},
                            });
    case Werkzeug::linie:
        return baue("linie", {
                                 {{20, 30}},
                                 {{20, 30}, {80, 65}},
                             });
    case Werkzeug::bogen:
        // The first step's point is the centre of the outline in the second, which reaches 35 to
        // each side and 20 up and down. The third joins two opposite points of that outline, so
        // its middle is again (50, 45).
        return baue("bogen", {
                                 {{50, 45}},
                                 {{30, 65}, {70, 65}, {85, 45}, {70, 25}, {30, 25}, {15, 45}, {30, 65}},
                                 {{30, 65}, {70, 25}},
                             });
    case Werkzeug::polylinie:
        // The second step repeats the open run and adds two points that lead back to its start.
        return baue("polylinie", {
                                     {{20, 25}, {50, 25}, {50, 55}, {80, 55}},
                                     {{20, 25}, {50, 25}, {50, 55}, {80, 55}, {80, 25}, {20, 25}},
                                 });
    case Werkzeug::verschieben:
        // The second list alternates between a corner of the square and its new place, each moved
        // by (30, 30): (25, 30) goes to (55, 60), (45, 30) to (75, 60). Changing the square means
        // changing both lists.
        return baue(
            "verschieben",
            {
                {{25, 30}, {45, 30}, {45, 50}, {25, 50}, {25, 30}},
                {{25, 30}, {55, 60}, {45, 30}, {75, 60}, {45, 50}, {75, 80}, {25, 50}, {55, 80}, {25, 30}},
            });
    case Werkzeug::drehen:
        // Alternates like the move above: every second point is the new place of the corner before
        // it, until the start corner closes the list.
        return baue(
            "drehen",
            {
                {{30, 30}, {55, 30}, {55, 55}, {30, 55}, {30, 30}},
                {{30, 30}, {65, 45}, {55, 30}, {75, 62}, {55, 55}, {45, 72}, {30, 55}, {15, 45}, {30, 30}},
            });
    case Werkzeug::spiegeln:
        // Each list begins with the same two axis points, followed by a closed rectangle. The
        // rectangles before and after are both 18 by 15.
        return baue("spiegeln", {
                                    {{25, 20}, {75, 80}},
                                    {{25, 20}, {75, 80}, {30, 45}, {48, 45}, {48, 60}, {30, 60}, {30, 45}},
                                    {{25, 20}, {75, 80}, {52, 40}, {70, 40}, {70, 55}, {52, 55}, {52, 40}},
                                });
    case Werkzeug::kopieren:
        // Corner and copy alternate here as well, with an offset of (35, 25): (20, 30) goes to
        // (55, 55).
        return baue(
            "kopieren",
            {
                {{20, 30}, {40, 30}, {40, 50}, {20, 50}, {20, 30}},
                {{20, 30}, {55, 55}, {40, 30}, {75, 55}, {40, 50}, {75, 75}, {20, 50}, {55, 75}, {20, 30}},
            });
    case Werkzeug::loeschen:
        // The empty second step leaves nothing of the square from the first.
        return baue("loeschen", {
                                    {{30, 30}, {60, 30}, {60, 60}, {30, 60}, {30, 30}},
                                    {},
                                });
    }
    // A value without a case gets an empty list, so callers must cope with a tool that has no
    // steps.
    return {};
}

} // namespace kelvo::cad
