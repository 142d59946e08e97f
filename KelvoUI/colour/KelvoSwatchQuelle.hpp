// The sources of the swatch grid: the standard palette, the document's colours, the application's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::ui {

enum class KelvoSwatchQuelle { standard, dokument, anwendung };
// Also the order of the grid's source menu.
inline constexpr std::array<KelvoSwatchQuelle, 3> allSwatchQuellen{
    KelvoSwatchQuelle::standard, KelvoSwatchQuelle::dokument, KelvoSwatchQuelle::anwendung};

std::string_view rawValue(KelvoSwatchQuelle quelle);
// Exactly the three raw values, case-sensitive.
std::optional<KelvoSwatchQuelle> swatchQuelle(std::string_view raw);
// The localised text of "swatch.quelle." + raw value, looked up at each call.
std::string titel(KelvoSwatchQuelle quelle);

} // namespace kelvo::ui
