// The display unit of lengths.
#pragma once

#include <array>
#include <optional>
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

} // namespace kelvo::ui
