// Dormers: field table, footprint, cross-section and volume.
#include "model/CADGaube.hpp"

#include "model/CADDach.hpp"
#include "model/CADListenZugriff.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

namespace {
const auto& tabelle() {
    using namespace cadjson;
    using G = CADGaube;
    static const auto t =
        std::make_tuple(pflicht("id", &G::id), pflicht("dachId", &G::dachId), pflicht("ebeneId", &G::ebeneId),
                        pflicht("name", &G::name), pflicht("typ", &G::typ), pflicht("uMitte", &G::uMitte),
                        pflicht("wMitte", &G::wMitte), pflicht("breite", &G::breite),
                        pflicht("tiefe", &G::tiefe), pflicht("hoehe", &G::hoehe));
    return t;
}

double sigma(const CADGaube& g) {
    return g.wMitte >= 0 ? 1 : -1;
}
} // namespace

bool CADGaube::operator==(const CADGaube& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADGaube& g, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(g, tabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADGaube& g) {
    cadjson::dekodiereObjekt(v, g, tabelle(), pfad);
}

double CADGaube::wVorne() const {
    return wMitte + sigma(*this) * tiefe / 2;
}

double CADGaube::wHinten() const {
    return wMitte - sigma(*this) * tiefe / 2;
}

double CADGaube::breiteAn(double s) const {
    if (typ == Typ::fledermausgaube && tiefe > 0) return breite * std::max(0.5, 1 - s / (2 * tiefe));
    return breite;
}

std::vector<CADPoint> CADGaube::grundriss(const CADDach& dach) const {
    const double hv = breite / 2, hh = breiteAn(tiefe) / 2;
    const CADPoint vr = CADDachKoordinaten::punkt(dach, uMitte + hv, wVorne()),
                   vl = CADDachKoordinaten::punkt(dach, uMitte - hv, wVorne());
    const CADPoint hl = CADDachKoordinaten::punkt(dach, uMitte - hh, wHinten()),
                   hr = CADDachKoordinaten::punkt(dach, uMitte + hh, wHinten());
    if (sigma(*this) > 0) return {vr, vl, hl, hr};
    return {vl, vr, hr, hl};
}

std::vector<std::pair<double, double>> CADGaube::querschnitt(double t) const {
    const double T = tiefe, H = hoehe;
    switch (typ) {
    case Typ::schleppgaube:
        return {{0, -300}, {0, H}, {T, H + t * T}, {T, -300}};
    case Typ::flachdachgaube:
        return {{0, -300}, {0, H}, {T, H}, {T, -300}};
    case Typ::giebelgaube:
    case Typ::fledermausgaube:
        break;
    }
    return {{0, -300}, {0, H}, {T / 2, H + t * T / 2}, {T, H}, {T, -300}};
}

double CADGaube::volumenKubikmeter(const CADDach& dach) const {
    const auto profil = querschnitt(CADDachKoordinaten::steigung(dach));
    double summe = 0;
    for (std::size_t i = 0; i < profil.size(); ++i) {
        const auto& [s0, z0] = profil[i];
        const auto& [s1, z1] = profil[(i + 1) % profil.size()];
        summe += s0 * z1 - s1 * z0;
    }
    const double A = std::abs(summe) / 2;
    const double W = typ == Typ::fledermausgaube ? (breite + breiteAn(tiefe)) / 2 : breite;
    return (W / 1000) * (A / 1e6);
}

std::vector<CADGaube> alleGauben(const CADDocument& dokument) {
    return listenzugriff::alle<CADGaube>(dokument.gauben);
}

std::optional<CADGaube> gaube(const CADDocument& dokument, const UUID& id) {
    for (CADGaube& g : alleGauben(dokument))
        if (g.id == id) return std::move(g);
    return std::nullopt;
}

} // namespace kelvo::cad
