// The tool palette offscreen: faces and highlights, clicks, the long press and its flyout, tooltips,
// the context menu and the customisation sheet, what it reports to a hosting strip, and its picture
// in both themes (written to <build>/pictures/palettes).
#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <type_traits>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/palettes/ToolPalette.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassenView.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassung.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteButton.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteFlyout.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteFlyoutRow.hpp"
#include "KelvoUI/qt/palettes/ToolSelection.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo_tool_palette_tests {

using namespace kelvo::ui;
namespace Themes = DesignTokens::Themes;

namespace {

// A tool is made with its glyph and the rest given; there is no blank tool.
static_assert(!std::is_default_constructible_v<ToolPaletteItem>);

// The two ways of having no shortcut stay distinct here: std::nullopt leaves it out, "" sets an
// empty one. The tests expect the same bare name for both, so the table below needs an example of
// each.
ToolPaletteItem werkzeug(const char* id, KelvoGlyph glyph, const char* help,
                         std::optional<std::string> kuerzel, std::vector<ToolPaletteItem> subs = {}) {
    return {id, glyph, help, std::move(kuerzel), std::move(subs)};
}

// A select tool, a group of four shapes, a wall tool and a text tool.
std::vector<ToolPaletteItem> werkzeuge() {
    // The tests rely on this order and these counts. The group sits at index 1, its members have
    // indices 0 to 3, and four visible tiles give the expected heights and positions. Adding or
    // moving a tool changes those numbers throughout the tests below.
    return {
        werkzeug("auswahl", KelvoGlyph::cursor, "Auswahl", "v"),
        werkzeug("formen", KelvoGlyph::rectangle, "Formen", std::nullopt,
                 {werkzeug("rechteck", KelvoGlyph::rectangle, "Rechteck", "r"),
                  werkzeug("kreis", KelvoGlyph::circle, "Kreis", "k"),
                  werkzeug("linie", KelvoGlyph::pencilLine, "Linie", "l"),
                  werkzeug("polygon", KelvoGlyph::diamond, "Polygon", "")}),
        werkzeug("wand", KelvoGlyph::ruler, "Wand", "w"),
        werkzeug("text", KelvoGlyph::pencilSimple, "Text", "x"),
    };
}

// Reads the text from the modifier object found beneath the widget. "(none)" marks a widget
// without a modifier, so that case can't pass for a tooltip that is merely empty.
QString tooltip(const QWidget* w) {
    const auto* modifier = w->findChild<KelvoTooltipModifier*>();
    return modifier ? modifier->inhalt().text : QString("(none)");
}

// Every palette made in one test shares the same selection and the same customisation object, so
// what one changes reaches the others. Palettes hold a raw pointer to the customisation, and as
// locals of the test body they are gone before TearDown resets it.
class PaletteTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        // The order matters: the base sets up first because defaults() comes from it, then the
        // store is switched, and only then is the customisation object made, so it never starts
        // out on the user's standard defaults.
        DefaultsTest::SetUp();
        ToolPaletteAnpassung::setDefaults(defaults());
        // The earlier override is kept so TearDown can put it back. English is forced because the
        // menu test compares literal English entries.
        sprache_ = L10n::overrideLanguage();
        L10n::setOverrideLanguage(AppLanguage::en);
        anpassung_ = std::make_unique<ToolPaletteAnpassung>();
    }
    void TearDown() override {
        // Reverses SetUp: the object goes first, while the test's defaults are still set, and the
        // standard defaults come back only afterwards.
        anpassung_.reset();
        L10n::setOverrideLanguage(sprache_);
        ToolPaletteAnpassung::setDefaults(kelvo::platform::UserDefaults::standard());
        DefaultsTest::TearDown();
    }

    // Writes the shared selection before building, so the palette starts with that tool active and
    // a signal connected afterwards doesn't count this write. Calling it a second time also
    // changes the selection seen by a palette made earlier.
    std::unique_ptr<ToolPalette> palette(const std::string& aktiv = "auswahl") {
        auswahl_.setId(aktiv);
        auto p = std::make_unique<ToolPalette>(werkzeuge(), auswahl_, anpassung_.get());
        // 74 px holds exactly two columns: 35 + 4 + 35.
        p->resize(74, 300);
        return p;
    }

    AppLanguage sprache_{};
    ToolSelection auswahl_;
    std::unique_ptr<ToolPaletteAnpassung> anpassung_;
};

} // namespace

TEST_F(PaletteTest, FacesFollowTheSelectionThenTheRememberedMemberThenTheFirst) {
    auto p = palette("nirgends");
    const auto& formen = p->items()[1];
    EXPECT_EQ(p->face(formen).id, "rechteck");
    for (const auto* t : p->tiles())
        EXPECT_FALSE(t->isSelected()) << "an unknown id highlights nothing";
    auswahl_.setId("formen");
    EXPECT_FALSE(p->isSelected(formen)) << "a group's own id never selects it";
    // A selected member comes before any memory or default: "linie" is the third of four, yet it
    // becomes the face at once.
    auswahl_.setId("linie");
    EXPECT_TRUE(p->isSelected(formen));
    EXPECT_EQ(p->tile("formen")->face().id, "linie");
    // A selection made elsewhere is no choice of this palette: the face falls back to the first.
    auswahl_.setId("wand");
    EXPECT_EQ(p->tile("formen")->face().id, "rechteck");
    EXPECT_TRUE(p->tile("wand")->isSelected());

    // A remembered member that the group no longer has is ignored.
    p->select("linie", p->items()[1]);
    // The same step as above with "wand", but now the face stays "linie", because this time the
    // member was chosen through select() of this palette and not only written to the selection.
    auswahl_.setId("wand");
    EXPECT_EQ(p->tile("formen")->face().id, "linie");
    // An edited copy replaces the whole list. The tile is then looked up by id again, so the check
    // doesn't depend on the old tile objects outliving setItems().
    auto ohneLinie = werkzeuge();
    std::erase_if(ohneLinie[1].subItems, [](const ToolPaletteItem& sub) { return sub.id == "linie"; });
    p->setItems(ohneLinie);
    EXPECT_EQ(p->tile("formen")->face().id, "rechteck");
}

TEST_F(PaletteTest, TheActiveTileSaysSoInItsAccessibilityHintAndCarriesNoValue) {
    auto p = palette("wand");
    p->show();
    // A tile without an accessibility interface yields "(none)", which differs from the empty text
    // expected of an inactive tile, so a missing interface fails the comparison.
    const auto hinweis = [](QWidget* tile, QAccessible::Text art) {
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(tile);
        return zugang ? zugang->text(art) : QString("(none)");
    };
    const QString aktiv = QString::fromStdString(L10n::string("toolpalette.aktiv"));
    // Were the localised hint empty, an active and an inactive tile would read the same and the
    // comparisons below would prove nothing.
    ASSERT_FALSE(aktiv.isEmpty());
    EXPECT_EQ(hinweis(p->tile("wand"), QAccessible::Description), aktiv);
    EXPECT_EQ(hinweis(p->tile("wand"), QAccessible::Value), QString());
    EXPECT_EQ(hinweis(p->tile("auswahl"), QAccessible::Description), QString());
    auswahl_.setId("auswahl");
    EXPECT_EQ(hinweis(p->tile("auswahl"), QAccessible::Description), aktiv);
    EXPECT_EQ(hinweis(p->tile("wand"), QAccessible::Description), QString());
    // A button with a name and a hint, nothing more: no selected state on tiles or flyout rows.
    const auto zusatz = [](QWidget* w) {
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(w);
        const QAccessible::State s = zugang->state();
        // Each pair of flags is joined with "or", so false in the tuple means that neither of the
        // two is set.
        return std::make_tuple(zugang->role(), s.selectable || s.selected, s.checkable || s.checked);
    };
    const auto knopf = std::make_tuple(QAccessible::Button, false, false);
    EXPECT_EQ(zusatz(p->tile("auswahl")), knopf);
    EXPECT_EQ(zusatz(p->tile("wand")), knopf);
    auto* formen = p->tile("formen");
    formen->flyoutOeffnen();
    ASSERT_NE(formen->flyout(), nullptr);
    for (auto* zeile : formen->flyout()->rows())
        EXPECT_EQ(zusatz(zeile), knopf) << zeile->objectName().toStdString();
    formen->flyout()->close();
}

TEST_F(PaletteTest, ClickOnAGroupChoosesItsFaceWithoutFlyoutAndAChosenMemberStaysTheFace) {
    auto p = palette();
    p->show();
    int schreibvorgaenge = 0;
    // Connected after palette() has written its start value, so the count covers only the clicks
    // that follow.
    QObject::connect(&auswahl_, &ToolSelection::geschrieben, [&] { ++schreibvorgaenge; });
    auto* formen = p->tile("formen");
    QTest::mouseClick(formen, Qt::LeftButton);
    EXPECT_EQ(auswahl_.id(), "rechteck");
    EXPECT_EQ(formen->flyout(), nullptr);

    // The third member through the flyout, then a single tool: the group keeps showing the third.
    formen->flyoutOeffnen();
    // The assertion stops the test here, since the next line dereferences the flyout.
    ASSERT_NE(formen->flyout(), nullptr);
    QTest::mouseClick(formen->flyout()->rows()[2], Qt::LeftButton);
    EXPECT_EQ(auswahl_.id(), "linie");
    EXPECT_EQ(formen->flyout(), nullptr) << "choosing a row closes the flyout";
    QTest::mouseClick(p->tile("wand"), Qt::LeftButton);
    EXPECT_EQ(auswahl_.id(), "wand");
    EXPECT_EQ(formen->face().id, "linie");
    EXPECT_FALSE(formen->isSelected());
    // Choosing the active tool again still writes the selection.
    QTest::mouseClick(p->tile("wand"), Qt::LeftButton);
    // Four clicks, four writes: the group's face, the row "linie", then "wand" twice. Comparing
    // ids alone wouldn't show the fourth, as it leaves the id unchanged.
    EXPECT_EQ(schreibvorgaenge, 4);

    // A new palette starts without memory.
    auto neu = palette("wand");
    // The new palette uses the same selection and customisation as the first, whose group still
    // shows "linie". The remembered member therefore belongs to the single palette and is not kept
    // in either shared object.
    EXPECT_EQ(neu->tile("formen")->face().id, "rechteck");
}

TEST_F(PaletteTest, LongPressOpensTheFlyoutWithTheCheckMarkAtTheFace) {
    auto p = palette();
    p->show();
    auto* formen = p->tile("formen");
    auto* wand = p->tile("wand");
    // The test says when the second has passed: no sleep, no race with a slow machine.
    formen->langDruckZeitgeber().setVonHand(true);
    wand->langDruckZeitgeber().setVonHand(true);
    // Remember the second member, then select a single tool: the face is the remembered one.
    p->select("kreis", p->items()[1]);
    auswahl_.setId("auswahl");
    QTest::mousePress(formen, Qt::LeftButton, {}, {10, 10});
    // One millisecond short of the 1000 that make a long press. Together with the single step
    // further down, this pins the limit from both sides.
    formen->langDruckZeitgeber().vorruecken(999);
    EXPECT_EQ(formen->flyout(), nullptr) << "not before the second is over";
    // Within 10 px the press still counts.
    QTest::mouseMove(formen, {10, 20});
    formen->langDruckZeitgeber().vorruecken(1);
    ToolPaletteFlyout* flyout = formen->flyout();
    ASSERT_NE(flyout, nullptr);
    ASSERT_EQ(flyout->rows().size(), 4u);
    std::vector<std::string> aktiv;
    for (const auto* zeile : flyout->rows())
        if (zeile->isActive()) aktiv.push_back(zeile->sub().id);
    // The selection is "auswahl", which is no member of the group, so the mark can only come from
    // the tile's face, the remembered "kreis".
    EXPECT_EQ(aktiv, std::vector<std::string>{"kreis"});
    EXPECT_GE(flyout->geometry().left(), formen->mapToGlobal(QPoint(formen->width(), 0)).x())
        << "beside the tile's trailing edge";
    QTest::mouseRelease(formen, Qt::LeftButton, {}, {10, 20});
    EXPECT_EQ(auswahl_.id(), "auswahl") << "the release of a long press is no click";
    flyout->close();
    QApplication::processEvents();
    EXPECT_EQ(formen->flyout(), nullptr);

    // Moving more than 10 px gives the long press up: nothing is left to fire.
    QTest::mousePress(formen, Qt::LeftButton, {}, {5, 5});
    // 12 px down, from 5 to 17, which is past the limit of 10.
    QTest::mouseMove(formen, {5, 17});
    // ausloesen() fires a waiting timer at once and returns whether there was one. False therefore
    // shows that the movement stopped the timer, not just that no flyout appeared.
    EXPECT_FALSE(formen->langDruckZeitgeber().ausloesen());
    EXPECT_EQ(formen->flyout(), nullptr);
    QTest::mouseRelease(formen, Qt::LeftButton, {}, {5, 17});
    // A release before the second ends it too, as a click.
    QTest::mousePress(formen, Qt::LeftButton, {}, {10, 10});
    QTest::mouseRelease(formen, Qt::LeftButton, {}, {10, 10});
    EXPECT_FALSE(formen->langDruckZeitgeber().ausloesen());
    EXPECT_EQ(formen->flyout(), nullptr);
    // A short click on the group chooses its face, and that is still the remembered "kreis", not
    // the first member.
    EXPECT_EQ(auswahl_.id(), "kreis");

    // A long press on a single tool opens nothing, and its release is no click.
    QTest::mousePress(wand, Qt::LeftButton, {}, {10, 10});
    // True here means that the press started the timer even on a tool without members. Without
    // this check, the missing flyout below could simply mean that no long press took place.
    ASSERT_TRUE(wand->langDruckZeitgeber().ausloesen());
    QTest::mouseRelease(wand, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(wand->flyout(), nullptr);
    EXPECT_NE(auswahl_.id(), "wand");
}

TEST_F(PaletteTest, KeyboardActivatesAFocusedTileWithSpaceReturnAndKeypadEnter) {
    auto p = palette("nichts");
    p->show();
    p->activateWindow();
    // Focus, and with it the key handling under test, depends on the window being active, so the
    // test waits for that before setting focus on the tile.
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
    auto* wand = p->tile("wand");
    for (const auto& [taste, mod] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_Space, {}}, {Qt::Key_Return, {}}, {Qt::Key_Enter, Qt::KeypadModifier}}) {
        // Put back in every round, or the second and third key would pass on the result of the
        // first.
        auswahl_.setId("nichts");
        wand->setFocus();
        QTest::keyClick(wand, taste, mod);
        EXPECT_EQ(auswahl_.id(), "wand") << taste;
    }
    // The tile still has the focus from the last round, so only the Shift modifier can be the
    // reason why nothing is selected.
    auswahl_.setId("nichts");
    QTest::keyClick(wand, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(auswahl_.id(), "nichts");
}

TEST_F(PaletteTest, TooltipsCarryTheUpperCasedShortcutAndAnEmptyShortcutShowsTheBareName) {
    auto p = palette();
    EXPECT_EQ(tooltip(p->tile("text")), "Text (X)");
    // The group has no shortcut of its own: name and letter both come from its face, the first
    // member, and the accessible name follows the face too.
    EXPECT_EQ(tooltip(p->tile("formen")), "Rechteck (R)");
    EXPECT_EQ(p->tile("formen")->accessibleName(), "Rechteck");
    auswahl_.setId("polygon");
    EXPECT_EQ(tooltip(p->tile("formen")), "Polygon");
    p->show();
    p->tile("formen")->flyoutOeffnen();
    const auto& zeilen = p->tile("formen")->flyout()->rows();
    EXPECT_EQ(zeilen[0]->sub().kuerzelText(), QString("R"));
    // The empty shortcut comes back as no value at all, not as an empty string, so the row has no
    // text to show at its end.
    EXPECT_EQ(zeilen[3]->sub().kuerzelText(), std::nullopt);
    EXPECT_EQ(werkzeug("w", KelvoGlyph::ruler, "Wand", "w").helpWithShortcut(), "Wand (W)");
    EXPECT_EQ(werkzeug("w", KelvoGlyph::ruler, "Wand", std::nullopt).helpWithShortcut(), "Wand");
}

TEST_F(PaletteTest, ContextMenuSetsTheStoredColumnsAndAStripsCountWins) {
    KELVO_JQ_NOETIG();
    auto p = palette();
    p->show();
    // Made without a parent, so the test owns the menu and deletes it. Its actions are triggered
    // directly and the menu is never opened.
    std::unique_ptr<QMenu> menue(p->kontextMenue(nullptr));
    QStringList eintraege;
    // Separators turn into a dash, so one comparison covers the entries, their order and the place
    // of the dividing line.
    for (const QAction* a : menue->actions())
        eintraege << (a->isSeparator() ? QString("—") : a->text());
    EXPECT_EQ(eintraege, QStringList({"One column", "Two columns", "Automatic", "—", "Customise Tools…"}));
    menue->actions()[1]->trigger();
    // Looks the value up by its stored key instead of asking the customisation object, so both the
    // key name and the written number are pinned.
    EXPECT_EQ(jq(".\"kelvo.toolpalette.app.spalten\""), "2");
    EXPECT_EQ(p->spaltenImRaster(), 2);
    // One column step is 39 px, a 35 px tile and a 4 px gap. The second tile starts at x = 39, the
    // third opens the next row at y = 39, and two rows are 35 + 4 + 35 = 74 px high.
    EXPECT_EQ(p->tile("formen")->pos(), QPoint(39, 0));
    EXPECT_EQ(p->tile("wand")->pos(), QPoint(0, 39));
    EXPECT_EQ(p->rasterHoehe(), 74);
    // The strip's count of 1 wins over the stored 2. The fourth tile then lies three steps down, 3
    // * 39 = 117. Setting std::nullopt hands the decision back to the stored value.
    p->setLeistenSpalten(1);
    EXPECT_EQ(p->spaltenImRaster(), 1);
    EXPECT_EQ(p->tile("text")->pos(), QPoint(0, 117));
    p->setLeistenSpalten(std::nullopt);
    menue->actions()[2]->trigger();
    EXPECT_EQ(jq(".\"kelvo.toolpalette.app.spalten\""), "0");
    // Automatic: as many 35 px columns as the width holds.
    for (const auto& [breite, spalten] :
         std::vector<std::pair<int, int>>{{35, 1}, {73, 1}, {74, 2}, {200, 5}}) {
        // n columns need 35n + 4(n - 1) px. At 73 the second column lacks one pixel, at 74 it
        // fits. At 200 five columns need 191, while a sixth would need 230.
        p->resize(breite, 300);
        EXPECT_EQ(p->spaltenImRaster(), spalten) << breite;
    }
    // The width is still 200 from the last round, which is why automatic gives 5 here.
    anpassung_->setSpalten(-4);
    EXPECT_EQ(p->spaltenImRaster(), 5) << "below zero counts as automatic";
}

TEST_F(PaletteTest, ReportsVisibleCountAndGridHeightToAHostingStrip) {
    auto p = palette();
    std::vector<int> hoehen;
    p->setRasterMelder([&](int h) { hoehen.push_back(h); });
    // -1 is no possible count, so the later 1 shows that the signal really arrived.
    int anzahl = -1;
    QObject::connect(p.get(), &ToolPalette::anzahlGeaendert, [&](int n) { anzahl = n; });
    // Set before the palette is shown, so the first reported height is already that of one column:
    // 4 * 35 + 3 * 4 = 152.
    anpassung_->setSpalten(1);
    p->show();
    EXPECT_EQ(hoehen, std::vector<int>{152});
    for (const char* id : {"auswahl", "formen", "wand", "text"})
        anpassung_->umschalten(id);
    // Four tools are switched off but one stays: the last visible tool can't be hidden. The
    // heights show the same, 152, 113, 74 and 35 for four tiles down to one, with no fifth entry
    // for the refused switch.
    EXPECT_EQ(anzahl, 1);
    EXPECT_EQ(p->anzahl(), 1);
    EXPECT_EQ(hoehen, (std::vector<int>{152, 113, 74, 35}));
    anpassung_->setSpalten(1);
    EXPECT_EQ(hoehen.size(), 4u) << "only a change of height is reported";

    // With no tools the height must be 0. The row formula 35n + 4(n - 1) would give -4 for n = 0,
    // so the empty case needs its own answer.
    ToolSelection leer;
    ToolPalette ohne({}, leer, anpassung_.get());
    EXPECT_EQ(ohne.anzahl(), 0);
    EXPECT_EQ(ohne.rasterHoehe(), 0);
}

TEST_F(PaletteTest, SheetListsEveryToolTogglesReordersAndResets) {
    KELVO_JQ_NOETIG();
    auto p = palette();
    p->show();
    std::unique_ptr<QMenu> menue(p->kontextMenue(nullptr));
    menue->actions().last()->trigger();
    ToolPaletteAnpassenView* sheet = p->anpassenView();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width(), ToolPaletteAnpassenView::breite);
    // The segment's index is the column count it stands for, with 0 for automatic, the state of a
    // fresh customisation.
    EXPECT_TRUE(sheet->segment(0)->isChecked());
    ASSERT_EQ(sheet->liste()->count(), 4);
    // The sheet names the group itself, "Formen", whereas its palette tile carries the name of the
    // face.
    EXPECT_EQ(sheet->zeile(1)->text(), "Formen");
    const auto* mehr =
        sheet->liste()->itemWidget(sheet->liste()->item(1))->findChild<QLabel*>("werkzeugpalette.weitere");
    ASSERT_NE(mehr, nullptr);
    // Four members less one gives "+3".
    EXPECT_EQ(mehr->text(), "+3");

    QTest::mouseClick(sheet->zeile(2), Qt::LeftButton);
    EXPECT_FALSE(sheet->zeile(2)->isChecked());
    EXPECT_EQ(jq(".\"kelvo.toolpalette.app.aus\""), "[\"wand\"]");
    // A hidden tool has no tile at all, so tile() returns null for it and callers have to expect
    // that.
    EXPECT_EQ(p->tile("wand"), nullptr);
    EXPECT_EQ(p->anzahl(), 3);

    QTest::mouseClick(sheet->segment(2), Qt::LeftButton);
    EXPECT_EQ(anpassung_->spalten(), 2);
    // A count can be stored that the sheet doesn't offer. No segment may then look chosen, not
    // even the nearest one.
    anpassung_->setSpalten(7);
    EXPECT_FALSE(sheet->segment(0)->isChecked() || sheet->segment(1)->isChecked() ||
                 sheet->segment(2)->isChecked());

    // Drop the first row into the lower half of the last: it goes to the end.
    sheet->liste()->setCurrentRow(0);
    const QRect ziel = sheet->liste()->visualItemRect(sheet->liste()->item(3));
    // The current row is the one being moved. The point lies just above the last row's bottom
    // edge, so the drop counts as behind that row and not in front of it.
    ASSERT_TRUE(sheet->liste()->ablegen({ziel.center().x(), ziel.bottom() - 1}));
    // The stored order names all four tools, including "wand", which is hidden at this moment. It
    // keeps its place and returns there when it is shown again.
    EXPECT_EQ(jq(".\"kelvo.toolpalette.app.reihenfolge\""), "[\"formen\",\"wand\",\"text\",\"auswahl\"]");
    EXPECT_EQ(sheet->zeile(3)->text(), "Auswahl");
    EXPECT_EQ(p->tiles().back()->item().id, "auswahl");

    QTest::mouseClick(sheet->zuruecksetzenKnopf(), Qt::LeftButton);
    // One click clears all three stored values together: automatic columns, nothing hidden, and an
    // empty order, which means the order in which the tools were given.
    EXPECT_EQ(jq("[.\"kelvo.toolpalette.app.spalten\", .\"kelvo.toolpalette.app.aus\", "
                 ".\"kelvo.toolpalette.app.reihenfolge\"]"),
              "[0,[],[]]");
    EXPECT_TRUE(sheet->zeile(2)->isChecked());
    EXPECT_EQ(p->tiles().front()->item().id, "auswahl");

    QTest::mouseClick(sheet->fertigKnopf(), Qt::LeftButton);
    QApplication::processEvents();
    // processEvents() alone doesn't carry out deletions requested with deleteLater() here, so they
    // are delivered explicitly before the palette is asked whether the sheet is gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p->anpassenView(), nullptr);
}

// A row's label: the glyph in an 18 px frame, the name 6 px after that frame, the member count part of
// the check box, so a click on it toggles the tool as well.
TEST_F(PaletteTest, SheetRowLabelIsGlyphFrameNameAndCountInsideTheCheckBox) {
    auto p = palette();
    p->show();
    std::unique_ptr<QMenu> menue(p->kontextMenue(nullptr));
    menue->actions().last()->trigger();
    ToolPaletteAnpassenView* sheet = p->anpassenView();
    ASSERT_NE(sheet, nullptr);
    // Lets the pending layout run first, since the box's size and the positions inside it are
    // measured below.
    QApplication::processEvents();
    QCheckBox* box = sheet->zeile(1);
    ASSERT_EQ(box->text(), "Formen");
    QStyleOptionButton option;
    option.initFrom(box);
    // First column of the label: right() is the indicator's last column, hence the + 1, followed
    // by the style's own spacing. Asking the style keeps the test free of fixed indicator sizes.
    const int anfang = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).right() + 1 +
                       box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
    QImage bild(box->size(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    // DrawChildren leaves out the window background, so the image stays transparent wherever
    // nothing is painted. Any alpha above zero in a column therefore counts as ink.
    box->render(&bild, {}, {}, QWidget::DrawChildren);
    const auto tinte = [&](int x) {
        for (int y = 0; y < bild.height(); ++y)
            if (qAlpha(bild.pixel(x, y)) > 0) return true;
        return false;
    };
    bool glyph = false;
    for (int x = anfang; x < anfang + 18; ++x)
        glyph = glyph || tinte(x);
    EXPECT_TRUE(glyph) << "the glyph lies in its frame";
    for (int x = anfang + 18; x < anfang + 24; ++x)
        EXPECT_FALSE(tinte(x)) << "nothing between the frame and the name, column " << x - anfang;
    bool name = false;
    // Three columns are allowed, because a letter may leave a little blank space before its first
    // stroke.
    for (int x = anfang + 24; x < anfang + 27; ++x)
        name = name || tinte(x);
    EXPECT_TRUE(name) << "the name starts 6 px after the frame";

    auto* mehr = box->findChild<QLabel*>("werkzeugpalette.weitere");
    ASSERT_NE(mehr, nullptr);
    EXPECT_EQ(mehr->text(), "+3");
    ASSERT_TRUE(box->isChecked());
    // geometry() is relative to the label's parent, while the click point is relative to the box.
    // The two agree as long as the label is a direct child of the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, mehr->geometry().center());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(anpassung_->ausgeblendet().contains("formen"));
}

TEST_F(PaletteTest, SheetColumnChoiceIsOneTabListWhoseSelectedTabIsTheCount) {
    auto p = palette();
    p->show();
    std::unique_ptr<QMenu> menue(p->kontextMenue(nullptr));
    menue->actions().last()->trigger();
    ToolPaletteAnpassenView* sheet = p->anpassenView();
    ASSERT_NE(sheet, nullptr);
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(sheet->segment(0)->parentWidget());
    EXPECT_EQ(liste->role(), QAccessible::PageTabList);
    EXPECT_EQ(liste->text(QAccessible::Name).toStdString(), L10n::string("toolpalette.spalten"));
    const std::array<const char*, 3> namen{"toolpalette.spalten.auto", "toolpalette.spalten.eins",
                                           "toolpalette.spalten.zwei"};
    // Collects every selected index instead of stopping at the first, so two selected tabs at
    // once, or none, show up in the comparison.
    const auto gewaehlt = [&] {
        std::vector<int> an;
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* segment = QAccessible::queryAccessibleInterface(sheet->segment(i));
            EXPECT_EQ(segment->role(), QAccessible::PageTab);
            EXPECT_EQ(segment->text(QAccessible::Name).toStdString(), L10n::string(namen[size_t(i)]));
            const QAccessible::State zustand = segment->state();
            EXPECT_FALSE(zustand.checkable || zustand.checked) << i;
            EXPECT_TRUE(zustand.selectable);
            if (zustand.selected) an.push_back(i);
        }
        return an;
    };
    EXPECT_EQ(gewaehlt(), std::vector<int>{0});
    // Presses the tab the way an assistive tool would, through its action interface without a
    // mouse event, and must change the column count just as a click does.
    QAccessible::queryAccessibleInterface(sheet->segment(2))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(anpassung_->spalten(), 2);
    EXPECT_EQ(gewaehlt(), std::vector<int>{2});
    anpassung_->setSpalten(1);
    EXPECT_EQ(gewaehlt(), std::vector<int>{1});
    // A stored count the choice does not offer selects no tab.
    anpassung_->setSpalten(7);
    EXPECT_EQ(gewaehlt(), std::vector<int>{});
}

TEST_F(PaletteTest, PictureOfATwoColumnPaletteWithTheActiveTileAndAGroupMark) {
    QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/palettes"));
    ASSERT_TRUE(ordner.mkpath(ordner.path()));
    anpassung_->setSpalten(2);
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        QWidget rahmen;
        // The frame lies on the stack and takes the palette over as its child, so the unique_ptr
        // has to let go first. Otherwise both would delete it at the end of the round.
        ToolPalette* p = palette("linie").release();
        p->setParent(&rahmen);
        p->move(6, 6);
        setKelvoTheme(&rahmen, *theme);
        rahmen.setAutoFillBackground(true);
        rahmen.resize(86, 90);
        p->resize(74, 74);
        // Pointer and keyboard focus are moved away so that neither a hover highlight nor a focus
        // mark colours the pixels compared below.
        QCursor::setPos(-500, -500);
        rahmen.show();
        QApplication::processEvents();
        if (QWidget* fokus = QApplication::focusWidget()) fokus->clearFocus();
        // In RGB32 every pixel reads back with full alpha, so it can be compared directly with the
        // rgb() value of an opaque theme colour.
        const QImage b = rahmen.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString name = "toolpalette-" + QString::fromStdString(theme->name).toLower() + ".png";
        EXPECT_TRUE(b.save(ordner.filePath(name))) << name.toStdString();
        const QRgb akzent = qColor(theme->accent).rgb();
        const QRgb grund = qColor(theme->backgroundPrimary).rgb();
        // The group (second tile, top right) is active: its corner is accent, its mark white.
        const QPoint gruppe(6 + 39, 6);
        EXPECT_EQ(b.pixel(gruppe + QPoint(3, 17)), akzent);
        // White at 90 % over the accent.
        const QColor a = qColor(theme->accent);
        const QColor marke = b.pixelColor(gruppe + QPoint(31, 31));
        // Per channel, 0.9 * 255 = 229.5 plus a tenth of the accent. An accent channel of 100
        // gives 239.5, so values from 238 to 241 pass, which leaves room for rounding.
        for (const auto& [ist, unten] :
             {std::pair{marke.red(), a.red()}, {marke.green(), a.green()}, {marke.blue(), a.blue()}})
            EXPECT_NEAR(ist, 0.9 * 255 + 0.1 * unten, 2) << "corner mark";
        EXPECT_EQ(b.pixel(gruppe + QPoint(27, 27)), akzent) << "beside the mark";
        // The first tile is neither selected nor hovered: clear, its mark-free corner the background.
        EXPECT_EQ(b.pixel(6 + 3, 6 + 17), grund);
        // The same spot within the tile where the group carries its mark. This tool has no
        // members, so only background may be there.
        EXPECT_EQ(b.pixel(6 + 31, 6 + 31), grund);
        // The tiles sit 4 px apart: the gap between the two columns is background.
        EXPECT_EQ(b.pixel(6 + 37, 6 + 17), grund);

        // The group's flyout: four rows, the check mark on the active member, the shortcuts at the end.
        p->tile("formen")->flyoutOeffnen();
        ToolPaletteFlyout* flyout = p->tile("formen")->flyout();
        ASSERT_NE(flyout, nullptr);
        const QImage f = flyout->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(f.save(
            ordner.filePath("toolpalette-flyout-" + QString::fromStdString(theme->name).toLower() + ".png")));
        // The row's minimum width plus 6 px on either side. It is only a lower bound, since longer
        // names may widen the flyout.
        EXPECT_GE(f.width(), 6 + ToolPaletteFlyoutRow::mindestBreite + 6);
        EXPECT_EQ(f.pixel(f.width() / 2, 3), qColor(theme->backgroundSecondary).rgb());
        EXPECT_EQ(flyout->rows()[2]->isActive(), true);
        flyout->close();

        // The customisation sheet with one tool hidden.
        anpassung_->umschalten("wand");
        p->anpassenOeffnen();
        ToolPaletteAnpassenView* sheet = p->anpassenView();
        ASSERT_NE(sheet, nullptr);
        QApplication::processEvents();
        const QImage s = sheet->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(s.save(ordner.filePath("toolpalette-anpassen-" +
                                           QString::fromStdString(theme->name).toLower() + ".png")));
        EXPECT_EQ(s.width(), ToolPaletteAnpassenView::breite);
        EXPECT_EQ(s.pixel(4, 4), grund);
        sheet->done(QDialog::Accepted);
        // The customisation outlives the round, so the tool is switched on again. Otherwise the
        // dark round would start with three tiles, and its own switch would show the tool instead
        // of hiding it for the picture.
        anpassung_->umschalten("wand");
    }
}

} // namespace kelvo_tool_palette_tests
