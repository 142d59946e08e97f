/*
 * Checks size bounds on a JSON text that arrives in pieces, using a small state machine in place
 * of a parse. feed() carries its mode, the offset where the current string or number began and the
 * comma counts from one call to the next, so a piece may end anywhere, even inside an escape. The
 * first bound passed goes through refuse(), which fixes reason and offset; later calls then return
 * false at once. raise() turns that state into the exception. Grammar is not checked here.
 */
#include "KelvoInteropKit/json/JSONLimitScan.hpp"

#include "KelvoInteropKit/json/JSONSyntax.hpp"

#include <bit>
#include <cstdint>

namespace kelvo::json {

namespace {

// The parser's reasons, so a refusal reads the same whichever of the two finds it.
constexpr const char* kScanStringTooLong = "Zeichenkette zu lang";
constexpr const char* kScanNumberTooLong = "Zahl zu lang";
constexpr const char* kScanTooManyElements = "Zu viele Elemente";

// Deliberately loose: the "e" ending "true" also matches and counts as a number of one byte, which
// no bound refuses, since a limit of 0 means unbounded.
bool isNumberByte(unsigned char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

std::size_t orUnbounded(std::size_t limit) {
    return limit ? limit : SIZE_MAX;
}

} // namespace

JSONLimitScan::JSONLimitScan(const JSONParseLimits& limits, std::size_t maxItems)
    : maxString_(orUnbounded(limits.maxStringBytes))
    , maxNumber_(orUnbounded(limits.maxNumberBytes))
    , maxElements_(orUnbounded(limits.maxElements))
    , maxItems_(orUnbounded(maxItems)) {}

bool JSONLimitScan::refuse(const char* reason, std::size_t at) {
    reason_ = reason;
    offset_ = at;
    return false;
}

void JSONLimitScan::raise() const {
    throw JSONValue::LimitError(reason_ ? reason_ : kScanTooManyElements, offset_);
}

bool JSONLimitScan::feed(std::string_view bytes) {
    if (reason_) return false;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* p = begin;
    // Offset in the whole text: with 100 bytes fed earlier, the sixth byte of this piece is at
    // 105.
    const auto at = [&](const char* q) { return seen_ + static_cast<std::size_t>(q - begin); };
    while (p < end) {
        switch (mode_) {
        case Mode::string: {
            // Step over plain text eight bytes at a time, to the next quote or backslash.
            while (end - p >= 8) {
                const std::uint64_t w = syntax::load8(p);
                const std::uint64_t hits = syntax::bytesEqual(w, '"') | syntax::bytesEqual(w, '\\');
                if (hits != 0) {
                    // The lowest set bit lies in the first match on little-endian machines: bit 23
                    // / 8 gives 2, so p moves two bytes. Elsewhere p stays and the byte loop below
                    // finds the match.
                    if constexpr (std::endian::native == std::endian::little) p += std::countr_zero(hits) / 8;
                    break;
                }
                p += 8;
            }
            while (p < end && *p != '"' && *p != '\\')
                ++p;
            // Tested even when the piece ends inside the string, so an endless one is refused
            // without its closing quote. Raw bytes count, an escape such as \n as two; the
            // reported offset is the opening quote.
            if (at(p) - start_ > maxString_) return refuse(kScanStringTooLong, start_ - 1);
            if (p == end) break;
            mode_ = *p == '"' ? Mode::outside : Mode::escape;
            ++p;
            break;
        }
        // A mode of its own because the backslash may be the last byte of a piece. Skipping one
        // byte keeps \" from closing the string.
        case Mode::escape:
            mode_ = Mode::string;
            ++p;
            break;
        case Mode::number:
            while (p < end && isNumberByte(static_cast<unsigned char>(*p)))
                ++p;
            if (at(p) - start_ > maxNumber_) return refuse(kScanNumberTooLong, start_);
            // The ending byte is not consumed, as it may be a comma or bracket that has to be
            // counted.
            if (p < end) mode_ = Mode::outside;
            break;
        case Mode::outside:
            while (p < end) {
                const unsigned char c = static_cast<unsigned char>(*p);
                if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == ':') {
                    ++p;
                    continue;
                }
                if (c == '"') {
                    mode_ = Mode::string;
                    ++p;
                    start_ = at(p);
                    break;
                }
                if (c == '[' || c == '{') {
                    ++depth_;
                    // Clears the count left by an earlier container at the same depth.
                    if (depth_ < commas_.size()) commas_[depth_] = 0;
                    if (++items_ > maxItems_) return refuse(kScanTooManyElements, at(p));
                } else if (c == ']' || c == '}') {
                    // The guard keeps the unsigned depth from wrapping on a stray closing bracket.
                    if (depth_ > 0) --depth_;
                } else if (c == ',') {
                    // n commas announce n + 1 elements, hence >=: with a limit of 3, the third
                    // comma is refused.
                    if (depth_ > 0 && depth_ < commas_.size() && ++commas_[depth_] >= maxElements_)
                        return refuse(kScanTooManyElements, at(p));
                    if (++items_ > maxItems_) return refuse(kScanTooManyElements, at(p));
                } else if (isNumberByte(c)) {
                    mode_ = Mode::number;
                    start_ = at(p);
                    break;
                }
                ++p;
            }
            break;
        }
    }
    seen_ += bytes.size();
    return true;
}

} // namespace kelvo::json
