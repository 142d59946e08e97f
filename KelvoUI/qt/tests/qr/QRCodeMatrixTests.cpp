// Symbols read back by an independent decoder, the brightness rule, images and path text.
#include <gtest/gtest.h>

#include "KelvoUI/qt/qr/QRCodeError.hpp"
#include "KelvoUI/qt/qr/QRCodeMatrix.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <QImage>

#include <fstream>
#include <set>
#include <type_traits>

namespace kelvo_qr_matrix_tests {

using namespace kelvo::ui;

// A matrix is made from its dimension and cells; there is no matrix of nothing.
static_assert(!std::is_default_constructible_v<QRCodeService::Matrix>);
using QRCodeService::CorrectionLevel;
using QRCodeService::Matrix;
using QRCodeService::Payload;

namespace {

// What zbarimg reads from a picture file: the symbol's bytes, exactly (binary mode keeps zbar from
// taking UTF-8 for another character set).
std::string gelesen(const std::string& datei) {
    // The path stands in single quotes for the shell, so it must not contain one itself. At most
    // one trailing line break is taken off, and an empty answer stays empty, because back() must
    // not be called on an empty string. A payload that itself ends in a line break could not be
    // compared reliably this way.
    std::string text = kelvo::testwerkzeuge::befehlsAusgabe("zbarimg -q --raw -Sbinary '" + datei + "'");
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Takes the dimension from the number of rows, so callers must pass square cells. The braces
// matter: they fix evaluation from left to right, so size() is read before the vector is moved
// away. With parentheses that order would not be guaranteed.
Matrix matrixAus(std::vector<std::vector<bool>> zellen) {
    return Matrix{static_cast<std::int64_t>(zellen.size()), std::move(zellen)};
}

} // namespace

TEST(QRCodeMatrix, EveryKindAtEveryLevelDecodesToItsBytes) {
    if (!kelvo::testwerkzeuge::programmVorhanden("zbarimg"))
        KELVO_WERKZEUG_FEHLT("zbarimg (zbar-tools) is missing");
    kelvo::testwerkzeuge::TempOrdner ordner("kelvo-qr");
    // The values mix non-ASCII letters with characters that have a meaning in their format, such
    // as the comma, the semicolon, the ampersand and the equals sign. The raw text is 309 bytes in
    // UTF-8, 300 plus 2 + 2 + 2 + 3, so it needs a much larger symbol than the others.
    const std::vector<Payload> payloads{
        {Payload::URL{"https://kelvo.example/plan?id=7"}},
        {Payload::VCard{"Jörg Bäcker, Dr.", "+49 30 123", "j@b.example"}},
        {Payload::WiFi{"Büro", "a;b:c", true}},
        {Payload::EMail{"zoë@b.example", "Grüße", "x=1&y=2"}},
        {Payload::Raw{std::string(300, 'x') + "ÄÖÜ€"}},
    };
    for (const auto& p : payloads)
        for (const auto level : QRCodeService::allCorrectionLevels) {
            const QImage bild = QRCodeService::renderImage(p, 300, level, Qt::black, Qt::white);
            ASSERT_EQ(bild.size(), QSize(300, 300));
            // Collects every colour in the picture. Smoothing at the module edges would add greys,
            // so the set must hold pure black and pure white and nothing else.
            std::set<QRgb> farben;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    farben.insert(bild.pixel(x, y));
            EXPECT_EQ(farben, (std::set<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
            // The same file is overwritten in each round. The ASSERT on saving keeps a failed
            // write from letting the decoder read the previous symbol.
            const std::string datei = (ordner / "qr.png").string();
            ASSERT_TRUE(bild.save(QString::fromStdString(datei)));
            EXPECT_EQ(gelesen(datei), p.stringValue()) << QRCodeService::rawValue(level);
        }
}

TEST(QRCodeMatrix, ReadBackRuleMarginAndImages) {
    // The top row probes the threshold. Grey 128 counts as light and 127 as dark. The orange pixel
    // is dark as well: the plain mean of its channels is 383 / 3 = 127.7, although Qt's weighted
    // qGray would put it at 151.
    QImage bild(3, 3, QImage::Format_RGB32);
    bild.fill(Qt::white);
    bild.setPixel(0, 0, qRgb(128, 128, 128));
    bild.setPixel(1, 0, qRgb(127, 127, 127));
    bild.setPixel(2, 0, qRgb(255, 128, 0));
    const Matrix m = QRCodeService::matrix(bild);
    EXPECT_EQ(m.dimension, 3);
    EXPECT_FALSE(m.isDark(0, 0));
    // setPixel takes x before y, but isDark takes the row first, so this asks for the pixel set at
    // (1, 0).
    EXPECT_TRUE(m.isDark(0, 1));
    EXPECT_TRUE(m.isDark(0, 2));
    // Positions outside the matrix read as light, so callers may ask about neighbours beyond the
    // edge.
    EXPECT_FALSE(m.isDark(-1, 0));
    EXPECT_FALSE(m.isDark(0, 3));
    // Only a square picture can become a matrix; 3 x 4 is refused.
    EXPECT_THROW(QRCodeService::matrix(QImage(3, 4, QImage::Format_RGB32)), QRCodeError);

    const Payload p{Payload::URL{"https://kelvo.example"}};
    const Matrix a = QRCodeService::generateMatrix(p, CorrectionLevel::medium);
    EXPECT_EQ(a, QRCodeService::generateMatrix(p, CorrectionLevel::medium));
    // Version 2 at level M for 21 bytes, inside a light margin of four modules.
    EXPECT_EQ(a.dimension, 25 + 8);
    // k walks through the four margin modules inwards from an edge while i runs along the whole
    // side.
    for (std::int64_t i = 0; i < a.dimension; ++i)
        for (std::int64_t k = 0; k < 4; ++k)
            EXPECT_FALSE(a.isDark(k, i) || a.isDark(i, k) || a.isDark(a.dimension - 1 - k, i));
    EXPECT_TRUE(a.isDark(4, 4)); // the finder pattern's corner

    // White on black: the code comes out inverted, edges hard.
    const QImage invers = QRCodeService::renderImage(p, 330, CorrectionLevel::medium, Qt::white, Qt::black);
    EXPECT_EQ(invers.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(invers.pixel(45, 45), qRgb(255, 255, 255));

    // No valid UTF-8, and more than any symbol holds.
    try {
        // The byte C3 opens a two-byte sequence, but the bracket after it is no continuation byte.
        // Without the ADD_FAILURE below, a call that throws nothing would pass unnoticed.
        QRCodeService::generateMatrix({Payload::Raw{"\xC3("}}, CorrectionLevel::low);
        ADD_FAILURE();
    } catch (const QRCodeError& e) {
        EXPECT_EQ(e.kind, QRCodeError::Kind::encodingFailed);
    }
    try {
        QRCodeService::generateMatrix({Payload::Raw{std::string(3000, 'x')}}, CorrectionLevel::high);
        ADD_FAILURE();
    } catch (const QRCodeError& e) {
        EXPECT_EQ(e.kind, QRCodeError::Kind::generationFailed);
    }
    // An empty text is no error and still gives a symbol.
    EXPECT_GT(QRCodeService::generateMatrix({Payload::Raw{""}}, CorrectionLevel::medium).dimension, 0);
}

TEST(QRCodeMatrix, LevelsByTheirLetters) {
    EXPECT_EQ(QRCodeService::correctionLevel("Q"), CorrectionLevel::quartile);
    // Only the exact capital letter counts: lower case, words, an empty text and a doubled letter
    // all give no level.
    for (const char* falsch : {"l", "Low", "", "MM"})
        EXPECT_FALSE(QRCodeService::correctionLevel(falsch)) << falsch;
    EXPECT_EQ(QRCodeService::toJSON(CorrectionLevel::high).serialized(), "\"H\"");
    EXPECT_EQ(QRCodeService::correctionLevelFromJSON(kelvo::json::JSONValue("L")), CorrectionLevel::low);
    // Reading a stored level is stricter in form than the lookup by letter: an unknown letter
    // throws here instead of giving an empty result.
    try {
        QRCodeService::correctionLevelFromJSON(kelvo::json::JSONValue("x"));
        ADD_FAILURE();
    } catch (const QRCodeError& e) {
        EXPECT_EQ(e.kind, QRCodeError::Kind::dataCorrupted);
    }
    EXPECT_EQ(QRCodeService::displayName(CorrectionLevel::medium), "Medium (15 %)");
}

TEST(QRCodeMatrix, PathTextAndItsRendering) {
    // Row 0 is the top row but y grows upwards, so a cell starts at (rows - 1 - row) * edge. In a
    // 2 x 2 matrix with edge 10 the top row lies at y = 10 and the bottom row at 0.
    EXPECT_EQ(QRCodeService::svgPath(matrixAus({{true, false}, {false, false}}), 10),
              "M0.0,10.0 h10.0 v10.0 h-10.0 z");
    EXPECT_EQ(QRCodeService::svgPath(matrixAus({{false, false}, {true, false}}), 10),
              "M0.0,0.0 h10.0 v10.0 h-10.0 z");
    // Dark neighbours are not merged: each cell is its own closed square, separated by one space.
    // A matrix without dark cells gives an empty path.
    EXPECT_EQ(QRCodeService::svgPath(matrixAus({{true, true}, {false, false}}), 2.5),
              "M0.0,2.5 h2.5 v2.5 h-2.5 z M2.5,2.5 h2.5 v2.5 h-2.5 z");
    EXPECT_EQ(QRCodeService::svgPath(matrixAus({{false}}), 1), "");

    if (!kelvo::testwerkzeuge::programmVorhanden("zbarimg") ||
        !kelvo::testwerkzeuge::programmVorhanden("rsvg-convert"))
        KELVO_WERKZEUG_FEHLT("zbarimg or rsvg-convert is missing");
    kelvo::testwerkzeuge::TempOrdner ordner("kelvo-qr");
    const Payload p{Payload::EMail{"a@b.example", "Plan", "Grundriss EG"}};
    const Matrix m = QRCodeService::generateMatrix(p, CorrectionLevel::quartile);
    const double kante = 8;
    // The side of the whole symbol in SVG units. Width, height and the flip must all use it: a
    // point at height y lands at seite - y, so with any other value the symbol would be shifted
    // out of the picture.
    const double seite = static_cast<double>(m.dimension) * kante;
    const auto svg = ordner / "qr.svg";
    {
        // The inner block closes the stream, so the file is complete before rsvg-convert reads it.
        std::ofstream aus(svg);
        // The path's y grows upwards: the flip puts the symbol upright in SVG's y-down frame.
        aus << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << seite << "\" height=\"" << seite
            << "\"><rect width=\"100%\" height=\"100%\" fill=\"white\"/><g transform=\"translate(0," << seite
            << ") scale(1,-1)\"><path d=\"" << QRCodeService::svgPath(m, kante)
            << "\" fill=\"black\"/></g></svg>";
    }
    const auto png = ordner / "qr.png";
    ASSERT_EQ(std::system(("rsvg-convert -o '" + png.string() + "' '" + svg.string() + "'").c_str()), 0);
    EXPECT_EQ(gelesen(png.string()), p.stringValue());
}

} // namespace kelvo_qr_matrix_tests
