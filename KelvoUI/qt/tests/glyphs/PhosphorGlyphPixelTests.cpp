// The icon-set glyphs as we draw them against the set's own drawings, rendered by rsvg-convert: every
// outline against the regular weight, every fill against the duotone weight's background layer.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <unistd.h>

#include "KelvoUI/design/glyphs/KelvoGlyphPaths.hpp"
#include "KelvoUI/qt/glyphs/GlyphPainterPath.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace phosphor_glyph_pixel_tests {

using namespace kelvo::ui;
using G = KelvoGlyph;
namespace fs = std::filesystem;

namespace {

// Draws each glyph with QPainter into a 256-pixel picture and compares its coverage with a
// reference picture of the same size, asking for an overlap of at least 0.99. In the first test
// the icon's name leads to two SVG files, their path data go onto one sheet, and tiles cut from
// the rendered sheet are the references. The second test computes its references from circles and
// bars. All pictures share the edge length kante, and the path coordinates are used as pixels
// without scaling.
constexpr int kante = 256;

// The icon a glyph draws: its name in lower case with a hyphen before each inner capital, but for these.
const std::map<std::string_view, std::string_view> andereIcons = {
    {"reply", "arrow-bend-up-left"},
    {"forward", "arrow-bend-up-right"},
    {"download", "download-simple"},
    {"arrowLeftRight", "arrows-left-right"},
    {"arrowsUpDown", "caret-up-down"},
    {"browser", "globe-hemisphere-west"},
    {"calendarClock", "calendar-check"},
    {"dotsThree", "dots-three-outline"},
    {"fileSearch", "file-magnifying-glass"},
    {"openFolder", "folder-simple"},
    {"form", "scroll"},
    {"polylinie", "line-segments"},
    {"link", "link-simple"},
    {"rotateClockwise", "clock-clockwise"},
    {"rotateCounterClockwise", "clock-counter-clockwise"},
    {"server", "hard-drives"},
    {"sparkles", "sparkle"},
    {"terminal", "terminal-window"},
    {"split", "arrows-split"},
    {"equal", "equals"},
    {"paperPlane", "paper-plane-tilt"},
    {"aspectRatio", "frame-corners"},
};

// The table is asked first and wins; otherwise the name is converted, so "fileGear" would become
// "file-gear". Digits get no hyphen, so a name whose icon separates them needs a table entry.
std::string icon(G glyph) {
    const std::string_view name = rawValue(glyph);
    if (const auto it = andereIcons.find(name); it != andereIcons.end()) return std::string(it->second);
    std::string kebab;
    for (const char c : name) {
        // std::isupper and std::tolower are defined only for unsigned char values and EOF, hence
        // the casts.
        if (std::isupper(static_cast<unsigned char>(c))) {
            kebab += '-';
            kebab += char(std::tolower(static_cast<unsigned char>(c)));
        } else {
            kebab += c;
        }
    }
    return kebab;
}

// A file that cannot be opened gives an empty string; pfadDaten then finds no path, and the test
// stops with the icon's name.
std::string lies(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    std::ostringstream text;
    text << ein.rdbuf();
    return text.str();
}

// The d attribute of the file's only path, or of its path at opacity 0.2; empty when there is not
// exactly one.
std::string pfadDaten(const std::string& svg, bool hintergrund) {
    std::vector<std::string> gefunden;
    for (std::size_t pos = svg.find("<path "); pos != std::string::npos; pos = svg.find("<path ", pos + 1)) {
        const std::string element = svg.substr(pos, svg.find('>', pos) - pos);
        // The leading space makes the match begin at an attribute name. For the same reason " d="
        // below cannot match inside an id attribute.
        if (hintergrund && element.find(" opacity=\"0.2\"") == std::string::npos) continue;
        const auto anfang = element.find(" d=\"");
        if (anfang == std::string::npos) continue;
        // The 4 is the length of the search text. In <path d="M0,0" it is found at 5, the value
        // starts at 9 and the closing quote is at 13, so 13 - 5 - 4 = 4 characters are taken.
        gefunden.push_back(element.substr(anfang + 4, element.find('"', anfang + 4) - anfang - 4));
    }
    if (!hintergrund && gefunden.size() > 1) return {};
    return gefunden.size() == 1 ? gefunden.front() : std::string();
}

// Coverage from 0 to 1. Both pictures are black on transparent, so alpha alone describes them.
double alpha(const QImage& bild, int x, int y) {
    return qAlpha(bild.pixel(x, y)) / 255.0;
}

// Intersection over union of the two pictures' coverage.
double iou(const QImage& a, const QImage& b) {
    double schnitt = 0, vereinigung = 0;
    for (int y = 0; y < kante; ++y)
        for (int x = 0; x < kante; ++x) {
            // Partly covered pixels count by degree: alphas of 0.5 and 0.75 add 0.5 to the
            // intersection and 0.75 to the union.
            schnitt += std::min(alpha(a, x, y), alpha(b, x, y));
            vereinigung += std::max(alpha(a, x, y), alpha(b, x, y));
        }
    // Two blank pictures score 0, which avoids dividing by zero and keeps an empty glyph from
    // passing.
    return vereinigung > 0 ? schnitt / vereinigung : 0;
}

// Outlines are filled as well, never stroked: the path already describes both edges of each line.
QImage unsere(const GlyphPath& pfad) {
    QImage bild(kante, kante, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it has to be cleared before painting.
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.fillPath(toPainterPath(pfad), Qt::black);
    return bild;
}

struct Scratch : kelvo::testwerkzeuge::TempOrdner {
    Scratch()
        : TempOrdner("kelvo-glyph-pixel") {}
};

bool rsvgDa() {
    return std::system("rsvg-convert --version >/dev/null 2>&1") == 0;
}

} // namespace

TEST(PhosphorGlyphPixelTest, OutlinesAndFillsMatchTheIconSetsDrawings) {
    if (!rsvgDa()) KELVO_WERKZEUG_FEHLT("rsvg-convert (librsvg2-bin) is not installed");
    const fs::path assets = fs::path(KELVO_PHOSPHOR_DIR) / "assets";
    // flaeche chooses fill or outline. A case's index in faelle is also its tile number on the
    // sheet.
    struct Fall {
        G glyph;
        bool flaeche;
        std::string daten;
    };
    std::vector<Fall> faelle;
    for (const G glyph : KelvoGlyphs::allCases()) {
        // Only glyphs taken from the set have a reference file; the gear has a test of its own
        // below.
        if (zeichen(glyph).quelle != KelvoGlyphQuelle::phosphor || glyph == G::fileGear) continue;
        const std::string name = icon(glyph);
        const std::string regular = lies(assets / "regular" / (name + ".svg"));
        const std::string duotone = lies(assets / "duotone" / (name + "-duotone.svg"));
        faelle.push_back({glyph, false, pfadDaten(regular, false)});
        faelle.push_back({glyph, true, pfadDaten(duotone, true)});
        // Of the two cases just added, the outline is second to last and the fill last.
        ASSERT_FALSE(faelle[faelle.size() - 2].daten.empty()) << name;
        ASSERT_FALSE(faelle.back().daten.empty()) << name;
    }
    // The fixed count, 456 cases, reveals glyphs that enter or leave the selection unnoticed.
    ASSERT_EQ(faelle.size(), 2u * 228u);

    // One sheet of tiles rendered at once: every tile is a 256-px picture of its own, clipped at its
    // edge as a single file would be, and one run spares hundreds of program starts.
    constexpr int spalten = 24;
    // Rounds up: 456 cases give 479 / 24 = 19 rows, and 457 would give 20.
    const int zeilen = int(faelle.size() + spalten - 1) / spalten;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << spalten * kante << "\" height=\""
        << zeilen * kante << "\">\n";
    // Tile 25 lies in column 1 and row 1, so at (256, 256). A path without a fill attribute is
    // painted black, like our own picture.
    for (std::size_t i = 0; i < faelle.size(); ++i)
        svg << "<svg x=\"" << int(i % spalten) * kante << "\" y=\"" << int(i / spalten) * kante
            << "\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\"><path d=\"" << faelle[i].daten
            << "\"/></svg>\n";
    svg << "</svg>\n";
    Scratch scratch;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the converter reads it.
    std::ofstream(scratch.path / "blatt.svg") << svg.str();
    const std::string kommando = "rsvg-convert -o '" + (scratch.path / "blatt.png").string() + "' '" +
                                 (scratch.path / "blatt.svg").string() + "'";
    ASSERT_EQ(std::system(kommando.c_str()), 0) << kommando;
    const QImage blatt(QString::fromStdString((scratch.path / "blatt.png").string()));
    // A picture that failed to load has size 0 × 0 and stops here, before any tile is cut.
    ASSERT_EQ(blatt.size(), QSize(spalten * kante, zeilen * kante));

    double schlechteste = 1;
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        const auto& fall = faelle[i];
        const QImage vorlage = blatt.copy(int(i % spalten) * kante, int(i / spalten) * kante, kante, kante);
        const auto& eintrag = zeichen(fall.glyph);
        // The fill is dereferenced, so each glyph from the set must have one.
        const double wert = iou(unsere(fall.flaeche ? *eintrag.flaeche : eintrag.kontur), vorlage);
        EXPECT_GE(wert, 0.99) << rawValue(fall.glyph) << (fall.flaeche ? " fill" : " outline");
        schlechteste = std::min(schlechteste, wert);
    }
    RecordProperty("lowest_iou", std::to_string(schlechteste));
}

// The gear is our own drawing: it is measured against its geometry, sampled 4 × 4 in every pixel.
TEST(PhosphorGlyphPixelTest, GearMatchesItsGeometry) {
    const auto imZahnrad = [](double x, double y) {
        // The ring is 16 wide around radius 80. Each of the twelve directions is then tested in
        // its own axes: laengs runs along it and quer across it.
        const double dx = x - 128, dy = y - 128, r = std::hypot(dx, dy);
        if (r >= 72 && r <= 88) return true;
        for (int k = 0; k < 12; ++k) {
            const double w = k * std::numbers::pi / 6, ux = std::cos(w), uy = std::sin(w);
            const double laengs = dx * ux + dy * uy, quer = -dx * uy + dy * ux;
            if (std::abs(quer) <= 8 && laengs >= 80 && laengs <= 104) return true;
            // A round cap of radius 8 ends each tooth, so the gear reaches out to radius 112.
            if (std::hypot(dx - 104 * ux, dy - 104 * uy) <= 8) return true;
            // The bars at 0°, 120° and 240° run from the centre to the ring.
            if (k % 4 == 0 && r <= 72 && laengs >= 0 && std::abs(quer) <= 8) return true;
        }
        return false;
    };
    const auto geometrie = [](auto&& innen) {
        QImage bild(kante, kante, QImage::Format_ARGB32);
        for (int y = 0; y < kante; ++y)
            for (int x = 0; x < kante; ++x) {
                int treffer = 0;
                for (int j = 0; j < 4; ++j)
                    for (int i = 0; i < 4; ++i)
                        treffer += innen(x + (i + 0.5) / 4, y + (j + 0.5) / 4);
                // 16 hits give alpha 255, 8 hits give 127.
                bild.setPixel(x, y, qRgba(0, 0, 0, treffer * 255 / 16));
            }
        return bild;
    };
    EXPECT_GE(iou(unsere(kontur(G::fileGear)), geometrie(imZahnrad)), 0.99);
    // The disc ends at radius 80, under the middle of the ring.
    const auto imKreis = [](double x, double y) { return std::hypot(x - 128, y - 128) <= 80; };
    EXPECT_GE(iou(unsere(*flaeche(G::fileGear)), geometrie(imKreis)), 0.99);
    // The openings between the bars stay empty; the bars do not.
    const QImage zahnrad = unsere(kontur(G::fileGear));
    // This point lies at 45° and radius 56.6, far enough from ring and bars that antialiasing
    // cannot touch it.
    EXPECT_EQ(qAlpha(zahnrad.pixel(128 + 40, 128 + 40)), 0);
    // Opposite the 0° bar: without the condition laengs >= 0 the geometry would fill this point
    // too.
    EXPECT_EQ(qAlpha(zahnrad.pixel(128 - 50, 128)), 0);
    EXPECT_EQ(qAlpha(zahnrad.pixel(128 + 40, 128)), 255);
}

} // namespace phosphor_glyph_pixel_tests
