#include "KelvoCADAppLib/state/CADDokumentSitzung.hpp"

namespace kelvo::app {

CADDokumentSitzung::CADDokumentSitzung(int undoGrenze)
    : id(UUID::generate())
    , ablage_(std::make_unique<cad::CADAppAblage>([](bool) { return true; })) {
    ablage_->setzeUndoGrenze(undoGrenze);
}

bool CADDokumentSitzung::istUnberuehrt() const {
    return !geaendert() && !dokumentURL && ablage_->controller()->anzahlUndoSchritte() == 0;
}

} // namespace kelvo::app
