// The built-in PAT set. The ANSI names follow the standard hatch names, with one line per family only.
#include "KelvoCAD/patterns/CADPatKatalog.hpp"

#include "KelvoCAD/patterns/CADPatParser.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <algorithm>

namespace kelvo::cad::CADPatKatalog {

std::string_view standardText() {
    // The comma separates values and is never a decimal sign: "45, 0,0, 0,0.125" means angle 45,
    // origin (0, 0), shift 0 along the lines and 0.125 between them.
    static constexpr std::string_view text =
        "*ANSI31, ANSI Iron, Brick, Stone masonry\n"
        "45, 0,0, 0,0.125\n"
        "\n"
        "*ANSI32, ANSI Steel\n"
        "45, 0,0, 0,0.375\n"
        "\n"
        "*ANSI33, ANSI Bronze, Brass, Copper\n"
        "45, 0,0, 0,0.25\n"
        "135, 0,0, 0,0.25\n"
        "\n"
        "*ANSI34, ANSI Plastic, Rubber\n"
        "45, 0,0, 0,0.75\n"
        "\n"
        "; Gestrichelt (Strich 0,5 / Lücke 0,25 Muster-Einheiten) — die\n"
        "; Strichmuster-Spalten zeigen dieselbe Lesestrecke.\n"
        "*KELV-GESTRICHELT, Kelvo gestrichelt\n"
        "45, 0,0, 0,0.25, 0.5,-0.25";
    return text;
}

// The static list lives until the program ends, so callers may keep the reference.
const std::vector<CADPatMuster>& standard() {
    static const std::vector<CADPatMuster> liste = CADPatParser::parsen(standardText());
    return liste;
}

// Sorting works on a copied list of names, so an index into this list need not fit standard().
const std::vector<std::string>& namen() {
    static const std::vector<std::string> liste = [] {
        std::vector<std::string> n;
        for (const auto& m : standard())
            n.push_back(m.name);
        std::sort(n.begin(), n.end()); // UTF-8 byte order is code-point order
        return n;
    }();
    return liste;
}

// Searches in text order and hands out a copy, so a caller may change it without touching the
// catalogue. For example " ansi31 " becomes "ansi31" and finds ANSI31.
std::optional<CADPatMuster> muster(std::string_view name) {
    const std::string gesucht = platform::UnicodeText::lowercased(ohneLeerraum(name, Leerraum::horizontal));
    for (const auto& m : standard()) {
        if (platform::UnicodeText::lowercased(m.name) == gesucht) return m;
    }
    return std::nullopt;
}

} // namespace kelvo::cad::CADPatKatalog
