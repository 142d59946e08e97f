// Key activation, navigation rows, the sidebar's two column forms with the measurement hook, the
// status bar and the tab bar.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "KelvoUI/qt/controls/SpaceOrReturnModifier.hpp"
#include "KelvoUI/qt/panels/Inspector.hpp"
#include "KelvoUI/qt/panels/KelvoSpaltenMessung.hpp"
#include "KelvoUI/qt/panels/KelvoThemenGlyph.hpp"
#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/panels/Sidebar.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"
#include "KelvoUI/qt/panels/SidebarNavItem.hpp"
#include "KelvoUI/qt/panels/StatusBar.hpp"
#include "KelvoUI/qt/panels/StatusItem.hpp"
#include "KelvoUI/qt/panels/TabBar.hpp"
#include "KelvoUI/qt/tests/GekuerzteTexte.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

using namespace kelvo::ui;
namespace Themes = DesignTokens::Themes;

namespace {

// Renders a widget with its children. RGB32 has no transparency, so pixel() returns values with
// full alpha that can be compared directly with qRgb() and QColor::rgb().
QImage bild(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour over an opaque ground, as the painter blends it.
QRgb ueber(const DesignTokens::KelvoColor& farbe, const DesignTokens::KelvoColor& grund) {
    // Blends one channel in the range 0 to 1 and rounds it to 0 to 255. A channel of 1 at alpha
    // 0.12 over 0 gives 0.12 * 255 = 30.6, so 31.
    const auto mische = [&](double f, double g) {
        return static_cast<int>(std::lround((f * farbe.alpha + g * (1 - farbe.alpha)) * 255));
    };
    return qRgb(mische(farbe.red, grund.red), mische(farbe.green, grund.green),
                mische(farbe.blue, grund.blue));
}

// Allows a difference of 2 per channel, because the painter may round a blend differently from
// ueber(); 3 is already another colour. Alpha is not compared.
bool nah(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}

// Shows the window and waits until it is active, which keyboard focus depends on. The fatal
// assertion requires a void function and ends this helper, not the calling test.
void zeigeAktiv(QWidget& fenster) {
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
}

} // namespace

TEST(SpaceOrReturnTest, OnlyTheFocusedViewActivatesAndOnlyOnPlainFirstPresses) {
    QWidget fenster;
    auto* spalte = new QVBoxLayout(&fenster);
    auto* a = new QWidget;
    auto* b = new QWidget;
    for (auto* w : {a, b}) {
        w->setFocusPolicy(Qt::StrongFocus);
        spalte->addWidget(w);
    }
    int laeufeA = 0;
    int laeufeB = 0;
    // Only this handle is kept, because the test later switches the activation of the first view
    // off.
    auto* modA = onSpaceOrReturn(a, true, [&] { ++laeufeA; });
    onSpaceOrReturn(b, true, [&] { ++laeufeB; });
    zeigeAktiv(fenster);
    // Comes after the activation: a widget gets the actual keyboard focus only in an active
    // window.
    a->setFocus();
    // One key press and what it should do: key, modifiers, auto-repeat flag, and whether the
    // action runs.
    struct Fall {
        int taste;
        Qt::KeyboardModifiers tasten;
        bool wiederholt;
        bool laeuft;
    };
    // The keypad flag alone does no harm, since the keypad's Enter always carries it, but it does
    // not excuse another modifier beside it, as the row with Meta shows. An auto-repeated press
    // does not run the action, so holding the key down triggers it once.
    const Fall faelle[] = {
        {Qt::Key_Space, Qt::NoModifier, false, true},
        {Qt::Key_Return, Qt::NoModifier, false, true},
        {Qt::Key_Enter, Qt::KeypadModifier, false, true},
        {Qt::Key_Space, Qt::NoModifier, true, false},
        {Qt::Key_Space, Qt::ShiftModifier, false, false},
        {Qt::Key_Return, Qt::ControlModifier, false, false},
        {Qt::Key_Return, Qt::AltModifier, false, false},
        {Qt::Key_Enter, Qt::KeypadModifier | Qt::MetaModifier, false, false},
        {Qt::Key_Tab, Qt::NoModifier, false, false},
    };
    for (const auto& f : faelle) {
        laeufeA = 0;
        QKeyEvent druck(QEvent::KeyPress, f.taste, f.tasten, QString(), f.wiederholt);
        // Delivers the event to the first view at once and reports whether it was consumed. The
        // event stays on the stack, as sendEvent does not take ownership.
        const bool verbraucht = QApplication::sendEvent(a, &druck);
        EXPECT_EQ(laeufeA, f.laeuft ? 1 : 0) << f.taste << " " << int(f.tasten) << f.wiederholt;
        if (f.laeuft) {
            EXPECT_TRUE(verbraucht) << "consumed";
        }
    }
    // The second view has an active handler too, and none of the presses may have reached it.
    EXPECT_EQ(laeufeB, 0);
    // Switched off: the key passes on.
    modA->setAktiv(false);
    laeufeA = 0;
    QTest::keyClick(a, Qt::Key_Space);
    EXPECT_EQ(laeufeA, 0);
}

TEST(SpaceOrReturnTest, TheFocusedViewComesBeforeAShortcutOnTheSameKey) {
    QWidget fenster;
    auto* spalte = new QVBoxLayout(&fenster);
    auto* a = new QWidget;
    a->setFocusPolicy(Qt::StrongFocus);
    spalte->addWidget(a);
    int laeufe = 0;
    int kuerzel = 0;
    onSpaceOrReturn(a, true, [&] { ++laeufe; });
    // A keymap may bind a plain key to an action of the window.
    QAction aktion(&fenster);
    // Both activation keys are also bound to the window's action, so each press below has two
    // possible takers.
    aktion.setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Space)});
    fenster.addAction(&aktion);
    QObject::connect(&aktion, &QAction::triggered, [&] { ++kuerzel; });
    zeigeAktiv(fenster);
    a->setFocus();
    // keyClick offers the press to the shortcuts first, as a real key press would be; a bare
    // sendEvent would go round them and prove nothing here.
    QTest::keyClick(a, Qt::Key_Return);
    QTest::keyClick(a, Qt::Key_Space);
    EXPECT_EQ(laeufe, 2);
    EXPECT_EQ(kuerzel, 0);
    // With Shift the key is no activation, and the window's shortcuts are not held back.
    aktion.setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Space));
    // The shortcut set above replaced the two plain ones, so Shift+Space is now the action's only
    // key.
    QTest::keyClick(a, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(laeufe, 2);
    EXPECT_EQ(kuerzel, 1);
}

TEST(SidebarNavItemTest, SelectionWinsOverHoverAndIsTold) {
    Sidebar leiste(false);
    setKelvoTheme(&leiste, Themes::light());
    // The selected row carries a badge and has no click action; the other row is the reverse.
    auto* gewaehlt = new SidebarNavItem("Grundriss", KelvoGlyph::ruler, KelvoGlyph::star, true, {});
    int klicks = 0;
    auto* anderer = new SidebarNavItem("Schnitte", KelvoGlyph::ruler, std::nullopt, false, [&] { ++klicks; });
    leiste.addWidget(gewaehlt);
    leiste.addWidget(anderer);
    leiste.resize(240, 200);
    leiste.show();
    QApplication::processEvents();
    const auto& t = Themes::light();
    // Both rows are told that the pointer entered, without moving a real cursor. The selected row
    // is therefore hovered as well, and its colour shows which state wins.
    for (auto* zeile : {gewaehlt, anderer}) {
        QEnterEvent hinein(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(zeile, &hinein);
    }
    // A row's geometry is relative to the column, so the column's position is added to get a point
    // in the bar's image. The point lies 3 px inside the left edge at half height, on the row's
    // ground.
    const auto farbe = [&](SidebarNavItem* zeile) {
        return bild(&leiste).pixel(zeile->geometry().topLeft() + leiste.spalte()->pos() +
                                   QPoint(3, zeile->height() / 2));
    };
    DesignTokens::KelvoColor tint = t.accent;
    // The selection is the accent at 12 % opacity over the bar's ground, not a colour of its own.
    // The hover colour brings its own alpha and is blended over the same ground.
    tint.alpha = 0.12;
    EXPECT_TRUE(nah(farbe(gewaehlt), ueber(tint, t.backgroundSecondary))) << std::hex << farbe(gewaehlt);
    EXPECT_TRUE(nah(farbe(anderer), ueber(t.surfaceOverlay, t.backgroundSecondary)))
        << std::hex << farbe(anderer);
    EXPECT_EQ(gewaehlt->objectName(), "Grundriss");
    const QAccessible::State zustand = QAccessible::queryAccessibleInterface(gewaehlt)->state();
    EXPECT_TRUE(zustand.selected);
    // No trait is added to a row that is not the choice.
    const QAccessible::State ohne = QAccessible::queryAccessibleInterface(anderer)->state();
    EXPECT_FALSE(ohne.selected);
    EXPECT_FALSE(ohne.selectable);
    // The badge follows the title at the row spacing and is drawn in the accent.
    ASSERT_NE(gewaehlt->badge(), nullptr);
    // farbe() yields a pointer to a theme member, so this compares which token is used and not a
    // colour value. It holds in every theme.
    EXPECT_EQ(gewaehlt->badge()->farbe(), &DesignTokens::Theme::accent);
    EXPECT_EQ(anderer->badge(), nullptr);
    // Icon and badge are hidden from accessibility: the row's name says it all.
    QAccessibleInterface* zeile = QAccessible::queryAccessibleInterface(gewaehlt);
    for (auto* glyph : gewaehlt->findChildren<KelvoThemenGlyph*>())
        EXPECT_EQ(zeile->indexOfChild(QAccessible::queryAccessibleInterface(glyph)), -1);
    // Icon and badge. The count also makes sure that the loop above had glyphs to check, as it
    // would pass on an empty list.
    EXPECT_EQ(gewaehlt->findChildren<KelvoThemenGlyph*>().size(), 2);
    QTest::mouseClick(anderer, Qt::LeftButton);
    EXPECT_EQ(klicks, 1);
    // A long title stays on one line.
    auto* lang = new SidebarNavItem(QString(200, 'M'), KelvoGlyph::ruler, std::nullopt, false, {});
    leiste.addWidget(lang);
    QApplication::processEvents();
    // The same height as a row with a short title proves that 200 letters were not wrapped onto a
    // second line.
    EXPECT_EQ(lang->height(), anderer->height());
    // ... and ends in an ellipsis inside the row rather than being cut mid-letter.
    auto* titel = lang->findChild<KelvoThemenText*>();
    ASSERT_NE(titel, nullptr);
    // 0x2026 is the single ellipsis character. The check reads the text as drawn, not the full
    // title that was set.
    EXPECT_TRUE(titel->gezeigterText().endsWith(QChar(0x2026))) << titel->gezeigterText().toStdString();
    EXPECT_LE(titel->geometry().right(), lang->width());
}

TEST(SidebarTest, FixedColumnHangsFromTheTopAtFullHeight) {
    Sidebar leiste(false);
    auto* hoch = new QLabel("hoch");
    hoch->setFixedHeight(500);
    leiste.addWidget(hoch);
    leiste.resize(200, 120);
    leiste.show();
    QApplication::processEvents();
    EXPECT_EQ(leiste.height(), 120);
    EXPECT_EQ(leiste.spalte()->pos(), QPoint(0, 0));
    // The 500 px label plus 6 px of padding above and below. The column keeps this height inside a
    // bar of 120, so it runs past the bottom and is not squeezed or centred.
    EXPECT_EQ(leiste.spalte()->height(), 512);
    // The width is what the padding leaves: 200 - 2 * 6 = 188.
    EXPECT_EQ(hoch->geometry(), QRect(6, 6, 188, 500));
    EXPECT_EQ(leiste.scrollArea(), nullptr);
}

TEST(SidebarTest, ScrollingColumnReportsToTheMeasurementHookOnlyWhileSet) {
    std::vector<std::pair<double, double>> berichte;
    {
        // Laid out while no hook is set, which has to work without a report. The block destroys
        // this bar before the hook is installed, so it cannot add to the reports checked below.
        Sidebar ohne(true);
        ohne.addWidget(new QLabel("a"));
        ohne.resize(200, 300);
        ohne.show();
        QApplication::processEvents();
    }
    // The hook is shared by the whole program and reached through a reference. The lambda refers
    // to the local vector, so it has to be removed again before the test ends.
    KelvoSpaltenMessung::sidebar() = [&](double inhalt, double spalte) {
        berichte.emplace_back(inhalt, spalte);
    };
    Sidebar leiste(true);
    auto* hoch = new QLabel("hoch");
    hoch->setFixedHeight(100);
    leiste.addWidget(hoch);
    leiste.resize(200, 300);
    leiste.show();
    QApplication::processEvents();
    ASSERT_FALSE(berichte.empty());
    // The content's own height, though the column is stretched to the 300 of its viewport.
    EXPECT_EQ(berichte.back(), (std::pair<double, double>{112, 300}));
    hoch->setFixedHeight(150);
    QApplication::processEvents();
    // 150 + 2 * 6 = 162. The bar itself kept its size, so the report has to come from the change
    // of the content.
    EXPECT_EQ(berichte.back(), (std::pair<double, double>{162, 300})) << "grown content without a resize";
    hoch->setFixedHeight(100);
    leiste.resize(200, 80);
    QApplication::processEvents();
    // Now the content is taller than the viewport: 100 + 12 = 112 against 80. The first number
    // stays the content's own height in both directions.
    EXPECT_EQ(berichte.back(), (std::pair<double, double>{112, 80}));
    KelvoSpaltenMessung::sidebar() = {};
    // Taken after the hook is cleared; the resize that follows would have produced a new report
    // while it was set.
    const auto anzahl = berichte.size();
    leiste.resize(200, 90);
    QApplication::processEvents();
    EXPECT_EQ(berichte.size(), anzahl);
}

TEST(StatusBarTest, StripIs26HighWithTheLineOnTopAndEqualWidthDigits) {
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        StatusBar leer;
        setKelvoTheme(&leer, *theme);
        leer.resize(400, 40);
        const QImage b = bild(&leer);
        // The bar was asked for 40 and keeps its 26. Fatal, because the pixel rows read next
        // assume this height.
        ASSERT_EQ(b.height(), 26);
        // Row 0 is the separator line and row 13, at half height, the ground. Both are read in the
        // middle of the width, in a bar without items.
        EXPECT_EQ(b.pixel(200, 0), qColor(theme->separator).rgb());
        EXPECT_EQ(b.pixel(200, 13), qColor(theme->backgroundSecondary).rgb());
    }
    StatusBar leiste;
    // In a proportional face a row of ones is narrower than a row of eights. Equal widths
    // therefore need digits of one width, which keep a running readout from jumping.
    auto* x = new StatusItem("X", "1111,1");
    auto* y = new StatusItem("Y", "8888,8");
    leiste.addLeading(x);
    leiste.addLeading(new StatusItem("Geschoss", QString(80, 'E')));
    leiste.addTrailing(y);
    leiste.resize(300, 26);
    leiste.show();
    QApplication::processEvents();
    EXPECT_EQ(x->valueText()->sizeHint().width(), y->valueText()->sizeHint().width());
    EXPECT_EQ(x->valueText()->farbe(), &DesignTokens::Theme::textPrimary);
    EXPECT_EQ(x->labelText()->farbe(), &DesignTokens::Theme::textSecondary);
    // Inside the bar the item takes the caption size.
    EXPECT_EQ(x->labelText()->font().pixelSize(), 10);
    EXPECT_EQ(x->valueText()->font().pixelSize(), 10);
    // The 80-letter text asks for more than the 300 px offered, and still a gap of at least 6 has
    // to remain before the trailing group.
    EXPECT_GE(leiste.trailing()->x() - (leiste.leading()->x() + leiste.leading()->width()), 6);
}

// A long leading group neither widens the window nor pushes the trailing group out: the bar keeps
// the offered width, the texts one line each, the long one ending in an ellipsis.
TEST(StatusBarTest, ALongLeadingGroupStaysWithinTheOfferedWidth) {
    // The bar sits in a window's layout here, because a bar with too large a minimum width would
    // widen the window. That would show in the width check below.
    QWidget fenster;
    auto* stapel = new QVBoxLayout(&fenster);
    // Without margins the bar gets the full 300 px, so window and bar can be compared with the
    // same number.
    stapel->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new StatusBar;
    stapel->addWidget(leiste);
    auto* lang = new StatusItem("Geschoss", QString(80, 'E'));
    auto* rechts = new StatusItem("Y", "8888,8");
    leiste->addLeading(lang);
    leiste->addTrailing(rechts);
    fenster.resize(300, 26);
    fenster.show();
    QApplication::processEvents();
    EXPECT_EQ(fenster.width(), 300);
    EXPECT_EQ(leiste->width(), 300);
    const QRect hinten = leiste->trailing()->geometry();
    // The trailing group ends at 291 or earlier, which leaves the bar's 9 px at the right edge.
    EXPECT_LE(hinten.x() + hinten.width(), 300 - 9);
    EXPECT_GE(hinten.x() - (leiste->leading()->x() + leiste->leading()->width()), 6);
    // Equal heights show that the long value was shortened on one line and not wrapped.
    EXPECT_EQ(lang->height(), rechts->height());
    EXPECT_TRUE(lang->valueText()->gezeigterText().endsWith(QChar(0x2026)));
    EXPECT_LE(lang->x() + lang->width(), leiste->leading()->width());

    // Many leading items: the spacer still keeps its 6 between the groups.
    for (int i = 0; i < 7; ++i)
        leiste->addLeading(new StatusItem("Geschoss", QString(20, 'E')));
    fenster.resize(800, 26);
    QApplication::processEvents();
    const QRect vorne = leiste->leading()->geometry(), hinten2 = leiste->trailing()->geometry();
    // The spacer's 6 with a spacing of 9 on either side makes 24 between the two groups.
    EXPECT_GE(hinten2.x() - (vorne.x() + vorne.width()), 9 + 6 + 9);
}

// Outside the bar an item takes the font of its surroundings, its value with equal-width digits.
TEST(StatusBarTest, AnItemOutsideTheBarTakesTheSurroundingFont) {
    QWidget umgebung;
    QFont fett = kelvoFont(DesignTokens::Typography::body);
    // Size and weight are chosen to be told apart from the bar's caption size of 10, so a match
    // below can only come from the surroundings.
    fett.setPixelSize(15);
    fett.setWeight(QFont::DemiBold);
    umgebung.setFont(fett);
    auto* x = new StatusItem("X", "1111,1", &umgebung);
    auto* y = new StatusItem("Y", "8888,8", &umgebung);
    for (const KelvoThemenText* text : {x->labelText(), x->valueText()}) {
        EXPECT_EQ(text->font().pixelSize(), 15);
        EXPECT_EQ(text->font().weight(), QFont::DemiBold);
    }
    // Equal widths again, this time without the bar: the item itself sees to the digits, on top of
    // a font it inherited.
    EXPECT_EQ(x->valueText()->sizeHint().width(), y->valueText()->sizeHint().width());
    // A face whose digits already share one width is kept as it is, weight included.
    QWidget serif;
    QFont schrift(QStringLiteral("DejaVu Serif"));
    schrift.setPixelSize(16);
    schrift.setWeight(QFont::Bold);
    serif.setFont(schrift);
    auto* z = new StatusItem("Z", "1234", &serif);
    // QFontInfo names the face actually used. If the requested family is not installed, both sides
    // resolve to the same substitute and the comparison still holds.
    EXPECT_EQ(QFontInfo(z->valueText()->font()).family(), QFontInfo(schrift).family());
    EXPECT_EQ(z->valueText()->font().weight(), QFont::Bold);
    EXPECT_EQ(x->labelText()->farbe(), &DesignTokens::Theme::textSecondary);
    EXPECT_EQ(x->valueText()->farbe(), &DesignTokens::Theme::textPrimary);
}

TEST(StatusBarTest, PlainContentTakesTheSecondaryTextColourOfTheThemeInEffect) {
    QWidget fenster;
    auto* leiste = new StatusBar(&fenster);
    auto* text = new QLabel(QStringLiteral("100 %"));
    leiste->addTrailing(text);
    // No theme has been set on the window yet, so the label shows the colour of the dark theme,
    // which applies by default.
    EXPECT_EQ(text->palette().color(QPalette::WindowText), qColor(Themes::dark().textSecondary));
    // Set on the window, not on the bar: the change has to reach the bar through its parent and
    // then recolour a plain label that knows nothing of themes.
    setKelvoTheme(&fenster, Themes::light());
    QApplication::processEvents();
    EXPECT_EQ(text->palette().color(QPalette::WindowText), qColor(Themes::light().textSecondary));
    // A piece that sets its own colour keeps it.
    auto* eigen = new StatusItem("X", "1");
    leiste->addLeading(eigen);
    EXPECT_EQ(eigen->valueText()->farbe(), &DesignTokens::Theme::textPrimary);
}

namespace {

// The defaulted comparison covers id and name together. The tab bar test relies on this to have
// two items with the same id and different values.
struct Ansicht {
    int id;
    std::string name;
    bool operator==(const Ansicht&) const = default;
};

} // namespace

TEST(TabBarTest, ClickWritesTheWholeItemAndTheSelectionIsReadAtEachDrawing) {
    const std::vector<Ansicht> items{{1, "Plan"}, {2, "Schnitt"}, {3, "3D"}};
    std::optional<Ansicht> wahl = Ansicht{2, "Schnitt"};
    int geschrieben = 0;
    // The selection lives in the test, not in the bar: one function reads it and the other writes
    // it. Both refer to locals declared earlier, so the bar is destroyed before them.
    std::unique_ptr<TabBar> leiste(TabBar::make<Ansicht>(
        items, [](const Ansicht& a) { return QString::fromStdString(a.name); }, [&] { return wahl; },
        [&](const Ansicht& a) {
            wahl = a;
            ++geschrieben;
        }));
    leiste->resize(400, 32);
    leiste->show();
    EXPECT_EQ(leiste->height(), 32);
    EXPECT_TRUE(leiste->istGewaehlt(1));
    QTest::mouseClick(leiste->reiter(1), Qt::LeftButton);
    // Tab 1 was selected before the click. The bar does not filter out a repeated choice, so the
    // write function has to cope with receiving the same item.
    EXPECT_EQ(geschrieben, 1) << "the selected tab writes again";
    QTest::mouseClick(leiste->reiter(0), Qt::LeftButton);
    EXPECT_EQ(wahl, (Ansicht{1, "Plan"}));
    // Equal id but another value: no tab is selected.
    wahl = Ansicht{3, "anders"};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(leiste->istGewaehlt(i));
    // Changed behind the bar's back, without any notice to it. The next query is still right
    // because the bar asks the read function and keeps no copy.
    wahl = Ansicht{3, "3D"};
    EXPECT_TRUE(leiste->istGewaehlt(2));
    EXPECT_EQ(leiste->reiter(2)->accessibleName(), "3D");
    // The tabs sit at the left end, after the 6 px inset.
    EXPECT_EQ(leiste->reiter(0)->x(), 6);
}

// No line limit on the tab texts: a line break in a title gives a two-line tab as wide as its longest line.
TEST(TabBarTest, TitlesKeepTheirLineBreaks) {
    TabBar leiste(
        {"Schnitt", "Plan\nSchnitt"}, [](std::size_t) { return false; }, [](std::size_t) {});
    const QSize eine = leiste.reiter(0)->sizeHint();
    const QSize zwei = leiste.reiter(1)->sizeHint();
    // The longest line of the second title is the whole first title, so both tabs need the same
    // width, give or take 1 px of rounding. Titles joined into one line would be clearly wider.
    EXPECT_NEAR(zwei.width(), eine.width(), 1);
    // The second line adds one font height, again with 1 px of tolerance.
    EXPECT_GE(zwei.height() - eine.height(), QFontMetrics(leiste.reiter(0)->font()).height() - 1);
}

TEST(TabBarTest, EmptyListDrawsTheStripWithItsLine) {
    TabBar leiste(
        {}, [](std::size_t) { return false; }, [](std::size_t) {});
    setKelvoTheme(&leiste, Themes::dark());
    // Asks for a height of 50 to show that the strip stays at 32 even without a tab to give it a
    // height.
    leiste.resize(200, 50);
    const QImage b = bild(&leiste);
    ASSERT_EQ(b.height(), 32);
    // Row 31 is the last of 32, so the line runs along the bottom edge; the status bar has its
    // line on top.
    EXPECT_EQ(b.pixel(100, 31), qColor(Themes::dark().separator).rgb());
    EXPECT_EQ(b.pixel(100, 10), qColor(Themes::dark().backgroundSecondary).rgb());
}

TEST(SidebarTest, ColumnsNarrowerThanTheirPaddingLayRowsOutAtWidthZero) {
    // 0 is the inspector, 1 the scrolling sidebar and 2 the fixed one; all three have to lay out a
    // narrow column alike.
    for (const int art : {0, 1, 2}) {
        // A child, as in a window: only top-level windows are held at their layout's minimum.
        QWidget fenster;
        auto* zeile = new QLabel("Zeile");
        // The label gives up its width hint, so its text cannot keep the row wide and the column
        // alone decides.
        zeile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        QWidget* spalte = nullptr;
        if (art == 0) {
            auto* i = new Inspector(&fenster);
            i->addRow(zeile);
            spalte = i;
        } else {
            auto* s = new Sidebar(art == 1, &fenster);
            s->addWidget(zeile);
            spalte = s;
        }
        fenster.resize(200, 100);
        // 8 px is less than the padding of 6 on both sides: 8 - 12 would be -4. The row has to end
        // at width 0 and stay at x = 6, not get a negative width or move left.
        spalte->setGeometry(0, 0, 8, 100);
        fenster.show();
        QApplication::processEvents();
        EXPECT_EQ(zeile->width(), 0) << art;
        EXPECT_EQ(zeile->x(), 6) << art;
    }
}

namespace sidebar_leer_tests {

// An empty-state text in a 163 px column keeps every line, also in a column that lays its rows out
// from the top (which takes no height-for-width from them) and after the column narrows.
TEST(SidebarEmptyStateTest, KeepsItsLastLineInANarrowColumn) {
    const QString text = QStringLiteral("Keine Unterlage auf diesem Geschoss. Bilder und PDF-Seiten liegen "
                                        "unter der Zeichnung zum Nachzeichnen.");
    for (const bool vonOben : {false, true}) {
        QWidget spalte;
        auto* reihen = new QVBoxLayout(&spalte);
        reihen->setContentsMargins(0, 0, 0, 0);
        // With an alignment the layout does not stretch its rows, so this form and the one with a
        // stretch at the end reach the text's height by different ways.
        if (vonOben) reihen->setAlignment(Qt::AlignTop);
        auto* leer = new SidebarEmptyState(text);
        reihen->addWidget(leer);
        reihen->addWidget(new QLabel(QStringLiteral("darunter")));
        if (!vonOben) reihen->addStretch(1);
        spalte.resize(240, 400);
        spalte.show();
        QApplication::processEvents();
        // The text was first laid out at 240 and needs more lines at 163. A height kept from the
        // wider layout would cut off the end.
        spalte.resize(163, 400);
        QApplication::processEvents();
        // The second pass handles layout requests that can be posted while the first one runs,
        // when the new width changes the height the text needs.
        QApplication::processEvents();
        EXPECT_EQ(leer->width(), 163);
        // The needed height is asked for the same 163 px the column now has, so the check follows
        // the font in use and not a fixed number.
        EXPECT_GE(leer->height(), leer->hoeheUmbrochen(163)) << vonOben;
        // Covers the whole column, including the label below, which must not lose its space to the
        // grown text.
        EXPECT_EQ(test::gekuerzteTexte(&spalte).size(), 0u) << vonOben;
    }
}

} // namespace sidebar_leer_tests
