#include <gtest/gtest.h>

#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <cmath>

#include "KelvoUI/design/glyphs/KelvoGlyphPaths.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphIconEngine.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo_glyph_view_tests {

using namespace kelvo::ui;
using G = KelvoGlyph;
using S = DesignTokens::Layout::GlyphSize;
namespace Themes = DesignTokens::Themes;

namespace {

// The view's own drawing on a transparent image, without any background.
QImage zeichnung(QWidget& view) {
    QImage bild(view.size(), QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    view.render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
    return bild;
}

// The colour a translucent accent leaves on transparent ground, unpremultiplied.
void erwarteTint(QColor pixel, const DesignTokens::KelvoColor& accent) {
    EXPECT_NEAR(pixel.alphaF(), 0.2 * accent.alpha, 0.01);
    EXPECT_NEAR(pixel.redF(), accent.red, 0.03);
    EXPECT_NEAR(pixel.greenF(), accent.green, 0.03);
    EXPECT_NEAR(pixel.blueF(), accent.blue, 0.03);
}

int gesetztePixel(const QImage& bild) {
    int anzahl = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            anzahl += qAlpha(bild.pixel(x, y)) > 0;
    return anzahl;
}

} // namespace

TEST(KelvoGlyphViewTest, PenScalesWithTheSize) {
    const std::vector<std::pair<S, double>> breiten{
        {S::status, 0.75}, {S::toolbar, 1}, {S::sidebar, 1.25}, {S::hero, 2}};
    for (const auto& [groesse, breite] : breiten) {
        const KelvoGlyphView view(G::raum, false, groesse);
        EXPECT_EQ(view.size(), QSize(int(DesignTokens::Layout::punkte(groesse)),
                                     int(DesignTokens::Layout::punkte(groesse))));
        const QPen stift = KelvoGlyphView::stift(G::raum, DesignTokens::Layout::punkte(groesse), Qt::black);
        EXPECT_DOUBLE_EQ(stift.widthF(), breite);
        EXPECT_EQ(stift.capStyle(), Qt::RoundCap);
        EXPECT_EQ(stift.joinStyle(), Qt::RoundJoin);
        EXPECT_EQ(stift.style(), Qt::SolidLine);
    }
    // Qt's dash pattern counts in pen widths: at 16 px (pen 1 px) it reads in pixels.
    const QPen falz = KelvoGlyphView::stift(G::falz, 16, Qt::black);
    EXPECT_DOUBLE_EQ(falz.widthF(), 1);
    ASSERT_EQ(falz.dashPattern().size(), 2);
    EXPECT_DOUBLE_EQ(falz.dashPattern()[0] * falz.widthF(), 0.875);
    EXPECT_DOUBLE_EQ(falz.dashPattern()[1] * falz.widthF(), 1.125);
    EXPECT_EQ(falz.dashOffset(), 0);
    const QPen falzGross = KelvoGlyphView::stift(G::falz, 32, Qt::black);
    EXPECT_DOUBLE_EQ(falzGross.dashPattern()[0] * falzGross.widthF(), 1.75);
}

TEST(KelvoGlyphViewTest, ActiveTintFollowsTheTheme) {
    QWidget eltern;
    auto* aktiv = new KelvoGlyphView(G::raum, true, S::hero, &eltern);
    auto* ruhig = new KelvoGlyphView(G::raum, false, S::hero, &eltern);
    EXPECT_EQ(aktiv->groesse(), S::hero);
    EXPECT_TRUE(aktiv->aktiv());
    EXPECT_EQ(aktiv->glyph(), G::raum);

    // (16, 23) lies in the door gap: only the fill reaches it.
    erwarteTint(zeichnung(*aktiv).pixelColor(16, 23), Themes::dark().accent);
    EXPECT_EQ(zeichnung(*ruhig).pixelColor(16, 23).alpha(), 0);

    const QColor dunkel = zeichnung(*aktiv).pixelColor(16, 23);
    setKelvoTheme(&eltern, Themes::light());
    const QColor hell = zeichnung(*aktiv).pixelColor(16, 23);
    erwarteTint(hell, Themes::light().accent);
    EXPECT_NE(hell, dunkel);
    clearKelvoTheme(&eltern);
    EXPECT_EQ(zeichnung(*aktiv).pixelColor(16, 23), dunkel);

    // The outline takes the palette's WindowText.
    QPalette rot = ruhig->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    ruhig->setPalette(rot);
    const QColor wand = zeichnung(*ruhig).pixelColor(3, 24); // left wall, x 48 → 6, stroke 4..8
    EXPECT_EQ(wand.alpha(), 0);
    const QColor linkeWand = zeichnung(*ruhig).pixelColor(6, 16);
    EXPECT_GT(linkeWand.alpha(), 200);
    EXPECT_GT(linkeWand.red(), 200);
    EXPECT_LT(linkeWand.green(), 40);
}

TEST(KelvoGlyphViewTest, FillLayerOnlyWhereTheEntryHasOne) {
    // An active glyph without a fill path draws exactly what the inactive one does.
    KelvoGlyphView kanteAktiv(G::kante, true, S::hero), kante(G::kante, false, S::hero);
    EXPECT_EQ(zeichnung(kanteAktiv), zeichnung(kante));

    // The even-odd fill of maske leaves its centre untinted.
    KelvoGlyphView maske(G::maske, true, S::hero);
    const QImage bild = zeichnung(maske);
    EXPECT_EQ(bild.pixelColor(16, 16).alpha(), 0);

    // A filled-outline glyph tints beneath its outline when active.
    KelvoGlyphView ordnerAktiv(G::folder, true, S::hero), ordner(G::folder, false, S::hero);
    EXPECT_GT(gesetztePixel(zeichnung(ordnerAktiv)), gesetztePixel(zeichnung(ordner)));
}

TEST(KelvoGlyphViewTest, TemplateIcons) {
    const QPixmap bild = templatePixmap(G::raum, S::hero);
    EXPECT_EQ(bild.size(), QSize(64, 64));
    EXPECT_EQ(bild.devicePixelRatio(), 2);
    EXPECT_GT(gesetztePixel(bild.toImage()), 100);
    EXPECT_EQ(bild.toImage().pixelColor(33, 47).alpha(), 0); // no tint: the door gap stays empty

    const QIcon icon = templateIcon(G::raum, S::hero);
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    const QPixmap scharf = icon.pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(scharf.size(), QSize(64, 64));
    EXPECT_EQ(scharf.devicePixelRatio(), 2);
    EXPECT_EQ(scharf.toImage(), bild.toImage());
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).size(), QSize(16, 16));

    // Each mode paints in its own palette colour.
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::blue);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
    const QPalette vorher = QGuiApplication::palette();
    QGuiApplication::setPalette(palette);
    const QColor normal = templatePixmap(G::raum, S::hero).toImage().pixelColor(12, 32);
    const QColor aus = icon.pixmap(QSize(32, 32), 2.0, QIcon::Disabled).toImage().pixelColor(12, 32);
    QGuiApplication::setPalette(vorher);
    EXPECT_EQ(normal.rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(aus.rgb(), QColor(Qt::gray).rgb());
}

// Every glyph at the four sizes, inactive and active, in both themes, for review.
TEST(KelvoGlyphViewTest, WritesContactSheet) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/glyphs"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    constexpr int spalten = 8;
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        QWidget blatt;
        blatt.setAutoFillBackground(true);
        auto* raster = new QGridLayout(&blatt);
        raster->setSpacing(6);
        int index = 0;
        for (const G glyph : KelvoGlyphs::allCases()) {
            auto* zelle = new QWidget;
            auto* innen = new QGridLayout(zelle);
            innen->setContentsMargins(4, 4, 4, 4);
            innen->setHorizontalSpacing(6);
            innen->setVerticalSpacing(4);
            int spalte = 0;
            for (const S groesse : DesignTokens::Layout::allGlyphSizes) {
                innen->addWidget(new KelvoGlyphView(glyph, false, groesse), 0, spalte, Qt::AlignCenter);
                innen->addWidget(new KelvoGlyphView(glyph, true, groesse), 1, spalte, Qt::AlignCenter);
                ++spalte;
            }
            auto* name =
                new QLabel(QString::fromUtf8(rawValue(glyph).data(), qsizetype(rawValue(glyph).size())));
            name->setFont(kelvoFont(DesignTokens::Typography::caption));
            name->setAlignment(Qt::AlignCenter);
            innen->addWidget(name, 2, 0, 1, spalte);
            raster->addWidget(zelle, index / spalten, index % spalten);
            ++index;
        }
        setKelvoTheme(&blatt, *theme);
        blatt.adjustSize();
        const QImage bild = blatt.grab().toImage();
        const QString datei =
            ordner.filePath(QStringLiteral("alle-glyphen-%1.png").arg(QString::fromStdString(theme->name)));
        ASSERT_TRUE(bild.save(datei)) << datei.toStdString();

        // Not blank: the background, outlines in the text colour and the active tint are all there.
        const QColor grund = qColor(theme->backgroundPrimary);
        EXPECT_EQ(bild.pixelColor(1, 1), grund);
        int kontur = 0, getoent = 0;
        const QColor text = qColor(theme->textPrimary);
        QColor tint = qColor(theme->accent);
        for (int y = 0; y < bild.height(); y += 1)
            for (int x = 0; x < bild.width(); x += 1) {
                const QColor p = bild.pixelColor(x, y);
                kontur += p == text;
                // accent at 20 % over the background
                const auto mix = [](int a, int b) { return int(std::lround(0.2 * a + 0.8 * b)); };
                getoent += std::abs(p.red() - mix(tint.red(), grund.red())) <= 2 &&
                           std::abs(p.green() - mix(tint.green(), grund.green())) <= 2 &&
                           std::abs(p.blue() - mix(tint.blue(), grund.blue())) <= 2;
            }
        EXPECT_GT(kontur, 263 * 20) << theme->name;
        EXPECT_GT(getoent, 253 * 20) << theme->name;
        EXPECT_EQ(QImage(datei).size(), bild.size());
    }
}

} // namespace kelvo_glyph_view_tests
