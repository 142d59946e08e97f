// DXF reader: group stream, entities, layers and pens, losses, counts, decoding; hatch reader.
#include "KelvoCAD/exchange/CADXFImport.hpp"
#include "KelvoCAD/patterns/CADPatKatalog.hpp"
#include "KelvoCAD/tests/exchange/DXFTestHilfen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace cad_xf_import_tests {

using namespace kelvo::cad;
using namespace dxftest;

namespace {

// DXF text from (code, value) pairs, LF line ends, "0 EOF" appended.
std::string dxf(std::initializer_list<std::pair<int, std::string>> gruppen, bool eof = true) {
    std::string s;
    for (const auto& [c, w] : gruppen)
        s += std::to_string(c) + "\n" + w + "\n";
    // Tests that need a missing or altered end marker pass false and write their own.
    if (eof) s += "0\nEOF\n";
    return s;
}

using Fehler = CADXFImportFehler::Kind;

// Returns the kind of error that reading raises. If nothing is thrown, the failure is recorded
// first, so the value returned at the end merely completes the function and cannot make a test
// pass.
Fehler fehlerVon(const std::string& text) {
    try {
        // The explicit view selects the overload that reads text. A plain std::string would also
        // convert to a file path and leave the call ambiguous.
        CADXFImport::lesen(std::string_view(text));
    } catch (const CADXFImportFehler& f) {
        return f.kind;
    }
    ADD_FAILURE() << "no error for: " << text;
    return Fehler::keinText;
}

// Builds the group list directly and so passes by the text reader. The hatch tests can then set
// codes and their order exactly.
CADXFGruppen gruppenAus(const std::vector<std::pair<int, std::string>>& roh) {
    CADXFGruppen g;
    for (const auto& [c, w] : roh)
        g.gruppen.emplace_back(c, w);
    return g;
}

} // namespace

TEST(CADXFImport, GroupStreamFrame) {
    EXPECT_EQ(fehlerVon("0\nEOF\n"), Fehler::keineDXF);
    EXPECT_EQ(CADXFImport::lesen(std::string_view("0\nSECTION\n0\nEOF\n")),
              CADXFZeichnung({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}));
    // An empty line after the end marker is accepted, and so are CR alone and a missing last line
    // end in the next case.
    EXPECT_EQ(CADXFImport::lesen(std::string_view("0\r\nSECTION\r\n0\r\nEOF\r\n\r\n")),
              CADXFZeichnung({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}));
    EXPECT_EQ(CADXFImport::lesen(std::string_view("0\rSECTION\r0\rEOF")),
              CADXFZeichnung({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}));
    // A line holding a blank is not empty. It counts as a code line, and a blank is no number.
    EXPECT_EQ(fehlerVon("0\nSECTION\n0\nEOF\n \n"), Fehler::keineDXF);
    EXPECT_EQ(fehlerVon("1O\nx\n0\nEOF\n"), Fehler::keineDXF);
    EXPECT_EQ(fehlerVon("\nx\n0\nEOF\n"), Fehler::keineDXF);
    // Without an end marker the text is refused, so a file that was cut short does not pass for a
    // complete drawing. The marker must match exactly; with a trailing blank, as in the next case,
    // it is not recognised.
    EXPECT_EQ(fehlerVon(dxf({{0, "LINE"}, {8, "a"}}, false)), Fehler::keineDXF);
    EXPECT_EQ(fehlerVon(dxf({{0, "LINE"}, {0, "EOF "}}, false)), Fehler::keineDXF);
    // Text passed as a view keeps its byte order mark, which then spoils the first code line.
    // Reading from a file removes the mark first.
    EXPECT_EQ(fehlerVon("\xEF\xBB\xBF"
                        "0\nSECTION\n0\nEOF\n"),
              Fehler::keineDXF);
    // Any whole number in 64 bits is a code, even one no entity reads; past 64 bits it is none.
    EXPECT_EQ(
        CADXFImport::lesen(std::string_view("0\nLINE\n-9223372036854775808\nx\n99999999999\ny\n0\nEOF\n"))
            .linien.size(),
        1u);
    // This is 2 to the power of 63, one more than the largest signed 64-bit number.
    EXPECT_EQ(fehlerVon("0\nLINE\n9223372036854775808\nx\n0\nEOF\n"), Fehler::keineDXF);
    // A bad code line after EOF still makes the stream invalid; good groups after it are ignored.
    EXPECT_EQ(fehlerVon("0\nEOF\nxx\ny\n"), Fehler::keineDXF);
    // Groups before the first code 0 belong to no entity, so the leading 10 with value 5 must not
    // become the line's x. Codes may be padded with blanks.
    const auto z = CADXFImport::lesen(std::string_view("  10\n5\n0\nLINE\n  10\n1\n0\nEOF\n0\nLINE\n"));
    ASSERT_EQ(z.linien.size(), 1u);
    EXPECT_EQ(z.linien[0].start.x, 1);
}

// Text with LF alone is split apart from text with CR; both must read alike.
TEST(CADXFImport, LineEndsReadAlikeWithAndWithoutCR) {
    // The cases gather forms on which two ways of splitting lines could differ: empty text,
    // missing last values, empty values, and codes with signs, padding, leading zeros, many digits
    // or blanks inside.
    const std::vector<std::string> faelle = {
        "",
        "\n\n\n",
        "0\nSECTION\n0\nEOF",
        "0\nSECTION\n0\nEOF\n\n\n\n",
        "0\nSECTION\n0\nEOF\n\n\n",
        "0\nLINE\n8\n\n10\n\n0\nEOF\n",
        "0\nLINE\n+8\nx\n  10 \n4\n0020\n3\n0\nEOF\n",
        "0\nLINE\n-5\nx\n0\nEOF\n",
        "0\nLINE\n123456789\nx\n0\nEOF\n",
        "0\nLINE\n2147483648\nx\n0\nEOF\n",
        "0\nLINE\n1 0\nx\n0\nEOF\n",
        "0\nLINE\n\t\nx\n0\nEOF\n",
    };
    // Turns a result into a text, so that drawings and refusals can be compared in the same way.
    const auto lies = [](const std::string& text) -> std::string {
        try {
            const auto z = CADXFImport::lesen(std::string_view(text));
            std::string r = std::to_string(z.linien.size());
            for (const auto& l : z.linien)
                r += " " + l.ebene + " " + std::to_string(l.start.x) + " " + std::to_string(l.start.y);
            return r;
        } catch (const CADXFImportFehler&) {
            return "keineDXF";
        }
    };
    for (const auto& lf : faelle) {
        std::string crlf;
        for (const char c : lf)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        EXPECT_EQ(lies(lf), lies(crlf)) << lf;
    }
    // Comparing the two routes would not notice an error they share, so this result is spelled
    // out. The codes +8, "  10 " and 0020 are read as 8, 10 and 20.
    EXPECT_EQ(lies("0\nLINE\n+8\nx\n  10 \n4\n0020\n3\n0\nEOF\n"), "1 x 4.000000 3.000000");
    // A code is any whole number in 64 bits: one past int is read and ignored.
    EXPECT_EQ(lies("0\nLINE\n2147483648\nx\n0\nEOF\n"), "1 0 0.000000 0.000000");
}

// The check for UTF-8 takes ASCII in blocks: a foreign byte is found wherever it sits.
// A long text without CR is cut into pieces read on several threads; with CR it is read line by
// line. Both must give the same drawing, and a bad code anywhere (after EOF too) refuses the text.
TEST(CADXFImport, LongTextsReadAlikeInPieces) {
    std::string lf = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 20000; ++i) {
        // Codes padded in turns, so that pieces start on code and value lines alike.
        const std::string pad(static_cast<std::size_t>(i % 3), ' ');
        // Coordinates depend on the running number, so a piece that is lost, doubled or put in the
        // wrong place changes the drawing.
        lf += pad + "0\nLINE\n" + pad + "8\nL" + std::to_string(i % 7) + "\n10\n" + std::to_string(i) +
              ".5\n20\n-" + std::to_string(i) + "\n11\n1e3\n21\n" + std::to_string(i % 11) + "\n";
        // These sequences span several entities, so the reader must carry an open polyline from
        // one entity to the next. There are 20 in total, one for every thousand lines.
        if (i % 1000 == 0)
            lf += "0\nPOLYLINE\n8\nP\n0\nVERTEX\n10\n1\n20\n2\n0\nVERTEX\n10\n3\n20\n4\n0\nSEQEND\n";
    }
    lf += "0\nENDSEC\n";
    const auto mitCR = [](const std::string& text) {
        std::string crlf;
        for (const char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return crlf;
    };
    const auto z = CADXFImport::lesen(std::string_view(lf + "0\nEOF\n"));
    ASSERT_EQ(z.linien.size(), 20000u);
    EXPECT_EQ(z.polylinien.size(), 20u);
    EXPECT_EQ(z.linien[19999].start.x, 19999.5);
    // 19999 is 7 times 2857, so the last line lands on layer L0.
    EXPECT_EQ(z.linien[19999].ebene, "L0");
    EXPECT_EQ(z, CADXFImport::lesen(std::string_view(mitCR(lf + "0\nEOF\n"))));
    EXPECT_EQ(fehlerVon(lf), Fehler::keineDXF);
    // The bad line is itself very long and stands behind the end marker, where no entity is read
    // any more. It must still be found.
    EXPECT_EQ(fehlerVon(lf + "0\nEOF\n" + std::string(100000, 'x') + "\ny\n"), Fehler::keineDXF);
    std::string kaputt = lf;
    // Damages one code behind the middle of the text. The replacement has the same length, so
    // everything around it stays where it was.
    kaputt.replace(kaputt.find("\n11\n", kaputt.size() / 2), 4, "\n1x\n");
    EXPECT_EQ(fehlerVon(kaputt + "0\nEOF\n"), Fehler::keineDXF);
}

// The geometry of a long text is read in its pieces beside the reader: what a block, an open polyline
// and the layers met so far make of it must stay as the one-by-one reading gives it.
TEST(CADXFImport, GeometryReadInPiecesKeepsTheReadersState) {
    // A degree its knots fit but that is too high to evaluate.
    std::string spline = "0\nSPLINE\n8\nS\n71\n33\n";
    // Degree 33 with 34 points needs 34 + 33 + 1 = 68 knots. Exactly that many follow, so the
    // degree applies and the spline is lost. With another number of knots it would be drawn
    // through its points.
    for (int j = 0; j < 34; ++j)
        spline += "10\n" + std::to_string(j) + "\n20\n0\n";
    for (int j = 0; j < 34 + 33 + 1; ++j)
        spline += "40\n" + std::to_string(j) + "\n";
    const auto geometrie = [&spline](int i) -> std::string {
        const std::string n = std::to_string(i);
        // Eight kinds take turns. The counts of 3000 and 12000 are multiples of eight, so each
        // kind occurs 375 times inside the blocks and 1500 times outside.
        switch (i % 8) {
        case 0:
            return "0\nLINE\n8\nL" + std::to_string(i % 13) + "\n10\n" + n + "\n20\n1\n11\n2\n21\n3\n";
        case 1: // lost in paper space
            return "0\nCIRCLE\n8\nK\n67\n1\n10\n" + n + "\n20\n0\n40\n1e999\n";
        case 2: // lost in model space
            return "0\nARC\n8\nB\n10\n1e999\n20\n0\n40\n5\n50\n0\n51\n90\n";
        case 3: // one point: a layer, no shape
            return "0\nLWPOLYLINE\n8\nEinzeln\n90\n1\n10\n" + n + "\n20\n0\n";
        case 4:
            return "0\nTEXT\n8\n\n10\n" + n + "\n20\n0\n40\n2\n1\n{T}\\P" + n + "\n";
        case 5:
            return spline;
        case 6:
            return "0\nINSERT\n8\nI\n2\nSYM\n10\n" + n + "\n20\n0\n50\n30\n";
        default:
            return "0\nLWPOLYLINE\n8\nP\n70\n1\n10\n0\n20\n0\n42\n0.5\n10\n" + n + "\n20\n1\n";
        }
    };
    std::string lf = "0\nSECTION\n2\nBLOCKS\n";
    // Opens a block at every 500th entity and closes it 499 entities later, which gives six
    // blocks. What they contain shows up neither among the shapes nor among the losses below.
    for (int i = 0; i < 3000; ++i)
        lf += (i % 500 == 0 ? "0\nBLOCK\n2\nB" + std::to_string(i) + "\n" : "") + geometrie(i) +
              (i % 500 == 499 ? "0\nENDBLK\n" : "");
    lf += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 12000; ++i) {
        lf += geometrie(i);
        // A line between an old-style polyline's vertices is taken beside it.
        if (i % 700 == 0)
            lf += "0\nPOLYLINE\n8\nV\n0\nVERTEX\n10\n1\n20\n2\n0\nLINE\n8\nV\n10\n5\n20\n5\n11\n6\n21\n6\n"
                  "0\nVERTEX\n10\n3\n20\n4\n0\nSEQEND\n";
    }
    lf += "0\nENDSEC\n0\nEOF\n";
    std::string crlf;
    for (const char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    const auto z = CADXFImport::lesen(std::string_view(lf));
    // The text with CR is read one line at a time, so it serves as the reference for the reading
    // in pieces.
    EXPECT_EQ(z, CADXFImport::lesen(std::string_view(crlf)));
    EXPECT_EQ(z.bloecke.size(), 6u);
    EXPECT_EQ(z.linien.size(), 1500u + 18u);
    EXPECT_EQ(z.polylinien.size(), 1500u + 18u);
    EXPECT_TRUE(z.boegen.empty());
    EXPECT_TRUE(z.splines.empty());
    ASSERT_EQ(z.texte.size(), 1500u);
    // Braces are dropped and \P becomes a line break. The first text outside the blocks comes from
    // number 4.
    EXPECT_EQ(z.texte[0].inhalt, "T\n4");
    EXPECT_EQ(z.einfuegungen.size(), 1500u);
    // 1500 is the share of the entities section alone; the arcs and splines inside the blocks are
    // not added. The lost circles lie in paper space and are counted separately below.
    EXPECT_EQ(z.verluste, (std::map<std::string, long long>{{"ARC", 1500}, {"SPLINE", 1500}}));
    EXPECT_EQ(z.blockVerluste, (std::map<std::string, long long>{{"CIRCLE", 1500}}));
    // Layers in the order first met outside the blocks: a lost entity names none, a shapeless or too
    // curved one does.
    ASSERT_GE(z.ebenen.size(), 7u);
    // V comes second because of the line between the first polyline's vertices. The polyline
    // itself names no layer. The empty name is the layer of the texts, whose group 8 has an empty
    // value.
    EXPECT_EQ(std::vector<std::string>(z.ebenen.begin(), z.ebenen.begin() + 7),
              (std::vector<std::string>{"L0", "V", "Einzeln", "", "S", "I", "P"}));
    EXPECT_EQ(std::count(z.ebenen.begin(), z.ebenen.end(), "K") +
                  std::count(z.ebenen.begin(), z.ebenen.end(), "B"),
              0);
}

TEST(CADXFImport, Cp1252ByteFoundAtEveryOffset) {
    for (std::size_t vor = 0; vor < 18; ++vor) {
        // The fillers add up to 17 characters, so the length stays the same and just the position
        // of the foreign byte moves.
        const std::string a(vor, 'a'), b(17 - vor, 'b');
        EXPECT_EQ(CADXFImport::alsText(a + "\xE4" + b), a + "\u00E4" + b) << vor;
        // Valid UTF-8 must come back unchanged, wherever its two bytes lie.
        EXPECT_EQ(CADXFImport::alsText(a + "\u00E4" + b), a + "\u00E4" + b) << vor;
        // C3 opens a two-byte sequence that is missing its second byte. The text is therefore not
        // UTF-8 and is read in the code page, where C3 is Ã.
        EXPECT_EQ(CADXFImport::alsText(a + "\xC3"), a + "\u00C3") << vor;
        // Text in the code page is copied around its foreign bytes: two together, one of the
        // code page's own signs from 0x80 to 0x9F, one of the five it leaves undefined.
        EXPECT_EQ(CADXFImport::alsText(a + "\x80\xE4" + b + "\x81"), a + "\u20AC\u00E4" + b + "\u0081")
            << vor;
    }
}

TEST(CADXFImport, NumbersSingleValuesUntrimmedListValuesTrimmed) {
    const auto z = CADXFImport::lesen(std::string_view(dxf({{0, "LINE"},
                                                            {10, " 5.0"},
                                                            {20, "+2.5"},
                                                            {11, "1e3"},
                                                            {21, "n/a"},
                                                            {0, "LWPOLYLINE"},
                                                            {10, " 5.0 "},
                                                            {20, "\t1"},
                                                            {10, "-"},
                                                            {20, "1e-999"},
                                                            {10, "7"},
                                                            {0, "CIRCLE"},
                                                            {10, "0x10"},
                                                            {40, "2."}})));
    ASSERT_EQ(z.linien.size(), 1u);
    // A single value is not trimmed: " 5.0" is no number and reads as 0, as does "n/a". A leading
    // plus sign is allowed.
    EXPECT_EQ(z.linien[0].start, (CADPoint{0, 2.5}));
    EXPECT_EQ(z.linien[0].ende, (CADPoint{1000, 0}));
    ASSERT_EQ(z.polylinien.size(), 1u);
    // List values are trimmed first, so " 5.0 " is 5. The "-" is unreadable and gives 0, and
    // 1e-999 is too small and also gives 0. The last x of 7 has no y and adds no point.
    EXPECT_EQ(z.polylinien[0].punkte, (std::vector<CADPoint>{{5, 1}, {0, 0}}));
    // Hexadecimal notation is not read, so "0x10" gives 0. A number that ends in its decimal point
    // is accepted.
    EXPECT_EQ(z.boegen[0].mittelpunkt.x, 0);
    EXPECT_EQ(z.boegen[0].radius, 2);
    EXPECT_EQ(CADXFImport::ganzzahl("+12"), 12);
    EXPECT_EQ(CADXFImport::ganzzahl("-12"), -12);
    // Whole numbers are read strictly: no blanks, no decimal part, one sign at most, and nothing
    // beyond 64 bits.
    for (const char* nicht : {"", " 1", "1 ", "1.0", "+-1", "99999999999999999999"})
        EXPECT_EQ(CADXFImport::ganzzahl(nicht), std::nullopt) << nicht;
}

// Geometry with a number the model cannot hold is left out and counted as lost, never read as 0;
// the entities beside it stay.
TEST(CADXFImport, EntitiesWithNumbersBeyondTheModelAreLost) {
    const auto z = CADXFImport::lesen(std::string_view(
        dxf({{0, "SECTION"},   {2, "ENTITIES"}, {0, "LINE"},       {10, "0"},   {20, "0"},   {11, "nan"},
             {21, "5"},        {0, "LINE"},     {10, "-inf"},      {11, "1"},   {0, "LINE"}, {10, "1e999"},
             {0, "CIRCLE"},    {40, "1e308"},   {0, "ARC"},        {40, "5"},   {50, "nan"}, {0, "TEXT"},
             {10, "+1e10"},    {1, "x"},        {0, "LWPOLYLINE"}, {10, "0"},   {20, "0"},   {10, "1"},
             {20, " -2e9 "},   {0, "POLYLINE"}, {0, "VERTEX"},     {10, "0"},   {20, "0"},   {0, "VERTEX"},
             {10, "infinity"}, {20, "1"},       {0, "SEQEND"},     {0, "LINE"}, {10, "1e9"}, {20, "1e-999"},
             {11, "-1e9"},     {21, "2"},       {0, "ENDSEC"}})));
    ASSERT_EQ(z.linien.size(), 1u);
    // The limit is tested from both sides. A coordinate of 1e9 is still held, while -2e9 and 1e10
    // cost their entities. 1e-999 is no overflow and becomes 0.
    EXPECT_EQ(z.linien[0].start, (CADPoint{1e9, 0}));
    EXPECT_EQ(z.linien[0].ende, (CADPoint{-1e9, 2}));
    EXPECT_TRUE(z.boegen.empty());
    EXPECT_TRUE(z.texte.empty());
    EXPECT_TRUE(z.polylinien.empty());
    // The bad value of the POLYLINE stands in one of its vertices, but the loss is counted once
    // and for the whole polyline.
    EXPECT_EQ(z.verluste,
              (std::map<std::string, long long>{
                  {"ARC", 1}, {"CIRCLE", 1}, {"LINE", 3}, {"LWPOLYLINE", 1}, {"POLYLINE", 1}, {"TEXT", 1}}));
}

// Only the numbers an entity's reading takes can cost it: a z, a thickness, a width, a text's
// rotation or a second value of a single code are ignored, whatever they hold.
TEST(CADXFImport, IgnoredGroupsBeyondTheModelCostNoEntity) {
    const auto z = CADXFImport::lesen(std::string_view(
        dxf({{0, "SECTION"},    {2, "ENTITIES"}, {0, "LINE"},    {10, "1"},     {20, "2"},    {30, "1e300"},
             {11, "3"},         {21, "4"},       {31, "nan"},    {39, "inf"},   {10, "nan"},  {0, "TEXT"},
             {10, "5"},         {20, "6"},       {40, "2.5"},    {50, "1e300"}, {41, "inf"},  {1, "x"},
             {0, "LWPOLYLINE"}, {10, "0"},       {20, "0"},      {40, "1e300"}, {43, "nan"},  {10, "7"},
             {20, "8"},         {0, "CIRCLE"},   {10, " 1e999"}, {40, "3"},     {0, "ENDSEC"}})));
    ASSERT_EQ(z.linien.size(), 1u);
    EXPECT_EQ(z.linien[0].start, (CADPoint{1, 2}));
    EXPECT_EQ(z.linien[0].ende, (CADPoint{3, 4}));
    ASSERT_EQ(z.texte.size(), 1u);
    EXPECT_EQ(z.texte[0].position, (CADPoint{5, 6}));
    ASSERT_EQ(z.polylinien.size(), 1u);
    EXPECT_EQ(z.polylinien[0].punkte, (std::vector<CADPoint>{{0, 0}, {7, 8}}));
    // A single value with a leading blank is no number at all: it reads as 0 and costs nothing.
    ASSERT_EQ(z.boegen.size(), 1u);
    // In a list the same leading blank would be trimmed, and the value would then cost the entity,
    // as " -2e9 " does in the test before.
    EXPECT_EQ(z.boegen[0].mittelpunkt.x, 0);
    EXPECT_TRUE(z.verluste.empty());
}

TEST(CADXFImport, GeometryEntities) {
    const auto z = CADXFImport::lesen(std::string_view(dxf({{0, "SECTION"},
                                                            {2, "ENTITIES"},
                                                            {0, "LINE"},
                                                            {8, "L"},
                                                            {10, "1"},
                                                            {20, "2"},
                                                            {11, "3"},
                                                            {21, "4"},
                                                            {67, "1"},
                                                            {0, "ARC"},
                                                            {10, "1"},
                                                            {20, "1"},
                                                            {40, "5"},
                                                            {50, "0"},
                                                            {51, "360"},
                                                            {0, "ARC"},
                                                            {10, "1"},
                                                            {20, "1"},
                                                            {40, "5"},
                                                            {50, "10"},
                                                            {51, "20"},
                                                            {0, "CIRCLE"},
                                                            {8, "K"},
                                                            {10, "1"},
                                                            {20, "1"},
                                                            {40, "5"},
                                                            {0, "MTEXT"},
                                                            {10, "1"},
                                                            {20, "2"},
                                                            {40, "3"},
                                                            {1, "{\\fArial;a}\\Pb\\~"},
                                                            {3, "rest"},
                                                            {0, "TEXT"},
                                                            {1, "t"},
                                                            {0, "ATTDEF"},
                                                            {1, "a"},
                                                            {0, "INSERT"},
                                                            {2, "TISCH"},
                                                            {10, "100"},
                                                            {20, "200"},
                                                            {50, "30"},
                                                            {41, "2"},
                                                            {0, "INSERT"},
                                                            {0, "LEADER"},
                                                            {10, "0"},
                                                            {20, "0"},
                                                            {10, "5"},
                                                            {20, "5"},
                                                            {70, "1"},
                                                            {0, "LWPOLYLINE"},
                                                            {8, "einzeln"},
                                                            {10, "0"},
                                                            {20, "0"},
                                                            {0, "ELLIPSE"},
                                                            {10, "1"},
                                                            {20, "2"},
                                                            {11, "3"},
                                                            {21, "0"},
                                                            {40, "0.5"},
                                                            {41, "0"},
                                                            {42, "3.14"},
                                                            {0, "SPLINE"},
                                                            {71, "0"},
                                                            {70, "1"},
                                                            {40, "0"},
                                                            {40, "x"},
                                                            {40, " 1 "},
                                                            {10, "0"},
                                                            {20, "0"},
                                                            {10, "1"},
                                                            {20, "1"},
                                                            {0, "SPLINE"},
                                                            {71, "drei"},
                                                            {0, "DIMENSION"},
                                                            {13, "0"},
                                                            {23, "0"},
                                                            {14, "3000"},
                                                            {24, "0"},
                                                            {10, "0"},
                                                            {20, "500"},
                                                            {42, "3000"},
                                                            {50, "0"},
                                                            {0, "ENDSEC"}})));
    ASSERT_EQ(z.linien.size(), 1u);
    // The line carries the paper space flag 67 and is taken over all the same. For entities that
    // can be read the flag makes no difference.
    EXPECT_EQ(z.linien[0], (CADXFZeichnung::Linie{"L", {1, 2}, {3, 4}}));
    ASSERT_EQ(z.boegen.size(), 3u);
    // Circles are stored as arcs from 0 to 360 degrees in the same list as the ARC entities.
    EXPECT_EQ(z.boegen[2], (CADXFZeichnung::Bogen{"K", {1, 1}, 5, 0, 360}));
    ASSERT_EQ(z.texte.size(), 3u);
    EXPECT_EQ(z.texte[0].inhalt, "\\fArial;a\nb\\~");
    EXPECT_EQ(z.texte[0].quelle, CADXFZeichnung::Text::Quelle::mtext);
    EXPECT_EQ(z.texte[2].quelle, CADXFZeichnung::Text::Quelle::attdef);
    ASSERT_EQ(z.einfuegungen.size(), 2u);
    // Without a group 8 the layer is "0". The scale in group 41 is not part of the stored
    // insertion.
    EXPECT_EQ(z.einfuegungen[0], (CADXFZeichnung::Einfuegung{"0", "TISCH", {100, 200}, 30}));
    // An insertion without a block name is kept with an empty name and not counted as lost.
    EXPECT_EQ(z.einfuegungen[1].block, "");
    // The polyline comes from the LEADER, since the LWPOLYLINE has a single point and gives no
    // shape. Flag 70 closes no leader.
    ASSERT_EQ(z.polylinien.size(), 1u);
    EXPECT_FALSE(z.polylinien[0].geschlossen);
    EXPECT_EQ(z.polylinien[0].quelle, CADXFZeichnung::Polylinie::Quelle::leader);
    EXPECT_EQ(z.ellipsen[0], (CADXFZeichnung::Ellipse{"0", {1, 2}, {3, 0}, 0.5, 0, 3.14}));
    ASSERT_EQ(z.splines.size(), 2u);
    // A degree of 0 is raised to 1. The unreadable degree of the second spline falls back to 3.
    EXPECT_EQ(z.splines[0].grad, 1);
    // An unreadable knot is left out, whereas an unreadable coordinate in a point list becomes 0.
    // The knot " 1 " is trimmed first.
    EXPECT_EQ(z.splines[0].knoten, (std::vector<double>{0, 1}));
    EXPECT_TRUE(z.splines[0].geschlossen);
    EXPECT_EQ(z.splines[1].grad, 3);
    EXPECT_EQ(z.dimensionen[0], (CADXFZeichnung::Dimension{"0", {0, 0}, {3000, 0}, {0, 500}, "", 3000, 0}));
    // Layers stand in the order in which entities first name them. The polyline with one point
    // gives no shape but still names "einzeln".
    EXPECT_EQ(z.ebenen, (std::vector<std::string>{"L", "0", "K", "einzeln"}));
    EXPECT_TRUE(z.verluste.empty());

    const auto n = CADXFImport::zaehlung(z);
    // The count has an entry for all 13 kinds, including those that do not occur, such as
    // LWPOLYLINE with 0.
    EXPECT_EQ(n.size(), 13u);
    // Circles and arcs are told apart by their sweep and not by the entity they came from. The ARC
    // from 0 to 360 therefore counts as a circle.
    EXPECT_EQ(n.at("CIRCLE"), 2);
    EXPECT_EQ(n.at("ARC"), 1);
    EXPECT_EQ(n.at("LEADER"), 1);
    EXPECT_EQ(n.at("LWPOLYLINE"), 0);
    EXPECT_EQ(n.at("MTEXT"), 1);
    EXPECT_EQ(n.at("INSERT"), 2);
}

TEST(CADXFImport, PolylineSequences) {
    const auto z = CADXFImport::lesen(std::string_view(
        dxf({{0, "SECTION"},
             {2, "ENTITIES"},
             {0, "POLYLINE"},
             {8, "nurPoly"},
             {66, "1"},
             {70, "1"},
             {0, "VERTEX"},
             {10, "0"},
             {20, "0"},
             {0, "LINE"},
             {8, "L"},
             {0, "VERTEX"},
             {10, "1"},
             {20, "0"},
             {0, "SEQEND"},
             {0, "POLYLINE"},
             {0, "VERTEX"},
             {10, "9"},
             {20, "9"},
             {0, "SEQEND"},
             {0, "SEQEND"},
             {0, "VERTEX"},
             {10, "1"},
             {20, "1"},
             // A polyface mesh: vertices (flag 192) are points, face records (flag 128) are not.
             {0, "POLYLINE"},
             {70, "64"},
             {0, "VERTEX"},
             {70, "192"},
             {10, "1"},
             {20, "1"},
             {0, "VERTEX"},
             {70, "192"},
             {10, "2"},
             {20, "2"},
             {0, "VERTEX"},
             {70, "128"},
             {71, "1"},
             {72, "2"},
             {0, "POLYLINE"},
             {0, "VERTEX"},
             {10, "5"},
             {20, "5"},
             {0, "VERTEX"},
             {10, "6"},
             {20, "6"},
             {0, "ENDSEC"}})));
    // Four sequences give three polylines, because the one with a single vertex is dropped. The
    // last two have no SEQEND; the next POLYLINE or the end of the section closes them.
    ASSERT_EQ(z.polylinien.size(), 3u);
    // The line between the two vertices is read as an entity of its own and does not interrupt the
    // sequence.
    EXPECT_EQ(z.polylinien[0],
              (CADXFZeichnung::Polylinie{
                  "nurPoly", {{0, 0}, {1, 0}}, true, CADXFZeichnung::Polylinie::Quelle::verbund}));
    EXPECT_EQ(z.polylinien[1].punkte, (std::vector<CADPoint>{{1, 1}, {2, 2}}));
    EXPECT_EQ(z.polylinien[2].punkte, (std::vector<CADPoint>{{5, 5}, {6, 6}}));
    // Just the LINE names a layer. "nurPoly" is kept on its polyline but does not enter the list.
    EXPECT_EQ(z.ebenen, (std::vector<std::string>{"L"}));
    // The vertex behind the closed sequence belongs to no polyline and counts as lost. The extra
    // SEQEND before it is not counted.
    EXPECT_EQ(z.verluste, (std::map<std::string, long long>{{"VERTEX", 1}}));
    EXPECT_EQ(CADXFImport::zaehlung(z).at("POLYLINE"), 3);
}

TEST(CADXFImport, BlocksPaperSpaceAndLosses) {
    const auto z = CADXFImport::lesen(std::string_view(dxf(
        {{0, "SECTION"}, {2, "BLOCKS"},     {0, "BLOCK"},   {2, "B1"},      {0, "LINE"},     {0, "HATCH"},
         {0, "POINT"},   {0, "POLYLINE"},   {0, "VERTEX"},  {0, "ENDBLK"},  {0, "BLOCK"},    {2, "B1"},
         {0, "ENDBLK"},  {0, "BLOCK"},      {2, ""},        {0, "ENDBLK"},  {0, "ENDSEC"},   {0, "SECTION"},
         {2, "OBJECTS"}, {0, "DICTIONARY"}, {0, "ENDSEC"},  {0, "SECTION"}, {2, "ENTITIES"}, {0, "3DSOLID"},
         {0, "3DSOLID"}, {67, "1"},         {0, "3DSOLID"}, {67, " 1 "},    {0, "line"},     {0, "VIEWPORT"},
         {67, "1"},      {0, "STYLE"},      {0, "LINE"},    {67, "1"},      {0, "ENDSEC"}})));
    // Block names are listed as they come, so a repeated name appears twice. The block with an
    // empty name is left out.
    EXPECT_EQ(z.bloecke, (std::vector<std::string>{"B1", "B1"}));
    // This is the line in paper space. The one inside block B1 is not drawn.
    EXPECT_EQ(z.linien.size(), 1u);
    // Entity names are compared with their case, so "line" is an unknown kind. STYLE and the entry
    // in the OBJECTS section are not counted.
    EXPECT_EQ(z.verluste, (std::map<std::string, long long>{{"3DSOLID", 1}, {"line", 1}}));
    // Losses inside blocks and in paper space go into this second map. The flag 67 is trimmed, so
    // " 1 " marks paper space too, which makes two of the three solids count here.
    EXPECT_EQ(z.blockVerluste, (std::map<std::string, long long>{
                                   {"3DSOLID", 2}, {"HATCH", 1}, {"POINT", 1}, {"VIEWPORT", 1}}));
}

TEST(CADXFImport, LayerTableAndPens) {
    const auto z = CADXFImport::lesen(std::string_view(dxf({{0, "SECTION"},    {2, "TABLES"},
                                                            {0, "TABLE"},      {2, "LTYPE"},
                                                            {0, "LTYPE"},      {2, "DASHED"},
                                                            {0, "ENDTAB"},     {0, "TABLE"},
                                                            {2, "LAYER"},      {0, "LAYER"},
                                                            {2, "aus"},        {62, "-3"},
                                                            {0, "LAYER"},      {2, "durch"},
                                                            {6, "CONTINUOUS"}, {0, "LAYER"},
                                                            {2, "wahr"},       {62, "1"},
                                                            {420, "16777216"}, {6, "center"},
                                                            {370, "25"},       {0, "LAYER"},
                                                            {2, "echt"},       {62, "1"},
                                                            {420, "255"},      {370, "-3"},
                                                            {0, "LAYER"},      {2, "aus"},
                                                            {62, "5"},         {0, "LAYER"},
                                                            {2, "aus"},        {0, "LAYER"},
                                                            {2, "min"},        {62, "-9223372036854775808"},
                                                            {0, "LAYER"},      {2, ""},
                                                            {62, "1"},         {0, "LAYER"},
                                                            {62, "1"},         {0, "ENDTAB"},
                                                            {0, "ENDSEC"}})));
    // A repeated layer is listed once, and records with an empty or missing name are skipped.
    // DASHED stands in the line type table and is no layer.
    EXPECT_EQ(z.ebenen, (std::vector<std::string>{"aus", "durch", "wahr", "echt", "min"}));
    using Stift = CADXFZeichnung::EbenenStift;
    // For "aus" the later index 5 replaces -3, and the third record without a pen takes nothing
    // away. A true colour goes before the index, as "echt" shows, but 16777216 is past 24 bits, so
    // "wahr" falls back to index 1. The negative weight of -3 is no width.
    EXPECT_EQ(z.ebenenStifte, (std::map<std::string, Stift>{
                                  {"aus", Stift{"#0000FF", std::nullopt, std::nullopt}},
                                  {"wahr", Stift{"#FF0000", Linientyp::strichpunkt, 0.25}},
                                  {"echt", Stift{"#0000FF", std::nullopt, std::nullopt}},
                              }));
    EXPECT_TRUE(z.verluste.empty());
    // -3 alone gives the colour of index 3.
    const auto z2 = CADXFImport::lesen(
        std::string_view(dxf({{0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "a"}, {62, "-3"}})));
    // The minus sign is dropped before the table lookup. The smallest 64-bit number above has no
    // positive counterpart, and that layer gets no pen.
    EXPECT_EQ(z2.ebenenStifte.at("a").farbeHex, "#00FF00");
}

TEST(CADXFImport, DecodingFiles) {
    TempOrdner tmp;
    // E4 followed by n is not valid UTF-8, so the whole file is read in the Windows code page,
    // where 80 is the euro sign.
    const std::string koerper = dxf({{0, "TEXT"}, {8, "W\xE4nde"}, {1, "\x80 5"}});
    const auto z = CADXFImport::lesen(std::filesystem::path(tmp.schreibe("cp.dxf", koerper)));
    EXPECT_EQ(z.texte[0].ebene, "Wände");
    EXPECT_EQ(z.texte[0].inhalt, "€ 5");
    // The file starts with a byte order mark, which must be removed before the first code line is
    // read. The same mark in a text passed as a view is an error.
    const auto u = CADXFImport::lesen(
        std::filesystem::path(tmp.schreibe("bom.dxf", "\xEF\xBB\xBF" + dxf({{0, "TEXT"}, {1, "Wände"}}))));
    EXPECT_EQ(u.texte[0].inhalt, "Wände");
    // Reading errors pass on with the system's reason.
    const auto grund = [](const std::filesystem::path& p) {
        // Returns the reason for the failure. If nothing is thrown, the result is an empty error
        // code, which equals neither of the expected ones.
        try {
            CADXFImport::lesen(p);
        } catch (const std::filesystem::filesystem_error& e) {
            return e.code();
        }
        return std::error_code{};
    };
    EXPECT_EQ(grund(tmp.path / "fehlt.dxf"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(grund(tmp.path), std::errc::is_a_directory);
    // The code page leaves these two bytes undefined. They become the control characters with the
    // same number, so no byte is lost.
    EXPECT_EQ(CADXFImport::alsText("\x81\x9D"), "\u0081\u009D");
}

TEST(CADXFImport, UnicodeEscapesInNamesAndTexts) {
    // Hex digits may be small letters, and two surrogates join into one character. A lone
    // surrogate becomes U+FFFD. An escape with fewer than four digits stays as it is, and one with
    // four ends there, so the x after 00FC is plain text.
    EXPECT_EQ(CADXFImport::unicodeText("W\\U+00e4nde \\U+D83D\\U+DE00 \\U+DE00 \\U+12 \\U+00FCx"),
              "Wände \U0001F600 \uFFFD \\U+12 üx");
    const auto z = CADXFImport::lesen(std::string_view(dxf({{0, "TABLE"},
                                                            {2, "LAYER"},
                                                            {0, "LAYER"},
                                                            {2, "K\\U+00FCche"},
                                                            {62, "1"},
                                                            {0, "ENDTAB"},
                                                            {0, "TEXT"},
                                                            {8, "K\\U+00FCche"},
                                                            {1, "\\U+00D8 12"},
                                                            {0, "INSERT"},
                                                            {2, "T\\U+00FCr"}})));
    // Escapes are decoded before names are compared, so the table record and the text meet in one
    // layer. The "0" comes from the INSERT, which has no group 8.
    EXPECT_EQ(z.ebenen, (std::vector<std::string>{"Küche", "0"}));
    EXPECT_TRUE(z.ebenenStifte.count("Küche"));
    EXPECT_EQ(z.texte[0].inhalt, "Ø 12");
    EXPECT_EQ(z.einfuegungen[0].block, "Tür");
}

TEST(CADXFHatch, TakenOverOnlyForOneStraightBoundaryOfAKnownPattern) {
    using G = std::vector<std::pair<int, std::string>>;
    // The last pair 10 and 20 is the elevation point that stands before the boundary and must not
    // become a corner.
    const G polyKopf = {{8, "S"},  {2, "ansi31"}, {70, "0"}, {91, "1"},
                        {92, "2"}, {93, "4"},     {10, "0"}, {20, "0"}};
    // Takes the base by value and appends to the copy, so the shared groups stay unchanged for the
    // next case. Order matters, because the groups are read in sequence.
    auto mit = [](G basis, const G& dazu) {
        basis.insert(basis.end(), dazu.begin(), dazu.end());
        return basis;
    };
    const G quadrat = {{10, "0"},  {20, "0"},  {10, "10"}, {20, "0"},
                       {10, "10"}, {20, "10"}, {10, "0"},  {20, "10"}};
    const auto s = CADXFImport::hatchParsen(
        gruppenAus(mit(polyKopf, mit(quadrat, {{41, "-2"}})))); // with elevation point
    ASSERT_TRUE(s);
    // Five points are present but 93 announces four, so the first one is skipped as the elevation.
    // The name comes back in the catalogue's capitals, and the negative scale of -2 is replaced by
    // 1.
    EXPECT_EQ(*s, (CADXFZeichnung::Schraffur{"S", "ANSI31", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1, 0}));
    // Exactly four values each: read from the first.
    G ohneHoehe = {{2, "ANSI32"}, {91, "1"}, {92, "2"}, {93, "4"}, {52, "30"}, {41, "0.5"}};
    const auto s2 = CADXFImport::hatchParsen(gruppenAus(mit(ohneHoehe, quadrat)));
    ASSERT_TRUE(s2);
    EXPECT_EQ(s2->ebene, "0");
    EXPECT_EQ(s2->kontur.front(), (CADPoint{0, 0}));
    EXPECT_EQ(s2->skalierung, 0.5);
    EXPECT_EQ(s2->winkelGrad, 30);

    // Edge boundary of four lines, closing within 1e-6.
    auto kanten = [](const std::string& endX) {
        return G{{2, "ANSI31"}, {91, "1"},  {92, "0"},  {93, "4"},  {10, "0"},  {20, "0"},  {72, "1"},
                 {10, "0"},     {20, "0"},  {11, "10"}, {21, "0"},  {72, "1"},  {10, "10"}, {20, "0"},
                 {11, "10"},    {21, "10"}, {72, "1"},  {10, "10"}, {20, "10"}, {11, "0"},  {21, "10"},
                 {72, " 1 "},   {10, "0"},  {20, "10"}, {11, endX}, {21, "0"}};
    };
    // The last edge may miss the start of the first by less than 1e-6. A gap of 0.0000009 still
    // closes the outline, while exactly 0.000001 does not. The edge type " 1 " is trimmed.
    EXPECT_TRUE(CADXFImport::hatchParsen(gruppenAus(kanten("0.0000009"))));
    EXPECT_FALSE(CADXFImport::hatchParsen(gruppenAus(kanten("0.000001"))));

    // Each case breaks one condition and otherwise stays close to a hatch that would be taken
    // over. In "solid" the flag 1 is put in front of the header's own flag 0, so the first value
    // has to win. The huge count must be refused without reserving memory or adding to it.
    const std::pair<const char*, G> nichts[] = {
        {"solid", mit(G{{70, "1"}}, mit(polyKopf, quadrat))},
        {"unknown pattern",
         {{2, "NOPE"},
          {91, "1"},
          {92, "2"},
          {93, "3"},
          {10, "0"},
          {20, "0"},
          {10, "1"},
          {20, "0"},
          {10, "0"},
          {20, "1"}}},
        {"two boundaries",
         {{2, "ANSI31"},
          {91, "2"},
          {92, "2"},
          {93, "3"},
          {10, "0"},
          {20, "0"},
          {10, "1"},
          {20, "0"},
          {10, "0"},
          {20, "1"}}},
        {"arc edge", {{2, "ANSI31"}, {91, "1"}, {92, "0"}, {93, "3"}, {72, "1"}, {72, "2"}, {72, "1"}}},
        {"collinear",
         {{2, "ANSI31"},
          {91, "1"},
          {92, "2"},
          {93, "3"},
          {10, "0"},
          {20, "0"},
          {10, "1"},
          {20, "1"},
          {10, "2"},
          {20, "2"}}},
        {"too few vertices",
         {{2, "ANSI31"},
          {91, "1"},
          {92, "2"},
          {93, "4"},
          {10, "0"},
          {20, "0"},
          {10, "1"},
          {20, "0"},
          {10, "0"},
          {20, "1"}}},
        {"unreadable vertex",
         {{2, "ANSI31"},
          {91, "1"},
          {92, "2"},
          {93, "3"},
          {10, "0"},
          {20, "0"},
          {10, "x"},
          {20, "0"},
          {10, "0"},
          {20, "1"}}},
        {"no pattern name",
         {{91, "1"}, {92, "2"}, {93, "3"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}, {10, "0"}, {20, "1"}}},
        {"huge count",
         {{2, "ANSI31"}, {91, "1"}, {92, "2"}, {93, "9223372036854775807"}, {10, "0"}, {20, "0"}}},
    };
    for (const auto& [name, g] : nichts)
        EXPECT_FALSE(CADXFImport::hatchParsen(gruppenAus(g))) << name;
    // "1 " is no number, so the fill counts as a pattern fill.
    EXPECT_TRUE(CADXFImport::hatchParsen(gruppenAus(mit(G{{70, "1 "}}, mit(polyKopf, quadrat)))));
}

// The pattern name is the catalogue's question: every built-in pattern is known, compared as the
// catalogue compares (its blanks include the no-break space).
TEST(CADXFHatch, PatternNamesAreLookedUpInTheCatalogue) {
    // The pattern name is the one thing that varies. The triangle is valid and has exactly three
    // points, so a refusal can come from the name alone.
    auto schraffur = [](const std::string& name) {
        return CADXFImport::hatchParsen(gruppenAus({{2, name},
                                                    {91, "1"},
                                                    {92, "2"},
                                                    {93, "3"},
                                                    {10, "0"},
                                                    {20, "0"},
                                                    {10, "1"},
                                                    {20, "0"},
                                                    {10, "0"},
                                                    {20, "1"}}));
    };
    for (const auto& name : CADPatKatalog::namen()) {
        const auto s = schraffur(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->musterName, name);
    }
    // Small letters and the surrounding no-break spaces are ignored in the comparison. The result
    // carries the catalogue's spelling, not that of the input.
    const auto s = schraffur("\u00A0kelv-gestrichelt\u00A0");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->musterName, "KELV-GESTRICHELT");
}

TEST(CADXFImport, HatchesInTheReader) {
    const auto z = CADXFImport::lesen(std::string_view(
        dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "HATCH"}, {8, "F"},     {2, "ANSI31"}, {91, "1"},
             {92, "2"},      {93, "3"},       {10, "0"},    {20, "0"},    {10, "1"},     {20, "0"},
             {10, "0"},      {20, "1"},       {0, "HATCH"}, {8, "P"},     {67, "1"},     {2, "ANSI31"},
             {91, "1"},      {92, "2"},       {93, "3"},    {10, "0"},    {20, "0"},     {10, "1"},
             {20, "0"},      {10, "0"},       {20, "1"},    {0, "HATCH"}, {70, "1"},     {0, "ENDSEC"}})));
    ASSERT_EQ(z.schraffuren.size(), 1u);
    // A hatch that is not taken over names no layer, so "P" is missing here.
    EXPECT_EQ(z.ebenen, (std::vector<std::string>{"F"}));
    // This is the hatch with the solid flag. The one on layer "P" could be read but lies in paper
    // space, so it counts as lost in the other map.
    EXPECT_EQ(z.verluste, (std::map<std::string, long long>{{"HATCH", 1}}));
    EXPECT_EQ(z.blockVerluste, (std::map<std::string, long long>{{"HATCH", 1}}));
}

// A spline evaluated in a degree above the bound would cost the square of its degree per point: one
// whose knots fit such a degree is counted as not taken over; up to the bound, and with knots that
// do not fit (drawn through its points), it is taken over.
TEST(CADXFImport, SplineDegreeIsBounded) {
    const auto spline = [](int grad, int punkte, bool knotenPassen) {
        std::string s = "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\nS\n71\n" + std::to_string(grad) + "\n";
        // The degree actually used is at most one less than the number of points. A declared
        // degree of 19999 with 4 points therefore works as 3.
        const int p = std::max(1, std::min(grad, punkte - 1));
        // Knots fit when there are points + degree + 1 of them: 4 + 3 + 1 = 8 in the case with
        // four points. The other branch gives one knot per point, which is too few for any degree.
        const int knoten = knotenPassen ? punkte + p + 1 : punkte;
        // The first degree + 1 knots are 0 and the rest 1, which ties the curve to its first and
        // last point.
        for (int k = 0; k < knoten; ++k)
            s += "40\n" + std::string(k <= p ? "0" : "1") + "\n";
        for (int i = 0; i < punkte; ++i)
            s += "10\n" + std::to_string(i) + "\n20\n" + std::to_string(i % 3) + "\n";
        return s + "0\nENDSEC\n0\nEOF\n";
    };
    const int grenze = CADXFKurven::maxSplineGrad;
    struct Fall {
        int grad, punkte;
        bool knotenPassen;
        bool uebernommen;
    };
    // The first two cases sit directly on both sides of the bound. The others show that the
    // declared degree does not decide by itself: few points lower it, and knots that do not fit
    // make it irrelevant.
    for (const auto& f :
         {Fall{grenze, grenze + 1, true, true}, Fall{grenze + 1, grenze + 2, true, false},
          Fall{19999, 20000, true, false}, Fall{19999, 4, true, true}, Fall{19999, 20000, false, true}}) {
        SCOPED_TRACE(f.grad);
        const auto z = CADXFImport::lesen(std::string_view(spline(f.grad, f.punkte, f.knotenPassen)));
        EXPECT_EQ(z.splines.size(), f.uebernommen ? 1u : 0u);
        const std::map<std::string, long long> verluste =
            f.uebernommen ? std::map<std::string, long long>{}
                          : std::map<std::string, long long>{{"SPLINE", 1}};
        EXPECT_EQ(z.verluste, verluste);
        // The layer is listed even when the spline is lost, unlike with an entity lost for its
        // numbers.
        EXPECT_EQ(z.ebenen, std::vector<std::string>{"S"});
        if (f.uebernommen) {
            EXPECT_EQ(z.alsDokument("t").polylinien.size(), 1u);
        }
    }
    // Built by hand past the reader, such a spline is left out of the document.
    CADXFZeichnung z({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    CADXFZeichnung::Spline s{"S", grenze + 1, std::vector<CADPoint>(grenze + 2), {}, false};
    // With degree grenze + 1 and grenze + 2 points the matching number of knots is (grenze + 2) +
    // (grenze + 1) + 1 = 2 * grenze + 4. The knots must fit, or the spline would simply be drawn
    // through its points.
    s.knoten.assign(2 * grenze + 4, 0.0);
    std::fill(s.knoten.begin() + grenze + 2, s.knoten.end(), 1.0);
    z.splines.push_back(s);
    // The conversion has to check the degree itself, since the drawing's lists can be filled
    // without the reader.
    EXPECT_TRUE(z.alsDokument("t").polylinien.empty());
}

} // namespace cad_xf_import_tests
