// The overflow finding of a sheet: how far the content reaches past the drawing area on each side.
#pragma once

#include "KelvoCAD/plan/PlanEinstellungen.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {

struct PlanAbschnitt {
    double linksMm; // beyond the drawing area, mm of paper
    double rechtsMm;
    double untenMm;
    double obenMm;
    std::vector<std::string> betroffen; // kinds of elements that overflow
    std::string massstabAnzeige;
    bool istAbgeschnitten;
    std::optional<Blattformat> blattVorschlag; // a larger format that would hold the content

    // Every field, in declared order.
    PlanAbschnitt(double linksMm, double rechtsMm, double untenMm, double obenMm,
                  std::vector<std::string> betroffen, std::string massstabAnzeige, bool istAbgeschnitten,
                  std::optional<Blattformat> blattVorschlag);

    bool operator==(const PlanAbschnitt&) const = default;

private:
    // Only the reader starts from an empty finding, to fill it from the stored members.
    PlanAbschnitt() = default;
    friend PlanAbschnitt dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                       std::type_identity<PlanAbschnitt>);
};

json::JSONValue kodiereJSON(const PlanAbschnitt& a, const JSONPfad& pfad);
// Every key but "blattVorschlag" (missing or null: none) is required; other keys are ignored.
PlanAbschnitt dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                            std::type_identity<PlanAbschnitt>);

} // namespace kelvo::cad
