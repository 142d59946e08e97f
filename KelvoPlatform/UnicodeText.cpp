// UTF-8 repair follows the "maximal subpart" practice, so every decoder agrees on the replacement count.
#include "KelvoPlatform/UnicodeText.hpp"

#include "KelvoFoundation/UTF8Folge.hpp"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

namespace kelvo::platform {

namespace {

// One character iterator per thread: creating it loads ICU's rule data.
icu::BreakIterator* characterIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) it.reset();
        return it;
    }();
    return iterator.get();
}

// Byte offset after `count` clusters (or the text's size); counts clusters into `seen`.
std::size_t clusterBoundary(std::string_view text, std::size_t count, std::size_t& seen) {
    seen = 0;
    icu::BreakIterator* it = characterIterator();
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (it == nullptr || U_FAILURE(status)) {
        utext_close(ut);
        // Without ICU data fall back to code points, which never splits a byte sequence.
        std::size_t offset = 0;
        while (offset < text.size() && seen < count) {
            ++offset;
            while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
                ++offset;
            ++seen;
        }
        return offset;
    }
    it->setText(ut, status);
    std::size_t offset = 0;
    while (seen < count) {
        const int32_t next = it->next();
        if (next == icu::BreakIterator::DONE) break;
        offset = static_cast<std::size_t>(next);
        ++seen;
    }
    // Detach the iterator from the text before the UText goes away.
    UText* empty = utext_openUTF8(nullptr, "", 0, &status);
    it->setText(empty, status);
    utext_close(ut);
    utext_close(empty);
    return offset;
}

} // namespace

std::size_t UnicodeText::sequenceLength(std::string_view bytes, std::size_t offset,
                                        std::size_t& subpart) noexcept {
    return utf8Folge(bytes, offset, subpart);
}

bool UnicodeText::isValidUTF8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t subpart = 0;
        const std::size_t length = utf8Folge(bytes, i, subpart);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string UnicodeText::validUTF8(std::string_view bytes) {
    if (isValidUTF8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 8);
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t subpart = 0;
        const std::size_t length = utf8Folge(bytes, i, subpart);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            i += subpart;
        } else {
            out.append(bytes.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string UnicodeText::prefixGraphemes(std::string_view utf8, std::size_t count) {
    std::string text = validUTF8(utf8);
    // Every cluster takes at least one byte.
    if (text.size() <= count) return text;
    std::size_t seen = 0;
    text.resize(clusterBoundary(text, count, seen));
    return text;
}

std::size_t UnicodeText::graphemeCount(std::string_view utf8) {
    const std::string text = validUTF8(utf8);
    std::size_t seen = 0;
    clusterBoundary(text, text.size(), seen);
    return seen;
}

namespace {

enum class Fall { klein, gross };

std::string umgeschrieben(std::string_view utf8, Fall fall) {
    const std::string text = UnicodeText::validUTF8(utf8);
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    if (fall == Fall::klein)
        unicode.toLower(icu::Locale::getRoot());
    else
        unicode.toUpper(icu::Locale::getRoot());
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

} // namespace

std::string UnicodeText::lowercased(std::string_view utf8) {
    return umgeschrieben(utf8, Fall::klein);
}

std::string UnicodeText::uppercased(std::string_view utf8) {
    return umgeschrieben(utf8, Fall::gross);
}

} // namespace kelvo::platform
