// Version previews: scaled down to 320 pixels and never up, named by the upper-case id, written whole;
// identify judges the files.
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "KelvoAssetKit/versions/VersionThumbnailStore.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

namespace version_thumbnail_store_tests {

using namespace kelvo;
using namespace kelvo::assets;
namespace fs = std::filesystem;

// Builds a flat opaque picture: resize fills every byte with zero, so only red and alpha are set
// and green and blue stay 0. A width or height of 0 gives an empty pixel buffer, which the last
// test uses.
platform::RGBAImage picture(uint32_t w, uint32_t h, uint8_t red = 200) {
    platform::RGBAImage p;
    p.width = w;
    p.height = h;
    p.pixels.resize(size_t{w} * h * 4);
    for (size_t i = 0; i < p.pixels.size(); i += 4) {
        p.pixels[i] = red;
        p.pixels[i + 3] = 255;
    }
    return p;
}

struct VersionThumbnailStoreTest : ::testing::Test {
    // The store takes its folder from the platform root, so the override keeps its files in the
    // test folder. TearDown clears it before the member folder is destroyed, so the root never
    // names a folder that is gone.
    void SetUp() override { platform::PlatformFolders::setOverrideRoot(folder.path); }
    void TearDown() override { platform::PlatformFolders::setOverrideRoot(std::nullopt); }
    assets::testing::TestFolder folder;
};

TEST_F(VersionThumbnailStoreTest, ScalesDownToTheLongerSideAndNeverUp) {
    struct Case {
        uint32_t w, h, expectedW, expectedH;
    };
    // The longer side is brought to 320 and the other follows: 1000x500 becomes 320 by 500 * 320 /
    // 1000 = 160. A picture at exactly 320 or below it keeps its size.
    for (const Case c : {Case{1000, 500, 320, 160}, Case{200, 100, 200, 100}, Case{320, 10, 320, 10},
                         Case{500, 1000, 160, 320}}) {
        const UUID id = UUID::generate();
        const auto path = VersionThumbnailStore::write(picture(c.w, c.h), id);
        ASSERT_TRUE(path);
        EXPECT_TRUE(path->ends_with(id.uuidString() + ".png"));
        const auto back = platform::ImageReader::decodeFile(*path);
        EXPECT_EQ(back.width, c.expectedW);
        EXPECT_EQ(back.height, c.expectedH);
        EXPECT_EQ(back.pixels[0], 200); // a flat picture stays flat when averaged
        if (kelvo::testwerkzeuge::programmVorhanden("identify")) {
            EXPECT_EQ(kelvo::testwerkzeuge::befehlsAusgabe("identify -format '%wx%h' " + *path),
                      std::to_string(c.expectedW) + "x" + std::to_string(c.expectedH));
        }
    }
}

TEST_F(VersionThumbnailStoreTest, AveragesAreasAndKeepsTransparencyOutOfTheColour) {
    // Two columns per target pixel: opaque red beside transparent green.
    platform::RGBAImage p = picture(640, 2, 255);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 1; x < 640; x += 2) {
            uint8_t* q = &p.pixels[(size_t{y} * 640 + x) * 4];
            q[0] = 0, q[1] = 255, q[3] = 0;
        }
    // 640x2 shrinks to 320x1, so four source pixels meet in each target pixel, two of them opaque
    // red. Alpha is (2 * 255 + 0) / 4 = 127.5, rounded to 128, while colour is weighted by alpha,
    // so the transparent green adds nothing.
    const auto out = VersionThumbnailStore::fitted(p);
    ASSERT_EQ(out.width, 320u);
    ASSERT_EQ(out.height, 1u);
    EXPECT_EQ(out.pixels[0], 255);
    EXPECT_EQ(out.pixels[1], 0);
    EXPECT_EQ(out.pixels[3], 128);
}

TEST_F(VersionThumbnailStoreTest, RewritesReplaceRemovalsAreQuietAndEmptyPicturesAreNotWritten) {
    const UUID id = UUID::generate();
    const auto url = VersionThumbnailStore::url(id);
    EXPECT_FALSE(fs::exists(url));
    EXPECT_TRUE(fs::is_directory(url.parent_path()));
    EXPECT_EQ(url.parent_path().filename(), "VersionThumbnails");
    ASSERT_TRUE(VersionThumbnailStore::write(picture(10, 10, 1), id));
    ASSERT_TRUE(VersionThumbnailStore::write(picture(10, 10, 9), id));
    EXPECT_EQ(platform::ImageReader::decodeFile(url).pixels[0], 9);
    // One entry after two writes means that the second replaced the first and that no temporary
    // file stayed beside it.
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(url.parent_path()))
        ++files;
    EXPECT_EQ(files, 1u);
    VersionThumbnailStore::remove(id);
    EXPECT_FALSE(fs::exists(url));
    // The file is already gone here; removing it again must not throw.
    VersionThumbnailStore::remove(id);
    EXPECT_FALSE(VersionThumbnailStore::write(picture(0, 10), id));
}

} // namespace version_thumbnail_store_tests
