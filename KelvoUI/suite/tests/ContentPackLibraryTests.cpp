#include <gtest/gtest.h>

#include <fstream>
#include <type_traits>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoUI/suite/ContentPackLibrary.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

using namespace kelvo::ui;
namespace fs = std::filesystem;

// The packs root is always passed, also when it is none.
template <class Fuer>
concept ohneWurzel = requires(const Fuer& fuer) {
    ContentPackLibrary::hatPakete(fuer);
    ContentPackLibrary::pakete(fuer);
};
static_assert(!ohneWurzel<AppIdentity>);
static_assert(!ohneWurzel<std::string_view>);

namespace {

class ContentPackLibraryTest : public ::testing::Test {
protected:
    static void schreibe(const fs::path& datei, const std::string& text) {
        fs::create_directories(datei.parent_path());
        std::ofstream(datei, std::ios::binary) << text;
    }

    static std::string manifest(const std::string& name, const std::string& dateien = "[]",
                                const std::string& ziel = "KelvoDesign") {
        return R"({"id":")" + name + R"(","name":")" + name + R"(","packDescription":"d","ziel":")" + ziel +
               R"(","version":"1","dateien":)" + dateien + "}";
    }

    fs::path pack(const std::string& ordner, const std::string& text,
                  const std::string& app = "KelvoDesign") {
        const fs::path pfad = wurzel_ / app / ordner;
        schreibe(pfad / "pack.json", text);
        return pfad;
    }

    static std::vector<std::string> namen(const std::vector<InstalliertesPack>& pakete) {
        std::vector<std::string> liste;
        for (const auto& p : pakete)
            liste.push_back(p.pack.name);
        return liste;
    }

    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-packs"};
    fs::path wurzel_ = ordner_.path;
};

} // namespace

TEST(ContentPackTest, ManifestRoundTripAndTargets) {
    const ContentPack pack{
        "p", "Möbel", "Beschreibung", ContentPack::Ziel::office, "2.0", {"a.pdf", "sub/b.png"}};
    EXPECT_EQ(ContentPack::fromJSON(pack.toJSON()), pack);
    EXPECT_EQ(pack.toJSON().asObject()->get("ziel")->stringValue(), "KelvoOffice");
    for (const auto ziel : ContentPack::alleZiele)
        EXPECT_EQ(ContentPack::zielAus(ContentPack::ordner(ziel)), ziel);
    EXPECT_EQ(ContentPack::zielAus("kelvodesign"), std::nullopt);
    EXPECT_EQ(ContentPack::zielAus("KelvoCAD"), std::nullopt);
    // Equal names in another normalisation form are the same text.
    ContentPack nfd = pack;
    nfd.name = "Mo\xCC\x88"
               "bel";
    EXPECT_EQ(nfd, pack);

    // A manifest is made from its six values; a found pack from manifest and folder, read-only after.
    static_assert(!std::is_default_constructible_v<ContentPack>);
    static_assert(!std::is_default_constructible_v<InstalliertesPack>);
    static_assert(!std::is_copy_assignable_v<InstalliertesPack>);
    const InstalliertesPack gefunden(pack, "/x/p");
    EXPECT_EQ(gefunden.id(), "p");
    EXPECT_EQ(gefunden.ordner, fs::path("/x/p"));
}

TEST_F(ContentPackLibraryTest, ManifestRulesDecideWhichPacksAreListed) {
    const struct {
        const char* ordner;
        std::string text;
        bool gelistet;
    } faelle[] = {
        {"gut", manifest("gut"), true},
        {"extra",
         R"({"id":"e","name":"extra","packDescription":"","ziel":"KelvoCode","version":"1","dateien":[],"mehr":3})",
         true},
        {"ohneVersion", R"({"id":"v","name":"v","packDescription":"","ziel":"KelvoCode","dateien":[]})",
         false},
        {"versionZahl",
         R"({"id":"v","name":"v","packDescription":"","ziel":"KelvoCode","version":1,"dateien":[]})", false},
        {"ohneDateien", R"({"id":"v","name":"v","packDescription":"","ziel":"KelvoCode","version":"1"})",
         false},
        {"nullName",
         R"({"id":"v","name":null,"packDescription":"","ziel":"KelvoCode","version":"1","dateien":[]})",
         false},
        {"zielCad", manifest("cad", "[]", "KelvoCAD"), false},
        {"zielKlein", manifest("klein", "[]", "kelvocode"), false},
        {"kaputt", "{\"id\":", false},
        {"liste", "[]", false},
    };
    for (const auto& fall : faelle) {
        fs::remove_all(wurzel_);
        pack(fall.ordner, fall.text);
        EXPECT_EQ(ContentPackLibrary::pakete("KelvoDesign", wurzel_).size(), fall.gelistet ? 1u : 0u)
            << fall.ordner;
    }
    // Even in the CAD program's own folder a pack for it is no pack.
    pack("eigen", manifest("eigen", "[]", "KelvoCAD"), "KelvoCAD");
    EXPECT_TRUE(ContentPackLibrary::pakete(AppIdentity::cad(), wurzel_).empty());
}

TEST_F(ContentPackLibraryTest, PacksSortByCodePointAndSkipWhatIsNoPack) {
    pack("1", manifest("beta"));
    pack("2", manifest("alpha"));
    pack("3", manifest("Alpha"));
    pack(".versteckt", manifest("Zeta"));
    schreibe(wurzel_ / "KelvoDesign" / "pack.json", manifest("lose")); // a manifest not inside a pack folder
    schreibe(wurzel_ / "KelvoDesign" / "datei.txt", "x");              // a plain file
    fs::create_directories(wurzel_ / "KelvoDesign" / "leer");          // a folder without manifest
    fs::create_directories(wurzel_ / "KelvoDesign" / "ordner" / "pack.json"); // manifest name on a folder
    EXPECT_EQ(namen(ContentPackLibrary::pakete("KelvoDesign", wurzel_)),
              (std::vector<std::string>{"Alpha", "Zeta", "alpha", "beta"}));

    // Equal names keep the byte order of their folders.
    const fs::path b = pack(
        "b",
        R"({"id":"zwei","name":"Same","packDescription":"","ziel":"KelvoPhoto","version":"1","dateien":[]})",
        "KelvoPhoto");
    const fs::path a = pack(
        "a",
        R"({"id":"eins","name":"Same","packDescription":"","ziel":"KelvoPhoto","version":"1","dateien":[]})",
        "KelvoPhoto");
    const auto gleich = ContentPackLibrary::pakete("KelvoPhoto", wurzel_);
    ASSERT_EQ(gleich.size(), 2u);
    EXPECT_EQ(gleich[0].ordner, a);
    EXPECT_EQ(gleich[1].ordner, b);

    EXPECT_FALSE(ContentPackLibrary::hatPakete(AppIdentity::code(), wurzel_));
    EXPECT_FALSE(ContentPackLibrary::hatPakete(AppIdentity::design(), wurzel_ / "fehlt"));
    EXPECT_TRUE(ContentPackLibrary::hatPakete(AppIdentity::design(), wurzel_));
}

// An empty entry names the pack's own folder, which exists.
TEST_F(ContentPackLibraryTest, AnEmptyEntryIsThePackFolder) {
    const fs::path ordner = pack("p", manifest("P", R"([""])"));
    const auto pakete = ContentPackLibrary::pakete("KelvoDesign", wurzel_);
    ASSERT_EQ(pakete.size(), 1u);
    EXPECT_EQ(pakete[0].dateiURLs(), (std::vector<fs::path>{ordner / ""}));
}

TEST_F(ContentPackLibraryTest, FilesExistInsideThePackAndFilterByExtension) {
    const fs::path ordner =
        pack("p", manifest("P", R"(["fehlt.pdf","Plan.PDF","sub/Plan.PDF","README","../x",")" +
                                    (wurzel_ / "KelvoDesign" / "q" / "aussen.pdf").string() +
                                    R"(","sub/../Plan.PDF","Plan.PDF"])"));
    schreibe(ordner / "Plan.PDF", "1");
    schreibe(ordner / "sub" / "Plan.PDF", "2");
    schreibe(ordner / "README", "3");
    schreibe(wurzel_ / "KelvoDesign" / "x", "outside");
    schreibe(wurzel_ / "KelvoDesign" / "q" / "aussen.pdf", "outside");

    const auto pakete = ContentPackLibrary::pakete("KelvoDesign", wurzel_);
    ASSERT_EQ(pakete.size(), 1u);
    // Missing files drop out, repeats repeat, nothing outside the pack folder is offered.
    EXPECT_EQ(pakete[0].dateiURLs(), (std::vector<fs::path>{ordner / "Plan.PDF", ordner / "sub/Plan.PDF",
                                                            ordner / "README", ordner / "Plan.PDF"}));

    const AppIdentity& design = AppIdentity::design();
    EXPECT_EQ(ContentPackLibrary::dateien(design, {"pdf"}, wurzel_).size(), 3u);
    EXPECT_TRUE(ContentPackLibrary::dateien(design, {"PDF"}, wurzel_).empty());
    EXPECT_EQ(ContentPackLibrary::dateien(design, {""}, wurzel_), (std::vector<fs::path>{ordner / "README"}));
    EXPECT_EQ(ContentPackLibrary::dateien(design, {}, wurzel_).size(), 4u);
}

TEST(ContentPackLibraryRootTest, DefaultRootLiesInTheSuiteDataFolder) {
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-packroot");
    const fs::path root = ordner / "wurzel";
    kelvo::platform::PlatformFolders::setOverrideRoot(root);
    SuiteNamespace::resetForTesting();
    EXPECT_EQ(ContentPackLibrary::wurzel(), kelvo::platform::PlatformFolders::applicationSupport() /
                                                SuiteNamespace::supportNameFolderName() / "Packs");
    EXPECT_EQ(ContentPackLibrary::wurzel().filename(), "Packs");
    EXPECT_TRUE(ContentPackLibrary::pakete(AppIdentity::design(), std::nullopt).empty());
    SuiteNamespace::resetForTesting();
    kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
}
