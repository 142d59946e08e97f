// The display unit of lengths.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::ui {

enum class MeasurementUnit { points, pixels, millimeters, centimeters, inches };

inline constexpr std::array<MeasurementUnit, 5> allMeasurementUnits{
    MeasurementUnit::points, MeasurementUnit::pixels, MeasurementUnit::millimeters,
    MeasurementUnit::centimeters, MeasurementUnit::inches};

// The case name.
std::string_view rawValue(MeasurementUnit unit);
// Case-sensitive; none for any other text.
std::optional<MeasurementUnit> measurementUnit(std::string_view raw);

// Typographic points (1/72 inch) in one unit.
double pointsPerUnit(MeasurementUnit unit);
// Digits after the separator when a value in this unit is shown.
int preferredFractionDigits(MeasurementUnit unit);
// The localised suffix: the text of "unit." followed by the case name.
std::string suffix(MeasurementUnit unit);

} // namespace kelvo::ui
