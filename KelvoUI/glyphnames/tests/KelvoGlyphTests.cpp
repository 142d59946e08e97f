#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

using namespace kelvo::ui;
using G = KelvoGlyph;

TEST(KelvoGlyphTest, CatalogueOrderAndRawValues) {
    const auto& alle = KelvoGlyphs::allCases();
    ASSERT_EQ(alle.size(), 263u);
    EXPECT_EQ(alle.front(), G::alignCenterHorizontal);
    EXPECT_EQ(alle.back(), G::devices);
    EXPECT_EQ(alle[199], G::fenster);
    const std::pair<std::size_t, std::string_view> stichproben[] = {
        {0, "alignCenterHorizontal"},
        {8, "eingabe"},
        {50, "ebenen"},
        {61, "export"},
        {172, "wand"},
        {199, "fenster"},
        {213, "ansicht3D"},
        {234, "frameCorners"},
        {262, "devices"},
    };
    for (const auto& [index, name] : stichproben)
        EXPECT_EQ(rawValue(alle[index]), name) << index;
    std::set<std::string_view> namen;
    for (std::size_t i = 0; i < alle.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(alle[i]), i);
        EXPECT_EQ(KelvoGlyphs::fromRaw(rawValue(alle[i])), alle[i]) << rawValue(alle[i]);
        namen.insert(rawValue(alle[i]));
    }
    EXPECT_EQ(namen.size(), 263u);
    EXPECT_EQ(rawValue(G::ansicht3D), "ansicht3D");
    EXPECT_EQ(rawValue(G::x), "x");
}

TEST(KelvoGlyphTest, FromRawIsExact) {
    const std::pair<const char*, std::optional<G>> cases[] = {
        {"fenster", G::fenster},     {"Fenster", std::nullopt},
        {" fenster", std::nullopt},  {"fenster ", std::nullopt},
        {"", std::nullopt},          {"ansicht3d", std::nullopt},
        {"ansicht3D", G::ansicht3D}, {"x", G::x},
        {"glyph.x", std::nullopt},
    };
    for (const auto& [text, erwartet] : cases)
        EXPECT_EQ(KelvoGlyphs::fromRaw(text), erwartet) << '"' << text << '"';
    EXPECT_EQ(KelvoGlyphs::fromRaw(std::string_view("fenster\0", 8)), std::nullopt);
}

TEST(KelvoGlyphTest, LocalisationKeysAndSourceRawValues) {
    EXPECT_EQ(l10nKey(G::ansicht3D), "glyph.ansicht3D");
    EXPECT_EQ(l10nKey(G::x), "glyph.x");
    EXPECT_EQ(rawValue(KelvoGlyphQuelle::phosphor), "phosphor");
    EXPECT_EQ(rawValue(KelvoGlyphQuelle::eigen), "eigen");
    EXPECT_EQ(KelvoGlyphs::quelleFromRaw("eigen"), KelvoGlyphQuelle::eigen);
    EXPECT_EQ(KelvoGlyphs::quelleFromRaw("phosphor"), KelvoGlyphQuelle::phosphor);
    EXPECT_EQ(KelvoGlyphs::quelleFromRaw("Eigen"), std::nullopt);
    EXPECT_EQ(KelvoGlyphs::quelleFromRaw(""), std::nullopt);
}

TEST(SfNamenTest, ExactNamesOnly) {
    const std::pair<const char*, std::optional<G>> cases[] = {
        {"trash", G::trash},
        {"trash.fill", G::trash},
        {"apps.iphone", G::devices},
        {"level", G::spiritLevel},
        {"return", G::eingabe},
        {"circle.fill", G::circle},
        {"oval", G::circle},
        {"circle.inset.filled", G::circle},
        {"doc.on.doc", G::copy},
        {"Trash", std::nullopt},
        {"trash ", std::nullopt},
        {" trash", std::nullopt},
        {"trash.fill.circle", std::nullopt},
        {"bell", std::nullopt}, // only "bell.fill" is in the table
        {"", std::nullopt},
    };
    for (const auto& [name, erwartet] : cases)
        EXPECT_EQ(KelvoGlyphs::fromSfName(name), erwartet) << '"' << name << '"';
}

TEST(SfNamenTest, TableShape) {
    const auto namen = KelvoGlyphs::sfNamen();
    EXPECT_EQ(namen.size(), 343u);
    std::map<G, int> jeGlyph;
    std::set<std::string_view> schluessel;
    for (const auto& [name, glyph] : namen) {
        EXPECT_EQ(KelvoGlyphs::fromSfName(name), glyph) << name;
        schluessel.insert(name);
        ++jeGlyph[glyph];
    }
    EXPECT_EQ(schluessel.size(), 343u);
    EXPECT_EQ(jeGlyph.size(), 263u - 31u);
    EXPECT_EQ(std::count_if(jeGlyph.begin(), jeGlyph.end(), [](const auto& e) { return e.second > 1; }), 75);
    for (const G ohneName : {G::wand, G::tuer, G::frameCorners, G::openFolder, G::videoCamera, G::fileRs})
        EXPECT_FALSE(jeGlyph.contains(ohneName)) << rawValue(ohneName);
    EXPECT_TRUE(std::is_sorted(namen.begin(), namen.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; }));
}
