#include "KelvoAssetKit/rendering/KelvoShowSVGPathParser.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo::assets::KelvoShowSVGPathParser {

namespace {

bool istTrenner(UChar32 c) {
    return c == ' ' || c == ',';
}
bool istBuchstabe(UChar32 c) {
    return u_isalpha(c);
}
bool istZiffer(UChar32 c) {
    return u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// The characters of the data with the read position; ill-formed bytes read as U+FFFD, which is no
// separator, letter or digit.
struct TokenQuelle {
    std::vector<UChar32> zeichen;
    size_t position = 0;

    explicit TokenQuelle(std::string_view daten) {
        zeichen.reserve(daten.size());
        int32_t i = 0;
        const auto laenge = static_cast<int32_t>(daten.size());
        while (i < laenge) {
            UChar32 c;
            U8_NEXT(daten.data(), i, laenge, c);
            zeichen.push_back(c < 0 ? 0xFFFD : c);
        }
    }

    bool amEnde() const { return position >= zeichen.size(); }
    UChar32 jetzt() const { return zeichen[position]; }

    void ueberspringeLeerraum() {
        while (!amEnde() && istTrenner(jetzt()))
            ++position;
    }

    std::optional<double> zahl() {
        ueberspringeLeerraum();
        std::string text;
        if (!amEnde() && jetzt() == '-') {
            text += '-';
            ++position;
        }
        bool punkt = false, exponent = false, fremd = false;
        while (!amEnde()) {
            const UChar32 c = jetzt();
            if (istZiffer(c)) {
                if (c < '0' || c > '9') fremd = true;
                text += static_cast<char>(c < 0x80 ? c : '?');
            } else if (c == '.' && !punkt && !exponent) {
                punkt = true;
                text += '.';
            } else if ((c == 'e' || c == 'E') && !exponent && position + 1 < zeichen.size()) {
                exponent = true;
                text += 'e';
                if (zeichen[position + 1] == '-') {
                    text += '-';
                    ++position;
                }
            } else {
                break;
            }
            ++position;
        }
        if (text.empty() || fremd) return std::nullopt;
        double wert = 0;
        const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
        // Out of range counts as unreadable: an infinite coordinate cannot be drawn.
        if (fehler != std::errc() || ende != text.data() + text.size() || !std::isfinite(wert))
            return std::nullopt;
        return wert;
    }
};

using Punkt = KelvoShowPunkt;

// Signed angle from a to b.
double winkel(Punkt a, Punkt b) {
    const double quadrate = (a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y);
    if (quadrate == 0) return 0;
    const double cosinus = (a.x * b.x + a.y * b.y) / std::sqrt(quadrate);
    const double w = std::acos(std::clamp(cosinus, -1.0, 1.0));
    return a.x * b.y < a.y * b.x ? -w : w;
}

void zeichneBogen(KelvoShowPath& pfad, Punkt von, Punkt zu, double rx, double ry, double drehung, bool gross,
                  bool vorwaerts) {
    if (rx == 0 || ry == 0 || (von.x == zu.x && von.y == zu.y)) {
        pfad.linie(zu);
        return;
    }
    rx = std::abs(rx);
    ry = std::abs(ry);
    const double phi = drehung * std::numbers::pi / 180;
    const double s = std::sin(phi), c = std::cos(phi);
    const double dx = (von.x - zu.x) / 2, dy = (von.y - zu.y) / 2;
    const double x1 = c * dx + s * dy;
    const double y1 = -s * dx + c * dy;
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double d = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    const double k =
        d == 0 ? 0
               : std::sqrt(std::max(0.0, (rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1) / d));
    const double sigma = gross != vorwaerts ? 1 : -1;
    const double cxs = sigma * k * rx * y1 / ry;
    const double cys = -sigma * k * ry * x1 / rx;
    const Punkt mitte{c * cxs - s * cys + (von.x + zu.x) / 2, s * cxs + c * cys + (von.y + zu.y) / 2};
    const Punkt u{(x1 - cxs) / rx, (y1 - cys) / ry};
    const Punkt v{(-x1 - cxs) / rx, (-y1 - cys) / ry};
    const double start = winkel({1, 0}, u);
    double lauf = winkel(u, v);
    if (!vorwaerts && lauf > 0) lauf -= 2 * std::numbers::pi;
    if (vorwaerts && lauf < 0) lauf += 2 * std::numbers::pi;
    pfad.bogen(mitte, (rx + ry) / 2, start, start + lauf, vorwaerts);
}

UChar32 gross(UChar32 c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

} // namespace

std::optional<KelvoShowPath> parse(std::string_view daten) {
    TokenQuelle quelle(daten);
    KelvoShowPath pfad;
    Punkt aktuell, start, kontrolle;
    bool kontrolleGueltig = false;
    bool hatPunkt = false; // whether the output path has a current point
    UChar32 vorher = 'M';

    // Lines and curves need a current point on the canvas; data that starts with one begins at the origin.
    const auto brauchtPunkt = [&] {
        if (!hatPunkt) {
            pfad.bewegen(aktuell);
            hatPunkt = true;
        }
    };

    // Finite numbers can still give an arc beyond the range of doubles (a tiny radius scaled up to a far
    // end point); such data is as unusable as an unreadable number.
    const auto fertig = [&]() -> std::optional<KelvoShowPath> {
        if (!pfad.endlich()) return std::nullopt;
        return pfad;
    };
    while (true) {
        quelle.ueberspringeLeerraum();
        if (quelle.amEnde()) return fertig();
        UChar32 befehl = quelle.jetzt();
        if (istBuchstabe(befehl)) {
            ++quelle.position;
        } else if (befehl == '-' || befehl == '.' || istZiffer(befehl)) {
            if (vorher == 'Z' || vorher == 'z') return fertig();
            befehl = vorher;
        } else {
            return fertig();
        }
        const UChar32 art = gross(befehl);
        const bool relativ = befehl != art;
        const Punkt basis = relativ ? aktuell : Punkt{};

        const auto zahlen = [&](int anzahl, double* werte) {
            for (int i = 0; i < anzahl; ++i) {
                const std::optional<double> z = quelle.zahl();
                if (!z) return false;
                werte[i] = *z;
            }
            return true;
        };
        double w[7];
        switch (art) {
        case 'M': {
            if (!zahlen(2, w)) return std::nullopt;
            aktuell = start = basis + Punkt{w[0], w[1]};
            pfad.bewegen(aktuell);
            hatPunkt = true;
            kontrolleGueltig = false;
            vorher = relativ ? 'l' : 'L';
            continue;
        }
        case 'L':
        case 'H':
        case 'V': {
            if (!zahlen(art == 'L' ? 2 : 1, w)) return std::nullopt;
            Punkt ziel = aktuell;
            if (art == 'L') ziel = basis + Punkt{w[0], w[1]};
            if (art == 'H') ziel.x = basis.x + w[0];
            if (art == 'V') ziel.y = basis.y + w[0];
            brauchtPunkt();
            pfad.linie(ziel);
            aktuell = ziel;
            kontrolleGueltig = false;
            break;
        }
        case 'C':
        case 'S': {
            const bool glatt = art == 'S';
            if (!zahlen(glatt ? 4 : 6, w)) return std::nullopt;
            Punkt k1, k2, ziel;
            if (glatt) {
                k1 = kontrolleGueltig ? aktuell * 2 - kontrolle : aktuell;
                k2 = basis + Punkt{w[0], w[1]};
                ziel = basis + Punkt{w[2], w[3]};
            } else {
                k1 = basis + Punkt{w[0], w[1]};
                k2 = basis + Punkt{w[2], w[3]};
                ziel = basis + Punkt{w[4], w[5]};
            }
            brauchtPunkt();
            pfad.kurve(k1, k2, ziel);
            aktuell = ziel;
            kontrolle = k2;
            kontrolleGueltig = true;
            break;
        }
        case 'Q':
        case 'T': {
            const bool glatt = art == 'T';
            if (!zahlen(glatt ? 2 : 4, w)) return std::nullopt;
            Punkt q, ziel;
            if (glatt) {
                q = kontrolleGueltig ? aktuell * 2 - kontrolle : aktuell;
                ziel = basis + Punkt{w[0], w[1]};
            } else {
                q = basis + Punkt{w[0], w[1]};
                ziel = basis + Punkt{w[2], w[3]};
            }
            brauchtPunkt();
            pfad.kurve(q, q, ziel);
            aktuell = ziel;
            kontrolle = q;
            kontrolleGueltig = true;
            break;
        }
        case 'A': {
            if (!zahlen(7, w)) return std::nullopt;
            const Punkt ziel = basis + Punkt{w[5], w[6]};
            brauchtPunkt();
            zeichneBogen(pfad, aktuell, ziel, w[0], w[1], w[2], w[3] != 0, w[4] != 0);
            aktuell = ziel;
            kontrolleGueltig = false;
            break;
        }
        case 'Z':
            if (hatPunkt) pfad.schliessen();
            aktuell = start;
            kontrolleGueltig = false;
            break;
        default:
            return std::nullopt;
        }
        vorher = befehl;
    }
}

} // namespace kelvo::assets::KelvoShowSVGPathParser
