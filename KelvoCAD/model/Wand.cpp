// Wall record: field table, plan outline and measures, and the layer boundaries of its type.
#include "model/Wand.hpp"

#include "model/CADDocument.hpp"
#include "model/CADVorlagenWerte.hpp"

#include <algorithm>
#include <cmath>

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

// Area (and, times dicke, volume) that the hosted openings take from the side face.
double abzugFlaeche(const Wand& w, std::span<const Oeffnung> abzug) {
    const double laenge = w.achsenlaenge();
    double summe = 0;
    for (const auto& o : abzug) {
        if (!o.wandId || *o.wandId != w.id) continue;
        summe += std::min(w.hoehe, o.hoehe) * std::min(laenge, o.breite);
    }
    return summe;
}
} // namespace

std::vector<CADPoint> Wand::grundrissUmriss() const {
    const CADPoint a = achseStart, b = achseEnde;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    if (!(l2 > 0)) return {};
    const double l = std::sqrt(l2);
    const CADPoint n{-dy / l, dx / l};
    double f = 0, h = 0;
    switch (ausrichtung) {
    case WandAusrichtung::links:
        f = dicke;
        break;
    case WandAusrichtung::mittig:
        f = dicke / 2;
        h = dicke / 2;
        break;
    case WandAusrichtung::rechts:
        h = dicke;
        break;
    }
    return {{a.x + f * n.x, a.y + f * n.y},
            {b.x + f * n.x, b.y + f * n.y},
            {b.x - h * n.x, b.y - h * n.y},
            {a.x - h * n.x, a.y - h * n.y}};
}

double Wand::achsenlaenge() const {
    return std::hypot(achseEnde.x - achseStart.x, achseEnde.y - achseStart.y);
}

CADPoint Wand::achsenPunkt(double abstand) const {
    const double l = achsenlaenge();
    if (!(l > 0)) return achseStart;
    return {achseStart.x + (achseEnde.x - achseStart.x) * abstand / l,
            achseStart.y + (achseEnde.y - achseStart.y) * abstand / l};
}

double Wand::grundflaeche() const {
    const auto p = grundrissUmriss();
    if (p.size() < 3) return 0;
    double s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return std::abs(s / 2);
}

double Wand::seitenflaecheOhneAbzug() const {
    return achsenlaenge() * hoehe;
}

double Wand::seitenflaeche(std::span<const Oeffnung> abzug) const {
    const double r = achsenlaenge() * hoehe - abzugFlaeche(*this, abzug);
    return r > 0 ? r : 0;
}

double Wand::volumen(std::span<const Oeffnung> abzug) const {
    const double r = grundflaeche() * hoehe - abzugFlaeche(*this, abzug) * dicke;
    return r > 0 ? r : 0;
}

const CADWandTyp* Wand::typ(const CADDocument& in) const {
    if (!wandtypId) return nullptr;
    return in.wandtyp(*wandtypId);
}

std::vector<std::pair<CADPoint, CADPoint>> Wand::schichtGrenzen(const CADDocument& in) const {
    const CADWandTyp* t = typ(in);
    if (!t || t->schichten.size() < 2) return {};
    const auto u = grundrissUmriss();
    if (u.size() != 4 || !(dicke > 0)) return {};
    const double gesamt = t->gesamtdickeMm();
    // Without a positive layer the proportions are undefined: no lines.
    if (!(gesamt > 0)) return {};
    std::vector<std::pair<CADPoint, CADPoint>> linien;
    double summe = 0;
    for (std::size_t i = 0; i + 1 < t->schichten.size(); ++i) {
        summe += t->schichten[i].dickeMm;
        const double f = std::clamp(summe / gesamt, 0.0, 1.0);
        linien.push_back({{u[0].x + (u[3].x - u[0].x) * f, u[0].y + (u[3].y - u[0].y) * f},
                          {u[1].x + (u[2].x - u[1].x) * f, u[1].y + (u[2].y - u[1].y) * f}});
    }
    return linien;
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
