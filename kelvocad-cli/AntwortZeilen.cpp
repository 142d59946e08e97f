// JSON forms of the document rows; keys are the field names, the answer writer sorts them.
#include "kelvocad-cli/AntwortZeilen.hpp"

namespace kelvo::cli {

using json::JSONObject;
using json::JSONValue;

Zaehlung Zaehlung::von(const cad::CADDocument& d) {
    return {static_cast<int64_t>(d.geschosse.size()), static_cast<int64_t>(d.ebenen.size()),
            static_cast<int64_t>(d.waende.size()),    static_cast<int64_t>(d.oeffnungen.size()),
            static_cast<int64_t>(d.raeume.size()),    static_cast<int64_t>(d.symbole.size())};
}

Zaehlung Zaehlung::allerArten(const cad::CADDocument& d) {
    Zaehlung z = von(d);
    const auto n = [](const auto& liste) { return static_cast<int64_t>(liste.size()); };
    const auto m = [](const auto& liste) { return liste ? static_cast<int64_t>(liste->size()) : int64_t{0}; };
    z.weitere = {{"daecher", m(d.daecher)},
                 {"gauben", m(d.gauben)},
                 {"giebel", m(d.giebel)},
                 {"treppen", m(d.treppen)},
                 {"bemassungen", n(d.bemassungen)},
                 {"linien", n(d.linien)},
                 {"boegen", n(d.boegen)},
                 {"polylinien", n(d.polylinien)},
                 {"beschriftungen", n(d.beschriftungen)},
                 {"patFuellungen", m(d.patFuellungen)},
                 {"schnitte", m(d.schnitte)},
                 {"koerper", n(d.koerper)},
                 {"polyeder", n(d.polyeder)},
                 {"meshReferenzen", n(d.meshReferenzen)},
                 {"unterlagen", n(d.unterlagen)},
                 {"gelaende", m(d.gelaende)}};
    return z;
}

JSONValue Zaehlung::json() const {
    JSONObject o{{"geschosse", JSONValue::integer(geschosse)}, {"ebenen", JSONValue::integer(ebenen)},
                 {"waende", JSONValue::integer(waende)},       {"oeffnungen", JSONValue::integer(oeffnungen)},
                 {"raeume", JSONValue::integer(raeume)},       {"symbole", JSONValue::integer(symbole)}};
    for (const auto& [art, anzahl] : weitere)
        o.set(art, JSONValue::integer(anzahl));
    return o;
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
