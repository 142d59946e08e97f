// The controller's state: construction, the tool observer and the modify-tool choice.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"
#include "KelvoCAD/model/CADSymbolGrafik.hpp"
#include "KelvoCAD/operations/CADControllerTexte.hpp"
#include "KelvoCAD/patterns/CADPatKatalog.hpp"

namespace kelvo::cad {

CADDocument CADWerkzeugController::standardDokument() {
    return CADDocument::neu("Unbenannt");
}

CADWerkzeugController::CADWerkzeugController(CADDocument d)
    : dokument(std::move(d), &wirdGeaendert_) {
    // A big plan answers its first hit test and its first edit by id without building first.
    baueIdIndizes(dokument());
    bauePlanIndex(dokument());
    // PAT names resolve in the built-in catalogue unless a caller plugs in another lookup.
    patMusterName = [](std::string_view name) -> std::optional<std::string> {
        if (auto m = CADPatKatalog::muster(name)) return m->name;
        return std::nullopt;
    };
    eingebauteMaterialien = standardEingebauteMaterialien();
    // Symbols are hit anywhere inside their catalogue drawing.
    symbolRahmen = [](const std::string& id) -> std::optional<CADSymbolRahmen> {
        if (const auto r = CADSymbolGrafik::grafik(id).rahmen()) return CADSymbolRahmen{r->min, r->max};
        return std::nullopt;
    };
    // Walls under smart-wall mode drag their joined walls along.
    smartZugMitziehende = [this](const UUID& wand, const PunktTransform& t) {
        return smartZugRechne(wand, t, false).mitziehende();
    };
    smartWandZugAusfuehren = [this](const UUID& wand, const PunktTransform& t) { smartWandZug(wand, t); };
    // Every assignment of the document publishes it, whichever member makes the change.
    dokument.setzeNachher([this] { ++dokumentRevision_; });
    // Choosing any tool ends a modify tool, also when the same tool is chosen again.
    aktivesWerkzeug.setzeNachher([this] {
        if (aktiveAenderung().has_value()) aktiveAenderung.setze(std::nullopt);
    });
}

bool CADWerkzeugController::imModell(std::initializer_list<double> werte) {
    if (CADModellGrenze::imModell(werte)) return true;
    hinweis.setze(CADControllerTexte::text("cad.hinweis.ausserhalbDesModells"));
    return false;
}

void CADWerkzeugController::waehle(const CADAenderWerkzeug& w) {
    if (w.werkzeug) {
        aktivesWerkzeug.setze(*w.werkzeug);
        return;
    }
    // The modify tool is set after the tool, so that the tool's observer does not clear it again.
    aktivesWerkzeug.setze(Werkzeug::auswahl);
    aktiveAenderung.setze(w);
    aenderLetzterGrund.setze(std::nullopt);
}

const std::vector<CADAenderWerkzeug>& CADAenderWerkzeug::tabelle() {
    using G = ui::KelvoGlyph;
    using Gr = CADAenderGruppe;
    using A = CADVerformenArt;
    static const std::vector<CADAenderWerkzeug> t{
        {"verschieben", G::gizmo, Gr::transformieren, "", std::nullopt, Werkzeug::verschieben},
        {"drehen", G::rotateClockwise, Gr::transformieren, "", std::nullopt, Werkzeug::drehen},
        {"spiegeln", G::arrowLeftRight, Gr::transformieren, "", std::nullopt, Werkzeug::spiegeln},
        {"skalieren", G::aspectRatio, Gr::transformieren, "k", A::skalieren, std::nullopt},
        {"strecken", G::arrowsOut, Gr::transformieren, "h", A::strecken, std::nullopt},
        {"trimmen", G::scissors, Gr::trimmen, "e", A::trimmen, std::nullopt},
        {"verlaengern", G::arrowLineRight, Gr::trimmen, "n", A::verlaengern, std::nullopt},
        {"abrunden", G::bezierCurve, Gr::ecken, "u", A::abrunden, std::nullopt},
        {"fase", G::kante, Gr::ecken, "i", A::fase, std::nullopt},
        {"versatz", G::equal, Gr::versatz, "o", A::versatz, std::nullopt},
    };
    return t;
}

std::optional<CADAenderWerkzeug> CADAenderWerkzeug::mitId(std::string_view id) {
    for (const auto& w : tabelle()) {
        if (w.id == id) return w;
    }
    return std::nullopt;
}

} // namespace kelvo::cad
