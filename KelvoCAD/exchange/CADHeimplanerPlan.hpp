// What the importers of other home planners read, in model millimetres with y up, before it becomes
// a document: storeys under the file's own keys and elements that name their storey by such a key.
// One builder turns it into the new document, so both formats place openings the same way.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad::CADHeimplanerPlan {

// How both readers refuse a file: not their archive, no readable plan file in it, a plan nested
// too deep, or one too big. Each reader's error kinds are these cases under its own names.
enum class Ablehnung { keinArchiv, keinePlanDatei, zuTief, zuGross };
// "kein <archiv>-Archiv", "keine lesbare <planDatei>", "<planDatei> zu tief verschachtelt",
// "<planDatei> zu groß".
std::string ablehnungsText(Ablehnung fall, std::string_view archiv, std::string_view planDatei);

struct Geschoss {
    std::optional<std::string> schluessel;
    std::string name;
    double hoehenlage = 0;
    double geschosshoehe = 2800;
};

struct Wand {
    std::optional<std::string> geschoss;
    CADPoint start;
    CADPoint ende;
    double dicke = 0;
    double hoehe = 0;
};

struct Oeffnung {
    std::optional<std::string> geschoss;
    CADPoint punkt;
    double toleranz = 0; // beyond half the host wall's thickness
    double breite = 0;
    double hoehe = 0;
    double bruestung = 0;
    OeffnungsArt art = OeffnungsArt::tuer;
};

struct Raum {
    std::optional<std::string> geschoss;
    std::vector<CADPoint> umriss;
    std::string name;
};

struct Symbol {
    std::optional<std::string> geschoss;
    CADPoint punkt;
    std::string symbolId;
    double drehungGrad = 0;
    std::optional<double> hoehe;
    std::optional<CADAbmessung> abmessung;
};

struct Plan {
    std::vector<Geschoss> geschosse;
    std::vector<Wand> waende;
    std::vector<Oeffnung> oeffnungen;
    std::vector<Raum> raeume;
    std::vector<Symbol> symbole;
};

// A new document titled `titel` with the plan's storeys (its default storey when there are none) and
// elements in the plan's order on its first layer. An element whose key names no storey goes to the
// first; an opening goes into the nearest wall (`CADSH3DImport::naechsteWand`) of its storey, or of
// any storey when its key names none, and is dropped without a host. Of storeys sharing a key the
// last counts.
CADDocument dokument(const Plan& plan, const std::string& titel);

} // namespace kelvo::cad::CADHeimplanerPlan
