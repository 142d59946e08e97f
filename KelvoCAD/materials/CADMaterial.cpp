// JSON form of materials, with the silent repairs of old or hand-written documents.
#include "KelvoCAD/materials/CADMaterial.hpp"

namespace kelvo::cad {

namespace {

// Holds the scale rule and the one field table that both reads and writes materials. The
// constructor applies the rule directly, the reader through skalierungLesen, so a scale of -20
// becomes 500 either way. Decoding starts from an empty record and relies on the table to fill it,
// so a new member needs a row there as well.
double gueltigeSkalierung(double mm) {
    return mm > 0 ? mm : CADMaterial::vorgabeSkalierungMm; // NaN fails the comparison too
}

double skalierungLesen(const json::JSONValue& v, const JSONPfad& pfad) {
    return gueltigeSkalierung(cadjson::Codec<double>::dekodiere(v, pfad));
}

CADMaterial::MusterArt musterArtLesen(const json::JSONValue& v, const JSONPfad& pfad) {
    const auto text = cadjson::Codec<std::string>::dekodiere(v, pfad);
    // Only a text that names no pattern is replaced here; the string itself must already have
    // decoded.
    return ausText<CADMaterial::MusterArt>(text).value_or(CADMaterial::MusterArt::ohne);
}

const auto& tabelle() {
    using namespace cadjson;
    using M = CADMaterial;
    // Built on the first call and then shared by kodiereJSON and dekodiereJSON, which keeps their
    // keys the same. The plus before a lambda turns it into a plain function pointer.
    static const auto t =
        std::make_tuple(pflicht("id", &M::id),
                        vorgabe(
                            "name", &M::name, +[] { return std::string("Material"); }),
                        vorgabe(
                            "farbe", &M::farbe,
                            +[] {
                                return CADFarbe{0.8, 0.8, 0.8};
                            }),
                        Feld<M, M::MusterArt>{"musterArt", &M::musterArt, Lesen::vorgabe,
                                              +[] { return M::MusterArt::ohne; }, nullptr, &musterArtLesen},
                        Feld<M, double>{"skalierung", &M::skalierung, Lesen::vorgabe,
                                        +[] { return M::vorgabeSkalierungMm; }, nullptr, &skalierungLesen},
                        vorgabe(
                            "richtungGrad", &M::richtungGrad, +[] { return 0.0; }));
    return t;
}

} // namespace

// Only the scale is corrected; richtungGrad and the colour are stored as given.
CADMaterial::CADMaterial(UUID id, std::string name, CADFarbe farbe, MusterArt musterArt, double skalierung,
                         double richtungGrad)
    : id(id)
    , name(std::move(name))
    , farbe(farbe)
    , musterArt(musterArt)
    , skalierung(gueltigeSkalierung(skalierung))
    , richtungGrad(richtungGrad) {}

CADMaterial CADMaterial::erstelle(UUID id, std::string name, CADFarbe farbe, MusterArt musterArt,
                                  double skalierung, double richtungGrad) {
    return CADMaterial(id, std::move(name), farbe, musterArt, skalierung, richtungGrad);
}

json::JSONValue kodiereJSON(const CADMaterial& m, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(m, tabelle(), pfad);
}

CADMaterial dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADMaterial>) {
    // The braces zero the pattern and the numbers, which the defaulted constructor alone would
    // leave indeterminate until the table fills them.
    CADMaterial m{};
    cadjson::dekodiereObjekt(v, m, tabelle(), pfad);
    return m;
}

} // namespace kelvo::cad
