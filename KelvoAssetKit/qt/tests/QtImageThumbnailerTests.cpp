// Image thumbnails through QImageReader: decoded at the bound with the orientation applied, TIFF through
// the installed plugins, nothing for files no reader knows.
#include "KelvoAssetKit/qt/QtImageThumbnailer.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <cstdlib>
#include <fstream>

using namespace kelvo;
using namespace kelvo::assets;
namespace fs = std::filesystem;

namespace {

// 400 × 200: red left half, blue right half.
QImage halves() {
    QImage image(400, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            image.setPixel(x, y, x < 200 ? qRgb(220, 0, 0) : qRgb(0, 0, 220));
    return image;
}

const uint8_t* at(const platform::RGBAImage& image, uint32_t x, uint32_t y) {
    return image.pixels.data() + (size_t{y} * image.width + x) * 4;
}

TEST(QtImageThumbnailer, JPEGComesOutUprightAtTheBound) {
    if (!testwerkzeuge::programmVorhanden("exiftool")) KELVO_WERKZEUG_FEHLT("exiftool missing");
    const testwerkzeuge::TempOrdner folder("kelvo-qt-thumbnails");
    const fs::path photo = folder / "sideways.jpg";
    ASSERT_TRUE(halves().save(QString::fromStdString(photo.string()), "JPEG", 90));
    ASSERT_EQ(
        std::system(("exiftool -q -overwrite_original -Orientation#=6 '" + photo.string() + "'").c_str()), 0);

    QtImageThumbnailer drawer;
    const auto image = drawer.draw(ThumbnailFileKind::image, photo, {80, 80}, 2, {});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 80u);
    EXPECT_EQ(image->height, 160u);
    EXPECT_GT(at(*image, 40, 10)[0], 180); // red on top: turned clockwise
    EXPECT_GT(at(*image, 40, 150)[2], 180);
}

TEST(QtImageThumbnailer, TIFFThroughThePluginsAndNothingForUnknownFiles) {
    const testwerkzeuge::TempOrdner folder("kelvo-qt-thumbnails");
    QtImageThumbnailer drawer;
    if (QImageReader::supportedImageFormats().contains("tiff")) {
        const fs::path scan = folder / "scan.tiff";
        ASSERT_TRUE(halves().save(QString::fromStdString(scan.string()), "TIFF"));
        const auto image = drawer.draw(ThumbnailFileKind::image, scan, {50, 50}, 1, {});
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 50u);
        EXPECT_EQ(image->height, 25u);
    } else if (testwerkzeuge::unterCI()) {
        FAIL() << "Qt's TIFF plugin is missing (qt6-image-formats-plugins)";
    }
    // Smaller pictures keep their size.
    const fs::path small = folder / "small.png";
    ASSERT_TRUE(halves().scaled(40, 20).save(QString::fromStdString(small.string()), "PNG"));
    EXPECT_EQ(drawer.draw(ThumbnailFileKind::image, small, {80, 80}, 2, {})->width, 40u);

    std::ofstream(folder / "fake.psd") << "8BPS but not really";
    EXPECT_FALSE(drawer.draw(ThumbnailFileKind::image, folder / "fake.psd", {80, 80}, 2, {}));
    EXPECT_FALSE(drawer.draw(ThumbnailFileKind::image, folder / "missing.png", {80, 80}, 2, {}));
}

} // namespace
