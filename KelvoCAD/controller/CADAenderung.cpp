// The change object's stage, push and revert on top of the controller's snapshot stack.
#include "KelvoCAD/controller/CADAenderung.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <utility>

namespace kelvo::cad {

CADAenderung::CADAenderung(CADWerkzeugController& controller)
    : controller_(controller)
    , arbeit_(controller.dokument()) {}

bool CADAenderung::geaendert() const {
    // Untouched lists still share storage, so the comparison looks only at what the edit touched.
    return !(arbeit_ == controller_.dokument());
}

void CADAenderung::push(std::string_view nameSchluessel) {
    if (!offen_) return;
    offen_ = false;
    controller_.legeSchrittAb(std::string(nameSchluessel));
    controller_.dokument.setze(std::move(arbeit_));
}

bool CADAenderung::pushWennGeaendert(std::string_view nameSchluessel) {
    if (!offen_) return false;
    if (!geaendert()) {
        revert();
        return false;
    }
    push(nameSchluessel);
    return true;
}

void CADAenderung::pushOhneSchritt() {
    if (!offen_) return;
    offen_ = false;
    controller_.dokument.setze(std::move(arbeit_));
}

void CADAenderung::revert() {
    offen_ = false;
    arbeit_ = controller_.dokument(); // lets go of the staged lists
}

} // namespace kelvo::cad
