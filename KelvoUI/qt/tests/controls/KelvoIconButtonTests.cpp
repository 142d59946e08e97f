// The icon button and the adaptive label: their texts, hover look, hit area and the label's two forms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoAdaptiveLabel.hpp"
#include "KelvoUI/qt/controls/KelvoIconButton.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/tests/EckenMessung.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo_icon_button_tests {

using namespace kelvo::ui;

namespace {

QString tooltip(QWidget* w) {
    const auto* m = w->findChild<KelvoTooltipModifier*>(QString(), Qt::FindDirectChildrenOnly);
    return m != nullptr ? m->inhalt().text : QStringLiteral("<none>");
}

// The widget drawn onto a plain background of one colour.
QImage bild(QWidget* w, Qt::GlobalColor grund = Qt::black) {
    QImage b(w->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be filled before drawing. The fill is also
    // the ground that the later colour comparisons count on.
    b.fill(grund);
    // DrawChildren without DrawWindowBackground leaves out the widget's own window background.
    // Where the control paints nothing, the chosen ground stays visible and can be compared
    // exactly.
    w->render(&b, QPoint(), QRegion(), QWidget::DrawChildren);
    return b;
}

// QRect::bottom() and right() are the last rows and columns inside the rectangle, hence the <= in
// both loops. An empty rectangle yields false. The colours are compared with their alpha, so grund
// must be opaque, as qRgb makes it, and the rectangle must lie inside the image.
bool hatPixelAusser(const QImage& b, const QRect& bereich, QRgb grund) {
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            if (b.pixel(x, y) != grund) return true;
    return false;
}

// Delivers the enter event directly, without moving the real pointer. sendEvent returns after the
// widget has handled it, so the hover state can be checked on the next line.
void betrete(QWidget* w, QPointF wo) {
    QEnterEvent e(wo, w->mapToGlobal(wo), w->mapToGlobal(wo));
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(KelvoIconButtonTest, TooltipAndAccessibleNameAreTheCommandWithItsShortcut) {
    // The override outlives this test, so the former value is kept and put back at the end.
    // Otherwise later tests in the same process would read German texts.
    const auto vorher = L10n::overrideLanguage();
    L10n::setOverrideLanguage(AppLanguage::de);
    // The shortcut has three states: a text, an empty text and none. An empty QString inside the
    // optional still counts as a shortcut and gives "Drucken ()", while nullopt drops the brackets
    // altogether.
    struct Fall {
        const char* key;
        std::optional<QString> shortcut;
        const char* erwartet;
    } faelle[] = {
        // A key without a text shows the key itself.
        {"Drucken", QStringLiteral("Ctrl+P"), "Drucken (Ctrl+P)"},
        {"Drucken", QString(), "Drucken ()"},
        {"Drucken", std::nullopt, "Drucken"},
        {"common.cancel", QStringLiteral("Esc"), "Abbrechen (Esc)"},
    };
    // Tooltip text, accessible name and the attached modifier have to carry the same string, so
    // all three are compared with one expected value.
    for (const auto& f : faelle) {
        KelvoIconButton knopf(KelvoGlyph::printer, false, f.key, f.shortcut, false, [] {});
        EXPECT_EQ(knopf.tooltipText(), QString::fromUtf8(f.erwartet));
        EXPECT_EQ(knopf.accessibleName(), QString::fromUtf8(f.erwartet));
        EXPECT_EQ(tooltip(&knopf), QString::fromUtf8(f.erwartet));
    }
    L10n::setOverrideLanguage(vorher);
}

TEST(KelvoIconButtonTest, WholeCellReactsToHoverAndClicksAndTheMirrorKeepsTheGlyphInPlace) {
    int gedrueckt = 0;
    QWidget fenster;
    setKelvoTheme(&fenster, DesignTokens::Themes::light());
    auto* knopf = new KelvoIconButton(
        KelvoGlyph::caretRight, false, "Weiter", std::nullopt, false, [&] { ++gedrueckt; }, &fenster);
    fenster.show();
    EXPECT_EQ(knopf->size(), QSize(28, 28));
    EXPECT_EQ(knopf->focusPolicy(), Qt::StrongFocus);

    const QRgb schwarz = qRgb(0, 0, 0);
    // The point (3, 14) lies near the left edge at half height, inside the 28 px cell but beside
    // the glyph. It therefore shows the hover fill alone, here and in the measurement after
    // entering.
    EXPECT_EQ(bild(knopf).pixel(3, 14), schwarz) << "no fill before hovering";
    // A corner well away from the glyph still hovers and clicks.
    betrete(knopf, QPointF(2, 2));
    EXPECT_TRUE(knopf->isHovering());
    // The fill may be translucent, so over black each channel becomes its value times alpha. A
    // channel of 200 at alpha 0.5, for example, would be measured as 100. The tolerance of 2 below
    // covers rounding.
    const QColor fuellung = qColor(DesignTokens::Themes::light().surfaceOverlay);
    const QColor ueberSchwarz =
        QColor::fromRgbF(fuellung.redF() * fuellung.alphaF(), fuellung.greenF() * fuellung.alphaF(),
                         fuellung.blueF() * fuellung.alphaF());
    const QColor gemessen = bild(knopf).pixelColor(3, 14);
    EXPECT_NEAR(gemessen.red(), ueberSchwarz.red(), 2);
    EXPECT_NEAR(gemessen.green(), ueberSchwarz.green(), 2);
    EXPECT_NEAR(gemessen.blue(), ueberSchwarz.blue(), 2);
    // One pixel in from the corner is enough to trigger the action, which shows that the click
    // area is the cell and not the drawn glyph.
    QTest::mouseClick(knopf, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(gedrueckt, 1);
    // The hover ends here so that the pictures compared below are taken without the hover fill.
    QEvent verlassen(QEvent::Leave);
    QApplication::sendEvent(knopf, &verlassen);
    EXPECT_FALSE(knopf->isHovering());

    // Mirrored about the cell's centre: the picture is the plain one flipped, and not the same.
    const QImage gerade = bild(knopf);
    knopf->setGespiegelt(true);
    const QImage gespiegelt = bild(knopf);
    EXPECT_NE(gespiegelt, gerade);
    // Flips left and right only: in a 28 px wide image, column 3 becomes column 24. A glyph
    // mirrored about any other axis than the cell's centre would land beside this picture.
    const QImage erwartet = gerade.mirrored(true, false);
    // Edge smoothing can differ slightly after mirroring. A pixel counts as different when alpha
    // or grey is off by more than 8, and at most 4 of the 784 pixels may be.
    int abweichend = 0;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 28; ++x)
            if (std::abs(qAlpha(erwartet.pixel(x, y)) - qAlpha(gespiegelt.pixel(x, y))) > 8 ||
                std::abs(qGray(erwartet.pixel(x, y)) - qGray(gespiegelt.pixel(x, y))) > 8)
                ++abweichend;
    EXPECT_LE(abweichend, 4);
}

TEST(KelvoIconButtonTest, HoverFillHasContinuousCorners) {
    QWidget fenster;
    setKelvoTheme(&fenster, DesignTokens::Themes::light());
    auto* knopf = new KelvoIconButton(
        KelvoGlyph::caretRight, false, "Weiter", std::nullopt, false, [] {}, &fenster);
    fenster.show();
    betrete(knopf, QPointF(14, 14));
    // Stops here if the hover did not take, since without it there is no fill whose corners could
    // be measured.
    ASSERT_TRUE(knopf->isHovering());
    const QImage b = test::vergroessert(knopf, 4, Qt::white);
    // The fill colour is read from the picture itself, at the middle of the top edge, far from the
    // corners and above the glyph.
    const QColor fuellung = b.pixelColor(b.width() / 2, 2);
    // If the fill equalled the white ground, the corner check could not tell the shape from its
    // surroundings, so the test ends here.
    ASSERT_NE(fuellung, QColor(Qt::white));
    for (const QPoint ecke : {QPoint(0, 0), QPoint(b.width() - 1, 0), QPoint(0, b.height() - 1),
                              QPoint(b.width() - 1, b.height() - 1)})
        EXPECT_TRUE(test::eckeIstStetig(b, ecke, 24, Qt::white, fuellung))
            << ecke.x() << "," << ecke.y() << ": " << test::eckFehlflaeche(b, ecke, 24, Qt::white, fuellung);
}

TEST(KelvoIconButtonTest, ActiveButtonDrawsInPrimaryInactiveInSecondaryText) {
    const auto& theme = DesignTokens::Themes::dark();
    QWidget fenster;
    setKelvoTheme(&fenster, theme);
    auto* knopf =
        new KelvoIconButton(KelvoGlyph::rectangle, false, "Rechteck", std::nullopt, false, {}, &fenster);
    fenster.show();
    // Draws the button anew on each call, so one call before and one after setAktiv give the tones
    // of the two states.
    const auto dunkelsterTon = [&] {
        // The brightest pixel is the glyph's outline colour over black.
        const QImage b = bild(knopf);
        int hell = 0;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 28; ++x)
                hell = std::max(hell, qGray(b.pixel(x, y)));
        return hell;
    };
    const int inaktiv = dunkelsterTon();
    knopf->setAktiv(true);
    const int aktiv = dunkelsterTon();
    // The icon set's thin outlines never cover a pixel whole, so both states reach the same share of
    // their colour: the two brightest tones stand as the two text colours do.
    const double sekundaer = qGray(qColor(theme.textSecondary).rgb());
    const double primaer = qGray(qColor(theme.textPrimary).rgb());
    // Guards the division below and shows that a glyph was drawn at all.
    ASSERT_GT(aktiv, 0);
    EXPECT_GT(aktiv, inaktiv);
    // The unknown coverage cancels out in the ratio. With outlines covering 80 percent, greys of
    // 150 and 250 would be measured as 120 and 200, and both pairs give 0.6.
    EXPECT_NEAR(static_cast<double>(inaktiv) / aktiv, sekundaer / primaer, 0.05);
}

TEST(KelvoAdaptiveLabelTest, ShrinksToItsGlyphWithoutCuttingTheTitleAndGrowsBack) {
    QWidget behaelter;
    auto* zeile = new QHBoxLayout(&behaelter);
    // Without margins the label is as wide as its container, so the container's width sets the
    // label's directly.
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* label =
        new KelvoAdaptiveLabel(QStringLiteral("Erdgeschoss Grundriss"), KelvoGlyph::file, std::nullopt);
    zeile->addWidget(label);
    const int voll = label->sizeHint().width();
    // Exactly the preferred width is the boundary case: the title must still be shown here.
    behaelter.resize(voll, 30);
    behaelter.show();
    QApplication::processEvents();
    EXPECT_FALSE(label->nurSymbol());
    const QRgb weiss = qRgb(255, 255, 255);
    // Covers the part of the title from behind the glyph and its gap up to half the full width.
    const QRect titelBereich(KelvoAdaptiveLabel::glyphSeite + KelvoAdaptiveLabel::abstand, 0,
                             voll / 2 - KelvoAdaptiveLabel::glyphSeite - KelvoAdaptiveLabel::abstand,
                             label->height());
    EXPECT_TRUE(hatPixelAusser(bild(label, Qt::white), titelBereich, weiss));

    // The container can only become this narrow because the label's minimum width is that of its
    // glyph. The width check below would fail if the layout held it wider.
    behaelter.resize(voll / 2, 30);
    QApplication::processEvents();
    EXPECT_EQ(label->width(), voll / 2);
    EXPECT_TRUE(label->nurSymbol());
    const QImage halb = bild(label, Qt::white);
    // Beginning at glyphSeite and running width() - 16 wide, the rectangle meets the label's right
    // edge when glyphSeite is 16. With another glyph size these literals would have to follow.
    EXPECT_FALSE(hatPixelAusser(
        halb, QRect(KelvoAdaptiveLabel::glyphSeite, 0, label->width() - 16, label->height()), weiss))
        << "no part of the title, no ellipsis";
    EXPECT_TRUE(hatPixelAusser(halb, QRect(0, 0, 16, label->height()), weiss)) << "the glyph stays";
    // With the title no longer drawn, the tooltip and the accessible name are what still tell the
    // user what the glyph stands for.
    EXPECT_EQ(tooltip(label), QStringLiteral("Erdgeschoss Grundriss"));
    EXPECT_EQ(label->accessibleName(), QStringLiteral("Erdgeschoss Grundriss"));

    behaelter.resize(voll + 40, 30);
    QApplication::processEvents();
    EXPECT_FALSE(label->nurSymbol());
}

TEST(KelvoAdaptiveLabelTest, EmptyTitleTakesNoRoomAndTheFontAppliesToTheTitleOnly) {
    KelvoAdaptiveLabel leer(QString(), KelvoGlyph::file, std::nullopt);
    // Without a title the gap behind the glyph is dropped as well, so the hint is the glyph's side
    // and nothing more.
    EXPECT_EQ(leer.sizeHint().width(), KelvoAdaptiveLabel::glyphSeite);
    leer.resize(leer.sizeHint());
    // Although only the glyph is visible, the label does not report its reduced form, because no
    // title has been left out.
    EXPECT_FALSE(leer.nurSymbol());

    QFont gross;
    gross.setPixelSize(30);
    KelvoAdaptiveLabel klein(QStringLiteral("Haus"), KelvoGlyph::file, std::nullopt);
    KelvoAdaptiveLabel mitSchrift(QStringLiteral("Haus"), KelvoGlyph::file, gross);
    EXPECT_GT(mitSchrift.sizeHint().width(), klein.sizeHint().width());
    // The larger font widens the preferred size but not the minimum, which stays at the glyph's
    // side.
    EXPECT_EQ(mitSchrift.minimumSizeHint().width(), KelvoAdaptiveLabel::glyphSeite);
}

} // namespace kelvo_icon_button_tests
