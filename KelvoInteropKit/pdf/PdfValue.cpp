#include "KelvoInteropKit/pdf/PdfValue.hpp"

#include "KelvoPlatform/UnicodeText.hpp"

#include <charconv>
#include <limits>

namespace kelvo::interop {

namespace pdf_value {

std::u32string scalars(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        size_t subpart = 1;
        const size_t n = platform::UnicodeText::sequenceLength(bytes, i, subpart);
        if (n == 0) {
            out.push_back(U'\uFFFD');
            i += subpart > 0 ? subpart : 1;
            continue;
        }
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        char32_t c = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        for (size_t k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

void appendUTF8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isWhite(char32_t c) {
    return c == 0 || c == U'\t' || c == U'\n' || c == U'\r' || c == U' ';
}

bool endsName(char32_t c) {
    return c == U'\t' || c == U'\n' || c == U'\r' || c == U' ' || c == U'(' || c == U'/' || c == U'<' ||
           c == U'>' || c == U'[' || c == U']';
}

int hexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
    return -1;
}

bool isNumberCharacter(char32_t c) {
    return c == U'+' || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9');
}

class Scanner {
public:
    explicit Scanner(std::u32string text)
        : s_(std::move(text)) {}

    bool atEnd() const { return pos_ >= s_.size(); }

    void skipWhitespace() {
        while (pos_ < s_.size()) {
            if (isWhite(s_[pos_])) {
                ++pos_;
            } else if (s_[pos_] == U'%') {
                while (pos_ < s_.size() && s_[pos_] != U'\n')
                    ++pos_;
            } else {
                return;
            }
        }
    }

    bool hasPrefix(std::u32string_view text) const {
        return s_.size() - std::min(pos_, s_.size()) >= text.size() &&
               std::u32string_view(s_).substr(pos_, text.size()) == text;
    }

    std::optional<PdfValue> parseValue() {
        skipWhitespace();
        if (atEnd()) return std::nullopt;
        if (hasPrefix(U"<<")) return parseDictionaryBody();
        const char32_t c = s_[pos_];
        if (c == U'(') return PdfValue::makeString(parseLiteralString());
        if (isNumberCharacter(c)) return parseNumberOrReference();
        if (c == U'/') return PdfValue::makeName(parseName());
        if (c == U'<') return PdfValue::makeString(parseHexString());
        if (c == U'[') return parseArrayBody();
        if (c == U'f' && hasPrefix(U"false")) {
            pos_ += 5;
            return PdfValue::makeBoolean(false);
        }
        if (c == U't' && hasPrefix(U"true")) {
            pos_ += 4;
            return PdfValue::makeBoolean(true);
        }
        if (c == U'n' && hasPrefix(U"null")) {
            pos_ += 4;
            return PdfValue{};
        }
        ++pos_;
        return std::nullopt;
    }

    PdfValue parseDictionaryBody() {
        if (depth_ >= pdfMaxNesting) return skipNested();
        ++depth_;
        pos_ += 2;
        PdfValue::Entries entries;
        while (!atEnd()) {
            skipWhitespace();
            if (hasPrefix(U">>")) {
                pos_ += 2;
                break;
            }
            if (atEnd()) break;
            if (s_[pos_] != U'/') {
                ++pos_;
                continue;
            }
            std::string key = parseName();
            auto value = parseValue();
            PdfValue v = value ? std::move(*value) : PdfValue{};
            bool replaced = false;
            for (auto& [k, old] : entries)
                if (k == key) {
                    old = std::move(v);
                    replaced = true;
                    break;
                }
            if (!replaced) entries.emplace_back(std::move(key), std::move(v));
        }
        --depth_;
        return PdfValue::makeDictionary(std::move(entries));
    }

    PdfValue parseArrayBody() {
        if (depth_ >= pdfMaxNesting) return skipNested();
        ++depth_;
        ++pos_;
        std::vector<PdfValue> items;
        while (!atEnd()) {
            skipWhitespace();
            if (atEnd()) break;
            if (s_[pos_] == U']') {
                ++pos_;
                break;
            }
            if (auto v = parseValue()) items.push_back(std::move(*v));
        }
        --depth_;
        return PdfValue::makeArray(std::move(items));
    }

    std::string parseName() {
        ++pos_;
        std::string name;
        while (!atEnd() && !endsName(s_[pos_])) {
            const char32_t c = s_[pos_];
            if (c == U'#' && pos_ + 2 < s_.size()) {
                const int hi = hexDigit(s_[pos_ + 1]), lo = hexDigit(s_[pos_ + 2]);
                if (hi >= 0 && lo >= 0) {
                    appendUTF8(name, static_cast<char32_t>(hi * 16 + lo));
                    pos_ += 3;
                    continue;
                }
            }
            appendUTF8(name, c);
            ++pos_;
        }
        return name;
    }

    std::string parseLiteralString() {
        ++pos_;
        std::vector<uint8_t> bytes;
        int depth = 1;
        while (!atEnd()) {
            const char32_t c = s_[pos_++];
            if (c == U'(') {
                ++depth;
                bytes.push_back(0x28);
            } else if (c == U')') {
                if (--depth == 0) break;
                bytes.push_back(0x29);
            } else if (c == U'\\') {
                if (atEnd()) {
                    bytes.push_back(0x5C);
                    break;
                }
                const char32_t e = s_[pos_++];
                if (e == U'n') {
                    bytes.push_back(0x0A);
                } else if (e == U'r') {
                    bytes.push_back(0x0D);
                } else if (e == U't') {
                    bytes.push_back(0x09);
                } else if (e >= U'0' && e <= U'7') {
                    unsigned value = static_cast<unsigned>(e - U'0');
                    for (int k = 0; k < 2 && !atEnd() && s_[pos_] >= U'0' && s_[pos_] <= U'7'; ++k)
                        value = value * 8 + static_cast<unsigned>(s_[pos_++] - U'0');
                    bytes.push_back(static_cast<uint8_t>(value % 256));
                } else {
                    bytes.push_back(static_cast<uint8_t>(e & 0xFF));
                }
            } else if (c <= 0xFF) {
                bytes.push_back(static_cast<uint8_t>(c));
            }
        }
        return decodePdfStringBytes(bytes);
    }

    std::string parseHexString() {
        ++pos_;
        std::vector<uint8_t> bytes;
        int high = -1;
        while (!atEnd()) {
            const char32_t c = s_[pos_++];
            if (c == U'>') break;
            const int d = hexDigit(c);
            if (d < 0) continue;
            if (high < 0) {
                high = d;
            } else {
                bytes.push_back(static_cast<uint8_t>(high * 16 + d));
                high = -1;
            }
        }
        if (high >= 0) bytes.push_back(static_cast<uint8_t>(high * 16));
        return decodePdfStringBytes(bytes);
    }

    PdfValue parseNumberOrReference() {
        const size_t start = pos_;
        while (!atEnd() && isNumberCharacter(s_[pos_]))
            ++pos_;
        const size_t afterToken = pos_;
        std::string token;
        for (size_t i = start; i < afterToken; ++i)
            token.push_back(static_cast<char>(s_[i]));
        const auto value = decimal(token);
        if (!value) {
            pos_ = start + 1;
            return PdfValue{};
        }
        const bool whole = token.find('.') == std::string::npos && !(*value < 0) && *value < 9.2e18;
        if (whole) {
            skipWhitespace();
            const size_t genStart = pos_;
            while (!atEnd() && s_[pos_] >= U'0' && s_[pos_] <= U'9')
                ++pos_;
            if (pos_ > genStart) {
                int64_t generation = 0;
                std::string digits;
                for (size_t i = genStart; i < pos_; ++i)
                    digits.push_back(static_cast<char>(s_[i]));
                if (std::from_chars(digits.data(), digits.data() + digits.size(), generation).ec !=
                    std::errc{})
                    generation = 0;
                skipWhitespace();
                if (!atEnd() && s_[pos_] == U'R' &&
                    (pos_ + 1 == s_.size() || !isPdfRegularCharacter(s_[pos_ + 1]))) {
                    ++pos_;
                    return PdfValue::makeReference(static_cast<int64_t>(*value), generation);
                }
            }
        }
        pos_ = afterToken;
        return PdfValue::makeNumber(*value);
    }

private:
    // Optional sign, digits, optional fraction; at least one digit.
    static std::optional<double> decimal(std::string_view token) {
        size_t i = 0;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
        const size_t body = i;
        size_t digits = 0;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9')
            ++i, ++digits;
        if (i < token.size() && token[i] == '.') {
            ++i;
            while (i < token.size() && token[i] >= '0' && token[i] <= '9')
                ++i, ++digits;
        }
        if (i != token.size() || digits == 0) return std::nullopt;
        double v = 0;
        const std::string_view number = token.substr(body);
        if (std::from_chars(number.data(), number.data() + number.size(), v).ec != std::errc{}) {
            // Out of the double range: a whole part with a digit above 0 overflows to infinity, a
            // fraction below the smallest double rounds to 0.
            const std::string_view whole = number.substr(0, number.find('.'));
            v = whole.find_first_not_of('0') != std::string_view::npos
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
        }
        return token[0] == '-' ? -v : v;
    }

    // Passes over a too-deep array or dictionary without recursion: brackets counted, strings and
    // comments stepped over whole.
    PdfValue skipNested() {
        int64_t open = 0;
        while (!atEnd()) {
            const char32_t c = s_[pos_];
            if (hasPrefix(U"<<")) {
                ++open;
                pos_ += 2;
            } else if (hasPrefix(U">>")) {
                --open;
                pos_ += 2;
            } else if (c == U'[') {
                ++open;
                ++pos_;
            } else if (c == U']') {
                --open;
                ++pos_;
            } else if (c == U'(') {
                parseLiteralString();
            } else if (c == U'<') {
                parseHexString();
            } else if (c == U'%') {
                while (!atEnd() && s_[pos_] != U'\n')
                    ++pos_;
            } else {
                ++pos_;
            }
            if (open <= 0) break;
        }
        return PdfValue{};
    }

    std::u32string s_;
    size_t pos_ = 0;
    int depth_ = 0;
};

} // namespace pdf_value

PdfValue PdfValue::makeDictionary(Entries e) {
    PdfValue v;
    v.kind = Kind::dictionary;
    v.entries = std::move(e);
    return v;
}
PdfValue PdfValue::makeArray(std::vector<PdfValue> i) {
    PdfValue v;
    v.kind = Kind::array;
    v.items = std::move(i);
    return v;
}
PdfValue PdfValue::makeName(std::string name) {
    PdfValue v;
    v.kind = Kind::name;
    v.text = std::move(name);
    return v;
}
PdfValue PdfValue::makeString(std::string t) {
    PdfValue v;
    v.kind = Kind::string;
    v.text = std::move(t);
    return v;
}
PdfValue PdfValue::makeNumber(double n) {
    PdfValue v;
    v.kind = Kind::number;
    v.number = n;
    return v;
}
PdfValue PdfValue::makeReference(int64_t n, int64_t g) {
    PdfValue v;
    v.kind = Kind::reference;
    v.objectNumber = n;
    v.generation = g;
    return v;
}
PdfValue PdfValue::makeBoolean(bool f) {
    PdfValue v;
    v.kind = Kind::boolean;
    v.flag = f;
    return v;
}

const PdfValue* PdfValue::get(std::string_view key) const {
    if (kind != Kind::dictionary) return nullptr;
    for (const auto& [k, v] : entries)
        if (k == key) return &v;
    return nullptr;
}

bool PdfValue::operator==(const PdfValue& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
    case Kind::dictionary:
        if (entries.size() != o.entries.size()) return false;
        for (const auto& [k, v] : entries) {
            const PdfValue* other = o.get(k);
            if (!other || !(v == *other)) return false;
        }
        return true;
    case Kind::array:
        return items == o.items;
    case Kind::name:
    case Kind::string:
        return text == o.text;
    case Kind::number:
        return number == o.number;
    case Kind::reference:
        return objectNumber == o.objectNumber && generation == o.generation;
    case Kind::boolean:
        return flag == o.flag;
    case Kind::null:
        return true;
    }
    return false;
}

std::optional<PdfValue::Entries> parsePdfDictionary(std::string_view text) {
    auto value = parsePdfValue(text);
    if (!value || value->kind != PdfValue::Kind::dictionary) return std::nullopt;
    return std::move(value->entries);
}

std::optional<PdfValue> parsePdfValue(std::string_view text) {
    pdf_value::Scanner scanner(pdf_value::scalars(text));
    scanner.skipWhitespace();
    return scanner.parseValue();
}

std::string decodePdfStringBytes(const std::vector<uint8_t>& bytes) {
    std::string out;
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            if (bytes[i] >= 0xD8 && bytes[i] <= 0xDF) continue;
            pdf_value::appendUTF8(out, static_cast<char32_t>(bytes[i] << 8 | bytes[i + 1]));
        }
        return out;
    }
    for (const uint8_t b : bytes)
        pdf_value::appendUTF8(out, b);
    return out;
}

bool isPdfRegularCharacter(char32_t c) {
    return !(c == U'\t' || c == U'\n' || c == U'\r' || c == U' ' || c == U'(' || c == U')' || c == U'/' ||
             c == U'<' || c == U'>' || c == U'[' || c == U']');
}

} // namespace kelvo::interop
