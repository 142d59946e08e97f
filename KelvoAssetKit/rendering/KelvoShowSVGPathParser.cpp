/*
 * Reads SVG path data into a path with absolute coordinates. The data is first split into
 * user-visible characters; parse then takes one command at a time, draws its numbers from the same
 * source and appends the segment. Between commands it carries the current point, the start of the
 * subpath and the last control point, on which relative, closing and smooth commands depend. An
 * unreadable number or an unknown letter discards everything, whereas any other unexpected
 * character ends the data and keeps what came before.
 */
#include "KelvoAssetKit/rendering/KelvoShowSVGPathParser.hpp"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo::assets::KelvoShowSVGPathParser {

namespace {

// One user-visible character of the data (an extended grapheme cluster): its first code point, and
// whether that is all of it. A character of several code points equals no ASCII character, is a letter
// or numeric by its first code point, and makes no number.
struct Zeichen {
    UChar32 erster = 0;
    bool einzeln = true;
};

bool ist(Zeichen z, UChar32 c) {
    return z.einzeln && z.erster == c;
}
bool istTrenner(Zeichen z) {
    return ist(z, ' ') || ist(z, ',');
}
// Covers letters of all scripts. One that is no command therefore reaches the default case of
// parse and rejects the data, instead of merely ending it.
bool istBuchstabe(Zeichen z) {
    return u_isalpha(z.erster);
}
// Covers more than 0 to 9, for instance superscripts and fractions. The function zahl takes these
// in as part of a number and then refuses the number.
bool istZiffer(Zeichen z) {
    return u_getIntPropertyValue(z.erster, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// The characters of the data with the read position; ill-formed bytes read as U+FFFD, which is no
// separator, letter or digit.
struct TokenQuelle {
    std::vector<Zeichen> zeichen;
    size_t position = 0;

    explicit TokenQuelle(std::string_view daten) {
        // The text is kept twice: as UTF-16 for the break iterator, and as code points for the
        // case that the iterator cannot be opened.
        std::u16string text;
        text.reserve(daten.size());
        std::vector<UChar32> punkte;
        punkte.reserve(daten.size());
        int32_t i = 0;
        const auto laenge = static_cast<int32_t>(daten.size());
        while (i < laenge) {
            UChar32 c;
            U8_NEXT(daten.data(), i, laenge, c);
            if (c < 0) c = 0xFFFD;
            punkte.push_back(c);
            if (U_IS_BMP(c)) {
                text.push_back(static_cast<char16_t>(c));
            } else {
                text.push_back(static_cast<char16_t>(U16_LEAD(c)));
                text.push_back(static_cast<char16_t>(U16_TRAIL(c)));
            }
        }
        zeichen.reserve(punkte.size());
        UErrorCode status = U_ZERO_ERROR;
        // The iterator refers to the buffer of text without copying it, so text must stay
        // unchanged until ubrk_close.
        UBreakIterator* grenzen = ubrk_open(UBRK_CHARACTER, "", reinterpret_cast<const UChar*>(text.data()),
                                            static_cast<int32_t>(text.size()), &status);
        if (U_FAILURE(status)) {
            // Without the break rules every code point is a character of its own.
            for (const UChar32 c : punkte)
                zeichen.push_back({c, true});
            return;
        }
        for (int32_t von = ubrk_first(grenzen), bis = ubrk_next(grenzen); bis != UBRK_DONE;
             von = bis, bis = ubrk_next(grenzen)) {
            UChar32 c;
            int32_t j = von;
            U16_NEXT(text.data(), j, bis, c);
            // U16_NEXT has moved j past the first code point, so j meets bis only if the character
            // has no more of them. An "e" followed by a combining accent gives j = 1 and bis = 2,
            // hence not single; a lone surrogate pair moves j by 2 and is single.
            zeichen.push_back({c, j == bis});
        }
        ubrk_close(grenzen);
    }

    bool amEnde() const { return position >= zeichen.size(); }
    // Must not be called at the end, as the index is not checked.
    Zeichen jetzt() const { return zeichen[position]; }

    void ueberspringeLeerraum() {
        while (!amEnde() && istTrenner(jetzt()))
            ++position;
    }

    // Collects the longest run that can form a number and converts it in one go. It stops before
    // the first character that does not fit: "10-5" reads as 10 and -5, "1.5.5" as 1.5 and .5.
    // After a failure the position is not put back, which is fine because parse then gives up.
    std::optional<double> zahl() {
        ueberspringeLeerraum();
        std::string text;
        if (!amEnde() && ist(jetzt(), '-')) {
            text += '-';
            ++position;
        }
        bool punkt = false, exponent = false, fremd = false;
        while (!amEnde()) {
            const Zeichen z = jetzt();
            const UChar32 c = z.erster;
            if (istZiffer(z)) {
                if (!z.einzeln || c < '0' || c > '9') fremd = true;
                // The question mark only fills the place of a non-ASCII digit; fremd is already
                // set, so the text is never converted.
                text += static_cast<char>(c < 0x80 ? c : '?');
            } else if (ist(z, '.') && !punkt && !exponent) {
                punkt = true;
                text += '.';
            } else if ((ist(z, 'e') || ist(z, 'E')) && !exponent && position + 1 < zeichen.size()) {
                exponent = true;
                text += 'e';
                // Steps onto the minus sign here, and the shared increment below steps past it.
                // Without this the sign would end the number, since a minus is otherwise taken
                // only at the start.
                if (ist(zeichen[position + 1], '-')) {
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
        // Catches text that is a number only in part, such as "-", "." or "1e-". A value out of
        // range still reports the end of its text, so it passes here and is handled next.
        if (ende != text.data() + text.size()) return std::nullopt;
        if (fehler == std::errc::result_out_of_range) {
            // Too small for a double reads as the nearest one, as the C library converts it (zero or a
            // subnormal); too large stays unreadable: an infinite coordinate cannot be drawn.
            static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
            // The fixed C locale keeps the point as decimal sign whatever locale the process uses.
            // 1e-400 becomes 0 here; 1e400 becomes infinite and is refused below.
            wert = strtod_l(text.c_str(), nullptr, c);
        } else if (fehler != std::errc()) {
            return std::nullopt;
        }
        if (!std::isfinite(wert)) return std::nullopt;
        return wert;
    }
};

using Punkt = KelvoShowPunkt;

// Signed angle from a to b.
double winkel(Punkt a, Punkt b) {
    const double quadrate = (a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y);
    // A vector without length has no direction; 0 avoids the division by zero.
    if (quadrate == 0) return 0;
    const double cosinus = (a.x * b.x + a.y * b.y) / std::sqrt(quadrate);
    // Rounding can push the cosine slightly past 1, where acos would give NaN.
    const double w = std::acos(std::clamp(cosinus, -1.0, 1.0));
    // The sign of the cross product gives the direction. From (1, 0) to (0, 1) the result is +π/2,
    // and exactly opposite vectors give +π.
    return a.x * b.y < a.y * b.x ? -w : w;
}

// Converts an arc given by its end points into centre and angles. Half the chord is rotated into
// the axes of the ellipse, the centre is found there and then rotated back. From (0, 0) to (10, 0)
// with both radii 5, x1 is -5, k is 0 and the centre is (5, 0); the arc starts at π and runs to 2π
// forwards or to 0 backwards.
void zeichneBogen(KelvoShowPath& pfad, Punkt von, Punkt zu, double rx, double ry, double drehung, bool gross,
                  bool vorwaerts) {
    // Without a radius or a chord there is no arc to compute, and the divisions below would fail.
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
    // Above 1 the radii are too small to span the chord, so both grow by the same factor until
    // they just do. A chord of 20 with radii of 5 gives lambda 4 and radii of 10.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double d = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After that scaling the numerator should be 0 but may come out slightly negative, and its
    // root would be NaN; hence the lower limit.
    const double k =
        d == 0 ? 0
               : std::sqrt(std::max(0.0, (rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1) / d));
    // Two centres fit the chord, one on each side; the two flags together choose between them.
    const double sigma = gross != vorwaerts ? 1 : -1;
    const double cxs = sigma * k * rx * y1 / ry;
    const double cys = -sigma * k * ry * x1 / rx;
    const Punkt mitte{c * cxs - s * cys + (von.x + zu.x) / 2, s * cxs + c * cys + (von.y + zu.y) / 2};
    // Directions from the centre to the start and the end, scaled so that the ellipse becomes a
    // unit circle.
    const Punkt u{(x1 - cxs) / rx, (y1 - cys) / ry};
    const Punkt v{(-x1 - cxs) / rx, (-y1 - cys) / ry};
    const double start = winkel({1, 0}, u);
    double lauf = winkel(u, v);
    // winkel gives the shorter way round. If that runs against the wanted direction, a full turn
    // is added or taken off: -π/2 becomes 3π/2 when running forwards.
    if (!vorwaerts && lauf > 0) lauf -= 2 * std::numbers::pi;
    if (vorwaerts && lauf < 0) lauf += 2 * std::numbers::pi;
    pfad.bogen(mitte, (rx + ry) / 2, start, start + lauf, vorwaerts);
}

// Changes ASCII letters only, so any other code point stays as it is and matches no command.
UChar32 gross(UChar32 c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

} // namespace

std::optional<KelvoShowPath> parse(std::string_view daten) {
    TokenQuelle quelle(daten);
    KelvoShowPath pfad;
    Punkt aktuell, start, kontrolle;
    // True only when the last command was C, S, Q or T; the others clear it, so that a smooth
    // curve after them starts without a mirrored control point.
    bool kontrolleGueltig = false;
    bool hatPunkt = false; // whether the output path has a current point
    // Data that begins with a number is thus read as a move: "10 20 30 40" moves to (10, 20) and
    // draws a line to (30, 40).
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
        const Zeichen naechstes = quelle.jetzt();
        UChar32 befehl = naechstes.erster;
        if (istBuchstabe(naechstes)) {
            // A letter of several code points is no command letter.
            if (!naechstes.einzeln) return std::nullopt;
            ++quelle.position;
        } else if (ist(naechstes, '-') || ist(naechstes, '.') || istZiffer(naechstes)) {
            // A close takes no numbers, so it cannot be repeated by one; repeating it would loop
            // without reading anything.
            if (vorher == 'Z' || vorher == 'z') return fertig();
            // Numbers without a letter repeat the last command. The position stays put, because
            // this character belongs to the first number.
            befehl = vorher;
        } else {
            return fertig();
        }
        const UChar32 art = gross(befehl);
        const bool relativ = befehl != art;
        // Lower-case commands count from the current point. The base is fixed for the whole
        // command, so all points of one "c" are relative to the start of that curve.
        const Punkt basis = relativ ? aktuell : Punkt{};

        const auto zahlen = [&](int anzahl, double* werte) {
            for (int i = 0; i < anzahl; ++i) {
                const std::optional<double> z = quelle.zahl();
                if (!z) return false;
                werte[i] = *z;
            }
            return true;
        };
        // Seven is the most a command takes, for the arc. After a failed read the values are not
        // used.
        double w[7];
        switch (art) {
        case 'M': {
            if (!zahlen(2, w)) return std::nullopt;
            // The start is kept for Z, which returns to it.
            aktuell = start = basis + Punkt{w[0], w[1]};
            pfad.bewegen(aktuell);
            hatPunkt = true;
            kontrolleGueltig = false;
            // Further pairs after a move are lines of the same kind: "m 1 1 2 2" ends with a line
            // to (3, 3). The continue skips the assignment at the end of the loop, which would
            // undo this.
            vorher = relativ ? 'l' : 'L';
            continue;
        }
        case 'L':
        case 'H':
        case 'V': {
            if (!zahlen(art == 'L' ? 2 : 1, w)) return std::nullopt;
            // Starting from the current point lets H and V keep the other coordinate. From (5, 5),
            // "h10" leads to (15, 5) and "H10" to (10, 5).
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
                // The last control point mirrored at the current point: with (8, 4) and the
                // current point (10, 0) it is (12, -4).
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
            // The mirrored point is stored as well, so each T in a run mirrors the one before it.
            kontrolle = q;
            kontrolleGueltig = true;
            break;
        }
        case 'A': {
            if (!zahlen(7, w)) return std::nullopt;
            // Only the end point is relative; radii, rotation and flags are taken as written.
            const Punkt ziel = basis + Punkt{w[5], w[6]};
            brauchtPunkt();
            zeichneBogen(pfad, aktuell, ziel, w[0], w[1], w[2], w[3] != 0, w[4] != 0);
            aktuell = ziel;
            kontrolleGueltig = false;
            break;
        }
        case 'Z':
            // A close before anything was drawn adds no segment. The current point goes back to
            // the start in either case, so a following relative command counts from there.
            if (hatPunkt) pfad.schliessen();
            aktuell = start;
            kontrolleGueltig = false;
            break;
        default:
            return std::nullopt;
        }
        // Keeps the case of the letter, so repeated numbers stay relative or absolute as before.
        vorher = befehl;
    }
}

} // namespace kelvo::assets::KelvoShowSVGPathParser
