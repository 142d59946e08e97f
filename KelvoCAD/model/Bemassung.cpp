// Dimensions: anchor JSON, field table, lengths and anchor resolution.
#include "KelvoCAD/model/Bemassung.hpp"

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADJSONAufbau.hpp"

#include <cmath>

namespace kelvo::cad {

namespace {
// Reads, writes, compares and measures dimensions whose points can follow walls and openings.
// Field tables drive the JSON in both directions, and the dimension's own table also decides
// equality, so a field entered there takes part in all three. Points and anchors are paired by
// index: resolving looks each anchor up in a document and falls back to the stored point when its
// wall or opening can't be found. Dimensions given points but no anchors get fixed ones at their
// points, both when constructed that way and when decoded.
const auto& punktAnkerTabelle() {
    using namespace cadjson;
    // The point sits one level below its case name: {"punkt": {"_0": ...}}.
    static const auto t = std::make_tuple(pflicht("_0", &BemassungsAnker::Punkt::punkt));
    return t;
}
const auto& wandAnkerTabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(pflicht("wandId", &BemassungsAnker::WandEndpunkt::wandId),
                                          pflicht("ende", &BemassungsAnker::WandEndpunkt::ende));
    return t;
}
const auto& oeffnungAnkerTabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(pflicht("oeffnungId", &BemassungsAnker::OeffnungMitte::oeffnungId));
    return t;
}
const auto& tabelle() {
    using namespace cadjson;
    // The strings are the stored names: changing one changes the JSON format, while renaming a
    // member does not.
    static const auto t = std::make_tuple(
        pflicht("id", &Bemassung::id), pflicht("ebeneId", &Bemassung::ebeneId),
        vorgabe("art", &Bemassung::art, [] { return BemassungsArt::linear; }),
        vorgabe("punkte", &Bemassung::punkte, [] { return std::vector<CADPoint>(); }),
        vorgabe("versatz", &Bemassung::versatz, [] { return 0.0; }),
        vorgabe("anker", &Bemassung::anker, [] { return std::vector<BemassungsAnker>(); }),
        vorgabe("stil", &Bemassung::stil, [] { return CADVorlagenWerte::Bemassungsstil::modern; }),
        optional("textVersatz", &Bemassung::textVersatz), optional("pfeilform", &Bemassung::pfeilform),
        optional("texthoeheMm", &Bemassung::texthoeheMm), optional("koteM", &Bemassung::koteM));
    return t;
}

// One anchor per point in the same order, which keeps the pairing by index.
std::vector<BemassungsAnker> festeAnker(const std::vector<CADPoint>& punkte) {
    std::vector<BemassungsAnker> a;
    a.reserve(punkte.size());
    for (const auto& p : punkte)
        a.push_back(BemassungsAnker::punkt(p));
    return a;
}
} // namespace

Bemassung::Bemassung(UUID id, UUID ebeneId, BemassungsArt art, std::vector<CADPoint> punkte, double versatz,
                     std::vector<BemassungsAnker> anker, CADVorlagenWerte::Bemassungsstil stil,
                     std::optional<CADPoint> textVersatz, std::optional<Pfeilform> pfeilform,
                     std::optional<double> texthoeheMm, std::optional<double> koteM)
    : id(id)
    , ebeneId(ebeneId)
    , art(art)
    , punkte(std::move(punkte))
    , versatz(versatz)
    , anker(std::move(anker))
    , stil(stil)
    , textVersatz(textVersatz)
    , pfeilform(pfeilform)
    , texthoeheMm(texthoeheMm)
    , koteM(koteM) {}

// The points are copied, not moved, into the delegated call: festeAnker reads them in the same
// argument list, whose evaluation order is unspecified, so a move could empty them first.
Bemassung::Bemassung(UUID id, UUID ebeneId, BemassungsArt art, std::vector<CADPoint> punkte, double versatz,
                     CADVorlagenWerte::Bemassungsstil stil, std::optional<CADPoint> textVersatz,
                     std::optional<Pfeilform> pfeilform, std::optional<double> texthoeheMm,
                     std::optional<double> koteM)
    : Bemassung(id, ebeneId, art, punkte, versatz, festeAnker(punkte), stil, textVersatz, pfeilform,
                texthoeheMm, koteM) {}

namespace {
// An open chain, not closed back to its start: legs of 3 and 4 give 7. Fewer than two points give
// 0.
double kettenlaenge(const std::vector<CADPoint>& p) {
    double summe = 0;
    for (std::size_t i = 1; i < p.size(); ++i)
        summe += p[i - 1].abstand(p[i]);
    return summe;
}
} // namespace

double Bemassung::gesamtlaenge() const {
    return kettenlaenge(punkte);
}

// Every path through the loop adds exactly one point, so the result matches the stored points in
// number and order.
std::vector<CADPoint> Bemassung::aktuellePunkte(const CADDocument& in) const {
    std::vector<CADPoint> out;
    out.reserve(punkte.size());
    for (std::size_t i = 0; i < punkte.size(); ++i) {
        const CADPoint gespeichert = punkte[i];
        // Points beyond the end of a shorter anchor list stay where they were stored.
        if (i >= anker.size()) {
            out.push_back(gespeichert);
            continue;
        }
        const auto& fall = anker[i].fall;
        if (const auto* p = std::get_if<BemassungsAnker::Punkt>(&fall)) {
            // The anchor's own point counts here, so changing only the stored point does not move
            // the resolved one.
            out.push_back(p->punkt);
        } else if (const auto* w = std::get_if<BemassungsAnker::WandEndpunkt>(&fall)) {
            const Wand* wand = in.wand(w->wandId);
            if (!wand) {
                out.push_back(gespeichert);
            } else {
                out.push_back(w->ende == WandAnkerEnde::start ? wand->achseStart : wand->achseEnde);
            }
        } else {
            const auto& o = std::get<BemassungsAnker::OeffnungMitte>(fall);
            const Oeffnung* oeffnung = in.oeffnung(o.oeffnungId);
            // Null if the opening is gone, belongs to no wall, or names a wall that is gone; the
            // order of the tests keeps a null opening from being dereferenced.
            const Wand* wand = oeffnung && oeffnung->wandId ? in.wand(*oeffnung->wandId) : nullptr;
            if (!wand) {
                out.push_back(gespeichert);
                continue;
            }
            const CADPoint a = wand->achseStart;
            const double dx = wand->achseEnde.x - a.x, dy = wand->achseEnde.y - a.y;
            const double l2 = dx * dx + dy * dy;
            if (l2 > 0) {
                // The distance along the axis becomes a fraction of its length: from (1, 2) to (7,
                // 10) the length is 10, so a distance of 5 gives 0.5 and the point (4, 6). The
                // fraction is not clamped, so a distance beyond the length lands past the wall's
                // end.
                const double f = oeffnung->abstandAufAchse / std::sqrt(l2);
                out.push_back({a.x + dx * f, a.y + dy * f});
            } else {
                // An axis without length has no direction, and dividing by it would give no finite
                // point.
                out.push_back(a);
            }
        }
    }
    return out;
}

double Bemassung::gesamtlaengeAufgeloest(const CADDocument& in) const {
    return kettenlaenge(aktuellePunkte(in));
}

bool Bemassung::operator==(const Bemassung& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const BemassungsAnker& a, const JSONPfad& pfad) {
    json::JSONObject o;
    if (const auto* p = std::get_if<BemassungsAnker::Punkt>(&a.fall)) {
        o.set("punkt", cadjson::kodiereObjekt(*p, punktAnkerTabelle(), pfad.kind("punkt")));
    } else if (const auto* w = std::get_if<BemassungsAnker::WandEndpunkt>(&a.fall)) {
        o.set("wandEndpunkt", cadjson::kodiereObjekt(*w, wandAnkerTabelle(), pfad.kind("wandEndpunkt")));
    } else {
        // The last case is taken without a test; a further case added to the variant would make
        // std::get throw here.
        const auto& m = std::get<BemassungsAnker::OeffnungMitte>(a.fall);
        o.set("oeffnungMitte", cadjson::kodiereObjekt(m, oeffnungAnkerTabelle(), pfad.kind("oeffnungMitte")));
    }
    return json::JSONValue(std::move(o));
}

void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, BemassungsAnker& a) {
    const auto& o = cadjson::alsObjekt(v, pfad);
    // Members that name no case are ignored; exactly one case member must remain.
    const json::JSONValue* punkt = o.get("punkt");
    const json::JSONValue* wand = o.get("wandEndpunkt");
    const json::JSONValue* oeffnung = o.get("oeffnungMitte");
    const int anzahl = (punkt ? 1 : 0) + (wand ? 1 : 0) + (oeffnung ? 1 : 0);
    // The branches below count on exactly one: the last dereferences its pointer untested.
    if (anzahl != 1) {
        cadjson::fehler(CADJSONFehler::Kind::typFalsch, pfad, "Invalid number of keys found, expected one.");
    }
    if (punkt) {
        BemassungsAnker::Punkt p;
        cadjson::dekodiereObjekt(*punkt, p, punktAnkerTabelle(), pfad.kind("punkt"));
        a.fall = p;
    } else if (wand) {
        a.fall = cadjson::dekodiereNeu<BemassungsAnker::WandEndpunkt>(*wand, wandAnkerTabelle(),
                                                                      pfad.kind("wandEndpunkt"));
    } else {
        BemassungsAnker::OeffnungMitte m;
        cadjson::dekodiereObjekt(*oeffnung, m, oeffnungAnkerTabelle(), pfad.kind("oeffnungMitte"));
        a.fall = m;
    }
}

json::JSONValue kodiereJSON(const Bemassung& b, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(b, tabelle(), pfad);
}
Bemassung dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<Bemassung>) {
    Bemassung b;
    cadjson::dekodiereObjekt(v, b, tabelle(), pfad);
    // A list that is shorter than the points but not empty is kept as read.
    if (b.anker.empty() && !b.punkte.empty()) b.anker = festeAnker(b.punkte);
    return b;
}

} // namespace kelvo::cad
