// "document.json" written from the records as it is made, for files too big to hold as a tree.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoInteropKit/json/JSONStreamWriter.hpp"

#include <functional>
#include <string_view>

namespace kelvo::cad::CADDocumentJSON {

// The members of kodiereJSON's object, written into an object `w` has open with the same text; each
// list entry goes through eintrag(list name, entry) before it is written, for a long list on several
// threads at once.
void schreibeGlieder(const CADDocument& d, json::JSONStreamWriter& w,
                     const std::function<void(std::string_view, json::JSONValue&)>& eintrag);

} // namespace kelvo::cad::CADDocumentJSON
