// Plans leaving the program as files: one sheet as PDF, SVG or PNG, and a sheet set as one PDF. Ask
// for the target, write atomically, log, and warn when content passes the printable area.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/CADPlan.hpp"
#include "KelvoCAD/plan/PlanEinstellungen.hpp"
#include "KelvoCADAppLib/plan/PlanBlattDienste.hpp"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kelvo::app {

enum class PlanExportFormat { pdf, svg, png };

// The file extension, also the log's "format".
std::string endung(PlanExportFormat format);
// The settings' title as one file-name component, "Plan" when nothing remains, with the extension.
std::string planDateiVorschlag(const cad::PlanEinstellungen& einstellungen, PlanExportFormat format);

// The cut-off reports of sheets drawn with these settings, each at its own paper size, one line per
// sheet whose content passes the drawing area; none when every sheet fits. The one rule of every
// file and print of a plan.
std::optional<QString> planUeberhang(const cad::CADDocument& dokument,
                                     const std::vector<cad::PlanEinstellungen>& blaetter);

// True when a file was written (also when an overflow warning followed); false when the user cancelled
// or writing failed (then the failure alert was shown). A PDF holds one page per storey when no storey
// is chosen and the document has two or more.
bool exportierePlan(QWidget* eltern, PlanExportFormat format, const cad::PlanEinstellungen& einstellungen,
                    const cad::CADDocument& dokument, const PlanBlattDienste& dienste);
// The given sheets as one PDF, a page each in their order; one alert for all overflowing sheets.
bool exportiereBlattsatzPDF(QWidget* eltern, const cad::CADBlattsatz& blattsatz,
                            const std::vector<cad::CADPlan>& plaene, const cad::CADDocument& dokument,
                            const PlanBlattDienste& dienste);

} // namespace kelvo::app
