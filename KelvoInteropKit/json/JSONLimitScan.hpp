// Following a JSON text as it arrives, building nothing, to stop at once when a value passes the
// bounds a parse with the same limits refuses: reading a hostile text then ends before most of it is
// even there.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvo::json {

class JSONLimitScan {
public:
    // `maxItems` bounds the elements and members of all containers together, counted as the commas
    // between them plus the containers themselves (0: no bound).
    explicit JSONLimitScan(const JSONParseLimits& limits, std::size_t maxItems = 0);

    // Follows the next bytes of the text. False once a bound was passed, and from then on. A string,
    // literal or container refused here is one the parse with these limits refuses too, or the text
    // is no JSON before it.
    bool feed(std::string_view bytes);

    bool passed() const { return reason_ != nullptr; }
    // Once passed: why (the parser's reason) and where, counted from the text's first byte.
    const char* reason() const { return reason_; }
    std::size_t offset() const { return offset_; }
    // Throws the JSONValue::LimitError the parse would throw; only once passed.
    [[noreturn]] void raise() const;

private:
    enum class Mode : std::uint8_t { outside, string, escape, number };

    bool refuse(const char* reason, std::size_t at);

    std::size_t maxString_, maxNumber_, maxElements_, maxItems_;
    Mode mode_ = Mode::outside;
    std::size_t seen_ = 0;  // bytes fed before the current call
    std::size_t start_ = 0; // the current string's first byte after its quote, or number's first
    std::size_t depth_ = 0;
    std::size_t items_ = 0;
    // Commas seen in each open container up to the parser's nesting limit (deeper text fails anyway).
    std::array<std::size_t, JSONValue::maxDepth + 1> commas_{};
    const char* reason_ = nullptr;
    std::size_t offset_ = 0;
};

} // namespace kelvo::json
