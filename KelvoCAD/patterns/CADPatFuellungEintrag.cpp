// Field table of PAT areas.
#include "KelvoCAD/patterns/CADPatFuellungEintrag.hpp"

namespace kelvo::cad {

namespace {

// NaN compares false here and so takes the fallback just like 0 or -2, whereas writing the test as
// s <= 0 would let NaN through. Positive infinity passes unchanged.
double gueltigeSkalierung(double s) {
    return s > 0 ? s : 1;
}

// The codec decodes first, so a value it rejects fails there with its path, and only a number that
// was really read is corrected.
double skalierungLesen(const json::JSONValue& v, const JSONPfad& pfad) {
    return gueltigeSkalierung(cadjson::Codec<double>::dekodiere(v, pfad));
}

// Both kodiereJSON and dekodiereJSON walk this one table, so a key or field changed here changes
// for writing and reading together.
const auto& tabelle() {
    using namespace cadjson;
    using E = CADPatFuellungEintrag;
    // The scale is spelled out as a Feld because it needs its own reader in the last slot. Its
    // default of 1.0 covers a missing member, while skalierungLesen covers one that is present but
    // not positive.
    static const auto t = std::make_tuple(vorgabe("id", &E::id, &UUID::generate),
                                          vorgabe("ebeneId", &E::ebeneId, &UUID::generate),
                                          vorgabe(
                                              "kontur", &E::kontur, +[] { return std::vector<CADPoint>{}; }),
                                          vorgabe(
                                              "musterName", &E::musterName, +[] { return std::string(); }),
                                          Feld<E, double>{"skalierung", &E::skalierung, Lesen::vorgabe,
                                                          +[] { return 1.0; }, nullptr, &skalierungLesen},
                                          vorgabe(
                                              "winkelZusatzGrad", &E::winkelZusatzGrad, +[] { return 0.0; }));
    return t;
}

} // namespace

// The scale passes through the same correction as in the JSON reader, so both ways of making an
// area give a scale above 0.
CADPatFuellungEintrag::CADPatFuellungEintrag(UUID id, UUID ebeneId, std::vector<CADPoint> kontur,
                                             std::string musterName, double skalierung,
                                             double winkelZusatzGrad)
    : id(id)
    , ebeneId(ebeneId)
    , kontur(std::move(kontur))
    , musterName(std::move(musterName))
    , skalierung(gueltigeSkalierung(skalierung))
    , winkelZusatzGrad(winkelZusatzGrad) {}

CADPatFuellungEintrag CADPatFuellungEintrag::erstelle(UUID id, UUID ebeneId, std::vector<CADPoint> kontur,
                                                      std::string musterName, double skalierung,
                                                      double winkelZusatzGrad) {
    return CADPatFuellungEintrag(id, ebeneId, std::move(kontur), std::move(musterName), skalierung,
                                 winkelZusatzGrad);
}

json::JSONValue kodiereJSON(const CADPatFuellungEintrag& e, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(e, tabelle(), pfad);
}
CADPatFuellungEintrag dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                    std::type_identity<CADPatFuellungEintrag>) {
    // The braces zero the two doubles, so the scale is 0 and breaks its own rule until
    // dekodiereObjekt has run. Nothing may use e before that.
    CADPatFuellungEintrag e{};
    cadjson::dekodiereObjekt(v, e, tabelle(), pfad);
    return e;
}

} // namespace kelvo::cad
