// Which top-level members the model writes for a stored tree, read off its field table: a save over a
// file needs them to drop members cleared since, and need not decode the old tree to learn them.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"

#include <functional>
#include <set>
#include <string>

namespace kelvo::cad::CADDocumentJSON {

// The members the encoding of the tree's decoding has: every member with a default, and each optional
// member the tree holds with a value (not null). Members the model does not know are not among them.
std::set<std::string, std::less<>> geschriebeneSchluessel(const json::JSONObject& baum);

} // namespace kelvo::cad::CADDocumentJSON
