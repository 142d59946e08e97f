// Reading the overflow finding of a sheet.
#include "KelvoCAD/plan/PlanAbschnitt.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace kelvo::cad {
namespace {

// A finding is made whole; no field has a value of its own.
static_assert(!std::is_default_constructible_v<PlanAbschnitt>);

// All keys are present, the sheet suggestion included, plus the unknown key "fremd", which reading
// has to ignore.
constexpr const char* vollstaendig = R"({"linksMm": 1.5, "rechtsMm": 0, "untenMm": 0, "obenMm": 12,
    "betroffen": ["waende", "linien"], "massstabAnzeige": "1:100", "istAbgeschnitten": true,
    "blattVorschlag": "a3", "fremd": 1})";

TEST(PlanAbschnitt, LesenMitUndOhneVorschlag) {
    const auto a = ausJSON<PlanAbschnitt>(json::JSONValue::parse(vollstaendig));
    EXPECT_EQ(a.linksMm, 1.5);
    EXPECT_EQ(a.obenMm, 12);
    EXPECT_EQ(a.betroffen, (std::vector<std::string>{"waende", "linien"}));
    EXPECT_EQ(a.massstabAnzeige, "1:100");
    EXPECT_TRUE(a.istAbgeschnitten);
    EXPECT_EQ(a.blattVorschlag, Blattformat::a3);
    EXPECT_EQ(ausJSON<PlanAbschnitt>(zuJSON(a)), a);

    auto o = *json::JSONValue::parse(vollstaendig).asObject();
    // A null suggestion reads as no suggestion; the other keys do not accept null.
    o.set("blattVorschlag", json::JSONValue(nullptr));
    EXPECT_FALSE(ausJSON<PlanAbschnitt>(json::JSONValue(o)).blattVorschlag);
}

TEST(PlanAbschnitt, FehlendeOderFalscheSchluesselScheitern) {
    for (const char* key :
         {"linksMm", "rechtsMm", "untenMm", "obenMm", "betroffen", "massstabAnzeige", "istAbgeschnitten"}) {
        auto o = *json::JSONValue::parse(vollstaendig).asObject();
        // Null stands in for an absent value and must throw for each of the required keys.
        o.set(key, json::JSONValue(nullptr));
        EXPECT_THROW(ausJSON<PlanAbschnitt>(json::JSONValue(o)), CADJSONFehler) << key;
        o.set(key, json::JSONValue("x"));
        // "x" has the wrong type for a number, list or flag, but it is a valid text for
        // massstabAnzeige, so that key is left out of this check.
        if (std::string(key) != "massstabAnzeige") {
            EXPECT_THROW(ausJSON<PlanAbschnitt>(json::JSONValue(o)), CADJSONFehler) << key;
        }
    }
    auto o = *json::JSONValue::parse(vollstaendig).asObject();
    // Format keys are lower case. "A3" throws and is not quietly read as no suggestion.
    o.set("blattVorschlag", json::JSONValue("A3"));
    EXPECT_THROW(ausJSON<PlanAbschnitt>(json::JSONValue(o)), CADJSONFehler);
}

} // namespace
} // namespace kelvo::cad
