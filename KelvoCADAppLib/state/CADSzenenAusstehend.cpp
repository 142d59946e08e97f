/*
 * Keeps one process-wide function pointer, unset at first, and asks it on the caller's thread.
 */
#include "KelvoCADAppLib/state/CADSzenenAusstehend.hpp"

#include <atomic>

namespace kelvo::app::CADSzenenAusstehend {

namespace {

std::atomic<Antwort> gesetzteAntwort{nullptr};

} // namespace

void antwortSetzen(Antwort antwort) {
    gesetzteAntwort.store(antwort);
}

bool ausstehend() {
    // Loaded once, so the pointer tested is the pointer called even if another thread stores a new
    // one in between.
    const Antwort a = gesetzteAntwort.load();
    return a && a();
}

} // namespace kelvo::app::CADSzenenAusstehend
