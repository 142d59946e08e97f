#include "KelvoAssetKit/thumbnails/AssetAnalyzer.hpp"

#include "KelvoAssetKit/tests/thumbnails/VorschauProbe.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <type_traits>

#include <sys/stat.h>

namespace kelvo::assets {
namespace {

namespace fs = std::filesystem;
using Farben = std::vector<std::string>;

// A result is made with all its fields.
static_assert(!std::is_default_constructible_v<AssetAnalyzer::Result>);

struct AssetAnalyzerTest : ::testing::Test {
    testwerkzeuge::TempOrdner ordner{"AssetAnalyzerTest"};
    AssetAnalyzer analyzer;

    // A picture drawn by ImageMagick's convert with these arguments.
    fs::path bild(const std::string& name, const std::string& argumente) {
        const fs::path datei = ordner / name;
        EXPECT_EQ(std::system(("convert " + argumente + " '" + datei.string() + "' 2>/dev/null").c_str()), 0);
        return datei;
    }
};

TEST_F(AssetAnalyzerTest, AnOrientedPhotoReportsItsUprightSize) {
    if (!testwerkzeuge::programmVorhanden("convert") || !testwerkzeuge::programmVorhanden("exiftool"))
        KELVO_WERKZEUG_FEHLT("imagemagick and exiftool are needed");
    const fs::path foto = bild("photo.jpg", "-size 4000x3000 xc:'rgb(255,128,0)'");
    ASSERT_EQ(
        std::system(("exiftool -q -overwrite_original -Orientation=6 -n '" + foto.string() + "'").c_str()),
        0);
    const auto r = analyzer.analyze(foto);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->fileSize, static_cast<int64_t>(fs::file_size(foto)));
    EXPECT_EQ(r->width, 3000);
    EXPECT_EQ(r->height, 4000);
    EXPECT_EQ(r->colorSpace, "RGB");
    EXPECT_EQ(r->format, "image/jpeg");
    // The colour as ImageMagick decodes the JPEG, each channel with its two low bits cleared.
    const std::string pixel = testwerkzeuge::befehlsAusgabe(
        "convert '" + foto.string() +
        "' -format '%[fx:int(255*p{9,9}.r)] %[fx:int(255*p{9,9}.g)] %[fx:int(255*p{9,9}.b)]' info:");
    int rot = 0, gruen = 0, blau = 0;
    ASSERT_EQ(std::sscanf(pixel.c_str(), "%d %d %d", &rot, &gruen, &blau), 3) << pixel;
    char erwartet[8];
    std::snprintf(erwartet, sizeof erwartet, "#%02X%02X%02X", rot & 0xFC, gruen & 0xFC, blau & 0xFC);
    EXPECT_EQ(r->dominantColors, (Farben{erwartet}));
    EXPECT_LE(std::chrono::abs(assetNow() - r->analyzedAt), std::chrono::seconds(60));
    const AssetMetadata m = r->metadata();
    EXPECT_EQ(m.width, 3000);
    EXPECT_EQ(m.format, "image/jpeg");
    EXPECT_EQ(m.analyzedAt, r->analyzedAt);
    EXPECT_FALSE(m.note || m.rating || m.creator);
}

TEST_F(AssetAnalyzerTest, ColoursAreQuantisedCountedAndOrdered) {
    if (!testwerkzeuge::programmVorhanden("convert")) KELVO_WERKZEUG_FEHLT("imagemagick is not installed");
    struct Fall {
        std::string name, argumente;
        std::optional<Farben> farben;
        std::optional<std::string> modell;
    };
    const std::vector<Fall> faelle{
        // convert writes a transparent picture as grey with alpha.
        {"leer.png", "-size 32x32 xc:none", Farben{}, "Gray"},
        {"eins.png", "-size 20x30 xc:red", Farben{"#FC0000"}, "RGB"},
        {"grau.png", "-size 8x8 xc:'rgb(19,19,19)' -colorspace Gray", Farben{"#101010"}, "Gray"},
        // Half red; a quarter green, a quarter blue (equal counts in text order).
        {"drei.png",
         "-size 64x64 xc:red -fill lime -draw 'rectangle 32,0 63,31' -fill blue -draw 'rectangle 32,32 "
         "63,63'",
         Farben{"#FC0000", "#0000FC", "#00FC00"}, "RGB"},
        {"cmyk.jpg", "-size 16x16 xc:cyan -colorspace CMYK", Farben{}, "CMYK"},
        // Every picture kind the image reader decodes has colours, not only PNG and JPEG.
        {"rot.tif", "-size 8x8 xc:red", Farben{"#FC0000"}, "RGB"},
        {"blau.bmp", "-size 8x8 xc:blue", Farben{"#0000FC"}, "RGB"},
    };
    for (const Fall& f : faelle) {
        const auto r = analyzer.analyze(bild(f.name, f.argumente));
        ASSERT_TRUE(r) << f.name;
        EXPECT_EQ(r->colorSpace, f.modell) << f.name;
        // CMYK pixels come back converted to RGB, so their colours are not exact.
        if (f.name != "cmyk.jpg") {
            EXPECT_EQ(r->dominantColors, f.farben) << f.name;
        }
        if (testwerkzeuge::programmVorhanden("file")) {
            EXPECT_EQ(
                testwerkzeuge::befehlsAusgabe("file -b --mime-type '" + (ordner / f.name).string() + "'"),
                r->format + "\n");
        }
    }
    // Ten colours, one sampled pixel each: five of them, in text order as the counts tie.
    platform::RGBAImage streifen{40, 1, {}};
    for (int x = 0; x < 40; ++x)
        for (const int b : {(9 - x / 4) * 20, 0, 0, 255})
            streifen.pixels.push_back(static_cast<uint8_t>(b));
    EXPECT_EQ(AssetAnalyzer::extractDominantColors(streifen, 5),
              (Farben{"#000000", "#140000", "#280000", "#3C0000", "#500000"}));
}

TEST_F(AssetAnalyzerTest, OtherFilesGiveSizeAndFormatOnly) {
    testing::vschreibe(ordner / "a.txt", "x");
    ASSERT_EQ(std::system(("cd '" + ordner.string() +
                           "' && python3 -c \"import zipfile; zipfile.ZipFile('p.zip', 'w').write('a.txt')\"")
                              .c_str()),
              0);
    const auto zip = analyzer.analyze(ordner / "p.zip");
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->format, "application/zip");
    if (testwerkzeuge::programmVorhanden("file")) {
        EXPECT_EQ(testwerkzeuge::befehlsAusgabe("file -b --mime-type '" + (ordner / "p.zip").string() + "'"),
                  zip->format + "\n");
    }
    EXPECT_FALSE(zip->width || zip->height || zip->colorSpace || zip->dominantColors);
    // No type known: the extension in capitals.
    testing::vschreibe(ordner / "daten.qqz", std::string("\x01\x02\x03\xfe\xff\x00\x07", 7));
    EXPECT_EQ(analyzer.analyze(ordner / "daten.qqz")->format, "QQZ");
    // Broken pictures are still pictures: no measures, no colours.
    testing::vschreibe(ordner / "scan.JPG", "not a picture");
    EXPECT_TRUE(AssetAnalyzer::isImageFile(ordner / "scan.JPG"));
    const auto kaputt = analyzer.analyze(ordner / "scan.JPG");
    ASSERT_TRUE(kaputt);
    EXPECT_EQ(kaputt->fileSize, 13);
    EXPECT_FALSE(kaputt->width || kaputt->dominantColors);
    EXPECT_FALSE(AssetAnalyzer::isImageFile(ordner / "a.txt"));
    EXPECT_FALSE(analyzer.analyze(ordner / "fehlt.png"));
    // A folder is measured by what the file system says of it.
    struct stat ordnerEintrag {};
    ASSERT_EQ(::stat(ordner.path.c_str(), &ordnerEintrag), 0);
    const auto mappe = analyzer.analyze(ordner.path);
    ASSERT_TRUE(mappe);
    EXPECT_EQ(mappe->fileSize, static_cast<int64_t>(ordnerEintrag.st_size));
    EXPECT_FALSE(mappe->width || mappe->dominantColors);
}

} // namespace
} // namespace kelvo::assets
