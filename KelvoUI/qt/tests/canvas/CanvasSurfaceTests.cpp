/*
 * Checks how a canvas surface derives its colour from a tone, an optional custom hex value and the
 * theme, and how the state object and its settings section edit and store it. The first tests
 * compute colours directly. The later ones run a fixture in which a state reads and writes one
 * JSON entry per app name, and a section mirrors that state in a combo box, a colour well and a
 * reset link. A state has to be configured with an app name before its changes reach the store.
 * The last test renders the section in both themes and checks pixels and positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/CanvasSurface.hpp"
#include "KelvoUI/qt/canvas/CanvasSurfaceSection.hpp"
#include "KelvoUI/qt/colour/KelvoColorWell.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBindung.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

namespace canvas_surface_tests {

using namespace kelvo::ui;
using DesignTokens::KelvoColor;
using DesignTokens::Theme;

// Only the background differs from the light theme, so any difference between two such themes
// comes from that colour alone. The parsed result is dereferenced unchecked, so the hex text must
// be valid.
Theme themeWith(const char* hex) {
    Theme theme = DesignTokens::Themes::light();
    theme.backgroundPrimary = *KelvoColor::fromHex(hex);
    return theme;
}

static_assert(!std::is_default_constructible_v<CanvasSurface>, "made from its two values");

TEST(CanvasSurfaceTest, TonesDarkenTheBackground) {
    const Theme weiss = themeWith("#FFFFFF");
    const Theme dunkel = themeWith("#1C1C1E");
    const KelvoColor hintergrund = dunkel.backgroundPrimary;
    struct Fall {
        CanvasSurfaceTone tone;
        double hell, dunkel;
    };
    // The table follows from a base darkening of 0.16 on a light background and 0.25 on a dark
    // one. Soft takes half of it (1 - 0.08 = 0.92, 1 - 0.125 = 0.875), strong 1.9 times (1 - 0.304
    // = 0.696, 1 - 0.475 = 0.525). Custom without a colour behaves like theme.
    for (const Fall f :
         {Fall{CanvasSurfaceTone::theme, 0.84, 0.75}, Fall{CanvasSurfaceTone::soft, 0.92, 0.875},
          Fall{CanvasSurfaceTone::strong, 0.696, 0.525}, Fall{CanvasSurfaceTone::custom, 0.84, 0.75}}) {
        const CanvasSurface surface{f.tone, std::nullopt};
        const KelvoColor hell = surface.kelvoColor(weiss);
        EXPECT_NEAR(hell.red, f.hell, 1e-12);
        EXPECT_NEAR(hell.blue, f.hell, 1e-12);
        EXPECT_EQ(hell.alpha, 1);
        const KelvoColor dunkelFarbe = surface.kelvoColor(dunkel);
        // The factor scales each channel of the background, so a tinted background such as #1C1C1E
        // keeps its hue.
        EXPECT_NEAR(dunkelFarbe.red, hintergrund.red * f.dunkel, 1e-12);
        EXPECT_NEAR(dunkelFarbe.blue, hintergrund.blue * f.dunkel, 1e-12);
    }
    EXPECT_EQ(canvasSurfaceColor(weiss), CanvasSurface::defaultSurface().kelvoColor(weiss));
    // Luminance exactly 0.5 counts as light.
    Theme mitte = weiss;
    // Green weighs 0.587 in the luminance, and 0.587 * 0.85178... gives 0.5. The assertion after
    // it makes sure that rounding really lands on the boundary.
    mitte.backgroundPrimary = {0, 0.8517887563884158, 0, 1};
    ASSERT_EQ(mitte.backgroundPrimary.luminance(), 0.5);
    EXPECT_EQ(CanvasSurface::baseDarkening(mitte), 0.16);
}

TEST(CanvasSurfaceTest, CustomColoursAndPageGap) {
    const Theme weiss = themeWith("#FFFFFF");
    const auto custom = [](const char* hex) {
        return CanvasSurface{CanvasSurfaceTone::custom, std::string(hex)};
    };
    // A valid custom colour replaces the derived one entirely: the dark theme has no effect on it.
    EXPECT_EQ(custom("#FF0000").kelvoColor(DesignTokens::Themes::dark()), (KelvoColor{1, 0, 0, 1}));
    EXPECT_EQ(custom("#FF000080").kelvoColor(weiss), (KelvoColor{1, 0, 0, 128.0 / 255.0}));
    // Only characters at the ends are trimmed: eight characters holding 0xFF, so opaque black.
    EXPECT_EQ(custom("#ff ff ff").kelvoColor(weiss), (KelvoColor{0, 0, 0, 1}));
    // Text that does not parse falls back to the default surface instead of failing.
    EXPECT_EQ(custom("zz").kelvoColor(weiss), CanvasSurface::defaultSurface().kelvoColor(weiss));
    // A colour kept with another tone is not used.
    EXPECT_EQ((CanvasSurface{CanvasSurfaceTone::theme, "#FF0000"}).kelvoColor(weiss),
              CanvasSurface::defaultSurface().kelvoColor(weiss));

    const KelvoColor seite = CanvasSurface::referencePageColor();
    // The gap is page luminance minus surface luminance: 1 - 0.84 = 0.16 on a white background.
    EXPECT_NEAR(CanvasSurface::defaultSurface().luminanceGap(seite, weiss), 0.16, 1e-12);
    EXPECT_TRUE(CanvasSurface::defaultSurface().isDarkerThanPage(seite, weiss));
    // #F5F5F5 has luminance 245 / 255, about 0.961, so its gap of 0.039 stays under the 0.05
    // needed to count as darker.
    EXPECT_FALSE(custom("#F5F5F5").isDarkerThanPage(seite, weiss));
    // A page whose luminance lies exactly 0.05 above a black surface's counts; one step below does not.
    const CanvasSurface schwarz = custom("#000000");
    // Searches for a red value whose weighted product is the double 0.05 itself. One step of red
    // moves the product by about 1.2 of its own steps, so the exact value could be skipped, which
    // the assertion below rules out. For the same reason the next smaller red gives a strictly
    // smaller gap.
    double rot = 0.05 / 0.299;
    while (0.299 * rot < 0.05)
        rot = std::nextafter(rot, 1.0);
    while (0.299 * rot > 0.05)
        rot = std::nextafter(rot, 0.0);
    ASSERT_EQ(schwarz.luminanceGap({rot, 0, 0, 1}, weiss), 0.05);
    EXPECT_TRUE(schwarz.isDarkerThanPage({rot, 0, 0, 1}, weiss));
    EXPECT_FALSE(schwarz.isDarkerThanPage({std::nextafter(rot, 0.0), 0, 0, 1}, weiss));
}

class CanvasSurfaceStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is redirected before the store is created, so that the store works in the
        // temporary folder and not in the user's real settings.
        kelvo::platform::PlatformFolders::setOverrideRoot(wurzel_);
        store_ = std::make_unique<kelvo::platform::UserDefaults>("com.kelvocreate.test-surface");
    }
    void TearDown() override {
        // The store goes first, while the redirected root is still in force.
        store_.reset();
        kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
    }
    kelvo::testwerkzeuge::TempOrdner temp_{"kelvo-surface"};
    // Built from temp_, so it has to be declared after it.
    std::filesystem::path wurzel_ = temp_ / "wurzel";
    std::unique_ptr<kelvo::platform::UserDefaults> store_;
};

TEST_F(CanvasSurfaceStateTest, SavesOnlyAfterConfigure) {
    KelvoCanvasSurfaceState state(*store_);
    int meldungen = 0;
    state.onChange([&](const CanvasSurface&) { ++meldungen; });
    // Before configure there is no app name to form a key from: the change is announced but not
    // stored.
    state.setTone(CanvasSurfaceTone::strong);
    EXPECT_EQ(meldungen, 1);
    EXPECT_TRUE(store_->keys().empty());

    state.configure("KelvoCAD");
    // Loading counts as a change and notifies once. It also discards the strong tone set earlier,
    // because the store holds nothing for this app, and it does not write the default back.
    EXPECT_EQ(meldungen, 2);
    EXPECT_EQ(state.surface(), CanvasSurface::defaultSurface());
    EXPECT_TRUE(store_->keys().empty());

    state.setTone(CanvasSurfaceTone::soft);
    // The colour field is left out of the JSON when no custom colour is set.
    EXPECT_EQ(store_->data("kelvo.KelvoCAD.canvasSurface"), R"({"tone":"soft"})");

    // A second state on the same store shows that the value is read back from the entry and not
    // remembered by the first object.
    KelvoCanvasSurfaceState wieder(*store_);
    wieder.configure("KelvoCAD");
    EXPECT_EQ(wieder.surface().tone, CanvasSurfaceTone::soft);
}

TEST_F(CanvasSurfaceStateTest, UnreadableEntriesGiveTheDefaultAndStay) {
    // Tone names are case-sensitive, and an unknown one discards the entry. A missing tone is
    // milder: it becomes theme and the stored colour survives.
    const std::pair<const char*, CanvasSurface> faelle[] = {
        {R"({"tone":"dim"})", CanvasSurface::defaultSurface()},
        {R"({"tone":"Soft"})", CanvasSurface::defaultSurface()},
        {"not json", CanvasSurface::defaultSurface()},
        {R"({"customColorHex":"#FF0000"})", CanvasSurface{CanvasSurfaceTone::theme, "#FF0000"}},
        {R"({"tone":"custom","customColorHex":"#00FF00"})",
         CanvasSurface{CanvasSurfaceTone::custom, "#00FF00"}},
    };
    for (const auto& [gespeichert, soll] : faelle) {
        store_->setData("kelvo.KelvoCAD.canvasSurface", gespeichert);
        KelvoCanvasSurfaceState state(*store_);
        // Starts away from the default, so that a configure which left the surface alone would not
        // pass.
        state.setTone(CanvasSurfaceTone::strong);
        state.configure("KelvoCAD");
        EXPECT_EQ(state.surface(), soll) << gespeichert;
        // Loading leaves even an unreadable entry byte for byte as it was.
        EXPECT_EQ(store_->data("kelvo.KelvoCAD.canvasSurface"), gespeichert);
    }
    KelvoCanvasSurfaceState state(*store_);
    state.configure("KelvoCAD");
    state.setCustomColorHex("#123456");
    state.reset();
    // Reset stores the default explicitly instead of removing the key, and it drops the custom
    // colour.
    EXPECT_EQ(store_->data("kelvo.KelvoCAD.canvasSurface"), R"({"tone":"theme"})");
}

} // namespace canvas_surface_tests

namespace canvas_surface_tests {

using SectionTest = CanvasSurfaceStateTest;

TEST_F(SectionTest, PickerWellAndResetEditTheStoredSurface) {
    // Declared before the window, so the state outlives the section that the window owns.
    KelvoCanvasSurfaceState state(*store_);
    state.configure("KelvoCAD");
    QWidget fenster;
    setKelvoTheme(&fenster, themeWith("#FFFFFF"));
    auto* section = new CanvasSurfaceSection(state, &fenster);
    auto* spalte = new QVBoxLayout(&fenster);
    spalte->addWidget(section);
    fenster.show();

    QComboBox* ton = section->tonAuswahl();
    ASSERT_EQ(ton->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ton->itemText(i).toStdString(), CanvasSurfaceTones::title(CanvasSurfaceTones::allCases[i]));
    EXPECT_EQ(ton->accessibleName().toStdString(), L10n::resolve("canvas.surface.tone"));
    EXPECT_TRUE(section->eigeneFarbeZeile()->isHidden());

    // Setting the index in code does not emit activated, which Qt reserves for user choices, so
    // the signal is emitted by hand.
    ton->setCurrentIndex(3);
    emit ton->activated(3);
    EXPECT_FALSE(section->eigeneFarbeZeile()->isHidden());
    EXPECT_EQ(store_->data("kelvo.KelvoCAD.canvasSurface"), R"({"tone":"custom"})");
    // The well shows the colour in effect and stores a pick as six digits: the surface turns opaque.
    EXPECT_EQ(section->well()->bindung()->wert(), state.surface().kelvoColor(themeWith("#FFFFFF")));
    section->well()->bindung()->setze({1, 0, 0, 0.5});
    EXPECT_EQ(state.surface(), (CanvasSurface{CanvasSurfaceTone::custom, "#FF0000"}));
    EXPECT_EQ(state.surface().kelvoColor(DesignTokens::Themes::dark()), (KelvoColor{1, 0, 0, 1}));

    // Another tone keeps the colour for later; the row goes.
    emit ton->activated(1);
    EXPECT_EQ(state.surface(), (CanvasSurface{CanvasSurfaceTone::soft, "#FF0000"}));
    EXPECT_TRUE(section->eigeneFarbeZeile()->isHidden());

    // Changes from elsewhere show; the reset link clears tone and colour.
    state.setTone(CanvasSurfaceTone::strong);
    // The combo box follows the state too: strong is the third entry.
    EXPECT_EQ(ton->currentIndex(), 2);
    QTest::mouseClick(section->resetKnopf(), Qt::LeftButton);
    EXPECT_EQ(state.surface(), CanvasSurface::defaultSurface());
    EXPECT_EQ(store_->data("kelvo.KelvoCAD.canvasSurface"), R"({"tone":"theme"})");
    EXPECT_EQ(ton->currentIndex(), 0);

    // The well follows the theme in force while the surface is derived from it.
    setKelvoTheme(&fenster, DesignTokens::Themes::dark());
    EXPECT_EQ(section->well()->bindung()->wert(),
              CanvasSurface::defaultSurface().kelvoColor(DesignTokens::Themes::dark()));

    // A section that is gone is no longer told.
    delete section;
    // The state outlives the section here, so a callback left behind would run on a deleted
    // widget.
    state.setTone(CanvasSurfaceTone::soft);
    EXPECT_EQ(state.surface().tone, CanvasSurfaceTone::soft);
}

TEST_F(SectionTest, PictureInBothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/canvas"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    KelvoCanvasSurfaceState state(*store_);
    // This state is never configured, so the colour reaches the section without touching the
    // store.
    state.setSurface({CanvasSurfaceTone::custom, "#3366CC"});
    for (const auto* theme : {&DesignTokens::Themes::light(), &DesignTokens::Themes::dark()}) {
        QWidget rahmen;
        setKelvoTheme(&rahmen, *theme);
        rahmen.setAutoFillBackground(true);
        auto* spalte = new QVBoxLayout(&rahmen);
        spalte->setContentsMargins(10, 10, 10, 10);
        auto* section = new CanvasSurfaceSection(state, &rahmen);
        spalte->addWidget(section);
        rahmen.setFixedWidth(280);
        rahmen.show();
        // Lets pending layout and paint events run before the picture is taken and positions are
        // read.
        QApplication::processEvents();
        const QImage bild = rahmen.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString datei =
            ordner.filePath("surface-section-" + QString::fromStdString(theme->name).toLower() + ".png");
        EXPECT_TRUE(bild.save(datei)) << datei.toStdString();
        // Pixel (3, 3) lies inside the 10-pixel margin, where nothing but the window background is
        // painted.
        EXPECT_EQ(bild.pixel(3, 3), qColor(theme->backgroundPrimary).rgb());
        QWidget* feld = section->well()->feld();
        EXPECT_EQ(bild.pixel(feld->mapTo(&rahmen, feld->rect().center())), qRgb(0x33, 0x66, 0xCC));
        // The well sits at the trailing edge, the hint wraps below the reset link.
        EXPECT_GT(feld->mapTo(&rahmen, QPoint()).x(), 200);
        // More than one line's height shows that the hint wrapped within the fixed width of 280.
        EXPECT_GT(section->hinweis()->height(), QFontMetrics(section->hinweis()->font()).height());
        EXPECT_GT(section->hinweis()->y(), section->resetKnopf()->y());
    }
}

} // namespace canvas_surface_tests
