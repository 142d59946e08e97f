// DXF writer: number and text forms, frame and tables, entity geometry per element kind.
#include "KelvoCAD/exchange/CADXFExport.hpp"
#include "KelvoCAD/tests/exchange/DXFTestHilfen.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

namespace cad_xf_export_tests {

using namespace kelvo;
using namespace kelvo::cad;
using namespace dxftest;

namespace {

// Gives each test its own fresh document. The tests lean on what it brings along: a storey at
// index 0 and layers at indices 0 to 2, of which the first is written as "grundriss".
CADDocument leer() {
    return CADDocument::neu("T");
}

UUID ersteEbene(const CADDocument& d) {
    return d.ebenen[0].id;
}

// Builds the wall without adding it to the document, so a caller can still change it before
// pushing it. Storey and layer ids come from the document passed in, so the wall belongs in that
// same document.
Wand wand(const CADDocument& d, CADPoint a, CADPoint e, double dicke, WandAusrichtung aus) {
    Wand w(UUID::generate(), d.geschosse[0].id, ersteEbene(d), a, e, dicke, 2800, aus, "", "vollwand");
    return w;
}

// Pairs the nth group 10 with the nth group 20 and keeps both as text, so a comparison also checks
// the number form. A LINE yields just its start point this way, because its end stands in groups
// 11 and 21.
std::vector<std::pair<std::string, std::string>> punkte(const Gruppen& g) {
    std::vector<std::pair<std::string, std::string>> p;
    const auto xs = werte(g, 10), ys = werte(g, 20);
    // Stops at the shorter list, so a coordinate without its partner is dropped instead of read
    // past the end.
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i)
        p.emplace_back(xs[i], ys[i]);
    return p;
}

} // namespace

TEST(CADXFExport, NumberForm) {
    // At most six decimals are kept, rounded and without trailing zeros: 2.1234567 becomes
    // 2.123457. Large values are spelled out instead of getting an exponent. Zero has two forms:
    // -0.0 gives "0", while -0.0000001 is rounded to zero and keeps its sign as "-0".
    const std::pair<double, const char*> faelle[] = {{300, "300"},
                                                     {-300, "-300"},
                                                     {0, "0"},
                                                     {-0.0, "0"},
                                                     {1.5, "1.5"},
                                                     {0.3, "0.3"},
                                                     {2.1234567, "2.123457"},
                                                     {0.0000001, "0"},
                                                     {-0.0000001, "-0"},
                                                     {1e15, "1000000000000000"},
                                                     {-4.5, "-4.5"},
                                                     {123456.25, "123456.25"}};
    for (const auto& [x, text] : faelle)
        EXPECT_EQ(CADXFExport::zahl(x), text) << x;
}

TEST(CADXFExport, NumberFormIgnoresTheProcessLocale) {
    // If the locale is not installed, setlocale returns null and changes nothing. The check below
    // would then pass under the old locale without having tested the decimal comma.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) KELVO_WERKZEUG_FEHLT("no German locale (locales-all)");
    EXPECT_EQ(CADXFExport::zahl(1.5), "1.5");
    // The locale belongs to the whole process, so it is set back before later tests format or read
    // numbers.
    std::setlocale(LC_ALL, "C");
}

TEST(CADXFExport, TextAndNameRules) {
    // A group value takes up exactly one line, so a break inside it would shift all code and value
    // lines after it. Control characters and Unicode line breaks therefore become one blank each.
    // The literal is split after \x7f because the following d would otherwise count as a hex
    // digit.
    EXPECT_EQ(CADXFExport::textWert("a\nb\tc\x7f"
                                    "d\u2028e\u0085f"),
              "a b c d e f");
    EXPECT_EQ(CADXFExport::textWert("Wände²"), "W\\U+00E4nde\\U+00B2");
    // A character beyond U+FFFF does not fit four hex digits and is written as a UTF-16 surrogate
    // pair. U+1F600 less 0x10000 is 0xF600, whose upper ten bits give D83D and lower ten bits
    // DE00.
    EXPECT_EQ(CADXFExport::textWert("€\U0001F600"), "\\U+20AC\\U+D83D\\U+DE00");
    // The byte FF cannot occur in UTF-8. It is replaced by U+FFFD, which is then escaped like
    // other characters outside ASCII.
    EXPECT_EQ(CADXFExport::textWert("a\xFF"
                                    "b"),
              "a\\U+FFFDb");
    EXPECT_EQ(CADXFExport::symbolName("", "ebene"), "ebene");
    // Twelve characters are not allowed in a name, and each turns into one underscore. Different
    // names can therefore end up the same, such as "a/b" and "a:b".
    EXPECT_EQ(CADXFExport::symbolName("a<b>c/d\\e\"f:g;h?i*j|k=l`m", "x"), "a_b_c_d_e_f_g_h_i_j_k_l_m");
    EXPECT_EQ(CADXFExport::symbolName("Achsen 1", "x"), "Achsen 1");
    // The underscores must be put in before the escapes are made. The backslash is itself a
    // forbidden character, so the other order would destroy the escape for ä.
    EXPECT_EQ(CADXFExport::symbolName("Wände/\n", "x"), "W\\U+00E4nde_ ");
}

TEST(CADXFExport, EmptyDocumentR12IsExactlyTheFrame) {
    const std::string erwartet =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"
        "0\nSECTION\n2\nTABLES\n"
        "0\nTABLE\n2\nLTYPE\n70\n1\n0\nLTYPE\n2\nCONTINUOUS\n70\n0\n3\nSolid "
        "line\n72\n65\n73\n0\n40\n0\n0\nENDTAB\n"
        "0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n"
        "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    // The document has layers of its own, yet the table holds just layer 0, because a layer is
    // written when an element uses it. The empty BLOCKS and ENTITIES sections still belong to the
    // frame.
    EXPECT_EQ(CADXFExport::dxf(leer(), CADXFVersion::r12), erwartet);
    EXPECT_EQ(erwartet.size(), 290u);
}

TEST(CADXFExport, Release2000HandlesAndMarkers) {
    CADDocument d = leer();
    d.linien.push_back(CADLinie{UUID::generate(), d.ebenen[0].id, {0, 0}, {1, 1}, 0});
    d.linien.push_back(CADLinie{UUID::generate(), d.ebenen[1].id, {0, 0}, {1, 1}, 0});
    const Gruppen g = gruppen(CADXFExport::dxf(d, CADXFVersion::acad2000));
    // Handles count up through the tables: the line type table and its one record, then the layer
    // table and its two records, make five. The two lines sit on different layers to get that
    // second record, and they carry no handle themselves.
    EXPECT_EQ(werte(g, 5), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(wert(g, 1), "AC1015");
    const auto linien = entitaeten(CADXFExport::dxf(d, CADXFVersion::acad2000), "LINE");
    ASSERT_EQ(linien.size(), 2u);
    EXPECT_EQ(linien[0], (Gruppen{{0, "LINE"},
                                  {100, "AcDbEntity"},
                                  {8, "grundriss"},
                                  {100, "AcDbLine"},
                                  {10, "0"},
                                  {20, "0"},
                                  {11, "1"},
                                  {21, "1"}}));
    // R12 has neither handles nor markers.
    const Gruppen r12 = gruppen(CADXFExport::dxf(d, CADXFVersion::r12));
    EXPECT_TRUE(werte(r12, 5).empty());
    EXPECT_TRUE(werte(r12, 100).empty());
}

TEST(CADXFExport, LayerRecordsFromTheFirstLayerOfAName) {
    CADDocument d = leer();
    Ebene rot{UUID::generate(), "Achsen", true, false, "#FF0000", Linientyp::punkt, 0.35};
    Ebene blau{UUID::generate(), "Achsen", true, false, "#0000FF", std::nullopt, std::nullopt};
    Ebene schwarz{UUID::generate(), "schwarz\tneu", true, false, "#000000", std::nullopt, 0.125};
    d.ebenen.push_back(rot);
    d.ebenen.push_back(blau);
    d.ebenen.push_back(schwarz);
    // The line on the blue layer comes first on purpose. The pen must follow the order of the
    // layers in the document, where red stands before blue, and not the order in which elements
    // use them.
    d.linien.push_back(CADLinie{UUID::generate(), blau.id, {0, 0}, {1, 0}, 0});
    d.linien.push_back(CADLinie{UUID::generate(), rot.id, {0, 0}, {1, 0}, 0});
    d.linien.push_back(CADLinie{UUID::generate(), schwarz.id, {0, 0}, {1, 0}, 0});
    // This layer id belongs to no layer in the document. The line is still written and falls back
    // to the layer name "ebene".
    d.linien.push_back(CADLinie{UUID::generate(), UUID::generate(), {0, 0}, {1, 0}, 0});
    const std::string text = CADXFExport::dxf(d, CADXFVersion::acad2000);
    const Gruppen g = gruppen(text);

    std::vector<Gruppen> ebenen;
    for (std::size_t i = 0; i < g.size(); ++i) {
        // A record starts with the pair 0 and LAYER. The table's own name also reads LAYER but
        // stands under code 2, so comparing the whole pair keeps it out.
        if (g[i] != std::pair<int, std::string>{0, "LAYER"}) continue;
        Gruppen e;
        for (std::size_t j = i + 1; j < g.size() && g[j].first != 0; ++j)
            e.push_back(g[j]);
        ebenen.push_back(e);
    }
    // Four lines give three records, since both layers called "Achsen" share one.
    ASSERT_EQ(ebenen.size(), 3u);
    EXPECT_EQ(wert(ebenen[0], 2), "Achsen");
    EXPECT_EQ(wert(ebenen[0], 62), "1");
    // The true colour is the hex text read as one number: 0xFF0000 is 16711680. The line weight in
    // group 370 counts hundredths of a millimetre, so 0.35 becomes 35.
    EXPECT_EQ(wert(ebenen[0], 420), "16711680");
    EXPECT_EQ(wert(ebenen[0], 6), "DOT");
    EXPECT_EQ(wert(ebenen[0], 370), "35");
    EXPECT_EQ(wert(ebenen[1], 2), "schwarz neu");
    EXPECT_EQ(wert(ebenen[1], 62), "7");
    // Black is written as index 7 without a true colour. The helper returns "<fehlt>" for a code
    // that the record does not have.
    EXPECT_EQ(wert(ebenen[1], 420), "<fehlt>");
    // 0.125 mm makes 12.5 hundredths, and the half is rounded up to 13.
    EXPECT_EQ(wert(ebenen[1], 370), "13");
    EXPECT_EQ(wert(ebenen[2], 2), "ebene");
    EXPECT_EQ(wert(ebenen[2], 62), "7");
    EXPECT_EQ(wert(ebenen[2], 6), "CONTINUOUS");
    EXPECT_EQ(wert(ebenen[2], 370), "<fehlt>");

    const auto linien = entitaeten(text, "LINE");
    EXPECT_EQ(wert(linien[2], 8), "schwarz neu");
    EXPECT_EQ(wert(linien[3], 8), "ebene");

    // The dotted line type: dot written as 0, total keeps the stored length.
    const std::string ltype =
        "0\nLTYPE\n5\n3\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nDOT\n70\n0\n"
        "3\nDot\n72\n65\n73\n2\n40\n1.5\n49\n0\n74\n0\n49\n-1.2\n74\n0\n";
    // The gap of 1.2 is written as a negative length. With the dot at 0 the elements add up to
    // 1.2, while the total stays at 1.5.
    EXPECT_NE(text.find(ltype), std::string::npos);
    // The table declares two records, CONTINUOUS and the one line type that a used layer asks for.
    EXPECT_NE(text.find("0\nTABLE\n2\nLTYPE\n5\n1\n100\nAcDbSymbolTable\n70\n2\n"), std::string::npos);
}

TEST(CADXFExport, ForbiddenCharactersAndEmptyNamesAreReplaced) {
    CADDocument d = leer();
    Ebene leerName{UUID::generate(), "", true, false, std::nullopt, std::nullopt, std::nullopt};
    Ebene schraeg{UUID::generate(), "A/B:C", true, false, std::nullopt, std::nullopt, std::nullopt};
    d.ebenen.push_back(leerName);
    d.ebenen.push_back(schraeg);
    d.linien.push_back(CADLinie{UUID::generate(), leerName.id, {0, 0}, {1, 0}, 0});
    d.linien.push_back(CADLinie{UUID::generate(), schraeg.id, {0, 0}, {1, 0}, 0});
    CADSymbol s(UUID::generate(), "", {}, schraeg.id, {}, 0, 1, std::nullopt, std::nullopt, std::nullopt);
    d.symbole.push_back(s);
    const std::string text = CADXFExport::dxf(d, CADXFVersion::r12);
    const auto linien = entitaeten(text, "LINE");
    EXPECT_EQ(wert(linien[0], 8), "ebene");
    EXPECT_EQ(wert(linien[1], 8), "A_B_C");
    EXPECT_EQ(wert(entitaeten(text, "INSERT")[0], 2), "symbol");
    // The block definition and the INSERT must apply the same name rule. If one of them kept the
    // empty id, the insertion would point to a block that is not defined.
    EXPECT_NE(text.find("0\nBLOCK\n8\n0\n2\nsymbol\n"), std::string::npos);
}

TEST(CADXFExport, WallOutlinesByAlignment) {
    struct Fall {
        WandAusrichtung aus;
        std::vector<std::pair<std::string, std::string>> ecken;
    };
    // The axis runs from x 0 to 4000 with a thickness of 240. Centred, it has 120 on both sides;
    // otherwise the full 240 lies left or right of the drawing direction. The corners go along the
    // left side and come back along the right.
    const Fall faelle[] = {
        {WandAusrichtung::mittig, {{"0", "120"}, {"4000", "120"}, {"4000", "-120"}, {"0", "-120"}}},
        {WandAusrichtung::links, {{"0", "240"}, {"4000", "240"}, {"4000", "0"}, {"0", "0"}}},
        {WandAusrichtung::rechts, {{"0", "0"}, {"4000", "0"}, {"4000", "-240"}, {"0", "-240"}}},
    };
    for (const auto& f : faelle) {
        CADDocument d = leer();
        d.waende.push_back(wand(d, {0, 0}, {4000, 0}, 240, f.aus));
        const auto polys = entitaeten(CADXFExport::dxf(d, CADXFVersion::acad2000), "LWPOLYLINE");
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(wert(polys[0], 90), "4");
        // Flag 1 closes the outline, which is why four corners are enough and the first one is not
        // repeated.
        EXPECT_EQ(wert(polys[0], 70), "1");
        EXPECT_EQ(punkte(polys[0]), f.ecken);
    }
}

TEST(CADXFExport, ZeroLengthWallWritesNothingAndNoLayer) {
    CADDocument d = leer();
    Ebene nur{UUID::generate(), "nurNull", true, false, std::nullopt, std::nullopt, std::nullopt};
    d.ebenen.push_back(nur);
    Wand w = wand(d, {5, 5}, {5, 5}, 240, WandAusrichtung::mittig);
    // The wall gets a layer that nothing else uses. Its name could reach the text only if the
    // skipped wall still registered its layer.
    w.ebeneId = nur.id;
    d.waende.push_back(w);
    const std::string text = CADXFExport::dxf(d, CADXFVersion::r12);
    EXPECT_EQ(text.find("nurNull"), std::string::npos);
    EXPECT_TRUE(entitaeten(text, "POLYLINE").empty());
}

TEST(CADXFExport, OpeningsDoorSwingWindowChordPassageLayerOnly) {
    CADDocument d = leer();
    const Wand w1 = wand(d, {0, 0}, {4000, 0}, 240, WandAusrichtung::mittig);
    const Wand w2 = wand(d, {0, 0}, {0, -4000}, 240, WandAusrichtung::mittig);
    d.waende.push_back(w1);
    d.waende.push_back(w2);
    Ebene durch{UUID::generate(), "durchgaenge", true, false, std::nullopt, std::nullopt, std::nullopt};
    d.ebenen.push_back(durch);
    auto oeffnung = [&](const Wand& w, OeffnungsArt art, double abstand, double breite, UUID ebene) {
        Oeffnung o(UUID::generate(), w.id, ebene, abstand, breite, 0, 0, art, AnschlagSeite::links, false,
                   std::nullopt, std::nullopt);
        d.oeffnungen.push_back(o);
    };
    // The distance is measured along the wall to the middle of the opening. At 1000 with a width
    // of 900 the door reaches from 550 to 1450.
    oeffnung(w1, OeffnungsArt::tuer, 1000, 900, d.ebenen[0].id);
    oeffnung(w2, OeffnungsArt::tuer, 1000, 900, d.ebenen[0].id);
    oeffnung(w1, OeffnungsArt::fenster, 3000, 1200, d.ebenen[0].id);
    oeffnung(w1, OeffnungsArt::durchgang, 2000, 800, durch.id);
    // Without a wall there is no axis to place the opening on. The counts of three lines and two
    // arcs below leave no room for it.
    Oeffnung ohneWand(UUID::generate(), std::nullopt, d.ebenen[2].id, 0, 0, 0, 0, OeffnungsArt::tuer,
                      AnschlagSeite::links, false, std::nullopt, std::nullopt);
    d.oeffnungen.push_back(ohneWand);

    const std::string text = CADXFExport::dxf(d, CADXFVersion::r12);
    const auto linien = entitaeten(text, "LINE");
    const auto boegen = entitaeten(text, "ARC");
    ASSERT_EQ(linien.size(), 3u);
    EXPECT_EQ(punkte(linien[0]), (std::vector<std::pair<std::string, std::string>>{{"550", "0"}}));
    EXPECT_EQ(wert(linien[0], 11), "1450");
    ASSERT_EQ(boegen.size(), 2u);
    EXPECT_EQ(wert(boegen[0], 10), "550");
    EXPECT_EQ(wert(boegen[0], 40), "900");
    EXPECT_EQ(wert(boegen[0], 50), "0");
    EXPECT_EQ(wert(boegen[0], 51), "90");
    // The swing starts in the wall's direction and turns by 90 degrees. The second wall points
    // down, so its arc runs from -90 to 0, and the negative angle is not changed to 270.
    EXPECT_EQ(wert(boegen[1], 50), "-90");
    EXPECT_EQ(wert(boegen[1], 51), "0");
    EXPECT_EQ(wert(linien[2], 10), "2400");
    EXPECT_EQ(wert(linien[2], 11), "3600");
    // A passage draws nothing but still registers its layer, unlike the wall of zero length.
    EXPECT_NE(text.find("2\ndurchgaenge\n"), std::string::npos);
    EXPECT_EQ(text.find("elektro"), std::string::npos);
}

TEST(CADXFExport, RoomOutlineHolesAndLabel) {
    CADDocument d = leer();
    Raum r(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}},
           "", "1.02", 2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {},
           {{{100, 100}, {200, 100}, {200, 200}}, {{1, 1}, {2, 2}}}, 0, std::nullopt, std::nullopt);
    d.raeume.push_back(r);
    // The copy keeps the label and the holes and loses just its outline. Two polylines and one
    // text in total therefore show that a room with fewer than three corners is dropped as a
    // whole.
    Raum klein = r;
    klein.umriss = {{0, 0}, {1, 1}};
    d.raeume.push_back(klein);
    const std::string text = CADXFExport::dxf(d, CADXFVersion::acad2000);
    const auto polys = entitaeten(text, "LWPOLYLINE");
    // These are the room's outline and its three-point hole. The hole with two points encloses
    // nothing and is left out.
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(wert(polys[0], 90), "4");
    EXPECT_EQ(wert(polys[1], 90), "3");
    const auto texte = entitaeten(text, "TEXT");
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0], (Gruppen{{0, "TEXT"},
                                 {100, "AcDbEntity"},
                                 {8, "grundriss"},
                                 {100, "AcDbText"},
                                 {10, "2000"},
                                 {20, "1500"},
                                 {40, "300"},
                                 {1, "1.02"}}));
}

TEST(CADXFExport, DimensionLinesAndTruncatedLength) {
    CADDocument d = leer();
    auto bemassung = [&](std::vector<CADPoint> p, double versatz) {
        d.bemassungen.push_back(Bemassung(UUID::generate(), d.ebenen[0].id, BemassungsArt::linear,
                                          std::move(p), versatz, CADVorlagenWerte::Bemassungsstil::modern,
                                          std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    };
    bemassung({{0, 0}, {3000, 0}}, 500);
    bemassung({{0, 0}, {2999.9, 0}}, 0);
    bemassung({{0, 0}}, 0);
    const std::string text = CADXFExport::dxf(d, CADXFVersion::r12);
    const auto linien = entitaeten(text, "LINE");
    // The first dimension gives its line and two extension lines, the second its line alone, and
    // the one with a single point nothing.
    ASSERT_EQ(linien.size(), 4u);
    auto strecke = [](const Gruppen& g) {
        return wert(g, 10) + "," + wert(g, 20) + "-" + wert(g, 11) + "," + wert(g, 21);
    };
    EXPECT_EQ(strecke(linien[0]), "0,500-3000,500");
    EXPECT_EQ(strecke(linien[1]), "0,0-0,500");
    EXPECT_EQ(strecke(linien[2]), "3000,0-3000,500");
    // With an offset of 0 the extension lines would have no length, so they are omitted.
    EXPECT_EQ(strecke(linien[3]), "0,0-2999.9,0");
    const auto texte = entitaeten(text, "TEXT");
    ASSERT_EQ(texte.size(), 2u);
    // The text stands over the start of the dimension line, 100 further out: 500 + 100 = 600.
    EXPECT_EQ(texte[0],
              (Gruppen{{0, "TEXT"}, {8, "grundriss"}, {10, "0"}, {20, "600"}, {40, "200"}, {1, "3000"}}));
    // The length is cut off and not rounded, so 2999.9 reads 2999 instead of 3000.
    EXPECT_EQ(wert(texte[1], 1), "2999");
}

TEST(CADXFExport, FreeElementsArcsPolylinesLabelsSymbols) {
    CADDocument d = leer();
    const UUID e = d.ebenen[0].id;
    // A sweep of 360 degrees is written as a CIRCLE. The next arc sweeps 270 degrees and stays an
    // ARC, and the one with radius 0 is not written.
    d.boegen.push_back(CADBogen{UUID::generate(), e, {0, 0}, 500, 0, 360, 0});
    d.boegen.push_back(CADBogen{UUID::generate(), e, {0, 0}, 500, -90, 180, 0});
    d.boegen.push_back(CADBogen{UUID::generate(), e, {0, 0}, 0, 0, 90, 0});
    d.polylinien.push_back(CADPolylinie{UUID::generate(), e, {{0, 0}, {1, 0}, {1, 1}}, 0, true});
    d.polylinien.push_back(CADPolylinie{UUID::generate(), e, {{0, 0}}, 0, false});
    d.beschriftungen.push_back(CADBeschriftung{UUID::generate(), e, {5, 6}, 0, "zwei\nZeilen", 250});
    for (const char* id : {"wc", "bett", "wc"}) {
        CADSymbol s(UUID::generate(), id, {}, e, {1200, 800, 50}, 45, 2, std::nullopt, std::nullopt,
                    std::nullopt);
        d.symbole.push_back(s);
    }
    const std::string r12 = CADXFExport::dxf(d, CADXFVersion::r12);
    EXPECT_EQ(entitaeten(r12, "CIRCLE").size(), 1u);
    const auto boegen = entitaeten(r12, "ARC");
    ASSERT_EQ(boegen.size(), 1u);
    EXPECT_EQ(wert(boegen[0], 50), "-90");
    EXPECT_EQ(wert(boegen[0], 51), "180");
    const auto polys = entitaeten(r12, "POLYLINE");
    ASSERT_EQ(polys.size(), 1u);
    // In R12 the header holds no points. Flag 66 announces the VERTEX entities that follow, and
    // SEQEND ends them.
    EXPECT_EQ(polys[0], (Gruppen{{0, "POLYLINE"}, {8, "grundriss"}, {66, "1"}, {70, "1"}}));
    EXPECT_EQ(entitaeten(r12, "VERTEX").size(), 3u);
    EXPECT_EQ(entitaeten(r12, "SEQEND").size(), 1u);
    EXPECT_EQ(wert(entitaeten(r12, "TEXT")[0], 1), "zwei Zeilen");
    const auto inserts = entitaeten(r12, "INSERT");
    ASSERT_EQ(inserts.size(), 3u);
    EXPECT_EQ(inserts[0],
              (Gruppen{{0, "INSERT"}, {8, "grundriss"}, {2, "wc"}, {10, "1200"}, {20, "800"}, {50, "45"}}));
    // Blocks are defined in the order of their names, although "wc" is inserted first. The first
    // match of each name is its definition, because the BLOCKS section comes before the ENTITIES.
    EXPECT_LT(r12.find("2\nbett\n"), r12.find("2\nwc\n"));
    const Gruppen alle = gruppen(r12);
    // Three insertions share two blocks, since "wc" is defined once.
    EXPECT_EQ(std::count(alle.begin(), alle.end(), std::pair<int, std::string>{0, "BLOCK"}), 2);

    const std::string v2000 = CADXFExport::dxf(d, CADXFVersion::acad2000);
    const auto lw = entitaeten(v2000, "LWPOLYLINE");
    ASSERT_EQ(lw.size(), 1u);
    EXPECT_EQ(wert(lw[0], 90), "3");
    EXPECT_EQ(wert(lw[0], 70), "1");
    EXPECT_EQ(werte(entitaeten(v2000, "ARC")[0], 100),
              (std::vector<std::string>{"AcDbEntity", "AcDbCircle", "AcDbArc"}));
}

} // namespace cad_xf_export_tests
