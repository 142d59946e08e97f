// The values of PDF object syntax as one forgiving scanner reads them from a single object's text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::interop {

struct PdfValue {
    enum class Kind { dictionary, array, name, string, number, reference, boolean, null };
    using Entries = std::vector<std::pair<std::string, PdfValue>>;

    // Provided, not defaulted: clang would otherwise weigh the defaulted one while PdfValue is still
    // incomplete and instantiate std::pair<std::string, PdfValue> too early.
    PdfValue() {}

    Kind kind = Kind::null;
    Entries entries;             // dictionary: keys without their slash, each once
    std::vector<PdfValue> items; // array
    std::string text;            // name (escapes decoded) or string, as UTF-8
    double number = 0;           // number
    int64_t objectNumber = 0;    // reference
    int64_t generation = 0;      // reference
    bool flag = false;           // boolean

    static PdfValue makeDictionary(Entries entries);
    static PdfValue makeArray(std::vector<PdfValue> items);
    static PdfValue makeName(std::string name);
    static PdfValue makeString(std::string text);
    static PdfValue makeNumber(double number);
    static PdfValue makeReference(int64_t objectNumber, int64_t generation);
    static PdfValue makeBoolean(bool flag);

    // Null pointer when this is no dictionary or the key is missing.
    const PdfValue* get(std::string_view key) const;
    bool is(Kind k) const { return kind == k; }
    // Dictionaries compare as sets of keys, the rest by kind and payload.
    bool operator==(const PdfValue& other) const;
};

// Arrays and dictionaries nested deeper than this read as null, their text skipped.
inline constexpr int pdfMaxNesting = 512;

// One value read from the start of the text (white space and comments skipped first), when it is a
// dictionary. The text is decoded as UTF-8, every ill-formed sequence becoming U+FFFD.
std::optional<PdfValue::Entries> parsePdfDictionary(std::string_view text);
// The first value of the text, whatever its kind; none for an empty text or an unreadable first token.
std::optional<PdfValue> parsePdfValue(std::string_view text);

// FE FF and pairs of UTF-16BE (surrogate halves dropped), else one Latin-1 character per byte.
std::string decodePdfStringBytes(const std::vector<uint8_t>& bytes);
// False for tab, LF, CR, space and ( ) / < > [ ].
bool isPdfRegularCharacter(char32_t c);

} // namespace kelvo::interop
