// A section line drawn in the plan: where the building is cut for a vertical section view.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <string>
#include <type_traits>

namespace kelvo::cad {

struct CADSchnitt {
    // Every field given: a section line has no defaults of its own.
    CADSchnitt(UUID id, UUID ebeneId, std::string name, CADPoint start, CADPoint ende, bool blickLinks);
    CADSchnitt(const CADSchnitt&) = default;
    CADSchnitt(CADSchnitt&&) noexcept = default;
    // A whole line takes the place of another, its id with it; the id alone is never written.
    CADSchnitt& operator=(const CADSchnitt& o);
    CADSchnitt& operator=(CADSchnitt&& o) noexcept;

    const UUID id;
    UUID ebeneId;
    std::string name;
    CADPoint start;
    CADPoint ende;
    bool blickLinks; // looking to the left of start → ende

    // The same line under another id: a new record, as a copy or a creation makes it.
    CADSchnitt mitId(UUID neu) const;

    double laenge() const { return start.abstand(ende); }
    bool operator==(const CADSchnitt& o) const;
};

// All six members required; unknown members ignored.
json::JSONValue kodiereJSON(const CADSchnitt& s, const JSONPfad& pfad);
CADSchnitt dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADSchnitt>);

} // namespace kelvo::cad
