// The forgiving value scanner, the structure tree reader, the tag writer's count and a tagged page drawn
// through cairo, checked with pdfinfo, qpdf and pikepdf.
#include "KelvoInteropKit/pdf/CairoPdfTagSink.hpp"
#include "KelvoInteropKit/pdf/PdfStamps.hpp"
#include "KelvoInteropKit/pdf/PdfStructureTreeReader.hpp"
#include "KelvoInteropKit/pdf/PdfTagWriter.hpp"
#include "KelvoInteropKit/pdf/PdfValue.hpp"
#include "KelvoInteropKit/tests/TestSupport.hpp"
#include "testsupport/KelvoAdressraum.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

namespace pdf_structure_tests {

using namespace kelvo::interop;
using V = PdfValue;

// A read's result is made from its four fields, in declaration order.
static_assert(!std::is_default_constructible_v<PdfStructureInfo>);

V value(std::string_view text) {
    auto v = parsePdfValue(text);
    return v ? *v : V::makeString("<none>");
}

TEST(PdfValueScanner, ReadsTheObjectSyntax) {
    struct Case {
        std::string text;
        V expected;
    };
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const std::string huge = "1" + std::string(400, '0');
    const std::vector<Case> cases{
        {"12 0 R", V::makeReference(12, 0)},
        // Decimal reading at the ends of the double range.
        {tiny, V::makeNumber(0)},
        {"-" + tiny, V::makeNumber(0)},
        {huge, V::makeNumber(std::numeric_limits<double>::infinity())},
        {"12 0 Rx", V::makeNumber(12)},
        {"12.0 0 R", V::makeNumber(12)},
        {"-3 0 R", V::makeNumber(-3)},
        {"--5", V{}},
        {"[1 0 R 2 0 R]", V::makeArray({V::makeReference(1, 0), V::makeReference(2, 0)})},
        {"/A#20B", V::makeName("A B")},
        {"/A#4", V::makeName("A#4")},
        {"(a(b)c)", V::makeString("a(b)c")},
        {"(a\\(b)", V::makeString("a(b")},
        {"(\\101\\8\\b)", V::makeString("A8b")},
        {"(\\376\\377\\000\\101)", V::makeString("A")},
        {"<41 42>", V::makeString("AB")},
        {"<414>", V::makeString("A@")},
        {"<FEFF00DC>", V::makeString("\xC3\x9C")},
        {"nullx", V{}},
        {"true", V::makeBoolean(true)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value(c.text), c.expected) << c.text;
}

TEST(PdfValueScanner, DictionariesForgiveWhatTheyCannotRead) {
    const auto d = parsePdfDictionary("<< /Type /StructElem /S /P /K [0 1 2] % note\n /Alt (x) /Empty >>");
    ASSERT_TRUE(d);
    const V dict = V::makeDictionary(*d);
    EXPECT_EQ(*dict.get("S"), V::makeName("P"));
    EXPECT_EQ(*dict.get("K"), V::makeArray({V::makeNumber(0), V::makeNumber(1), V::makeNumber(2)}));
    EXPECT_EQ(*dict.get("Alt"), V::makeString("x"));
    EXPECT_EQ(*dict.get("Empty"), V{});
    // A comment ended only by CR runs on to the next LF; an open dictionary keeps what it read.
    const V cr = V::makeDictionary(*parsePdfDictionary("<< /A 1 %c\r /B 2\n /C 3"));
    EXPECT_EQ(cr.get("B"), nullptr);
    EXPECT_EQ(*cr.get("C"), V::makeNumber(3));
    EXPECT_FALSE(parsePdfDictionary("[1]"));
}

TEST(PdfValueScanner, DeepNestingEndsWithoutExhaustingTheStack) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const V v = value(deep);
    ASSERT_EQ(v.kind, V::Kind::array);
    const auto d = parsePdfDictionary("<< /A " + deep + " /B 7 >>");
    ASSERT_TRUE(d);
    EXPECT_EQ(*V::makeDictionary(*d).get("B"), V::makeNumber(7));
}

// A file of plain objects with a trailer naming object 1 as catalog.
std::string pdfOf(const std::vector<std::pair<int, std::string>>& objects) {
    std::string s = "%PDF-1.7\n";
    for (const auto& [n, body] : objects)
        s += std::to_string(n) + " 0 obj\n" + body + "\nendobj\n";
    return s + "trailer\n<< /Root 1 0 R >>\nstartxref\n0\n%%EOF\n";
}

TEST(PdfStructureTreeReader, ReadsTheTreeAndTheCatalogFlags) {
    const std::string pdf = pdfOf({
        {1, "<< /Type /Catalog /Lang (de-DE) /MarkInfo << /Marked true >> /ViewerPreferences << "
            "/DisplayDocTitle "
            "true >> /StructTreeRoot 2 0 R >>"},
        {2, "<< /Type /StructTreeRoot /K [3 0 R] >>"},
        {3, "<< /S /Document /K [4 0 R 5 0 R 9 0 R 10 0 R] >>"},
        {4, "<< /S /H1 /K [0 1 2 << /Type /MCR /MCID 3 >>] >>"},
        {5, "<< /S /P /K 6 0 R >>"},
        {6, "<< /S /Figure /Alt <FEFF004700720075006E0064> /K 6 0 R >>"},
        {9, "<< /S (NoName) /K 4 0 R >>"},
        {10, "<< >>"},
    });
    const auto info = PdfStructureTreeReader::read(pdf);
    EXPECT_EQ(info.language, "de-DE");
    EXPECT_TRUE(info.isMarked);
    EXPECT_TRUE(info.displaysDocumentTitle);
    EXPECT_EQ(info.rolesInReadingOrder(), (std::vector<std::string>{"Document", "H1", "P", "Figure"}));
    ASSERT_EQ(info.roots.size(), 1u);
    EXPECT_EQ(info.roots[0].children[0].markedContentCount, 4);
    EXPECT_EQ(info.roots[0].children[1].children[0].alternativeText, "Grund");
}

TEST(PdfStructureTreeReader, CatalogDetailsAndErrors) {
    // /Lang as a name, /MarkInfo by reference, no tree; the newest catalog after an update wins.
    std::string pdf = pdfOf({{1, "<< /Lang /de /MarkInfo 2 0 R >>"}, {2, "<< /Marked true >>"}});
    auto info = PdfStructureTreeReader::read(pdf);
    EXPECT_FALSE(info.language);
    EXPECT_FALSE(info.isMarked);
    EXPECT_TRUE(info.roots.empty());
    pdf += "1 0 obj\n<< /Lang (en) >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n";
    EXPECT_EQ(PdfStructureTreeReader::read(pdf).language, "en");
    // Only the catalog's number is read; a generation past any 64-bit number still names it.
    pdf += "trailer\n<< /Root 1 99999999999999999999 R >>\n";
    EXPECT_EQ(PdfStructureTreeReader::read(pdf).language, "en");

    auto error = [](const std::string& file) {
        try {
            PdfStructureTreeReader::read(file);
        } catch (const PdfStructureError& e) {
            return std::pair(e.kind, e.objectNumber);
        }
        return std::pair(PdfStructureError::Kind::rootNotFound, int64_t{-1});
    };
    using K = PdfStructureError::Kind;
    EXPECT_EQ(error("%PDF-1.7\n1 0 obj\n<< >>\nendobj\n"), std::pair(K::rootNotFound, int64_t{0}));
    EXPECT_EQ(error(pdfOf({{1, "<< /StructTreeRoot 7 0 R >>"}})),
              std::pair(K::unresolvableReference, int64_t{7}));
    EXPECT_EQ(error(pdfOf({{1, "<< /StructTreeRoot 2 0 R >>"}, {2, "<< /K 3 0 R >>"}})),
              std::pair(K::unresolvableReference, int64_t{3}));
}

TEST(PdfStructureTreeReader, CyclesAndDeepTreesEnd) {
    // An element that is its own kid is skipped on the second visit.
    const auto cycle = PdfStructureTreeReader::read(
        pdfOf({{1, "<< /StructTreeRoot 2 0 R >>"}, {2, "<< /K 3 0 R >>"}, {3, "<< /S /P /K [3 0 R 0] >>"}}));
    EXPECT_EQ(cycle.rolesInReadingOrder(), (std::vector<std::string>{"P"}));
    // A chain deeper than the limit is refused.
    std::vector<std::pair<int, std::string>> chain{{1, "<< /StructTreeRoot 2 0 R >>"}, {2, "<< /K 3 0 R >>"}};
    for (int n = 3; n < 3 + 600; ++n)
        chain.push_back({n, "<< /S /Div /K " + std::to_string(n + 1) + " 0 R >>"});
    chain.push_back({603, "<< /S /P >>"});
    EXPECT_THROW(PdfStructureTreeReader::read(pdfOf(chain)), PdfStructureError);
}

TEST(PdfStructureTreeReader, SharedElementsAreExpandedOnce) {
    // Each element names the next twice, 60 levels: expanded at every reference that is 2^60 nodes.
    std::vector<std::pair<int, std::string>> doubled{{1, "<< /Type /Catalog /StructTreeRoot 2 0 R >>"},
                                                     {2, "<< /Type /StructTreeRoot /K 3 0 R >>"}};
    for (int n = 3; n < 3 + 60; ++n) {
        const std::string next = std::to_string(n + 1) + " 0 R";
        doubled.push_back({n, "<< /S /Sect /K [" + next + " " + next + "] >>"});
    }
    doubled.push_back({63, "<< /S /P /K 0 >>"});
    const std::string pdf = pdfOf(doubled);
    EXPECT_LT(pdf.size(), 3300u);
    const auto info = PdfStructureTreeReader::read(pdf);
    EXPECT_EQ(info.rolesInReadingOrder().size(), 61u);
    const PdfStructureNode* node = &info.roots.at(0);
    for (int level = 0; level < 60; ++level) {
        ASSERT_EQ(node->children.size(), 1u) << level;
        node = &node->children[0];
    }
    EXPECT_EQ(node->markedContentCount, 1);

    // Many references to one element give it once, at its first place; its siblings stay.
    std::string kids;
    for (int i = 0; i < 300000; ++i)
        kids += "4 0 R ";
    const auto fanned = PdfStructureTreeReader::read(pdfOf({{1, "<< /StructTreeRoot 2 0 R >>"},
                                                            {2, "<< /K 3 0 R >>"},
                                                            {3, "<< /S /Document /K [" + kids + "5 0 R] >>"},
                                                            {4, "<< /S /Figure >>"},
                                                            {5, "<< /S /P >>"}}));
    EXPECT_EQ(fanned.rolesInReadingOrder(), (std::vector<std::string>{"Document", "Figure", "P"}));
}

TEST(PdfStructureTreeReader, ElementBudgetEndsTheReadWithItsOwnError) {
    // Elements 3 to 12, each a kid of the one before: ten distinct objects.
    std::vector<std::pair<int, std::string>> chain{{1, "<< /StructTreeRoot 2 0 R >>"}, {2, "<< /K 3 0 R >>"}};
    for (int n = 3; n < 12; ++n)
        chain.push_back({n, "<< /S /Div /K " + std::to_string(n + 1) + " 0 R >>"});
    chain.push_back({12, "<< /S /P >>"});
    const std::string pdf = pdfOf(chain);
    EXPECT_EQ(PdfStructureTreeReader::read(pdf, 10).rolesInReadingOrder().size(), 10u);
    try {
        PdfStructureTreeReader::read(pdf, 9);
        FAIL() << "read past the budget";
    } catch (const PdfStructureError& e) {
        EXPECT_EQ(e.kind, PdfStructureError::Kind::tooManyElements);
        EXPECT_EQ(e.objectNumber, 12);
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos);
    }
}

TEST(PdfStructureTreeReader, HeadersWithoutTheirEndShareOneBodyEachWithinLittleMemory) {
    // 29,100 headers before one "endobj": each body runs to it, and the last definition of 3 wins.
    std::string pdf =
        "%PDF-1.7\n1 0 obj\n<< /StructTreeRoot 2 0 R >>\nendobj\n2 0 obj\n<< /K 3 0 R >>\nendobj\n"
        "3 0 obj\n<< /S /H1 >>\nendobj\n";
    for (int n = 10000; n < 39100; ++n)
        pdf += std::to_string(n) + " 0 obj\n";
    pdf += "3 0 obj\n<< /S /P >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
    ASSERT_GT(pdf.size(), 349'000u);

    // In a child whose address space may grow by 64 MB at most; copied bodies would need gigabytes.
    ASSERT_GT(kelvo::testwerkzeuge::adressraum(), 0u);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        if (!kelvo::testwerkzeuge::begrenzeZuwachs(std::size_t{64} << 20)) ::_exit(10);
        try {
            const auto objects = PdfStructureTreeReader::indexObjects(pdf);
            const bool index = objects.size() == 29103 && objects.at(3) == "\n<< /S /P >>\n" &&
                               objects.at(10000).ends_with("3 0 obj\n<< /S /P >>\n");
            const auto roles = PdfStructureTreeReader::read(pdf).rolesInReadingOrder();
            ::_exit(!index ? 2 : roles == std::vector<std::string>{"P"} ? 0 : 3);
        } catch (...) {
            ::_exit(4);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: index, 3: roles, 4: threw (out of memory)";
}

struct Boom : std::runtime_error {
    Boom()
        : std::runtime_error("boom") {}
};

TEST(PdfTagWriter, CountsOpenTagsAndEndsTagsWhoseBodyThrows) {
    RecordingPdfTagSink sink;
    PdfTagWriter writer(sink);
    writer.begin(PdfStructureType::document);
    writer.begin(PdfStructureType::paragraph, {{PdfTagPropertyKey::alternativeText, "a"},
                                               {PdfTagPropertyKey::actualText, "b"},
                                               {PdfTagPropertyKey::language, "de"},
                                               {PdfTagPropertyKey::title, "t"}});
    writer.end();
    EXPECT_EQ(writer.openTagCount(), 1);
    EXPECT_EQ(sink.events()[1].properties,
              (PdfTagProperties{{"Alt", "a"}, {"ActualText", "b"}, {"Lang", "de"}, {"T", "t"}}));
    EXPECT_THROW(writer.tag(PdfStructureType::figure,
                            [&] {
                                writer.tag(PdfStructureType::caption,
                                           [&] { EXPECT_EQ(writer.openTagCount(), 3); });
                                throw Boom();
                            }),
                 Boom);
    EXPECT_EQ(writer.openTagCount(), 1);
    EXPECT_EQ(sink.events().size(), 7u);
    EXPECT_FALSE(sink.events().back().begin);
    PdfTagWriter fresh(sink);
    fresh.end();
    EXPECT_EQ(fresh.openTagCount(), -1);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Document > H1, P > Figure with an alternative text, drawn through the cairo sink.
std::string taggedPage() {
    std::string bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendBytes, &bytes, 200, 200);
    cairo_t* cr = cairo_create(surface);
    CairoPdfTagSink sink(cr);
    PdfTagWriter writer(sink);
    writer.tag(PdfStructureType::document, [&] {
        writer.tag(PdfStructureType::heading1, [&] {
            cairo_move_to(cr, 10, 20);
            cairo_show_text(cr, "Haus 3");
        });
        writer.tag(PdfStructureType::paragraph, [&] {
            writer.tag(PdfStructureType::figure, {{PdfTagPropertyKey::alternativeText, "Grundriss EG"}}, [&] {
                cairo_rectangle(cr, 10, 50, 80, 60);
                cairo_fill(cr);
            });
        });
    });
    EXPECT_EQ(writer.openTagCount(), 0);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    return sink.completed(bytes);
}

TEST(CairoPdfTagSink, TaggedPageCarriesItsTreeAndAlternativeText) {
    const std::string pdf = taggedPage();
    const auto info = PdfStructureTreeReader::read(pdf);
    EXPECT_TRUE(info.isMarked);
    EXPECT_EQ(info.rolesInReadingOrder(), (std::vector<std::string>{"Document", "H1", "P", "Figure"}));
    ASSERT_EQ(info.roots.size(), 1u);
    EXPECT_EQ(info.roots[0].children.at(1).children.at(0).alternativeText, "Grundriss EG");

    using kelvo::testwerkzeuge::befehlsAusgabe;
    if (!kelvo::testwerkzeuge::programmVorhanden("qpdf") ||
        !kelvo::testwerkzeuge::programmVorhanden("pdfinfo"))
        KELVO_WERKZEUG_FEHLT("qpdf and pdfinfo are needed");
    test::ScratchFolder folder;
    const auto file = (folder / "tagged.pdf").string();
    std::ofstream(file, std::ios::binary) << PdfDocumentLanguageStamp::stamped(pdf, "de-DE");
    EXPECT_NE(befehlsAusgabe("pdfinfo " + file + " 2>&1").find("Tagged:          yes"), std::string::npos);
    const std::string tree = befehlsAusgabe("pdfinfo -struct " + file + " 2>&1");
    EXPECT_NE(tree.find("Document\n  H1"), std::string::npos) << tree;
    EXPECT_NE(tree.find("    Figure"), std::string::npos) << tree;
    const std::string check = befehlsAusgabe("qpdf --check " + file + " 2>&1");
    EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
    if (system("/usr/bin/python3 -c 'import pikepdf' >/dev/null 2>&1") != 0)
        KELVO_WERKZEUG_FEHLT("python3-pikepdf is needed");
    const std::string alt =
        befehlsAusgabe("/usr/bin/python3 -c \"import pikepdf,sys\n"
                       "p=pikepdf.open(sys.argv[1])\n"
                       "def walk(e):\n"
                       "    if isinstance(e, pikepdf.Dictionary) and '/S' in e:\n"
                       "        print(str(e.S), str(e.get('/Alt', '')))\n"
                       "        k = e.get('/K')\n"
                       "        for c in (k if isinstance(k, pikepdf.Array) else [k]): walk(c)\n"
                       "walk(p.Root.StructTreeRoot.K[0])\" " +
                       file + " 2>&1");
    EXPECT_EQ(alt, "/Document \n/H1 \n/P \n/Figure Grundriss EG\n");
}

} // namespace pdf_structure_tests
