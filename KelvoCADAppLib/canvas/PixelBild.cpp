#include "KelvoCADAppLib/canvas/PixelBild.hpp"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvo::app {

namespace pixel_bild {

// Each channel of a premultiplied colour times a/255, rounded, two channels at a time.
inline QRgb mal(QRgb x, unsigned a) {
    unsigned t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    unsigned u = ((x >> 8) & 0xff00ffu) * a;
    u = (u + ((u >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return u | t;
}

// The first pixel whose centre lies at or right of v, kept within [unten, oben] so that far-off
// coordinates convert safely.
inline int abPixel(double v, int unten, int oben) {
    const double k = std::ceil(v - 0.5);
    if (!(k > unten)) return unten;
    if (!(k < oben)) return oben;
    return static_cast<int>(k);
}

// A polygon's corner in device pixels.
struct Ecke {
    double x, y;
};

// Where a row's centre line crosses an edge, and whether the edge runs down (1) or up (-1); ordered by
// place, then direction.
struct Schnitt {
    double x;
    int richtung;
    bool operator<(const Schnitt& s) const { return x < s.x || (!(s.x < x) && richtung < s.richtung); }
};

// A stroke from p to q along its longer direction u (down the columns when steep), from its lower end;
// v is the shorter direction.
struct Laengs {
    bool steil;
    double u0, v0, u1, v1;
};

inline Laengs laengs(const QPointF& p, const QPointF& q) {
    const bool steil = std::abs(q.y() - p.y()) > std::abs(q.x() - p.x());
    Laengs l{steil, steil ? p.y() : p.x(), steil ? p.x() : p.y(), steil ? q.y() : q.x(),
             steil ? q.x() : q.y()};
    if (l.u0 > l.u1) {
        std::swap(l.u0, l.u1);
        std::swap(l.v0, l.v1);
    }
    return l;
}

// The pixels and the clip, held apart from the painter's object: the compiler then keeps them in
// registers across the writes to the pixels.
struct Ziel {
    uchar* pixel;
    qsizetype zeile;
    int links, oben, rechts, unten;
    double grenzen[4];
    const QRgb* anteile; // strokes: the colour times each coverage, mal(farbe, d)
};

// A stroke's coverage `deckung` of a pixel, laid over it.
inline void lege(QRgb* ziel, const QRgb* anteile, unsigned deckung) {
    const QRgb quelle = anteile[deckung];
    *ziel = quelle + mal(*ziel, 255u - qAlpha(quelle));
}

#if defined(__SSE2__)
// Two pixels, each laid over in its colour (premultiplied): what lege() gives for each, both in one
// register.
inline void paar(QRgb* a, QRgb farbeA, QRgb* b, QRgb farbeB) {
    const __m128i null = _mm_setzero_si128();
    const __m128i pixel =
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(*a)), _mm_cvtsi32_si128(static_cast<int>(*b)));
    const unsigned reste = (255u - qAlpha(farbeA)) | (255u - qAlpha(farbeB)) << 16;
    const __m128i r = _mm_unpacklo_epi16(_mm_cvtsi32_si128(static_cast<int>(reste)),
                                         _mm_cvtsi32_si128(static_cast<int>(reste)));
    const __m128i anteil = _mm_unpacklo_epi32(r, r); // farbeA's rest four times, then farbeB's
    const __m128i t = _mm_mullo_epi16(_mm_unpacklo_epi8(pixel, null), anteil);
    const __m128i m =
        _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
    const __m128i quelle = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(farbeA)),
                                              _mm_cvtsi32_si128(static_cast<int>(farbeB)));
    const __m128i e = _mm_add_epi32(_mm_packus_epi16(m, m), quelle);
    *a = static_cast<QRgb>(_mm_cvtsi128_si32(e));
    *b = static_cast<QRgb>(_mm_cvtsi128_si32(_mm_srli_si128(e, 4)));
}
#endif

// The pixels of kurz(): in column i (row i when steep) rows j and j + 1 share `staerke`, the second
// `zweite` of it.
inline void kurzLegen(const Ziel& z, bool steil, int i, int j, unsigned staerke, unsigned zweite) {
    const int vMin = steil ? z.links : z.oben, vMax = steil ? z.rechts : z.unten;
    const qsizetype schrittU = steil ? z.zeile : 4, schrittV = steil ? 4 : z.zeile;
    uchar* const spalte = z.pixel + i * schrittU;
#if defined(__SSE2__)
    if (j >= vMin && j + 1 <= vMax && zweite != 0 && zweite != staerke) {
        paar(reinterpret_cast<QRgb*>(spalte + j * schrittV), z.anteile[staerke - zweite],
             reinterpret_cast<QRgb*>(spalte + (j + 1) * schrittV), z.anteile[zweite]);
        return;
    }
#endif
    for (const auto& [v, deckung] : {std::pair{j, staerke - zweite}, std::pair{j + 1, zweite}}) {
        if (v < vMin || v > vMax || deckung == 0) continue;
        lege(reinterpret_cast<QRgb*>(spalte + v * schrittV), z.anteile, deckung);
    }
}

// A stroke shorter than a pixel across and along, as a door's swing has by the hundred thousand on a
// whole plan: the pixels PixelBild::strecke() gives, by a shorter way.
inline void kurz(const Ziel& z, const QPointF& p, const QPointF& q) {
    // Its pixels lie less than three from its first point: further off the clip it leaves the clip alone,
    // and nearer, whole numbers hold their places.
    if (!(p.x() >= z.grenzen[0] && p.y() >= z.grenzen[1] && p.x() <= z.grenzen[2] && p.y() <= z.grenzen[3]))
        return;
    const auto [steil, u0, v0, u1, v1] = laengs(p, q);
    const double laenge = u1 - u0;
    if (!(laenge > 0)) return;
    const double steigung = (v1 - v0) / laenge;
    const auto auf = [](double x) {
        const int k = static_cast<int>(x);
        return k < x ? k + 1 : k;
    };
    // One column either way: between two columns' centres, shorter than the pixel it lies in, that
    // pixel as strong as the stroke is long; across one centre, that column in full.
    const int erste = auf(u0 - 0.5), letzte = auf(u1 - 0.5);
    int i = erste;
    double bei = erste + 0.5;
    unsigned staerke = 255;
    if (erste >= letzte) {
        bei = (u0 + u1) / 2;
        i = static_cast<int>(bei);
        if (i > bei) --i;
        staerke = static_cast<unsigned>(laenge * 255 + 0.5);
    }
    const int uMin = steil ? z.oben : z.links, uMax = steil ? z.unten : z.rechts;
    if (i < uMin || i > uMax) return;
    const double unten = v0 + (bei - u0) * steigung - 0.5;
    int j = static_cast<int>(unten);
    if (unten < j) --j;
    const auto zweite = static_cast<unsigned>((unten - j) * staerke + 0.5);
    kurzLegen(z, steil, i, j, staerke, zweite);
}

#if defined(__SSE2__)
// kurz() for the strokes from p[0] to p[1] and from p[1] to p[2] side by side, one in each lane of a
// register, every step as kurz() takes it (the same operations in the same order, so the same
// roundings); their pixels laid in order, the first stroke's first. A stroke not shorter than a pixel
// either way goes to `lang`.
template <class Lang> inline void kurzZwei(const Ziel& z, const QPointF* p, const Lang& lang) {
    const auto* d = reinterpret_cast<const double*>(p);
    const __m128d p0 = _mm_loadu_pd(d), p1 = _mm_loadu_pd(d + 2), p2 = _mm_loadu_pd(d + 4);
    const __m128d px = _mm_unpacklo_pd(p0, p1), py = _mm_unpackhi_pd(p0, p1);
    const __m128d qx = _mm_unpacklo_pd(p1, p2), qy = _mm_unpackhi_pd(p1, p2);
    const __m128d betrag = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
    const __m128d eins = _mm_set1_pd(1), halb = _mm_set1_pd(0.5), null = _mm_setzero_pd();
    const auto waehle = [](__m128d maske, __m128d ja, __m128d nein) {
        return _mm_or_pd(_mm_and_pd(maske, ja), _mm_andnot_pd(maske, nein));
    };
    // static_cast<int> and back: whole numbers as doubles.
    const auto ganz = [](__m128d x) { return _mm_cvtepi32_pd(_mm_cvttpd_epi32(x)); };
    const auto auf = [&](__m128d x) {
        const __m128d k = ganz(x);
        return _mm_add_pd(k, _mm_and_pd(_mm_cmplt_pd(k, x), eins));
    };
    const auto ab = [&](__m128d x) {
        const __m128d k = ganz(x);
        return _mm_sub_pd(k, _mm_and_pd(_mm_cmpgt_pd(k, x), eins));
    };
    const __m128d breit = _mm_and_pd(_mm_sub_pd(qx, px), betrag);
    const __m128d hoch = _mm_and_pd(_mm_sub_pd(qy, py), betrag);
    const int kurzeStriche = _mm_movemask_pd(_mm_and_pd(_mm_cmplt_pd(breit, eins), _mm_cmplt_pd(hoch, eins)));
    const __m128d drin = _mm_and_pd(
        _mm_and_pd(_mm_cmpge_pd(px, _mm_set1_pd(z.grenzen[0])), _mm_cmpge_pd(py, _mm_set1_pd(z.grenzen[1]))),
        _mm_and_pd(_mm_cmple_pd(px, _mm_set1_pd(z.grenzen[2])), _mm_cmple_pd(py, _mm_set1_pd(z.grenzen[3]))));
    const __m128d steil = _mm_cmpgt_pd(hoch, breit);
    __m128d u0 = waehle(steil, py, px), v0 = waehle(steil, px, py);
    __m128d u1 = waehle(steil, qy, qx), v1 = waehle(steil, qx, qy);
    // Swapped when u0 > u1: min(u1, u0) and max(u0, u1) pick as that test does, NaN and zeros alike.
    const __m128d tausch = _mm_cmpgt_pd(u0, u1);
    const __m128d v0t = waehle(tausch, v1, v0);
    v1 = waehle(tausch, v0, v1);
    v0 = v0t;
    const __m128d u0t = _mm_min_pd(u1, u0);
    u1 = _mm_max_pd(u0, u1);
    u0 = u0t;
    const __m128d laenge = _mm_sub_pd(u1, u0);
    const __m128d steigung = _mm_div_pd(_mm_sub_pd(v1, v0), laenge);
    const __m128d erste = auf(_mm_sub_pd(u0, halb)), letzte = auf(_mm_sub_pd(u1, halb));
    const __m128d innen = _mm_cmpge_pd(erste, letzte);
    const __m128d mitte = _mm_div_pd(_mm_add_pd(u0, u1), _mm_set1_pd(2));
    const __m128d bei = waehle(innen, mitte, _mm_add_pd(erste, halb));
    const __m128d i = waehle(innen, ab(mitte), erste);
    const __m128d staerke =
        waehle(innen, ganz(_mm_add_pd(_mm_mul_pd(laenge, _mm_set1_pd(255)), halb)), _mm_set1_pd(255));
    const __m128d uMin = waehle(steil, _mm_set1_pd(z.oben), _mm_set1_pd(z.links));
    const __m128d uMax = waehle(steil, _mm_set1_pd(z.unten), _mm_set1_pd(z.rechts));
    const int legen = _mm_movemask_pd(_mm_and_pd(_mm_and_pd(drin, _mm_cmpgt_pd(laenge, null)),
                                                 _mm_and_pd(_mm_cmpge_pd(i, uMin), _mm_cmple_pd(i, uMax))));
    const __m128d unten = _mm_sub_pd(_mm_add_pd(v0, _mm_mul_pd(_mm_sub_pd(bei, u0), steigung)), halb);
    const __m128d j = ab(unten);
    const __m128d zweite = _mm_add_pd(_mm_mul_pd(_mm_sub_pd(unten, j), staerke), halb);
    alignas(16) int is[4], js[4], staerken[4], zweiten[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(is), _mm_cvttpd_epi32(i));
    _mm_store_si128(reinterpret_cast<__m128i*>(js), _mm_cvttpd_epi32(j));
    _mm_store_si128(reinterpret_cast<__m128i*>(staerken), _mm_cvttpd_epi32(staerke));
    _mm_store_si128(reinterpret_cast<__m128i*>(zweiten), _mm_cvttpd_epi32(zweite));
    const int steile = _mm_movemask_pd(steil);
    for (int k = 0; k < 2; ++k) {
        if (!(kurzeStriche >> k & 1)) {
            lang(p[k], p[k + 1]);
        } else if (legen >> k & 1) {
            kurzLegen(z, steile >> k & 1, is[k], js[k], static_cast<unsigned>(staerken[k]),
                      static_cast<unsigned>(zweiten[k]));
        }
    }
}
#endif

// The pixels [x0, x1) of a row laid over in `farbe`, whose opacity leaves `rest` of what lies beneath,
// and of the `zeilen` - 1 rows below, `schritt` bytes apart: mal() on four pixels at a time, each channel
// to 16 bits, the same rounding.
inline void spanne(QRgb* zeile, int x0, int x1, QRgb farbe, unsigned rest, int zeilen = 1,
                   qsizetype schritt = 0) {
#if defined(__SSE2__)
    const __m128i null = _mm_setzero_si128();
    const __m128i anteil = _mm_set1_epi16(static_cast<short>(rest));
    const __m128i halb = _mm_set1_epi16(0x80);
    const __m128i quelle = _mm_set1_epi32(static_cast<int>(farbe));
    const auto mal16 = [&](__m128i kanaele) {
        const __m128i t = _mm_mullo_epi16(kanaele, anteil);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), halb), 8);
    };
#endif
    for (int k = 0; k < zeilen;
         ++k, zeile = reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(zeile) + schritt)) {
        int x = x0;
#if defined(__SSE2__)
        for (; x + 4 <= x1; x += 4) {
            auto* stelle = reinterpret_cast<__m128i*>(zeile + x);
            const __m128i p = _mm_loadu_si128(stelle);
            const __m128i r =
                _mm_packus_epi16(mal16(_mm_unpacklo_epi8(p, null)), mal16(_mm_unpackhi_epi8(p, null)));
            _mm_storeu_si128(stelle, _mm_add_epi32(r, quelle));
        }
        // The last two and the last one the same way, in the register's low half and quarter.
        if (x + 2 <= x1) {
            auto* stelle = reinterpret_cast<__m128i*>(zeile + x);
            const __m128i r = mal16(_mm_unpacklo_epi8(_mm_loadl_epi64(stelle), null));
            _mm_storel_epi64(stelle, _mm_add_epi32(_mm_packus_epi16(r, r), quelle));
            x += 2;
        }
        if (x < x1) {
            const __m128i r = mal16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(zeile[x])), null));
            zeile[x] = static_cast<QRgb>(_mm_cvtsi128_si32(_mm_add_epi32(_mm_packus_epi16(r, r), quelle)));
            ++x;
        }
#endif
        for (; x < x1; ++x)
            zeile[x] = farbe + mal(zeile[x], rest);
    }
}

#if defined(__SSE2__)
// Two pixels side by side, from `start` down `zeilen` rows `schritt` bytes apart, the left laid over in
// `links`, the right in `rechts` (premultiplied): what mal() gives for each, both in one register.
inline void paarSpalte(uchar* start, int zeilen, qsizetype schritt, QRgb links, QRgb rechts) {
    const __m128i null = _mm_setzero_si128();
    const auto rest = [](QRgb q) { return static_cast<short>(255u - qAlpha(q)); };
    const __m128i anteil = _mm_set_epi16(rest(rechts), rest(rechts), rest(rechts), rest(rechts), rest(links),
                                         rest(links), rest(links), rest(links));
    const __m128i halb = _mm_set1_epi16(0x80);
    const __m128i quelle = _mm_set_epi32(0, 0, static_cast<int>(rechts), static_cast<int>(links));
    for (int k = 0; k < zeilen; ++k, start += schritt) {
        auto* stelle = reinterpret_cast<__m128i*>(start);
        const __m128i t = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(stelle), null), anteil);
        const __m128i r = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), halb), 8);
        _mm_storel_epi64(stelle, _mm_add_epi32(_mm_packus_epi16(r, r), quelle));
    }
}
#endif

// Walks crossings in order along a row and hands each span where the winding is not zero to `lege`
// (from, to).
template <class Lege> inline void spannen(const Schnitt* schnitte, int n, const Lege& lege) {
    int windung = 0;
    double von = 0;
    for (int k = 0; k < n; ++k) {
        const int vorher = windung;
        windung += schnitte[k].richtung;
        if (vorher == 0 && windung != 0) {
            von = schnitte[k].x;
        } else if (vorher != 0 && windung == 0) {
            lege(von, schnitte[k].x);
        }
    }
}

// Polygons of at most this many corners, as a plan fills them by the hundred thousand (boxes, quads),
// are filled by fuelleKlein().
constexpr int kleinesVieleck = 8;

// PixelBild::fuelle() for a small polygon, the same pixels: its edges worked out once rather than in
// every row, every row crossed twice by most of them, and the pixels and the clip in registers.
inline void fuelleKlein(const Ziel& z, const QPointF* punkte, int anzahl, QRgb farbe, double sx, double sy,
                        double dx, double dy) {
    // Per edge: its first corner, how far it runs across and down, and which way.
    struct Kante {
        double ax, ay, by, breit, hoch;
        int richtung;
    };
    Ecke g[kleinesVieleck];
    double minY = 0, maxY = 0;
    for (int i = 0; i < anzahl; ++i) {
        g[i] = {punkte[i].x() * sx + dx, punkte[i].y() * sy + dy};
        minY = i ? std::min(minY, g[i].y) : g[i].y;
        maxY = i ? std::max(maxY, g[i].y) : g[i].y;
    }
    const unsigned rest = 255u - qAlpha(farbe);
    const int ersteZeile = abPixel(minY, z.oben, z.unten + 1);
    const int endZeile = abPixel(maxY, z.oben, z.unten + 1);
    // A box along the axes, as a plan's walls, rooms and openings mostly are: each row crosses its two
    // upright edges just where they stand (their run across is zero) and no other, the same span in
    // every row.
    if (anzahl == 4) {
        const bool stehend = g[0].x == g[1].x && g[1].y == g[2].y && g[2].x == g[3].x && g[3].y == g[0].y;
        const bool liegend = g[0].y == g[1].y && g[1].x == g[2].x && g[2].y == g[3].y && g[3].x == g[0].x;
        const double xa = stehend ? g[0].x : g[1].x, xb = stehend ? g[2].x : g[0].x;
        if ((stehend || liegend) && std::isfinite(xa) && std::isfinite(xb) && std::isfinite(minY) &&
            std::isfinite(maxY)) {
            const int x0 = abPixel(std::min(xa, xb), z.links, z.rechts + 1);
            const int x1 = abPixel(std::max(xa, xb), z.links, z.rechts + 1);
            if (ersteZeile < endZeile)
                spanne(reinterpret_cast<QRgb*>(z.pixel + ersteZeile * z.zeile), x0, x1, farbe, rest,
                       endZeile - ersteZeile, z.zeile);
            return;
        }
    }
    Kante kanten[kleinesVieleck];
    for (int i = 0; i < anzahl; ++i) {
        const Ecke& a = g[i];
        const Ecke& b = g[i + 1 < anzahl ? i + 1 : 0];
        kanten[i] = {a.x, a.y, b.y, b.x - a.x, b.y - a.y, b.y > a.y ? 1 : -1};
    }
    Schnitt schnitte[kleinesVieleck];
    for (int y = ersteZeile; y < endZeile; ++y) {
        const double mitte = y + 0.5;
        int n = 0;
        for (int i = 0; i < anzahl; ++i) {
            const Kante& k = kanten[i];
            if ((k.ay <= mitte) == (k.by <= mitte)) continue;
            schnitte[n++] = {k.ax + (mitte - k.ay) * k.breit / k.hoch, k.richtung};
        }
        auto* zeile = reinterpret_cast<QRgb*>(z.pixel + y * z.zeile);
        const auto lege = [&](double von, double bis) {
            const int x0 = abPixel(von, z.links, z.rechts + 1);
            const int x1 = abPixel(bis, z.links, z.rechts + 1);
            spanne(zeile, x0, x1, farbe, rest);
        };
        // Two crossings run opposite ways: the span between them.
        if (n == 2) {
            if (schnitte[1] < schnitte[0]) std::swap(schnitte[0], schnitte[1]);
            lege(schnitte[0].x, schnitte[1].x);
            continue;
        }
        // In order by inserting: a few crossings, and equal ones are alike.
        for (int k = 1; k < n; ++k) {
            for (int m = k; m > 0 && schnitte[m] < schnitte[m - 1]; --m)
                std::swap(schnitte[m], schnitte[m - 1]);
        }
        spannen(schnitte, n, lege);
    }
}

} // namespace pixel_bild

namespace PB = pixel_bild;

std::optional<PixelBild> PixelBild::fuer(const QPainter& painter) {
    const QPaintDevice* geraet = painter.device();
    if (!painter.isActive() || !geraet || geraet->devType() != QInternal::Image) return std::nullopt;
    const auto* bild = static_cast<const QImage*>(geraet);
    if (bild->format() != QImage::Format_ARGB32_Premultiplied || bild->devicePixelRatio() != 1 ||
        bild->isNull())
        return std::nullopt;
    if (painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    const QTransform t = painter.combinedTransform();
    if (t.type() > QTransform::TxScale) return std::nullopt;
    PixelBild p;
    p.clip_ = bild->rect();
    if (painter.hasClipping()) {
        if (painter.clipRegion().rectCount() != 1) return std::nullopt;
        const QRectF r = t.mapRect(painter.clipBoundingRect());
        const int links = PB::abPixel(r.left(), p.clip_.left(), p.clip_.right() + 1);
        const int oben = PB::abPixel(r.top(), p.clip_.top(), p.clip_.bottom() + 1);
        const int rechts = PB::abPixel(r.right(), p.clip_.left(), p.clip_.right() + 1);
        const int unten = PB::abPixel(r.bottom(), p.clip_.top(), p.clip_.bottom() + 1);
        p.clip_ = QRect(QPoint(links, oben), QPoint(rechts - 1, unten - 1));
    }
    p.grenzen_[0] = p.clip_.left() - 3.0;
    p.grenzen_[1] = p.clip_.top() - 3.0;
    p.grenzen_[2] = p.clip_.right() + 3.0;
    p.grenzen_[3] = p.clip_.bottom() + 3.0;
    // The painter draws into these very pixels: they are its own, never shared while it is active.
    p.pixel_ = const_cast<uchar*>(bild->constBits());
    p.zeile_ = bild->bytesPerLine();
    p.sx_ = t.m11();
    p.sy_ = t.m22();
    p.dx_ = t.dx();
    p.dy_ = t.dy();
    return p;
}

void PixelBild::fuelle(const QPointF* punkte, int anzahl, QRgb farbe) {
    if (anzahl < 3 || clip_.isEmpty() || qAlpha(farbe) == 0) return;
    if (anzahl <= PB::kleinesVieleck) {
        PB::fuelleKlein(ziel(), punkte, anzahl, farbe, sx_, sy_, dx_, dy_);
        return;
    }
    // Corners and crossings kept on the stack, left unset until written: a plan fills its shapes by the
    // hundred thousand, and clearing a kilobyte for each cost more than filling most of them. More go to
    // the heap.
    constexpr int hoechstens = 32;
    PB::Ecke klein[hoechstens];
    std::vector<PB::Ecke> gross;
    PB::Ecke* g = klein;
    if (anzahl > hoechstens) {
        gross.resize(static_cast<std::size_t>(anzahl));
        g = gross.data();
    }
    double minY = 0, maxY = 0;
    for (int i = 0; i < anzahl; ++i) {
        const QPointF q = geraet(punkte[i]);
        g[i] = {q.x(), q.y()};
        minY = i ? std::min(minY, g[i].y) : g[i].y;
        maxY = i ? std::max(maxY, g[i].y) : g[i].y;
    }
    const int ersteZeile = PB::abPixel(minY, clip_.top(), clip_.bottom() + 1);
    const int endZeile = PB::abPixel(maxY, clip_.top(), clip_.bottom() + 1);
    std::vector<PB::Schnitt> weit;
    PB::Schnitt schnitte[hoechstens];
    for (int y = ersteZeile; y < endZeile; ++y) {
        const double mitte = y + 0.5;
        int n = 0;
        weit.clear();
        for (int i = 0; i < anzahl; ++i) {
            const PB::Ecke& a = g[i];
            const PB::Ecke& b = g[i + 1 < anzahl ? i + 1 : 0];
            if ((a.y <= mitte) == (b.y <= mitte)) continue;
            const PB::Schnitt s{a.x + (mitte - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1};
            if (n < hoechstens) {
                schnitte[n++] = s;
            } else {
                weit.push_back(s);
            }
        }
        PB::Schnitt* anfang = schnitte;
        if (!weit.empty()) {
            weit.insert(weit.begin(), schnitte, schnitte + hoechstens);
            anfang = weit.data();
            n = static_cast<int>(weit.size());
        }
        // A convex shape crosses a row twice: most of a plan's fills are boxes and quads.
        if (n == 2) {
            if (anfang[1] < anfang[0]) std::swap(anfang[0], anfang[1]);
        } else {
            std::sort(anfang, anfang + n);
        }
        auto* zeile = reinterpret_cast<QRgb*>(pixel_ + y * zeile_);
        PB::spannen(anfang, n, [&](double von, double bis) {
            const int x0 = PB::abPixel(von, clip_.left(), clip_.right() + 1);
            const int x1 = PB::abPixel(bis, clip_.left(), clip_.right() + 1);
            PB::spanne(zeile, x0, x1, farbe, 255u - qAlpha(farbe));
        });
    }
}

void PixelBild::linie(const QPointF& a, const QPointF& b, QRgb farbe) {
    if (clip_.isEmpty() || qAlpha(farbe) == 0) return;
    strecke(geraet(a), geraet(b), farbe);
}

void PixelBild::strecke(const QPointF& p, const QPointF& q, QRgb farbe) {
    const PB::Ziel z = ziel(farbe);
    if (std::abs(q.x() - p.x()) < 1 && std::abs(q.y() - p.y()) < 1) {
        PB::kurz(z, p, q);
        return;
    }
    // Along the longer direction u one column at a time, the shorter v shared between two pixels.
    const auto [steil, u0, v0, u1, v1] = PB::laengs(p, q);
    const double laenge = u1 - u0;
    if (!(laenge > 0) || !std::isfinite(laenge) || !std::isfinite(v1 - v0)) return;
    const double steigung = (v1 - v0) / laenge;
    const int uMin = steil ? clip_.top() : clip_.left(), uMax = steil ? clip_.bottom() : clip_.right();
    const int vMin = steil ? clip_.left() : clip_.top(), vMax = steil ? clip_.right() : clip_.bottom();
    // A pixel (u, v) of the clip: one step along u, and one along v.
    const qsizetype schrittU = steil ? zeile_ : 4, schrittV = steil ? 4 : zeile_;
    uchar* const basis = pixel_;
    const auto lege = [&](int u, int v, unsigned deckung) {
        if (v < vMin || v > vMax || deckung == 0) return;
        PB::lege(reinterpret_cast<QRgb*>(basis + u * schrittU + v * schrittV), z.anteile, deckung);
    };
    const auto setze = [&](int u, double v, unsigned staerke) {
        const double unten = v - 0.5;
        if (!(unten >= vMin - 1) || !(unten < vMax + 1)) return;
        int j = static_cast<int>(unten);
        if (unten < j) --j;
        const auto zweite = static_cast<unsigned>((unten - j) * staerke + 0.5);
        lege(u, j, staerke - zweite);
        lege(u, j + 1, zweite);
    };
    const double erste = std::ceil(u0 - 0.5), letzte = std::ceil(u1 - 0.5);
    if (erste >= letzte) {
        // Shorter than the pixel it lies in: that pixel, as strong as the stroke is long.
        const double mitte = (u0 + u1) / 2;
        const double i = std::floor(mitte);
        if (i >= uMin && i <= uMax)
            setze(static_cast<int>(i), v0 + (mitte - u0) * steigung,
                  static_cast<unsigned>(laenge * 255 + 0.5));
        return;
    }
    const int i0 = static_cast<int>(std::max(erste, static_cast<double>(uMin)));
    const int i1 = static_cast<int>(std::min(letzte, static_cast<double>(uMax) + 1));
    if (steigung == 0) {
        // Along a row or column, as most of a plan's lines run: the same two shares all the way.
        const double unten = v0 - 0.5;
        if (!(unten >= vMin - 1) || !(unten < vMax + 1)) return;
        int j = static_cast<int>(unten);
        if (unten < j) --j;
        const auto zweite = static_cast<unsigned>((unten - j) * 255 + 0.5);
#if defined(__SSE2__)
        // Down a column with both neighbours to lay: the two side by side in each row.
        if (steil && j >= vMin && j + 1 <= vMax && zweite != 0 && zweite != 255) {
            PB::paarSpalte(basis + i0 * schrittU + j * schrittV, i1 - i0, schrittU, z.anteile[255u - zweite],
                           z.anteile[zweite]);
            return;
        }
#endif
        for (const auto& [v, deckung] : {std::pair{j, 255u - zweite}, std::pair{j + 1, zweite}}) {
            if (v < vMin || v > vMax || deckung == 0) continue;
            const QRgb quelle = z.anteile[deckung];
            const unsigned rest = 255u - qAlpha(quelle);
            if (!steil) { // along a row: a span
                PB::spanne(reinterpret_cast<QRgb*>(basis + v * schrittV), i0, i1, quelle, rest);
                continue;
            }
            uchar* ziel = basis + i0 * schrittU + v * schrittV;
            for (int i = i0; i < i1; ++i, ziel += schrittU) {
                auto* px = reinterpret_cast<QRgb*>(ziel);
                *px = quelle + PB::mal(*px, rest);
            }
        }
        return;
    }
    for (int i = i0; i < i1; ++i)
        setze(i, v0 + (i + 0.5 - u0) * steigung, 255);
}

PB::Ziel PixelBild::ziel() const {
    return {pixel_,
            zeile_,
            clip_.left(),
            clip_.top(),
            clip_.right(),
            clip_.bottom(),
            {grenzen_[0], grenzen_[1], grenzen_[2], grenzen_[3]},
            nullptr};
}

PB::Ziel PixelBild::ziel(QRgb farbe) {
    if (anteileFuer_ != farbe) {
        for (unsigned d = 0; d < 255; ++d)
            anteile_[d] = PB::mal(farbe, d);
        anteile_[255] = farbe;
        anteileFuer_ = farbe;
    }
    PB::Ziel z = std::as_const(*this).ziel();
    z.anteile = anteile_.data();
    return z;
}

void PixelBild::strecken(const QPointF* punkte, int anzahl, QRgb farbe) {
    const PB::Ziel z = ziel(farbe);
    int i = 0;
#if defined(__SSE2__)
    for (; i + 2 < anzahl; i += 2)
        PB::kurzZwei(z, punkte + i, [&](const QPointF& p, const QPointF& q) { strecke(p, q, farbe); });
#endif
    for (; i + 1 < anzahl; ++i) {
        const QPointF& p = punkte[i];
        const QPointF& q = punkte[i + 1];
        if (std::abs(q.x() - p.x()) < 1 && std::abs(q.y() - p.y()) < 1) {
            PB::kurz(z, p, q);
        } else {
            strecke(p, q, farbe);
        }
    }
}

} // namespace kelvo::app
