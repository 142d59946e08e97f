#include "KelvoCADAppLib/state/CADDokumentSitzung.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::app {

// A new document's title is the stored German word "Unbenannt": shown as is, its tab would read so in
// an English interface, so an empty or that title reads as untitled in the interface language.
std::string cadAnzeigeTitel(const std::string& titel) {
    if (titel.empty() || titel == "Unbenannt") return ui::L10n::resolve("document.title.untitled");
    return titel;
}

CADDokumentSitzung::CADDokumentSitzung(int undoGrenze)
    : id(UUID::generate())
    , ablage_(std::make_unique<cad::CADAppAblage>([](bool) { return true; })) {
    ablage_->setzeUndoGrenze(undoGrenze);
}

bool CADDokumentSitzung::istUnberuehrt() const {
    return !geaendert() && !dokumentURL && ablage_->controller()->anzahlUndoSchritte() == 0;
}

std::string CADDokumentSitzung::anzeigeTitel() const {
    if (dokumentURL) return dokumentURL->stem().string();
    return cadAnzeigeTitel(ablage_->controller()->dokument().titel);
}

} // namespace kelvo::app
