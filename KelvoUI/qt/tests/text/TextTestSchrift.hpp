// The variable font the test program makes at start: axes wght, opsz ("Optical size"), GRAD
// ("Grade") and KRVE ("Kurve", default 50.5).
#pragma once

namespace kelvo::ui::test {

inline constexpr const char* testFontFamily = "KelvoAchsenTest";
// False when fontTools could not make it.
bool testFontAvailable();

} // namespace kelvo::ui::test
