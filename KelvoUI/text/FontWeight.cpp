#include "KelvoUI/text/FontWeight.hpp"

namespace kelvo::ui {

FontWeight fontWeightStufe(double w) {
    // Comparisons are false for NaN, which therefore falls through to black.
    if (w < 150) return FontWeight::ultraLight;
    if (w < 250) return FontWeight::thin;
    if (w < 350) return FontWeight::light;
    if (w < 450) return FontWeight::regular;
    if (w < 550) return FontWeight::medium;
    if (w < 650) return FontWeight::semibold;
    if (w < 750) return FontWeight::bold;
    if (w < 850) return FontWeight::heavy;
    return FontWeight::black;
}

int fontWeightZahl(FontWeight stufe) {
    return 100 * (static_cast<int>(stufe) + 1);
}

} // namespace kelvo::ui
