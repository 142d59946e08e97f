// The record commands of the editing controller as functions on a document: each takes the undo
// snapshot through `sichere` once, before its first change, so one call is one undo step (refusals
// take none). The controller's members run them on a working copy and publish it when a snapshot
// was taken.
#pragma once

#include "KelvoCAD/model/CADAktenEintrag.hpp"
#include "KelvoCAD/model/CADBaustelle.hpp"
#include "KelvoCAD/model/CADFotoPunkt.hpp"
#include "KelvoCAD/model/CADGelaende.hpp"
#include "KelvoCAD/model/CADInventarEintrag.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

// Image bytes by photo point id, not yet written into the document file.
using CADFotoBilder = std::map<UUID, std::vector<std::uint8_t>>;

namespace CADAktenBefehle {

using Sichere = std::function<void()>;

// Appends the point (asset name "foto-<ID>.<endung lower-cased>") and keeps the bytes under the id,
// replacing earlier bytes. The id, storey, room and extension are not checked.
CADFotoPunkt fotoPunktHinzufuegen(CADDocument& d, const Sichere& sichere, CADFotoBilder& ausstehend,
                                  const UUID& id, std::vector<std::uint8_t> bild, std::string_view endung,
                                  const UUID& geschossId, const std::optional<UUID>& raumId,
                                  const CADPoint& position, double blickrichtungGrad,
                                  const std::string& aufnahmedatum, const std::string& notiz);
// Removes every point with the id (one undo step; none when no point has the id). The pending bytes stay, so
// that undoing the removal can still save the picture; the save drops bytes of ids no longer in the document.
void fotoPunktEntfernen(CADDocument& d, const Sichere& sichere, const UUID& id);

// Appends the record as given (always one undo step).
void aktenEintragHinzufuegen(CADDocument& d, const Sichere& sichere, const CADAktenEintrag& eintrag);
void inventarHinzufuegen(CADDocument& d, const Sichere& sichere, const CADInventarEintrag& eintrag);
// Runs the change on the first entry with the id; one undo step only when it changed the entry.
void aktenEintragAktualisieren(CADDocument& d, const Sichere& sichere, const UUID& id,
                               const std::function<void(CADAktenEintrag&)>& aenderung);
// Remove every record with the id, keeping the others' order; no undo step without a match.
// An existing list stays (possibly empty); references to the removed record are left as they are.
void aktenEintragEntfernen(CADDocument& d, const Sichere& sichere, const UUID& id);
void inventarEntfernen(CADDocument& d, const Sichere& sichere, const UUID& id);
void baustelleEntfernen(CADDocument& d, const Sichere& sichere, const UUID& id);
void gelaendeEntfernen(CADDocument& d, const Sichere& sichere, const UUID& id);

// A site at the point on the active storey and the "baustellen" layer (added in the same step when
// missing). None, without undo step, for a title that is blank after trimming, without a storey, or
// for a point that is not finite.
std::optional<CADBaustelle>
baustelleHinzufuegen(CADDocument& d, const Sichere& sichere, const std::optional<UUID>& aktivesGeschossId,
                     const std::string& titel, const std::string& gewerk, CADBaustellenStatus status,
                     const std::optional<std::string>& von, const std::optional<std::string>& bis,
                     const CADPoint& punkt);
// Runs the change on a copy of the first site with the id; stores it (one undo step) only when it
// differs.
void baustelleAendern(CADDocument& d, const Sichere& sichere, const UUID& id,
                      const std::function<void(CADBaustelle&)>& aenderung);

// A rectangular terrain with four height points (corner order (x,y), (x+b,y), (x+b,y+t), (x,y+t)) and
// one area over them, on the "gelaende" layer (added in the same step when missing). None, without
// undo step, for a blank name, not exactly four heights, a width or depth not > 0, or any value that
// is not finite.
std::optional<CADGelaende> gelaendeRechteckAnlegen(CADDocument& d, const Sichere& sichere,
                                                   const std::optional<UUID>& aktivesGeschossId,
                                                   const std::string& name, double x, double y, double breite,
                                                   double tiefe, const std::vector<double>& eckHoehen);

} // namespace CADAktenBefehle

} // namespace kelvo::cad
