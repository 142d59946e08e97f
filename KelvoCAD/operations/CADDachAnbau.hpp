// The rules for dormers and gables on a roof, on a document: shared by the tool controller (which
// adds undo and logging) and the command line.
#pragma once

#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADGaube.hpp"
#include "KelvoCAD/model/CADGiebel.hpp"
#include "KelvoCAD/model/CADKopieBezuege.hpp"

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace kelvo::cad::CADDachAnbau {

// Dormer measures below this are raised to it.
inline constexpr double gaubenMindestmass = 300;

// Raises width, depth and height to the minimum.
void begrenze(CADGaube& g);

// Changes the dormer `id`: the change keeps its id and is limited before it is compared; the document
// changes only when the dormer does. False when nothing changed (also: no such dormer, or its entry
// does not decode).
bool aendereGaube(CADDocument& d, const UUID& id, const std::function<void(CADGaube&)>& aenderung);

// What a new dormer is made of; the id is made here, the layer is the roof's.
struct CADGaubenAnlage {
    CADGaube::Typ typ = CADGaube::Typ::schleppgaube;
    double uMitte = 0;
    double wMitte = 0;
    double breite = 0;
    double tiefe = 0;
    double hoehe = 0;
    std::string name;
};
// Whether the measures of a new dormer are raised to the minimum: the drawing tools raise them, the
// command line has always kept them as given.
enum class CADGaubenMasse { begrenzen, wieGegeben };
// Appends the dormer to `dach` and returns it; none, with nothing changed, when its centre does not
// lie on the roof's surface (the dormer itself may reach past the eaves).
std::optional<CADGaube> legeGaubeAn(CADDocument& d, const CADDach& dach, const CADGaubenAnlage& anlage,
                                    CADGaubenMasse masse);

enum class GiebelAblehnung {
    falscheForm, // polygon outline, hip or corner-cut roof: only gable and shed roofs have an open end
    seiteBelegt, // that end already has its gable
};

// A gable at one end (seite < 0: the start, otherwise the end) of `dach`, appended to the document
// with the next numbered name; the document stays as it was on a refusal.
std::variant<CADGiebel, GiebelAblehnung> giebelAnlegen(CADDocument& d, const CADDach& dach, int seite,
                                                       CADGiebel::Stil stil);

// A copy of the gable appended under a new id, its openings under new ids too (they must not share
// them with the source's), on the copy of its roof or else the roof itself and on the layer `b`
// gives; none, with nothing changed, when `b` finds no such roof.
std::optional<CADGiebel> legeGiebelKopieAn(CADDocument& d, const CADGiebel& quelle, const CADKopieBezuege& b);

} // namespace kelvo::cad::CADDachAnbau
