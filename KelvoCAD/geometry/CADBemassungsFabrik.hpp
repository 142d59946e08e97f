// Drawable geometry of dimensions: dimension line, extension lines, terminators and text anchors,
// in plan millimetres. Nothing here is stored.
#pragma once

#include "KelvoCAD/geometry/CADMassAnzeige.hpp"
#include "KelvoCAD/model/Bemassung.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADElementEnums.hpp"
#include "KelvoCAD/model/CADVorlagenWerte.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADBemassungsText {
    std::string text;
    CADPoint position;
    bool operator==(const CADBemassungsText&) const = default;
};

struct CADBemassungsDarstellung {
    // Everything but the partial texts, which start empty.
    CADBemassungsDarstellung(std::vector<CADPoint> masslinie, std::vector<CADLiveHilfslinie> hilfslinien,
                             std::vector<CADLiveHilfslinie> anschlaege,
                             std::vector<std::vector<CADPoint>> pfeile, std::string massText,
                             CADPoint textPosition, CADVorlagenWerte::Bemassungsstil stil)
        : masslinie(std::move(masslinie))
        , hilfslinien(std::move(hilfslinien))
        , anschlaege(std::move(anschlaege))
        , pfeile(std::move(pfeile))
        , massText(std::move(massText))
        , textPosition(textPosition)
        , stil(stil) {}

    std::vector<CADPoint> masslinie;            // one point per measured point
    std::vector<CADLiveHilfslinie> hilfslinien; // measured point -> dimension line
    std::vector<CADLiveHilfslinie> anschlaege;  // oblique strokes or open arrow wings
    std::vector<std::vector<CADPoint>> pfeile;  // filled figures: arrows, dots, level marks
    std::string massText;
    CADPoint textPosition;
    CADVorlagenWerte::Bemassungsstil stil;
    std::vector<CADBemassungsText> teiltexte; // partial texts of a chain

    bool serifText() const { return stil == CADVorlagenWerte::Bemassungsstil::klassisch; }
    bool operator==(const CADBemassungsDarstellung&) const = default;
};

namespace CADBemassungsFabrik {

inline constexpr double anschlagLaenge = 250;
inline constexpr double pfeilLaenge = 300;
inline constexpr double pfeilBreite = 120;

// The dimension line: every point moved by versatz to the left of the direction first -> last point
// (a negative versatz goes right). Empty below 2 points or when the first and last point coincide
// (within 1e-9). Plan sheets, the canvas and the DXF all take their line from here, so that they agree
// on the side.
std::vector<CADPoint> masslinie(const std::vector<CADPoint>& punkte, double versatz);

// The offset a stored dimension is drawn with: its own, sign included, or `standard` when it has none
// (0 or not finite). A negative offset keeps its sign and the line lies to the right: the record's side
// is the one plan sheets, the canvas and the DXF all draw, so a user's dimension never changes sides
// between them. An infinite offset could not be drawn at all.
double wirksamerVersatz(const Bemassung& b, double standard);

// None below 2 points or when the first and last point coincide (within 1e-9); the dimension line is
// `masslinie`. Terminators only at the two ends.
std::optional<CADBemassungsDarstellung>
erzeuge(const std::vector<CADPoint>& punkte, double versatz, CADVorlagenWerte::Bemassungsstil stil,
        std::string massText, const std::optional<CADPoint>& textVersatz, std::optional<Pfeilform> pfeilform,
        std::optional<double> symbolLaenge, const std::optional<std::vector<std::string>>& teilmasse);

// A stored dimension resolved against the document. versatz overrides the stored offset (default:
// wirksamerVersatz with 400); textVersatz
// absent keeps the stored text offset, present-but-empty removes it; papierMassstab (e.g. 100 for
// 1:100) sizes the symbols of dimensions with their own terminator form to 2.5 mm on paper.
std::optional<CADBemassungsDarstellung> darstellung(const Bemassung& fuer, const CADDocument& in,
                                                    std::optional<double> versatz,
                                                    const std::optional<std::optional<CADPoint>>& textVersatz,
                                                    std::optional<double> papierMassstab);

// The main text of a stored dimension: level text for kote, "Ø "/"R " and the distance of the first
// two points for durchmesser/radius, else the resolved total length in the template's units.
std::string massText(const Bemassung& fuer, const CADDocument& in);

} // namespace CADBemassungsFabrik

} // namespace kelvo::cad
