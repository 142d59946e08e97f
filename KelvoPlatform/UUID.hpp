// A 16-byte UUID: written upper case in the canonical 8-4-4-4-12 form, read in either case.
#pragma once

#include <array>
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
    auto operator<=>(const UUID&) const = default;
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
