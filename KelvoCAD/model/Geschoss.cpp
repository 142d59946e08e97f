// Field table of the storey.
#include "KelvoCAD/model/Geschoss.hpp"

#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/model/CADJSONAufbau.hpp"

#include <utility>

namespace kelvo::cad {

namespace {

// A storey beyond the model's limits would put everything on it out of reach of every measure.
double imModellLesen(const json::JSONValue& v, const JSONPfad& pfad) {
    // Decoding comes first because the error below dereferences asNumber(), which needs v to be a
    // number.
    const double d = cadjson::Codec<double>::dekodiere(v, pfad);
    // The error quotes the number's literal as it stands in the document, not the converted
    // double.
    if (!CADModellGrenze::imModell(d))
        cadjson::fehler(CADJSONFehler::Kind::wertUngueltig, pfad,
                        "the number " + v.asNumber()->literal + " lies beyond the model's limits",
                        CADJSONFehler::Anlass::jenseitsDesModells, v.asNumber()->literal);
    return d;
}

// Takes an ordinary required field and swaps only its reader, so the limit applies when a document
// is read.
cadjson::Feld<Geschoss, double> mass(std::string_view name, double Geschoss::*glied) {
    auto f = cadjson::pflicht(name, glied);
    f.leser = imModellLesen;
    return f;
}

const auto& tabelle() {
    using namespace cadjson;
    // Floor level and height both go through mass, since either one alone can put a storey out of
    // range. id and name keep their usual readers.
    static const auto t = std::make_tuple(pflicht("id", &Geschoss::id), pflicht("name", &Geschoss::name),
                                          mass("hoehenlage", &Geschoss::hoehenlage),
                                          mass("geschosshoehe", &Geschoss::geschosshoehe));
    return t;
}
} // namespace

// Takes values beyond the model's limits as they are; only the table's reader tests them.
Geschoss::Geschoss(UUID id, std::string name, double hoehenlage, double geschosshoehe)
    : id(id)
    , name(std::move(name))
    , hoehenlage(hoehenlage)
    , geschosshoehe(geschosshoehe) {}

bool Geschoss::operator==(const Geschoss& o) const {
    // Includes the id, so two storeys of equal name and heights still differ.
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const Geschoss& g, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(g, tabelle(), pfad);
}
Geschoss dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<Geschoss>) {
    // Reading by this table is what brings imModellLesen into play for the two measures.
    return cadjson::dekodiereNeu<Geschoss>(v, tabelle(), pfad);
}

} // namespace kelvo::cad
