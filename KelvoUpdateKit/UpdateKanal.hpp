// The release channels in rank order: alpha < beta < final.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kelvo::update {

enum class UpdateKanal { alpha, beta, final };

inline constexpr std::array<UpdateKanal, 3> alleKanaele{UpdateKanal::alpha, UpdateKanal::beta,
                                                        UpdateKanal::final};

inline int rang(UpdateKanal k) {
    return static_cast<int>(k);
}
inline bool operator<(UpdateKanal a, UpdateKanal b) {
    return rang(a) < rang(b);
}

std::string_view rohwert(UpdateKanal k);
// Exactly "alpha", "beta" or "final" (case-sensitive); anything else none.
std::optional<UpdateKanal> kanalAusRohwert(std::string_view text);
// A version suffix: none is final; "alpha" or "beta" in any letter case; every other text final.
UpdateKanal kanalAusSuffix(std::optional<std::string_view> suffix);

} // namespace kelvo::update
