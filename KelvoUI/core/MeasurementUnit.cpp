/*
 * Maps each length unit to its name, its size in points, its display precision and its localised
 * suffix. The name is the common key: parsing searches for it and the suffix lookup builds on it,
 * so renaming a unit affects both.
 */
#include "MeasurementUnit.hpp"

#include "L10n.hpp"

namespace kelvo::ui {

std::string_view rawValue(MeasurementUnit unit) {
    switch (unit) {
    case MeasurementUnit::points:
        return "points";
    case MeasurementUnit::pixels:
        return "pixels";
    case MeasurementUnit::millimeters:
        return "millimeters";
    case MeasurementUnit::centimeters:
        return "centimeters";
    case MeasurementUnit::inches:
        return "inches";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "points";
}

std::optional<MeasurementUnit> measurementUnit(std::string_view raw) {
    // A unit absent from allMeasurementUnits can't be parsed back, even if rawValue names it.
    for (const MeasurementUnit unit : allMeasurementUnits)
        if (rawValue(unit) == raw) return unit;
    return std::nullopt;
}

double pointsPerUnit(MeasurementUnit unit) {
    switch (unit) {
    case MeasurementUnit::points:
    case MeasurementUnit::pixels:
        return 1;
    case MeasurementUnit::millimeters:
        // One inch is 72 points or 25.4 mm, so a millimetre is about 2.835 points.
        return 72 / 25.4;
    case MeasurementUnit::centimeters:
        return 72 / 2.54;
    case MeasurementUnit::inches:
        return 72;
    }
    return 1;
}

int preferredFractionDigits(MeasurementUnit unit) {
    switch (unit) {
    case MeasurementUnit::points:
    case MeasurementUnit::pixels:
        return 0;
    case MeasurementUnit::millimeters:
    case MeasurementUnit::centimeters:
        return 1;
    case MeasurementUnit::inches:
        return 2;
    }
    return 0;
}

std::string suffix(MeasurementUnit unit) {
    return L10n::resolve("unit." + std::string(rawValue(unit)));
}

} // namespace kelvo::ui
