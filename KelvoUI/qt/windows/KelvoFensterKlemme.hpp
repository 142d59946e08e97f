// Keeps a frame visible and of usable size: the one clamp for windows and floating panels.
#pragma once

#include "KelvoUI/qt/windows/KelvoRechteck.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kelvo::ui::KelvoFensterKlemme {

inline constexpr double mindestBreite = 160;
inline constexpr double mindestHoehe = 120;

// A target screen: its visible frame and, for panels, its name.
struct Ziel {
    std::optional<std::string> name;
    KelvoRechteck rect;
};

struct Ergebnis {
    KelvoRechteck rahmen;
    // The chosen screen's name; absent with no screens or an unnamed screen.
    std::optional<std::string> bildschirm;
};

// The target is the screen with the largest overlap (an earlier screen wins ties); without any overlap
// the screen named `bildschirm`, else the first. The frame grows to at least 160 × 120, shrinks to the
// target's size and is shifted (never scaled) into it. With no screens it comes back unchanged.
Ergebnis klemme(const KelvoRechteck& rahmen, const std::optional<std::string>& bildschirm,
                const std::vector<Ziel>& ziele);

// The window form: unnamed visible frames, a frame without screen name.
KelvoRechteck klemme(const KelvoRechteck& rahmen, const std::vector<KelvoRechteck>& sichtbar);

} // namespace kelvo::ui::KelvoFensterKlemme
