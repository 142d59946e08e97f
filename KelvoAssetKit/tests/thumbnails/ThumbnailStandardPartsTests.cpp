// The service with this system's parts: colour files, brushes and PDFs reach their preview renderers,
// unknown files give nothing, and clearing the file cache keeps the repository's folder.
#include "KelvoAssetKit/tests/thumbnails/ThumbnailTestSupport.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailStandardParts.hpp"
#include "testsupport/KelvoTestPDF.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::thumbnail_test;
namespace fs = std::filesystem;

namespace {

// The coordinates are not checked and must lie inside the image; the pointer to the four RGBA
// bytes holds as long as the image does. Widening y first keeps the product out of 32-bit
// arithmetic.
const uint8_t* pixelAt(const platform::RGBAImage& image, uint32_t x, uint32_t y) {
    return image.pixels.data() + (size_t{y} * image.width + x) * 4;
}

class ThumbnailStandardPartsTest : public ::testing::Test {
protected:
    // Replaces a file of the same name; the stream is closed before the path is returned, so the
    // service reads the whole content.
    fs::path write(const std::string& name, std::string_view content) {
        std::ofstream(folder / name, std::ios::binary) << content;
        return folder / name;
    }
    // The order of these three matters: the cache lies inside the folder and the service is built
    // from the cache, and members are initialised as declared.
    testwerkzeuge::TempOrdner folder{"kelvo-thumbnail-parts"};
    ThumbnailCache cache{folder / "Thumbnails"};
    ThumbnailService service{ThumbnailStandardParts::serviceParts(cache)};
};

TEST_F(ThumbnailStandardPartsTest, FilesReachTheirPreviewRenderers) {
    const auto grey = service.thumbnail(write("x.json", "{\"name\": \"keine Farbe\"}"), {80, 80}, 2);
    const auto red = service.thumbnail(write("y.json", "{\"primary\": \"#FF0000\"}"), {80, 80}, 2);
    ASSERT_TRUE(grey && red);
    ASSERT_EQ(grey->width, 160u);
    // Halfway across and near the top edge of the 160-pixel picture; the red file is sampled at
    // the same point, so the two can be compared.
    const uint8_t* g = pixelAt(*grey, 80, 10);
    // The system grey, a shade blue.
    EXPECT_NEAR(g[0], g[1], 8);
    EXPECT_NEAR(g[1], g[2], 8);
    EXPECT_GT(g[0], 60);
    EXPECT_LT(g[0], 220);
    EXPECT_GT(pixelAt(*red, 80, 10)[0], 220);
    EXPECT_LT(pixelAt(*red, 80, 10)[1], 30);

    // The content is no brush, yet a full 80 × 60 picture must come back: the name alone decides
    // here.
    const auto brush = service.thumbnail(write("X.ABR", "not read"), {40, 30}, 2);
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->width, 80u);
    EXPECT_EQ(brush->height, 60u);

    const auto page = service.thumbnail(write("a.pdf", testwerkzeuge::testPDF({{200, 200}})), {50, 50}, 2);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->width, 100u);
    // The right header with no pages behind it must end as no image, not as an exception.
    EXPECT_FALSE(service.thumbnail(write("b.pdf", "%PDF-1.4 nothing"), {50, 50}, 2));

    EXPECT_NO_THROW(EXPECT_FALSE(service.thumbnail(write("notes.xyz", "text"), {80, 80}, 2)));
    // A text file that only claims to be a video gives nothing, without an error.
    EXPECT_NO_THROW(EXPECT_FALSE(service.thumbnail(write("x.mp4", "just text"), {80, 80}, 2)));
}

TEST_F(ThumbnailStandardPartsTest, OnePixelSizeIsOneFileWhateverTheScale) {
    // Larger than the 200-pixel box, so both requests have to scale it down to the same size.
    const fs::path photo = write("p.png", platform::ImageReader::encodePNG(solidImage(400, 400)));
    const auto first = service.thumbnail(photo, {100, 100}, 2);
    const auto second = service.thumbnail(photo, {200, 200}, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->width, 200u);
    std::vector<fs::path> files;
    // Searches subfolders too, so a second file would be found wherever the cache had put it.
    for (const auto& e : fs::recursive_directory_iterator(cache.cacheDirectory()))
        if (e.is_regular_file()) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], cache.cachedImageURL(photo, {200, 200}));
    // Reads the stored file itself: 100 points at scale 2 must be on disk as 200 real pixels.
    EXPECT_EQ(platform::ImageReader::decodeFile(files[0]).width, 200u);
}

TEST_F(ThumbnailStandardPartsTest, ClearingTheCacheKeepsTheRepositorysFolder) {
    const fs::path swatch = write("c.css", "a { color: #00FF00 }");
    ASSERT_TRUE(service.thumbnail(swatch, {100, 100}, 2));
    // Shows that there is something to clear; without it the check after clearCache() could pass
    // on an empty cache.
    ASSERT_TRUE(cache.cachedImageURL(swatch, {200, 200}));
    const fs::path own = cache.cacheDirectory() / "Assets" / "AB" / "AB_160x160.jpg";
    fs::create_directories(own.parent_path());
    // Not a picture, and never stored through this cache: it has to survive because of where it
    // lies.
    std::ofstream(own) << "x";

    service.clearCache();

    EXPECT_FALSE(cache.cachedImageURL(swatch, {200, 200}));
    EXPECT_TRUE(fs::exists(own));
}

} // namespace
