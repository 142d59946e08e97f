// A brand kit with a nil id, empty texts and lists and both times 0, for tests that set a few members
// of their own.
#pragma once

#include <optional>

#include "KelvoAssetKit/brandkits/Brandkit.hpp"

namespace kelvo::assets::test {

inline Brandkit leeresBrandkit() {
    return Brandkit(UUID{}, {}, {}, std::nullopt, {}, {}, {}, {}, {}, {}, {}, {}, std::nullopt, std::nullopt,
                    std::nullopt, 0, 0);
}

} // namespace kelvo::assets::test
