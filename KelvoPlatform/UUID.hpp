// A 16-byte UUID: written upper case in the canonical 8-4-4-4-12 form, read in either case.
#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo {

struct UUID {
    std::array<std::uint8_t, 16> bytes{};

    // Random version-4 UUID.
    static UUID generate();
    // Canonical form only (36 characters, hyphens at 8, 13, 18, 23); either case.
    static std::optional<UUID> parse(std::string_view text);

    std::string uuidString() const; // upper case
    std::string lowercaseString() const;

    bool isNil() const;
    // The bytes' order, compared as two big-endian words: a memcmp call per comparison was most
    // of a big document's id lookups.
    friend constexpr std::strong_ordering operator<=>(const UUID& a, const UUID& b) noexcept {
        const auto x = a.woerter(), y = b.woerter();
        return x[0] != y[0] ? x[0] <=> y[0] : x[1] <=> y[1];
    }
    friend constexpr bool operator==(const UUID& a, const UUID& b) noexcept {
        const auto x = std::bit_cast<std::array<std::uint64_t, 2>>(a.bytes);
        const auto y = std::bit_cast<std::array<std::uint64_t, 2>>(b.bytes);
        return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
    }

private:
    constexpr std::array<std::uint64_t, 2> woerter() const noexcept {
        auto w = std::bit_cast<std::array<std::uint64_t, 2>>(bytes);
        if constexpr (std::endian::native == std::endian::little) {
            w[0] = __builtin_bswap64(w[0]);
            w[1] = __builtin_bswap64(w[1]);
        }
        return w;
    }
};

} // namespace kelvo

template <> struct std::hash<kelvo::UUID> {
    size_t operator()(const kelvo::UUID& u) const noexcept {
        size_t h = 1469598103934665603ull;
        for (auto b : u.bytes)
            h = (h ^ b) * 1099511628211ull;
        return h;
    }
};
