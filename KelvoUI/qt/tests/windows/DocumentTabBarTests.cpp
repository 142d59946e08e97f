// The document tab strip offscreen: its picture, the click rule, key activation, the unsaved mark,
// the context menu and accessibility.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <type_traits>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoUI/qt/controls/KelvoAdaptiveLabel.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/windows/DocumentTabBar.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"

using namespace kelvo::ui;
namespace Themes = DesignTokens::Themes;

// A tab is made from its id, title and unsaved flag; only the window parameter and file may be left out.
static_assert(!std::is_default_constructible_v<DocumentTab>);
static_assert(!std::is_constructible_v<DocumentTab, kelvo::UUID, std::string>);
static_assert(std::is_constructible_v<DocumentTab, kelvo::UUID, std::string, bool>);

namespace {

// Turns callbacks into readable text: "select" for the second tab is recorded as "select1". An id
// that is in none of the tabs records nothing, so a wrong id shows up as a missing entry.
struct Aufrufe {
    std::vector<std::string> liste;
    void operator()(const std::string& was, const kelvo::UUID& id, const std::vector<DocumentTab>& tabs) {
        for (std::size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i].id == id) liste.push_back(was + std::to_string(i));
    }
};

// A window holding one strip over the given tabs, shown and active.
class TabBarTest : public ::testing::Test {
protected:
    // Each call replaces `fenster_` and so destroys the previous window with its strip. A
    // reference from an earlier call must not be used after the next one.
    DocumentTabBar& leiste(std::vector<DocumentTab> tabs, std::optional<kelvo::UUID> aktiv,
                           bool mitNeu = true, bool mitFenster = true,
                           const DesignTokens::Theme& theme = Themes::light()) {
        // Copied before the list is moved into the strip below; the callbacks need it to turn an
        // id back into an index.
        tabs_ = tabs;
        fenster_ = std::make_unique<QWidget>();
        setKelvoTheme(fenster_.get(), theme);
        auto* spalte = new QVBoxLayout(fenster_.get());
        spalte->setContentsMargins(0, 0, 0, 0);
        // The inner lambda keeps only the pointer `was`, which is enough because string literals
        // are passed. It reads `tabs_` when it is called, not when it is made.
        auto melde = [this](const char* was) {
            return [this, was](const kelvo::UUID& id) { aufrufe_(was, id, tabs_); };
        };
        // The window is the parent and deletes the strip. An empty function stands for a missing
        // action, which is how the tests ask for a strip without a new button or without opening
        // in a window.
        auto* bar =
            new DocumentTabBar(std::move(tabs), aktiv, melde("select"), melde("close"),
                               mitNeu ? std::function<void()>([this] { aufrufe_.liste.push_back("new"); })
                                      : std::function<void()>(),
                               mitFenster ? melde("window") : DocumentTabBar::IdAktion(), fenster_.get());
        spalte->addWidget(bar);
        // Takes up the rest of the 60 px high window so that the strip is not stretched to fill
        // it.
        spalte->addStretch(1);
        fenster_->resize(700, 60);
        fenster_->show();
        fenster_->activateWindow();
        // Keyboard focus needs an active window. EXPECT is used because ASSERT cannot return from
        // a function that yields a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fenster_.get()));
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster_.get()));
        return *bar;
    }

    // Every call generates a fresh id, so two tabs of the same title stay distinct. With `datei`
    // the tab gets a path such as /tmp/Haus.qvcad; this helper creates no file there.
    static DocumentTab tab(const std::string& titel, bool datei = false, bool ungesichert = false,
                           std::optional<std::string> parameter = std::nullopt) {
        DocumentTab t{kelvo::UUID::generate(), titel, ungesichert, std::move(parameter), std::nullopt};
        if (datei) t.fileURL = "/tmp/" + titel + ".qvcad";
        return t;
    }

    std::vector<std::string>& aufrufe() { return aufrufe_.liste; }

    std::vector<DocumentTab> tabs_;
    Aufrufe aufrufe_;
    std::unique_ptr<QWidget> fenster_;
};

// Converting to RGB32 makes every pixel opaque, so that `pixel()` can be compared directly with
// `QColor::rgb()`, whose alpha is always 255.
QImage bild(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(TabBarTest, StripIs28HighWithTheSeparatorAlongItsBottomInBothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/windows"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        const auto a = tab("Haus", true);
        auto& bar = leiste({a, tab("Garage", false, true), tab("Schuppen")}, a.id, true, true, *theme);
        const QImage b = bild(&bar);
        // Asserted before any pixel is read: the separator is looked for in row 27, the last of
        // 28, which would lie outside a lower picture.
        ASSERT_EQ(b.height(), 28);
        const QRgb linie = qColor(theme->separator).rgb();
        const QRgb grund = qColor(theme->backgroundSecondary).rgb();
        // Across the active tab, an inactive one and the empty end of the row.
        for (const int x : {5, bar.reiter(0)->width() + 20, 500})
            EXPECT_EQ(b.pixel(x, 27), linie) << x;
        // The active tab, at the left edge, has the primary background; the inactive tab beside it
        // and the empty end share the secondary one.
        EXPECT_EQ(b.pixel(3, 3), qColor(theme->backgroundPrimary).rgb());
        EXPECT_EQ(b.pixel(bar.reiter(0)->width() + 4, 3), grund);
        EXPECT_EQ(b.pixel(500, 10), grund);
        EXPECT_TRUE(b.save(ordner.filePath(
            QStringLiteral("document-tab-bar-%1.png").arg(QString::fromStdString(theme->name).toLower()))));
    }
}

TEST_F(TabBarTest, EmptyStripStillDrawsAndKeepsRoomOnlyForAGivenNewButton) {
    auto& mit = leiste({}, std::nullopt, true);
    EXPECT_EQ(bild(&mit).height(), 28);
    EXPECT_EQ(bild(&mit).pixel(100, 27), qColor(Themes::light().separator).rgb());
    ASSERT_NE(mit.neuKnopf(), nullptr);
    EXPECT_EQ(mit.neuKnopf()->accessibleName(), "New Document");
    // The new button has no tab id, so its entry is the bare word "new" without an index.
    QTest::mouseClick(mit.neuKnopf(), Qt::LeftButton);
    EXPECT_EQ(aufrufe(), (std::vector<std::string>{"new"}));
    // Destroys the window that held `mit`, which is why all checks on that strip stand above this
    // line.
    auto& ohne = leiste({tab("A")}, std::nullopt, false);
    EXPECT_EQ(ohne.neuKnopf(), nullptr);
    // Without the button nothing else takes up width, so the scroll area spans the whole strip.
    EXPECT_EQ(ohne.scrollArea()->width(), ohne.width());
}

// Tab widths are bounded at both ends: 300 wide letters end at 260 px, a single "A" at 90 px. A
// title that does not fit is left out of the picture, not shortened in the data, so the label and
// the accessible name still hold all 300 characters.
TEST_F(TabBarTest, LongTitleGivesA260WideTabShowingOnlyItsGlyph) {
    const std::string lang(300, 'W');
    auto& bar = leiste({tab(lang), tab("A")}, std::nullopt);
    EXPECT_EQ(bar.reiter(0)->width(), 260);
    const auto* label = bar.reiter(0)->findChild<KelvoAdaptiveLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->nurSymbol());
    EXPECT_EQ(label->title().size(), 300);
    EXPECT_EQ(bar.reiter(0)->accessibleName().size(), 300);
    // A short title is held at the minimum width and shown whole.
    EXPECT_EQ(bar.reiter(1)->width(), 90);
    EXPECT_FALSE(bar.reiter(1)->findChild<KelvoAdaptiveLabel*>()->nurSymbol());
}

TEST_F(TabBarTest, AltClickOpensOnlyDetachableTabsInANewWindow) {
    struct Fall {
        Qt::KeyboardModifiers tasten;
        bool datei;
        bool fensterAktion;
        const char* erwartet;
    };
    // A new window needs three things together: Alt, a file and a window action. The second and
    // third rows each take one of the last two away and fall back to selecting; the rows after
    // them show that no other modifier, nor a plain click, detaches a tab.
    const Fall faelle[] = {
        {Qt::AltModifier, true, true, "window0"},     {Qt::AltModifier, false, true, "select0"},
        {Qt::AltModifier, true, false, "select0"},    {Qt::NoModifier, true, true, "select0"},
        {Qt::ControlModifier, true, true, "select0"}, {Qt::ShiftModifier, true, true, "select0"},
        {Qt::MetaModifier, true, true, "select0"},
    };
    for (const auto& f : faelle) {
        auto t = tab("Haus", f.datei);
        auto& bar = leiste({t}, t.id, true, f.fensterAktion);
        // The record lives in the fixture and would otherwise carry over the entry of the previous
        // case.
        aufrufe().clear();
        QTest::mouseClick(bar.reiter(0), Qt::LeftButton, f.tasten, QPoint(20, 14));
        EXPECT_EQ(aufrufe(), (std::vector<std::string>{f.erwartet}))
            << int(f.tasten) << f.datei << f.fensterAktion;
    }
    // The bare rule, without a window: of the four combinations only Alt on a detachable tab opens
    // a window of its own.
    EXPECT_EQ(DocumentTabBar::klickAktion(true, true), DocumentTabBar::TabKlick::eigenesFenster);
    for (const auto& [option, loesbar] : {std::pair{true, false}, {false, true}, {false, false}})
        EXPECT_EQ(DocumentTabBar::klickAktion(option, loesbar), DocumentTabBar::TabKlick::waehlen);
}

TEST_F(TabBarTest, UnsavedTabShowsTheDotAndClickingItOnlyCloses) {
    auto& bar = leiste({tab("Haus", true, true), tab("Garage")}, std::nullopt);
    const QRgb grund = qColor(Themes::light().backgroundSecondary).rgb();
    const QRgb mark = qColor(Themes::light().textSecondary).rgb();
    // Left and right of the centre: inside the 7 px dot, between the arms of the cross.
    const auto farbe = [&](std::size_t i, int x) {
        // The button's geometry is relative to its parent, so this position fits a picture of the
        // tab only while the button is a direct child of it. With the centre at 7, the columns 5
        // and 9 lie 2 px to either side, well within the dot's radius of 3.5.
        return bild(bar.reiter(i)).pixel(bar.schliessKnopf(i)->geometry().topLeft() + QPoint(x, 7));
    };
    // Sum of the differences of the three channels: 0 for equal colours, 765 between black and
    // white.
    const auto abstand = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    for (const int x : {5, 9}) {
        EXPECT_EQ(farbe(0, x), mark) << x;
        // The saved tab shows a cross, whose smoothed edges may tint these pixels. So the check
        // asks only whether they are nearer to the background than to the mark colour.
        EXPECT_LT(abstand(farbe(1, x), grund), abstand(farbe(1, x), mark)) << x;
    }
    EXPECT_EQ(bar.schliessKnopf(0)->accessibleName(), "Close “Haus”");
    QTest::mouseClick(bar.schliessKnopf(0), Qt::LeftButton);
    QTest::mouseClick(bar.schliessKnopf(1), Qt::LeftButton);
    // The exact list also proves that a click on the button does not reach the tab beneath it,
    // which would add a "select" entry.
    EXPECT_EQ(aufrufe(), (std::vector<std::string>{"close0", "close1"}));
}

TEST_F(TabBarTest, FocusedTabActivatesOnSpaceReturnAndKeypadEnterOnly) {
    struct Fall {
        int taste;
        Qt::KeyboardModifiers tasten;
        bool wiederholt;
        bool waehlt;
    };
    // Keypad Enter arrives with KeypadModifier, the one modifier that is let through. Shift, Alt,
    // Control and Meta each block the activation, and so does a repeated key press, so holding
    // Space selects once and not over and over.
    const Fall faelle[] = {
        {Qt::Key_Space, Qt::NoModifier, false, true},     {Qt::Key_Return, Qt::NoModifier, false, true},
        {Qt::Key_Enter, Qt::KeypadModifier, false, true}, {Qt::Key_Space, Qt::ShiftModifier, false, false},
        {Qt::Key_Return, Qt::AltModifier, false, false},  {Qt::Key_Return, Qt::ControlModifier, false, false},
        {Qt::Key_Space, Qt::MetaModifier, false, false},  {Qt::Key_Space, Qt::NoModifier, true, false},
        {Qt::Key_A, Qt::NoModifier, false, false},
    };
    auto t = tab("Haus", true);
    auto& bar = leiste({t, tab("Garage")}, std::nullopt);
    QWidget* reiter = bar.reiter(0);
    reiter->setFocus();
    // Without focus the tab ignores keys, and the cases that expect no call would pass for the
    // wrong reason.
    ASSERT_TRUE(reiter->hasFocus());
    for (const auto& f : faelle) {
        aufrufe().clear();
        // Built by hand because the last argument sets the auto-repeat flag. The tab gets the
        // press alone, so activation has to happen on press and not on release.
        QKeyEvent druck(QEvent::KeyPress, f.taste, f.tasten, f.taste == Qt::Key_Space ? " " : "",
                        f.wiederholt);
        QApplication::sendEvent(reiter, &druck);
        EXPECT_EQ(aufrufe().size(), f.waehlt ? 1u : 0u) << f.taste << " " << int(f.tasten);
    }
    // The keys of an unfocused tab pass through.
    aufrufe().clear();
    // `sendEvent` delivers to the given widget whether or not it has focus, so the tab itself has
    // to check.
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(bar.reiter(1), &druck);
    EXPECT_TRUE(aufrufe().empty());
}

// Three tabs, three outcomes: one with a file goes to the strip's window action, one with only a
// parameter to the opener of the shared window set, and one with neither has no menu at all, which
// is a null pointer and not an empty menu.
TEST_F(TabBarTest, ContextMenuOffersTheOneEntryItCanServe) {
    auto mitDatei = tab("Haus", true);
    auto nurParameter = tab("Neu", false, false, std::string("neu-1"));
    auto nichts = tab("Leer");
    auto& bar = leiste({mitDatei, nurParameter, nichts}, std::nullopt);

    auto menue = bar.kontextMenue(0);
    ASSERT_NE(menue, nullptr);
    ASSERT_EQ(menue->actions().size(), 1);
    EXPECT_EQ(menue->actions()[0]->text(), "Open in New Window");
    menue->actions()[0]->trigger();
    EXPECT_EQ(aufrufe(), (std::vector<std::string>{"window0"}));

    auto& satz = KelvoFensterSatz::shared();
    // The same tab gives no menu here and one a few lines below: the opener is looked up each time
    // a menu is asked for.
    EXPECT_EQ(bar.kontextMenue(1), nullptr) << "no opener registered";
    std::vector<KelvoFensterAnsicht> geoeffnet;
    satz.setOeffner([&](const KelvoFensterAnsicht& a) { geoeffnet.push_back(a); });
    auto fallback = bar.kontextMenue(1);
    ASSERT_NE(fallback, nullptr);
    fallback->actions()[0]->trigger();
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0].art, "dokument");
    EXPECT_EQ(geoeffnet[0].parameter, "neu-1");
    EXPECT_EQ(geoeffnet[0].loest, true);
    EXPECT_EQ(bar.kontextMenue(2), nullptr);
    // The set is shared by the whole process, while the opener refers to the local `geoeffnet`;
    // left in place it would be called with a dead reference and would change what later tests
    // see.
    satz.setOeffner({});
    // Still the one entry from the first menu: the fallback went to the opener and not to the
    // strip's own callback.
    EXPECT_EQ(aufrufe(), (std::vector<std::string>{"window0"}));
}

// Assistive tools see the tab as a plain button named by its title, and the press action has to
// take the same path as a click, ending in "select0".
TEST_F(TabBarTest, TabIsOneAccessibleButtonWhosePressSelects) {
    auto t = tab("Haus");
    auto& bar = leiste({t}, std::nullopt);
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(bar.reiter(0));
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::Button);
    EXPECT_EQ(zugang->text(QAccessible::Name), "Haus");
    ASSERT_NE(zugang->actionInterface(), nullptr);
    zugang->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(aufrufe(), (std::vector<std::string>{"select0"}));
}

// Tabs are at least 90 px wide, so twelve need at least 1080 px in a window of 700 and the row has
// to overflow. No scroll bar appears; the wheel moves the row, and the new button lies outside the
// scrolled part.
TEST_F(TabBarTest, MoreTabsThanFitScrollSidewaysWhileTheNewButtonStays) {
    std::vector<DocumentTab> viele;
    for (int i = 0; i < 12; ++i)
        viele.push_back(tab("Plan " + std::to_string(i)));
    auto& bar = leiste(viele, std::nullopt);
    QScrollBar* quer = bar.scrollArea()->horizontalScrollBar();
    EXPECT_GT(quer->maximum(), 0);
    EXPECT_FALSE(quer->isVisible());
    EXPECT_FALSE(bar.scrollArea()->verticalScrollBar()->isVisible());
    ASSERT_NE(bar.neuKnopf(), nullptr);
    EXPECT_TRUE(bar.neuKnopf()->isVisible());
    // `right()` is the last column inside the rectangle, hence the 1: in a strip 700 px wide the
    // button ends at 699.
    EXPECT_EQ(bar.neuKnopf()->geometry().right(), bar.width() - 1);
    // A vertical turn of two notches, 120 units each, with no horizontal part. The strip has to
    // translate it into sideways movement, since there is nothing to scroll vertically.
    QWheelEvent rad(QPointF(50, 14), bar.mapToGlobal(QPointF(50, 14)), {}, QPoint(0, -240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar.scrollArea()->viewport(), &rad);
    EXPECT_GT(quer->value(), 0);
}
