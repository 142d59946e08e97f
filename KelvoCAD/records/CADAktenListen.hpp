// The record lists of a document as vectors. An absent list reads as empty; writing creates the
// list.
#pragma once

#include "KelvoCAD/model/CADAktenEintrag.hpp"
#include "KelvoCAD/model/CADBaustelle.hpp"
#include "KelvoCAD/model/CADFortschrittsStand.hpp"
#include "KelvoCAD/model/CADFotoPunkt.hpp"
#include "KelvoCAD/model/CADGelaende.hpp"
#include "KelvoCAD/model/CADInventarEintrag.hpp"

#include <vector>

namespace kelvo::cad {

struct CADDocument;

namespace CADAktenListen {

// The lists were checked when the document was read.
std::vector<CADFotoPunkt> fotoPunkte(const CADDocument& d);
std::vector<CADAktenEintrag> aktenEintraege(const CADDocument& d);
std::vector<CADInventarEintrag> inventar(const CADDocument& d);
std::vector<CADFortschrittsStand> fortschrittsStaende(const CADDocument& d);
std::vector<CADBaustelle> baustellen(const CADDocument& d);
std::vector<CADGelaende> gelaende(const CADDocument& d);

// Whether the document holds the list at all (an empty list counts as present).
bool hatFortschrittsStaende(const CADDocument& d);

// Replace the whole list; the list is present afterwards, also when `werte` is empty.
void setzeFotoPunkte(CADDocument& d, const std::vector<CADFotoPunkt>& werte);
void setzeAktenEintraege(CADDocument& d, const std::vector<CADAktenEintrag>& werte);
void setzeInventar(CADDocument& d, const std::vector<CADInventarEintrag>& werte);
void setzeFortschrittsStaende(CADDocument& d, const std::vector<CADFortschrittsStand>& werte);
void setzeBaustellen(CADDocument& d, const std::vector<CADBaustelle>& werte);
void setzeGelaende(CADDocument& d, const std::vector<CADGelaende>& werte);

} // namespace CADAktenListen

} // namespace kelvo::cad
