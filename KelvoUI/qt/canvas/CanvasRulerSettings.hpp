// The ruler unit and visibility as two-way bindings to values kept and stored by the canvas's owner.
#pragma once

#include <functional>

#include "KelvoUI/localisation/MeasurementUnit.hpp"

namespace kelvo::ui {

struct CanvasRulerSettings {
    std::function<MeasurementUnit()> unit;
    std::function<void(MeasurementUnit)> setUnit;
    std::function<bool()> showsRulers;
    std::function<void(bool)> setShowsRulers;
};

} // namespace kelvo::ui
