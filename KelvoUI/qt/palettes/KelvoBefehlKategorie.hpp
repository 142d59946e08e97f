// The group a command-palette command belongs to; stored and compared by its raw text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::ui {

enum class KelvoBefehlKategorie { menue, werkzeug, panel };

namespace KelvoBefehlKategorien {

// Every category in its fixed order.
inline constexpr std::array<KelvoBefehlKategorie, 3> alle{
    KelvoBefehlKategorie::menue, KelvoBefehlKategorie::werkzeug, KelvoBefehlKategorie::panel};

std::string_view rawValue(KelvoBefehlKategorie kategorie);
// None for any text that is no raw value (case counts).
std::optional<KelvoBefehlKategorie> ausRawValue(std::string_view text);
// "palette.category." + raw value.
std::string titelSchluessel(KelvoBefehlKategorie kategorie);

} // namespace KelvoBefehlKategorien

} // namespace kelvo::ui
