// Queries over the photo points of a document, the asset naming rule of their images, and the
// pending image bytes a save writes into the document file.
#pragma once

#include "KelvoCAD/model/CADFotoPunkt.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

namespace CADFotoVerzeichnis {

// "foto-" + the id's upper-case text + "." + the extension in lower case (an empty extension leaves
// the trailing dot).
std::string assetName(const UUID& fuer, std::string_view endung);

// Photo points matching the room and storey (an absent filter does not restrict; with a room given,
// points without a room are left out), oldest first: by date, then note, then id text.
std::vector<CADFotoPunkt> fotos(const CADDocument& dokument, const std::optional<UUID>& raumId,
                                const std::optional<UUID>& geschossId);

// The image bytes waiting to be written at save time, under their asset names, for the photo points
// still in the document. Entries of ids no longer in the document are dropped from `ausstehend`;
// removed-but-undoable points keep their bytes until then.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>>
zuSpeicherndeBilder(const CADDocument& dokument, std::map<UUID, std::vector<std::uint8_t>>& ausstehend);

} // namespace CADFotoVerzeichnis

} // namespace kelvo::cad
