// The DXF colour index table (computed, not a published one) and the conversions to and from
// "#RRGGBB" texts that the DXF writer and reader share.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::cad::CADXFFarbe {

struct RGB {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const RGB&) const = default;
};

// 256 entries indexed by colour index; built once on first use, safe from any thread.
const std::array<RGB, 256>& palette();

// "#RRGGBB" with blanks around it and any number of leading "#"; none unless exactly six hex digits.
// Shared with the DXF writer, whose true colour must read a layer colour exactly as `aci` does.
std::optional<RGB> rgb(std::optional<std::string_view> hex);

// Nearest index (1–255 without 7 and 255, lowest index on ties); 7 for near-black, near-white and
// unreadable colours. Never 0.
int aci(std::optional<std::string_view> hex);

// "#RRGGBB" upper case; none for 7 and for indexes outside 1–255.
std::optional<std::string> hex(long long aci);

} // namespace kelvo::cad::CADXFFarbe
