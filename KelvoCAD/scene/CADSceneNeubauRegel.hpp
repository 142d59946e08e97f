// Whether the 3D view must build its scene anew: another controller, no scene yet, a changed
// document value or a changed set of hidden storeys. `CADSceneUebergabe` records what a scene was
// built from.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"

#include <optional>
#include <set>
#include <utility>

namespace kelvo::cad {

class CADWerkzeugController;

// Both values are needed to know what a scene shows: no default.
struct CADSceneUebergabe {
    CADSceneUebergabe(CADDocument dokument, std::set<UUID> ausgeblendete)
        : dokument(std::move(dokument))
        , ausgeblendete(std::move(ausgeblendete)) {}
    CADDocument dokument;
    std::set<UUID> ausgeblendete;
    bool operator==(const CADSceneUebergabe&) const = default;
};

namespace CADSceneNeubauRegel {

// True at the first that holds: the old controller is another object than the new one; no old
// document; the old document differs from the controller's current one (any stored field); the
// hidden storeys differ.
bool szeneNeuBauen(const CADWerkzeugController* alterController,
                   const std::optional<CADDocument>& altesDokument, const std::set<UUID>& ausgeblendetBisher,
                   const CADWerkzeugController& neuerController);

CADSceneUebergabe uebergabe(const CADWerkzeugController& neuerController);

} // namespace CADSceneNeubauRegel

} // namespace kelvo::cad
