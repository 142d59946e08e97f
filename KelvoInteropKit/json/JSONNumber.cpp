// Number literals: building them from machine numbers and reading them back, without the process locale.
#include "KelvoInteropKit/json/JSONSyntax.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace kelvo::json {

namespace syntax {

namespace {
// Moves the caller's `pos` past the run, so successive calls walk through one literal; with no
// digit at `pos` the result is an empty view and `pos` stays.
std::string_view digitRun(std::string_view text, size_t& pos) {
    const size_t start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}
} // namespace

// The lenient grammar: a leading plus, leading zeros and a bare point on either side pass.
// "-.5e+3" gives negative, no integer digits, fraction "5", letter 'e', sign "+" and exponent "3".
// The parts are views into `text`, which must outlive them.
std::optional<NumberParts> splitNumber(std::string_view text) {
    NumberParts parts;
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) parts.negative = text[pos++] == '-';
    parts.integerDigits = digitRun(text, pos);
    if (pos < text.size() && text[pos] == '.') {
        parts.hasPoint = true;
        ++pos;
        parts.fractionDigits = digitRun(text, pos);
    }
    // Digits on one side of the point are enough, so "5." and ".5" pass while "-" and "." do not.
    if (parts.integerDigits.empty() && parts.fractionDigits.empty()) return std::nullopt;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        parts.hasExponent = true;
        parts.exponentLetter = text[pos++];
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            parts.exponentSign = text.substr(pos++, 1);
        parts.exponentDigits = digitRun(text, pos);
        if (parts.exponentDigits.empty()) return std::nullopt;
    }
    // Leftover characters refuse the whole text: "1.2.3" stops at its second point.
    if (pos != text.size()) return std::nullopt;
    return parts;
}

bool isStrictNumber(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    if (p < end && *p == '-') ++p;
    if (p == end || !isDigit(*p)) return false;
    // A leading zero has to stand alone: "0.1" goes on to the point, "01" is refused.
    if (*p++ == '0') {
        if (p < end && isDigit(*p)) return false;
    } else {
        while (p < end && isDigit(*p))
            ++p;
    }
    if (p < end && *p == '.') {
        if (++p == end || !isDigit(*p)) return false;
        while (p < end && isDigit(*p))
            ++p;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-')) ++p;
        if (p == end || !isDigit(*p)) return false;
        while (p < end && isDigit(*p))
            ++p;
    }
    return p == end;
}

// Respells the literal as text without going through a double, so no digit of precision is lost:
// "+007." becomes "7.0". Expects parts from a successful splitNumber.
std::string strictForm(const NumberParts& parts) {
    std::string out;
    if (parts.negative) out.push_back('-');
    std::string_view integer = parts.integerDigits;
    // The last digit stays even when it is zero, so "000" shrinks to "0" and not to nothing.
    while (integer.size() > 1 && integer.front() == '0')
        integer.remove_prefix(1);
    if (integer.empty()) integer = "0";
    out.append(integer);
    if (parts.hasPoint) {
        out.push_back('.');
        out.append(parts.fractionDigits.empty() ? std::string_view("0") : parts.fractionDigits);
    }
    if (parts.hasExponent) {
        out.push_back(parts.exponentLetter);
        out.append(parts.exponentSign);
        out.append(parts.exponentDigits);
    }
    return out;
}

} // namespace syntax

namespace {

// from_chars reports out-of-range without a value; strtod (and the format's readers) give an
// infinity for overflow and zero for underflow, decided by the decimal magnitude.
double outOfRangeValue(std::string_view text) {
    const auto parts = syntax::splitNumber(text);
    if (!parts) return 0.0;
    const double sign = parts->negative ? -1.0 : 1.0;
    int64_t magnitude; // power of ten of the first significant digit, plus one
    const auto firstNonZero = parts->integerDigits.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos) {
        // "0012" has four digits with the first nonzero one at index 2, which gives 2: the value
        // is 0.12 times ten to the power 2.
        magnitude = static_cast<int64_t>(parts->integerDigits.size() - firstNonZero);
    } else {
        const auto inFraction = parts->fractionDigits.find_first_not_of('0');
        if (inFraction == std::string_view::npos) return sign * 0.0;
        // For "0.00123" two zeros follow the point, which gives -2.
        magnitude = -static_cast<int64_t>(inFraction);
    }
    int64_t exponent = 0;
    for (char c : parts->exponentDigits) {
        exponent = exponent * 10 + (c - '0');
        // Stopping here also keeps `exponent` far from int64_t overflow, however many digits the
        // literal has.
        if (exponent > 1'000'000'000) break; // far beyond any double either way
    }
    if (parts->exponentSign == "-") exponent = -exponent;
    // The sign of the sum suffices because the caller already knows that the value fits no double:
    // "1e400" gives 1 + 400 and infinity, "1e-400" gives 1 - 400 and zero. A negative literal
    // yields -0.0 or negative infinity.
    return magnitude + exponent > 0 ? sign * std::numeric_limits<double>::infinity() : sign * 0.0;
}

} // namespace

JSONNumber JSONNumber::fromInt(int64_t value) {
    // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room
    // and its error code needs no check.
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return JSONNumber(std::string(buf, result.ptr));
}

JSONNumber JSONNumber::fromDouble(double value) {
    if (!std::isfinite(value)) {
        throw JSONError(JSONError::Kind::nonFiniteNumber,
                        std::isnan(value) ? "Keine Zahl (NaN) lässt sich nicht als JSON schreiben"
                                          : "Eine unendliche Zahl lässt sich nicht als JSON schreiben");
    }
    char buf[64];
    std::to_chars_result result;
    // Whole numbers below 1e15 are written out in plain digits, which intValue can read back; the
    // shortest form would turn 100000 into "1e+05".
    if (std::trunc(value) == value && std::fabs(value) < 1e15) {
        result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 0);
    } else {
        // Without a precision to_chars writes the shortest text that reads back as the same
        // double.
        result = std::to_chars(buf, buf + sizeof buf, value);
    }
    return JSONNumber(std::string(buf, result.ptr));
}

// Takes an optional sign and digits only: "1.0" and "1e3" give nothing, even though their values
// are whole.
std::optional<int64_t> JSONNumber::intValue() const {
    std::string_view text = literal;
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Accumulate towards the negative side so that INT64_MIN fits.
    int64_t value = 0;
    constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
    for (char c : text) {
        if (!syntax::isDigit(c)) return std::nullopt;
        const int digit = c - '0';
        // Tests before multiplying, since signed overflow is undefined. With `value` at
        // -922337203685477580 a digit 8 still passes and lands exactly on INT64_MIN; a digit 9
        // raises the bound to -922337203685477579 and is refused.
        if (value < (lowest + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    // 9223372036854775808 without a minus has no int64_t, and negating INT64_MIN would overflow.
    if (value == lowest) return std::nullopt;
    return -value;
}

std::optional<double> JSONNumber::parsedDouble() const {
    std::string_view text = literal;
    if (!text.empty() && text.front() == '+') {
        // from_chars takes no plus sign; strtod takes one, but not two signs.
        text.remove_prefix(1);
        if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    // from_chars also reads "inf", "infinity" and "nan"; a number literal holds digits only.
    const char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    if (!syntax::isDigit(first) && first != '.') return std::nullopt;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checked before the error code, because an out-of-range result also sets `ptr` behind the
    // matched number. "1e" is refused here: from_chars reads the "1" and stops at the letter.
    if (ptr != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc()) return value;
    if (ec == std::errc::result_out_of_range) return outOfRangeValue(text);
    return std::nullopt;
}

// An unreadable literal gives 0.0 just like a real zero; parsedDouble tells the two apart.
double JSONNumber::doubleValue() const {
    return parsedDouble().value_or(0.0);
}

bool JSONNumber::isStrictJSON() const {
    return syntax::isStrictNumber(literal);
}

// A literal that is already strict comes back unchanged; "+.5" becomes "0.5", and text that
// splitNumber refuses gives nothing.
std::optional<std::string> JSONNumber::strictLiteral() const {
    if (syntax::isStrictNumber(literal)) return literal;
    const auto parts = syntax::splitNumber(literal);
    if (!parts) return std::nullopt;
    return syntax::strictForm(*parts);
}

} // namespace kelvo::json
