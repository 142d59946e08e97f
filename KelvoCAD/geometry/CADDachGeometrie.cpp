// Rectangle roof geometry: surface heights and elements, outlines, ridge and hip lines, inner outlines.
#include "model/CADDach.hpp"

#include "basis/CADDachVektor.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

using namespace dachvektor;

double CADDach::flaechenHoehe(double u, double w) const {
    const auto [l, b, r] = wirksam();
    const double t = steigung();
    switch (form) {
    case Form::satteldach:
    case Form::walmdach:
        return traufhoeheMm + t * (b / 2 - std::abs(w));
    case Form::pultdach:
        return traufhoeheMm + t * (b / 2 + w);
    case Form::krueppelwalm:
        return traufhoeheMm + t * krueppelMinDistanz(u, w);
    }
    return traufhoeheMm;
}

std::optional<CADPoint3D> CADDach::oberflaechenPunkt(double u, double w) const {
    if (polygonUmriss) return std::nullopt;
    const double t = steigung();
    const double H = traufhoeheMm;
    if (form == Form::krueppelwalm) {
        const double d = krueppelMinDistanz(u, w);
        if (d < -ueberstandMm - 0.000001) return std::nullopt;
        const CADPoint p = punkt(u, w);
        return CADPoint3D{p.x, p.y, H + t * d};
    }
    const auto [l, b, r] = wirksam();
    if (std::abs(u) > l / 2 + ueberstandMm + 0.000001 || std::abs(w) > b / 2 + ueberstandMm + 0.000001)
        return std::nullopt;
    double z = flaechenHoehe(u, w);
    if (form == Form::walmdach) {
        const double hf = std::max(l - b, 0.0) / 2;
        const double L2 = l / 2 + ueberstandMm;
        const double zF = H + t * b / 2;
        const double zA = H - t * ueberstandMm;
        if (L2 <= hf) return std::nullopt;
        if (u > hf) z = std::min(z, zA + (L2 - u) * (zF - zA) / (L2 - hf));
        if (u < -hf) z = std::min(z, zA + (L2 + u) * (zF - zA) / (L2 - hf));
    }
    const CADPoint p = punkt(u, w);
    return CADPoint3D{p.x, p.y, z};
}

std::optional<CADDach::FlaechenElement> CADDach::flaechenElement(double u, double w) const {
    const auto p0 = oberflaechenPunkt(u, w);
    const auto pu = oberflaechenPunkt(u + 25, w);
    const auto pw = oberflaechenPunkt(u, w + 25);
    if (!p0 || !pu || !pw) return std::nullopt;
    CADPoint3D tU = vMinus(*pu, *p0);
    CADPoint3D tW = vMinus(*pw, *p0);
    const double lu = vLaenge(tU), lw = vLaenge(tW);
    if (lu <= 1e-9 || lw <= 1e-9) return std::nullopt;
    tU = vMal(tU, 1 / lu);
    tW = vMal(tW, 1 / lw);
    CADPoint3D n = vKreuz(tU, tW);
    const double ln = vLaenge(n);
    if (ln <= 1e-9) return std::nullopt;
    n = vMal(n, 1 / ln);
    if (n.z < 0) n = vMal(n, -1);
    return FlaechenElement{*p0, tU, tW, n};
}

namespace {
std::vector<CADPoint> rechteck(const CADDach& d, double hl, double hb) {
    return {d.punkt(-hl, -hb), d.punkt(hl, -hb), d.punkt(hl, hb), d.punkt(-hl, hb)};
}
} // namespace

std::vector<CADPoint> CADDach::grundriss() const {
    if (polygonUmriss && polygonKanten()) return *polygonUmriss;
    if (form == Form::krueppelwalm) return krueppelAchteck(0);
    const auto [l, b, r] = wirksam();
    return rechteck(*this, l / 2, b / 2);
}

std::vector<CADPoint> CADDach::umrissMitUeberstand() const {
    if (polygonUmriss) return grundriss();
    if (form == Form::krueppelwalm) return krueppelAchteck(ueberstandMm);
    const auto [l, b, r] = wirksam();
    return rechteck(*this, l / 2 + ueberstandMm, b / 2 + ueberstandMm);
}

std::vector<CADDach::Strecke> CADDach::firstUndGrate() const {
    if (polygonUmriss) return polygonFirstUndGrate();
    if (form == Form::krueppelwalm) return krueppelFirstUndGrate();
    const auto [l, b, r] = wirksam();
    const auto linie = [this](double u0, double w0, double u1, double w1) {
        return Strecke{punkt(u0, w0), punkt(u1, w1)};
    };
    switch (form) {
    case Form::satteldach:
        return {linie(-l / 2, 0, l / 2, 0)};
    case Form::pultdach:
        return {linie(-l / 2, b / 2, l / 2, b / 2)};
    default: {
        const double hf = std::max(l - b, 0.0) / 2;
        return {linie(-hf, 0, hf, 0), linie(-l / 2, -b / 2, -hf, 0), linie(-l / 2, b / 2, -hf, 0),
                linie(l / 2, -b / 2, hf, 0), linie(l / 2, b / 2, hf, 0)};
    }
    }
}

double CADDach::firsthoehe() const {
    const double b = wirksam().b;
    return form == Form::pultdach ? traufhoeheMm + steigung() * b : traufhoeheMm + steigung() * b / 2;
}

double CADDach::abstandBeiHoehe(double hoehe) const {
    const double d = (hoehe - traufhoeheMm) / steigung();
    return d > 0 ? d : 0;
}

std::vector<CADPoint> CADDach::innenRechteck(double abstandVonTraufe) const {
    if (polygonUmriss) {
        if (!polygonKanten() || abstandVonTraufe <= 0) return *polygonUmriss;
        const auto vereint = vereinige(polygonInnenStuecke(abstandVonTraufe));
        return vereint.empty() ? std::vector<CADPoint>{} : vereint.front();
    }
    const auto [l, b, r] = wirksam();
    const double a = std::max(abstandVonTraufe, 0.0);
    double u0 = -l / 2, u1 = l / 2, w0 = a - b / 2, w1 = b / 2 - a;
    switch (form) {
    case Form::satteldach:
        break;
    case Form::pultdach:
        w1 = b / 2;
        break;
    case Form::walmdach:
    case Form::krueppelwalm:
        u0 = a - l / 2;
        u1 = l / 2 - a;
        break;
    }
    if (form == Form::krueppelwalm) {
        if (l - 2 * a <= 1e-9 || b - 2 * a <= 1e-9) return {};
    } else if (u1 - u0 <= 1e-9 || w1 - w0 <= 1e-9) {
        return {};
    }
    std::vector<CADPoint> rechteckPunkte{punkt(u0, w0), punkt(u1, w0), punkt(u1, w1), punkt(u0, w1)};
    if (form != Form::krueppelwalm) return rechteckPunkte;

    // Corner cuts: the half-planes of the four corner faces at distance a.
    const double rad = r * std::numbers::pi / 180;
    const CADPoint U{std::cos(rad), std::sin(rad)}, V{-std::sin(rad), std::cos(rad)};
    const double hl = l / 2, hb = std::min(laenge, breite) / 2;
    const double q = 2 - std::sqrt(2.0);
    const double e = std::min(hb * q, std::max(krueppelEinzugMm.value_or(0), 0.0));
    std::vector<CADPoint> poly = std::move(rechteckPunkte);
    for (const auto& [sx, sy] : {std::pair{1, 1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{-1, -1}}) {
        const CADPoint n = vPlus(vMal(U, sx), vMal(V, sy));
        const double grenze = vSkalar(n, mitte) + hl + hb - e - a * std::sqrt(2.0);
        std::vector<CADPoint> neu;
        CADPoint vor = poly.back();
        double dv = vSkalar(n, vor) - grenze;
        for (const CADPoint& p : poly) {
            const double dc = vSkalar(n, p) - grenze;
            if ((dv <= 1e-9) != (dc <= 1e-9)) neu.push_back(vPlus(vor, vMal(vMinus(p, vor), dv / (dv - dc))));
            if (dc <= 1e-9) neu.push_back(p);
            vor = p;
            dv = dc;
        }
        if (neu.size() < 3) return {};
        poly = std::move(neu);
    }
    return poly;
}

} // namespace kelvo::cad
