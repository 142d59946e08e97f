// Field tables of rooms and floor slopes.
#include "KelvoCAD/model/Raum.hpp"

#include "KelvoCAD/model/CADJSONAufbau.hpp"

#include <cmath>

namespace kelvo::cad {

namespace {
const auto& gefaelleTabelle() {
    using namespace cadjson;
    static const auto t =
        std::make_tuple(vorgabe("richtung", &CADGefaelle::richtung,
                                [] {
                                    return CADPoint{1, 0};
                                }),
                        vorgabe("differenzMm", &CADGefaelle::differenzMm, [] { return 0.0; }));
    return t;
}
const auto& tabelle() {
    using namespace cadjson;
    auto loecher = vorgabe("loecher", &Raum::loecher, [] { return std::vector<std::vector<CADPoint>>(); });
    loecher.schreiben = [](const std::vector<std::vector<CADPoint>>& l) { return !l.empty(); };
    auto versatz = vorgabe("fussbodenVersatz", &Raum::fussbodenVersatz, [] { return 0.0; });
    versatz.schreiben = [](const double& v) { return v != 0; };
    // The outline is read as it stands, also one that crosses itself or has no area: the record fails
    // only for a missing or wrongly typed member, and failing it would fail the whole document and
    // lose the user's drawing. The command line refuses such outlines only as new input.
    static const auto t = std::make_tuple(
        pflicht("id", &Raum::id), pflicht("geschossId", &Raum::geschossId),
        pflicht("ebeneId", &Raum::ebeneId), pflicht("umriss", &Raum::umriss),
        vorgabe("name", &Raum::name, [] { return std::string("Raum"); }),
        vorgabe("nummer", &Raum::nummer, [] { return std::string(); }),
        vorgabe("lichteHoehe", &Raum::lichteHoehe, [] { return 2500.0; }),
        vorgabe("quellWandIds", &Raum::quellWandIds, [] { return std::vector<UUID>(); }),
        optional("massHinweis", &Raum::massHinweis), optional("musterId", &Raum::musterId),
        optional("materialId", &Raum::materialId),
        vorgabe("flaechenErmittlung", &Raum::flaechenErmittlung, [] { return FlaechenErmittlung::licht; }),
        vorgabe("nutzung", &Raum::nutzung, [] { return std::string(); }),
        vorgabe("bodenbelag", &Raum::bodenbelag, [] { return std::string(); }), loecher, versatz,
        optional("gefaelle", &Raum::gefaelle), optional("patMusterName", &Raum::patMusterName));
    return t;
}
} // namespace

namespace {
CADPoint einheitsRichtung(CADPoint r) {
    const double l = std::hypot(r.x, r.y);
    return l > 1e-9 && std::isfinite(l) ? CADPoint{r.x / l, r.y / l} : CADPoint{1, 0};
}
} // namespace

// Non-finite input would make the document unsavable (numbers without a JSON form); it is treated like
// a degenerate one.
CADGefaelle::CADGefaelle(CADPoint r, double d)
    : richtung(einheitsRichtung(r))
    , differenzMm(d > 0 && std::isfinite(d) ? d : 0) {}

Raum::Raum(UUID id, UUID geschossId, UUID ebeneId, std::vector<CADPoint> umriss, std::string name,
           std::string nummer, double lichteHoehe, std::vector<UUID> quellWandIds,
           std::optional<std::string> massHinweis, std::optional<UUID> musterId,
           std::optional<UUID> materialId, FlaechenErmittlung flaechenErmittlung, std::string nutzung,
           std::string bodenbelag, std::vector<std::vector<CADPoint>> loecher, double fussbodenVersatz,
           std::optional<std::string> patMusterName, std::optional<CADGefaelle> gefaelle)
    : id(id)
    , geschossId(geschossId)
    , ebeneId(ebeneId)
    , umriss(std::move(umriss))
    , name(std::move(name))
    , nummer(std::move(nummer))
    , lichteHoehe(lichteHoehe)
    , quellWandIds(std::move(quellWandIds))
    , massHinweis(std::move(massHinweis))
    , musterId(musterId)
    , materialId(materialId)
    , flaechenErmittlung(flaechenErmittlung)
    , nutzung(std::move(nutzung))
    , bodenbelag(std::move(bodenbelag))
    , loecher(std::move(loecher))
    , fussbodenVersatz(fussbodenVersatz)
    , gefaelle(gefaelle)
    , patMusterName(std::move(patMusterName)) {}

bool CADGefaelle::operator==(const CADGefaelle& o) const {
    return cadjson::gleich(*this, o, gefaelleTabelle());
}
bool Raum::operator==(const Raum& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADGefaelle& g, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(g, gefaelleTabelle(), pfad);
}
CADGefaelle dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADGefaelle>) {
    // Made through the initialiser, so what is read is normalised like a new slope.
    return cadjson::dekodiereNeu<CADGefaelle>(v, gefaelleTabelle(), pfad);
}
json::JSONValue kodiereJSON(const Raum& r, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(r, tabelle(), pfad);
}
Raum dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<Raum>) {
    Raum r;
    cadjson::dekodiereObjekt(v, r, tabelle(), pfad);
    return r;
}

} // namespace kelvo::cad
