#include "KelvoUI/text/TextOnPathLayout.hpp"

#include <cmath>

namespace kelvo::ui::TextOnPathLayout {

namespace {

constexpr int kurvenSchritte = 20;

} // namespace

std::vector<TextOnPathSegment> pathSegments(const std::vector<PfadElement>& pfad) {
    std::vector<PfadPunkt> p;
    const auto letzter = [&p] { return p.empty() ? PfadPunkt{0, 0} : p.back(); };
    for (const PfadElement& e : pfad) {
        switch (e.art) {
        case PfadElement::Art::moveTo:
        case PfadElement::Art::lineTo:
            if (e.punkte.size() >= 1) p.push_back(e.punkte[0]);
            break;
        case PfadElement::Art::quadTo: {
            if (e.punkte.size() < 2) break;
            const PfadPunkt p0 = letzter(), c = e.punkte[0], z = e.punkte[1];
            for (int j = 1; j <= kurvenSchritte; ++j) {
                const double t = static_cast<double>(j) / kurvenSchritte, u = 1 - t;
                p.push_back({u * u * p0.x + 2 * u * t * c.x + t * t * z.x,
                             u * u * p0.y + 2 * u * t * c.y + t * t * z.y});
            }
            break;
        }
        case PfadElement::Art::curveTo: {
            if (e.punkte.size() < 3) break;
            const PfadPunkt p0 = letzter(), c1 = e.punkte[0], c2 = e.punkte[1], z = e.punkte[2];
            for (int j = 1; j <= kurvenSchritte; ++j) {
                const double t = static_cast<double>(j) / kurvenSchritte, u = 1 - t;
                const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                p.push_back(
                    {a * p0.x + b * c1.x + c * c2.x + d * z.x, a * p0.y + b * c1.y + c * c2.y + d * z.y});
            }
            break;
        }
        case PfadElement::Art::close:
            if (!p.empty() && !(p.back() == p.front())) p.push_back(p.front());
            break;
        }
    }
    std::vector<TextOnPathSegment> segmente;
    if (p.size() < 2) return segmente;
    segmente.reserve(p.size() - 1);
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const double dx = p[i + 1].x - p[i].x, dy = p[i + 1].y - p[i].y;
        segmente.push_back({p[i], p[i + 1], std::hypot(dx, dy), std::atan2(dy, dx)});
    }
    return segmente;
}

std::pair<PfadPunkt, double> pointAndAngle(double d, const std::vector<TextOnPathSegment>& segmente) {
    if (segmente.empty()) return {PfadPunkt{0, 0}, 0};
    for (const TextOnPathSegment& s : segmente) {
        if (s.length >= d) {
            const double t = s.length > 0 ? d / s.length : 0;
            return {{s.start.x + t * (s.end.x - s.start.x), s.start.y + t * (s.end.y - s.start.y)}, s.angle};
        }
        d -= s.length;
    }
    return {segmente.back().end, segmente.back().angle};
}

std::vector<TextOnPathGlyph> glyphs(const std::vector<std::string>& zeichen,
                                    const std::vector<double>& breiten, const std::vector<PfadElement>& pfad,
                                    const TextOnPathOptions& optionen) {
    std::vector<TextOnPathGlyph> ergebnis;
    const auto segmente = pathSegments(pfad);
    double laenge = 0;
    for (const auto& s : segmente)
        laenge += s.length;
    if (!(laenge > 0) || zeichen.empty()) return ergebnis;

    double summe = 0;
    for (std::size_t i = 0; i < zeichen.size() && i < breiten.size(); ++i)
        summe += breiten[i];
    const double s = optionen.startOffset;
    double d = s * laenge;
    if (optionen.alignment != TextOnPathAlignment::start) {
        double raum = (1 - s) * laenge - summe;
        if (optionen.alignment == TextOnPathAlignment::center) raum /= 2;
        if (raum >= 0) d += raum;
    }
    for (std::size_t i = 0; i < zeichen.size() && i < breiten.size(); ++i) {
        if (!(d <= laenge)) break;
        const auto [punkt, winkel] = pointAndAngle(d, segmente);
        // Above is to the left of the direction of travel, which with y down is (sin θ, −cos θ).
        PfadPunkt versatz{0, 0};
        if (optionen.side == TextOnPathSide::above)
            versatz = {seitenAbstand * std::sin(winkel), -seitenAbstand * std::cos(winkel)};
        else if (optionen.side == TextOnPathSide::below)
            versatz = {-seitenAbstand * std::sin(winkel), seitenAbstand * std::cos(winkel)};
        ergebnis.push_back({zeichen[i], punkt, winkel, versatz});
        d += breiten[i];
    }
    return ergebnis;
}

} // namespace kelvo::ui::TextOnPathLayout
