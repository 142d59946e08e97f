// How a window's 3D pane follows its own view mode and the remembered shared one: a window copies the
// shared mode when its layout is first shown and keeps its own from then on; the open and close
// buttons write both, so the last choice is where later windows start.
#pragma once

#include <string_view>

namespace kelvo::ui {
class KelvoPanelState;
}

namespace kelvo::app {

class CADFensterAnsichtsart;

namespace CADDreiDModus {

inline constexpr std::string_view auf = "dreiD-auf";
inline constexpr std::string_view zu = "dreiD-zu";
// Below this layout width the 3D pane shows only when asked for.
inline constexpr double mindestBreite = 780;

// The layout's first showing: takes the shared mode when the window has none yet.
void ersteAnzeige(CADFensterAnsichtsart& fenster, const ui::KelvoPanelState& geteilt);
// The open and close buttons of the 3D pane.
void setze(bool offen, CADFensterAnsichtsart& fenster, ui::KelvoPanelState& geteilt);
// Whether the 3D pane shows at this layout width.
bool sichtbar(const CADFensterAnsichtsart& fenster, const ui::KelvoPanelState& geteilt, double breite);

} // namespace CADDreiDModus

} // namespace kelvo::app
