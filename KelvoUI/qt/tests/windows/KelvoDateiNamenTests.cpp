// File-name proposals for save and export panels.
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "KelvoUI/qt/windows/KelvoDateiNamen.hpp"

#include <gtest/gtest.h>

using namespace kelvo::ui;
using KelvoDateiNamenTest = testhilfe::SprachTest;

// Spaces, line breaks and dots go from both ends, then one matching extension in either case, and
// the wanted one is appended as spelled: "Haus.PDF" with "pdf" becomes "Haus", then "Haus.pdf".
// Only one is taken off, so "Haus.pdf.pdf" stays as it is. When nothing is left, as with ".." or
// ".pdf", the untitled name steps in.
TEST_F(KelvoDateiNamenTest, CleansTheTitleAndAppendsTheExtensionOnce) {
    const std::string unbenannt = L10n::resolve("document.title.untitled");
    ASSERT_EQ(unbenannt, "Untitled");
    struct Fall {
        const char* name;
        const char* endung;
        std::string erwartet;
    } faelle[] = {
        {"  Haus  ", "pdf", "Haus.pdf"},     {"\nHaus\t\n", "pdf", "Haus.pdf"},
        {"Haus.pdf", "pdf", "Haus.pdf"},     {"Haus.PDF", "pdf", "Haus.pdf"},
        {"Haus.dxf", "pdf", "Haus.dxf.pdf"}, {"Haus.pdf.pdf", "pdf", "Haus.pdf.pdf"},
        {"Haus.", "pdf", "Haus.pdf"},        {"..Haus", "pdf", "Haus.pdf"},
        {"Haus . ", "pdf", "Haus.pdf"},      {"Haus am See", "pdf", "Haus am See.pdf"},
        {"Haus", "PDF", "Haus.PDF"},         {"Haus.pdf", "PDF", "Haus.PDF"},
        {"", "pdf", unbenannt + ".pdf"},     {"   ", "pdf", unbenannt + ".pdf"},
        {"..", "pdf", unbenannt + ".pdf"},   {" . ", "pdf", unbenannt + ".pdf"},
        {".pdf", "pdf", unbenannt + ".pdf"}, {"Grundriß äöü", "svg", "Grundriß äöü.svg"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(KelvoDateiNamen::vorschlag(f.name, f.endung), f.erwartet)
            << '"' << f.name << "\" " << f.endung;
}

// Slashes, backslashes and control characters inside the title become hyphens, while dots inside
// stay. "../../x" loses its leading dots and leaves "/../x", which turns into "-..-x.pdf".
TEST_F(KelvoDateiNamenTest, ATitleNeverNamesAnotherFolder) {
    struct Fall {
        const char* name;
        const char* erwartet;
    } faelle[] = {
        {"../../x", "-..-x.pdf"},
        {"/etc/passwd", "-etc-passwd.pdf"},
        {"C:\\Plan\\Haus", "C:-Plan-Haus.pdf"},
        {"Haus\tam\x01See", "Haus-am-See.pdf"},
        {"Erdgeschoss\nObergeschoss", "Erdgeschoss-Obergeschoss.pdf"},
    };
    for (const auto& f : faelle) {
        const std::string name = KelvoDateiNamen::vorschlag(f.name, "pdf");
        EXPECT_EQ(name, f.erwartet) << f.name;
        EXPECT_EQ(name.find('/'), std::string::npos);
    }
}
