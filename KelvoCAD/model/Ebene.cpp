// Field table and display name of the layer.
#include "KelvoCAD/model/Ebene.hpp"

#include "KelvoCAD/model/CADJSONAufbau.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"

#include <algorithm>
#include <utility>

namespace kelvo::cad {

namespace {
// Compares, writes and reads layers through one field table, and gives the standard layers a
// localised name. The stored name stays the key: translation happens only when anzeigeName is
// called and never changes the record. A new member belongs in this table, or comparing, writing
// and reading all pass it by.
const auto& tabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(
        pflicht("id", &Ebene::id), pflicht("name", &Ebene::name), pflicht("sichtbar", &Ebene::sichtbar),
        vorgabe("gesperrt", &Ebene::gesperrt, [] { return false; }), optional("farbeHex", &Ebene::farbeHex),
        optional("linientyp", &Ebene::linientyp), optional("strichstaerkeMm", &Ebene::strichstaerkeMm));
    return t;
}
} // namespace

Ebene::Ebene(UUID id, std::string name, bool sichtbar, bool gesperrt, std::optional<std::string> farbeHex,
             std::optional<Linientyp> linientyp, std::optional<double> strichstaerkeMm)
    : id(id)
    , name(std::move(name))
    , sichtbar(sichtbar)
    , gesperrt(gesperrt)
    , farbeHex(std::move(farbeHex))
    , linientyp(linientyp)
    , strichstaerkeMm(strichstaerkeMm) {}

std::string Ebene::anzeigeName() const {
    // Searches bekannt rather than alle, so baustellen and gelaende are translated too, although a
    // new document does not start with them. The match is exact: "elektro" looks up
    // "cad.ebene.std.elektro", while "Elektro" is returned unchanged.
    const bool standard = std::find(StandardEbenen::bekannt.begin(), StandardEbenen::bekannt.end(), name) !=
                          StandardEbenen::bekannt.end();
    if (!standard) return name;
    // The tables' text, or the key itself where no table knows it.
    return CADModellTexte::lokalisiert("cad.ebene.std." + name);
}

bool Ebene::operator==(const Ebene& o) const {
    // The id is in the table, so layers with the same settings but different ids are not equal.
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const Ebene& e, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(e, tabelle(), pfad);
}
Ebene dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<Ebene>) {
    return cadjson::dekodiereNeu<Ebene>(v, tabelle(), pfad);
}

} // namespace kelvo::cad
