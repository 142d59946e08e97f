// What a context bar announces: nothing selected, something selected, text being edited, or a drawing
// tool at work. The raw value is the case name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::ui {

enum class KelvoContextZustand { keineAuswahl, auswahl, text, form };

inline constexpr std::array<KelvoContextZustand, 4> alleContextZustaende{
    KelvoContextZustand::keineAuswahl, KelvoContextZustand::auswahl, KelvoContextZustand::text,
    KelvoContextZustand::form};

std::string_view rawValue(KelvoContextZustand zustand);
// Case-sensitive; none for any other text.
std::optional<KelvoContextZustand> contextZustand(std::string_view raw);
// The localised text of "contextBar.zustand." + raw value (the key itself where no table has it).
std::string titel(KelvoContextZustand zustand);

} // namespace kelvo::ui
