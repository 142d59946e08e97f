// Exif date texts of hand-built JPEG files: which tags are found, non-text values, and hostile input.
#include "KelvoPlatform/ImageMetadata.hpp"
#include "KelvoPlatform/ImageReader.hpp"
#include "KelvoPlatform/tests/ExifTestJPEG.hpp"

#include <gtest/gtest.h>

using kelvo::platform::ImageDateTexts;
using kelvo::testing::exifJPEG;
using kelvo::testing::exifTIFF;

namespace ImageMetadata = kelvo::platform::ImageMetadata;

TEST(ImageMetadataTest, ReadsTheThreeDateTexts) {
    const auto jpeg =
        exifJPEG(exifTIFF({{0x0132, 2, "2023:01:02 03:04:05"}},
                          {{0x9003, 2, "2024:03:15 10:20:30"}, {0x9004, 2, "2024:03:16 11:00:00"}}));
    // The test picture is a real JPEG, not only a metadata shell.
    const auto bild = kelvo::platform::ImageReader::decode(jpeg);
    EXPECT_EQ(bild.width, 8u);

    const auto texte = ImageMetadata::dateTexts(jpeg);
    ASSERT_TRUE(texte);
    EXPECT_EQ(texte->dateTimeOriginal, "2024:03:15 10:20:30");
    EXPECT_EQ(texte->dateTimeDigitized, "2024:03:16 11:00:00");
    EXPECT_EQ(texte->dateTime, "2023:01:02 03:04:05");
}

TEST(ImageMetadataTest, MissingAndNonTextValuesAreAbsent) {
    // Only the TIFF date; an Exif IFD whose original date is stored as UNDEFINED bytes.
    const auto nurTiff =
        ImageMetadata::dateTexts(exifJPEG(exifTIFF({{0x0132, 2, "2022:12:24 18:00:00"}}, {})));
    ASSERT_TRUE(nurTiff);
    EXPECT_EQ(nurTiff->dateTime, "2022:12:24 18:00:00");
    EXPECT_FALSE(nurTiff->dateTimeOriginal);

    const auto undefiniert = ImageMetadata::dateTexts(
        exifJPEG(exifTIFF({{0x010F, 2, "Hersteller"}}, {{0x9003, 7, "2024:03:15 10:20:30"}})));
    ASSERT_TRUE(undefiniert);
    EXPECT_FALSE(undefiniert->dateTimeOriginal);
    EXPECT_FALSE(undefiniert->dateTime);

    const auto ohneExif = ImageMetadata::dateTexts(exifJPEG(std::nullopt));
    ASSERT_TRUE(ohneExif);
    EXPECT_EQ(*ohneExif, ImageDateTexts{});
}

TEST(ImageMetadataTest, DataThatIsNoPictureGivesNothing) {
    EXPECT_FALSE(ImageMetadata::dateTexts(""));
    EXPECT_FALSE(ImageMetadata::dateTexts("kein Bild, nur Text"));
    EXPECT_FALSE(ImageMetadata::dateTexts(std::string(1000, '\0')));
}

TEST(ImageMetadataTest, DamagedExifNeverCrashes) {
    const auto jpeg =
        exifJPEG(exifTIFF({{0x0132, 2, "2023:01:02 03:04:05"}}, {{0x9003, 2, "2024:03:15 10:20:30"}}));
    // Every prefix and a few corrupted copies: any answer is fine, a crash or exception is not.
    for (std::size_t n = 0; n < jpeg.size(); n += 3)
        (void)ImageMetadata::dateTexts(jpeg.substr(0, n));
    for (std::size_t i = 4; i < 120 && i < jpeg.size(); ++i) {
        std::string kaputt = jpeg;
        kaputt[i] = static_cast<char>(0xFF);
        (void)ImageMetadata::dateTexts(kaputt);
    }
    SUCCEED();
}
