// JSON forms of the document rows; keys are the field names, the answer writer sorts them.
#include "AntwortZeilen.hpp"

namespace kelvo::cli {

using json::JSONObject;
using json::JSONValue;

Zaehlung Zaehlung::von(const cad::CADDocument& d) {
    return {static_cast<int64_t>(d.geschosse.size()), static_cast<int64_t>(d.ebenen.size()),
            static_cast<int64_t>(d.waende.size()),    static_cast<int64_t>(d.oeffnungen.size()),
            static_cast<int64_t>(d.raeume.size()),    static_cast<int64_t>(d.symbole.size())};
}

JSONValue Zaehlung::json() const {
    return JSONObject{
        {"geschosse", JSONValue::integer(geschosse)}, {"ebenen", JSONValue::integer(ebenen)},
        {"waende", JSONValue::integer(waende)},       {"oeffnungen", JSONValue::integer(oeffnungen)},
        {"raeume", JSONValue::integer(raeume)},       {"symbole", JSONValue::integer(symbole)}};
}

GeschossZeile GeschossZeile::von(const cad::Geschoss& g) {
    return {g.name, g.id.uuidString(), g.hoehenlage, g.geschosshoehe};
}

JSONValue GeschossZeile::json() const {
    return JSONObject{{"name", name},
                      {"id", id},
                      {"hoehenlage", JSONValue::number(hoehenlage)},
                      {"hoehe", JSONValue::number(hoehe)}};
}

JSONValue StapelZeile::json() const {
    JSONObject o{{"zeile", JSONValue::integer(zeile)}, {"befehl", befehl}, {"id", id}};
    if (ref) o.set("ref", *ref);
    o.set("meldung", meldung);
    return o;
}

JSONValue BauteilZeile::json() const {
    return JSONObject{{"art", art}, {"id", id}, {"ebene", ebene}, {"geschoss", geschoss}, {"detail", detail}};
}

} // namespace kelvo::cli
