#include "KelvoAssetKit/rendering/KelvoShowPath.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::assets {

namespace {

constexpr double kPi = std::numbers::pi;
// Control distance of a quarter circle drawn as one cubic curve.
constexpr double kViertelKreis = 0.5522847498307936;

struct Huelle {
    bool gesetzt = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    void nimm(KelvoShowPunkt p) {
        if (!gesetzt) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            gesetzt = true;
            return;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
};

double kubisch(double a, double b, double c, double d, double t) {
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// The parameters in (0, 1) where one coordinate of the cubic has a zero derivative.
void kurvenExtreme(double a, double b, double c, double d, std::vector<double>& t) {
    // Derivative / 3: (b - a)(1-t)^2 + 2 (c - b)(1-t) t + (d - c) t^2, as q t^2 + l t + k.
    const double k = b - a;
    const double l = 2 * (c - b - k);
    const double q = (d - c) - 2 * (c - b) + k;
    const auto nimm = [&](double wert) {
        if (wert > 0 && wert < 1) t.push_back(wert);
    };
    if (std::abs(q) < 1e-12) {
        if (std::abs(l) > 1e-12) nimm(-k / l);
        return;
    }
    const double diskriminante = l * l - 4 * q * k;
    if (diskriminante < 0) return;
    const double wurzel = std::sqrt(diskriminante);
    nimm((-l + wurzel) / (2 * q));
    nimm((-l - wurzel) / (2 * q));
}

// The end angle reached from `start`, as the canvas runs an arc: at most one turn past the start in the
// direction of travel (several turns cover no more than one).
double bogenEnde(double start, double ende, bool steigend) {
    const double zweiPi = 2 * kPi;
    double d = ende - start;
    if (steigend && d < 0) d += zweiPi * std::ceil(-d / zweiPi);
    if (!steigend && d > 0) d -= zweiPi * std::ceil(d / zweiPi);
    d = std::clamp(d, -zweiPi, zweiPi);
    return start + d;
}

KelvoShowPunkt aufKreis(KelvoShowPunkt mitte, double r, double winkel) {
    return {mitte.x + r * std::cos(winkel), mitte.y + r * std::sin(winkel)};
}

} // namespace

void KelvoShowPath::kurve(KelvoShowPunkt k1, KelvoShowPunkt k2, KelvoShowPunkt p) {
    Segment& s = neu(Art::kurve);
    s.kontrolle1 = k1;
    s.kontrolle2 = k2;
    s.punkt = p;
}

void KelvoShowPath::bogen(KelvoShowPunkt mitte, double radius, double start, double ende, bool steigend) {
    Segment& s = neu(Art::bogen);
    s.mitte = mitte;
    s.radius = radius;
    s.startWinkel = start;
    s.endWinkel = ende;
    s.steigend = steigend;
}

std::optional<KelvoShowRechteck> KelvoShowPath::grenzen() const {
    Huelle h;
    std::optional<KelvoShowPunkt> aktuell;
    KelvoShowPunkt start;
    std::vector<double> t;
    for (const Segment& s : segmente) {
        switch (s.art) {
        case Art::bewegen:
            h.nimm(s.punkt);
            aktuell = start = s.punkt;
            break;
        case Art::linie:
            if (aktuell) h.nimm(*aktuell);
            h.nimm(s.punkt);
            aktuell = s.punkt;
            break;
        case Art::kurve: {
            const KelvoShowPunkt a = aktuell.value_or(s.punkt);
            h.nimm(a);
            h.nimm(s.punkt);
            t.clear();
            kurvenExtreme(a.x, s.kontrolle1.x, s.kontrolle2.x, s.punkt.x, t);
            kurvenExtreme(a.y, s.kontrolle1.y, s.kontrolle2.y, s.punkt.y, t);
            for (double w : t)
                h.nimm({kubisch(a.x, s.kontrolle1.x, s.kontrolle2.x, s.punkt.x, w),
                        kubisch(a.y, s.kontrolle1.y, s.kontrolle2.y, s.punkt.y, w)});
            aktuell = s.punkt;
            break;
        }
        case Art::bogen: {
            const double r = std::abs(s.radius);
            const double ende = bogenEnde(s.startWinkel, s.endWinkel, s.steigend);
            const KelvoShowPunkt anfang = aufKreis(s.mitte, r, s.startWinkel);
            if (aktuell)
                h.nimm(*aktuell);
            else
                start = anfang;
            h.nimm(anfang);
            h.nimm(aufKreis(s.mitte, r, ende));
            const double lo = std::min(s.startWinkel, ende), hi = std::max(s.startWinkel, ende);
            // The quarter points the arc passes (at most nine: the sweep is at most one turn).
            double k = std::ceil(lo / (kPi / 2));
            for (int n = 0; n < 9 && k * (kPi / 2) <= hi; ++n, ++k)
                h.nimm(aufKreis(s.mitte, r, k * (kPi / 2)));
            aktuell = aufKreis(s.mitte, r, ende);
            break;
        }
        case Art::schliessen:
            if (aktuell) aktuell = start;
            break;
        }
    }
    if (!h.gesetzt) return std::nullopt;
    return KelvoShowRechteck{h.minX, h.minY, h.maxX - h.minX, h.maxY - h.minY};
}

KelvoShowPath KelvoShowPath::verschoben(KelvoShowPunkt d) const {
    KelvoShowPath kopie = *this;
    if (d.x == 0 && d.y == 0) return kopie;
    for (Segment& s : kopie.segmente) {
        s.punkt = s.punkt + d;
        s.kontrolle1 = s.kontrolle1 + d;
        s.kontrolle2 = s.kontrolle2 + d;
        s.mitte = s.mitte + d;
    }
    return kopie;
}

bool KelvoShowPath::endlich() const {
    const auto ok = [](KelvoShowPunkt p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    for (const Segment& s : segmente) {
        if (!ok(s.punkt) || !ok(s.kontrolle1) || !ok(s.kontrolle2) || !ok(s.mitte) ||
            !std::isfinite(s.radius) || !std::isfinite(s.startWinkel) || !std::isfinite(s.endWinkel))
            return false;
    }
    return true;
}

KelvoShowPath KelvoShowPath::rechteck(const KelvoShowRechteck& r) {
    return polygon({{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}});
}

KelvoShowPath KelvoShowPath::abgerundet(const KelvoShowRechteck& r, double radius) {
    const double k = std::min({radius, r.breite / 2, r.hoehe / 2});
    if (!(k > 0)) return rechteck(r);
    KelvoShowPath p;
    p.bewegen({r.minX() + k, r.minY()});
    p.linie({r.maxX() - k, r.minY()});
    p.bogen({r.maxX() - k, r.minY() + k}, k, -kPi / 2, 0, true);
    p.linie({r.maxX(), r.maxY() - k});
    p.bogen({r.maxX() - k, r.maxY() - k}, k, 0, kPi / 2, true);
    p.linie({r.minX() + k, r.maxY()});
    p.bogen({r.minX() + k, r.maxY() - k}, k, kPi / 2, kPi, true);
    p.linie({r.minX(), r.minY() + k});
    p.bogen({r.minX() + k, r.minY() + k}, k, kPi, 1.5 * kPi, true);
    p.schliessen();
    return p;
}

KelvoShowPath KelvoShowPath::oval(const KelvoShowRechteck& r) {
    const double cx = r.midX(), cy = r.midY();
    const double rx = r.breite / 2, ry = r.hoehe / 2;
    const double kx = rx * kViertelKreis, ky = ry * kViertelKreis;
    KelvoShowPath p;
    p.bewegen({cx + rx, cy});
    p.kurve({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
    p.kurve({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
    p.kurve({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
    p.kurve({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
    p.schliessen();
    return p;
}

KelvoShowPath KelvoShowPath::kreis(KelvoShowPunkt mitte, double radius) {
    return oval({mitte.x - radius, mitte.y - radius, 2 * radius, 2 * radius});
}

KelvoShowPath KelvoShowPath::polygon(const std::vector<KelvoShowPunkt>& punkte, bool schliessen) {
    KelvoShowPath p;
    if (punkte.empty()) return p;
    p.bewegen(punkte.front());
    for (size_t i = 1; i < punkte.size(); ++i)
        p.linie(punkte[i]);
    if (schliessen) p.schliessen();
    return p;
}

} // namespace kelvo::assets
