// Drawing one plan sheet: where the content lands (bounds and transform), the page with frame, title
// block, scale bar and north arrow, the viewports, and the text helpers of labels and scale bars.
// Stateless functions of the document and the settings; nothing is reported, nothing changed.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/EbenenStiftMaler.hpp"
#include "KelvoCAD/plan/PlanEinstellungen.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad::CADPlanZeichnung {

// Sheet point = ursprung + faktor × model point (mm); one factor, no mirroring.
struct Transform {
    double faktor = 0;
    PlanPunkt ursprung;
    bool operator==(const Transform&) const = default;
};

// Frame, title band and drawing area of a sheet of the given size in points.
struct BlattLayout {
    PlanRechteck rahmen;
    PlanRechteck titelband;
    PlanRechteck zeichenflaeche;
};
BlattLayout layout(double breitePt, double hoehePt);

// The content in model millimetres with 500 mm margin; none when there is nothing to measure.
std::optional<PlanRechteck> inhaltGrenzen(const CADDocument& dokument,
                                          const PlanEinstellungen& einstellungen);
Transform transform(const PlanEinstellungen& einstellungen, double breitePt, double hoehePt,
                    const std::optional<PlanRechteck>& grenzen);

// The plan content drawing: the elevation or section of `roh`, then the floor plan from `inhalt`;
// text heights multiplied by `schriftFaktor`. It neither clips nor clears the pen at its end.
using InhaltZeichner = std::function<void(const CADDocument& roh, const CADDocument& inhalt,
                                          const PlanEinstellungen& einstellungen, EbenenStiftMaler& maler,
                                          const Transform& t, double schriftFaktor)>;

// The document with its floor-plan collections emptied, for section and elevation content.
CADDocument ohneGrundriss(const CADDocument& dokument);

// The whole sheet; `blattBreitePt` × `blattHoehePt` from the settings' format and orientation.
void zeichneInnen(const CADDocument& dokument, const PlanEinstellungen& einstellungen, PlanMaler& maler,
                  double blattBreitePt, double blattHoehePt, const InhaltZeichner& inhalt);
// Every viewport in stored order: frame, title and (except 3D) its content clipped to the frame.
void zeichnePlanFenster(const CADDocument& rohDokument, const PlanEinstellungen& einstellungen,
                        EbenenStiftMaler& maler, const InhaltZeichner& inhalt);

// One placed line of a label: lower left corner of its line box and the font size.
struct EtikettZeile {
    std::string text;
    PlanPunkt bei;
    double hoehePt = 0;
    bool operator==(const EtikettZeile&) const = default;
};
inline constexpr double kleinsteEtikettHoehePt = 1.6 * punkteProMillimeter;

// Where and how large a room label fits its outline: one line, else stacked lines shrunk down to
// 1.6 mm, else the short text at 1.6 mm. Top line first; empty below three outline points.
std::vector<EtikettZeile> raumEtikett(const std::string& zeilenEinzeilig,
                                      const std::vector<std::string>& zeilenGestapelt,
                                      const std::string& kurz, const std::vector<PlanPunkt>& umriss,
                                      const std::vector<std::vector<PlanPunkt>>& loecher, double hoehePt);
// Width in points of the text in the painters' font at that size.
double textBreite(const std::string& text, double hoehePt);
// Height in points of a line of text in that font (descent below, ascent above the baseline); a text
// drawn at a point covers this much above it.
double textHoehe(double hoehePt);
// Fixed decimals, the user's decimal separator; never through the process locale.
std::string formatiere(double wert, int nachkommen);
// The slope line of a room label: the height difference in metres in the localised format.
std::string gefaelleText(const CADGefaelle& gefaelle);
// Five labels of a scale bar ticked every paper centimetre; none when faktor is not > 0.
std::vector<std::string> balkenBeschriftungen(double faktor);
// The smallest format after `aktuell` holding the needed size; none beyond A1.
std::optional<Blattformat> blattVorschlag(Ausrichtung ausrichtung, double benoetigtBreiteMm,
                                          double benoetigtHoeheMm, Blattformat aktuell);

} // namespace kelvo::cad::CADPlanZeichnung
