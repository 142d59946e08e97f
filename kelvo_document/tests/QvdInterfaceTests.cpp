// What the C test program cannot reach: texts read from disk with a NUL inside, and the UTF-8 helpers
// behind the text arguments and the keyword trim.
#include "kelvo_document/DocumentContainer.hpp"
#include "kelvo_document/UnicodeText.hpp"
#include "kelvo_document/include/qvd.h"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

namespace kelvo_document {
namespace {

TEST(QvdInterface, TextWithANulFromDiskIsNotReturned) {
    const kelvo::testwerkzeuge::TempOrdner folder("kelvo-qvd");
    Document doc = new_document("App", std::string("vor\0nach", 8));
    add_asset(doc, "ok", {});
    save_document(doc, folder / "nul.kvd");
    QvdDocument* back = qvd_document_load((folder / "nul.kvd").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(qvd_document_title(back), nullptr);
    EXPECT_EQ(qvd_document_meta_get(back, "title"), nullptr);
    char* app = qvd_document_meta_get(back, "app");
    EXPECT_STREQ(app, "App");
    qvd_string_free(app);
    qvd_document_free(back);
}

TEST(QvdInterface, LossyUTF8) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain é €", "plain é €"},
        {"a\xFF"
         "b",
         "a\uFFFD"
         "b"},
        // A truncated sequence is one replacement; an overlong or surrogate lead is refused byte by byte.
        {"\xF0\x9F\x98", "\uFFFD"},
        {"\xF0\x9F\x98x", "\uFFFDx"},
        {"\xE0\x80\x80", "\uFFFD\uFFFD\uFFFD"},
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"\xC0\xAF", "\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(utf8_lossy(in), out) << in;
    }
}

TEST(QvdInterface, TrimsUnicodeWhiteSpace) {
    const std::pair<std::string, std::string> cases[] = {
        {" \t\r\v\f a b \n", "a b"},
        {"\xC2\xA0x\xE3\x80\x80", "x"},                 // U+00A0, U+3000
        {"\xE2\x80\x8Ax\xE2\x80\xA8\xE2\x80\xA9", "x"}, // U+200A, U+2028, U+2029
        {"\xC2\x85x\xE1\x9A\x80", "x"},                 // U+0085, U+1680
        {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},             // U+200B is no white space
        {"x\xE2\x80", "x\xE2\x80"},                     // a cut sequence stays
        {"   ", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(trim_unicode_space(in), out) << in;
    }
}

} // namespace
} // namespace kelvo_document
