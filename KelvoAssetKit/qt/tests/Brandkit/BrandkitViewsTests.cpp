// The brand-kit completion ring and the palette: percentages and ring colours by threshold, the arc's
// pixels, the palette's empty states, unreadable hex texts and what a pressed swatch hands over.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

#include "KelvoAssetKit/qt/Brandkit/BrandkitCompletionView.hpp"
#include "KelvoAssetKit/qt/Brandkit/BrandkitFontWeightQt.hpp"
#include "KelvoAssetKit/qt/Brandkit/BrandkitPaletteView.hpp"
#include "KelvoAssetKit/qt/tests/support/ViewsTestHilfen.hpp"
#include "KelvoAssetKit/tests/brandkits/LeeresBrandkit.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/text/tests/LeereStile.hpp"

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::views_test;

namespace brandkit_views_tests {

// The tables name a level and not a colour value, so the same expectation can be resolved against
// the light and the dark theme.
enum class Ring { rot, orange, gruen };

// Reads the expected colour from the platform palette of the given theme, so the tests hold no RGB
// values of their own for the ring. Anything but gruen and orange resolves to rot.
QColor ringFarbe(Ring r, const ui::DesignTokens::Theme& theme) {
    const auto f = ui::PlattformFarben::fuer(theme);
    return ui::qColor(r == Ring::gruen ? f.gruen : r == Ring::orange ? f.orange : f.rot);
}

// Each call draws a new id. A colour that two kits are to share must therefore be built once and
// copied, as geteilt is further down. The hex text is assigned after construction, which lets
// unreadable text such as "xyz" into the field.
BrandkitColor farbe(const std::string& name, const std::string& hex, BrandkitColorRole rolle) {
    BrandkitColor c(UUID::generate(), name, {}, rolle, 0.3);
    c.hex = hex;
    return c;
}

// Filled in up to `teile` of: primary colour, paragraph styles, character styles, fonts, assets.
Brandkit kit(int teile) {
    // The steps add up: kit(3) also holds what kit(1) and kit(2) hold. Going by the expected
    // percentages, the primary colour brings 40 points, paragraph styles 20, character styles and
    // fonts 30 together, and assets the last 10.
    Brandkit k = kelvo::assets::test::leeresBrandkit();
    k.id = UUID::generate();
    k.name = "Kit";
    if (teile > 0) k.colors.push_back(farbe("Blau", "#0000FF", BrandkitColorRole::primary));
    if (teile > 1)
        k.paragraphStyles.push_back(kelvo::ui::test::schlichterAbsatzStil(UUID::generate(), "P", "", 12));
    if (teile > 2) k.characterStyles.push_back(kelvo::ui::test::leererZeichenStil(UUID::generate(), "C"));
    if (teile > 3) k.fontWhitelist.push_back("Inter");
    if (teile > 4) k.assetIDs.push_back(UUID::generate());
    return k;
}

// The ring painted alone on the theme's background.
QImage ringBild(BrandkitCompletionRing& ring, const ui::DesignTokens::Theme& theme) {
    // The theme has to be set before rendering, because the arc's colour is taken from it while
    // painting.
    ui::setKelvoTheme(&ring, theme);
    // One image pixel per widget unit, so the tests can use widget coordinates directly as pixel
    // positions.
    QImage bild(ring.size(), QImage::Format_RGB32);
    bild.fill(ui::qColor(theme.backgroundPrimary));
    QPainter p(&bild);
    // DrawChildren without DrawWindowBackground keeps the widget's own background from being
    // painted over the fill above.
    ring.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return bild;
}

} // namespace brandkit_views_tests

using namespace brandkit_views_tests;

// Checked at compile time: a completion, or one of its parts, cannot come into being without its
// values being given.
static_assert(!std::is_default_constructible_v<BrandkitCompletion>);
static_assert(!std::is_default_constructible_v<BrandkitCompletionPart>);

TEST(BrandkitCompletionViewTest, PercentageAndRingColourFollowTheCompletion) {
    const auto& theme = ui::DesignTokens::Themes::light();
    // The rows pin both sides of each change of colour: 0.4 is red and 0.5 already orange, 0.949
    // still orange and 0.95 green. 0.125 is exact in binary and makes 12.5, which must round up to
    // 13; rounding halves to even would give 12.
    const struct {
        // A fraction of one, not a number of percent.
        double percent;
        QString text;
        Ring ring;
    } faelle[] = {
        {completion(kit(1)).percent, "40 %", Ring::rot},
        {completion(kit(2)).percent, "60 %", Ring::orange},
        {0.5, "50 %", Ring::orange},
        {completion(kit(4)).percent, "90 %", Ring::orange},
        {completion(kit(5)).percent, "100 %", Ring::gruen},
        {0.949, "95 %", Ring::orange}, // the text rounds, the colour compares the value itself
        {0.95, "95 %", Ring::gruen},
        {0.125, "13 %", Ring::rot},
        {0.124, "12 %", Ring::rot},
        {0, "0 %", Ring::rot},
    };
    for (const auto& f : faelle) {
        BrandkitCompletionView view(BrandkitCompletion{f.percent, {}}, false);
        // Set on the outer view only; the ring inside must pick it up for the colour comparison to
        // hold.
        ui::setKelvoTheme(&view, theme);
        EXPECT_EQ(view.prozentText()->text(), f.text) << f.percent;
        EXPECT_EQ(view.ring()->farbe(), ringFarbe(f.ring, theme)) << f.percent;
    }
    // Paragraph, character styles and fonts without a primary colour weigh exactly one half.
    Brandkit halb = kit(4);
    // Takes the 40 points of the primary colour from the 90 of kit(4).
    halb.colors.clear();
    // Compared exactly on purpose: 0.5 is the lowest value expected in orange, so a sum that came
    // out a rounding error below it could tip the ring to red.
    EXPECT_EQ(completion(halb).percent, 0.5);
    BrandkitCompletionView halbView(halb, false);
    // No theme was set on this view, so the expectation asks the view which one it uses.
    EXPECT_EQ(halbView.ring()->farbe(), ringFarbe(Ring::orange, ui::kelvoTheme(&halbView)));

    BrandkitCompletionView vierzig(kit(1), true);
    // Screen readers get the unit as a word, while the visible text keeps the sign.
    EXPECT_EQ(vierzig.prozentText()->accessibleName(), QStringLiteral("40 Prozent"));
}

TEST(BrandkitCompletionViewTest, TheRingIsHiddenFromAccessibility) {
    BrandkitCompletionView view(kit(1), true);
    view.show();
    QAccessibleInterface* ganz = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(ganz, nullptr);
    // indexOfChild gives -1 for an interface that is not among the children, so this checks the
    // view's accessible tree and not whether the ring has an interface.
    EXPECT_EQ(ganz->indexOfChild(QAccessible::queryAccessibleInterface(view.ring())), -1);
    // The percentage, which carries what the ring shows, stays.
    EXPECT_GE(ganz->indexOfChild(QAccessible::queryAccessibleInterface(view.prozentText())), 0);
    // Walks the children the way an assistive tool would and collects their names, which also end
    // up in the failure message.
    QStringList namen;
    for (int i = 0; i < ganz->childCount(); ++i)
        namen << ganz->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(namen.contains(QStringLiteral("40 Prozent"))) << namen.join(" | ").toStdString();
}

TEST(BrandkitCompletionViewTest, TheArcIsDrawnClockwiseFromTheTopInItsColour) {
    const auto& theme = ui::DesignTokens::Themes::dark();
    // Points on the ring's centre line: 12, 3, 6 and 9 o'clock.
    const QPoint oben(18, 3), rechts(33, 18), unten(18, 33), links(3, 18);
    {
        // 40 % is a sweep of 144 degrees. Clockwise from the top that passes 3 o'clock at 90
        // degrees and stops short of 6 o'clock at 180. A counter-clockwise arc would colour the 9
        // o'clock point instead.
        BrandkitCompletionRing ring(0.4);
        const QImage bild = ringBild(ring, theme);
        const QColor rot = ringFarbe(Ring::rot, theme);
        EXPECT_TRUE(farbNah(bild.pixel(oben), rot));
        EXPECT_TRUE(farbNah(bild.pixel(rechts), rot)) << "a quarter lies within 40 %";
        EXPECT_FALSE(farbNah(bild.pixel(unten), rot, 40));
        EXPECT_FALSE(farbNah(bild.pixel(links), rot, 40));
    }
    {
        // A sum just above one still draws a full ring.
        BrandkitCompletionRing ring(1.0000000000000002);
        // The value is the next double after one. The 9 o'clock point, bare at 40 %, must now be
        // coloured as well.
        const QImage bild = ringBild(ring, theme);
        const QColor gruen = ringFarbe(Ring::gruen, theme);
        for (const QPoint p : {oben, rechts, unten, links})
            EXPECT_TRUE(farbNah(bild.pixel(p), gruen)) << p.x() << "," << p.y();
    }
    {
        // Every ordered comparison with NaN is false, so threshold checks alone would still end in
        // some colour. All three are ruled out, at the point where an arc would begin.
        BrandkitCompletionRing ring(std::numeric_limits<double>::quiet_NaN());
        const QImage bild = ringBild(ring, theme);
        for (const Ring r : {Ring::rot, Ring::orange, Ring::gruen})
            EXPECT_FALSE(farbNah(bild.pixel(oben), ringFarbe(r, theme), 40)) << "no arc";
        // Converting a non-finite double to an integer is undefined in C++, so such values need a
        // text of their own, a dash.
        EXPECT_EQ(BrandkitCompletionView::prozentText(std::nan("")), QStringLiteral("–"));
        EXPECT_EQ(BrandkitCompletionView::prozentText(INFINITY), QStringLiteral("–"));
    }
}

TEST(BrandkitCompletionViewTest, TheBreakdownListsEveryPartWithItsMark) {
    BrandkitCompletionView view(kit(2), true);
    // This second kit(2) has other ids than the one in the view, which does no harm: only key,
    // label and state are compared.
    const auto completionParts = completion(kit(2)).parts;
    // Unfilled parts are listed too. With kit(2) two are satisfied and three open, so both kinds
    // of mark are exercised.
    ASSERT_EQ(completionParts.size(), 5u);
    for (const auto& teil : completionParts) {
        // Rows are found by object name, a fixed prefix plus the part's key; renaming either
        // breaks the lookup.
        auto* zeile = view.findChild<QWidget*>(QString::fromStdString("brandkit.teil." + teil.key));
        ASSERT_NE(zeile, nullptr) << teil.key;
        EXPECT_NE(
            zeile->findChild<QWidget*>(teil.satisfied ? "brandkit.teil.erfuellt" : "brandkit.teil.offen"),
            nullptr);
        EXPECT_EQ(zeile->findChild<ui::KelvoThemaText*>()->text(), QString::fromStdString(teil.label));
    }
    BrandkitCompletionView ohne(BrandkitCompletion{0.3, {}}, true);
    // The pattern matches by prefix, so it would catch a row of any key.
    EXPECT_TRUE(ohne.findChildren<QWidget*>(QRegularExpression("^brandkit\\.teil\\.")).isEmpty());
}

TEST(BrandkitPaletteViewTest, EmptyStatesAndSwatches) {
    BrandkitPaletteView keine({}, {});
    auto* leer = keine.findChild<ui::KelvoThemaText*>(QStringLiteral("brandkit.palette.leer"));
    ASSERT_NE(leer, nullptr);
    EXPECT_EQ(leer->text(), tr("asset.brandkit.none"));

    // Kits without colours are a different case from no kits: neither the empty text nor a section
    // appears.
    BrandkitPaletteView farblos({kit(0), kit(0)}, {});
    EXPECT_EQ(farblos.findChild<QWidget*>(QStringLiteral("brandkit.palette.leer")), nullptr);
    EXPECT_TRUE(farblos.findChildren<QWidget*>(QStringLiteral("brandkit.palette.abschnitt")).isEmpty());

    Brandkit a = kit(0), b = kit(0);
    a.name = "Alpha";
    b.name = "Beta";
    // One colour with one id in both kits, which must still give a swatch in each section.
    const BrandkitColor geteilt = farbe("Rot", "#FF0000", BrandkitColorRole::secondary);
    // The primary colour stands last, so any sorting by role would show up in the order checked
    // below.
    a.colors = {farbe("Kaputt", "xyz", BrandkitColorRole::custom), geteilt,
                farbe("Haupt", "#00FF00", BrandkitColorRole::primary)};
    b.colors = {geteilt};
    std::vector<BrandkitColor> gewaehlt;
    BrandkitPaletteView palette({a, b}, [&](const BrandkitColor& c) { gewaehlt.push_back(c); });
    const auto abschnitte = palette.findChildren<QWidget*>(QStringLiteral("brandkit.palette.abschnitt"));
    ASSERT_EQ(abschnitte.size(), 2);
    const auto ersteFarben = abschnitte[0]->findChildren<BrandkitSwatch*>();
    ASSERT_EQ(ersteFarben.size(), 3);
    EXPECT_EQ(ersteFarben[2]->color().name, "Haupt") << "stored order, the primary colour not moved first";
    // Text that cannot be read as a colour is drawn black and keeps its swatch.
    EXPECT_EQ(ersteFarben[0]->fuellung(), QColor(Qt::black));
    EXPECT_EQ(ersteFarben[0]->accessibleDescription(), QStringLiteral("Kaputt (xyz)"))
        << "the tooltip's text";
    // The kit's name comes first, which tells apart swatches of the same colour in different kits.
    EXPECT_EQ(ersteFarben[0]->accessibleName(), QStringLiteral("Alpha: Kaputt"));
    EXPECT_EQ(ersteFarben[1]->fuellung(), QColor(255, 0, 0)) << "drawn opaque whatever the alpha";

    const auto zweite = abschnitte[1]->findChildren<BrandkitSwatch*>();
    ASSERT_EQ(zweite.size(), 1);
    // mouseClick aims at the widget's centre, so the swatches need their laid-out geometry before
    // the clicks.
    palette.resize(300, 300);
    palette.show();
    QApplication::processEvents();
    QTest::mouseClick(ersteFarben[1], Qt::LeftButton);
    QTest::mouseClick(zweite[0], Qt::LeftButton);
    ASSERT_EQ(gewaehlt.size(), 2u);
    EXPECT_EQ(gewaehlt[0], geteilt) << "the complete colour";
    EXPECT_EQ(gewaehlt[0].alpha, geteilt.alpha);
    EXPECT_EQ(gewaehlt[1], geteilt);
}

// A swatch's name is in the platform's second caption style: the caption's size, medium weight.
TEST(BrandkitPaletteViewTest, SwatchNamesAreInTheSecondCaptionStyle) {
    Brandkit a = kit(1);
    BrandkitPaletteView palette({a}, {});
    const auto swatches = palette.findChildren<BrandkitSwatch*>();
    ASSERT_EQ(swatches.size(), 1);
    const QFont caption = ui::kelvoFont(ui::DesignTokens::Typography::caption);
    EXPECT_EQ(swatches[0]->font().pixelSize(), caption.pixelSize());
    EXPECT_EQ(swatches[0]->font().weight(), QFont::Medium);
}

// The empty palette's text is in the language chosen while it is shown.
TEST(BrandkitPaletteViewTest, TheEmptyTextFollowsALanguageChange) {
    BrandkitPaletteView keine({}, {});
    auto* leer = keine.findChild<ui::KelvoThemaText*>(QStringLiteral("brandkit.palette.leer"));
    ASSERT_NE(leer, nullptr);
    // The override outlives this test. The closing call sets English again, and it is reached even
    // if the text comparison fails, since EXPECT does not return.
    ui::L10n::setOverrideLanguage(ui::AppLanguage::de);
    QEvent wechsel(QEvent::LanguageChange);
    // sendEvent delivers at once, so the label can be compared right after. The event goes to the
    // palette, which has to update its label.
    QCoreApplication::sendEvent(&keine, &wechsel);
    EXPECT_EQ(leer->text(), QStringLiteral("Keine Brandkits vorhanden"));
    ui::L10n::setOverrideLanguage(ui::AppLanguage::en);
}

TEST(BrandkitViewsTest, PicturesInBothThemes) {
    Brandkit a = kit(2), b = kit(0);
    a.name = "Hausfarben";
    // The kit already has a primary colour, so further colours leave it at 60 % and the ring
    // orange.
    a.colors.push_back(farbe("Sand", "#D8C3A5", BrandkitColorRole::neutral));
    a.colors.push_back(farbe("Kaputt", "xyz", BrandkitColorRole::custom));
    b.name = "Kampagne";
    b.colors.push_back(farbe("Signal", "#E85A4F", BrandkitColorRole::accent));
    for (const auto* theme : {&ui::DesignTokens::Themes::light(), &ui::DesignTokens::Themes::dark()}) {
        BrandkitCompletionView fortschritt(a, true);
        const QImage ring =
            grabTheme(fortschritt, *theme, QSize(220, 150), QStringLiteral("brandkit-completion"));
        // Mapped only after the grab, when the view has its size and layout. (18, 3) is the ring's
        // 12 o'clock point, where the arc starts.
        const QPoint oben = fortschritt.ring()->mapTo(&fortschritt, QPoint(18, 3));
        EXPECT_TRUE(farbNah(ring.pixel(oben), ringFarbe(Ring::orange, *theme))) << theme->name;

        BrandkitPaletteView palette({a, b}, {});
        const QImage bild = grabTheme(palette, *theme, QSize(260, 220), QStringLiteral("brandkit-palette"));
        const auto swatches = palette.findChildren<BrandkitSwatch*>();
        ASSERT_FALSE(swatches.isEmpty());
        // Centred across but at a fixed depth of 16 pixels, to hit the coloured field and not the
        // middle of the whole swatch.
        const QPoint mitte = swatches[0]->mapTo(&palette, QPoint(swatches[0]->width() / 2, 16));
        EXPECT_TRUE(farbNah(bild.pixel(mitte), swatches[0]->fuellung(), 3)) << theme->name;
    }
}

TEST(BrandkitFontWeightQtTest, EachWeightIsTheUIWeightOfTheSameName) {
    // Written out pair by pair because Qt's names differ in places: regular is Normal and semibold
    // is DemiBold.
    const std::pair<BrandkitFontWeight, QFont::Weight> faelle[] = {
        {BrandkitFontWeight::regular, QFont::Normal},
        {BrandkitFontWeight::medium, QFont::Medium},
        {BrandkitFontWeight::semibold, QFont::DemiBold},
        {BrandkitFontWeight::bold, QFont::Bold},
    };
    for (const auto& [stufe, qt] : faelle)
        EXPECT_EQ(qtWeight(stufe), qt) << ui::rawValue(stufe);
}
