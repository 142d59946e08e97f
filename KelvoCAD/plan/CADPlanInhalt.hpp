// The model content of a plan sheet: the section or elevation of the sheet, then the floor plan
// element kind by element kind in one fixed order, through the layer-pen painter. Stateless; nothing
// fails: missing layers count as visible, dangling references skip the element.
#pragma once

#include "KelvoCAD/model/CADBaustelle.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADFotoPunkt.hpp"
#include "KelvoCAD/model/CADGelaende.hpp"
#include "KelvoCAD/model/CADSchnittAnsicht.hpp"
#include "KelvoCAD/patterns/CADMuster.hpp"
#include "KelvoCAD/patterns/CADMusterFuellung.hpp"
#include "KelvoCAD/plan/CADPlanZeichnung.hpp"
#include "KelvoCAD/plan/EbenenStiftMaler.hpp"
#include "KelvoCAD/plan/PlanEinstellungen.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace kelvo::cad::CADPlanInhalt {

using Punktabbildung = std::function<PlanPunkt(const CADPoint&)>;

inline constexpr double punkteProMillimeter = kelvo::cad::punkteProMillimeter;

// Fits CADPlanZeichnung::InhaltZeichner: the sheet drawing plugs this in as its content.
void zeichnePlaninhalt(const CADDocument& rohDokument, const CADDocument& dokument,
                       const PlanEinstellungen& einstellungen, EbenenStiftMaler& maler,
                       const CADPlanZeichnung::Transform& t, double schriftFaktor);

// Single elements as the pass draws them (after it has set their pen); the overflow check measures
// what they draw.
void zeichneOeffnung(const Oeffnung& oeffnung, const Wand& gastWand, EbenenStiftMaler& maler,
                     const Punktabbildung& pp, double faktor);
void zeichneFotoPunkt(const CADFotoPunkt& foto, PlanMaler& maler, const Punktabbildung& pp, double faktor);
void zeichneBaustelle(const CADBaustelle& baustelle, PlanMaler& maler, const Punktabbildung& pp,
                      double faktor, double schriftFaktor);
void zeichneGelaendeFlaeche(const CADGelaende& gelaende, const CADGelaendeFlaeche& flaeche, PlanMaler& maler,
                            const Punktabbildung& pp, double schriftFaktor);
void zeichneSymbol(const CADSymbol& symbol, PlanMaler& maler, const Punktabbildung& pp, double faktor);
void zeichneBeschriftung(const CADBeschriftung& beschriftung, PlanMaler& maler, const Punktabbildung& pp,
                         double faktor);
void zeichneBemassung(const Bemassung& bemassung, const CADDocument& dokument,
                      const PlanEinstellungen& einstellungen, PlanMaler& maler, const Punktabbildung& pp,
                      double schriftFaktor);

// One model point on a sheet of the given size (points) with the content bounds.
PlanPunkt papierPunkt(const CADPoint& fuer, const PlanEinstellungen& einstellungen, double blattBreitePt,
                      double blattHoehePt, const std::optional<PlanRechteck>& inhaltGrenzen);

// --- hatches and insulation ---

// Strokes one hatch fill may put on a sheet (a tenth of what a fill may compute, so that a sheet stays a
// few megabytes); a finer fill is drawn as a coarser repetition of its pattern, never left out.
inline constexpr double fuellBudget = CADMusterFuellung::arbeitsBudget / 10;

// The cell pattern's strokes inside the polygon, each as one line; neither fill nor outline.
void zeichneMuster(const CADMuster& muster, const std::vector<CADPoint>& polygon, PlanMaler& maler,
                   const Punktabbildung& pp, double breitePt, const PlanFarbe& farbe);

struct DaemmungGeometrie {
    CADMusterFuellung::Strich linieA; // inset along the longest side
    CADMusterFuellung::Strich linieB; // inset along the opposite side
    std::vector<CADMusterFuellung::Strich> verbinder;
    bool operator==(const DaemmungGeometrie&) const = default;
};
// The insulation symbol of a four-cornered cut; none when the outline is not a long, wide enough
// quadrilateral with equal opposite long sides.
std::optional<DaemmungGeometrie> daemmungGeometrie(const std::vector<CADPoint>& polygon);
// The symbol, else the insulation cell pattern.
void zeichneDaemmung(const std::vector<CADPoint>& polygon, PlanMaler& maler, const Punktabbildung& pp);

// Lines between the layers of a wall are white on a solid cut, black on every other cut.
PlanFarbe schichtGrenzenFarbe(const Wand& wand, const CADDocument& dokument);

// --- sections and elevations (view points: x = s along the view, y = z height) ---

void zeichneSchnittlinie(const CADSchnitt& schnitt, PlanMaler& maler, const Punktabbildung& pp);
void zeichneSchnitt(const CADSchnittAnsicht& ansicht, const CADSchnitt& schnitt, PlanMaler& maler,
                    const Punktabbildung& pp);
void zeichneFassadenAnsicht(const CADFassadenAnsicht& ansicht, PlanMaler& maler, const Punktabbildung& pp);

} // namespace kelvo::cad::CADPlanInhalt
