// PNG/JPEG decoding to RGBA (also reduced), PNG and JPEG encoding, and refusal of damaged and oversized
// pictures.
#include "KelvoPlatform/ImageReader.hpp"

#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <unistd.h>

using namespace kelvo::platform;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, which decode then refuses as an unknown
// format.
std::string fixture(const std::string& name) {
    std::ifstream in(fs::path(KELVO_FIXTURES_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rows are packed without padding, four bytes a pixel: (2, 3) in a picture 16 wide starts at (3 ×
// 16 + 2) × 4 = 200. Nothing checks the range, so tests settle the size first.
std::array<int, 4> pixel(const RGBAImage& image, uint32_t x, uint32_t y) {
    const auto* p = image.pixels.data() + (size_t{y} * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void expectNear(std::array<int, 4> actual, std::array<int, 4> expected, int tolerance) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

// Each channel follows its own formula, so swapped channels, rows or columns show up in a
// comparison. At the sizes used here no value wraps: x = 12 gives red 204 and alpha 219, y = 8
// gives green 232.
RGBAImage gradient(uint32_t width, uint32_t height) {
    RGBAImage image{width, height, {}};
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            image.pixels.insert(image.pixels.end(),
                                {static_cast<uint8_t>(x * 17), static_cast<uint8_t>(y * 29),
                                 static_cast<uint8_t>((x + y) * 7), static_cast<uint8_t>(255 - x * 3)});
    return image;
}

// The value returned after a decode that did not throw is one no test here expects, and the
// failure is already recorded by then.
ImageReaderError::Kind errorKind(std::string_view bytes, uint64_t maxPixels = ImageReader::defaultMaxPixels) {
    try {
        ImageReader::decode(bytes, maxPixels);
    } catch (const ImageReaderError& e) {
        return e.kind;
    }
    ADD_FAILURE() << "decoded without error";
    return ImageReaderError::Kind::encodeFailed;
}

} // namespace

TEST(ImageReader, JPEGVariantsDecodeToRGBA) {
    struct Case {
        const char* file;
        std::array<int, 4> left, right;
    };
    // The CMYK picture must come out in the same colours as the RGB ones, and a grey value must be
    // repeated in all three colour channels. Alpha is 255 throughout, as JPEG carries none.
    const Case cases[] = {
        {"imagereader-rgb.jpg", {220, 30, 40, 255}, {20, 60, 200, 255}},
        {"imagereader-progressive.jpg", {220, 30, 40, 255}, {20, 60, 200, 255}},
        {"imagereader-cmyk.jpg", {220, 30, 40, 255}, {20, 60, 200, 255}},
        {"imagereader-gray.jpg", {88, 88, 88, 255}, {59, 59, 59, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto image = ImageReader::decode(fixture(c.file));
        ASSERT_EQ(image.width, 16u);
        ASSERT_EQ(image.height, 8u);
        ASSERT_EQ(image.pixels.size(), 16u * 8u * 4u);
        // JPEG is lossy, hence the tolerance. The two points lie near the left and right edges,
        // away from the middle where the colours could mix.
        expectNear(pixel(image, 2, 3), c.left, 6);
        expectNear(pixel(image, 13, 4), c.right, 6);
    }
}

TEST(ImageReader, PNGPaletteTransparencyAndSixteenBitGrey) {
    const auto palette = ImageReader::decode(fixture("imagereader-palette.png"));
    ASSERT_EQ(palette.width, 3u);
    ASSERT_EQ(palette.height, 2u);
    EXPECT_EQ(pixel(palette, 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    // The colour stays at full strength beside alpha 128, so the pixels are not premultiplied. The
    // next pixel keeps its blue even at alpha 0.
    EXPECT_EQ(pixel(palette, 1, 0), (std::array<int, 4>{0, 255, 0, 128}));
    EXPECT_EQ(pixel(palette, 2, 0), (std::array<int, 4>{0, 0, 255, 0}));
    EXPECT_EQ(pixel(palette, 0, 1), (std::array<int, 4>{0, 0, 255, 0}));

    const auto grey = ImageReader::decode(fixture("imagereader-gray16.png"));
    ASSERT_EQ(grey.width, 2u);
    // Sixteen-bit samples are reduced to eight bits, and the single grey channel is spread to RGB
    // with opaque alpha.
    EXPECT_EQ(pixel(grey, 0, 0), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(grey, 1, 0), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST(ImageReader, EncodedPNGRoundTripsExactly) {
    const auto image = gradient(13, 7);
    const auto png = ImageReader::encodePNG(image);
    EXPECT_EQ(ImageReader::detectFormat(png), ImageReader::Format::png);
    EXPECT_EQ(ImageReader::decode(png), image);
}

// A round trip through our own decoder would miss an error that encoder and decoder share, so an
// independent reader checks the file as well.
TEST(ImageReader, EncodedPNGReadsTheSameInPillow) {
    if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0)
        KELVO_WERKZEUG_FEHLT("Pillow not installed");
    const auto image = gradient(5, 4);
    const kelvo::testwerkzeuge::TempOrdner dir("kelvo-imagereader");
    std::ofstream(dir / "out.png", std::ios::binary) << ImageReader::encodePNG(image);
    // Pillow writes its rows top to bottom without padding, the layout of image.pixels, so the 5 ×
    // 4 × 4 = 80 bytes compare directly. A wrong mode trips the assertion in Python and makes the
    // exit status non-zero.
    const std::string command = "/usr/bin/python3 -c \"import sys; from PIL import Image; "
                                "im = Image.open(sys.argv[1]); assert im.mode == 'RGBA', im.mode; "
                                "sys.stdout.buffer.write(im.tobytes())\" " +
                                (dir / "out.png").string() + " > " + (dir / "raw").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dir / "raw", std::ios::binary);
    const std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(std::vector<uint8_t>(raw.begin(), raw.end()), image.pixels);
}

TEST(ImageReader, EncodedJPEGIsLaidOverWhiteAndReadByPillowAsRGB420) {
    // Left half opaque red, right half fully transparent (any colour underneath).
    RGBAImage image{32, 16, {}};
    // The transparent half has the same red underneath, so an encoder that merely dropped alpha
    // would give red there instead of white. The halves meet at x = 16, the edge of a 16 × 16
    // block unit in 4:2:0, so neither colour is averaged into the other.
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 32; ++x)
            image.pixels.insert(image.pixels.end(), {200, 30, 30, static_cast<uint8_t>(x < 16 ? 255 : 0)});
    const auto jpeg = ImageReader::encodeJPEG(image);
    ASSERT_EQ(ImageReader::detectFormat(jpeg), ImageReader::Format::jpeg);
    const auto back = ImageReader::decode(jpeg);
    ASSERT_EQ(back.width, 32u);
    ASSERT_EQ(back.height, 16u);
    expectNear(pixel(back, 4, 8), {200, 30, 30, 255}, 12);
    expectNear(pixel(back, 28, 8), {255, 255, 255, 255}, 6);
    EXPECT_THROW(ImageReader::encodeJPEG(RGBAImage{}), ImageReaderError);
    // A 2 × 2 picture needs 16 bytes. One byte short must be refused, or the encoder would read
    // past the end of the buffer.
    EXPECT_THROW(ImageReader::encodeJPEG(RGBAImage{2, 2, std::vector<uint8_t>(15)}), ImageReaderError);

    if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0)
        KELVO_WERKZEUG_FEHLT("Pillow not installed");
    const kelvo::testwerkzeuge::TempOrdner dir("kelvo-imagereader");
    std::ofstream(dir / "out.jpg", std::ios::binary) << ImageReader::encodeJPEG(gradient(9, 9), 85);
    const std::string command = "/usr/bin/python3 -c \"import sys; from PIL import Image, JpegImagePlugin; "
                                "im = Image.open(sys.argv[1]); print(im.format, im.mode, im.size, "
                                "JpegImagePlugin.get_sampling(im))\" " +
                                (dir / "out.jpg").string();
    // Pillow reports 4:2:0 as 2. Nine is no multiple of the 16-pixel unit, so this also shows that
    // the padding does not leak into the stated size.
    EXPECT_EQ(kelvo::testwerkzeuge::befehlsAusgabe(command), "JPEG RGB (9, 9) 2\n");
}

TEST(ImageReader, ReducedJPEGDecodeKeepsTheLongSideAtLeastAsAsked) {
    RGBAImage big{400, 200, std::vector<uint8_t>(400 * 200 * 4, 128)};
    const auto jpeg = ImageReader::encodeJPEG(big);
    struct Case {
        uint32_t minLongSide;
        uint32_t width, height;
    };
    // The picture can shrink to a half, a quarter or an eighth, and the smallest result that still
    // reaches the wanted long side is taken. For 50, 400 / 8 is just enough; for 51 it is too
    // small, so the quarter with 100 is used. Zero means no reduction, and 1000 does not enlarge.
    for (const Case c : {Case{0, 400, 200}, Case{50, 50, 25}, Case{51, 100, 50}, Case{100, 100, 50},
                         Case{101, 200, 100}, Case{201, 400, 200}, Case{1000, 400, 200}}) {
        const auto image = ImageReader::decodeReduced(jpeg, c.minLongSide);
        EXPECT_EQ(image.width, c.width) << c.minLongSide;
        EXPECT_EQ(image.height, c.height) << c.minLongSide;
        EXPECT_EQ(image.pixels.size(), size_t{image.width} * image.height * 4);
    }
    // PNG has no reduced decode.
    EXPECT_EQ(ImageReader::decodeReduced(ImageReader::encodePNG(gradient(8, 4)), 2).width, 8u);
}

TEST(ImageReader, RefusesDamagedForeignAndEmptyInput) {
    const auto png = ImageReader::encodePNG(gradient(8, 8));
    const auto jpeg = fixture("imagereader-rgb.jpg");
    using K = ImageReaderError::Kind;
    EXPECT_EQ(errorKind(""), K::unknownFormat);
    EXPECT_EQ(errorKind("GIF89a......"), K::unknownFormat);
    // From here on the signature is intact and the rest is missing or wrong, which must be
    // reported as corrupt and not as an unknown format. The shortest cuts leave the 8-byte PNG
    // signature or the first 3 bytes of a JPEG.
    EXPECT_EQ(errorKind(png.substr(0, png.size() / 2)), K::corrupt);
    EXPECT_EQ(errorKind(png.substr(0, 8)), K::corrupt);
    EXPECT_EQ(errorKind(jpeg.substr(0, jpeg.size() / 2)), K::corrupt);
    EXPECT_EQ(errorKind(jpeg.substr(0, 3)), K::corrupt);
    std::string flipped = png;
    // Chunk data follows the four letters of the type directly. The exclusive or below changes the
    // byte whatever value the encoder put there.
    const size_t idatData = flipped.find("IDAT") + 4;
    flipped[idatData + 3] = static_cast<char>(flipped[idatData + 3] ^ 0x55); // the CRC no longer matches
    EXPECT_EQ(errorKind(flipped), K::corrupt);

    EXPECT_THROW(ImageReader::encodePNG(RGBAImage{}), ImageReaderError);
    EXPECT_THROW(ImageReader::encodePNG(RGBAImage{2, 2, std::vector<uint8_t>(15)}), ImageReaderError);
    EXPECT_THROW(ImageReader::decodeFile("/nonexistent/picture.png"), ImageReaderError);
}

TEST(ImageReader, PixelCapRefusesBeforeDecoding) {
    using K = ImageReaderError::Kind;
    const auto png = ImageReader::encodePNG(gradient(8, 8));
    // The cap is inclusive: 8 × 8 = 64 pixels fail at 63 and pass at 64. The JPEG has 16 × 8 = 128
    // and fails at 127.
    EXPECT_EQ(errorKind(png, 63), K::tooLarge);
    EXPECT_EQ(ImageReader::decode(png, 64).width, 8u);
    EXPECT_EQ(errorKind(fixture("imagereader-rgb.jpg"), 127), K::tooLarge);

    // A header claiming 60000 × 60000 with almost no data behind it is refused by size, not by running out
    // of memory.
    std::string bomb = png;
    // 60000 is 0xEA60, stored big-endian. Width begins at byte 16, after the 8-byte signature, the
    // chunk length and the chunk type; height follows at byte 20.
    const uint8_t big[] = {0, 0, 0xEA, 0x60};
    for (int i = 0; i < 4; ++i) {
        bomb[16 + i] = static_cast<char>(big[i]);
        bomb[20 + i] = static_cast<char>(big[i]);
    }
    // IHDR's CRC covers type and data (bytes 12..28); recompute it so only the size is in question.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < 29; ++i) {
        crc ^= static_cast<uint8_t>(bomb[i]);
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is mixed in only when that bit was set.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    // The checksum follows the 13 data bytes, at 16 + 13 = 29, with its highest byte first.
    for (int i = 0; i < 4; ++i)
        bomb[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    EXPECT_EQ(errorKind(bomb), K::tooLarge);
}

TEST(ImageReader, MutatedInputEitherDecodesOrFailsCleanly) {
    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    std::mt19937 random(7);
    for (const char* file : {"imagereader-rgb.jpg", "imagereader-progressive.jpg", "imagereader-cmyk.jpg",
                             "imagereader-palette.png", "imagereader-gray16.png"}) {
        const auto original = fixture(file);
        for (int round = 0; round < 300; ++round) {
            auto bytes = original;
            const int flips = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < flips; ++i) {
                // Keep the signature so the decoders, not the format check, meet the damage.
                const size_t at = 3 + random() % (bytes.size() - 3);
                bytes[at] = static_cast<char>(random());
            }
            // Every fifth round also cuts the file short, to at least the 3 signature bytes and
            // always below its full length.
            if (round % 5 == 0) bytes.resize(3 + random() % (bytes.size() - 3));
            try {
                // The low cap of 65536 pixels keeps a damaged header from demanding a large
                // buffer, while the undamaged fixtures fit. A refusal for size counts as clean; an
                // exception of another type is not caught and fails the test.
                const auto image = ImageReader::decode(bytes, 1 << 16);
                EXPECT_EQ(image.pixels.size(), size_t{image.width} * image.height * 4);
            } catch (const ImageReaderError&) {
            }
        }
    }
}
