// PDF pages through poppler: sizes in points, the page drawn at a scale with its unpainted area left
// transparent, and the refusals before any pixel memory is taken.
#include "KelvoPlatform/PDFDokument.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestPDF.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>

namespace pdfdokument_tests {

using kelvo::platform::PDFDokument;
using kelvo::platform::PDFDokumentError;
using kelvo::testwerkzeuge::testPDF;

PDFDokumentError::Kind pdfFehlerArt(const std::function<void()>& f) {
    try {
        f();
    } catch (const PDFDokumentError& e) {
        return e.kind;
    }
    ADD_FAILURE() << "no PDFDokumentError";
    return PDFDokumentError::Kind::renderFailed;
}

TEST(PDFDokument, PagesSizesAndARenderingAtTwoPixelsPerPoint) {
    const auto pdf = PDFDokument::ausDaten(testPDF({{612, 792}, {100.25, 50}}));
    ASSERT_EQ(pdf.seitenAnzahl(), 2);
    EXPECT_DOUBLE_EQ(pdf.seitenGroesse(0).breitePt, 612);
    EXPECT_DOUBLE_EQ(pdf.seitenGroesse(0).hoehePt, 792);
    EXPECT_DOUBLE_EQ(pdf.seitenGroesse(1).breitePt, 100.25);

    const auto bild = pdf.seiteRendern(0, 2);
    EXPECT_EQ(bild.width, 1224u);
    EXPECT_EQ(bild.height, 1584u);
    const auto pixel = [&](uint32_t x, uint32_t y) {
        const auto* p = bild.pixels.data() + (static_cast<size_t>(y) * bild.width + x) * 4;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    // The square sits in the lower left corner: rows run top to bottom.
    EXPECT_EQ(pixel(10, 1584 - 10), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(600, 700)[3], 0);
    // 100.25 × 2 = 200.5 rounds away from zero.
    EXPECT_EQ(pdf.seiteRendern(1, 2).width, 201u);
}

TEST(PDFDokument, RefusesWhatIsNoPdfMissingPagesAndHugePages) {
    using Kind = PDFDokumentError::Kind;
    EXPECT_EQ(pdfFehlerArt([] { PDFDokument::ausDaten("not a pdf at all"); }), Kind::unreadable);
    EXPECT_EQ(pdfFehlerArt([] { PDFDokument::ausDaten(""); }), Kind::unreadable);
    const auto pdf = PDFDokument::ausDaten(testPDF({{14400, 200}, {0.2, 10}}));
    EXPECT_EQ(pdfFehlerArt([&] { pdf.seitenGroesse(2); }), Kind::noSuchPage);
    EXPECT_EQ(pdfFehlerArt([&] { pdf.seiteRendern(-1, 2); }), Kind::noSuchPage);
    EXPECT_EQ(pdfFehlerArt([&] { pdf.seiteRendern(0, 2); }), Kind::tooLarge);
    EXPECT_EQ(pdfFehlerArt([&] { pdf.seiteRendern(1, 2); }), Kind::emptyPage);
    EXPECT_EQ(pdf.seiteRendern(0, 1).width, 14400u);
}

// A file is read in place as its bytes are; what is no regular PDF file is refused without waiting.
TEST(PDFDokument, FromAFileAsFromItsBytes) {
    kelvo::testwerkzeuge::TempOrdner ordner("pdfdokument");
    const auto schreibe = [&](const std::string& name, const std::string& inhalt) {
        std::ofstream(ordner / name, std::ios::binary) << inhalt;
        return ordner / name;
    };
    const auto pdf = PDFDokument::ausDatei(schreibe("zwei.pdf", testPDF({{612, 792}, {100.25, 50}})));
    ASSERT_EQ(pdf.seitenAnzahl(), 2);
    EXPECT_DOUBLE_EQ(pdf.seitenGroesse(1).breitePt, 100.25);
    EXPECT_EQ(pdf.seiteRendern(0, 1).pixels,
              PDFDokument::ausDaten(testPDF({{612, 792}})).seiteRendern(0, 1).pixels);

    using Kind = PDFDokumentError::Kind;
    ASSERT_EQ(::mkfifo((ordner / "fifo.pdf").c_str(), 0600), 0);
    for (const auto& datei : {schreibe("kein.pdf", "not a pdf at all"), schreibe("leer.pdf", ""),
                              ordner / "fehlt.pdf", ordner / "fifo.pdf", ordner.path})
        EXPECT_EQ(pdfFehlerArt([&] { PDFDokument::ausDatei(datei); }), Kind::unreadable) << datei;
}

} // namespace pdfdokument_tests
