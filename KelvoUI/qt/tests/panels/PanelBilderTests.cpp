// The panel furniture grabbed in both themes for review: a sidebar, an inspector column, the status
// bar and the tab bar, written to <build>/pictures/panels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/Inspector.hpp"
#include "KelvoUI/qt/panels/InspectorColumn.hpp"
#include "KelvoUI/qt/panels/InspectorColumnWidths.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/InspectorSectionZustand.hpp"
#include "KelvoUI/qt/panels/PanelSection.hpp"
#include "KelvoUI/qt/panels/Sidebar.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"
#include "KelvoUI/qt/panels/SidebarNavItem.hpp"
#include "KelvoUI/qt/panels/SidebarSection.hpp"
#include "KelvoUI/qt/panels/StatusBar.hpp"
#include "KelvoUI/qt/panels/StatusItem.hpp"
#include "KelvoUI/qt/panels/TabBar.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

using namespace kelvo::ui;
namespace Themes = DesignTokens::Themes;

namespace {

// Lays out panel widgets at fixed sizes, saves a picture of them per theme and checks a few pixels
// and the number of colours. A test builds its widget inside the theme loop and passes it to
// grabbe(), which applies the theme, shows the widget and returns the image for the checks. The
// colour counts only show that something was drawn; the single pixels tie known spots to theme
// colours.
class PanelBilderTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        // This setting is static and outlives the test, so TearDown has to put the standard
        // defaults back before the base fixture ends. Otherwise later tests would keep working on
        // this test's defaults.
        InspectorSectionZustand::setDefaults(defaults());
        // A fatal failure here keeps the test body from running, so no picture is attempted
        // without its folder.
        ASSERT_TRUE(QDir().mkpath(ordner_.path()));
    }
    void TearDown() override {
        InspectorSectionZustand::setDefaults(kelvo::platform::UserDefaults::standard());
        DefaultsTest::TearDown();
    }

    // Grabs, saves and returns the picture of a widget laid out at the given size.
    QImage grabbe(QWidget& w, QSize groesse, const QString& name, const DesignTokens::Theme& theme) {
        setKelvoTheme(&w, theme);
        w.resize(groesse);
        // Neither the pointer nor the first focus should mark a control in the picture.
        QCursor::setPos(-500, -500);
        // The widget is shown and pending events are handled before the grab, so that layout and
        // the first focus are settled. Only then is there a focus widget to clear.
        w.show();
        QApplication::processEvents();
        if (QWidget* fokus = QApplication::focusWidget()) fokus->clearFocus();
        // RGB32 has no transparency, so pixel() returns opaque values that can be compared
        // directly with QColor::rgb().
        const QImage b = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString datei =
            ordner_.filePath(name + "-" + QString::fromStdString(theme.name).toLower() + ".png");
        // EXPECT is needed because ASSERT returns without a value and does not compile in a
        // function that returns an image.
        EXPECT_TRUE(b.save(datei)) << datei.toStdString();
        return b;
    }

    // Counts the distinct colours over all pixels. Smoothed edges of text and glyphs add many
    // shades, so a drawn widget lies well above the handful of plain fills.
    static int farben(const QImage& b) {
        QSet<QRgb> menge;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                menge.insert(b.pixel(x, y));
        return static_cast<int>(menge.size());
    }

    // Sends the enter event directly, since grabbe() moves the real pointer away. sendEvent
    // delivers at once, so the row has handled it before the picture is taken.
    static void schwebe(QWidget* w) {
        QEnterEvent hinein(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(w, &hinein);
    }

    QDir ordner_{QStringLiteral(KELVO_BINARY_DIR "/pictures/panels")};
};

} // namespace

TEST_F(PanelBilderTest, SidebarWithSectionsRowsAndEmptyState) {
    // Lives outside the loop so that it outlasts the sidebars whose sections are given a reference
    // to it.
    PanelLayoutStore store(defaults(), "KelvoCAD");
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        Sidebar leiste(true);
        // The rows are built before their section, and the section's callback just hands them
        // over. That keeps the pointer to the hovered row at hand for schwebe().
        auto* zeilen = new QWidget;
        auto* liste = new QVBoxLayout(zeilen);
        liste->setContentsMargins(0, 0, 0, 0);
        liste->setSpacing(2);
        auto* hover = new SidebarNavItem("Schnitte", KelvoGlyph::ruler, std::nullopt, false, {});
        liste->addWidget(new SidebarNavItem("Grundriss", KelvoGlyph::ruler, KelvoGlyph::star, true, {}));
        liste->addWidget(hover);
        liste->addWidget(new SidebarNavItem("Ansichten", KelvoGlyph::file, std::nullopt, false, {}));
        leiste.addWidget(new SidebarSection(
            "Pläne", "plaene", true, true, [=] { return zeilen; }, store));
        leiste.addWidget(new SidebarSection(
            "Zuletzt geöffnet", std::nullopt, false, true,
            [] {
                return new SidebarEmptyState(
                    "Noch keine Dokumente. Geöffnete Dokumente erscheinen hier, damit sie schnell "
                    "wieder zur Hand sind.");
            },
            store));
        leiste.addWidget(new SidebarSection(
            "Ebenen", std::nullopt, true, false, [] { return new QLabel("x"); }, store));
        schwebe(hover);
        const QImage b = grabbe(leiste, {240, 320}, "sidebar", *theme);
        // grab() returns device pixels, so this check and the coordinates below hold at a device
        // pixel ratio of 1.
        EXPECT_EQ(b.size(), QSize(240, 320));
        // Ten pixels in from the right and bottom edges. The content must leave this spot free, or
        // the background colour is not what is read.
        EXPECT_EQ(b.pixel(230, 310), qColor(theme->backgroundSecondary).rgb());
        EXPECT_GT(farben(b), 20) << "text, glyphs and fills";
    }
}

TEST_F(PanelBilderTest, InspectorColumnWithSectionsAndAPanelSection) {
    PanelLayoutStore store(defaults(), "KelvoCAD");
    InspectorColumnWidths breiten(defaults());
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        InspectorColumn spalte("bild", breiten);
        spalte.inspector()->addRow(new InspectorSection("Maße", true, "", {}, new QLabel("Breite 3,65 m")));
        spalte.inspector()->addRow(new InspectorSection("Material", false, "", {}, new QLabel("Beton")));
        // One empty function serves all five callbacks, because nothing is clicked in this
        // picture.
        const auto nichts = [] {};
        spalte.inspector()->addRow(new PanelSection(
            "Ebenen", "ebenen", true, true, nichts, nichts, nichts, nichts, nichts, QString("ebenen"),
            [](const QString&) { return new QLabel("Erdgeschoss"); }, &store));
        const QImage b = grabbe(spalte, {280, 360}, "inspector-column", *theme);
        EXPECT_EQ(b.width(), 280);
        EXPECT_EQ(b.pixel(2, 100), qColor(theme->separator).rgb()) << "the idle handle";
        EXPECT_EQ(b.pixel(270, 350), qColor(theme->backgroundSecondary).rgb());
        EXPECT_GT(farben(b), 20);
    }
}

TEST_F(PanelBilderTest, StatusBarAndTabBar) {
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        StatusBar status;
        status.addLeading(new StatusItem("X", "1234,50 cm"));
        status.addLeading(new StatusItem("Y", "-87,25 cm"));
        status.addTrailing(new StatusItem("Geschoss", "EG"));
        status.addTrailing(new StatusItem("Maßstab", "1:50"));
        const QImage s = grabbe(status, {520, 26}, "status-bar", *theme);
        EXPECT_EQ(s.height(), 26);
        EXPECT_GT(farben(s), 10);

        // Declared before the tab bar because both lambdas capture it by reference. The value 1
        // makes "Schnitt" the selected tab.
        std::optional<int> wahl = 1;
        std::unique_ptr<TabBar> tabs(TabBar::make<int>(
            {0, 1, 2},
            [](const int& i) {
                // The value doubles as the list index, so the tabs must stay within 0 to 2.
                return QStringList{"Plan", "Schnitt", "Ansicht"}[i];
            },
            [&] { return wahl; }, [&](const int& i) { wahl = i; }));
        const QImage t = grabbe(*tabs, {360, 32}, "tab-bar", *theme);
        EXPECT_EQ(t.height(), 32);
        // Row 31 is the last of 32, where the separator line has to run.
        EXPECT_EQ(t.pixel(300, 31), qColor(theme->separator).rgb());
        EXPECT_GT(farben(t), 10);
    }
}
