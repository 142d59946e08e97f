#include "KelvoPlatform/UnicodeNormalization.hpp"

#include "KelvoPlatform/UnicodeText.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace kelvo::platform::UnicodeNormalization {

namespace {

bool isASCII(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

} // namespace

std::string nfc(std::string_view utf8) {
    // ASCII is always in NFC; most paths and ids are, so skip ICU for them.
    if (isASCII(utf8)) return std::string(utf8);
    const std::string valid = UnicodeText::validUTF8(utf8);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || normalizer == nullptr) return valid;
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(valid);
    if (normalizer->isNormalized(source, status) && U_SUCCESS(status)) return valid;
    status = U_ZERO_ERROR;
    const icu::UnicodeString normalized = normalizer->normalize(source, status);
    if (U_FAILURE(status)) return valid;
    std::string out;
    normalized.toUTF8String(out);
    return out;
}

bool canonicallyEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (isASCII(a) && isASCII(b)) return false;
    return nfc(a) == nfc(b);
}

} // namespace kelvo::platform::UnicodeNormalization
