// Names and contents of the asset entries the store manages itself: the plan PDF, the source files of
// imported meshes ("fremd-…") and the photo pictures ("foto-…").
#pragma once

#include "KelvoInteropKit/formats/ContainerEntries.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kelvo::cad {

struct CADDocument;
struct CADMeshReferenz;

namespace CADStoreAssets {

inline constexpr std::string_view planPDF = "plan.pdf";
inline constexpr std::string_view fremdPrefix = "assets/fremd-";
inline constexpr std::string_view fotoPrefix = "assets/foto-";

// The lower-cased text after the last dot of the last path component; empty without one. The same
// rule decides whether the model's encoder keeps a mesh's source bytes inside "document.json".
std::string endung(std::string_view quelle);

// "fremd-" + the reference's id (upper case) + "." + endung(quelle); none without a valid id or an
// extension.
std::optional<std::string> fremdName(const json::JSONObject& meshReferenz);
std::optional<std::string> fremdName(const CADMeshReferenz& meshReferenz);

// The "assetName" of every photo point (without "assets/"); empty without photo points.
std::set<std::string, std::less<>> fotoNamen(const CADDocument& dokument);

} // namespace CADStoreAssets

} // namespace kelvo::cad
