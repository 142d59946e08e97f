// What the store needs of the plan subsystem when saving: one PDF of plan sheets. The store holds
// no renderer of its own, so without one it writes no plan PDF and keeps the file's old one.
#pragma once

#include "KelvoInteropKit/formats/ContainerEntries.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <vector>

namespace kelvo::cad {

struct CADDocument;

class CADPlanRenderer {
public:
    virtual ~CADPlanRenderer() = default;
    // A PDF with one page per settings value. The settings come in their "document.json" form (the
    // members of a plan's "einstellungen"). Throws when no PDF can be made.
    virtual interop::Bytes pdfSeiten(const CADDocument& dokument,
                                     const std::vector<json::JSONObject>& einstellungen) const = 0;
    // Loads ahead what the first PDF needs once per process (its libraries and fonts), so that a caller
    // can have it done beside other work; PDFs come out the same with or without it. Never throws.
    virtual void vorbereiten() const {}
};

} // namespace kelvo::cad
