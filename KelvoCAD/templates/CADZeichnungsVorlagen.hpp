// The unit factors and when the start assistant shows; the template table itself is the model's
// (CADZeichnungsAssistent::werte).
#pragma once

#include "KelvoCAD/commands/CADAssistentGedaechtnis.hpp"
#include "KelvoCAD/model/CADVorlagenWerte.hpp"

namespace kelvo::cad {

namespace CADZeichnungsVorlagen {
double mmFaktor(CADVorlagenWerte::Einheiten e);
} // namespace CADZeichnungsVorlagen

namespace CADAssistentStart {
// At start only when never shown before; on "new" always.
bool zeigenBeimStart(const CADAssistentGedaechtnis& gedaechtnis);
inline bool zeigenBeiNeu() {
    return true;
}
} // namespace CADAssistentStart

} // namespace kelvo::cad
