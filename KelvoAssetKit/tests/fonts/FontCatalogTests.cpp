/*
 * Checks how FontCatalog::sections turns managed fonts, installed families and priority names into
 * ordered sections, and what search text, filter and locale change about the result. The helpers
 * build inputs with few fields set, and bild reduces a result to section ids and family names so
 * that whole results compare in one expression. The links from an entry to its managed and
 * installed font, which bild drops, are checked by index.
 */
#include "KelvoAssetKit/fonts/FontCatalog.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace font_catalog_tests {

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::FontCatalog;

// An entry is made from its three fields, a section from its kind and entries, a filter only as one of
// its cases.
static_assert(!std::is_default_constructible_v<Entry>);
static_assert(!std::is_default_constructible_v<Section>);
static_assert(!std::is_default_constructible_v<Filter>);
static_assert(!std::is_default_constructible_v<ManagedFont>);

// Generates a fresh id on each call, so two calls with one name make two records.
ManagedFont verwaltet(const std::string& name, bool favorit = false,
                      std::vector<std::string> sammlungen = {}) {
    return ManagedFont(UUID::generate(), name, {}, {}, {}, {}, favorit, std::move(sammlungen), AssetTime{},
                       AssetTime{}, {});
}

InstalledFontFamily installiert(const std::string& name) {
    return {name, {"Regular"}, {FontFormat::ttf}, false, true};
}

// Per section: its raw kind and the family names of its entries.
std::vector<std::pair<std::string, std::vector<std::string>>> bild(const std::vector<Section>& sections) {
    std::vector<std::pair<std::string, std::vector<std::string>>> b;
    // Sections and entries keep the order of the result, so comparing with a Bild also checks the
    // sorting.
    for (const auto& s : sections) {
        std::vector<std::string> namen;
        for (const auto& e : s.entries)
            namen.push_back(e.familyName);
        b.emplace_back(std::string(s.id()), namen);
    }
    return b;
}

using Bild = std::vector<std::pair<std::string, std::vector<std::string>>>;

TEST(FontCatalog, EmptyInputsGiveNoSections) {
    EXPECT_TRUE(sections({}, {}, {}, "", Filter::all(), "en").empty());
    EXPECT_TRUE(sections({}, {}, {}, "x", Filter::favorites(), "en").empty());
}

TEST(FontCatalog, SourcesMeetByLowerCaseName) {
    const auto fav = verwaltet("Inter", true);
    const auto managed = verwaltet("roboto");
    const std::vector<InstalledFontFamily> inst = {installiert("Roboto"), installiert("Zilla"),
                                                   installiert("arial"), installiert("Helvetica")};
    const auto s = sections({fav, managed}, inst, {"HELVETICA", "Helvetica", "Inter", "Nirgends"}, "",
                            Filter::all(), "en");
    // Inter stands both among the priority names and among the favorites. The installed section
    // leaves out what another section has: Roboto belongs to the managed roboto and Helvetica to
    // the priority names, so arial and Zilla remain of the four families.
    EXPECT_EQ(bild(s), (Bild{{"brandkit", {"HELVETICA", "Helvetica", "Inter", "Nirgends"}},
                             {"favorites", {"Inter"}},
                             {"managed", {"roboto"}},
                             {"installed", {"arial", "Zilla"}}}));
    // The managed font carries the installed family of the other case; priority entries look both up.
    EXPECT_EQ(s[2].entries[0].installed, inst[0]);
    EXPECT_EQ(s[2].entries[0].managed, managed);
    EXPECT_EQ(s[0].entries[0].installed, inst[3]);
    EXPECT_EQ(s[0].entries[1].installed, inst[3]);
    EXPECT_EQ(s[0].entries[2].managed, fav);
    EXPECT_FALSE(s[0].entries[3].managed || s[0].entries[3].installed);
    EXPECT_FALSE(s[1].entries[0].installed);
}

TEST(FontCatalog, SearchIgnoresCaseButNotAccents) {
    const std::vector<InstalledFontFamily> inst = {installiert("Fira CODE"), installiert("Coder"),
                                                   installiert("Cödex"), installiert("Decode Sans"),
                                                   installiert("NoBlank")};
    struct Fall {
        const char* suche;
        std::vector<std::string> erwartet;
    };
    // The search text is not trimmed: one blank finds the two names that contain a blank, two
    // blanks find none.
    const Fall faelle[] = {
        {"code", {"Coder", "Decode Sans", "Fira CODE"}},
        {"CÖ", {"Cödex"}},
        {" ", {"Decode Sans", "Fira CODE"}},
        {"  ", {}},
        {"zzz", {}},
    };
    for (const auto& f : faelle) {
        const auto s = sections({}, inst, {}, f.suche, Filter::all(), "en");
        std::vector<std::string> namen;
        // Without a match there is no section at all, so index 0 may be read only after this
        // check.
        if (!s.empty()) namen = bild(s)[0].second;
        EXPECT_EQ(namen, f.erwartet) << "'" << f.suche << "'";
    }
}

TEST(FontCatalog, FiltersRestrictToManagedFonts) {
    const std::vector<ManagedFont> fonts = {verwaltet("b", false, {"Plan"}), verwaltet("A", true, {"plan"}),
                                            verwaltet("C", true, {"Plan"})};
    const std::vector<InstalledFontFamily> inst = {installiert("Arial")};
    const std::vector<std::string> prio = {"Arial"};
    // Collection names compare with their case, so A, which is in "plan", drops out. Arial is both
    // installed and a priority name, yet it has no managed record and is left out too.
    EXPECT_EQ(bild(sections(fonts, inst, prio, "", Filter::collection("Plan"), "en")),
              (Bild{{"favorites", {"C"}}, {"managed", {"b"}}}));
    EXPECT_EQ(bild(sections(fonts, inst, prio, "", Filter::favorites(), "en")),
              (Bild{{"favorites", {"A", "C"}}}));
    EXPECT_TRUE(sections(fonts, inst, prio, "", Filter::collection("x"), "en").empty());
}

TEST(FontCatalog, EqualNamesKeepLibraryOrderAndTheLocaleOrders) {
    // beta and BETA rank as equal, so beta comes first in the result because it comes first here.
    const std::vector<ManagedFont> fonts = {verwaltet("beta"), verwaltet("Alpha"), verwaltet("BETA"),
                                            verwaltet("Zeta"), verwaltet("Ärger")};
    // German sorts Ä with A; Swedish after Z.
    EXPECT_EQ(bild(sections(fonts, {}, {}, "", Filter::all(), "de")),
              (Bild{{"managed", {"Alpha", "Ärger", "beta", "BETA", "Zeta"}}}));
    EXPECT_EQ(bild(sections(fonts, {}, {}, "", Filter::all(), "sv")),
              (Bild{{"managed", {"Alpha", "beta", "BETA", "Zeta", "Ärger"}}}));
}

TEST(FontCatalog, SectionKindsByRawText) {
    EXPECT_EQ(sectionKindFromRaw("favorites"), SectionKind::favorites);
    // The raw text must match in case; anything else gives no kind.
    EXPECT_EQ(sectionKindFromRaw("Favorites"), std::nullopt);
    EXPECT_EQ(rawValue(SectionKind::brandkit), "brandkit");
}

} // namespace font_catalog_tests
