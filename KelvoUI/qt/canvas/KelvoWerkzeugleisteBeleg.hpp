// The width a floating tool strip occupies at the side of its window, so that fitting a canvas
// leaves it room. 0 while the strip is docked, hidden or gone; only the strip writes it.
#pragma once

namespace kelvo::ui {

// Main thread only; one value for the process.
class KelvoWerkzeugleisteBeleg {
public:
    static double breite();
    static void setBreite(double breite);
};

} // namespace kelvo::ui
