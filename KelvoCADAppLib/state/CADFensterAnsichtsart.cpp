/*
 * Changes the mode and signals it; unset and set-to-none count as different.
 */
#include "KelvoCADAppLib/state/CADFensterAnsichtsart.hpp"

namespace kelvo::app {

void CADFensterAnsichtsart::setzeModus(Modus modus) {
    if (modus == modus_) return;
    modus_ = std::move(modus);
    emit modusGeaendert();
}

} // namespace kelvo::app
