#include "MeasurementUnit.hpp"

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
    return "points";
}

std::optional<MeasurementUnit> measurementUnit(std::string_view raw) {
    for (const MeasurementUnit unit : allMeasurementUnits)
        if (rawValue(unit) == raw) return unit;
    return std::nullopt;
}

} // namespace kelvo::ui
