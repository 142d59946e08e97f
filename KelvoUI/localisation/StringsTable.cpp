#include "KelvoUI/localisation/StringsTable.hpp"

#include "KelvoFoundation/HexZiffer.hpp"

#include <fstream>
#include <iterator>
#include <optional>
#include <unicode/unistr.h>

#include "KelvoUI/localisation/GraphemeText.hpp"

namespace kelvo::ui {

namespace {

std::string utf16ToUTF8(std::string_view bytes, bool bigEndian) {
    icu::UnicodeString text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        text.append(static_cast<char16_t>(bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0)));
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool isBareChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '+' || c == '/' || c == ':' || c == '.' || c == '-';
}

class Parser {
public:
    explicit Parser(std::string_view text)
        : text_(text) {}

    StringsTable run() {
        StringsTable table;
        for (;;) {
            skipSpaceAndComments();
            if (atEnd()) return table;
            std::string key = token("key");
            skipSpaceAndComments();
            if (peek() == ';') {
                ++pos_;
                table.insert_or_assign(key, key);
                continue;
            }
            expect('=');
            skipSpaceAndComments();
            std::string value = token("value");
            skipSpaceAndComments();
            expect(';');
            table.insert_or_assign(std::move(key), std::move(value));
        }
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    [[noreturn]] void fail(const std::string& what) const {
        throw StringsTableError(StringsTableError::Kind::syntax,
                                "string table line " + std::to_string(line_) + ": " + what, line_);
    }

    void advance() {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }

    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++pos_;
    }

    void skipSpaceAndComments() {
        while (!atEnd()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
                advance();
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                const size_t startLine = line_;
                pos_ += 2;
                while (!atEnd() && !(text_[pos_] == '*' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/'))
                    advance();
                if (atEnd()) {
                    line_ = startLine;
                    fail("unterminated comment");
                }
                pos_ += 2;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                while (!atEnd() && text_[pos_] != '\n')
                    ++pos_;
            } else {
                return;
            }
        }
    }

    std::string token(const char* what) {
        if (peek() == '"') return quoted();
        std::string out;
        while (!atEnd() && isBareChar(text_[pos_]))
            out += text_[pos_++];
        if (out.empty()) fail(std::string("expected ") + what);
        return out;
    }

    std::optional<char32_t> hexEscape(size_t digits) {
        char32_t value = 0;
        for (size_t i = 0; i < digits; ++i) {
            const int h = atEnd() ? -1 : hexZiffer(text_[pos_]);
            if (h < 0) return std::nullopt;
            value = value * 16 + static_cast<char32_t>(h);
            ++pos_;
        }
        return value;
    }

    std::string quoted() {
        const size_t startLine = line_;
        ++pos_;
        std::string out;
        for (;;) {
            if (atEnd()) {
                line_ = startLine;
                fail("unterminated string");
            }
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return out;
            }
            if (c != '\\') {
                out += c;
                advance();
                continue;
            }
            ++pos_;
            if (atEnd()) continue; // reported as unterminated above
            const char e = text_[pos_++];
            switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            case 'U':
            case 'u': {
                auto unit = hexEscape(4);
                if (!unit) fail("bad \\U escape");
                char32_t cp = *unit;
                // A high surrogate joins with a following \Uxxxx low surrogate.
                if (cp >= 0xD800 && cp <= 0xDBFF && pos_ + 1 < text_.size() && text_[pos_] == '\\' &&
                    (text_[pos_ + 1] == 'U' || text_[pos_ + 1] == 'u')) {
                    const size_t save = pos_;
                    pos_ += 2;
                    auto low = hexEscape(4);
                    if (low && *low >= 0xDC00 && *low <= 0xDFFF)
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
                    else
                        pos_ = save;
                }
                GraphemeText::appendUTF8(out, cp);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    unsigned value = static_cast<unsigned>(e - '0');
                    for (int i = 0; i < 2 && !atEnd() && text_[pos_] >= '0' && text_[pos_] <= '7'; ++i)
                        value = value * 8 + static_cast<unsigned>(text_[pos_++] - '0');
                    GraphemeText::appendUTF8(out, value);
                } else if (e == '\n') {
                    ++line_;
                    out += '\n';
                } else {
                    out += e; // \" \\ \' and anything else stand for themselves
                }
            }
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
    size_t line_ = 1;
};

} // namespace

StringsTable StringsTables::parse(std::string_view data) {
    if (data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0xFF &&
        static_cast<unsigned char>(data[1]) == 0xFE)
        return Parser(utf16ToUTF8(data.substr(2), false)).run();
    if (data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0xFE &&
        static_cast<unsigned char>(data[1]) == 0xFF)
        return Parser(utf16ToUTF8(data.substr(2), true)).run();
    if (data.size() >= 3 && data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
    return Parser(data).run();
}

StringsTable StringsTables::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw StringsTableError(StringsTableError::Kind::unreadable, "cannot read string table " + path, 0);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw StringsTableError(StringsTableError::Kind::unreadable, "cannot read string table " + path, 0);
    return parse(data);
}

} // namespace kelvo::ui
