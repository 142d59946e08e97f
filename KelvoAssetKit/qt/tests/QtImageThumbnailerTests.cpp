// Image thumbnails through QImageReader: decoded at the bound with the orientation applied, every common
// kind (ImageMagick's TIFF, GIF, BMP and WebP, a written SVG) at its size, nothing for files no reader
// knows; and the kit's views hand this drawer to the standard thumbnail service.
#include "KelvoAssetKit/qt/AssetThumbnailCell/AssetThumbnailImage.hpp"
#include "KelvoAssetKit/qt/QtImageThumbnailer.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailStandardParts.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <sys/stat.h>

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
    // A named pipe without a writer must not hold the drawer.
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    EXPECT_FALSE(drawer.draw(ThumbnailFileKind::image, folder / "pipe.png", {80, 80}, 2, {}));
}

// 400 × 200 in SVG, the same halves.
constexpr const char* halvesSVG = "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='200'>"
                                  "<rect width='200' height='200' fill='#dc0000'/><rect x='200' width='200' "
                                  "height='200' fill='#0000dc'/></svg>";

TEST(QtImageThumbnailer, EveryCommonKindComesAtItsSize) {
    if (!testwerkzeuge::programmVorhanden("convert")) KELVO_WERKZEUG_FEHLT("ImageMagick missing");
    const testwerkzeuge::TempOrdner folder("kelvo-qt-thumbnails");
    const fs::path source = folder / "halves.png";
    ASSERT_TRUE(halves().save(QString::fromStdString(source.string()), "PNG"));
    std::ofstream(folder / "halves.svg") << halvesSVG;
    // A small vector picture is drawn at the bound, not scaled up from its own size.
    std::ofstream(folder / "small.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' "
           "viewBox='0 0 400 200'>"
        << std::string(halvesSVG).substr(std::string(halvesSVG).find("<rect"));
    for (const char* name : {"halves.tiff", "halves.gif", "halves.bmp", "halves.webp"})
        ASSERT_EQ(
            std::system(("convert '" + source.string() + "' '" + (folder / name).string() + "'").c_str()), 0)
            << name;

    QtImageThumbnailer drawer;
    for (const char* name :
         {"halves.tiff", "halves.gif", "halves.bmp", "halves.webp", "halves.svg", "small.svg"}) {
        EXPECT_EQ(ThumbnailFileKinds::kind(folder / name), ThumbnailFileKind::image) << name;
        const auto image = drawer.draw(ThumbnailFileKind::image, folder / name, {50, 50}, 2, {});
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width, 100u) << name;
        EXPECT_EQ(image->height, 50u) << name;
        EXPECT_GT(at(*image, 20, 25)[0], 180) << name;
        EXPECT_GT(at(*image, 80, 25)[2], 180) << name;
        EXPECT_LT(at(*image, 80, 25)[0], 60) << name;
    }
}

TEST(QtImageThumbnailer, TheKitsViewsHandItToTheStandardService) {
    const testwerkzeuge::TempOrdner folder("kelvo-qt-thumbnails");
    std::ofstream(folder / "plan.svg") << halvesSVG;
    ThumbnailCache cache(folder / "Thumbnails");
    ThumbnailService service(ThumbnailStandardParts::serviceParts(cache));
    // The service was made before any view: it follows the drawer plugged in later.
    AssetThumbnailImage view(UUID::generate(), 80, 8);
    const auto image = service.thumbnail(folder / "plan.svg", {50, 50}, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 100u);
    EXPECT_EQ(image->height, 50u);
}

} // namespace
