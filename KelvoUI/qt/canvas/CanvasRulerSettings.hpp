// The ruler unit and visibility as two-way bindings to values kept and stored by the canvas's owner.
#pragma once

#include <utility>

#include "KelvoUI/localisation/MeasurementUnit.hpp"
#include "KelvoUI/qt/controls/KelvoBindung.hpp"

namespace kelvo::ui {

struct CanvasRulerSettings {
    CanvasRulerSettings(KelvoBindung<MeasurementUnit> unit, KelvoBindung<bool> showsRulers)
        : unit(std::move(unit))
        , showsRulers(std::move(showsRulers)) {}

    KelvoBindung<MeasurementUnit> unit;
    KelvoBindung<bool> showsRulers;
};

} // namespace kelvo::ui
