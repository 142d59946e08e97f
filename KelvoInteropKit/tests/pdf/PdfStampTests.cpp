// The language and XMP stamps: exact update bytes, idempotence, the trailer rules, and qpdf, pdfinfo and
// pikepdf reading the results.
#include "KelvoInteropKit/pdf/PdfStamps.hpp"
#include "KelvoInteropKit/pdf/PdfStructureTreeReader.hpp"
#include "KelvoInteropKit/tests/TestSupport.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace pdf_stamp_tests {

using namespace kelvo::interop;
using Kind = PdfStampError::Kind;

// Catalog 1, pages 2, page 3, info 4; a classic table and a trailer with /Info and /ID: 417 bytes.
std::string fixture(std::string trailerExtra = "/Size 5 /Root 1 0 R /Info 4 0 R /ID [<0011> <0011>]") {
    const char* objects[] = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
                             "<< /Title (Probe) >>"};
    std::string s = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (int i = 0; i < 4; ++i) {
        offsets.push_back(s.size());
        s += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = s.size();
    s += "xref\n0 5\n0000000000 65535 f \n";
    char entry[32];
    for (size_t o : offsets) {
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", o);
        s += entry;
    }
    s += "trailer\n<< " + trailerExtra + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return s;
}

std::string run(const std::string& command) {
    return kelvo::testwerkzeuge::befehlsAusgabe(command + " 2>&1");
}

void save(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

const std::string packet =
    "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
    "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/></x:xmpmeta>"
    "<?xpacket end=\"w\"?>";

TEST(PdfStamps, LanguageUpdateHasTheExactLayoutAndIsAppliedOnce) {
    const std::string input = fixture();
    ASSERT_EQ(input.size(), 417u);
    const std::string out = PdfDocumentLanguageStamp::stamped(input, "de-DE");
    EXPECT_EQ(out.size(), 653u);
    EXPECT_EQ(out.substr(0, input.size()), input);
    EXPECT_EQ(
        out.substr(input.size()),
        "\n1 0 obj\n<< /Lang (de-DE) /ViewerPreferences << /DisplayDocTitle true >> /Type /Catalog /Pages 2 "
        "0 R "
        ">>\nendobj\nxref\n1 1\n0000000418 00000 n \ntrailer\n<< /Size 5 /Root 1 0 R /Info 4 0 R /ID [<0011> "
        "<0011>] /Prev 222 >>\nstartxref\n528\n%%EOF\n");
    EXPECT_EQ(PdfDocumentLanguageStamp::stamped(out, "en-US"), out);
}

TEST(PdfStamps, XmpUpdateNumbersTheStreamBySizeAndListsObjectsAscending) {
    const std::string lang = PdfDocumentLanguageStamp::stamped(fixture(), "de-DE");
    const std::string out = PdfXMPMetadataStamp::stamped(lang, packet);
    EXPECT_EQ(out.substr(0, lang.size()), lang);
    const std::string tail = out.substr(lang.size());
    EXPECT_TRUE(tail.starts_with("\n5 0 obj\n<< /Type /Metadata /Subtype /XML /Length " +
                                 std::to_string(packet.size()) + " >>\nstream\n" + packet +
                                 "\nendstream\nendobj\n"));
    EXPECT_NE(tail.find("<< /Metadata 5 0 R /Lang (de-DE)"), std::string::npos);
    EXPECT_NE(tail.find("xref\n1 1\n"), std::string::npos);
    EXPECT_LT(tail.find("xref\n1 1\n"), tail.find("5 1\n0000000654 00000 n \n"));
    EXPECT_NE(tail.find("<< /Size 6 /Root 1 0 R"), std::string::npos);
    EXPECT_EQ(PdfXMPMetadataStamp::stamped(out, packet), out);
}

TEST(PdfStamps, EscapingSizeFallbackAndMissingEntries) {
    const std::string noSize = fixture("/Root 1 0 R");
    const std::string lang = PdfDocumentLanguageStamp::stamped(noSize, "a(b)\\c");
    EXPECT_NE(lang.find("/Lang (a\\(b\\)\\\\c) "), std::string::npos);
    EXPECT_NE(lang.find("trailer\n<< /Size 2 /Root 1 0 R /Prev "), std::string::npos);
    const std::string xmp = PdfXMPMetadataStamp::stamped(noSize, packet);
    EXPECT_NE(xmp.find("\n2 0 obj\n<< /Type /Metadata"), std::string::npos);
    EXPECT_NE(xmp.find("<< /Size 3 /Root 1 0 R /Prev "), std::string::npos);

    // A size that names the catalog itself: both entries are numbered 1 and take the catalog's
    // generation.
    const std::string low = "%PDF-1.4\n1 3 obj\n<< /Type /Catalog >>\nendobj\nxref\n0 1\n0000000000 65535 f "
                            "\ntrailer\n<< /Size 1 /Root 1 3 R >>\nstartxref\n45\n%%EOF\n";
    ASSERT_EQ(low.size(), 127u);
    const std::string same = PdfXMPMetadataStamp::stamped(low, packet);
    EXPECT_TRUE(same.substr(low.size()).starts_with("\n1 0 obj\n<< /Type /Metadata"));
    const std::string section = same.substr(same.rfind("\nxref\n") + 1);
    EXPECT_TRUE(section.starts_with("xref\n1 1\n0000000128 00003 n \n1 1\n")) << section;
    EXPECT_NE(section.find(" 00003 n \ntrailer\n<< /Size 2 /Root 1 3 R /Prev 45 >>"), std::string::npos)
        << section;
}

TEST(PdfStamps, CatalogIsFoundAtItsOwnHeaderAndStringsDoNotCloseIt) {
    // Object 112 defined after object 12, and a ">>" inside a string and a comment of the catalog.
    std::string pdf = "%PDF-1.4\n12 0 obj\n<< /Type /Catalog /Note (a >> b) % c >>\n/Pages 2 0 R >>\nendobj\n"
                      "112 0 obj\n<< /X 1 >>\nendobj\nxref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 113 "
                      "/Root 12 0 R >>\n"
                      "startxref\n9\n%%EOF\n";
    const std::string out = PdfDocumentLanguageStamp::stamped(pdf, "fr");
    EXPECT_NE(
        out.find("\n12 0 obj\n<< /Lang (fr) /ViewerPreferences << /DisplayDocTitle true >> /Type /Catalog "
                 "/Note (a >> b) % c >>\n/Pages 2 0 R >>\nendobj\n"),
        std::string::npos);
}

TEST(PdfStamps, RawBytesOfTheCatalogAreCopiedUnchanged) {
    using namespace std::string_literals;
    std::string pdf = fixture();
    const std::string raw = "<< /Type /Catalog /Pages 2 0 R /K (\xFE\xFF\x00\x41) >>"s;
    pdf.replace(pdf.find("<< /Type /Catalog /Pages 2 0 R >>"), 33, raw);
    const std::string out = PdfDocumentLanguageStamp::stamped(pdf, "de");
    EXPECT_NE(out.find("/Pages 2 0 R /K (\xFE\xFF\x00\x41) >>\nendobj"s), std::string::npos);
}

TEST(PdfStamps, FailuresNameTheirStep) {
    struct Case {
        std::string pdf;
        Kind kind;
    };
    const std::string good = fixture();
    const std::vector<Case> cases{
        {"%PDF-1.4\n1 0 obj\n<< >>\nendobj\n", Kind::trailerNotFound},
        {"%PDF-1.4\ntrailer\n<< /Size 5 >>\nstartxref\n9\n%%EOF\n", Kind::rootReferenceNotFound},
        {"%PDF-1.4\ntrailer\n<< /Root 99999999999999999999 0 R >>\nstartxref\n9\n",
         Kind::rootReferenceNotFound},
        {"%PDF-1.4\n1 0 obj\n<< >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n", Kind::startxrefNotFound},
        {"%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\ntrailer\n<< /Root 1 0 R >>\nstartxref\n9\n",
         Kind::catalogNotFound},
        {"%PDF-1.4\n1 0 obj\n/Name\nendobj\ntrailer\n<< /Root 1 0 R >>\nstartxref\n9\n",
         Kind::catalogNotFound},
        {fixture("/Size 5 /Root 1 0 R /Encrypt 9 0 R"), Kind::encryptedDocument},
    };
    for (const auto& c : cases) {
        for (int stamp = 0; stamp < 2; ++stamp) {
            try {
                if (stamp == 0)
                    PdfDocumentLanguageStamp::stamped(c.pdf, "de");
                else
                    PdfXMPMetadataStamp::stamped(c.pdf, packet);
                ADD_FAILURE() << "no error for " << c.pdf;
            } catch (const PdfStampError& e) {
                EXPECT_EQ(e.kind, c.kind) << c.pdf;
            }
        }
    }
}

TEST(PdfStamps, HybridFilesKeepTheirCrossReferenceStream) {
    const std::string out =
        PdfDocumentLanguageStamp::stamped(fixture("/Size 5 /Root 1 0 R /XRefStm 300"), "de");
    EXPECT_NE(out.find("<< /Size 5 /Root 1 0 R /XRefStm 300 /Prev 222 >>"), std::string::npos);
}

TEST(PdfStamps, OutsideReadersAcceptTheStampedFiles) {
    if (!kelvo::testwerkzeuge::programmVorhanden("qpdf") ||
        !kelvo::testwerkzeuge::programmVorhanden("pdfinfo"))
        KELVO_WERKZEUG_FEHLT("qpdf and pdfinfo are needed");
    test::ScratchFolder folder;
    const std::string stamped =
        PdfXMPMetadataStamp::stamped(PdfDocumentLanguageStamp::stamped(fixture(), "de-DE"), packet);
    save(folder / "s.pdf", stamped);
    const std::string check = run("qpdf --check " + (folder / "s.pdf").string());
    EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
    EXPECT_NE(run("pdfinfo -meta " + (folder / "s.pdf").string()).find("x:xmpmeta"), std::string::npos);

    if (system("/usr/bin/python3 -c 'import pikepdf' >/dev/null 2>&1") != 0)
        KELVO_WERKZEUG_FEHLT("python3-pikepdf is needed");
    const std::string py = run("/usr/bin/python3 -c \"import pikepdf,sys; p=pikepdf.open(sys.argv[1]); "
                               "print(p.Root.Lang, bool(p.Root.ViewerPreferences.DisplayDocTitle))\" " +
                               (folder / "s.pdf").string());
    EXPECT_EQ(py, "de-DE True\n");
}

} // namespace pdf_stamp_tests
