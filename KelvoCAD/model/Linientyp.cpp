// DXF names and dash patterns of the line types.
#include "KelvoCAD/model/Linientyp.hpp"

#include <string>

namespace kelvo::cad::LinientypWerte {

// Maps each line type to a single DXF name and a dash pattern, and maps names back, where several
// aliases fold onto one type. The two directions are therefore not symmetrical: "HIDDEN" reads as
// strich, for which dxfName gives "DASHED". Each name that dxfName returns also stands in the
// alias table, so a type survives the way out and back.
std::string_view dxfName(Linientyp typ) {
    switch (typ) {
    case Linientyp::durchgezogen:
        return "CONTINUOUS";
    case Linientyp::strich:
        return "DASHED";
    case Linientyp::punkt:
        return "DOT";
    case Linientyp::strichpunkt:
        return "DASHDOT";
    }
    // Reached only by a value outside the four enumerators, such as one made by a cast.
    return "CONTINUOUS";
}

const std::vector<double>& musterMm(Linientyp typ) {
    // Static, because the function returns references that must outlive the call.
    static const std::vector<double> leer;
    static const std::vector<double> strich{3.0, 1.5};
    static const std::vector<double> punkt{0.3, 1.2};
    static const std::vector<double> strichpunkt{3.0, 1.0, 0.3, 1.0};
    switch (typ) {
    case Linientyp::durchgezogen:
        return leer;
    case Linientyp::strich:
        return strich;
    case Linientyp::punkt:
        return punkt;
    case Linientyp::strichpunkt:
        return strichpunkt;
    }
    return leer;
}

std::optional<Linientyp> ausDxfName(std::string_view name) {
    std::string gross(name);
    // ASCII upper-casing only: the known names are ASCII, and the process locale must not matter.
    for (auto& c : gross) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    struct Zuordnung {
        std::string_view name;
        Linientyp typ;
    };
    static constexpr Zuordnung tabelle[] = {
        {"CONTINUOUS", Linientyp::durchgezogen},
        {"BYLAYER", Linientyp::durchgezogen},
        {"BYBLOCK", Linientyp::durchgezogen},
        {"DASHED", Linientyp::strich},
        {"HIDDEN", Linientyp::strich},
        {"DASHED2", Linientyp::strich},
        {"HIDDEN2", Linientyp::strich},
        {"DOT", Linientyp::punkt},
        {"DOTTED", Linientyp::punkt},
        {"DOT2", Linientyp::punkt},
        {"DASHDOT", Linientyp::strichpunkt},
        {"CENTER", Linientyp::strichpunkt},
        {"CENTER2", Linientyp::strichpunkt},
        {"DASHDOT2", Linientyp::strichpunkt},
        {"PHANTOM", Linientyp::strichpunkt},
    };
    for (const auto& z : tabelle) {
        // Whole-name comparison after upper-casing: "Dashed2" gives strich, while "DASHED3"
        // matches no entry and ends in nullopt.
        if (z.name == gross) return z.typ;
    }
    return std::nullopt;
}

} // namespace kelvo::cad::LinientypWerte
