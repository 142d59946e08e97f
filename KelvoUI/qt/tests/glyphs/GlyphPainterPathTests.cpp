#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <cmath>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/design/glyphs/KelvoGlyphPaths.hpp"
#include "KelvoUI/qt/glyphs/GlyphPainterPath.hpp"

namespace glyph_painter_path_tests {

using namespace kelvo::ui;
using G = KelvoGlyph;

namespace {

bool nahe(QPointF a, QPointF b, double toleranz = 1e-4) {
    return std::abs(a.x() - b.x()) <= toleranz && std::abs(a.y() - b.y()) <= toleranz;
}

std::vector<QPointF> elementPunkte(const QPainterPath& pfad) {
    std::vector<QPointF> punkte;
    for (int i = 0; i < pfad.elementCount(); ++i)
        punkte.emplace_back(pfad.elementAt(i));
    return punkte;
}

// The round pen own glyphs are stroked with; Qt counts dashes in pen widths.
QPen glyphStift(const KelvoGlyphPaths::Zeichen& z, double skala, QColor farbe) {
    QPen stift(farbe, 16 * skala, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    stift.setMiterLimit(10);
    if (z.konturStrich) {
        QList<qreal> muster;
        for (const double laenge : *z.konturStrich)
            muster.append(laenge / 16);
        stift.setDashPattern(muster);
    }
    return stift;
}

QImage leeresBild(int seite) {
    QImage bild(seite, seite, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    return bild;
}

QImage kontur256(G glyph) {
    QImage bild = leeresBild(256);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.strokePath(konturPainterPath(glyph), glyphStift(zeichen(glyph), 1, Qt::black));
    return bild;
}

QImage flaeche256(G glyph) {
    QImage bild = leeresBild(256);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.fillPath(*flaechePainterPath(glyph), Qt::black);
    return bild;
}

int deckung(const QImage& bild, int x, int y) {
    return qAlpha(bild.pixel(x, y));
}

std::vector<G> eigeneGlyphen() {
    std::vector<G> liste;
    for (const G glyph : KelvoGlyphs::allCases())
        if (zeichen(glyph).quelle == KelvoGlyphQuelle::eigen) liste.push_back(glyph);
    return liste;
}

} // namespace

TEST(GlyphPainterPathTest, ArcRunsThroughIncreasingAnglesOnTheYDownGrid) {
    GlyphPath bogen;
    bogen.addArc({128, 128}, 24, 0, 4.712389, false);
    const QPainterPath pfad = toPainterPath(bogen);
    const auto punkte = elementPunkte(pfad);
    ASSERT_FALSE(punkte.empty());
    EXPECT_TRUE(nahe(punkte.front(), {152, 128})) << punkte.front().x() << ", " << punkte.front().y();
    EXPECT_TRUE(std::any_of(punkte.begin(), punkte.end(), [](QPointF p) { return nahe(p, {128, 152}); }));
    EXPECT_TRUE(nahe(pfad.currentPosition(), {128, 104}))
        << pfad.currentPosition().x() << ", " << pfad.currentPosition().y();
    // Without a current point the arc begins its own subpath: nothing is drawn from the origin.
    EXPECT_FALSE(std::any_of(punkte.begin(), punkte.end(), [](QPointF p) { return nahe(p, {0, 0}, 1); }));
    EXPECT_NEAR(pfad.boundingRect().left(), 104, 1e-3);
    EXPECT_NEAR(pfad.boundingRect().bottom(), 152, 1e-3);
}

TEST(GlyphPainterPathTest, ArcJoinsTheCurrentPointAndRunsBackwardsWhenAsked) {
    GlyphPath pfad;
    pfad.moveTo({100, 100}).addArc({128, 128}, 24, 0, 4.712389, true);
    const QPainterPath qt = toPainterPath(pfad);
    ASSERT_GE(qt.elementCount(), 3);
    EXPECT_TRUE(qt.elementAt(1).isLineTo());
    EXPECT_TRUE(nahe(qt.elementAt(1), {152, 128}));
    // Decreasing from 0 to 3/4 turn is a quarter turn upwards: it never goes below the centre.
    EXPECT_TRUE(nahe(qt.currentPosition(), {128, 104}));
    EXPECT_LE(qt.boundingRect().bottom(), 128 + 1e-3);
}

TEST(GlyphPainterPathTest, FillRules) {
    EXPECT_EQ(konturPainterPath(G::folder).fillRule(), Qt::WindingFill);
    EXPECT_EQ(flaechePainterPath(G::raum)->fillRule(), Qt::WindingFill);
    EXPECT_EQ(flaechePainterPath(G::separation)->fillRule(), Qt::WindingFill);
    EXPECT_EQ(flaechePainterPath(G::maske)->fillRule(), Qt::OddEvenFill);
    EXPECT_FALSE(flaechePainterPath(G::kante).has_value());
}

TEST(EigeneGlyphenBildTest, OutlinesAndFillsRasterised) {
    // The door gap of the room stays open in the outline; the fill closes it.
    EXPECT_EQ(deckung(kontur256(G::raum), 128, 188), 0);
    EXPECT_EQ(deckung(flaeche256(G::raum), 128, 188), 255);
    // The mask's tint is a frame round a round opening.
    const QImage maske = flaeche256(G::maske);
    EXPECT_EQ(deckung(maske, 128, 128), 0);
    EXPECT_EQ(deckung(maske, 128, 160), 0);
    EXPECT_EQ(deckung(maske, 60, 128), 255);
    // The separations' tint covers the overlaps of the three discs too.
    const QImage separation = flaeche256(G::separation);
    for (const QPoint p : {QPoint(128, 136), QPoint(128, 120), QPoint(110, 140), QPoint(146, 140)})
        EXPECT_EQ(deckung(separation, p.x(), p.y()), 255) << p.x() << ", " << p.y();
    // The plan tints the lower right quarter, not the walled lower left one.
    const QImage plan = flaeche256(G::plan);
    EXPECT_EQ(deckung(plan, 168, 168), 255);
    EXPECT_EQ(deckung(plan, 88, 168), 0);
    // The door's fill is the swept quarter disc, wound the other way round.
    const QImage tuer = flaeche256(G::tuer);
    EXPECT_EQ(deckung(tuer, 120, 180), 255);
    EXPECT_EQ(deckung(tuer, 180, 180), 0);
}

TEST(EigeneGlyphenBildTest, FoldIsDashedWithRoundCaps) {
    // Each fold line starts its pattern at its top end: a 14-unit dash whose caps cover 30 units,
    // then a gap of 2 at y 78..80.
    const QImage falz = kontur256(G::falz);
    EXPECT_EQ(deckung(falz, 96, 70), 255);
    EXPECT_LT(deckung(falz, 96, 78), 64);
    EXPECT_LT(deckung(falz, 96, 79), 64);
    EXPECT_EQ(deckung(falz, 96, 88), 255);
    EXPECT_LT(deckung(falz, 160, 79), 64);
}

TEST(EigeneGlyphenBildTest, StrokesStayWithinTheMargin) {
    for (const G glyph : eigeneGlyphen()) {
        const QImage bild = kontur256(glyph);
        int gesetzt = 0, aussen = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                if (deckung(bild, x, y) == 0) continue;
                ++gesetzt;
                if (x < 16 || x >= 240 || y < 16 || y >= 240) ++aussen;
            }
        EXPECT_GT(gesetzt, 500) << rawValue(glyph);
        EXPECT_EQ(aussen, 0) << rawValue(glyph);

        QPainterPathStroker stroker;
        stroker.setWidth(16);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        const QRectF rand = stroker.createStroke(konturPainterPath(glyph)).boundingRect();
        EXPECT_TRUE(QRectF(16, 16, 224, 224).adjusted(-0.01, -0.01, 0.01, 0.01).contains(rand))
            << rawValue(glyph) << ": " << rand.left() << ", " << rand.top() << ", " << rand.right() << ", "
            << rand.bottom();
    }
}

// A contact sheet of the own glyphs (fill under outline) in both themes, for review.
TEST(EigeneGlyphenBildTest, WritesContactSheet) {
    const auto glyphen = eigeneGlyphen();
    constexpr int zelle = 160, glyphSeite = 128, spalten = 6;
    const int zeilen = (static_cast<int>(glyphen.size()) + spalten - 1) / spalten;
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/glyphs"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    const auto qfarbe = [](const DesignTokens::KelvoColor& c, double deckkraft = 1) {
        return QColor::fromRgbF(c.red, c.green, c.blue, c.alpha * deckkraft);
    };
    for (const auto* theme : {&DesignTokens::Themes::light(), &DesignTokens::Themes::dark()}) {
        QImage blatt(spalten * zelle, zeilen * zelle, QImage::Format_ARGB32);
        blatt.fill(qfarbe(theme->backgroundPrimary));
        QPainter maler(&blatt);
        maler.setRenderHint(QPainter::Antialiasing);
        for (std::size_t i = 0; i < glyphen.size(); ++i) {
            const G glyph = glyphen[i];
            const QPointF ecke((static_cast<int>(i) % spalten) * zelle + (zelle - glyphSeite) / 2.0,
                               (static_cast<int>(i) / spalten) * zelle + 8);
            maler.save();
            maler.translate(ecke);
            maler.setPen(qfarbe(theme->separator));
            maler.drawRect(QRectF(0, 0, glyphSeite, glyphSeite));
            const double skala = glyphSeite / 256.0;
            maler.scale(skala, skala);
            if (const auto fl = flaechePainterPath(glyph)) maler.fillPath(*fl, qfarbe(theme->accent, 0.2));
            maler.strokePath(konturPainterPath(glyph),
                             glyphStift(zeichen(glyph), 1, qfarbe(theme->textPrimary)));
            maler.restore();
            maler.setPen(qfarbe(theme->textSecondary));
            maler.drawText(
                QRectF(ecke.x() - 16, ecke.y() + glyphSeite + 2, glyphSeite + 32, 20), Qt::AlignCenter,
                QString::fromUtf8(rawValue(glyph).data(), static_cast<qsizetype>(rawValue(glyph).size())));
        }
        maler.end();
        const QString datei =
            ordner.filePath(QStringLiteral("eigene-glyphen-%1.png").arg(QString::fromStdString(theme->name)));
        ASSERT_TRUE(blatt.save(datei)) << datei.toStdString();
        const QImage gelesen(datei);
        EXPECT_EQ(gelesen.size(), QSize(spalten * zelle, zeilen * zelle));
    }
}

} // namespace glyph_painter_path_tests
