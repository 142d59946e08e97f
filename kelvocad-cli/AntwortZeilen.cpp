// JSON forms of the document rows; keys are the field names, the answer writer sorts them.
#include "kelvocad-cli/AntwortZeilen.hpp"

#include "KelvoCAD/model/CADElementArten.hpp"

namespace kelvo::cli {

using json::JSONObject;
using json::JSONValue;

Zaehlung Zaehlung::von(const cad::CADDocument& d) {
    using Art = cad::CADAuswahl::Art;
    const auto n = [&](Art art) { return static_cast<int64_t>(cad::CADElementArten::anzahl(d, art)); };
    return {static_cast<int64_t>(d.geschosse.size()),
            static_cast<int64_t>(d.ebenen.size()),
            n(Art::wand),
            n(Art::oeffnung),
            n(Art::raum),
            n(Art::symbol),
            {}};
}

Zaehlung Zaehlung::allerArten(const cad::CADDocument& d) {
    using Art = cad::CADAuswahl::Art;
    Zaehlung z = von(d);
    cad::fuerJedeElementArt([&](auto k) {
        constexpr Art art = decltype(k)::art;
        if constexpr (art != Art::wand && art != Art::oeffnung && art != Art::raum && art != Art::symbol) {
            z.weitere.emplace_back(std::string(cad::CADElementArten::listenName(art)),
                                   static_cast<int64_t>(cad::CADElementArten::anzahl(d, art)));
        }
    });
    for (const auto& [name, anzahl] : cad::CADElementArten::weitereListen(d))
        z.weitere.emplace_back(std::string(name), static_cast<int64_t>(anzahl));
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
