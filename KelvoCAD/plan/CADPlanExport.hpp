// Plan sheets into files: multi-page PDFs (one page per sheet, each at its own size), the SVG text
// and the PNG bitmap of one sheet, the per-storey sheet series, and the renderer the document store
// calls for the plan PDF of every save. Stateless; failures throw PlanAusgabeFehler.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/CADPlan.hpp"
#include "KelvoCAD/plan/PlanAusgabe.hpp"
#include "KelvoCAD/plan/PlanEinstellungen.hpp"
#include "KelvoCAD/store/CADPlanRenderer.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad {

namespace CADPlanExport {

std::string pdf(const CADDocument& dokument, const PlanEinstellungen& einstellungen);
std::string pdf(const CADDocument& dokument, const CADPlan& plan);
std::string pdfBlattsatz(const CADDocument& dokument, const std::vector<CADPlan>& plaene);
std::string pdfJeGeschoss(const CADDocument& dokument, const PlanEinstellungen& einstellungen,
                          std::optional<double> nordwinkel);

// The sheets of a per-storey export: the named storey's sheet, one sheet per storey by ascending
// level (two or more storeys, none named), else the settings alone.
std::vector<PlanEinstellungen> geschossBlaetter(const CADDocument& dokument,
                                                const PlanEinstellungen& einstellungen,
                                                std::optional<double> nordwinkel);
// The first stored plan of the storey that is not a section sheet (its kind is not looked at).
std::optional<CADPlan> planEintrag(const CADDocument& dokument, const UUID& geschossId);

std::string svg(const CADDocument& dokument, const PlanEinstellungen& einstellungen);
// dpi must be positive and finite (ungueltigeGroesse otherwise).
std::string png(const CADDocument& dokument, const PlanEinstellungen& einstellungen, double aufloesungDpi);

// Replaces the file whole: readers never see half a plan, a failure keeps the old file.
void schreibe(const std::filesystem::path& ziel, std::string_view bytes);

} // namespace CADPlanExport

// The store's plan renderer: every sheet through the sheet drawing with the floor-plan content.
class CADPlanExportRenderer final : public CADPlanRenderer {
public:
    interop::Bytes pdfSeiten(const CADDocument& dokument,
                             const std::vector<json::JSONObject>& einstellungen) const override;
    void vorbereiten() const override;
};

} // namespace kelvo::cad
