// The pixels of a painter's image written directly, for shapes a few pixels in size drawn by the ten
// thousand: each call into Qt's raster engine costs far more than the handful of pixels it sets. Only
// for a painter the writes cannot tell apart from its own drawing: on an image of premultiplied ARGB at
// one device pixel per pixel, drawing over (source over) at full opacity, scaled and moved at most, and
// clipped to a rectangle if at all. What is drawn depends only on the shape, never on the clip, so
// strips clipped apart give the pixels of one paint.
#pragma once

#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QTransform>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <optional>

class QPainter;

namespace kelvo::app {

namespace pixel_bild {
struct Ziel;
} // namespace pixel_bild

class PixelBild {
public:
    // None when the painter is not one of the above.
    static std::optional<PixelBild> fuer(const QPainter& painter);

    // The polygon of the painter's points without antialiasing: every pixel whose centre it holds (the
    // non-zero rule) is laid over in `farbe` (premultiplied).
    void fuelle(const QPointF* punkte, int anzahl, QRgb farbe);
    // A stroke one pixel wide, antialiased, from a to b in the painter's points.
    void linie(const QPointF& a, const QPointF& b, QRgb farbe);
    // linie() along a path, back to its first point when it closes, the points `punkt(*it)` for it in
    // [erster, ende): each is taken to the device once, for the two strokes it ends.
    template <typename It, typename Punkt>
    void zug(It erster, It ende, bool geschlossen, QRgb farbe, Punkt&& punkt) {
        if (erster == ende || clip_.isEmpty() || qAlpha(farbe) == 0) return;
        // Through runs of device points on the stack, each starting at the last one's end: a door's swing
        // is a dozen strokes shorter than a pixel, drawn by the hundred thousand.
        // Left unset until written: QPointF's own constructor would clear the whole kilobyte per path.
        constexpr int lauf = 64;
        alignas(QPointF) std::byte speicher[sizeof(QPointF) * lauf];
        auto* const punkte = reinterpret_cast<QPointF*>(speicher);
        const QPointF anfang = geraet(punkt(*erster));
        punkte[0] = anfang;
        int n = 1;
        const auto weiter = [&](const QPointF& p) {
            if (n == lauf) {
                strecken(punkte, n, farbe);
                punkte[0] = punkte[n - 1];
                n = 1;
            }
            punkte[n++] = p;
        };
        for (It it = erster + 1; it != ende; ++it)
            weiter(geraet(punkt(*it)));
        if (geschlossen && ende - erster >= 2) weiter(anfang);
        strecken(punkte, n, farbe);
    }

private:
    PixelBild() = default;
    QPointF geraet(const QPointF& p) const { return {p.x() * sx_ + dx_, p.y() * sy_ + dy_}; }
    // linie() between device points, the clip not empty and the colour not clear.
    void strecke(const QPointF& p, const QPointF& q, QRgb farbe);
    // Fills take the pixels alone; strokes in `farbe` its shares too.
    pixel_bild::Ziel ziel() const;
    pixel_bild::Ziel ziel(QRgb farbe);
    // strecke() from each of `anzahl` device points to the next.
    void strecken(const QPointF* punkte, int anzahl, QRgb farbe);

    uchar* pixel_ = nullptr;
    qsizetype zeile_ = 0; // bytes per line
    QRect clip_;          // in pixels, inside the image
    double grenzen_[4]{}; // the clip's left, top, right and bottom pixel, three more pixels out
    double sx_ = 1, sy_ = 1, dx_ = 0, dy_ = 0;
    // The stroke colour's share at each coverage, worked out once per colour: every pixel of a stroke
    // takes one.
    std::array<QRgb, 256> anteile_{};
    std::optional<QRgb> anteileFuer_;
};

} // namespace kelvo::app
