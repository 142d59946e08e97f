// The tool palette over a drawing area offscreen: where it sits docked and floating, the inset the
// drawing gives way by, the occupied width, handle drags and drops, the column toggle, accessibility,
// the hidden state with its measuring copy, the reset of the window arrangement, and its picture in
// both themes (written to <build>/pictures/palettes).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <type_traits>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/KelvoWerkzeugleisteBeleg.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipWindow.hpp"
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteBeobachter.hpp"
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteGriff.hpp"
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteModifier.hpp"
#include "KelvoUI/qt/palettes/ToolPalette.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassenView.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassung.hpp"
#include "KelvoUI/qt/palettes/ToolSelection.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"
#include "KelvoUI/qt/windows/KelvoWerkzeugleisteGedaechtnis.hpp"

namespace kelvo_werkzeugleiste_modifier_tests {

using namespace kelvo::ui;
using Lage = KelvoWerkzeugleisteLage;
using Rand = Lage::Rand;

// The palette's host takes the shared panel state and customisation, or both of the caller's; a null
// never stands for the shared one.
static_assert(!std::is_constructible_v<KelvoWerkzeugleisteModifier, QWidget*, double, double, std::string,
                                       KelvoWerkzeugleistenBauer, KelvoPanelState*>);
namespace Themes = DesignTokens::Themes;

namespace {

// Twelve tiles with the ids "w0" to "w11". The tests count on that: "w0" is the selected tool,
// "w3" gets switched off, and the expected heights come from the number of tiles.
std::vector<ToolPaletteItem> zwoelfWerkzeuge() {
    std::vector<ToolPaletteItem> items;
    for (int i = 0; i < 12; ++i)
        items.push_back(
            {"w" + std::to_string(i), KelvoGlyph::cursor, "Werkzeug " + std::to_string(i), std::nullopt, {}});
    return items;
}

// The drawing: a plain widget in the primary background.
class Zeichnung : public QWidget {
protected:
    // Asks for the theme on each paint, so a theme set after construction shows in the next
    // picture.
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), qColor(kelvoTheme(this).backgroundPrimary));
    }
};

// Sends one mouse event straight to the widget and returns once it is handled. The buttons held
// are passed in separately, because on a release the button that caused the event is no longer
// among them.
void druecke(QWidget* w, QEvent::Type typ, QPointF lokal, Qt::MouseButtons knoepfe) {
    // In Qt a move is caused by no button; the one held down shows up in the held buttons alone.
    const Qt::MouseButton knopf = typ == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(typ, lokal, w->mapToGlobal(lokal), knopf, knoepfe, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Press on the handle, move by the steps, release at the last.
void ziehe(QWidget* griff, std::initializer_list<QPointF> schritte) {
    // Starts at the handle's centre. The steps that follow are offsets from this press, not from
    // each other: {10, 0} and then {45, 0} ends 45 to the right, not 55.
    const QPointF start(griff->width() / 2, griff->height() / 2);
    // The handle moves with the palette: every event is placed from its screen position at the press.
    const QPointF global = griff->mapToGlobal(start);
    druecke(griff, QEvent::MouseButtonPress, start, Qt::LeftButton);
    QPointF letzte;
    for (const QPointF& s : schritte) {
        letzte = s;
        // Mapped back afresh for each step, because the step before may have moved the handle
        // under the pointer.
        druecke(griff, QEvent::MouseMove, griff->mapFromGlobal(global + s), Qt::LeftButton);
    }
    // Without any steps the offset stays at 0, so press and release fall on the same spot.
    druecke(griff, QEvent::MouseButtonRelease, griff->mapFromGlobal(global + letzte), Qt::NoButton);
}

// Sets the palette up with its own panel state and customisation on the test's defaults, so
// nothing comes from or goes to the user's settings. The occupied width and the stores are static
// and have to be reset around each test.
class LeisteTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        sprache_ = L10n::overrideLanguage();
        L10n::setOverrideLanguage(AppLanguage::en);
        // Both static stores are redirected before the customisation is created, so it already
        // starts on the test's defaults.
        KelvoWerkzeugleisteGedaechtnis::setDefaults(defaults());
        ToolPaletteAnpassung::setDefaults(defaults());
        anpassung_ = std::make_unique<ToolPaletteAnpassung>();
        panels_ = std::make_unique<KelvoPanelState>(defaults());
        // A palette that covers nothing reports 0. Starting from -1 shows that the 0 was really
        // written and not just left over.
        KelvoWerkzeugleisteBeleg::setBreite(-1);
    }
    void TearDown() override {
        // The pointer crossed the handle: no tooltip may outlive the test.
        KelvoTooltipWindow::shared().cancel();
        // The palettes refer to the panel state and the customisation, so they must be gone before
        // those two are reset.
        leisten_.clear();
        panels_.reset();
        anpassung_.reset();
        // The static stores outlive the test and must not go on pointing at its defaults.
        ToolPaletteAnpassung::setDefaults(kelvo::platform::UserDefaults::standard());
        KelvoWerkzeugleisteGedaechtnis::setDefaults(kelvo::platform::UserDefaults::standard());
        KelvoWerkzeugleisteBeleg::setBreite(0);
        L10n::setOverrideLanguage(sprache_);
        DefaultsTest::TearDown();
    }

    // A 1000 × 700 area with rulers (both strips 20) and 12 tiles, shown.
    KelvoWerkzeugleisteModifier* leiste(QSize groesse = {1000, 700}, double streifen = Lage::linealStreifen) {
        // The builder makes a new palette per call, each over the same selection and
        // customisation, so a tile switched off there concerns whichever palette is alive.
        auto bauer = kelvoToolPaletteBauer(
            [this] { return new ToolPalette(zwoelfWerkzeuge(), auswahl_, anpassung_.get()); });
        auto m = std::make_unique<KelvoWerkzeugleisteModifier>(new Zeichnung, streifen, streifen, "haupt",
                                                               std::move(bauer), *panels_, *anpassung_);
        m->resize(groesse);
        m->show();
        QApplication::processEvents();
        leisten_.push_back(std::move(m));
        // The fixture keeps ownership. The pointer stays valid when further palettes are added, as
        // the vector moves just its unique_ptrs, and ends with leisten_.clear() or TearDown.
        return leisten_.back().get();
    }

    // The key for the present arrangement of windows and screens, under which places are stored.
    static std::string signatur() { return KelvoFensterSatz::aktuelleSignatur(); }

    AppLanguage sprache_{};
    ToolSelection auswahl_{"w0"};
    std::unique_ptr<ToolPaletteAnpassung> anpassung_;
    std::unique_ptr<KelvoPanelState> panels_;
    std::vector<std::unique_ptr<KelvoWerkzeugleisteModifier>> leisten_;
};

} // namespace

TEST_F(LeisteTest, DefaultPaletteDocksLeftBelowTheRulerAndTheDrawingGivesWay) {
    // The state knows of no palette until a modifier has been made with it.
    EXPECT_FALSE(panels_->hatToolPalette());
    KelvoWerkzeugleisteModifier* m = leiste();
    EXPECT_TRUE(panels_->hatToolPalette());
    EXPECT_TRUE(m->geladen());
    EXPECT_EQ(m->anzahl(), 12);
    // x is a margin of 8, y the ruler strip of 20 plus 8. Twelve tiles make the height: 12 × 39 -
    // 4 + 22 = 486.
    EXPECT_EQ(m->leiste()->geometry(), QRect(8, 28, 43, 486));
    // The drawing starts at 8 + 43 + 8 = 59 and keeps the remaining 941.
    EXPECT_EQ(m->flaeche()->geometry(), QRect(59, 0, 941, 700));
    EXPECT_EQ(m->einzug(), 59);
    // A docked palette covers nothing of the drawing, since the inset has already made room for
    // it.
    EXPECT_EQ(KelvoWerkzeugleisteBeleg::breite(), 0);
    EXPECT_EQ(m->inhalt()->width(), 35);
    EXPECT_EQ(m->messKopie(), nullptr);
    // Nothing is written by showing.
    EXPECT_FALSE(defaults().data(KelvoWerkzeugleisteGedaechtnis::zuletztSchluessel()));

    struct Fall {
        Lage lage;
        KelvoLeistenRechteck rahmen;
        QRect flaeche;
        double beleg;
    };
    // The numbers follow from the free range. x runs from 20 + 8 = 28 to 1000 - 8 - 43 = 949, so
    // 0.5 gives 28 + 460.5 = 488.5; y runs from 28 to 700 - 8 - 486 = 206, so 0.5 gives 117. In
    // the first case the palette's centre is 510, right of 500, so the width from its left edge to
    // the area's right edge counts. In the second the centre lies left, and what counts is 28 + 43
    // = 71.
    const Fall faelle[] = {
        // Floating keeps clear of the left ruler; its centre right of the middle covers W − minX.
        {{Rand::frei, 0.5, 0.5}, {488.5, 117, 43, 486}, {0, 0, 1000, 700}, 1000 - 488.5},
        {{Rand::frei, 0, 1}, {28, 206, 43, 486}, {0, 0, 1000, 700}, 71},
        {{Rand::rechts, 1, 0}, {949, 28, 43, 486}, {0, 0, 941, 700}, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(Lage::randText(f.lage.rand));
        // Placing the palette also stores the place, as the last check of the loop reads back.
        m->setze(f.lage);
        EXPECT_EQ(m->rahmen(), f.rahmen);
        EXPECT_EQ(m->flaeche()->geometry(), f.flaeche);
        EXPECT_EQ(KelvoWerkzeugleisteBeleg::breite(), f.beleg);
        EXPECT_EQ(KelvoWerkzeugleisteGedaechtnis::lage(signatur(), "haupt"), f.lage);
    }

    // Lower than one column holds: two columns, and the docked inset widens with them.
    m->resize(1000, 500);
    QApplication::processEvents();
    // One column would need 28 + 486 + 8 = 522, more than the 500 there are.
    EXPECT_EQ(m->mass().spalten, 2);
    // Six rows of two: 6 × 39 - 4 + 22 = 252 high. The content is 2 × 39 - 4 = 74 wide and the
    // palette 8 more, 82. The inset becomes 82 + 16 = 98.
    EXPECT_EQ(m->leiste()->geometry(), QRect(1000 - 82 - 8, 28, 82, 252));
    EXPECT_EQ(m->flaeche()->geometry(), QRect(0, 0, 1000 - 98, 500));
    EXPECT_EQ(m->inhalt()->width(), 74);
}

TEST_F(LeisteTest, HiddenPaletteLeavesTheDrawingWholeAndItsCopyKeepsTheTileCountFlowing) {
    KelvoWerkzeugleisteModifier* m = leiste();
    // Floating on purpose: docked, the occupied width would be 0 already and hiding could not be
    // seen in it.
    m->setze({Rand::frei, 0.5, 0.5});
    ASSERT_GT(KelvoWerkzeugleisteBeleg::breite(), 0);
    panels_->setToolPaletteVisible(false);
    EXPECT_FALSE(m->leiste()->isVisible());
    EXPECT_EQ(m->einzug(), 0);
    EXPECT_EQ(KelvoWerkzeugleisteBeleg::breite(), 0);
    EXPECT_EQ(m->flaeche()->geometry(), QRect(0, 0, 1000, 700));
    // While the palette is hidden an invisible copy stands in for it, so that the number of tiles
    // can still be measured.
    ASSERT_NE(m->messKopie(), nullptr);
    EXPECT_FALSE(m->messKopie()->isVisible());
    anpassung_->umschalten("w3");
    // The palette itself is hidden, yet switching off "w3" still brings the count from 12 to 11.
    EXPECT_EQ(m->anzahl(), 11);

    // Shown again at the same place, without reading the store.
    defaults().remove(KelvoWerkzeugleisteGedaechtnis::schluessel(signatur(), "haupt"));
    // With both entries gone a reload could find nothing but the default place. Coming back at
    // 0.5, 0.5 therefore shows that the palette kept its place in memory.
    defaults().remove(KelvoWerkzeugleisteGedaechtnis::zuletztSchluessel());
    panels_->setToolPaletteVisible(true);
    QApplication::processEvents();
    EXPECT_TRUE(m->leiste()->isVisible());
    EXPECT_EQ(m->lage(), (Lage{Rand::frei, 0.5, 0.5}));
    EXPECT_EQ(m->messKopie(), nullptr);
    // Eleven tiles: 429 - 4 + 22 = 447. The change made while hidden takes effect on showing.
    EXPECT_EQ(m->leiste()->height(), 11 * 39 - 4 + 22);
    EXPECT_GT(KelvoWerkzeugleisteBeleg::breite(), 0);
    m->hide();
    EXPECT_EQ(KelvoWerkzeugleisteBeleg::breite(), 0) << "a palette off screen covers nothing";
}

TEST_F(LeisteTest, HandleDragFollowsThePointerFreelyAndTheDropSnapsOrFloats) {
    KelvoWerkzeugleisteModifier* m = leiste();
    QWidget* griff = m->griff();
    ASSERT_EQ(m->rahmen().minX(), 8);
    // The handle keeps the pointer the area shows; it brings no cursor of its own.
    EXPECT_FALSE(griff->testAttribute(Qt::WA_SetCursor));

    // Under 3 px is no drag: nothing moves, nothing is stored.
    ziehe(griff, {{1, 1}, {2, 0}});
    // The steps are about 1.4 and 2 long, both short of the 3 at which a drag begins, so the
    // release drops nothing either.
    EXPECT_EQ(m->lage(), Lage::vorgabe());
    EXPECT_FALSE(defaults().data(KelvoWerkzeugleisteGedaechtnis::zuletztSchluessel()));

    // During the drag the palette follows beyond the limits; the drop clamps.
    const QPointF start(griff->width() / 2, griff->height() / 2);
    // The screen position is fixed at the press, because the handle travels along with the palette
    // from here on.
    const QPointF global = griff->mapToGlobal(start);
    druecke(griff, QEvent::MouseButtonPress, start, Qt::LeftButton);
    druecke(griff, QEvent::MouseMove, griff->mapFromGlobal(global + QPointF(-50, -100)), Qt::LeftButton);
    // From 8, 28 by -50, -100 to -42, -72: outside the area, and not clamped while the button is
    // down.
    EXPECT_EQ(m->rahmen(), (KelvoLeistenRechteck{-42, -72, 43, 486}));
    EXPECT_EQ(m->leiste()->pos(), QPoint(-42, -72));
    druecke(griff, QEvent::MouseMove, griff->mapFromGlobal(global + QPointF(44, 89)), Qt::LeftButton);
    druecke(griff, QEvent::MouseButtonRelease, griff->mapFromGlobal(global + QPointF(44, 89)), Qt::NoButton);
    // Dropped at minX 52 with the left strip 20: 24 from the limit, docks left.
    EXPECT_EQ(m->lage(), (Lage{Rand::links, 0, 0.5}));
    // The drop at y 28 + 89 = 117 is kept as (117 - 28) / 178 = 0.5 of the free height, while x
    // goes from 52 back to the docked 8.
    EXPECT_EQ(m->rahmen(), (KelvoLeistenRechteck{8, 117, 43, 486}));
    EXPECT_FALSE(griff->testAttribute(Qt::WA_SetCursor)) << "nor while or after it is dragged";

    // One more point floats (the drop measures against the real strip, also from a docked place).
    ziehe(m->griff(), {{10, 0}, {45, 0}});
    // The drag starts from the docked 8, so it ends at 53: 25 past the limit of 28, one more than
    // still docks. The range from 28 to 949 is 921, which gives 25 / 921.
    EXPECT_EQ(m->lage(), (Lage{Rand::frei, 25.0 / 921, 0.5}));
    EXPECT_EQ(KelvoWerkzeugleisteGedaechtnis::lage(signatur(), "haupt"), m->lage());
    // An arrangement without an entry of its own gets the place stored last.
    EXPECT_EQ(KelvoWerkzeugleisteGedaechtnis::lage("andere", "haupt"), m->lage()) << "the last stored";

    // Near the right limit it docks right and keeps the dropped height.
    ziehe(m->griff(), {{400, 0}, {1000, -300}});
    // The drop lies far beyond the right limit and at y 117 - 300 = -183, above the area; the
    // share of the height is clamped to 0.
    EXPECT_EQ(m->lage(), (Lage{Rand::rechts, 1, 0}));
    EXPECT_EQ(m->rahmen().minX(), 949);
}

TEST_F(LeisteTest, DoubleClickOnTheHandleStoresTheOtherColumnCountFromAutomaticToo) {
    KelvoWerkzeugleisteModifier* m = leiste();
    // 0 leaves the number of columns to the palette, which has room for one here.
    ASSERT_EQ(anpassung_->spalten(), 0);
    ASSERT_EQ(m->mass().spalten, 1);
    QTest::mouseDClick(m->griff(), Qt::LeftButton);
    // The toggle goes by the one column on show, not by the stored 0, and so stores 2.
    EXPECT_EQ(anpassung_->spalten(), 2);
    EXPECT_EQ(m->leiste()->size(), QSize(82, 252));
    EXPECT_EQ(m->einzug(), 98);
    KELVO_JQ_NOETIG();
    EXPECT_EQ(jq(".\"kelvo.toolpalette.app.spalten\""), "2");
    QTest::mouseDClick(m->griff(), Qt::LeftButton);
    // The second toggle stores a plain 1 and does not return to the automatic 0.
    EXPECT_EQ(jq(".\"kelvo.toolpalette.app.spalten\""), "1");
    EXPECT_EQ(m->leiste()->width(), 43);
    EXPECT_EQ(m->lage(), Lage::vorgabe()) << "the toggle moves nothing";
}

TEST_F(LeisteTest, AccessibilityNamesThePaletteAndTheHandleActionsDockAndToggle) {
    KelvoWerkzeugleisteModifier* m = leiste();
    EXPECT_EQ(m->leiste()->objectName(), "werkzeugleiste");
    EXPECT_EQ(m->leiste()->accessibleName(), "Tool palette");
    QAccessibleInterface* griff = QAccessible::queryAccessibleInterface(m->griff());
    ASSERT_NE(griff, nullptr);
    EXPECT_EQ(griff->role(), QAccessible::Button);
    EXPECT_EQ(griff->text(QAccessible::Name), "Move tool palette");
    QAccessibleActionInterface* aktionen = griff->actionInterface();
    ASSERT_NE(aktionen, nullptr);
    // The names are the texts in the current language, and doAction below takes the same strings;
    // the English set in SetUp matters here.
    for (const char* name : {"Dock left", "Dock right", "Switch columns"})
        EXPECT_TRUE(aktionen->actionNames().contains(name)) << name;
    m->setze({Rand::frei, 0.5, 0.25});
    aktionen->doAction("Dock right");
    // Docking by action changes the edge and x alone: the share of the height stays 0.25, and the
    // place is stored as after a drop.
    EXPECT_EQ(m->lage(), (Lage{Rand::rechts, 1, 0.25}));
    EXPECT_EQ(KelvoWerkzeugleisteGedaechtnis::lage(signatur(), "haupt"), m->lage());
    aktionen->doAction("Dock left");
    EXPECT_EQ(m->lage(), (Lage{Rand::links, 0, 0.25}));
    aktionen->doAction("Switch columns");
    EXPECT_EQ(anpassung_->spalten(), 2);

    const auto* tipp = m->griff()->findChild<KelvoTooltipModifier*>();
    ASSERT_NE(tipp, nullptr);
    // The tooltip carries plain text, with neither a title nor a symbol.
    EXPECT_FALSE(tipp->inhalt().title);
    EXPECT_FALSE(tipp->inhalt().glyph);
    EXPECT_EQ(tipp->inhalt().text.toStdString(), L10n::resolve("werkzeugleiste.griff.hilfe"));
    EXPECT_TRUE(tipp->inhalt().text.contains("Double-click"));
}

TEST_F(LeisteTest, RememberedPlaceLoadsOnShowAndOnScreenChangesAndAResetSendsEveryPaletteHome) {
    // Stored before the palette exists, so the palette has to read it when it is shown.
    KelvoWerkzeugleisteGedaechtnis::merke({Rand::frei, 0.5, 0.5}, signatur(), "haupt");
    KelvoWerkzeugleisteModifier* a = leiste();
    // The second palette is smaller and has no ruler strips, so after the reset its top margin
    // differs from the first one's.
    KelvoWerkzeugleisteModifier* b = leiste({600, 400}, 0);
    EXPECT_EQ(a->lage(), (Lage{Rand::frei, 0.5, 0.5}));
    EXPECT_EQ(a->rahmen(), (KelvoLeistenRechteck{488.5, 117, 43, 486}));
    b->setze({Rand::rechts, 1, 1});

    // The screens changed: each palette takes what the store holds for the new arrangement.
    KelvoWerkzeugleisteGedaechtnis::merke({Rand::frei, 0.25, 0}, signatur(), "haupt");
    // Called by hand in place of a real change of screens. The signature is the same as before, so
    // what has to come through is the newly stored place.
    a->bildschirmeGeaendert();
    EXPECT_EQ(a->lage(), (Lage{Rand::frei, 0.25, 0}));

    // Created after both palettes and given no pointer to either, the reset still has to reach the
    // two of them.
    KelvoFensterSatz satz(defaults());
    satz.anordnungZuruecksetzen();
    for (auto* m : {a, b}) {
        EXPECT_EQ(m->lage(), Lage::vorgabe());
        EXPECT_EQ(m->rahmen().minX(), 8);
    }
    EXPECT_EQ(a->rahmen().minY(), 28);
    // 0 + 8 without a strip, against 20 + 8 for the first palette.
    EXPECT_EQ(b->rahmen().minY(), 8);
    EXPECT_FALSE(defaults().data(KelvoWerkzeugleisteGedaechtnis::schluessel(signatur(), "haupt")))
        << "a reset stores nothing";
    EXPECT_FALSE(defaults().data(KelvoWerkzeugleisteGedaechtnis::zuletztSchluessel()));
}

TEST_F(LeisteTest, EveryLayoutPassOfAVisiblePaletteReportsItsRectangleInWindowCoordinates) {
    QWidget fenster;
    fenster.resize(1100, 760);
    auto bauer = kelvoToolPaletteBauer(
        [this] { return new ToolPalette(zwoelfWerkzeuge(), auswahl_, anpassung_.get()); });
    // Built by hand rather than with leiste(), because it has to sit as a child at an offset
    // inside a window.
    auto* m = new KelvoWerkzeugleisteModifier(new Zeichnung, 20, 20, "haupt", std::move(bauer), *panels_,
                                              *anpassung_, &fenster);
    // The offset of 100, 60 tells window coordinates from those of the area itself.
    m->setGeometry(100, 60, 1000, 700);
    std::vector<std::pair<KelvoLeistenRechteck, int>> berichte;
    // The hook is global and refers to a local vector, so it has to be emptied before that vector
    // goes out of scope.
    KelvoWerkzeugleisteBeobachter::globalHook() = [&](const KelvoLeistenRechteck& r, int sp) {
        berichte.emplace_back(r, sp);
    };
    fenster.show();
    QApplication::processEvents();
    m->setze({Rand::frei, 0.5, 0.5});
    panels_->setToolPaletteVisible(false);
    // Taken after hiding, so reports from the hiding itself don't count against the resize that
    // follows.
    const auto anzahl = berichte.size();
    m->resize(1000, 690);
    // Emptied before the ASSERT below, which could leave the test early with the hook still
    // pointing at the dead vector.
    KelvoWerkzeugleisteBeobachter::globalHook() = {};
    ASSERT_FALSE(berichte.empty());
    EXPECT_EQ(berichte.size(), anzahl) << "a hidden palette reports nothing";
    // The place inside the area is 488.5, 117; the offset of 100, 60 makes it 588.5, 177.
    EXPECT_EQ(berichte.back().first, (KelvoLeistenRechteck{588.5, 177, 43, 486}));
    EXPECT_EQ(berichte.back().second, 1);
}

TEST_F(LeisteTest, PictureOfAFloatingPaletteOverTheDrawingInBothThemes) {
    QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/palettes"));
    ASSERT_TRUE(ordner.mkpath(ordner.path()));
    // One fixed column, cut to the room: the content scrolls.
    anpassung_->setSpalten(1);
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        KelvoWerkzeugleisteModifier* m = leiste({300, 400}, 0);
        setKelvoTheme(m, *theme);
        m->setze({Rand::frei, 0.5, 0});
        QApplication::processEvents();
        const QImage b = m->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString name = "werkzeugleiste-" + QString::fromStdString(theme->name).toLower() + ".png";
        EXPECT_TRUE(b.save(ordner.filePath(name))) << name.toStdString();
        const QRect p = m->leiste()->geometry();
        // Height: 400 - 8 - 8 = 384 instead of the 486 that twelve tiles need. x: half of the free
        // 300 - 43 - 16 = 241 added to 8 is 128.5, which becomes 129 as a whole pixel.
        ASSERT_EQ(p, QRect(129, 8, 43, 384));
        const QRgb grund = qColor(theme->backgroundPrimary).rgb();
        const QRgb kapsel = qColor(theme->backgroundSecondary).rgb();
        // x 20 is well left of the palette at 129: floating, it takes no strip away from the
        // drawing.
        EXPECT_EQ(b.pixel(20, 200), grund) << "the drawing under a floating palette is whole";
        EXPECT_EQ(b.pixel(p.left() + 2, p.top() + 30), kapsel) << "padding beside the first tile";
        EXPECT_NE(b.pixel(p.center().x(), p.top() + 7), kapsel) << "the handle's capsule";
        EXPECT_EQ(b.pixel(p.left() + 5, p.top() + 7), kapsel) << "beside the capsule";
        // The shadow darkens below the palette's lower edge.
        const QColor unter = b.pixelColor(p.center().x(), p.bottom() + 3);
        // The row read is 391 + 3 = 394, between the palette's lower edge and the end of the area
        // at 400. Comparing lightness holds in both themes, as a shadow darkens either ground.
        EXPECT_LT(unter.lightness(), QColor(grund).lightness());
        // Deletes this theme's palette, and m with it, so the next round starts with a new one.
        leisten_.clear();
    }
}

} // namespace kelvo_werkzeugleiste_modifier_tests
