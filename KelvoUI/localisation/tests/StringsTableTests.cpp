#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/StringsTable.hpp"

using namespace kelvo::ui;
namespace fs = std::filesystem;

TEST(StringsTableTest, ParsesCommentsEscapesAndBareTokens) {
    const auto table = StringsTables::parse("\xEF\xBB\xBF/* header\n  comment */\n"
                                            "\"a\" = \"x \\\"q\\\" \\\\ \\n\\t end\";  // trailing\n"
                                            "\"b\"=\"\\U00e4\\u00DF \\UD83D\\UDE00\";\n"
                                            "bare.key = bare_value;\n"
                                            "\"same\";\n"
                                            "\"multi\" = \"line\none\";\n"
                                            "\"oct\" = \"\\101\";\n"
                                            "\"a\" = \"last wins\";\n");
    EXPECT_EQ(table.size(), 6u);
    EXPECT_EQ(table.at("a"), "last wins");
    EXPECT_EQ(table.at("b"), "äß 😀");
    EXPECT_EQ(table.at("bare.key"), "bare_value");
    EXPECT_EQ(table.at("same"), "same");
    EXPECT_EQ(table.at("multi"), "line\none");
    EXPECT_EQ(table.at("oct"), "A");
    EXPECT_EQ(StringsTables::parse("\"k\" = \"x \\\"y\\\"\";").at("k"), "x \"y\"");
}

TEST(StringsTableTest, ReadsUTF16WithByteOrderMark) {
    const std::string text = "\"k\" = \"Größe\";";
    std::string le = "\xFF\xFE";
    for (unsigned char c : std::string("\"k\" = \"Gr\xF6\xDF"
                                       "e\";")) {
        le += static_cast<char>(c);
        le += '\0';
    }
    EXPECT_EQ(StringsTables::parse(le).at("k"), "Größe");
}

TEST(StringsTableTest, ReportsSyntaxErrorsWithTheirLine) {
    struct Case {
        const char* text;
        size_t line;
    };
    const Case cases[] = {
        {"\"a\" = \"b\"", 1},                // missing semicolon
        {"\"a\" = \"b\";\n\"c\" \"d\";", 2}, // missing equals sign
        {"\n\n\"a\" = \"unterminated;", 3},
        {"/* open comment", 1},
        {"\"a\" = ;", 1},
        {"\"a\" = \"\\Uzz\";", 1},
    };
    for (const auto& c : cases) {
        try {
            StringsTables::parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const StringsTableError& error) {
            EXPECT_EQ(error.kind, StringsTableError::Kind::syntax);
            EXPECT_EQ(error.line, c.line) << c.text;
        }
    }
    EXPECT_THROW(StringsTables::load("/nonexistent/Localizable.strings"), StringsTableError);
}

// Every shipped bundle has all six languages with the same keys, and the UI bundle names every language.
TEST(ShippedResourcesTest, EveryKeyInEveryLanguage) {
    const std::vector<std::string> languages{"de", "en", "es", "fr", "it", "nl"};
    const fs::path resources = KELVO_SOURCE_RESOURCES_DIR;
    int bundles = 0;
    for (const auto& entry : fs::directory_iterator(resources)) {
        if (entry.path().extension() != ".bundle") continue;
        // A bundle of resources only (a key file, pictures) has no text tables at all.
        if (!fs::exists(entry.path() / "en.lproj")) continue;
        ++bundles;
        std::set<std::string> englishKeys;
        for (const auto& [key, value] :
             StringsTables::load((entry.path() / "en.lproj/Localizable.strings").string()))
            englishKeys.insert(key);
        for (const auto& language : languages) {
            const auto table =
                StringsTables::load((entry.path() / (language + ".lproj") / "Localizable.strings").string());
            std::set<std::string> keys;
            for (const auto& [key, value] : table) {
                keys.insert(key);
                EXPECT_FALSE(value.empty()) << entry.path() << " " << language << " " << key;
            }
            EXPECT_EQ(keys, englishKeys) << entry.path().filename() << " " << language;
        }
        if (entry.path().filename() == "KelvoUI_KelvoUI.bundle") {
            for (AppLanguage language : AppLanguages::allCases)
                EXPECT_TRUE(englishKeys.count(AppLanguages::titleKey(language)))
                    << AppLanguages::titleKey(language);
        }
    }
    EXPECT_GE(bundles, 2);
}
