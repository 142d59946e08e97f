// JSON form of materials, with the silent repairs of old or hand-written documents.
#include "KelvoCAD/materials/CADMaterial.hpp"

namespace kelvo::cad {

namespace {

double gueltigeSkalierung(double mm) {
    return mm > 0 ? mm : CADMaterial::vorgabeSkalierungMm; // NaN fails the comparison too
}

double skalierungLesen(const json::JSONValue& v, const JSONPfad& pfad) {
    return gueltigeSkalierung(cadjson::Codec<double>::dekodiere(v, pfad));
}

CADMaterial::MusterArt musterArtLesen(const json::JSONValue& v, const JSONPfad& pfad) {
    const auto text = cadjson::Codec<std::string>::dekodiere(v, pfad);
    return ausText<CADMaterial::MusterArt>(text).value_or(CADMaterial::MusterArt::ohne);
}

const auto& tabelle() {
    using namespace cadjson;
    using M = CADMaterial;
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

CADMaterial CADMaterial::erstelle(UUID id, std::string name, CADFarbe farbe, MusterArt musterArt,
                                  double skalierung, double richtungGrad) {
    CADMaterial m;
    m.id = id;
    m.name = std::move(name);
    m.farbe = farbe;
    m.musterArt = musterArt;
    m.skalierung = gueltigeSkalierung(skalierung);
    m.richtungGrad = richtungGrad;
    return m;
}

json::JSONValue kodiereJSON(const CADMaterial& m, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(m, tabelle(), pfad);
}

void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADMaterial& m) {
    cadjson::dekodiereObjekt(v, m, tabelle(), pfad);
}

} // namespace kelvo::cad
