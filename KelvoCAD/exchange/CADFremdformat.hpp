// How an opened foreign file is taken in, decided by its extension alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::cad {

enum class CADFremdformatArt {
    ersetztDokument, // the import builds a new document that replaces the open one
    meshReferenz,    // the file becomes a mesh reference in the open document
};

std::string_view rawValue(CADFremdformatArt art);
// Exactly "ersetztDokument" or "meshReferenz"; none for any other text.
std::optional<CADFremdformatArt> fremdformatArt(std::string_view rawValue);

namespace CADFremdformat {

// The extension without its point, in any letter case; none for the native format and anything unknown.
std::optional<CADFremdformatArt> art(std::string_view endung);

} // namespace CADFremdformat

} // namespace kelvo::cad
