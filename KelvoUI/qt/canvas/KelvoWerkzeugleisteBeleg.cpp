/*
 * Holds one width in a file-local variable that starts at 0 and is returned as last set.
 */
#include "KelvoUI/qt/canvas/KelvoWerkzeugleisteBeleg.hpp"

namespace kelvo::ui {

namespace {
double belegteBreite = 0;
} // namespace

double KelvoWerkzeugleisteBeleg::breite() {
    return belegteBreite;
}

void KelvoWerkzeugleisteBeleg::setBreite(double breite) {
    belegteBreite = breite;
}

} // namespace kelvo::ui
