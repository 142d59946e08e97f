#include "operations/CADDokumentOperationen.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad {
namespace {

namespace ops = CADDokumentOperationen;

TEST(CADDokumentOperationen, HinzufuegenUndErsetzenFindenDieListeDesTyps) {
    CADDocument d = CADDocument::neu();
    CADGaube g;
    g.id = UUID::generate();
    ops::fuegeHinzu(d, g);
    ASSERT_TRUE(d.gauben.has_value());
    EXPECT_EQ(d.gauben->size(), 1u);

    Geschoss eg = d.geschosse[0];
    eg.geschosshoehe = 3100;
    EXPECT_TRUE(ops::ersetze(d, eg));
    EXPECT_EQ(d.geschosse[0].geschosshoehe, 3100);

    // An unknown id changes nothing, and an absent list stays absent.
    const CADDocument vorher = d;
    CADTreppe t;
    t.id = UUID::generate();
    EXPECT_FALSE(ops::ersetze(d, t));
    eg.id = UUID::generate();
    EXPECT_FALSE(ops::ersetze(d, eg));
    EXPECT_FALSE(d.treppen.has_value());
    EXPECT_TRUE(d == vorher);

    ops::setzeAlle(d, std::vector<CADTreppe>{});
    EXPECT_TRUE(d.treppen.has_value());
}

TEST(CADDokumentOperationen, PlanAblegenErsetztOderHaengtAn) {
    CADDocument d = CADDocument::neu();
    const auto plan = [](int n) {
        return CADRohElement{json::JSONValue::parse("{\"n\":" + std::to_string(n) + "}")};
    };
    ops::legePlanAb(d, 5, plan(1));
    ops::legePlanAb(d, 1, plan(2));
    ops::legePlanAb(d, 0, plan(3));
    ASSERT_EQ(d.plaene.size(), 2u);
    EXPECT_EQ(d.plaene[0], plan(3));
    EXPECT_EQ(d.plaene[1], plan(2));
}

} // namespace
} // namespace kelvo::cad
