/*
 * Checks which help entries the start screen offers, in which folders their files are looked up
 * and which paths may be opened. The fixture swaps the opener for one that records each path in
 * geoeffnet_, so the effect of an entry's action can be compared like any other value. Tests grow
 * a folder tree in a scratch folder and query it again after each step. The last test uses no
 * fixture and relies on the manuals that the build itself can find.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/suite/StartScreenResources.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

namespace start_screen_resources_tests {

using namespace kelvo::ui;
namespace fs = std::filesystem;
namespace SSR = StartScreenResources;

class StartResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        geoeffnet_.clear();
        // The opener is kept outside the fixture but captures it, so TearDown has to clear it; a
        // later call would otherwise write into a destroyed vector.
        SSR::setOpener([this](const fs::path& p) { geoeffnet_.push_back(p); });
    }
    void TearDown() override { SSR::setOpener(nullptr); }
    // Makes the parent folders first, because an ofstream creates no folders. The temporary stream
    // closes at the end of its statement, so the file is complete when the path is returned.
    fs::path datei(const fs::path& pfad) {
        fs::create_directories(pfad.parent_path());
        std::ofstream(pfad) << "# x";
        return pfad;
    }
    // Lays down one pack with an empty file list, two levels below the pack root. The result is
    // that root, not the folder of the pack.
    fs::path pack(const fs::path& packWurzel) {
        const fs::path ordner = packWurzel / "KelvoCAD" / "moebel";
        fs::create_directories(ordner);
        std::ofstream(ordner / "pack.json")
            << R"({"id":"m","name":"m","packDescription":"d","ziel":"KelvoDesign",)"
            << R"("version":"1","dateien":[]})";
        return packWurzel;
    }

    // Must stay declared before wurzel_, which is initialised from its path.
    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-start"};
    fs::path wurzel_ = ordner_.path;
    std::vector<fs::path> geoeffnet_;
};

// Reduces entries to their titles. Ids are new on every call, so whole lists from two calls would
// not compare equal.
std::vector<std::string> titel(const std::vector<StartAction>& eintraege) {
    std::vector<std::string> t;
    for (const auto& e : eintraege)
        t.push_back(e.title);
    return t;
}

TEST_F(StartResourcesTest, EntriesInFixedOrderEachOnlyWhenPresent) {
    // Titles are localised, so the interface language is pinned and put back at the end. It is
    // separate from the language passed to resourceActions: the titles stay English although
    // French documents are asked for.
    const AppLanguage vorher = L10n::overrideLanguage();
    L10n::apply(AppLanguage::en);
    const fs::path res = wurzel_ / "res";
    // The first root does not exist; the lookup has to pass over it and go on to res.
    const std::vector<fs::path> wurzeln{wurzel_ / "fehlt", res};
    const auto& cad = AppIdentity::cad();
    const fs::path packs = wurzel_ / "packs";

    EXPECT_TRUE(SSR::resourceActions(cad, packs, wurzeln, AppLanguage::fr).empty());
    // Only a German manual exists while French is asked for, so the entry depends on the fallback
    // to another language.
    const fs::path handbuch = datei(res / "docs" / "manuals" / "de" / "KelvoCAD.md");
    fs::create_directories(res / "docs" / "tutorials" / "fr" / "KelvoCAD.md"); // a folder is no tutorial
    auto eintraege = SSR::resourceActions(cad, packs, wurzeln, AppLanguage::fr);
    ASSERT_EQ(titel(eintraege), (std::vector<std::string>{"Manual"}));
    eintraege[0].action();
    EXPECT_EQ(geoeffnet_, (std::vector<fs::path>{handbuch}));

    const fs::path tutorial = datei(res / "docs" / "tutorials" / "en" / "KelvoCAD.md");
    fs::create_directories(res / "docs" / "examples");
    pack(packs);
    // The manual was created first and the packs last, yet the packs lead the list: the order is
    // fixed and does not follow the disk.
    eintraege = SSR::resourceActions(cad, packs, wurzeln, AppLanguage::fr);
    ASSERT_EQ(titel(eintraege),
              (std::vector<std::string>{"Content packs", "Tutorial", "Manual", "Examples"}));
    EXPECT_EQ(eintraege[0].kind, StartActionKind::contentPacks);
    EXPECT_EQ(eintraege[0].glyph, KelvoGlyph::package);
    EXPECT_EQ(eintraege[1].glyph, KelvoGlyph::bookOpen);
    EXPECT_EQ(eintraege[2].glyph, KelvoGlyph::bookOpen);
    EXPECT_EQ(eintraege[3].glyph, KelvoGlyph::squaresFour);
    EXPECT_EQ(eintraege[3].kind, StartActionKind::default_);
    EXPECT_TRUE(eintraege[1].subtitle.has_value());
    geoeffnet_.clear();
    for (const auto& e : eintraege)
        e.action();
    // Four actions leave three paths, because the content packs entry opens nothing itself.
    EXPECT_EQ(geoeffnet_, (std::vector<fs::path>{tutorial, handbuch, res / "docs" / "examples"}));
    // Fresh ids on every call.
    EXPECT_NE(SSR::resourceActions(cad, packs, wurzeln, AppLanguage::fr)[0].id, eintraege[0].id);

    // Packs alone give the one entry, whose own action does nothing.
    fs::remove_all(res);
    eintraege = SSR::resourceActions(cad, packs, wurzeln, AppLanguage::de);
    ASSERT_EQ(eintraege.size(), 1u);
    geoeffnet_.clear();
    eintraege[0].action();
    EXPECT_TRUE(geoeffnet_.empty());
    L10n::apply(vorher);
}

TEST_F(StartResourcesTest, RootIsTheFirstFolderWithManualsAndNothingAbove) {
    const fs::path innen = wurzel_ / "a" / "b" / "share" / "kelvocad";
    fs::create_directories(innen);
    fs::create_directories(wurzel_ / "docs" / "manuals"); // an ancestor is never searched
    // The folder above already has docs/manuals, but only the listed folders count, so the result
    // is empty.
    EXPECT_EQ(SSR::resourceRoot({innen}), std::nullopt);
    EXPECT_EQ(SSR::examplesDirectoryURL({innen}), std::nullopt);
    fs::create_directories(innen / "docs" / "manuals");
    // The first candidate is missing, the second has docs/manuals and wins. The third would
    // qualify too but comes later.
    EXPECT_EQ(SSR::resourceRoot({wurzel_ / "x", innen, wurzel_}), innen);
    // The examples belong to the root; another folder's do not count.
    fs::create_directories(wurzel_ / "docs" / "examples");
    EXPECT_EQ(SSR::examplesDirectoryURL({innen, wurzel_}), std::nullopt);
}

TEST_F(StartResourcesTest, OnlyMarkdownFilesAndTheExamplesFolderAreOpened) {
    const fs::path md = datei(wurzel_ / "docs" / "manuals" / "de" / "KelvoCAD.md");
    const fs::path sh = datei(wurzel_ / "docs" / "manuals" / "de" / "run.sh");
    fs::create_directories(wurzel_ / "docs" / "examples");
    fs::create_directories(wurzel_ / "ordner.md");
    fs::create_directories(wurzel_ / "examples");
    // Each refused path breaks one condition: run.sh exists beside the manual but has the wrong
    // ending, ordner.md has the right ending but is a folder, and the plain examples folder is not
    // the one below docs.
    const struct {
        std::optional<fs::path> pfad;
        bool geoeffnet;
    } faelle[] = {
        {md, true},
        {wurzel_ / "docs" / "examples", true},
        {sh, false},
        {wurzel_ / "ordner.md", false},
        {wurzel_ / "examples", false},
        {wurzel_ / "fehlt.md", false},
        {std::nullopt, false},
    };
    for (const auto& fall : faelle) {
        geoeffnet_.clear();
        EXPECT_EQ(SSR::open(fall.pfad), fall.geoeffnet) << (fall.pfad ? fall.pfad->string() : "none");
        // The return value and the effect must agree: one call of the opener for true, none for
        // false.
        EXPECT_EQ(geoeffnet_.size(), fall.geoeffnet ? 1u : 0u);
    }
    // Without an opener even a path accepted above reports false.
    SSR::setOpener(nullptr);
    EXPECT_FALSE(SSR::open(md));
}

TEST(StartResourcesShippedTest, TheBuildFindsTheShippedManual) {
    ASSERT_TRUE(SSR::resourceRoot().has_value());
    // The folder holding the manual is named after its language, so this passes only if the French
    // manual itself is found and no fallback was taken.
    EXPECT_EQ(SSR::manualURL(AppIdentity::cad(), SSR::ressourcenOrdner(), AppLanguage::fr)
                  ->parent_path()
                  .filename(),
              "fr");
}

} // namespace start_screen_resources_tests
