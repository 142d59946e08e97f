// New roofs on a document, shared by the drawing tools, the roof designer and the command line: one
// record made the same way, with the callers' different rules as named parameters.
#pragma once

#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <optional>
#include <variant>
#include <vector>

namespace kelvo::cad::CADDokumentOperationen {

// What a new roof is made of besides its ground shape; id and numbered name are made here.
struct CADDachAnlage {
    UUID geschossId;
    UUID ebeneId;
    CADDach::Form form = CADDach::Form::satteldach;
    double neigungGrad = 35;
    double traufhoeheMm = 500;
    double ueberstandMm = 500;
    std::optional<double> krueppelEinzugMm{}; // kept on a half-hip roof only
};

// A rectangle between two opposite corners; the ridge runs along the longer side (across y only
// when y is strictly longer). Both sides must be longer than 100 mm.
struct CADDachRechteck {
    CADPoint ecke;
    CADPoint gegenEcke;
};
// A rectangle by its centre and sides, the ridge along x.
struct CADDachMass {
    CADPoint mitte;
    double laenge = 0;
    double breite = 0;
};
// Where a polygon roof keeps its centre and sides: the drawing tools take the outline's bounding box,
// the command line has always taken the mean of the points and sides of 1000 mm.
enum class CADUmrissRahmen { umgebendesRechteck, punktmittel };
// A roof over a polygon outline, the ridge along x.
struct CADDachUmriss {
    std::vector<CADPoint> punkte;
    CADUmrissRahmen rahmen = CADUmrissRahmen::umgebendesRechteck;
};
using CADDachGrundriss = std::variant<CADDachRechteck, CADDachMass, CADDachUmriss>;

// Whether the measures of a new roof are limited (pitch 5°–80°, sides at least 500 mm, eaves and
// overhang not below 0, the half-hip inset to what the width allows): the roof designer limits them
// as every later change does, the drag tool and the command line keep them as given.
enum class CADDachMasse { begrenzen, wieGegeben };

enum class CADDachAblehnung {
    zuKlein,  // a rectangle side of 100 mm or less, or an empty outline
    unendlich // a side or the centre is no finite number
};

// Limits the measures of a roof as the roof designer and every change of a roof do.
void begrenzeDach(CADDach& dach);

// Whether a polygon roof of `form` can stand on the points: edges only along and across the ridge (x),
// none of zero length, and at least one that slopes.
bool dachUmrissTauglich(const std::vector<CADPoint>& punkte, CADDach::Form form);

// Appends a roof of `anlage` over `grundriss` and returns it; the document stays as it was on a
// refusal. The outline is not checked here (see dachUmrissTauglich).
std::variant<CADDach, CADDachAblehnung> legeDachAn(CADDocument& d, const CADDachAnlage& anlage,
                                                   const CADDachGrundriss& grundriss, CADDachMasse masse);

} // namespace kelvo::cad::CADDokumentOperationen
