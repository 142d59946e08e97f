// Wall record: field table and JSON form.
#include "KelvoCAD/model/Wand.hpp"

#include <cmath>

#include "KelvoCAD/model/CADVorlagenWerte.hpp"

namespace kelvo::cad {

namespace {
// An unknown cut style is repaired to "vollwand"; a non-string still fails.
std::string liesSchnittstil(const json::JSONValue& v, const JSONPfad& pfad) {
    auto s = cadjson::Codec<std::string>::dekodiere(v, pfad);
    if (!ausText<CADSchnittstil>(s)) return std::string(text(CADSchnittstil::vollwand));
    return s;
}

const auto& tabelle() {
    using namespace cadjson;
    auto schnittstil = vorgabe("schnittstil", &Wand::schnittstil,
                               [] { return std::string(text(CADSchnittstil::vollwand)); });
    schnittstil.leser = liesSchnittstil;
    static const auto t = std::make_tuple(
        pflicht("id", &Wand::id), pflicht("geschossId", &Wand::geschossId),
        pflicht("ebeneId", &Wand::ebeneId), pflicht("achseStart", &Wand::achseStart),
        pflicht("achseEnde", &Wand::achseEnde), vorgabe("dicke", &Wand::dicke, [] { return 200.0; }),
        vorgabe("hoehe", &Wand::hoehe, [] { return 2800.0; }),
        vorgabe("ausrichtung", &Wand::ausrichtung, [] { return WandAusrichtung::mittig; }),
        vorgabe("material", &Wand::material, [] { return std::string(); }), schnittstil,
        optional("schnittMusterId", &Wand::schnittMusterId), optional("materialId", &Wand::materialId),
        optional("wandtypId", &Wand::wandtypId), optional("basisVersatz", &Wand::basisVersatz),
        optional("zustand", &Wand::zustand));
    return t;
}

} // namespace

double Wand::achsenlaenge() const {
    return std::hypot(achseEnde.x - achseStart.x, achseEnde.y - achseStart.y);
}

bool Wand::operator==(const Wand& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const Wand& w, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(w, tabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, Wand& w) {
    cadjson::dekodiereObjekt(v, w, tabelle(), pfad);
}

} // namespace kelvo::cad
