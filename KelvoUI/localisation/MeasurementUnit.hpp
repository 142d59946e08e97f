// The display unit of lengths. Lengths are kept in points (1/72 inch); a unit converts them to the
// number users see and writes them with its localised suffix.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::ui {

enum class MeasurementUnit { points, pixels, millimeters, centimeters, inches };

inline constexpr std::array<MeasurementUnit, 5> allMeasurementUnits{
    MeasurementUnit::points, MeasurementUnit::pixels, MeasurementUnit::millimeters,
    MeasurementUnit::centimeters, MeasurementUnit::inches};

// Thrown when a stored unit is no string or names no unit.
class MeasurementUnitError : public KelvoError {
public:
    enum class Kind { wrongType, unknownValue };
    MeasurementUnitError(Kind kind, const std::string& message, std::string value)
        : KelvoError("measurementUnit", kind, message, std::move(value))
        , kind(kind) {}
    Kind kind;
};

// The case name.
std::string_view rawValue(MeasurementUnit unit);
// Case-sensitive; none for any other text.
std::optional<MeasurementUnit> measurementUnit(std::string_view raw);

// Typographic points (1/72 inch) in one unit; a pixel is one point whatever the screen.
double pointsPerUnit(MeasurementUnit unit);
double toPoints(MeasurementUnit unit, double value);
double toUnit(MeasurementUnit unit, double points);
// Digits after the separator when a value in this unit is shown.
int preferredFractionDigits(MeasurementUnit unit);

// "unit." + case name + ".title", not resolved.
std::string titleKey(MeasurementUnit unit);
std::string title(MeasurementUnit unit);
// "unit." + case name, not resolved.
std::string suffixKey(MeasurementUnit unit);
// The localised suffix.
std::string suffix(MeasurementUnit unit);

// The value in this unit with the given digits (the unit's own when absent), then a blank and the
// suffix. The number is written like C's "%.Nf" in the C locale whatever the process locale: a point
// as separator, ties to even, and the sign kept where the digits round to zero ("-0").
std::string format(MeasurementUnit unit, double points, std::optional<int> fractionDigits);
// Only the number of format().
std::string formatNumber(double value, int fractionDigits);

// A JSON string of the case name.
json::JSONValue toJSON(MeasurementUnit unit);
// Exactly one of the five case names; throws MeasurementUnitError.
MeasurementUnit measurementUnitFromJSON(const json::JSONValue& value);

} // namespace kelvo::ui
