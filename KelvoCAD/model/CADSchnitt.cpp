// Section line: creation, equality and the JSON form, field by field in the stored order.

#include "KelvoCAD/model/CADSchnitt.hpp"

#include "KelvoCAD/model/CADGanzeZuweisung.hpp"

#include <memory>
#include <utility>

namespace kelvo::cad {

CADSchnitt::CADSchnitt(UUID id, UUID ebeneId, std::string name, CADPoint start, CADPoint ende,
                       bool blickLinks)
    : id(id)
    , ebeneId(ebeneId)
    , name(std::move(name))
    , start(start)
    , ende(ende)
    , blickLinks(blickLinks) {}

// The old line ends and the new one begins in its storage: the id is const, so it is never assigned.
CADSchnitt& CADSchnitt::operator=(const CADSchnitt& o) {
    if (this != &o) *this = CADSchnitt(o);
    return *this;
}
CADSchnitt& CADSchnitt::operator=(CADSchnitt&& o) noexcept {
    return ganzeZuweisung(*this, std::move(o));
}

CADSchnitt CADSchnitt::mitId(UUID neu) const {
    return CADSchnitt(neu, ebeneId, name, start, ende, blickLinks);
}

bool CADSchnitt::operator==(const CADSchnitt& o) const {
    return id == o.id && ebeneId == o.ebeneId && name == o.name && start == o.start && ende == o.ende &&
           blickLinks == o.blickLinks;
}

json::JSONValue kodiereJSON(const CADSchnitt& s, const JSONPfad& pfad) {
    using namespace cadjson;
    json::JSONObject o;
    o.reserve(6);
    o.set("id", Codec<UUID>::kodiere(s.id, pfad.kind("id")));
    o.set("ebeneId", Codec<UUID>::kodiere(s.ebeneId, pfad.kind("ebeneId")));
    o.set("name", Codec<std::string>::kodiere(s.name, pfad.kind("name")));
    o.set("start", Codec<CADPoint>::kodiere(s.start, pfad.kind("start")));
    o.set("ende", Codec<CADPoint>::kodiere(s.ende, pfad.kind("ende")));
    o.set("blickLinks", Codec<bool>::kodiere(s.blickLinks, pfad.kind("blickLinks")));
    return json::JSONValue(std::move(o));
}

CADSchnitt dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADSchnitt>) {
    using namespace cadjson;
    const auto& o = alsObjekt(v, pfad);
    // One member after the other, so that the first one wrong in the stored order is the one named.
    UUID id = pflichtGlied<UUID>(o, "id", pfad);
    UUID ebeneId = pflichtGlied<UUID>(o, "ebeneId", pfad);
    std::string name = pflichtGlied<std::string>(o, "name", pfad);
    CADPoint start = pflichtGlied<CADPoint>(o, "start", pfad);
    CADPoint ende = pflichtGlied<CADPoint>(o, "ende", pfad);
    const bool blickLinks = pflichtGlied<bool>(o, "blickLinks", pfad);
    return CADSchnitt(id, ebeneId, std::move(name), start, ende, blickLinks);
}

} // namespace kelvo::cad
