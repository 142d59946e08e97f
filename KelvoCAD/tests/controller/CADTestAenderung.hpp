// Tests arrange a controller's document in one undo step through the change object.
#pragma once

#include "KelvoCAD/controller/CADAenderung.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <utility>

namespace kelvo::cad {

// The function changes the staged document; one step only when something changed. Returns whether.
template <typename F> bool aendereDokument(CADWerkzeugController& c, F&& aenderung) {
    return aendere(c, "cad.schritt.eigenschaft", std::forward<F>(aenderung));
}

} // namespace kelvo::cad
