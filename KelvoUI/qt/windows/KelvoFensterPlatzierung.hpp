// The arithmetic between screens, frames and remembered entries; pure functions without state.
#pragma once

#include "KelvoUI/qt/windows/KelvoFensterEintrag.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kelvo::ui::KelvoFensterPlatzierung {

// The ids sorted ascending and joined with "+"; the empty text for no screens.
std::string signatur(const std::vector<KelvoBildschirm>& bildschirme);

// The screen with the largest overlap (an earlier one wins ties); the first when the frame touches none.
std::optional<KelvoBildschirm> bildschirm(const KelvoRechteck& rahmen,
                                          const std::vector<KelvoBildschirm>& bildschirme);

// None without screens or when the frame's screen has no positive size.
std::optional<KelvoFensterEintrag> eintrag(const KelvoFensterAnsicht& ansicht, const KelvoRechteck& rahmen,
                                           bool vollbild, const std::vector<KelvoBildschirm>& bildschirme);

// On the entry's screen its relative frame, clamped into that screen; with the screen gone the absolute
// frame clamped into all screens.
KelvoRechteck zielRahmen(const KelvoFensterEintrag& eintrag, const std::vector<KelvoBildschirm>& bildschirme);

// The same relative place on the screen to the right (by left edge, then bottom edge), the rightmost
// wrapping round to the leftmost. None with fewer than two screens.
std::optional<KelvoRechteck> naechsterBildschirm(const KelvoRechteck& rahmen,
                                                 std::vector<KelvoBildschirm> bildschirme);

} // namespace kelvo::ui::KelvoFensterPlatzierung
