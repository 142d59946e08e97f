// Parses arbitrary bytes as a ".strings" table: only StringsTableError may come out, with a line inside
// the text, and a table read from valid UTF-8 or UTF-16 holds only valid UTF-8, escapes included.
#include "KelvoUI/localisation/StringsTable.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool isUTF8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000)) return false;
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        i += n + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvo::ui;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const StringsTable table = StringsTables::parse(text);
        const bool utf16 =
            size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
        if (!utf16 && !isUTF8(text)) return 0;
        for (const auto& [key, value] : table) {
            if (!isUTF8(key) || !isUTF8(value)) __builtin_trap();
        }
    } catch (const StringsTableError& error) {
        const auto lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        if (error.kind != StringsTableError::Kind::syntax || error.line > lines) __builtin_trap();
    }
    return 0;
}
