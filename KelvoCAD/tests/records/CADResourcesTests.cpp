// Work areas and the command line's plan language.
#include "KelvoCAD/records/CADArbeitsbereich.hpp"
#include "KelvoCAD/records/CADResources.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad {
namespace {

using ui::AppLanguage;

TEST(CADResourcesTest, SystemSprache) {
    struct Fall {
        std::vector<std::string> bevorzugt;
        std::optional<std::string> umgebung;
        AppLanguage erwartet;
    };
    // A known language in the environment value wins over the list, whatever its case, while
    // "system" or an unknown word passes the choice on to the list. There the first entry with a
    // known language counts, with the region cut off at "-" or "_": pt-BR is passed over and nl-BE
    // gives nl. If nothing fits, the result is English.
    const std::vector<Fall> faelle{
        {{"de-DE"}, "FR", AppLanguage::fr},
        {{"de-DE"}, "system", AppLanguage::de},
        {{"de-DE"}, "klingonisch", AppLanguage::de},
        {{"pt-BR", "nl-BE", "de-DE"}, std::nullopt, AppLanguage::nl},
        {{"zh_Hans_CN", "it_IT"}, std::nullopt, AppLanguage::it},
        {{}, std::nullopt, AppLanguage::en},
        {{"system", "ES"}, std::nullopt, AppLanguage::es},
        {{"--_", "_fr"}, std::nullopt, AppLanguage::fr},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(CADResources::systemSprache(f.bevorzugt, f.umgebung), f.erwartet);
}

TEST(CADResourcesTest, BundleIsTheSameOnEveryCall) {
    const ui::BundlePtr erstes = CADResources::bundle();
    // Two null pointers would compare equal, so this has to be checked before the comparison of
    // identity.
    ASSERT_NE(erstes, nullptr);
    EXPECT_EQ(CADResources::bundle(), erstes);
}

TEST(CADArbeitsbereichTest, RawValuesAndTitleKeys) {
    EXPECT_EQ(alleFaelle<CADArbeitsbereich>(),
              (std::vector<CADArbeitsbereich>{CADArbeitsbereich::grundriss, CADArbeitsbereich::dreiD,
                                              CADArbeitsbereich::plan, CADArbeitsbereich::katalog}));
    EXPECT_EQ(ausText<CADArbeitsbereich>("dreiD"), CADArbeitsbereich::dreiD);
    // Raw values are matched with their exact case.
    EXPECT_FALSE(ausText<CADArbeitsbereich>("dreid"));
    EXPECT_EQ(titelSchluessel(CADArbeitsbereich::katalog), "cad.tab.katalog");
}

} // namespace
} // namespace kelvo::cad
