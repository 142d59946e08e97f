// Gables: field tables, wall outline, opening rectangles and timber-frame lines.
#include "model/CADGiebel.hpp"

#include "basis/CADGeometrie.hpp"
#include "model/CADDach.hpp"
#include "model/CADListenZugriff.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvo::cad {

namespace {
const auto& oeffnungsTabelle() {
    using namespace cadjson;
    using O = CADGiebel::Oeffnung;
    static const auto t = std::make_tuple(pflicht("id", &O::id), pflicht("wMitte", &O::wMitte),
                                          pflicht("bruestung", &O::bruestung), pflicht("breite", &O::breite),
                                          pflicht("hoehe", &O::hoehe));
    return t;
}

// "seite" is an integer, which the shared codecs do not cover; it is coded between these two tables.
const auto& tabelleVorSeite() {
    using namespace cadjson;
    using G = CADGiebel;
    static const auto t = std::make_tuple(pflicht("id", &G::id), pflicht("dachId", &G::dachId),
                                          pflicht("ebeneId", &G::ebeneId), pflicht("name", &G::name));
    return t;
}
const auto& tabelleNachSeite() {
    using namespace cadjson;
    using G = CADGiebel;
    static const auto t = std::make_tuple(pflicht("stil", &G::stil), pflicht("oeffnungen", &G::oeffnungen));
    return t;
}

int seiteLesen(const json::JSONValue& v, const JSONPfad& pfad) {
    const auto* n = v.asNumber();
    if (!n) cadjson::typFalsch(pfad, "an integer", v);
    if (const auto i = n->intValue();
        i && *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
        return static_cast<int>(*i);
    // Integral values written with a fraction or exponent ("1.0", "1e0") are accepted.
    const auto d = n->parsedDouble();
    if (d && std::isfinite(*d) && std::trunc(*d) == *d && std::abs(*d) <= std::numeric_limits<int>::max())
        return static_cast<int>(*d);
    cadjson::fehler(CADJSONFehler::Kind::wertUngueltig, pfad, "the number " + n->literal + " is no integer");
}
} // namespace

bool CADGiebel::Oeffnung::operator==(const Oeffnung& o) const {
    return cadjson::gleich(*this, o, oeffnungsTabelle());
}

CADGiebel::CADGiebel(UUID id, UUID dachId, UUID ebeneId, std::string name, int seite, Stil stil,
                     std::vector<Oeffnung> oeffnungen)
    : id(id)
    , dachId(dachId)
    , ebeneId(ebeneId)
    , name(std::move(name))
    , seite(seite < 0 ? -1 : 1)
    , stil(stil)
    , oeffnungen(std::move(oeffnungen)) {}

bool CADGiebel::operator==(const CADGiebel& o) const {
    return cadjson::gleich(*this, o, tabelleVorSeite()) && seite == o.seite &&
           cadjson::gleich(*this, o, tabelleNachSeite());
}

json::JSONValue kodiereJSON(const CADGiebel::Oeffnung& o, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(o, oeffnungsTabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADGiebel::Oeffnung& o) {
    cadjson::dekodiereObjekt(v, o, oeffnungsTabelle(), pfad);
}

json::JSONValue kodiereJSON(const CADGiebel& g, const JSONPfad& pfad) {
    json::JSONObject o;
    std::apply([&](const auto&... f) { (cadjson::kodiereFeld(o, g, f, pfad), ...); }, tabelleVorSeite());
    o.set("seite", json::JSONValue(json::JSONNumber::fromInt(g.seite)));
    std::apply([&](const auto&... f) { (cadjson::kodiereFeld(o, g, f, pfad), ...); }, tabelleNachSeite());
    return json::JSONValue(std::move(o));
}

void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADGiebel& g) {
    const auto& o = cadjson::alsObjekt(v, pfad);
    std::apply([&](const auto&... f) { (cadjson::dekodiereFeld(o, g, f, pfad), ...); }, tabelleVorSeite());
    const json::JSONValue* s = o.get("seite");
    if (!s || s->isNull())
        cadjson::fehler(CADJSONFehler::Kind::schluesselFehlt, pfad.kind("seite"),
                        "required member \"seite\" is missing");
    g.seite = seiteLesen(*s, pfad.kind("seite"));
    std::apply([&](const auto&... f) { (cadjson::dekodiereFeld(o, g, f, pfad), ...); }, tabelleNachSeite());
}

std::optional<std::vector<CADPoint>> CADGiebel::wandPolygon(const CADDach& dach) const {
    if (dach.polygonUmriss) return std::nullopt;
    const bool sattel = dach.form == CADDach::Form::satteldach;
    if (!sattel && dach.form != CADDach::Form::pultdach) return std::nullopt;
    const double b = CADDachKoordinaten::wirksam(dach).b;
    const double t = dach.traufhoeheMm;
    const double tanP = CADDachKoordinaten::steigung(dach);
    const double halb = dach.breite / 2;
    std::vector<CADPoint> paare{{-b / 2, t}};
    for (int i = 0; i <= 4; ++i) {
        const double w = -b / 2 + i * b / 4;
        const double d = sattel ? halb - std::abs(w) : halb + w;
        double z = t + tanP * d;
        if (!(z > t)) z = t;
        paare.push_back({w, z});
    }
    paare.push_back({b / 2, t});
    std::vector<CADPoint> umriss;
    for (const CADPoint& p : paare) {
        if (!umriss.empty() && std::abs(p.x - umriss.back().x) <= 1e-9 &&
            std::abs(p.y - umriss.back().y) <= 1e-9)
            continue;
        umriss.push_back(p);
    }
    if (umriss.size() < 3) return std::nullopt;
    if (std::none_of(umriss.begin(), umriss.end(), [t](const CADPoint& p) { return p.y > t + 1; }))
        return std::nullopt;
    return umriss;
}

std::vector<std::vector<CADPoint>> CADGiebel::oeffnungsRechtecke(const CADDach& dach) const {
    const auto wand = wandPolygon(dach);
    if (!wand) return {};
    std::vector<std::vector<CADPoint>> out;
    for (const Oeffnung& o : oeffnungen) {
        const double h = std::max(o.breite, 200.0) / 2;
        const double H = std::max(o.hoehe, 200.0);
        std::vector<CADPoint> r{{o.wMitte - h, o.bruestung},
                                {o.wMitte + h, o.bruestung},
                                {o.wMitte + h, o.bruestung + H},
                                {o.wMitte - h, o.bruestung + H}};
        // Exact comparison: an unclipped rectangle comes back with the identical points.
        const double geclippt = CADGeometrie::polygonFlaeche(CADGeometrie::polygonBeschneiden(r, *wand));
        if (geclippt == CADGeometrie::polygonFlaeche(r)) out.push_back(std::move(r));
    }
    return out;
}

std::vector<std::pair<CADPoint, CADPoint>> CADGiebel::fachwerkLinien(const CADDach& dach) const {
    if (stil != Stil::fachwerk) return {};
    const auto wand = wandPolygon(dach);
    if (!wand) return {};
    const CADPoint F = wand->front(), L = wand->back();
    CADPoint A = F;
    for (const CADPoint& p : *wand)
        if (p.y > A.y) A = p;
    const double m = F.y + (A.y - F.y) / 2;
    return {{{A.x, F.y}, A}, {F, A}, {L, A}, {{F.x, m}, {L.x, m}}};
}

std::vector<CADGiebel> alleGiebel(const CADDocument& dokument) {
    return listenzugriff::alle<CADGiebel>(dokument.giebel);
}

std::optional<CADGiebel> giebel(const CADDocument& dokument, const UUID& id) {
    for (CADGiebel& g : alleGiebel(dokument))
        if (g.id == id) return std::move(g);
    return std::nullopt;
}

std::vector<CADGiebel> giebelZuDach(const CADDocument& dokument, const UUID& dachId) {
    std::vector<CADGiebel> alle = alleGiebel(dokument);
    std::erase_if(alle, [&](const CADGiebel& g) { return !(g.dachId == dachId); });
    return alle;
}

} // namespace kelvo::cad
