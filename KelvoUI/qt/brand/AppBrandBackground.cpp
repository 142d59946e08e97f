/*
 * Paints the theme's background colour and one of five accent-coloured patterns over it. Static
 * functions compute the geometry from the size alone, and zeichne turns it into strokes and fills
 * on any painter. The paint event calls zeichne directly for four styles; blobs go through a
 * cached image, because each blob is drawn into a layer of its own and blurred in software.
 * Nothing is random, so repainting the same inputs gives the same picture.
 */
#include "KelvoUI/qt/brand/AppBrandBackground.hpp"

#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

// Scales the colour's own alpha instead of replacing it: alpha 0.5 with factor 0.6 gives 0.3. The
// clamp covers callers of the static zeichne, whose intensity has not been limited beforehand.
QColor mitDeckkraft(const DesignTokens::KelvoColor& farbe, double faktor) {
    QColor c = qColor(farbe);
    c.setAlphaF(static_cast<float>(std::clamp(c.alphaF() * faktor, 0.0, 1.0)));
    return c;
}

// Widths of three box filters whose succession approximates a Gaussian of deviation sigma.
std::array<int, 3> kastenbreiten(double sigma) {
    constexpr int n = 3;
    // The width at which three equal boxes would have the variance of the Gaussian. Sigma 10 gives
    // the root of 401, about 20.02.
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int unten = static_cast<int>(std::floor(ideal));
    // Widths must be odd so that a box has a centre pixel and the image does not shift; 20 becomes
    // 19, with 21 as the next one up.
    if (unten % 2 == 0) --unten;
    const int oben = unten + 2;
    // The number of passes that take the smaller width so that the variances add up to about sigma
    // squared. For sigma 10 this is -120 / -80 = 1.5, rounded to 2, and the widths are 19, 19 and
    // 21.
    const double m =
        std::round((12 * sigma * sigma - n * unten * unten - 4 * n * unten - 3 * n) / (-4.0 * unten - 4));
    std::array<int, 3> breiten{};
    for (int i = 0; i < n; ++i)
        breiten[static_cast<size_t>(i)] = i < m ? unten : oben;
    return breiten;
}

// One box pass along rows (schritt 1) or columns (schritt = row length) of packed 4-channel pixels.
void kastenPass(const std::vector<std::uint32_t>& quelle, std::vector<std::uint32_t>& ziel, int laenge,
                int anzahl, int schritt, int linienSchritt, int halb) {
    // A running sum makes the cost per pixel independent of the blur width. Source and target must
    // be different buffers, as the window still reads pixels behind the one just written.
    const int breite = 2 * halb + 1;
    for (int linie = 0; linie < anzahl; ++linie) {
        const size_t basis = static_cast<size_t>(linie) * static_cast<size_t>(linienSchritt);
        const auto pixel = [&](int i) -> std::uint32_t {
            return i < 0 || i >= laenge
                       ? 0u
                       : quelle[basis + static_cast<size_t>(i) * static_cast<size_t>(schritt)];
        };
        std::array<std::int64_t, 4> summe{};
        const auto addiere = [&](std::uint32_t p, int vorzeichen) {
            for (int k = 0; k < 4; ++k)
                summe[static_cast<size_t>(k)] +=
                    vorzeichen * static_cast<std::int64_t>((p >> (8 * k)) & 0xFFu);
        };
        // Fills the window around index 0; its left half lies outside the line and adds nothing.
        for (int i = -halb; i <= halb; ++i)
            addiere(pixel(i), 1);
        for (int i = 0; i < laenge; ++i) {
            std::uint32_t wert = 0;
            for (int k = 0; k < 4; ++k) {
                // Adding half the width rounds to the nearest value: a sum of 105 over width 19
                // gives 114 / 19 = 6, where plain division would give 5.
                const auto kanal =
                    static_cast<std::uint32_t>((summe[static_cast<size_t>(k)] + breite / 2) / breite);
                wert |= std::min<std::uint32_t>(kanal, 255u) << (8 * k);
            }
            ziel[basis + static_cast<size_t>(i) * static_cast<size_t>(schritt)] = wert;
            // Moves the window on by one only after the pixel is written: the next one on the
            // right enters, the leftmost one leaves.
            addiere(pixel(i + halb + 1), 1);
            addiere(pixel(i - halb), -1);
        }
    }
}

// Sizes and offsets are shares of the area, offsets counting from its centre, while the blur
// radius is in points. In an area of 1000 by 500 the first blob gets a frame of 800 by 300 centred
// at (650, 150).
struct BlobEintrag {
    std::int64_t seed;
    double deckkraft;
    double breite, hoehe;
    double versatzX, versatzY;
    double radius;
};

constexpr std::array<BlobEintrag, 3> blobs{{
    {1, 0.7, 0.8, 0.6, 0.15, -0.2, 60},
    {2, 0.5, 0.6, 0.5, -0.2, 0.25, 50},
    {3, 0.4, 0.5, 0.4, 0.25, 0.35, 45},
}};

void zeichneBlobs(QPainter& painter, QSizeF size, const DesignTokens::KelvoColor& akzent, double intensity) {
    // The blur needs pixels: each blob is drawn into its own layer at the painter's resolution.
    const double skala =
        std::max(1.0, painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0);
    // Rounded up so that a fractional edge still has a pixel: 100.5 points at scale 1.5 are
    // 150.75, hence 151 pixels.
    const QSize pixel(static_cast<int>(std::ceil(size.width() * skala)),
                      static_cast<int>(std::ceil(size.height() * skala)));
    if (pixel.isEmpty()) return;
    const double w = size.width();
    const double h = size.height();
    for (const auto& b : blobs) {
        QImage ebene(pixel, QImage::Format_ARGB32_Premultiplied);
        ebene.fill(Qt::transparent);
        {
            // The inner block ends this painter before the layer is read for blurring.
            QPainter p(&ebene);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(skala, skala);
            const QSizeF rahmen(b.breite * w, b.hoehe * h);
            const QPointF mitte(w / 2 + b.versatzX * w, h / 2 + b.versatzY * h);
            const QRectF rechteck(mitte - QPointF(rahmen.width() / 2, rahmen.height() / 2), rahmen);
            p.fillPath(AppBrandBackground::blob(rechteck, b.seed),
                       mitDeckkraft(akzent, b.deckkraft * intensity));
        }
        // The layer is in device pixels, so the radius has to grow with the scale: 60 points
        // become 120 pixels at scale 2.
        const QImage weich = AppBrandBackground::weichgezeichnet(ebene, b.radius * skala);
        painter.drawImage(QRectF(QPointF(0, 0), size), weich);
    }
}

} // namespace

AppBrandBackground::AppBrandBackground(AppIdentity identity, Style style, double intensity, QWidget* parent)
    : QWidget(parent)
    , identity_(std::move(identity))
    , style_(style)
    , intensity_(begrenzt(intensity)) {
    // Qt then no longer clears the widget before painting, so every path through the paint event
    // has to cover the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AppBrandBackground::setStyle(Style style) {
    style_ = style;
    update();
}

void AppBrandBackground::setIntensity(double intensity) {
    intensity_ = begrenzt(intensity);
    update();
}

double AppBrandBackground::begrenzt(double intensity) {
    // Tested first because every comparison with NaN is false, and the clamp would pass it
    // through.
    if (std::isnan(intensity)) return 1;
    return std::clamp(intensity, 0.0, 1.0);
}

// The rest lines divide the height into six equal parts, at 100 to 500 for a height of 600. Each
// wave swings 24 points around its line, runs through two periods over the width and is shifted by
// 0.5 radians against the one before.
std::vector<std::vector<QPointF>> AppBrandBackground::wellen(QSizeF size) {
    const double w = size.width();
    const double h = size.height();
    std::vector<std::vector<QPointF>> wellen(5);
    for (int i = 0; i < 5; ++i) {
        const double y = (i + 1) * h / 6;
        auto& punkte = wellen[static_cast<size_t>(i)];
        // Present even at width 0, where the loop adds nothing; zeichne relies on every wave
        // having a first point.
        punkte.emplace_back(0, y);
        for (int k = 0; 10.0 * k < w; ++k) {
            const double x = 10.0 * k;
            punkte.emplace_back(x, y + 24 * std::sin(4 * std::numbers::pi * x / w + 0.5 * i));
        }
    }
    return wellen;
}

// Vertical lines first, then horizontal ones, every 32 points from 0. The far edge is excluded: a
// width of 64 gives lines at 0 and 32.
std::vector<QLineF> AppBrandBackground::gitterlinien(QSizeF size) {
    std::vector<QLineF> linien;
    for (int k = 0; 32.0 * k < size.width(); ++k)
        linien.emplace_back(32.0 * k, 0, 32.0 * k, size.height());
    for (int k = 0; 32.0 * k < size.height(); ++k)
        linien.emplace_back(0, 32.0 * k, size.width(), 32.0 * k);
    return linien;
}

// Centres lie 24 points apart, starting 12 from the edge, so a width of 60 gives columns at 12 and
// 36.
std::vector<QPointF> AppBrandBackground::punktMitten(QSizeF size) {
    std::vector<QPointF> mitten;
    for (int i = 0; 12.0 + 24.0 * i < size.width(); ++i)
        for (int k = 0; 12.0 + 24.0 * k < size.height(); ++k)
            mitten.emplace_back(12.0 + 24.0 * i, 12.0 + 24.0 * k);
    return mitten;
}

QPainterPath AppBrandBackground::blob(const QRectF& rahmen, std::int64_t seed) {
    const QPointF c = rahmen.center();
    const double r = 0.5 * std::min(rahmen.width(), rahmen.height());
    QPainterPath pfad;
    for (int k = 0; k < 8; ++k) {
        const double theta = k * std::numbers::pi / 4;
        // The corner radius varies between 0.75 and 1.25 of r, and the seed shifts the phase of
        // the sine. With r = 100 and seed 1 the first corner lies at 100 + 25 * sin(1), about 121.
        const double rk = r + 0.25 * r * std::sin(3 * theta + static_cast<double>(seed));
        const QPointF p(c.x() + rk * std::cos(theta), c.y() + rk * std::sin(theta));
        if (k == 0)
            pfad.moveTo(p);
        else
            pfad.lineTo(p);
    }
    pfad.closeSubpath();
    return pfad;
}

QImage AppBrandBackground::weichgezeichnet(const QImage& bild, double radius) {
    // Premultiplied channels can be averaged one by one; otherwise the colour of fully transparent
    // pixels would bleed into the edges.
    QImage ergebnis = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius <= 0 || ergebnis.isNull()) return ergebnis;
    const int w = ergebnis.width();
    const int h = ergebnis.height();
    std::vector<std::uint32_t> a(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Copied row by row, because image rows may be padded while the buffers are packed without
        // gaps.
        const auto* zeile = reinterpret_cast<const std::uint32_t*>(ergebnis.constScanLine(y));
        std::copy(zeile, zeile + w, a.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    std::vector<std::uint32_t> b(a.size());
    for (const int breite : kastenbreiten(radius)) {
        const int halb = (breite - 1) / 2;
        // Rows go from a to b, columns from b back to a, so the result is in a after every round.
        // For the columns, length and count swap, and so do the two strides.
        kastenPass(a, b, w, h, 1, w, halb);
        kastenPass(b, a, h, w, w, 1, halb);
    }
    for (int y = 0; y < h; ++y)
        std::copy(a.begin() + static_cast<std::ptrdiff_t>(y) * w,
                  a.begin() + static_cast<std::ptrdiff_t>(y + 1) * w,
                  reinterpret_cast<std::uint32_t*>(ergebnis.scanLine(y)));
    return ergebnis;
}

void AppBrandBackground::zeichne(QPainter& painter, QSizeF size, const DesignTokens::KelvoColor& akzent,
                                 Style style, double intensity, const DesignTokens::Theme& theme,
                                 Qt::LayoutDirection richtung) {
    const QRectF flaeche(QPointF(0, 0), size);
    painter.save();
    painter.fillRect(flaeche, qColor(theme.backgroundPrimary));
    painter.setRenderHint(QPainter::Antialiasing);
    switch (style) {
    case Style::waves: {
        QPen stift(mitDeckkraft(akzent, intensity), 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        QPainterPath pfad;
        for (const auto& welle : wellen(size)) {
            // All waves share one path that is stroked once, so overlapping lines do not add up
            // their opacity. The grid does the same for its crossings.
            pfad.moveTo(welle.front());
            for (size_t k = 1; k < welle.size(); ++k)
                pfad.lineTo(welle[k]);
        }
        painter.strokePath(pfad, stift);
        break;
    }
    case Style::grid: {
        QPainterPath pfad;
        for (const auto& linie : gitterlinien(size)) {
            pfad.moveTo(linie.p1());
            pfad.lineTo(linie.p2());
        }
        painter.strokePath(pfad, QPen(mitDeckkraft(akzent, 0.6 * intensity), 0.5, Qt::SolidLine, Qt::FlatCap,
                                      Qt::MiterJoin));
        break;
    }
    case Style::dots: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(mitDeckkraft(akzent, intensity));
        for (const auto& mitte : punktMitten(size))
            painter.drawEllipse(QRectF(mitte.x() - 1, mitte.y() - 1, 2, 2));
        break;
    }
    case Style::gradient: {
        const double radius = 0.8 * std::max(size.width(), size.height());
        // Leaves only the switch, so the restore below still balances the save.
        if (radius <= 0) break;
        // The glow sits in the top corner at the trailing end: right in left-to-right layouts,
        // left in right-to-left ones.
        const QPointF mitte(richtung == Qt::RightToLeft ? 0 : size.width(), 0);
        QRadialGradient verlauf(mitte, radius);
        verlauf.setColorAt(0, mitDeckkraft(akzent, intensity));
        verlauf.setColorAt(0.5, mitDeckkraft(akzent, 0.3 * intensity));
        verlauf.setColorAt(1, mitDeckkraft(akzent, 0));
        painter.fillRect(flaeche, verlauf);
        break;
    }
    case Style::blobs:
        zeichneBlobs(painter, size, akzent, intensity);
        break;
    }
    painter.restore();
}

void AppBrandBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const DesignTokens::Theme theme = kelvoTheme(this);
    if (style_ != Style::blobs) {
        zeichne(painter, QSizeF(size()), identity_.accentColor, style_, intensity_, theme, layoutDirection());
        return;
    }
    const double skala = devicePixelRatioF();
    const QColor akzent = qColor(identity_.accentColor);
    // Holds whatever the blob picture depends on: size, scale, both colours and intensity. An
    // input added to the blob drawing must be added here, or a stale picture stays on screen. The
    // style is left out because only blobs use the image.
    const QString schluessel = QStringLiteral("%1x%2@%3 %4 %5 %6")
                                   .arg(width())
                                   .arg(height())
                                   .arg(skala)
                                   .arg(akzent.name(QColor::HexArgb))
                                   .arg(qColor(theme.backgroundPrimary).name(QColor::HexArgb))
                                   .arg(intensity_);
    if (schluessel != blobSchluessel_ || blobBild_.isNull()) {
        QImage bild(QSize(static_cast<int>(std::ceil(width() * skala)),
                          static_cast<int>(std::ceil(height() * skala))),
                    QImage::Format_ARGB32_Premultiplied);
        // Lets the painter work in points, and it is also where zeichneBlobs reads its scale.
        bild.setDevicePixelRatio(skala);
        // The size was rounded up, so the outermost pixels may be only partly covered by the fill.
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        zeichne(p, QSizeF(size()), identity_.accentColor, style_, intensity_, theme, layoutDirection());
        p.end();
        blobBild_ = bild;
        blobSchluessel_ = schluessel;
    }
    painter.drawImage(QPointF(0, 0), blobBild_);
}

} // namespace kelvo::ui
