// The variable font the test program makes at start: axes wght, opsz ("Optical size"), GRAD
// ("Grade") and KRVE ("Kurve", default 50.5).
#pragma once

namespace kelvo::ui::test {

inline constexpr const char* testFontFamily = "KelvoAchsenTest";
// A family that is not installed; the program's fontconfig answers it with the test font.
inline constexpr const char* testSubstitutedFamily = "Kelvo Nicht Installiert";
// False when fontTools could not make it.
bool testFontAvailable();

} // namespace kelvo::ui::test
