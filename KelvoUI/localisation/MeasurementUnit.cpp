#include "KelvoUI/localisation/MeasurementUnit.hpp"

#include <charconv>
#include <cmath>
#include <vector>

#include "KelvoUI/localisation/L10n.hpp"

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

double pointsPerUnit(MeasurementUnit unit) {
    switch (unit) {
    case MeasurementUnit::points:
    case MeasurementUnit::pixels:
        return 1;
    case MeasurementUnit::millimeters:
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

double toPoints(MeasurementUnit unit, double value) {
    return value * pointsPerUnit(unit);
}

double toUnit(MeasurementUnit unit, double points) {
    return points / pointsPerUnit(unit);
}

std::string titleKey(MeasurementUnit unit) {
    return suffixKey(unit) + ".title";
}

std::string title(MeasurementUnit unit) {
    return L10n::resolve(titleKey(unit));
}

std::string suffixKey(MeasurementUnit unit) {
    return "unit." + std::string(rawValue(unit));
}

std::string suffix(MeasurementUnit unit) {
    return L10n::resolve(suffixKey(unit));
}

std::string formatNumber(double value, int fractionDigits) {
    // As printf: a negative precision counts as none given.
    const int digits = fractionDigits < 0 ? 6 : fractionDigits;
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // to_chars rounds the exact binary value like glibc and never looks at the locale.
    std::vector<char> puffer(static_cast<std::size_t>(digits) + 330);
    const auto ergebnis =
        std::to_chars(puffer.data(), puffer.data() + puffer.size(), value, std::chars_format::fixed, digits);
    return std::string(puffer.data(), ergebnis.ptr);
}

std::string format(MeasurementUnit unit, double points, std::optional<int> fractionDigits) {
    return formatNumber(toUnit(unit, points), fractionDigits.value_or(preferredFractionDigits(unit))) + " " +
           suffix(unit);
}

json::JSONValue toJSON(MeasurementUnit unit) {
    return json::JSONValue(std::string(rawValue(unit)));
}

MeasurementUnit measurementUnitFromJSON(const json::JSONValue& value) {
    const auto* text = value.asString();
    if (text == nullptr)
        throw MeasurementUnitError(MeasurementUnitError::Kind::wrongType, "a unit is stored as a string", {});
    if (const auto unit = measurementUnit(*text)) return *unit;
    throw MeasurementUnitError(MeasurementUnitError::Kind::unknownValue, "\"" + *text + "\" names no unit",
                               *text);
}

} // namespace kelvo::ui
