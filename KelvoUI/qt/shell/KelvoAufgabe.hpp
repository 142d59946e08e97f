// The fixed tasks a task workspace preset can serve, each with its name key and a preset id that is
// the same on every machine.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "KelvoPlatform/UUID.hpp"

namespace kelvo::ui {

enum class KelvoAufgabe { zeichnen, typografie, druck, bewegung, pruefen };

inline constexpr std::array<KelvoAufgabe, 5> alleAufgaben{KelvoAufgabe::zeichnen, KelvoAufgabe::typografie,
                                                          KelvoAufgabe::druck, KelvoAufgabe::bewegung,
                                                          KelvoAufgabe::pruefen};

std::string_view rawValue(KelvoAufgabe aufgabe);
// Exact, case-sensitive match of a raw value.
std::optional<KelvoAufgabe> aufgabeAus(std::string_view rawValue);
// "workspace.preset.task." + raw value.
std::string nameSchluessel(KelvoAufgabe aufgabe);
UUID vorgabeID(KelvoAufgabe aufgabe);

} // namespace kelvo::ui
