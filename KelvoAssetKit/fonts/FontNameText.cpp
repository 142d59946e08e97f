/*
 * Decodes both UTF-8 names into ICU strings and compares them case-folded but not normalised: a
 * precomposed "é" differs from "e" plus a combining accent.
 */
#include "KelvoAssetKit/fonts/FontNameText.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>

namespace kelvo::assets {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto ua = icu::UnicodeString::fromUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())));
    const auto ub = icu::UnicodeString::fromUTF8(icu::StringPiece(b.data(), static_cast<int32_t>(b.size())));
    return ua.caseCompare(ub, U_FOLD_CASE_DEFAULT) == 0;
}

} // namespace kelvo::assets
