/*
 * Writes small input files into a temporary folder, renders them and checks parsed values, single
 * pixels and pixel counts against worked-out expectations. Sizes are given in points and
 * multiplied by a scale, so 64 points at scale 2 are sampled as 128 pixels. The renderers answer
 * with an optional image, which a test asserts to be there before it reads pixels from it. The
 * fixture's helpers make the ZIP and sound inputs; other inputs are plain bytes written on the
 * spot. Tests that need Python or the DejaVu fonts look for them first and report through
 * KELVO_WERKZEUG_FEHLT.
 */
#include "KelvoAssetKit/thumbnails/ArchiveThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/AudioWaveformRenderer.hpp"
#include "KelvoAssetKit/thumbnails/BrushThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/ColorThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/FontThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/Model3DThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/PDFThumbnailRenderer.hpp"

#include "KelvoAssetKit/tests/thumbnails/VorschauProbe.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestPDF.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <thread>

namespace kelvo::assets {
namespace {

namespace fs = std::filesystem;
using testing::andersAls;
using testing::vnahe;
using testing::vpixel;

// GoogleTest builds a new fixture for each test, so files made by one test are not found through
// the fixture of another.
struct PreviewRendererTest : ::testing::Test {
    testwerkzeuge::TempOrdner ordner{"PreviewRendererTest"};

    // An archive written by Python's zipfile with empty entries of these names.
    fs::path zip(const std::vector<std::string>& namen) {
        // The name is fixed and the archive is opened with mode 'w', so a second call in the same
        // test replaces the first archive. Read what is needed from one before making the next.
        const fs::path datei = ordner / "paket.zip";
        std::string liste;
        // The names a and b become 'a','b', and Python accepts the trailing comma inside the list.
        // A name must not contain a quote, since nothing here escapes it.
        for (const auto& n : namen)
            liste += "'" + n + "',";
        // The shell sees one double-quoted argument and Python sees single-quoted strings within
        // it. That is why neither the path nor a name may hold characters special to either of
        // them.
        const std::string befehl = "python3 -c \"import zipfile; z = zipfile.ZipFile('" + datei.string() +
                                   "', 'w'); [z.writestr(n, 'x') for n in [" + liste + "]]; z.close()\"";
        EXPECT_EQ(std::system(befehl.c_str()), 0);
        return datei;
    }

    // A mono 16-bit WAV (or another format) of these samples, written with libsndfile.
    fs::path wav(const std::vector<float>& samples, const std::string& name = "ton.wav", int kanaele = 1,
                 int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
        const fs::path datei = ordner / name;
        // For writing, libsndfile takes the sample rate, channel count and format from this
        // struct; the rest stays zero.
        SF_INFO info{};
        info.samplerate = 48000;
        info.channels = kanaele;
        info.format = format;
        SNDFILE* f = sf_open(datei.c_str(), SFM_WRITE, &info);
        EXPECT_NE(f, nullptr);
        // The call counts frames, not samples: 9600 interleaved stereo floats are 4800 frames.
        // Passing the sample count would read past the end of the vector.
        sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size() / kanaele));
        // Closing completes the file, so it has to happen before the path is handed to a renderer.
        sf_close(f);
        return datei;
    }
};

TEST_F(PreviewRendererTest, ArchivesListTheirSortedTopLevelNames) {
    if (!testwerkzeuge::programmVorhanden("python3")) KELVO_WERKZEUG_FEHLT("python3 is not installed");
    const fs::path datei = zip({"docs/a.txt", "docs/b.txt", "readme.md"});
    // Both files under docs/ reduce to the same first component, so "docs" is expected once.
    EXPECT_EQ(ArchiveThumbnailRenderer::zipEntries(datei), (std::vector<std::string>{"docs", "readme.md"}));
    const auto bild = ArchiveThumbnailRenderer::thumbnail(datei, {256, 256}, 1);
    ASSERT_TRUE(bild);
    EXPECT_EQ(bild->width, 256u);
    testing::zurAnsicht(*bild, "archiv");
    // Twelve names, and one starting with "/" (an empty first component): the first eight sorted.
    const fs::path viele = zip({"l/x", "k", "j", "i", "h", "g", "f", "e", "d", "c", "b", "a", "/abs"});
    // "l/x" reduces to "l" and "/abs" to the empty string, which sorts before every letter. The
    // empty name and a to g fill the eight places, and h to l fall off the end.
    EXPECT_EQ(ArchiveThumbnailRenderer::zipEntries(viele),
              (std::vector<std::string>{"", "a", "b", "c", "d", "e", "f", "g"}));
}

TEST_F(PreviewRendererTest, ANonArchiveShowsItsNameAndArchiv) {
    testing::vschreibe(ordner / "kaputt.zip", "not a zip");
    // An unreadable archive gives an empty list rather than an error, and the renderer still draws
    // a picture for it.
    EXPECT_TRUE(ArchiveThumbnailRenderer::zipEntries(ordner / "kaputt.zip").empty());
    const auto bild = ArchiveThumbnailRenderer::thumbnail(ordner / "kaputt.zip", {128, 128}, 2);
    ASSERT_TRUE(bild);
    EXPECT_EQ(bild->width, 256u);
    // Title in its band (8..24 pt from the top), "Archiv" 22 + 14 pt below the band's bottom edge.
    const auto band = [&](int oben, int unten) {
        // Counts the ink in rows given in points. The factor 2 is the scale, so band(8, 24) looks
        // at pixel rows 16 to 47, and a pixel counts when it is not close to white.
        int n = 0;
        for (int y = oben * 2; y < unten * 2; ++y)
            for (int x = 0; x < 256; ++x)
                n += !vnahe(vpixel(*bild, x, y), 255, 255, 255, 40);
        return n;
    };
    EXPECT_GT(band(8, 24), 0);
    // The blank strips matter as much as the inked ones: rows 24 to 30 keep title and label apart,
    // and an empty rest below 44 shows that no list of entries was drawn.
    EXPECT_EQ(band(24, 30), 0);
    EXPECT_GT(band(30, 44), 0);
    EXPECT_EQ(band(44, 128), 0);
    testing::zurAnsicht(*bild, "archiv-keins");
}

TEST_F(PreviewRendererTest, ColourFilesGiveTheirFirstColour) {
    // One file and the colour expected from it; nullopt means that the parser must find none. The
    // extension in the name is part of the case, because it decides which notations count.
    struct Fall {
        std::string name, inhalt;
        std::optional<std::array<double, 3>> farbe;
    };
    // In the rgb rows the three numbers share one scale: rgb(1, 2, 3) expects 1/255 for the 1, yet
    // RGB(1, 0.5, 0) expects full red. In the JSON rows each component is judged alone, so 128
    // becomes 128/255 while the 1 beside it stays 1. A hex colour wins over an rgb one that stands
    // earlier, the bracket form counts in .json but not in .txt, "#12345g" falls back to its first
    // three digits, and bytes that are not UTF-8 spoil the whole file.
    const std::vector<Fall> faelle{
        {"a.txt", "rgb(255, 128, 0)", {{1, 128 / 255.0, 0}}},
        {"b.txt", "RGB(1, 0.5, 0)", {{1, 0.5, 0}}},
        {"c.json", "[255, 0.5, 0]", {{1, 0.5, 0}}},
        {"d.clr", "{\"r\": 0.25, \"g\": 128, \"b\": 1}", {{0.25, 128 / 255.0, 1}}},
        {"e.txt", "rgb(255,0,0) then #00ff00", {{0, 1, 0}}},
        {"f.txt", "  #abc\n", {{0xaa / 255.0, 0xbb / 255.0, 0xcc / 255.0}}},
        {"g.txt", "rgba(10,20,30,0.5)", {{10 / 255.0, 20 / 255.0, 30 / 255.0}}},
        {"h.txt", "[255, 0, 0]", std::nullopt},
        {"i.txt", "rgb(1.2.3, 0, 0)", std::nullopt},
        {"j.json", "[1, 2]", std::nullopt},
        {"k.txt", std::string("\xff\xfe#ffffff", 9), std::nullopt},
        {"l.txt", "rgbrgb ( 1 , 2 ,\n3 )", {{1 / 255.0, 2 / 255.0, 3 / 255.0}}},
        {"m.txt", "rgb(1,2,3,4,5) RGBA(0, 0, 1, 1)", {{0, 0, 1}}},
        {"n.txt", "#12345g", {{0x11 / 255.0, 0x22 / 255.0, 0x33 / 255.0}}},
        // No-break and em spaces are white space to the pattern; a vertical tab is not.
        {"q.txt",
         "rgb(\xc2\xa0"
         "255,\xe2\x80\x83"
         "0, 0)",
         {{1, 0, 0}}},
        {"r.txt", "rgb(\v1, 0, 0)", std::nullopt},
        // A long run of digits once overflowed the matcher's stack.
        {"o.txt", "rgb(" + std::string(size_t(1) << 20, '1'), std::nullopt},
        // However large the file, its colour is found.
        {"p.txt", std::string(size_t(5) << 20, ' ') + "#00ff00", {{0, 1, 0}}},
    };
    for (const Fall& f : faelle) {
        testing::vschreibe(ordner / f.name, f.inhalt);
        const auto farbe = ColorThumbnailRenderer::parseColor(ordner / f.name);
        // A mismatch ends the test here, because the lines below dereference both optionals. The
        // file name in the message tells which row failed.
        ASSERT_EQ(farbe.has_value(), f.farbe.has_value()) << f.name;
        // Past the assertion both sides agree, so an empty result means that none was expected and
        // there is nothing to compare.
        if (!farbe) continue;
        EXPECT_NEAR(farbe->red, (*f.farbe)[0], 1e-9) << f.name;
        EXPECT_NEAR(farbe->green, (*f.farbe)[1], 1e-9) << f.name;
        EXPECT_NEAR(farbe->blue, (*f.farbe)[2], 1e-9) << f.name;
        // Alpha is expected to be 1 in every row with a colour, also for rgba(10,20,30,0.5): the
        // fourth number is accepted but not used.
        EXPECT_EQ(farbe->alpha, 1) << f.name;
    }
    // Four digits are no accepted length, whereas hash signs around six digits are ignored on
    // either side.
    EXPECT_FALSE(ColorThumbnailRenderer::nsColor("#abcd"));
    EXPECT_TRUE(ColorThumbnailRenderer::nsColor("##123456#"));
}

TEST_F(PreviewRendererTest, TheSwatchIsTheColourWithTheNameOrGreyWithout) {
    testing::vschreibe(ordner / "orange.txt", "rgb(255, 128, 0)");
    const auto bild = ColorThumbnailRenderer::thumbnail(ordner / "orange.txt", {64, 64}, 2);
    ASSERT_TRUE(bild);
    // The image is 128 pixels wide, so this is the middle column at a height well above the name.
    EXPECT_TRUE(vnahe(vpixel(*bild, 64, 30), 255, 128, 0, 1));
    // The name sits in the lower band: white letters edged in black.
    int hell = 0;
    // Pixel rows 100 to 123 are points 50 to 61. The orange swatch has no blue and cannot pass for
    // white, so a single near-white pixel is enough to prove lettering.
    for (int y = 100; y < 124; ++y)
        for (int x = 8; x < 120; ++x)
            hell += vnahe(vpixel(*bild, x, y), 255, 255, 255, 30);
    EXPECT_GT(hell, 0);
    testing::zurAnsicht(*bild, "farbe");
    // The file has content, but the bracket form is not read from a .txt, so no colour is found.
    // The picture is then a grey swatch instead of no picture.
    testing::vschreibe(ordner / "leer.txt", "[1, 0, 0]");
    const auto grau = ColorThumbnailRenderer::thumbnail(ordner / "leer.txt", {64, 64}, 1);
    ASSERT_TRUE(grau);
    EXPECT_TRUE(vnahe(vpixel(*grau, 32, 10), 142, 142, 147, 1));
}

TEST_F(PreviewRendererTest, FontsDrawAaInTheirOwnFaceAndNonFontsNothing) {
    const fs::path sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const fs::path serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    // Both faces are needed: the comparison below has no meaning with one of them.
    if (!fs::exists(sans) || !fs::exists(serif)) KELVO_WERKZEUG_FEHLT("fonts-dejavu-core is not installed");
    const auto a = FontThumbnailRenderer::thumbnail(sans, {64, 64}, 2);
    const auto b = FontThumbnailRenderer::thumbnail(serif, {64, 64}, 2);
    ASSERT_TRUE(a && b);
    EXPECT_GT(andersAls(*a, 255, 255, 255), 200);
    EXPECT_GT(andersAls(*b, 255, 255, 255), 200);
    // If the renderer fell back to one default face for both files, the two pictures would be
    // equal.
    EXPECT_NE(a->pixels, b->pixels);
    // The letters sit in the middle: the edges stay background.
    for (int i = 0; i < 128; ++i) {
        // Samples one row near the top and one column near the left edge; a glyph drawn too large
        // or off centre would cross them.
        EXPECT_TRUE(vnahe(vpixel(*a, i, 2), 255, 255, 255));
        EXPECT_TRUE(vnahe(vpixel(*a, 2, i), 255, 255, 255));
    }
    testing::zurAnsicht(*a, "schrift-sans");
    testing::zurAnsicht(*b, "schrift-serif");
    testing::vschreibe(ordner / "keine.ttf", "no font at all");
    // Unlike the colour and archive renderers, this one gives no picture for content it cannot
    // read, nor for a file that is not there.
    EXPECT_FALSE(FontThumbnailRenderer::thumbnail(ordner / "keine.ttf", {64, 64}, 2));
    EXPECT_FALSE(FontThumbnailRenderer::thumbnail(ordner / "fehlt.ttf", {64, 64}, 2));
}

TEST_F(PreviewRendererTest, PDFPagesFitTheTargetCentred) {
    // Each page has a red 50-point square in its lower left corner.
    testing::vschreibe(ordner / "quadrat.pdf", testwerkzeuge::testPDF({{100, 100}}));
    const auto quadrat = PDFThumbnailRenderer::thumbnail(ordner / "quadrat.pdf", {64, 64}, 1);
    ASSERT_TRUE(quadrat);
    // 100 points shrink to 64 pixels, so the 50-point square covers 32. PDF counts from the bottom
    // and the image from the top, which puts the square in columns 0 to 31 and rows 32 to 63. The
    // samples at (30, 33) and (34, 30) lie just inside and just outside its inner corner.
    EXPECT_TRUE(vnahe(vpixel(*quadrat, 1, 62), 255, 0, 0, 30));
    EXPECT_TRUE(vnahe(vpixel(*quadrat, 30, 33), 255, 0, 0, 30));
    EXPECT_TRUE(vnahe(vpixel(*quadrat, 34, 30), 255, 255, 255, 30));
    EXPECT_TRUE(vnahe(vpixel(*quadrat, 62, 1), 255, 255, 255, 30));
    testing::zurAnsicht(*quadrat, "pdf-quadrat");
    // A wide page in a square target: full width, centred vertically (rows 16 to 47).
    testing::vschreibe(ordner / "breit.pdf", testwerkzeuge::testPDF({{200, 100}}));
    const auto breit = PDFThumbnailRenderer::thumbnail(ordner / "breit.pdf", {64, 64}, 1);
    ASSERT_TRUE(breit);
    // The scale is 64 / 200 = 0.32, so the red square is 16 pixels wide and covers columns 0 to 15
    // and rows 32 to 47. The next two samples lie above it and to its right, still on the page.
    EXPECT_TRUE(vnahe(vpixel(*breit, 1, 46), 255, 0, 0, 30));
    EXPECT_TRUE(vnahe(vpixel(*breit, 1, 30), 255, 255, 255, 30));
    EXPECT_TRUE(vnahe(vpixel(*breit, 20, 46), 255, 255, 255, 30));
    testing::vschreibe(ordner / "kein.pdf", "%PDF-nonsense");
    EXPECT_FALSE(PDFThumbnailRenderer::thumbnail(ordner / "kein.pdf", {64, 64}, 1));

    // The file is opened in place, whatever its size: a PDF of more than 1 GiB, its bulk the hole of an
    // unused stream before the cross-reference table, shows its page as the small one does.
    const std::string klein = testwerkzeuge::testPDF({{100, 100}});
    // The newline in front keeps the search from matching the end of "startxref"; adding 1 steps
    // over it, to the first letter of the table's keyword.
    const size_t xref = klein.find("\nxref\n") + 1;
    const size_t luecke = (size_t{1} << 30) + 1;
    const std::string kopf =
        klein.substr(0, xref) + "5 0 obj\n<< /Length " + std::to_string(luecke) + " >>\nstream\n";
    std::string schluss = "\nendstream\nendobj\n";
    // Must be computed before the old tail is appended to schluss, since the table starts right
    // after "endobj". The offsets inside the table stay valid, because the new object is inserted
    // behind everything they point at.
    const size_t neueXref = kopf.size() + luecke + schluss.size();
    schluss += klein.substr(xref);
    // "startxref\n" is ten characters long, so this is the first digit of the old offset. The
    // number up to the next line break is swapped for the new one, which has more digits.
    const size_t startxref = schluss.find("startxref\n") + 10;
    schluss.replace(startxref, schluss.find('\n', startxref) - startxref, std::to_string(neueXref));
    {
        // The inner block closes the stream, so all bytes are in the file before its size is read
        // and the page is rendered.
        std::ofstream out(ordner / "gross.pdf", std::ios::binary);
        out.write(kopf.data(), static_cast<std::streamsize>(kopf.size()));
        // Seeking past the end and writing there leaves a gap that reads as zeros. File systems
        // with sparse files store no blocks for it, so the test need not write a gigabyte.
        out.seekp(static_cast<std::streamoff>(kopf.size() + luecke));
        out.write(schluss.data(), static_cast<std::streamsize>(schluss.size()));
    }
    ASSERT_GT(fs::file_size(ordner / "gross.pdf"), std::uintmax_t{1} << 30);
    const auto gross = PDFThumbnailRenderer::thumbnail(ordner / "gross.pdf", {64, 64}, 1);
    ASSERT_TRUE(gross);
    // Compared pixel for pixel with the small file's picture, as the page itself is the same.
    EXPECT_EQ(gross->pixels, quadrat->pixels);
}

TEST_F(PreviewRendererTest, TheWaveformFollowsTheLoudnessOfTheFirstChannel) {
    // Left channel a square wave of ±0.2 (RMS 0.2, drawn at half height), right channel full scale.
    std::vector<float> stereo;
    // Alternating between plus and minus 0.2 gives an RMS of 0.2 in any slice. If the constant 1.0
    // on the right were mixed in, the levels below would be far off.
    for (int i = 0; i < 4800; ++i) {
        stereo.push_back(i % 2 ? 0.2f : -0.2f);
        stereo.push_back(1.0f);
    }
    const fs::path laut = wav(stereo, "laut.wav", 2);
    const auto pegel = AudioWaveformRenderer::columnLevels(laut, 10);
    ASSERT_TRUE(pegel);
    for (const float p : *pegel)
        EXPECT_NEAR(p, 0.2f, 1e-3f);
    const auto bild = AudioWaveformRenderer::thumbnail(laut, {100, 100}, 1);
    ASSERT_TRUE(bild);
    // Bar height 0.5 × 100 × 0.9 = 45, centred: rows 27.5 to 72.5.
    EXPECT_TRUE(vnahe(vpixel(*bild, 50, 50), 0, 0, 0, 50));
    // Row 30 lies just inside the bar's upper end at 27.5; rows 25 and 75 lie just outside its two
    // ends.
    EXPECT_TRUE(vnahe(vpixel(*bild, 50, 30), 0, 0, 0, 50));
    EXPECT_TRUE(vnahe(vpixel(*bild, 50, 25), 255, 255, 255));
    EXPECT_TRUE(vnahe(vpixel(*bild, 50, 75), 255, 255, 255));
    testing::zurAnsicht(*bild, "audio");

    const auto still =
        AudioWaveformRenderer::thumbnail(wav(std::vector<float>(4800, 0.0f), "still.wav"), {64, 32}, 1);
    ASSERT_TRUE(still);
    // The last argument allows no deviation at all: silence must leave a plain white picture,
    // without even a thin line.
    EXPECT_EQ(andersAls(*still, 255, 255, 255, 0), 0);

    // Three frames over eight columns: only the columns whose slice holds a frame get a bar.
    const auto kurz = AudioWaveformRenderer::columnLevels(wav({0.5f, 0.5f, 0.5f}, "kurz.wav"), 8);
    ASSERT_TRUE(kurz);
    int leer = 0;
    // A negative level marks a column without any frame, as distinct from 0 for silence. Three
    // frames reach three of the eight columns, which leaves five.
    for (const float p : *kurz)
        leer += p < 0;
    EXPECT_EQ(leer, 5);

    testing::vschreibe(ordner / "kein.wav", "RIFF but not really");
    EXPECT_FALSE(AudioWaveformRenderer::thumbnail(ordner / "kein.wav", {64, 32}, 1));

    // A file cut short of the frames its header promises gives nothing, not the waveform of a part.
    std::vector<float> ton(96000);
    for (size_t i = 0; i < ton.size(); ++i)
        ton[i] = i % 2 ? 0.4f : -0.4f;
    const fs::path flac = wav(ton, "ton.flac", 1, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    // The intact file has to render first; otherwise the failures below could come from the format
    // rather than from the cut.
    ASSERT_TRUE(AudioWaveformRenderer::thumbnail(flac, {64, 32}, 1));
    // The header at the start survives and still states 96000 frames, while the data for the later
    // ones is gone.
    fs::resize_file(flac, fs::file_size(flac) / 2);
    EXPECT_FALSE(AudioWaveformRenderer::columnLevels(flac, 64));
    EXPECT_FALSE(AudioWaveformRenderer::thumbnail(flac, {64, 32}, 1));
}

TEST_F(PreviewRendererTest, BrushAndModelPreviewsNeedNoFile) {
    // This file is not created, and neither is haus.obj below; the picture is an icon that does
    // not depend on content.
    const auto pinsel = BrushThumbnailRenderer::thumbnail(ordner / "fehlt.abr", {64, 64}, 2);
    ASSERT_TRUE(pinsel);
    EXPECT_GT(andersAls(*pinsel, 255, 255, 255), 300);
    // The icon fills the middle 60 %: the outer fifth stays background.
    for (int i = 0; i < 128; ++i)
        EXPECT_TRUE(vnahe(vpixel(*pinsel, i, 20), 255, 255, 255));
    testing::zurAnsicht(*pinsel, "pinsel");
    const auto wuerfel = Model3DThumbnailRenderer::thumbnail(ordner / "haus.obj", {128, 128}, 1);
    ASSERT_TRUE(wuerfel);
    // Front square: secondary label (60, 60, 67 at 0.6 over white); back square above right of it.
    EXPECT_TRUE(vnahe(vpixel(*wuerfel, 50, 80), 138, 138, 142, 4));
    EXPECT_TRUE(vnahe(vpixel(*wuerfel, 5, 5), 255, 255, 255));
    testing::zurAnsicht(*wuerfel, "modell");
}

TEST_F(PreviewRendererTest, ALongNameWrapsAtItsWordsInsteadOfBeingShortened) {
    // The first word alone stands on the label's line, centred; the long rest goes to lines cut off below.
    const std::string name = "haus " + std::string(60, 'x') + ".obj";
    testing::vschreibe(ordner / name, "#0000ff");
    const auto modell = Model3DThumbnailRenderer::thumbnail(ordner / name, {128, 128}, 1);
    const auto farbe = ColorThumbnailRenderer::thumbnail(ordner / name, {128, 128}, 1);
    // The loop takes pointers to the optionals, because the address tells further down which
    // background belongs to the picture.
    for (const auto* bild : {&modell, &farbe}) {
        ASSERT_TRUE(*bild);
        // Columns with ink in the label band: the letters of the name (dark on white, white on blue).
        int links = 128, rechts = -1;
        for (int y = 110; y < 124; ++y)
            for (int x = 4; x < 124; ++x) {
                const auto p = vpixel(**bild, x, y);
                const bool grund = bild == &modell ? vnahe(p, 255, 255, 255, 40) : vnahe(p, 0, 0, 255, 60);
                if (!grund) links = std::min(links, x), rechts = std::max(rechts, x);
            }
        ASSERT_GE(rechts, links);
        // The bounds lie 24 pixels to either side of the middle at 64. The short word fits between
        // them; a shortened version of the whole name would spread wider.
        EXPECT_GT(links, 40);
        EXPECT_LT(rechts, 88);
    }
}

TEST_F(PreviewRendererTest, RenderersOnSeveralThreadsDrawWhatOneThreadDraws) {
    const fs::path sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(sans)) KELVO_WERKZEUG_FEHLT("fonts-dejavu-core is not installed");
    testing::vschreibe(ordner / "blau.txt", "#0000ff");
    // The references are drawn before any thread starts, so they come from undisturbed
    // single-threaded calls.
    const auto schrift = FontThumbnailRenderer::thumbnail(sans, {48, 48}, 1);
    const auto farbe = ColorThumbnailRenderer::thumbnail(ordner / "blau.txt", {48, 48}, 1);
    ASSERT_TRUE(schrift && farbe);
    std::vector<std::thread> faeden;
    std::atomic<int> abweichend{0};
    for (int t = 0; t < 6; ++t)
        faeden.emplace_back([&] {
            for (int i = 0; i < 10; ++i) {
                // The comparison covers the whole optional, so a missing image counts as a
                // deviation too. It adds 0 or 1, over 6 × 10 × 2 = 120 comparisons in all.
                abweichend += FontThumbnailRenderer::thumbnail(sans, {48, 48}, 1) != schrift;
                abweichend += ColorThumbnailRenderer::thumbnail(ordner / "blau.txt", {48, 48}, 1) != farbe;
            }
        });
    // The threads use local variables by reference, so they must be joined before the count is
    // read and before the test returns.
    for (auto& f : faeden)
        f.join();
    EXPECT_EQ(abweichend, 0);
}

TEST_F(PreviewRendererTest, SizesBelowOnePixelGiveNoImage) {
    testing::vschreibe(ordner / "a.txt", "#ff0000");
    // 0.4 × 2 = 0.8 pixels is less than one. The next lines reach the same answer through a zero
    // scale, a width that is not a number and one that is far too large.
    EXPECT_FALSE(ColorThumbnailRenderer::thumbnail(ordner / "a.txt", {0.4, 64}, 2));
    EXPECT_FALSE(BrushThumbnailRenderer::thumbnail(ordner / "a.txt", {64, 64}, 0));
    EXPECT_FALSE(Model3DThumbnailRenderer::thumbnail(ordner / "a.txt", {NAN, 64}, 1));
    EXPECT_FALSE(ArchiveThumbnailRenderer::thumbnail(ordner / "a.txt", {1e9, 64}, 1));
    // 0.5 × 2.9 = 1.45, which is cut down to one pixel: the smallest picture that is still drawn.
    const auto eins = ColorThumbnailRenderer::thumbnail(ordner / "a.txt", {0.5, 0.5}, 2.9);
    ASSERT_TRUE(eins);
    EXPECT_EQ(eins->width, 1u);
}

} // namespace
} // namespace kelvo::assets
