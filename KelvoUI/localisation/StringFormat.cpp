#include "KelvoUI/localisation/StringFormat.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "KelvoUI/localisation/GraphemeText.hpp"

namespace kelvo::ui {

namespace {

struct Specifier {
    std::optional<size_t> position; // 1-based
    bool left = false, plus = false, space = false, zero = false, alternate = false, grouping = false;
    std::optional<size_t> width;
    std::optional<size_t> precision;
    char conversion = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<size_t> readNumber(std::string_view text, size_t& pos) {
    if (pos >= text.size() || !isDigit(text[pos])) return std::nullopt;
    size_t value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        // Absurd widths are capped rather than allowed to exhaust memory.
        value = std::min<size_t>(value * 10 + static_cast<size_t>(text[pos] - '0'), 4096);
        ++pos;
    }
    return value;
}

// Parses the specifier after '%'; on success pos is past the conversion character.
std::optional<Specifier> parseSpecifier(std::string_view text, size_t& pos) {
    Specifier specifier;
    const size_t start = pos;
    if (auto n = readNumber(text, pos); n && pos < text.size() && text[pos] == '$') {
        if (*n == 0) return std::nullopt;
        specifier.position = *n;
        ++pos;
    } else {
        pos = start;
    }
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '-')
            specifier.left = true;
        else if (c == '+')
            specifier.plus = true;
        else if (c == ' ')
            specifier.space = true;
        else if (c == '0')
            specifier.zero = true;
        else if (c == '#')
            specifier.alternate = true;
        else if (c == '\'')
            specifier.grouping = true;
        else
            break;
    }
    specifier.width = readNumber(text, pos);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        specifier.precision = readNumber(text, pos).value_or(0);
    }
    while (pos < text.size() && std::string_view("hlqLztj").find(text[pos]) != std::string_view::npos)
        ++pos;
    if (pos >= text.size()) return std::nullopt;
    const char c = text[pos];
    if (std::string_view("@dDiuUxXoOfFeEgGaAsScCp").find(c) == std::string_view::npos) return std::nullopt;
    specifier.conversion = c;
    ++pos;
    return specifier;
}

std::string toChars(double value, std::chars_format format, std::optional<int> precision) {
    std::array<char, 512> buffer;
    const auto result =
        precision ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, *precision)
                  : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (result.ec != std::errc()) return "?";
    return std::string(buffer.data(), result.ptr);
}

template <typename Int> std::string integerText(Int value, int base, bool upper) {
    std::array<char, 80> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, base);
    std::string text(buffer.data(), result.ptr);
    if (upper)
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Inserts the grouping separator every three digits of the integer part.
std::string grouped(const std::string& digits, const std::string& separator) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

struct Number {
    bool negative = false;
    std::string body; // without sign
};

// Replaces the ASCII decimal point and optionally groups the integer digits.
std::string localised(const std::string& body, const Locale& locale, bool group) {
    const size_t point = body.find('.');
    std::string integer = body.substr(0, point);
    std::string rest = point == std::string::npos ? std::string() : body.substr(point + 1);
    const bool allDigits = !integer.empty() && integer.find_first_not_of("0123456789") == std::string::npos;
    if (group && allDigits) integer = grouped(integer, locale.groupingSeparator());
    if (point == std::string::npos) return integer;
    return integer + locale.decimalSeparator() + rest;
}

Number floating(double value, char conversion, std::optional<size_t> precision, const Locale& locale,
                bool group) {
    Number n;
    n.negative = std::signbit(value) && !std::isnan(value);
    const double magnitude = std::fabs(value);
    const int p = static_cast<int>(precision.value_or(6));
    std::string body;
    switch (conversion) {
    case 'f':
    case 'F':
        body = toChars(magnitude, std::chars_format::fixed, p);
        break;
    case 'e':
    case 'E':
        body = toChars(magnitude, std::chars_format::scientific, p);
        break;
    case 'g':
    case 'G':
        body = toChars(magnitude, std::chars_format::general, p == 0 ? 1 : p);
        break;
    case 'a':
    case 'A':
        body = toChars(magnitude, std::chars_format::hex, precision ? std::optional<int>(p) : std::nullopt);
        break;
    default:
        body = toChars(magnitude, std::chars_format::general, std::nullopt);
        break; // shortest
    }
    if (conversion == 'F' || conversion == 'E' || conversion == 'G' || conversion == 'A')
        for (char& c : body)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    n.body = localised(body, locale, group);
    return n;
}

std::string signPrefix(const Specifier& specifier, bool negative) {
    if (negative) return "-";
    if (specifier.plus) return "+";
    if (specifier.space) return " ";
    return {};
}

std::string pad(std::string text, const Specifier& specifier, bool numeric, size_t signLength) {
    if (!specifier.width) return text;
    const size_t length = GraphemeText::graphemeCount(text);
    if (length >= *specifier.width) return text;
    const size_t fill = *specifier.width - length;
    if (specifier.left) return text + std::string(fill, ' ');
    if (numeric && specifier.zero) return text.insert(signLength, std::string(fill, '0'));
    return std::string(fill, ' ') + text;
}

std::string naturalText(const FormatArgument& arg, const Locale& locale) {
    if (auto s = std::get_if<std::string>(&arg)) return *s;
    if (auto i = std::get_if<std::int64_t>(&arg)) return integerText(*i, 10, false);
    if (auto u = std::get_if<std::uint64_t>(&arg)) return integerText(*u, 10, false);
    const double d = std::get<double>(arg);
    const Number n = floating(d, '@', std::nullopt, locale, false);
    return (n.negative ? "-" : "") + n.body;
}

std::string render(const Specifier& specifier, const FormatArgument& arg, const Locale& locale) {
    const char c = specifier.conversion;
    const bool integerConversion = std::string_view("dDiuUxXoOcC").find(c) != std::string_view::npos;
    const bool floatConversion = std::string_view("fFeEgGaA").find(c) != std::string_view::npos;
    const auto* text = std::get_if<std::string>(&arg);

    if (text != nullptr || (!integerConversion && !floatConversion)) {
        std::string out = naturalText(arg, locale);
        if (text != nullptr && specifier.precision && !integerConversion && !floatConversion) {
            // %.3@ keeps the first three characters.
            const auto parts = GraphemeText::graphemes(out);
            if (parts.size() > *specifier.precision) {
                out.clear();
                for (size_t i = 0; i < *specifier.precision; ++i)
                    out += parts[i];
            }
        }
        return pad(std::move(out), specifier, false, 0);
    }

    if (floatConversion) {
        const double value = std::visit(
            [](const auto& v) -> double {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, std::string>)
                    return 0;
                else
                    return static_cast<double>(v);
            },
            arg);
        const Number n = floating(value, c, specifier.precision, locale, specifier.grouping);
        const std::string sign = signPrefix(specifier, n.negative);
        const bool finite = std::isfinite(value);
        return pad(sign + n.body, specifier, finite, sign.size());
    }

    // Integer conversions.
    if (const auto* d = std::get_if<double>(&arg)) return pad(naturalText(*d, locale), specifier, false, 0);
    if (c == 'c' || c == 'C') {
        std::string out;
        const auto* i = std::get_if<std::int64_t>(&arg);
        const uint64_t code = i ? static_cast<uint64_t>(*i) : std::get<std::uint64_t>(arg);
        GraphemeText::appendUTF8(out, code > 0x10FFFF ? 0xFFFD : static_cast<char32_t>(code));
        return pad(std::move(out), specifier, false, 0);
    }
    bool negative = false;
    uint64_t magnitude = 0;
    if (const auto* i = std::get_if<std::int64_t>(&arg)) {
        negative = *i < 0;
        magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(*i) : static_cast<uint64_t>(*i);
    } else {
        magnitude = std::get<std::uint64_t>(arg);
    }
    std::string digits;
    std::string prefix;
    if (c == 'x' || c == 'X' || c == 'o' || c == 'O') {
        // Negative values show their 64-bit two's complement, as the C library does.
        const uint64_t bits = negative ? uint64_t(0) - magnitude : magnitude;
        negative = false;
        const int base = (c == 'o' || c == 'O') ? 8 : 16;
        digits = integerText(bits, base, c == 'X');
        if (specifier.alternate && bits != 0) prefix = base == 8 ? "0" : (c == 'X' ? "0X" : "0x");
    } else {
        digits = integerText(magnitude, 10, false);
    }
    if (specifier.precision && digits.size() < *specifier.precision)
        digits.insert(0, *specifier.precision - digits.size(), '0');
    if (specifier.grouping && (c == 'd' || c == 'D' || c == 'i' || c == 'u' || c == 'U'))
        digits = grouped(digits, locale.groupingSeparator());
    const std::string sign =
        (c == 'd' || c == 'D' || c == 'i') ? signPrefix(specifier, negative) : (negative ? "-" : "");
    const std::string head = sign + prefix;
    return pad(head + digits, specifier, !specifier.precision, head.size());
}

} // namespace

std::string formatString(std::string_view format, std::span<const FormatArgument> args,
                         const Locale& locale) {
    std::string out;
    out.reserve(format.size());
    size_t next = 0; // index of the next sequential argument
    size_t pos = 0;
    while (pos < format.size()) {
        const size_t percent = format.find('%', pos);
        if (percent == std::string_view::npos) {
            out.append(format.substr(pos));
            break;
        }
        out.append(format.substr(pos, percent - pos));
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            out += '%';
            pos = percent + 2;
            continue;
        }
        size_t cursor = percent + 1;
        const auto specifier = parseSpecifier(format, cursor);
        if (!specifier) {
            // Not a specifier we know: keep the percent sign and go on after it.
            out += '%';
            pos = percent + 1;
            continue;
        }
        const size_t index = specifier->position ? *specifier->position - 1 : next++;
        if (index >= args.size()) {
            out.append(format.substr(percent, cursor - percent));
        } else {
            out += render(*specifier, args[index], locale);
        }
        pos = cursor;
    }
    return out;
}

} // namespace kelvo::ui
