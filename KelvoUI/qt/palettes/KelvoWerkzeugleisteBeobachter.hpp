// A process-wide hook told where every visible tool palette lands on each of its layout passes. Unset
// in normal use; a layout probe sets it for one measurement.
#pragma once

#include <functional>

#include "KelvoUI/qt/windows/KelvoWerkzeugleisteLage.hpp"

namespace kelvo::ui {

// The palette's rectangle in window coordinates (origin top left) and its column count.
using KelvoWerkzeugleistenHaken = std::function<void(const KelvoLeistenRechteck& rahmen, int spalten)>;

// Main thread only.
namespace KelvoWerkzeugleisteBeobachter {
KelvoWerkzeugleistenHaken& globalHook();
} // namespace KelvoWerkzeugleisteBeobachter

} // namespace kelvo::ui
