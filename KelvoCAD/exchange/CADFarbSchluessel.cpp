#include "KelvoCAD/exchange/CADFarbSchluessel.hpp"

#include <charconv>
#include <cmath>

namespace kelvo::cad {

namespace {

void teil(std::string& aus, double wert) {
    // Truncated as a double so huge or non-finite components cannot overflow an integer; + 0.0
    // turns a negative zero into "0".
    const double t = std::trunc(wert * 1000) + 0.0;
    char puffer[400];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, t, std::chars_format::fixed, 0);
    aus.append(puffer, ende);
}

} // namespace

std::string farbSchluessel(const CADFarbe& farbe) {
    std::string aus;
    teil(aus, farbe.r);
    aus += '-';
    teil(aus, farbe.g);
    aus += '-';
    teil(aus, farbe.b);
    return aus;
}

} // namespace kelvo::cad
