// The command palette offscreen in two windows: where it shows, which keys it takes, how it closes and
// runs commands, the menu item's keys from the keymap layer, and its picture in both themes (written
// to <build>/pictures/palettes).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <type_traits>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/keymaps/KelvoKuerzelVergabe.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteMenuButton.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteModell.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteModifier.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteSteuerung.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteView.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo_befehls_palette_view_tests {

using namespace kelvo::ui;
namespace Themes = DesignTokens::Themes;

// The menu item is made with its keymap (or none); the control it toggles is the shared one unless a
// test hands in its own, never a null that stands for the shared one.
template <typename... A> constexpr bool erstellbar = requires(A... a) {
    KelvoBefehlsPaletteMenuButton::erstelle(a...);
};
// A lone parent doesn't compile: the caller has to name a keymap or pass an explicit null, so a
// forgotten keymap shows up at build time.
static_assert(!erstellbar<QObject*>);
// The third argument binds to a reference, as the menu item test below passes it; a pointer is
// refused, so no null can get in.
static_assert(!erstellbar<QObject*, KeymapManager*, KelvoBefehlsPaletteSteuerung*>);
// The modifier follows the same rule: its third argument is a reference, and a pointer in that
// place must not compile.
static_assert(!std::is_constructible_v<KelvoBefehlsPaletteModifier, QWidget*,
                                       std::function<KelvoBefehlsKatalog()>, KelvoBefehlsPaletteSteuerung*>);

namespace {

// Counts the key presses a widget receives.
class TastenZaehler : public QObject {
public:
    int anzahl = 0;
    // Returning false lets the press go on to the watched widget, so counting changes nothing
    // about how it reacts.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) ++anzahl;
        return false;
    }
};

// One window of the test: a field that can hold the focus and the palette's modifier over it. The
// window is declared first because the field's initialiser already takes it as parent, and it
// deletes the field as its child.
struct Fenster {
    QWidget fenster;
    QLineEdit* feld = new QLineEdit(&fenster);
    KelvoBefehlsPaletteModifier* modifier;
    Fenster(KelvoBefehlsPaletteSteuerung& steuerung, std::function<KelvoBefehlsKatalog()> katalog) {
        auto* l = new QVBoxLayout(&fenster);
        l->addWidget(feld);
        l->addStretch();
        // The width of 700 enters the expected panel position: (700 - 480) / 2 = 110.
        fenster.resize(700, 500);
        modifier = new KelvoBefehlsPaletteModifier(&fenster, std::move(katalog), steuerung);
        fenster.show();
    }
};

// Two windows share one control, so a test can check that opening in one leaves the other alone.
// Both get the same three commands, and whatever runs is logged in the fixture.
class PaletteViewTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        // The override is process-wide, so the old value is kept and put back in TearDown. English
        // is needed because the tests compare resolved texts such as "Command Palette".
        sprache_ = L10n::overrideLanguage();
        L10n::setOverrideLanguage(AppLanguage::en);
        a_ = std::make_unique<Fenster>(steuerung_, [this] { return katalog(); });
        b_ = std::make_unique<Fenster>(steuerung_, [this] { return katalog(); });
    }
    void TearDown() override {
        // The windows go first, while the control they refer to, the English texts and the test's
        // defaults are still in place.
        a_.reset();
        b_.reset();
        L10n::setOverrideLanguage(sprache_);
        DefaultsTest::TearDown();
    }

    // The titles are picked for the searches: "lin" hits Line and Lines locked, "lines" hits just
    // the locked one, "circ" just Circle. The ids are string literals, so the pointers captured by
    // the actions stay valid however late a command runs.
    KelvoBefehlsKatalog katalog() {
        const auto b = [this](const char* id, const char* titel, bool verfuegbar,
                              const char* kuerzel = nullptr) {
            return KelvoBefehl(
                id, std::nullopt, titel, kuerzel ? std::optional<std::string>(kuerzel) : std::nullopt,
                KelvoBefehlKategorie::werkzeug, "", [verfuegbar] { return verfuegbar; },
                [this, id] {
                    // Visibility is read at the moment the command runs, which lets a test tell
                    // closing before running from closing after it.
                    gelaufen_.push_back({id, steuerung_.sichtbar()});
                });
        };
        return KelvoBefehlsKatalog({b("linie", "Line", true, "L"), b("gesperrt", "Lines locked", false),
                                    b("kreis", "Circle", true)});
    }

    // Makes a window the active one, which the control relies on when it is toggled without naming
    // a window. An ASSERT failing in here ends this helper and marks the test as failed, but the
    // calling test goes on.
    void aktiviere(QWidget& w) {
        // Both settled first, so a late activation of the last one shown cannot win.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&a_->fenster));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&b_->fenster));
        w.activateWindow();
        // activateWindow() is a request to the window system; this sets Qt's own idea of the
        // active window directly, and the wait below confirms it.
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    AppLanguage sprache_{};
    // Declared before the windows, so it outlives them even if TearDown did not reset them.
    KelvoBefehlsPaletteSteuerung steuerung_;
    std::unique_ptr<Fenster> a_, b_;
    // Command id and whether the palette was still showing when it ran.
    std::vector<std::pair<std::string, bool>> gelaufen_;
};

} // namespace

TEST_F(PaletteViewTest, ShowsOnlyInTheWindowItWasOpenedForAndTakesKeysOnlyFromThere) {
    aktiviere(a_->fenster);
    // Gives the window a focus widget before the palette takes the focus; the last check of this
    // test expects it back.
    a_->feld->setFocus();
    // No window is named here, so the palette has to pick the active one.
    steuerung_.umschalten();
    auto* panel = a_->modifier->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(b_->modifier->panel(), nullptr);
    // 110 from the left, which centres 480 in 700, and 80 from the top.
    EXPECT_EQ(panel->geometry().topLeft(), QPoint((700 - 480) / 2, 80));
    EXPECT_EQ(panel->width(), 480);
    EXPECT_EQ(QApplication::focusWidget(), panel->suchfeld());
    // An empty search lists all three commands, the unavailable one included.
    EXPECT_EQ(panel->liste()->count(), 3);

    // Line and Lines locked contain "lin", Circle does not, so two hits remain and the selection
    // stands at 0.
    QTest::keyClicks(panel->suchfeld(), "lin");
    EXPECT_EQ(panel->modell().treffer().size(), 2u);
    QTest::keyClick(panel->suchfeld(), Qt::Key_Up);
    EXPECT_EQ(panel->modell().auswahl(), 0) << "Up at 0 stays";
    QTest::keyClick(panel->suchfeld(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(panel->modell().auswahl(), 1) << "modifiers do not matter";
    // Three typed letters left the caret at 3, and the arrow keys have moved the selection without
    // touching it.
    EXPECT_EQ(panel->suchfeld()->cursorPosition(), 3) << "the caret does not move";
    QTest::keyClick(panel->suchfeld(), Qt::Key_Down);
    EXPECT_EQ(panel->modell().auswahl(), 1) << "Down on the last row stays";

    // Keys typed into the other window reach it, the palette stays as it was.
    aktiviere(b_->fenster);
    TastenZaehler zaehler;
    // Filters on the application see a key before filters on the field, so a press taken away
    // there would be missing from this count of 2.
    b_->feld->installEventFilter(&zaehler);
    QTest::keyClick(b_->feld, Qt::Key_Up);
    QTest::keyClick(b_->feld, Qt::Key_Escape);
    EXPECT_EQ(zaehler.anzahl, 2);
    EXPECT_EQ(panel->modell().auswahl(), 1);
    EXPECT_TRUE(steuerung_.sichtbar());

    aktiviere(a_->fenster);
    // Escape closes with Shift held too, just as Down moved the selection with Ctrl held.
    QTest::keyClick(panel->suchfeld(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_FALSE(steuerung_.sichtbar());
    EXPECT_EQ(a_->modifier->panel(), nullptr);
    // Asks the window for its own focus widget instead of the application, so the answer doesn't
    // depend on which window is active.
    EXPECT_EQ(a_->fenster.focusWidget(), a_->feld) << "the focus goes back";
}

TEST_F(PaletteViewTest, ReturnRunsTheSelectedCommandAfterClosingButNotAnUnavailableOne) {
    aktiviere(a_->fenster);
    steuerung_.umschalten();
    auto* panel = a_->modifier->panel();
    ASSERT_NE(panel, nullptr);
    // "lines" leaves Lines locked as the single hit, so Return meets an unavailable command.
    QTest::keyClicks(panel->suchfeld(), "lines");
    ASSERT_EQ(panel->modell().treffer().size(), 1u);
    QTest::keyClick(panel->suchfeld(), Qt::Key_Return);
    // Commands run on a later turn of the event loop. Without this turn the empty log below would
    // prove nothing.
    QApplication::processEvents();
    EXPECT_TRUE(steuerung_.sichtbar()) << "an unavailable row keeps the palette open";
    EXPECT_TRUE(gelaufen_.empty());

    // Typing appends, so the search is now "linesqq" and has no hits: the list gives way to the
    // empty text.
    QTest::keyClicks(panel->suchfeld(), "qq");
    EXPECT_TRUE(panel->modell().treffer().empty());
    EXPECT_TRUE(panel->liste()->isHidden());
    EXPECT_FALSE(panel->leerText()->isHidden());
    EXPECT_EQ(panel->width(), 480) << "the empty state keeps the panel's width";
    // That makes 440, the same field width whether or not there are hits.
    EXPECT_EQ(panel->suchfeld()->width(), 480 - 9 - 16 - 6 - 9);
    QTest::keyClick(panel->suchfeld(), Qt::Key_Return);
    EXPECT_TRUE(steuerung_.sichtbar()) << "Return without hits does nothing";

    // setText replaces the whole search; typing would have added to "linesqq".
    panel->suchfeld()->setText("circ");
    EXPECT_TRUE(panel->leerText()->isHidden());
    // Enter on the keypad has to count as Return although it is another key code and carries a
    // modifier.
    QTest::keyClick(panel->suchfeld(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(steuerung_.sichtbar());
    EXPECT_TRUE(gelaufen_.empty()) << "runs on a later turn";
    QApplication::processEvents();
    // The false is what the command saw: the palette was already closed when it ran.
    EXPECT_EQ(gelaufen_, (std::vector<std::pair<std::string, bool>>{{"kreis", false}}));
}

TEST_F(PaletteViewTest, AClickOnARowRunsItAndAClickOutsideCloses) {
    aktiviere(a_->fenster);
    steuerung_.umschalten();
    auto* panel = a_->modifier->panel();
    ASSERT_NE(panel, nullptr);
    // The second row is not selected: it runs at once.
    QListWidget* liste = panel->liste();
    // The click goes to the viewport because item rectangles are given in its coordinates.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(1)).center());
    EXPECT_FALSE(steuerung_.sichtbar());
    QApplication::processEvents();
    ASSERT_EQ(gelaufen_.size(), 1u);
    // The catalogue lists "kreis" third, yet it sits in row 1: with an empty search the rows don't
    // follow the catalogue's order.
    EXPECT_EQ(gelaufen_[0].first, "kreis");

    steuerung_.umschalten();
    ASSERT_NE(a_->modifier->panel(), nullptr);
    // x 470 of 480 lies near the panel's right edge, still inside it.
    QTest::mouseClick(a_->modifier->panel(), Qt::LeftButton, {}, QPoint(470, 20));
    EXPECT_TRUE(steuerung_.sichtbar()) << "a click inside the panel keeps it";
    // x 10 lies left of the panel, which starts at 110. The click goes to the modifier itself, and
    // that is what closes the palette.
    QTest::mouseClick(a_->modifier, Qt::LeftButton, {}, QPoint(10, 400));
    EXPECT_FALSE(steuerung_.sichtbar());
    QApplication::processEvents();
    // Still the one command from the first click: closing by a click outside runs nothing.
    EXPECT_EQ(gelaufen_.size(), 1u);
}

TEST_F(PaletteViewTest, LongListsScrollToTheSelectionAndACommandFindsTheFocusRestored) {
    std::vector<KelvoBefehl> viele;
    QWidget* fokusBeimLauf = nullptr;
    // The availability function is left empty on purpose: such a command counts as available, as
    // the run at the end shows. The action notes which widget has the focus while it runs.
    for (int i = 0; i < 30; ++i)
        viele.emplace_back("b" + std::to_string(i), std::nullopt, "Befehl " + std::to_string(i), std::nullopt,
                           KelvoBefehlKategorie::menue, "", std::function<bool()>{},
                           [&] { fokusBeimLauf = QApplication::focusWidget(); });
    // The catalogue is built from the vector by reference, so the vector must outlive this window;
    // being declared earlier, it does.
    Fenster c(steuerung_, [&] { return KelvoBefehlsKatalog(viele); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c.fenster));
    c.fenster.activateWindow();
    QApplication::setActiveWindow(&c.fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c.fenster));
    c.feld->setFocus();
    steuerung_.umschalten();
    auto* panel = c.modifier->panel();
    ASSERT_NE(panel, nullptr);
    QListWidget* liste = panel->liste();
    // Thirty rows need more room than the list may take, so its height stops at the maximum.
    EXPECT_EQ(liste->height(), KelvoBefehlsPaletteView::listeMaxHoehe);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(panel->suchfeld(), Qt::Key_Down);
    // Twenty presses from row 0 select row 20.
    const QRect zeile = liste->visualItemRect(liste->item(20));
    EXPECT_TRUE(zeile.top() >= 0 && zeile.bottom() <= liste->viewport()->rect().bottom())
        << "the selected row is in view";
    EXPECT_LE(zeile.right(), liste->viewport()->rect().right()) << "rows fit beside the scroll bar";
    // Equal bottom edges mean the row came in from below and scrolling stopped as soon as it was
    // whole; centring it would fail here.
    EXPECT_EQ(zeile.bottom(), liste->viewport()->rect().bottom()) << "scrolled no further than needed";

    QTest::keyClick(panel->suchfeld(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(fokusBeimLauf, c.feld) << "the command runs after the focus went back";
}

TEST_F(PaletteViewTest, MenuItemKeysComeFromTheKeymapWithCtrlKAsFallback) {
    KeymapManager keymap("KelvoCAD", defaults());
    QWidget besitzer;
    QAction* aktion = KelvoBefehlsPaletteMenuButton::erstelle(&besitzer, &keymap, steuerung_);
    EXPECT_EQ(aktion->text(), "Command Palette");
    EXPECT_EQ(aktion->shortcut(), QKeySequence("Ctrl+K"));

    // The keymap's command modifier becomes Ctrl in Qt's key sequence. The action already exists,
    // so it has to follow the change by itself.
    keymap.setShortcut(KeyboardShortcut("p", {ModifierFlags::command | ModifierFlags::shift}),
                       "view.commandPalette");
    EXPECT_EQ(aktion->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Shift+P")});
    // Pressed in window A, the palette opens there; pressed again, it closes.
    a_->fenster.addAction(aktion);
    aktiviere(a_->fenster);
    // The press goes to the plain field; the shortcut fires because the action was added to this
    // window.
    QTest::keyClick(a_->feld, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(steuerung_.zeigtIn(&a_->fenster));
    EXPECT_NE(a_->modifier->panel(), nullptr);
    // This time the search field gets the press. It must let the shortcut through, or the palette
    // could not be closed with the keys that opened it.
    QTest::keyClick(a_->modifier->panel()->suchfeld(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(steuerung_.sichtbar());

    // A binding without a key sequence and a missing binding both give Ctrl+K.
    keymap.setShortcut(KeyboardShortcut("f13", {ModifierFlags::command}), "view.commandPalette");
    // "f13" yields no usable sequence, and the action falls back instead of ending up without
    // keys.
    EXPECT_EQ(aktion->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+K")});
    keymap.setShortcut(std::nullopt, "view.commandPalette");
    EXPECT_EQ(aktion->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+K")});
    // The fallback is entered in the shared register as well, so Ctrl+K counts as taken by this
    // command.
    EXPECT_EQ(KelvoKuerzelVergabe::shared().besitzer(QKeySequence("Ctrl+K")), "view.commandPalette");
}

TEST_F(PaletteViewTest, PictureOfThePanelWithASelectedRowInBothThemes) {
    QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/palettes"));
    ASSERT_TRUE(ordner.mkpath(ordner.path()));
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        setKelvoTheme(&a_->fenster, *theme);
        a_->fenster.setAutoFillBackground(true);
        aktiviere(a_->fenster);
        // Names the window outright, so the picture doesn't hang on which window is active.
        steuerung_.oeffnen(&a_->fenster);
        auto* panel = a_->modifier->panel();
        ASSERT_NE(panel, nullptr);
        QApplication::processEvents();
        const QImage bild = a_->fenster.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString name = "commandpalette-" + QString::fromStdString(theme->name).toLower() + ".png";
        EXPECT_TRUE(bild.save(ordner.filePath(name))) << name.toStdString();

        // The selected first row: the panel's ground under 18 % accent, at its left margin.
        const QRect zeile = panel->liste()->visualItemRect(panel->liste()->item(0));
        // The picture shows the whole window, so the row's corner is mapped from the list's
        // viewport to window coordinates before the pixel is read.
        const QPoint ort = panel->liste()->viewport()->mapTo(&a_->fenster, zeile.topLeft() + QPoint(3, 3));
        const QColor grund = qColor(theme->backgroundSecondary);
        const QColor akzent = qColor(theme->accent);
        const QColor c = bild.pixelColor(ort);
        // 18 % of the way from ground to accent: a ground of 200 and an accent of 100 would give
        // 200 - 18 = 182, and 3 either way allows for rounding in the blend.
        EXPECT_NEAR(c.red(), grund.red() + 0.18 * (akzent.red() - grund.red()), 3) << theme->name;
        EXPECT_NEAR(c.blue(), grund.blue() + 0.18 * (akzent.blue() - grund.blue()), 3) << theme->name;
        // The second row is not selected: the panel's own ground.
        const QRect zweite = panel->liste()->visualItemRect(panel->liste()->item(1));
        const QPoint ort2 = panel->liste()->viewport()->mapTo(&a_->fenster, zweite.topLeft() + QPoint(3, 3));
        EXPECT_EQ(bild.pixelColor(ort2).rgb(), grund.rgb()) << theme->name;
        // Outside the panel the window's own ground stays.
        EXPECT_EQ(bild.pixelColor(5, 495).rgb(), qColor(theme->backgroundPrimary).rgb()) << theme->name;
        // Closes the panel, so the next theme opens its own.
        steuerung_.schliessen();
    }
}

} // namespace kelvo_befehls_palette_view_tests
