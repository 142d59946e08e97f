// "document.json" written from the records as it is made, for files too big to hold as a tree.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoInteropKit/json/JSONStreamWriter.hpp"

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace kelvo::cad::CADDocumentJSON {

// The members of kodiereJSON's object, written into an object `w` has open with the same text; each
// list entry goes through eintrag(list name, entry) before it is written, for a long list on several
// threads at once.
void schreibeGlieder(const CADDocument& d, json::JSONStreamWriter& w,
                     const std::function<void(std::string_view, json::JSONValue&)>& eintrag);

// kodiereJSON's object with its lists of entries left empty, except those `ganz` names; the names of
// the lists left empty go into `offen`. Each of them is written later with schreibeListe.
json::JSONObject kodiereGeruest(const CADDocument& d, const std::function<bool(std::string_view)>& ganz,
                                std::set<std::string, std::less<>>& offen);

// The value kodiereJSON gives the list member `name`, written where `w` expects a value, each entry
// through eintrag(name, entry), for a long list on several threads at once; false (nothing written)
// when the document writes no such list.
bool schreibeListe(const CADDocument& d, std::string_view name, json::JSONStreamWriter& w,
                   const std::function<void(std::string_view, json::JSONValue&)>& eintrag);

} // namespace kelvo::cad::CADDocumentJSON
