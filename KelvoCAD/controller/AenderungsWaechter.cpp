// The change watcher: one subscription to the watched controller's document at a time.
#include "KelvoCAD/controller/AenderungsWaechter.hpp"

#include <stdexcept>

namespace kelvo::cad {

namespace {

// The question is the caller's part of the contract: without it unsaved work would go unasked.
AenderungsWaechter::VerlustFrage pruefe(AenderungsWaechter::VerlustFrage frage) {
    if (!frage) throw std::invalid_argument("a change watcher needs its loss question");
    return frage;
}

} // namespace

AenderungsWaechter::AenderungsWaechter(std::shared_ptr<CADWerkzeugController> c, VerlustFrage frage)
    : controller(std::move(c), &wirdGeaendert_)
    , verlustFrage_(pruefe(std::move(frage))) {
    armieren();
}

void AenderungsWaechter::setzeVerlustFrage(VerlustFrage frage) {
    verlustFrage_ = pruefe(std::move(frage));
}

void AenderungsWaechter::setzeController(std::shared_ptr<CADWerkzeugController> neu) {
    controller.setze(std::move(neu));
    armieren();
}

void AenderungsWaechter::armieren() {
    // Replacing the handle cancels the old subscription; the subscription ends with the watcher.
    beobachter_ = reactive::Subscription();
    if (!controller()) return;
    beobachter_ = controller()->dokument.beobachte([this](const CADDocument&) { geaendert.setze(true); });
}

bool AenderungsWaechter::bestaetigeVerlust() {
    if (!geaendert()) return true;
    return verlustFrage_(false);
}

bool AenderungsWaechter::fensterDarfSchliessen() {
    if (!geaendert()) return true;
    return verlustFrage_(true);
}

std::string AenderungsWaechter::titelMitMarke() const {
    const std::string titel = controller() ? controller()->dokument().titel : std::string{};
    return geaendert() ? "\u25CF " + titel : titel;
}

} // namespace kelvo::cad
