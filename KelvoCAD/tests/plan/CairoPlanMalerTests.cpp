// The cairo painter: PDF page sizes, PNG pixels of the protocol's cases, and the same calls drawn
// through cairo (PNG, PDF) and SVG compared as pictures rendered by poppler and librsvg.
#include "KelvoCAD/plan/CairoPlanMaler.hpp"
#include "KelvoCAD/plan/PlanAusgabe.hpp"
#include "KelvoCAD/plan/SVGPlanMaler.hpp"
#include "KelvoCAD/tests/plan/PlanTestHilfen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <regex>

namespace kelvo::cad {

namespace cairo_plan_maler_tests {
namespace {

using namespace testhilfen;

constexpr double pi = std::numbers::pi;

// A bitmap of a w × h point sheet at 72 dpi: one pixel per point, row 0 at the top.
Bild zeichnePng(double w, double h, const std::function<void(PlanMaler&)>& zeichne) {
    const std::string datei = temporaer("bild.png");
    schreibeDatei(datei, PlanAusgabe::png({w, h, zeichne}, 72));
    Bild b = liesPng(datei);
    std::filesystem::remove(datei);
    return b;
}

// Pixel of the sheet point (x, y), y up.
bool tinte(const Bild& b, double x, double y) {
    return !b.weiss(static_cast<int>(x), static_cast<int>(b.hoehe - y));
}

TEST(CairoPlanMaler, PdfSeitenHabenDieGenaueBlattgroesse) {
    brauche("pdfinfo");
    const double mm = punkteProMillimeter;
    const std::string pdf = PlanAusgabe::pdf(
        {{297 * mm, 210 * mm, {}}, {420 * mm, 297 * mm, [](PlanMaler& m) {
                                        m.linieStrich({10, 10}, {100, 100}, PlanFarbe::schwarz(), 1);
                                    }}});
    const std::string datei = temporaer("blatt.pdf");
    schreibeDatei(datei, pdf);
    const auto lauf = fuehreAus("pdfinfo -f 1 -l 2 '" + datei + "'");
    ASSERT_EQ(lauf.status, 0) << lauf.ausgabe;
    const std::regex seite(R"(Page +(\d) size: +([0-9.]+) x ([0-9.]+) pts)");
    std::vector<std::pair<double, double>> groessen;
    for (auto it = std::sregex_iterator(lauf.ausgabe.begin(), lauf.ausgabe.end(), seite);
         it != std::sregex_iterator(); ++it)
        groessen.emplace_back(std::stod((*it)[2]), std::stod((*it)[3]));
    ASSERT_EQ(groessen.size(), 2u) << lauf.ausgabe;
    EXPECT_NEAR(groessen[0].first, 841.89, 0.005);
    EXPECT_NEAR(groessen[0].second, 595.276, 0.0005);
    EXPECT_NEAR(groessen[1].first, 1190.55, 0.005);
    EXPECT_NEAR(groessen[1].second, 841.89, 0.005);
    std::filesystem::remove(datei);

    EXPECT_THROW(PlanAusgabe::pdf({}), PlanAusgabeFehler);
    EXPECT_THROW(PlanAusgabe::pdf({{0, 100, {}}}), PlanAusgabeFehler);
    EXPECT_THROW(PlanAusgabe::png({100, 100, {}}, 1e6), PlanAusgabeFehler);
    EXPECT_THROW(PlanAusgabe::png({100, NAN, {}}, 72), PlanAusgabeFehler);
}

TEST(CairoPlanMaler, PngGroesseFolgtDerAufloesung) {
    const double mm = punkteProMillimeter;
    for (const auto& [dpi, w, h] :
         std::vector<std::tuple<double, int, int>>{{150, 1240, 1754}, {120, 992, 1403}, {36, 298, 421}}) {
        const std::string datei = temporaer("a4.png");
        schreibeDatei(datei, PlanAusgabe::png({210 * mm, 297 * mm, {}}, dpi));
        const Bild b = liesPng(datei);
        EXPECT_EQ(b.breite, w) << dpi;
        EXPECT_EQ(b.hoehe, h) << dpi;
        EXPECT_TRUE(b.weiss(w / 2, h / 2));
        std::filesystem::remove(datei);
    }
}

TEST(CairoPlanMaler, KreiseBoegenUndFlaechen) {
    const Bild kreis = zeichnePng(200, 200, [](PlanMaler& m) {
        m.kreisStrich({100, 100}, 10, PlanFarbe::schwarz(), 1);
        m.flaecheFuellen({{10, 10}, {50, 10}}, PlanFarbe::schwarz()); // two points: nothing
        m.flaecheFuellen({{150, 10}, {190, 10}, {190, 50}}, PlanFarbe::schwarz());
    });
    EXPECT_TRUE(tinte(kreis, 90, 100.5));
    EXPECT_TRUE(tinte(kreis, 109.5, 100.5));
    EXPECT_FALSE(tinte(kreis, 100, 100));
    EXPECT_FALSE(tinte(kreis, 30, 10.5));
    EXPECT_TRUE(tinte(kreis, 185, 15));  // inside the triangle
    EXPECT_FALSE(tinte(kreis, 155, 45)); // outside it

    // 0 → 3π/2 and 0 → −π/2 both cover three quarters, counter-clockwise through π/2 and π.
    for (const double ende : {3 * pi / 2, -pi / 2}) {
        const Bild b = zeichnePng(200, 200, [&](PlanMaler& m) {
            m.bogenStrich({100, 100}, 50, 0, ende, PlanFarbe::schwarz(), 2);
        });
        EXPECT_TRUE(tinte(b, 100.5, 150)) << ende;
        EXPECT_TRUE(tinte(b, 50, 100.5)) << ende;
        EXPECT_TRUE(tinte(b, 100 + 50 * std::cos(5 * pi / 4), 100 + 50 * std::sin(5 * pi / 4))) << ende;
        EXPECT_FALSE(tinte(b, 100 + 50 * std::cos(-pi / 4), 100 + 50 * std::sin(-pi / 4))) << ende;
    }
}

TEST(CairoPlanMaler, StrichmusterUndClipGruppen) {
    const Bild b = zeichnePng(200, 200, [](PlanMaler& m) {
        // A pattern set inside a group is gone after clipEnde.
        m.clipBeginn({0, 0, 200, 200});
        m.strichmuster({10, 10});
        m.clipEnde();
        m.linieStrich({0, 150}, {200, 150}, PlanFarbe::schwarz(), 2);
        // One set outside all groups stays, also for the next stroke, and spares fills.
        m.strichmuster({10, 10});
        m.linieStrich({0, 100}, {200, 100}, PlanFarbe::schwarz(), 2);
        m.linieStrich({0, 50}, {200, 50}, PlanFarbe::schwarz(), 2);
        m.rechteckFuellen({0, 10, 200, 10}, PlanFarbe::schwarz());
        m.strichmuster({});
        // Clipped drawing stays inside its rectangle.
        m.clipBeginn({0, 180, 50, 20});
        m.linieStrich({0, 190}, {200, 190}, PlanFarbe::schwarz(), 2);
        m.clipEnde();
        // A pattern cairo cannot dash strokes solid instead of breaking the page.
        m.strichmuster({-1, 2});
        m.linieStrich({0, 30}, {200, 30}, PlanFarbe::schwarz(), 2);
    });
    EXPECT_TRUE(tinte(b, 15, 150));
    EXPECT_TRUE(tinte(b, 5, 100));
    EXPECT_FALSE(tinte(b, 15, 100));
    EXPECT_FALSE(tinte(b, 15, 50));
    EXPECT_TRUE(tinte(b, 15, 15));
    EXPECT_TRUE(tinte(b, 25, 190));
    EXPECT_FALSE(tinte(b, 75, 190));
    EXPECT_TRUE(tinte(b, 15, 30));
}

TEST(CairoPlanMaler, PfadeOffenUndGeschlossen) {
    for (const bool zu : {true, false}) {
        const Bild b = zeichnePng(200, 200, [&](PlanMaler& m) {
            m.pfadStrich({{20, 20}, {180, 20}, {180, 180}}, zu, PlanFarbe::schwarz(), 2);
            m.pfadStrich({{100, 100}}, false, PlanFarbe::schwarz(), 2); // one point: nothing
        });
        EXPECT_TRUE(tinte(b, 100, 20));
        EXPECT_TRUE(tinte(b, 180, 100));
        EXPECT_EQ(tinte(b, 100, 100), zu); // the closing edge runs through (100, 100)
    }
}

// A batch of paths is one stroke: a translucent colour lies once where two cross, as on a single line;
// closed paths close, one-point paths add nothing.
TEST(CairoPlanMaler, ZuegeInEinemStrich) {
    const PlanFarbe halb = PlanFarbe::rgba(0, 0, 0, 0.5);
    const Bild b = zeichnePng(200, 200, [&](PlanMaler& m) {
        PlanMaler::Zuege z;
        z.haengeAn({{20, 100}, {180, 100}}, false);
        z.haengeAn({{100, 20}, {100, 180}}, false);
        z.haengeAn({{30, 30}, {60, 30}, {60, 60}}, true);
        z.haengeAn({{150, 150}}, false);
        m.zuegeStrich(z, halb, 4);
    });
    const auto mitte = b.pixel(100, 100), linie = b.pixel(50, 100);
    EXPECT_EQ(mitte, linie);
    EXPECT_LT(linie[0], 255);
    EXPECT_TRUE(tinte(b, 45, 45)); // the closing edge from (60, 60) back to (30, 30)
}

// Lowest sheet row (y up) with ink in the column range.
double untersteTinte(const Bild& b, int x0, int x1) {
    for (int zeile = b.hoehe - 1; zeile >= 0; --zeile)
        for (int x = x0; x < x1; ++x)
            if (!b.weiss(x, zeile)) return b.hoehe - zeile - 1;
    return -1;
}

double abstiegHelvetica(double groesse) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(s);
    cairo_select_font_face(cr, "Helvetica", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, groesse);
    cairo_font_extents_t e;
    cairo_font_extents(cr, &e);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return e.descent;
}

// The test scene: fills, strokes of every kind, a dashed stroke, a clip group; text separately.
void szene(PlanMaler& m) {
    m.rechteckFuellen({0, 0, 300, 200}, PlanFarbe::weiss());
    m.flaecheFuellen({{20, 20}, {120, 20}, {70, 90}}, PlanFarbe::rgb(0.8, 0.1, 0.1));
    m.rechteckFuellen({150, 20, 60, 40}, PlanFarbe::grau());
    m.rechteckStrich({150, 80, 60, 40}, PlanFarbe::schwarz(), 3);
    m.pfadStrich({{20, 120}, {60, 180}, {100, 120}}, true, PlanFarbe::rgb(0.1, 0.3, 0.8), 4);
    m.kreisStrich({250, 150}, 30, PlanFarbe::dunkelgrau(), 4);
    m.bogenStrich({250, 60}, 30, 0, 3 * pi / 2, PlanFarbe::schwarz(), 4);
    m.bogenStrich({130, 160}, 20, 0, 2 * pi, PlanFarbe::schwarz(), 3);
    m.strichmuster({12, 6});
    m.linieStrich({10, 195}, {290, 195}, PlanFarbe::schwarz(), 3);
    m.strichmuster({});
    m.clipBeginn({0, 0, 100, 200});
    m.linieStrich({10, 5}, {290, 5}, PlanFarbe::schwarz(), 4);
    m.clipEnde();
}

// Share of pixels whose 3 × 3 neighbourhood averages differ clearly: renderers differ in antialiasing
// and pixel snapping at edges (a line half a pixel off), not in what they draw.
double abweichung(const Bild& a, const Bild& b) {
    auto mittel = [](const Bild& bild, int x, int y) {
        std::array<int, 3> summe{};
        int n = 0;
        for (int v = std::max(0, y - 1); v <= std::min(bild.hoehe - 1, y + 1); ++v)
            for (int u = std::max(0, x - 1); u <= std::min(bild.breite - 1, x + 1); ++u, ++n) {
                const auto p = bild.pixel(u, v);
                for (int k = 0; k < 3; ++k)
                    summe[k] += p[k];
            }
        for (auto& k : summe)
            k /= n;
        return summe;
    };
    int anders = 0;
    for (int y = 0; y < a.hoehe; ++y)
        for (int x = 0; x < a.breite; ++x) {
            const auto p = mittel(a, x, y), q = mittel(b, x, y);
            for (int k = 0; k < 3; ++k)
                if (std::abs(p[k] - q[k]) > 80) {
                    ++anders;
                    break;
                }
        }
    return double(anders) / (a.breite * a.hoehe);
}

TEST(CairoPlanMaler, GleicheAufrufeGebenInPdfPngUndSvgDasGleicheBild) {
    brauche("pdftoppm");
    brauche("rsvg-convert");
    const Bild direkt = zeichnePng(300, 200, szene);

    const std::string pdf = temporaer("szene.pdf"), ausPdf = temporaer("szene-pdf");
    schreibeDatei(pdf, PlanAusgabe::pdf({{300, 200, szene}}));
    ASSERT_EQ(fuehreAus("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + ausPdf + "'").status, 0);
    const Bild perPdf = liesPng(ausPdf + ".png");

    SVGPlanMaler svgMaler(200);
    szene(svgMaler);
    const std::string svg = temporaer("szene.svg"), ausSvg = temporaer("szene-svg.png");
    schreibeDatei(svg, svgMaler.svg(300, 200));
    const auto lauf = fuehreAus("rsvg-convert -d 72 -p 72 -o '" + ausSvg + "' '" + svg + "'");
    ASSERT_EQ(lauf.status, 0) << lauf.ausgabe;
    const Bild perSvg = liesPng(ausSvg);

    for (const Bild* b : {&perPdf, &perSvg}) {
        ASSERT_EQ(b->breite, 300);
        ASSERT_EQ(b->hoehe, 200);
    }
    // Spot checks that the scene is there at all: the red triangle, the full-turn
    // arc, the clip.
    EXPECT_EQ(perSvg.pixel(70, 200 - 40)[0] > 180, true);
    EXPECT_TRUE(tinte(perSvg, 150, 160.5));
    EXPECT_TRUE(tinte(perSvg, 50, 5));
    EXPECT_FALSE(tinte(perSvg, 200, 5));
    EXPECT_LT(abweichung(direkt, perPdf), 0.002);
    EXPECT_LT(abweichung(direkt, perSvg), 0.002);
    // The measure sees a real difference: the same scene without its clip group.
    const Bild ohneClip = zeichnePng(300, 200, [](PlanMaler& m) {
        szene(m);
        m.linieStrich({100, 5}, {290, 5}, PlanFarbe::schwarz(), 4);
    });
    EXPECT_GT(abweichung(direkt, ohneClip), 0.005);

    // Text: the cairo painter puts the bottom of the line at `bei`, SVG the baseline.
    auto text = [](PlanMaler& m) { m.text("HHH", {20, 40}, 40, PlanFarbe::schwarz()); };
    const Bild textCairo = zeichnePng(200, 100, text);
    SVGPlanMaler textSvg(100);
    text(textSvg);
    schreibeDatei(svg, textSvg.svg(200, 100));
    ASSERT_EQ(fuehreAus("rsvg-convert -d 72 -p 72 -o '" + ausSvg + "' '" + svg + "'").status, 0);
    const Bild textSvgBild = liesPng(ausSvg);
    const double unterCairo = untersteTinte(textCairo, 20, 120);
    const double unterSvg = untersteTinte(textSvgBild, 20, 120);
    EXPECT_NEAR(unterSvg, 40, 1.5);
    EXPECT_NEAR(unterCairo - unterSvg, abstiegHelvetica(40), 1.5);

    for (const auto& d : {pdf, ausPdf + ".png", svg, ausSvg})
        std::filesystem::remove(d);
}

// A page of many strokes of a few pens, as a big plan's: the PDF gathers them into few strokes and
// leaves out what lies off the sheet, and poppler still shows the bitmap drawn call by call: the
// order of pens, translucent strokes laid twice where they cross, strokes and text across the edge.
TEST(CairoPlanMaler, VieleStricheImPdfWieEinzelnGezeichnet) {
    brauche("pdftoppm");
    brauche("pdftotext");
    const PlanFarbe halb = PlanFarbe::rgba(0, 0, 0, 0.5);
    const auto szene = [&](PlanMaler& m) {
        for (int i = 0; i < 40; ++i) {
            m.linieStrich({-100.0 + 10 * i, -50}, {10.0 * i, 250}, PlanFarbe::schwarz(), 0.5);
            m.linieStrich({400, 5.0 * i}, {500, 5.0 * i + 3}, PlanFarbe::schwarz(), 0.5);
            m.text("fort" + std::to_string(i), {330, 10.0 * i}, 8, PlanFarbe::schwarz());
        }
        m.strichmuster({6, 3});
        for (int i = 0; i < 10; ++i)
            m.pfadStrich({{150, 20.0 + 10 * i}, {280, 20.0 + 10 * i}, {280, 25.0 + 10 * i}}, false,
                         PlanFarbe::rgb(0.8, 0.1, 0.1), 2);
        m.strichmuster({});
        m.rechteckFuellen({200, 60, 40, 40}, PlanFarbe::grau());
        m.linieStrich({190, 80}, {250, 80}, PlanFarbe::weiss(), 6); // over the grey square
        m.linieStrich({160, 150}, {290, 150}, halb, 6);
        m.linieStrich({225, 130}, {225, 170}, halb, 6);
        m.text("Rand", {270, 180}, 12, PlanFarbe::schwarz());
    };
    const Bild direkt = zeichnePng(300, 200, szene);
    const std::string pdf = temporaer("viele.pdf"), ausPdf = temporaer("viele-pdf");
    schreibeDatei(pdf, PlanAusgabe::pdf({{300, 200, szene}}));
    ASSERT_EQ(fuehreAus("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + ausPdf + "'").status, 0);
    const Bild perPdf = liesPng(ausPdf + ".png");
    ASSERT_EQ(perPdf.breite, 300);
    ASSERT_EQ(perPdf.hoehe, 200);
    EXPECT_LT(abweichung(direkt, perPdf), 0.002);
    EXPECT_TRUE(perPdf.weiss(220, 200 - 80)) << "the white stroke lies over the grey square";
    EXPECT_LT(perPdf.pixel(225, 200 - 150)[0] + 40, perPdf.pixel(180, 200 - 150)[0])
        << "two translucent strokes cross darker than one";
    const auto text = fuehreAus("pdftotext '" + pdf + "' -");
    EXPECT_NE(text.ausgabe.find("Rand"), std::string::npos) << text.ausgabe;
    EXPECT_EQ(text.ausgabe.find("fort"), std::string::npos) << text.ausgabe;
    for (const auto& d : {pdf, ausPdf + ".png"})
        std::filesystem::remove(d);
}

TEST(CairoPlanMaler, UnbrauchbareEingabenZerstoerenDieSeiteNicht) {
    const Bild b = zeichnePng(100, 100, [](PlanMaler& m) {
        m.clipEnde(); // no open group
        m.text(std::string("Fl\xC3\x28r"), {10, 10}, 10, PlanFarbe::schwarz());
        m.text("null", {10, 10}, 0, PlanFarbe::schwarz());
        m.linieStrich({NAN, 0}, {50, 50}, PlanFarbe::schwarz(), 1);
        m.strichmuster({0, 0});
        m.linieStrich({0, 50}, {100, 50}, PlanFarbe::schwarz(), 2);
    });
    EXPECT_TRUE(tinte(b, 50, 50));
}

} // namespace
} // namespace cairo_plan_maler_tests

} // namespace kelvo::cad
