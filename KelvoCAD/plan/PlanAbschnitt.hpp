// The overflow finding of a sheet: how far the content reaches past the drawing area on each side.
#pragma once

#include "KelvoCAD/plan/PlanEinstellungen.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {

struct PlanAbschnitt {
    double linksMm = 0; // beyond the drawing area, mm of paper
    double rechtsMm = 0;
    double untenMm = 0;
    double obenMm = 0;
    std::vector<std::string> betroffen; // kinds of elements that overflow
    std::string massstabAnzeige;
    bool istAbgeschnitten = false;
    std::optional<Blattformat> blattVorschlag; // a larger format that would hold the content
    bool operator==(const PlanAbschnitt&) const = default;
};

json::JSONValue kodiereJSON(const PlanAbschnitt& a, const JSONPfad& pfad);
// Every key but "blattVorschlag" (missing or null: none) is required; other keys are ignored.
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, PlanAbschnitt& a);

} // namespace kelvo::cad
