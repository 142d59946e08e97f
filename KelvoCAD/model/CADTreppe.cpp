// Stair record: field table, rise and step rule, comfort warnings and the flight in plan.
#include "model/CADTreppe.hpp"

#include "model/CADDocument.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace {
std::int64_t liesSteigungen(const json::JSONValue& v, const JSONPfad& pfad) {
    return std::min(cadjson::Codec<std::int64_t>::dekodiere(v, pfad), CADTreppe::maxSteigungen);
}

const auto& tabelle() {
    using namespace cadjson;
    auto steigungen = pflicht("steigungen", &CADTreppe::steigungen);
    steigungen.leser = liesSteigungen;
    static const auto t = std::make_tuple(
        pflicht("id", &CADTreppe::id), pflicht("geschossId", &CADTreppe::geschossId),
        pflicht("ebeneId", &CADTreppe::ebeneId), pflicht("name", &CADTreppe::name),
        pflicht("antritt", &CADTreppe::antritt), pflicht("richtungGrad", &CADTreppe::richtungGrad),
        pflicht("laufbreite", &CADTreppe::laufbreite), steigungen, optional("hoeheMm", &CADTreppe::hoeheMm),
        optional("auftrittMm", &CADTreppe::auftrittMm));
    return t;
}

std::int64_t teiler(std::int64_t steigungen) {
    return steigungen < 2 ? 1 : steigungen;
}
} // namespace

const Geschoss* CADTreppe::oberesGeschoss(const CADDocument& in) const {
    const Geschoss* eigen = in.geschoss(geschossId);
    if (!eigen) return nullptr;
    const Geschoss* bester = nullptr;
    for (const auto& g : in.geschosse) {
        if (!(g.hoehenlage > eigen->hoehenlage + 1)) continue;
        if (!bester || g.hoehenlage < bester->hoehenlage) bester = &g;
    }
    return bester;
}

double CADTreppe::hoehe(const CADDocument& in) const {
    if (hoeheMm) return *hoeheMm;
    const Geschoss* eigen = in.geschoss(geschossId);
    if (!eigen) return 2800;
    if (const Geschoss* oben = oberesGeschoss(in)) return oben->hoehenlage - eigen->hoehenlage;
    return eigen->geschosshoehe;
}

double CADTreppe::steigung(const CADDocument& in) const {
    return hoehe(in) / static_cast<double>(teiler(steigungen));
}

double CADTreppe::auftritt(const CADDocument& in) const {
    if (auftrittMm) return *auftrittMm;
    const double t = schrittmassRegel - 2 * steigung(in);
    return t > 0 ? t : 0;
}

std::int64_t CADTreppe::auftritte() const {
    return steigungen < 2 ? 0 : steigungen - 1;
}

double CADTreppe::lauflaenge(const CADDocument& in) const {
    return static_cast<double>(auftritte()) * auftritt(in);
}

double CADTreppe::schrittmass(const CADDocument& in) const {
    return 2 * steigung(in) + auftritt(in);
}

double CADTreppe::oeffnungsflaecheQuadratmeter(const CADDocument& in) const {
    return laufbreite * lauflaenge(in) / 1'000'000;
}

double CADTreppe::kopfhoehe(const CADDocument& in) const {
    const Geschoss* eigen = in.geschoss(geschossId);
    return eigen ? eigen->geschosshoehe : 2800;
}

std::vector<CADTreppe::Din18065Warnung> CADTreppe::din18065Warnungen(const CADDocument& in) const {
    std::vector<Din18065Warnung> w;
    const double r = steigung(in), t = auftritt(in), h = kopfhoehe(in);
    if (r < 140 || r > 200) w.push_back({Din18065Warnung::Art::steigung, r});
    if (t < 230 || t > 370) w.push_back({Din18065Warnung::Art::auftritt, t});
    if (h < 2000) w.push_back({Din18065Warnung::Art::kopfhoehe, h});
    return w;
}

double CADTreppe::schnittLaufposition(const CADDocument& in) const {
    const double r = steigung(in);
    if (!(r > 0)) return 0;
    return std::min(lauflaenge(in), 1000 / r * auftritt(in));
}

CADPoint CADTreppe::punkt(double lauf, double quer) const {
    const double a = richtungGrad * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    return {antritt.x + lauf * c - quer * s, antritt.y + lauf * s + quer * c};
}

CADPoint CADTreppe::lauflinienPunkt(double s) const {
    return punkt(s, 0);
}

std::vector<CADPoint> CADTreppe::laufUmriss(const CADDocument& in) const {
    const double l = lauflaenge(in), b = laufbreite / 2;
    return {punkt(0, -b), punkt(l, -b), punkt(l, b), punkt(0, b)};
}

std::vector<std::pair<CADPoint, CADPoint>> CADTreppe::stufenKanten(const CADDocument& in) const {
    const std::int64_t m = std::min(teiler(steigungen), maxSteigungen);
    const double t = auftritt(in), b = laufbreite / 2;
    std::vector<std::pair<CADPoint, CADPoint>> linien;
    linien.reserve(static_cast<std::size_t>(m));
    for (std::int64_t i = 0; i < m; ++i) {
        const double lauf = static_cast<double>(i) * t;
        linien.emplace_back(punkt(lauf, -b), punkt(lauf, b));
    }
    return linien;
}

std::optional<std::int64_t> CADTreppe::vorschlagSteigungen(double hoeheMm) {
    const double q = std::round(hoeheMm / wunschSteigung); // halves away from zero
    if (!std::isfinite(q) || q < -9223372036854775808.0 || q >= 9223372036854775808.0) return std::nullopt;
    return std::max<std::int64_t>(2, static_cast<std::int64_t>(q));
}

bool CADTreppe::operator==(const CADTreppe& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADTreppe& t, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(t, tabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADTreppe& t) {
    cadjson::dekodiereObjekt(v, t, tabelle(), pfad);
}

} // namespace kelvo::cad
