#include "KelvoUI/localisation/GraphemeText.hpp"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace kelvo::ui {

namespace {

icu::UnicodeString toUnicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string toUTF8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace

std::vector<std::string> GraphemeText::graphemes(std::string_view utf8) {
    std::vector<std::string> result;
    const icu::UnicodeString text = toUnicode(utf8);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) {
        // Without break data fall back to code points.
        for (int32_t i = 0; i < text.length();) {
            const int32_t next = text.moveIndex32(i, 1);
            result.push_back(toUTF8(icu::UnicodeString(text, i, next - i)));
            i = next;
        }
        return result;
    }
    it->setText(text);
    int32_t start = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next())
        result.push_back(toUTF8(icu::UnicodeString(text, start, end - start)));
    return result;
}

size_t GraphemeText::graphemeCount(std::string_view utf8) {
    return graphemes(utf8).size();
}

std::string GraphemeText::trimmingWhitespaceAndNewlines(std::string_view utf8) {
    const icu::UnicodeString text = toUnicode(utf8);
    int32_t start = 0;
    int32_t end = text.length();
    while (start < end) {
        const UChar32 c = text.char32At(start);
        if (!u_isUWhiteSpace(c)) break;
        start = text.moveIndex32(start, 1);
    }
    while (end > start) {
        const int32_t prev = text.moveIndex32(end, -1);
        if (!u_isUWhiteSpace(text.char32At(prev))) break;
        end = prev;
    }
    return toUTF8(icu::UnicodeString(text, start, end - start));
}

bool GraphemeText::canonicallyEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return false;
    const icu::UnicodeString na = nfc->normalize(toUnicode(a), status);
    const icu::UnicodeString nb = nfc->normalize(toUnicode(b), status);
    return U_SUCCESS(status) && na == nb;
}

void GraphemeText::appendUTF8(std::string& out, char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
    char buffer[4];
    int32_t length = 0;
    U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(buffer), length, static_cast<UChar32>(codePoint));
    out.append(buffer, static_cast<size_t>(length));
}

} // namespace kelvo::ui
