// The Blender file test: the extension first (any letter case, equal to "blend"), then one existence
// question with the path as given, asked of the file system the caller passes.
#include "KelvoInteropKit/blender/BlenderFileUtility.hpp"
#include "KelvoInteropKit/tests/TestSupport.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace blender_file_utility_tests {

using namespace kelvo::interop;
namespace fs = std::filesystem;

// The caller always names the file manager to ask.
template <typename P>
concept AsksWithoutFileManager = requires(const P& location) {
    BlenderFileUtility::isBlenderFile(location);
};
static_assert(!AsksWithoutFileManager<fs::path>);

TEST(BlenderFileUtility, TheNameDecidesFirstAndTheFileSystemIsAskedOnceAsGiven) {
    test::ScratchFolder folder;
    test::writeFile(folder / "Szene.blend", test::bytes(""));
    test::writeFile(folder / "Gross.BLEND", test::bytes(""));
    test::writeFile(folder / "p.png", test::bytes(""));
    test::writeFile(folder / "x.blend1", test::bytes(""));
    test::writeFile(folder / "ohne", test::bytes(""));
    fs::create_directories(folder / "ordner.blend");

    struct Case {
        std::string name;
        bool result;
        std::optional<std::string> asked; // the path the file system is asked about, relative
    };
    const std::vector<Case> cases{
        {"Szene.blend", true, "Szene.blend"},
        {"Gross.BLEND", true, "Gross.BLEND"},
        // Only the extension is lower-cased: the existence question keeps the name's letters.
        {"Szene.Blend", false, "Szene.Blend"},
        {"fehlt.blend", false, "fehlt.blend"},
        {"ordner.blend", true, "ordner.blend"},
        {"ordner.blend/", true, "ordner.blend"},
        {"p.png", false, std::nullopt},
        {"ohne", false, std::nullopt},
        {"x.blend1", false, std::nullopt},
        {"x.blender", false, std::nullopt},
    };
    for (const auto& c : cases) {
        std::vector<fs::path> questions;
        const auto recording = [&](const fs::path& p) {
            questions.push_back(p);
            return BlenderFileUtility::fileExists(p);
        };
        const fs::path location = fs::path(folder.string() + "/" + c.name);
        EXPECT_EQ(BlenderFileUtility::isBlenderFile(location, recording), c.result) << c.name;
        EXPECT_EQ(BlenderFileUtility::isBlenderFile(location, BlenderFileUtility::fileExists), c.result)
            << c.name;
        if (c.asked)
            EXPECT_EQ(questions, std::vector<fs::path>{folder / *c.asked}) << c.name;
        else
            EXPECT_TRUE(questions.empty()) << c.name;
    }

    // Whatever the caller's file system answers is the result.
    EXPECT_TRUE(
        BlenderFileUtility::isBlenderFile("/gibt/es/nicht.blend", [](const fs::path&) { return true; }));
    EXPECT_FALSE(
        BlenderFileUtility::isBlenderFile(folder / "Szene.blend", [](const fs::path&) { return false; }));
}

} // namespace blender_file_utility_tests
