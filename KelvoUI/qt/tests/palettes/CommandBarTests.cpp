// The command bars offscreen: the context bar and the per-tool toolbar, the overflow toolbar, the
// property bar's numeric field and floating placement, and the measurement palette with the CAD's
// three tabs; pictures in both themes are written to <build>/pictures/palettes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QEasingCurve>
#include <QFontInfo>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <type_traits>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/palettes/ContextToolbar.hpp"
#include "KelvoUI/qt/palettes/KelvoContextBar.hpp"
#include "KelvoUI/qt/palettes/KelvoDezimalText.hpp"
#include "KelvoUI/qt/palettes/KelvoFloatingBarChrome.hpp"
#include "KelvoUI/qt/palettes/KelvoGlyphKnopf.hpp"
#include "KelvoUI/qt/palettes/KelvoMeasurementPalette.hpp"
#include "KelvoUI/qt/palettes/KelvoTextBindung.hpp"
#include "KelvoUI/qt/palettes/MeasurementFieldGroup.hpp"
#include "KelvoUI/qt/palettes/OverflowToolbar.hpp"
#include "KelvoUI/qt/palettes/PropertyBar.hpp"
#include "KelvoUI/qt/palettes/PropertyBarDivider.hpp"
#include "KelvoUI/qt/palettes/PropertyBarField.hpp"
#include "KelvoUI/qt/palettes/PropertyBarRow.hpp"
#include "KelvoUI/qt/palettes/PropertyBarText.hpp"
#include "KelvoUI/qt/palettes/Toolbar.hpp"
#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo_command_bar_tests {

using namespace kelvo::ui;
namespace Themes = DesignTokens::Themes;

namespace {

// Items and options are made with every field given; none has a value of its own.
static_assert(!std::is_default_constructible_v<OverflowToolbarItem>);
static_assert(!std::is_default_constructible_v<MeasurementSymbolOption>);

// Fixture for the tests that read visible texts or write pictures. It pins the interface language,
// which is state shared by the whole process, and keeps the folder the pictures go to. The tests
// declared with plain TEST check pure functions and need neither.
class CommandBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The current override is saved before it is replaced. GoogleTest still runs TearDown
        // after a failed ASSERT in SetUp, so the saved language comes back even when the folder
        // cannot be made.
        sprache_ = L10n::overrideLanguage();
        // Expected texts such as "No selection" and "More options" are the English ones, so
        // without this line the tests would depend on the language left by an earlier test or by
        // the machine.
        L10n::setOverrideLanguage(AppLanguage::en);
        // mkpath also creates missing parent folders and returns true when the folder is already
        // there, so repeated runs pass. A failure here skips the test body.
        ASSERT_TRUE(ordner_.mkpath(ordner_.path()));
    }
    void TearDown() override { L10n::setOverrideLanguage(sprache_); }

    // The theme is passed per call, so a test can render a widget under light and dark in turn and
    // compare the returned pixels with the tokens of that same theme.
    QImage grabbe(QWidget& w, const QString& name, const DesignTokens::Theme& theme) {
        return test::themenBild(w, ordner_, name, theme);
    }

    AppLanguage sprache_{};
    // The path is joined by the compiler from two adjacent literals, so KELVO_BINARY_DIR has to be
    // defined as a string literal and not as a bare path.
    QDir ordner_{QStringLiteral(KELVO_BINARY_DIR "/pictures/palettes")};
};

QLabel* steuerung(const char* text) {
    auto* l = new QLabel(text);
    l->setObjectName(QStringLiteral("steuerung"));
    return l;
}

} // namespace

TEST_F(CommandBarTest, ContextStatesHaveTheirRawValuesAndTitles) {
    // Each state must survive the way to its raw value and back, which also proves that no two
    // states share a raw value. A state missing from alleContextZustaende would go unchecked.
    for (const auto z : alleContextZustaende)
        EXPECT_EQ(contextZustand(rawValue(z)), z);
    // The lookup does not fall back to a default state: a capitalised word and an empty text both
    // give nullopt.
    EXPECT_EQ(contextZustand("Form"), std::nullopt);
    EXPECT_EQ(contextZustand(""), std::nullopt);
    EXPECT_EQ(titel(KelvoContextZustand::keineAuswahl), "No selection");
    // The optional name has two kinds of nothing. nullopt means no name was given, so the state's
    // own title is used; an empty QString counts as a name and is shown as it is.
    EXPECT_EQ(KelvoContextBar::titel(KelvoContextZustand::keineAuswahl, std::nullopt), "No selection");
    EXPECT_EQ(KelvoContextBar::titel(KelvoContextZustand::auswahl, QString("Wand")), "Wand");
    EXPECT_EQ(KelvoContextBar::titel(KelvoContextZustand::auswahl, QString()), "")
        << "an empty name stays empty";
}

TEST_F(CommandBarTest, ContextBarNamesItsStateNotItsToolAndKeepsTitleAndInfoWhole) {
    QWidget rahmen;
    // The bar is a child of the frame on the stack and is deleted with it, so the test holds a
    // plain pointer and must not delete it.
    auto* bar = new KelvoContextBar(KelvoContextZustand::form, QString("Wand"), std::nullopt,
                                    QString("3 Elemente"), steuerung("Dicke 240"), &rahmen);
    // The height of 40 is asked for on purpose: the check for 22 below shows that the bar keeps
    // its own height whatever it is given, while the width is taken over.
    bar->resize(600, 40);
    rahmen.resize(600, 40);
    rahmen.show();
    // Layouts run when their posted events are delivered, so geometry is read after this call. The
    // same holds for the other processEvents calls that follow a resize or a change of content.
    QApplication::processEvents();
    // The object name is built from the state and not from the name "Wand", so a lookup by object
    // name keeps working whichever tool is active.
    EXPECT_EQ(bar->objectName(), "contextBar.form");
    EXPECT_EQ(bar->size().height(), 22);
    EXPECT_EQ(bar->titelText()->text(), "Wand") << "the tool's name replaces the state's title";
    EXPECT_EQ(bar->accessibleName(), "Context: Wand");
    // The lambda asks the title widget anew on each call, so the second use further down sees the
    // text after setzen and not a copy from before.
    const auto gelesenerTitel = [bar] {
        return QAccessible::queryAccessibleInterface(bar->titelText())->text(QAccessible::Name);
    };
    EXPECT_EQ(gelesenerTitel(), "Wand") << "the title child reads its text";
    ASSERT_NE(bar->infoText(), nullptr);
    EXPECT_EQ(bar->infoText()->objectName(), "contextBar.info");
    EXPECT_EQ(bar->hinweisText(), nullptr);
    // Without a hint the info still sits at the right end.
    EXPECT_EQ(bar->infoText()->geometry().right(), 600 - 6 - 1);

    // setzen replaces state, name, hint and info in one call. The control given to the constructor
    // is not among the arguments and stays in place, as the check of inhalt() shows.
    bar->setzen(KelvoContextZustand::keineAuswahl, std::nullopt,
                QString("Klicken Sie auf ein Element, um es auszuwählen, oder ziehen Sie einen Rahmen auf"),
                QString("3 Elemente"));
    // At 360 the long hint no longer fits beside the other parts. The widths below then show the
    // order of giving way: title, info and controls keep their size hint, and the hint alone is
    // narrower than its own.
    bar->resize(360, 22);
    QApplication::processEvents();
    EXPECT_EQ(bar->objectName(), "contextBar.keineAuswahl");
    EXPECT_EQ(bar->titelText()->text(), "No selection");
    EXPECT_EQ(gelesenerTitel(), "No selection");
    ASSERT_NE(bar->hinweisText(), nullptr);
    EXPECT_EQ(bar->titelText()->width(), bar->titelText()->sizeHint().width());
    EXPECT_EQ(bar->infoText()->width(), bar->infoText()->sizeHint().width());
    EXPECT_LT(bar->hinweisText()->width(), bar->hinweisText()->sizeHint().width()) << "the hint gives way";
    EXPECT_EQ(bar->inhalt()->width(), bar->inhalt()->sizeHint().width()) << "before the controls do";
    // QRect::right() is the last column inside the rectangle, so a margin of 6 in a width of 360
    // puts the limit at 353. An info text pushed out by the hint would exceed it.
    EXPECT_LE(bar->infoText()->geometry().right(), 360 - 6 - 1);
}

TEST_F(CommandBarTest, PictureOfTheContextBarWithItsBottomLine) {
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        KelvoContextBar bar(KelvoContextZustand::auswahl, std::nullopt, QString("Ziehen zum Verschieben"),
                            QString("1 Wand"), steuerung("Dicke 240 mm"));
        bar.resize(480, 22);
        const QImage b = grabbe(bar, "contextbar", *theme);
        EXPECT_EQ(b.size(), QSize(480, 22));
        // The line is sampled at the first column, in the middle and at the last column, so an
        // inset at either end would show. Row 21 is the last of the 22 rows.
        for (int x : {0, 200, 479})
            EXPECT_EQ(b.pixel(x, 21), qColor(theme->separator).rgb()) << x;
        // Column 300 has to stay clear of text for these two samples. Row 20 lies directly above
        // the line, so a line two pixels thick would fail there.
        EXPECT_EQ(b.pixel(300, 2), qColor(theme->backgroundSecondary).rgb());
        EXPECT_EQ(b.pixel(300, 20), qColor(theme->backgroundSecondary).rgb()) << "the line is one pixel";
    }
}

// Follows the extra row through a click, a repeated name, a real change and the change back.
// Opening is state of the toolbar itself and is not remembered per tool, which is why returning to
// "Wand" does not open the row again.
TEST_F(CommandBarTest, ContextToolbarExtraRowOpensAndATrueToolChangeClosesIt) {
    QWidget rahmen;
    auto* leiste = new ContextToolbar("Wand", steuerung("Dicke"), steuerung("Höhe 2500"), &rahmen);
    leiste->resize(500, 30);
    rahmen.resize(500, 120);
    rahmen.show();
    QApplication::processEvents();
    ASSERT_NE(leiste->mehrKnopf(), nullptr);
    EXPECT_EQ(leiste->mehrKnopf()->objectName(), "contextToolbar.more");
    EXPECT_EQ(leiste->mehrKnopf()->accessibleName(), "More options");
    EXPECT_EQ(leiste->size().height(), 30);
    EXPECT_FALSE(leiste->erweiterteZeile()->isVisible());

    // The click goes through the real button, so it covers the connection from button to row as
    // well as the setter, which the next test uses directly.
    QTest::mouseClick(leiste->mehrKnopf(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(leiste->erweitertOffen());
    EXPECT_EQ(leiste->mehrKnopf()->glyph(), KelvoGlyph::caretUp);
    EXPECT_EQ(leiste->grundzeile()->size().height(), 30) << "the basic row stays 30";
    EXPECT_GT(leiste->size().height(), 30);
    EXPECT_TRUE(leiste->erweiterteZeile()->isVisible());

    leiste->setToolName("Wand");
    EXPECT_TRUE(leiste->erweitertOffen()) << "the same name changes nothing";
    // Going from "Wand" to "Decke" is a different name, so the row closes within the call. The
    // height and the glyph are read later, after the events have been handled.
    leiste->setToolName("Decke");
    EXPECT_FALSE(leiste->erweitertOffen());
    leiste->setToolName("Wand");
    EXPECT_FALSE(leiste->erweitertOffen()) << "switching back keeps it closed";
    QApplication::processEvents();
    EXPECT_EQ(leiste->size().height(), 30);
    EXPECT_EQ(leiste->mehrKnopf()->glyph(), KelvoGlyph::caretDown);

    // Without content for the extra row there is neither a button nor a row. Asking to open it is
    // then accepted without effect, and the toolbar stays at 30.
    ContextToolbar ohne("Auswahl", steuerung("x"));
    EXPECT_EQ(ohne.mehrKnopf(), nullptr);
    ohne.setErweitertOffen(true);
    EXPECT_EQ(ohne.erweiterteZeile(), nullptr);
    EXPECT_EQ(ohne.size().height(), 30);
}

TEST_F(CommandBarTest, TheOpenExtraRowFollowsTheHeightOfItsContent) {
    QWidget rahmen;
    QLabel* extra = steuerung("Höhe 2500");
    auto* leiste = new ContextToolbar("Wand", steuerung("Dicke"), extra, &rahmen);
    rahmen.resize(500, 200);
    rahmen.show();
    leiste->setErweitertOffen(true);
    QApplication::processEvents();
    const int vorher = leiste->size().height();
    // The content grows while the row is already open. The change reaches the toolbar through the
    // layout and not through a setter, so a height computed once on opening would stay too small
    // here.
    extra->setFixedHeight(60);
    QApplication::processEvents();
    // The sum is the basic row of 30 plus the 60 of the content with 4 above and 4 below, which
    // makes 98. The earlier height appears in the failure message only.
    EXPECT_EQ(leiste->size().height(), 30 + 4 + 60 + 4) << "was " << vorher;
    EXPECT_EQ(leiste->grundzeile()->size().height(), 30);
    leiste->setErweitertOffen(false);
    QApplication::processEvents();
    EXPECT_EQ(leiste->size().height(), 30);
}

TEST_F(CommandBarTest, ALongToolNameAndAFieldLabelAreNeverCut) {
    auto* feld = new ContextToolbarField("Abstand", new QLineEdit("120"));
    ContextToolbar leiste("Versetzen mit Kopie entlang einer Achse", feld);
    // 220 is chosen to be too narrow for this tool name, so a label that may shrink would end up
    // below its size hint and fail the next check.
    leiste.resize(220, 30);
    leiste.show();
    QApplication::processEvents();
    EXPECT_EQ(leiste.werkzeugText()->width(), leiste.werkzeugText()->sizeHint().width());
    EXPECT_EQ(feld->accessibleName(), "Abstand");
    // The name is set on the row and on the control inside it, so a screen reader announces
    // "Abstand" also when the focus lands directly in the line edit.
    EXPECT_EQ(feld->control()->accessibleName(), "Abstand");
    const auto* label = feld->findChild<KelvoThemenText*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->width(), label->sizeHint().width());
    // One element for assistive tools: the row, named by the label, holds only its control.
    QAccessibleInterface* zeile = QAccessible::queryAccessibleInterface(feld);
    ASSERT_NE(zeile, nullptr);
    EXPECT_EQ(zeile->text(QAccessible::Name), "Abstand");
    // The count is asserted first because child(0) is dereferenced next. A second child would mean
    // that the caption is read once as the row's name and once more as an element.
    ASSERT_EQ(zeile->childCount(), 1);
    EXPECT_EQ(zeile->child(0)->object(), feld->control());
    // Caption for the label and the tool name only; the control keeps its own font.
    EXPECT_EQ(label->font().pixelSize(), kelvoFont(DesignTokens::Typography::caption).pixelSize());
    EXPECT_NE(feld->control()->font().pixelSize(), label->font().pixelSize());
}

TEST(OverflowStepsTest, FourCandidatesHideMoreAndMoreTrailingItems) {
    // The four numbers are how many items each candidate hides. The first is 0 and the last is n,
    // and the row never decreases: 10 items give 0, 2, 5, 10. For small counts neighbours
    // coincide, as with one item, where the first three candidates all hide nothing.
    const std::vector<std::pair<int, std::array<int, 4>>> faelle{
        {0, {0, 0, 0, 0}}, {1, {0, 0, 0, 1}}, {2, {0, 1, 2, 2}}, {3, {0, 1, 2, 3}},
        {4, {0, 1, 2, 4}}, {5, {0, 1, 2, 5}}, {8, {0, 2, 4, 8}}, {10, {0, 2, 5, 10}},
    };
    for (const auto& [n, erwartet] : faelle)
        EXPECT_EQ(OverflowToolbar::overflowSteps(n), erwartet) << n;

    std::vector<OverflowToolbarItem> items;
    for (const char* id : {"a", "b", "c"})
        items.push_back({id, id, KelvoGlyph::star, true, {}});
    const auto ids = [](const std::vector<OverflowToolbarItem>& v) {
        std::string s;
        for (const auto& i : v)
            s += i.id;
        return s;
    };
    // k counts items taken from the end and is clamped to the list: -1 acts like 0, and 9 acts
    // like 3 for three items. In both parts the original order is kept, so hiding 2 of "abc"
    // leaves "a" and "bc".
    for (const auto& [k, sichtbar, versteckt] : std::vector<std::tuple<int, std::string, std::string>>{
             {-1, "abc", ""}, {0, "abc", ""}, {2, "a", "bc"}, {3, "", "abc"}, {9, "", "abc"}}) {
        const auto teile = OverflowToolbar::split(items, k);
        EXPECT_EQ(ids(teile.visible), sichtbar) << k;
        EXPECT_EQ(ids(teile.overflow), versteckt) << k;
    }
}

TEST_F(CommandBarTest, OverflowToolbarShowsTheFirstCandidateThatFitsAndDisabledItemsAreInert) {
    // Declared before the toolbar because the item callbacks hold a reference to it; locals are
    // destroyed in reverse order, so the list outlives the buttons that may write to it.
    std::vector<std::string> gelaufen;
    std::vector<OverflowToolbarItem> items;
    const std::vector<std::pair<const char*, KelvoGlyph>> art{{"undo", KelvoGlyph::arrowCounterClockwise},
                                                              {"redo", KelvoGlyph::rotateClockwise},
                                                              {"render", KelvoGlyph::cube},
                                                              {"share", KelvoGlyph::envelope},
                                                              {"settings", KelvoGlyph::gearSix}};
    for (const auto& [id, glyph] : art)
        items.push_back({id, QString(id).toUpper(), glyph, true,
                         [&gelaufen, id = std::string(id)] { gelaufen.push_back(id); }});
    // Both disabled items are needed: "redo" is checked as a button in the wide toolbar, and
    // "settings" as an entry in the menu of the narrow one.
    items[1].isEnabled = false;
    items[4].isEnabled = false;
    OverflowToolbar leiste(items);
    leiste.show();
    // Five buttons need 104; hiding one needs as much (the more button takes its place), so the
    // next candidate that fits hides two, and below 82 only the more button is left.
    for (const auto& [breite, knoepfe, versteckt] : std::vector<std::tuple<int, int, int>>{
             {200, 5, 0}, {104, 5, 0}, {103, 3, 2}, {82, 3, 2}, {81, 0, 5}, {5, 0, 5}}) {
        // With equal buttons the two limits give a width of 16 and a gap of 6: five make 5*16 +
        // 4*6 = 104, four make 4*16 + 3*6 = 82. Three items plus the more button are such a four,
        // hence 82 fits and 81 does not.
        leiste.resize(breite, 16);
        QApplication::processEvents();
        EXPECT_EQ(static_cast<int>(leiste.knoepfe().size()), knoepfe) << breite;
        EXPECT_EQ(leiste.versteckt(), versteckt) << breite;
        EXPECT_EQ(leiste.mehrKnopf() != nullptr, versteckt > 0) << breite;
    }

    leiste.resize(200, 16);
    QApplication::processEvents();
    // The buttons are fetched again after the resize, and the count is asserted because the next
    // lines index into the list.
    ASSERT_EQ(leiste.knoepfe().size(), 5u);
    EXPECT_EQ(leiste.knoepfe()[0]->accessibleName(), "UNDO");
    QTest::mouseClick(leiste.knoepfe()[0], Qt::LeftButton);
    QTest::mouseClick(leiste.knoepfe()[1], Qt::LeftButton);
    EXPECT_EQ(gelaufen, std::vector<std::string>{"undo"}) << "the disabled button is inert";

    // 90 lies between 82 and 104, so the candidate hiding two is chosen and "share" and "settings"
    // move into the menu.
    leiste.resize(90, 16);
    QApplication::processEvents();
    ASSERT_NE(leiste.mehrMenue(), nullptr);
    EXPECT_EQ(leiste.mehrKnopf()->accessibleName(), "More");
    const auto eintraege = leiste.mehrMenue()->actions();
    ASSERT_EQ(eintraege.size(), 2);
    EXPECT_EQ(eintraege[0]->text(), "SHARE");
    EXPECT_EQ(eintraege[1]->text(), "SETTINGS") << "the menu holds the tail in order";
    EXPECT_FALSE(eintraege[1]->isEnabled());
    // The disabled entry is triggered first. QAction ignores trigger() while it is disabled, so
    // the log goes straight from "undo" to "share".
    eintraege[1]->trigger();
    eintraege[0]->trigger();
    EXPECT_EQ(gelaufen, (std::vector<std::string>{"undo", "share"})) << "the disabled entry is inert";

    // Enabling must also reach an item that is folded away at the moment. The actions are read
    // again afterwards, so the check holds whether the menu is rebuilt or its entry is changed in
    // place.
    leiste.setItemEnabled("settings", true);
    leiste.mehrMenue()->actions()[1]->trigger();
    EXPECT_EQ(gelaufen.back(), "settings");
}

TEST(DezimalTextTest, OnlyFiniteDecimalNumbersAreRead) {
    const std::vector<std::pair<const char*, double>> gut{
        {"12.5", 12.5},
        {"-3", -3},
        {"+4", 4},
        {"1e2", 100},
        {"2.5E-1", 0.25},
        {".5", 0.5},
        {"7.", 7},
        // Below the smallest double the C conversion gives zero: still a number.
        {"1e-400", 0},
        {"-1e-400", 0}};
    // The values are compared exactly, with no tolerance. The negative underflow passes too,
    // because -0.0 compares equal to 0.
    for (const auto& [text, wert] : gut)
        EXPECT_EQ(leseDezimal(text), wert) << text;
    // The whole text has to be one number: spaces, tabs or a unit around it refuse it, and so do
    // hexadecimal forms, full-width digits and an exponent without digits. Overflow is refused as
    // well, unlike underflow: 1e999 gives nullopt while 1e-400 is read as 0.
    for (const char* text : {"", " 12", "12 ", "12 mm", "1.234.5", "1.2.3", "inf", "-inf", "nan", "0x1p3",
                             "1e999", "1e", "e2", "-", ".", "12\t", "１２"})
        EXPECT_EQ(leseDezimal(text), std::nullopt) << text;
}

// The field holds its value in points and converts at its two ends, when it shows text and when it
// commits. It does not adopt what it commits: the owner is told through the callback and has to
// answer with setValue, which this owner leaves out at first.
TEST_F(CommandBarTest, PropertyFieldCommitsOnReturnInItsUnitAndRestoresTextThatIsNoNumber) {
    std::vector<double> aufrufe;
    PropertyBarField feld("Breite", 100, MeasurementUnit::millimeters, std::nullopt, 1, 1.0,
                          [&](double v) { aufrufe.push_back(v); });
    feld.show();
    // 100 points are 100 * 25.4 / 72 = 35.28 mm, shown with the one decimal asked for.
    EXPECT_EQ(feld.eingabe()->text(), "35.3");
    EXPECT_EQ(feld.einheitText(), "mm");

    feld.eingabe()->setText("12,5");
    QTest::keyClick(feld.eingabe(), Qt::Key_Return);
    ASSERT_EQ(aufrufe.size(), 1u);
    // The comma is read as the decimal sign: 12.5 mm are 12.5 * 72 / 25.4 = 35.433 points. The
    // callback gets this full value and not one rounded to the displayed decimal.
    EXPECT_EQ(aufrufe[0], 35.43307086614173);
    EXPECT_EQ(feld.eingabe()->text(), "12,5") << "kept until the owner passes a new value";

    for (const char* falsch :
         {"", " 12", "12 mm", "1.234,5", "1,2,3", "inf", "nan", "1e999", " 0x10", "0x", "0x1p99999"}) {
        feld.eingabe()->setText(falsch);
        QTest::keyClick(feld.eingabe(), Qt::Key_Return);
        // The restored text is that of the value 100 and not of the 12.5 mm committed before,
        // since the owner has not passed a new value yet.
        EXPECT_EQ(feld.eingabe()->text(), "35.3") << falsch;
    }
    EXPECT_EQ(aufrufe.size(), 1u) << "no invalid text reaches the owner";

    // Typing without Return is replaced by a new value; a new unit rewrites the text.
    feld.eingabe()->setText("99");
    // 72 points are one inch, so the same value reads 25.4 in millimetres and 1.0 after the change
    // of unit. Neither setter calls back, otherwise an owner that answers with setValue could end
    // up in a loop.
    feld.setValue(72);
    EXPECT_EQ(feld.eingabe()->text(), "25.4");
    feld.setUnit(MeasurementUnit::inches);
    EXPECT_EQ(feld.eingabe()->text(), "1.0");
    EXPECT_EQ(aufrufe.size(), 1u);

    // The stepper steps in points, not in the display unit.
    ASSERT_NE(feld.hoch(), nullptr);
    // Both clicks start from the value 72, because the callback records the step and does not hand
    // it back. That gives 73 and then 71; a field that kept its own steps would give 73 and 72.
    QTest::mouseClick(feld.hoch(), Qt::LeftButton);
    QTest::mouseClick(feld.runter(), Qt::LeftButton);
    EXPECT_EQ(aufrufe, (std::vector<double>{35.43307086614173, 73, 71}));
}

TEST_F(CommandBarTest, PropertyFieldWithoutUnitReadsPlainNumbersAndShowsItsOwnSuffix) {
    std::vector<double> aufrufe;
    const auto merke = [&](double v) { aufrufe.push_back(v); };
    PropertyBarField prozent("Deckkraft", 12.5, std::nullopt, QString("%"), 0, std::nullopt, merke);
    // 12.5 rounds down to 12 while 13.5 in the table below rounds up to 14. Taken together they
    // show rounding to the even digit, where rounding halves up would give 13 and 14.
    EXPECT_EQ(prozent.eingabe()->text(), "12") << "ties go to the even digit";
    EXPECT_EQ(prozent.einheitText(), "%");
    EXPECT_EQ(prozent.hoch(), nullptr);
    prozent.eingabe()->setText("1e2");
    QTest::keyClick(prozent.eingabe(), Qt::Key_Return);
    PropertyBarField punkte("X", 0, MeasurementUnit::points, QString("%"), 0, std::nullopt, merke);
    EXPECT_EQ(punkte.einheitText(), "pt") << "a unit's suffix wins over the caller's";
    punkte.eingabe()->setText("-3");
    QTest::keyClick(punkte.eingabe(), Qt::Key_Return);
    // Hexadecimal floats, infinities and overflows are refused like any other text: back to the value.
    for (const char* falsch : {"0x10", "-0X1p3", "0x1,8", "inf", "nan", "1e999"}) {
        punkte.eingabe()->setText(falsch);
        QTest::keyClick(punkte.eingabe(), Qt::Key_Return);
        EXPECT_EQ(punkte.eingabe()->text(), "0") << falsch;
    }
    // Both fields write into the same list. Without a unit, and equally in points, the number goes
    // through unconverted, and the six refused texts have added nothing.
    EXPECT_EQ(aufrufe, (std::vector<double>{100, -3}));

    // displayText is the pure half of the field, tested without a widget. 36 points are half an
    // inch and keep their padding zero as "0.50"; 72 points are 2.54 cm.
    for (const auto& [wert, unit, stellen, text] :
         std::vector<std::tuple<double, std::optional<MeasurementUnit>, int, const char*>>{
             {13.5, std::nullopt, 0, "14"},
             {36, MeasurementUnit::inches, 2, "0.50"},
             {72, MeasurementUnit::centimeters, 2, "2.54"}})
        EXPECT_EQ(PropertyBarField::displayText(wert, unit, stellen), text) << text;

    // An empty callback makes the field read-only: the input is disabled, and the stepper is left
    // out although a step of 1.0 is given.
    PropertyBarField lesend("Fläche", 5, std::nullopt, std::nullopt, 0, 1.0, {});
    EXPECT_FALSE(lesend.eingabe()->isEnabled());
    EXPECT_EQ(lesend.hoch(), nullptr) << "no stepper without onChange";
    EXPECT_EQ(lesend.einheitText(), "");
}

TEST_F(CommandBarTest, FloatingPropertyBarIsCentredOverTheHostsBottomEdge) {
    // One host is wider than the bar's limit of 900 and one is narrower. The first leaves (1200 -
    // 900) / 2 = 150 on each side, the second is filled from edge to edge.
    for (const auto& [hostBreite, breite] : std::vector<std::pair<int, int>>{{1200, 900}, {600, 600}}) {
        QWidget host;
        host.resize(hostBreite, 500);
        auto* leiste =
            floatingPropertyBar(&host, true, 12,
                                {new PropertyBarText("Länge", "3,65 m"), new PropertyBarDivider,
                                 new PropertyBarField("Dicke", 240, MeasurementUnit::millimeters,
                                                      std::nullopt, 0, std::nullopt, [](double) {})});
        host.show();
        QApplication::processEvents();
        ASSERT_NE(leiste->leiste(), nullptr);
        const QRect r = leiste->leiste()->geometry();
        EXPECT_EQ(r.size(), QSize(breite, 34)) << hostBreite;
        EXPECT_EQ(r.left(), (hostBreite - breite) / 2);
        // bottom() is the last row inside the rectangle, so one is added to get the edge. With a
        // gap of 12 in a host of 500 the bar ends at 488.
        EXPECT_EQ(r.bottom() + 1, 500 - 12);
        // Without a duration the change takes effect within the call, so leiste() can be checked
        // without handling events first.
        leiste->setSichtbar(false);
        EXPECT_EQ(leiste->leiste(), nullptr);
    }
}

// A row wider than its area is reached sideways by a plain wheel; one that fits leaves the wheel to
// what lies below.
TEST_F(CommandBarTest, APropertyBarRowWiderThanItsAreaScrollsSidewaysUnderTheWheel) {
    // Sends one wheel turn to the viewport, which is where a scroll area receives its wheel
    // events, and reports whether it was taken. The pixel delta is left empty, so the row has to
    // work from the angle alone; 120 is one notch of a common mouse wheel.
    const auto rad = [](PropertyBarRow& zeile, int dy) {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(zeile.viewport(), &e);
        return e.isAccepted();
    };
    // The fixed width makes the overflow independent of fonts: three labels need at least 360 in
    // an area of 150, which leaves at least 210 to scroll.
    const auto feld = [](const char* t) {
        auto* l = new QLabel(t);
        l->setFixedWidth(120);
        return l;
    };
    PropertyBarRow breit(34, false, {feld("Raster"), feld("Fang"), feld("Einheit")});
    breit.resize(150, 34);
    breit.show();
    QApplication::processEvents();
    EXPECT_TRUE(breit.property("kelvo.rolltSeitlich").toBool());
    ASSERT_GT(breit.horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(rad(breit, -120));
    // One notch down moves the row 60 pixels to the right, and the notch back up returns it to the
    // start.
    EXPECT_EQ(breit.horizontalScrollBar()->value(), 60);
    rad(breit, 120);
    EXPECT_EQ(breit.horizontalScrollBar()->value(), 0);

    PropertyBarRow schmal(34, false, {feld("Raster")});
    schmal.resize(400, 34);
    schmal.show();
    QApplication::processEvents();
    // The event must come back unaccepted. If a row with nothing to scroll took it, the wheel
    // would stop working for a scrollable parent whenever the pointer is over the row.
    EXPECT_FALSE(rad(schmal, -120));
}

TEST_F(CommandBarTest, FloatingPropertyBarMovesInFromTheBottomEdgeWhileItFadesWhenGivenADuration) {
    QWidget host;
    host.resize(800, 400);
    // Created as not shown, so that the first setSichtbar below is a real change with a way to
    // run.
    auto* leiste = floatingPropertyBar(&host, false, 12, {new PropertyBarText("Länge", "3,65 m")});
    host.show();
    QApplication::processEvents();
    // The bar exists as a child even while it is not shown, so it is looked up in the host;
    // leiste() would give null at this point.
    auto* bar = host.findChild<PropertyBar*>();
    ASSERT_NE(bar, nullptr);
    // Returns -1 when no effect is installed, so a missing effect cannot be mistaken for a fully
    // clear bar, whose opacity is 0.
    const auto deckung = [&]() -> double {
        const auto* e = qobject_cast<QGraphicsOpacityEffect*>(bar->graphicsEffect());
        return e ? e->opacity() : -1;
    };

    // Coming: the state at once, the bar below the host's edge and clear, then halfway, then at rest.
    leiste->setSichtbar(true, 150);
    ASSERT_EQ(leiste->leiste(), bar);
    // leistenRahmen() gives the place at rest even while the bar is still on its way, so it can
    // serve as the target for the checks that follow.
    const QRect ruhe = leiste->leistenRahmen();
    EXPECT_EQ(ruhe.bottom() + 1, 400 - 12);
    QVariantAnimation* a = leiste->animation();
    ASSERT_TRUE(leiste->laeuft());
    EXPECT_EQ(a->duration(), 150);
    EXPECT_EQ(a->easingCurve().type(), QEasingCurve::Linear) << "no curve of the bar's own";
    // The height of the host is 400, so the top of the bar starts exactly at the lower edge and
    // nothing of it is in view yet.
    EXPECT_EQ(bar->y(), 400);
    EXPECT_EQ(deckung(), 0.0);
    // The animation is moved by hand and no events are handled in between, so the test does not
    // depend on real time. At 75 of 150 ms a linear run is halfway in position and in opacity.
    a->setCurrentTime(75);
    EXPECT_EQ(bar->y(), (400 + ruhe.y()) / 2);
    EXPECT_NEAR(deckung(), 0.5, 1e-9);
    EXPECT_EQ(bar->x(), ruhe.x()) << "only the height moves";
    a->setCurrentTime(150);
    EXPECT_FALSE(leiste->laeuft());
    EXPECT_EQ(bar->geometry(), ruhe);
    EXPECT_EQ(bar->graphicsEffect(), nullptr) << "drawn straight once at rest";

    // Going: no longer counted as shown and letting clicks through while it leaves; a reversal halfway
    // takes half the time back.
    leiste->setSichtbar(false, 150);
    // The state changes at the start of the way out, while the widget itself stays visible until
    // the end. Code that needs to know what is on screen must therefore ask the widget and not
    // leiste().
    EXPECT_EQ(leiste->leiste(), nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->testAttribute(Qt::WA_TransparentForMouseEvents));
    leiste->animation()->setCurrentTime(75);
    leiste->setSichtbar(true, 150);
    // 75 ms of the way out have passed, so 75 of 150 ms are left for the way back. Taking the full
    // duration would make a reversed bar move at half speed.
    EXPECT_EQ(leiste->animation()->duration(), 75);
    // The way back has to lift the mouse transparency again, otherwise the bar would return to its
    // place and stay deaf to clicks.
    EXPECT_FALSE(bar->testAttribute(Qt::WA_TransparentForMouseEvents));
    leiste->animation()->setCurrentTime(75);
    EXPECT_EQ(bar->geometry(), ruhe);
    // This time the way out runs to its end. There the widget is really hidden and the effect is
    // removed, so the next showing starts from a bar without leftovers.
    leiste->setSichtbar(false, 150);
    leiste->animation()->setCurrentTime(150);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->graphicsEffect(), nullptr);

    // Without a duration, or with the host off screen, the bar simply is where its state says.
    leiste->setSichtbar(true);
    EXPECT_FALSE(leiste->laeuft());
    EXPECT_EQ(bar->geometry(), ruhe);
    host.hide();
    leiste->setSichtbar(false, 150);
    EXPECT_FALSE(leiste->laeuft());
    // isHidden() is used because the host is hidden too: isVisible() would be false for any child
    // of it, whereas isHidden() shows that the bar itself was hidden.
    EXPECT_TRUE(bar->isHidden());
}

namespace {

// The CAD's measure palette: what is selected decides whether the wall tab shows.
enum class Art { keine, wand, linie };

// Each tab carries a predicate on the context and a function that makes its content, so visibility
// is decided anew for a context and a label is created when the function is called. Of the three
// tabs the wall's alone depends on the context.
std::vector<MeasurementTab<Art>> cadTabs() {
    const auto immer = [](const Art&) { return true; };
    return {
        {"home", "cad.masspalette.home", KelvoGlyph::squaresFour, immer,
         [] { return steuerung("Raster 10 mm"); }},
        {"wand", "cad.masspalette.wand", KelvoGlyph::rows, [](const Art& a) { return a == Art::wand; },
         [] { return steuerung("Dicke 240 mm"); }},
        {"ks", "cad.masspalette.ks", KelvoGlyph::crosshair, immer, [] { return steuerung("Welt"); }},
    };
}

} // namespace

TEST_F(CommandBarTest, MeasurementPaletteShowsTheWallTabOnlyForAWallAndReselectsOnAContextChange) {
    auto* auswahl = KelvoTextBindung::mitWert("wand");
    // The counter is declared before the palette. The binding becomes the palette's child and dies
    // with it, so its connection cannot outlive the variable the lambda refers to.
    int schreibvorgaenge = 0;
    QObject::connect(auswahl, &KelvoTextBindung::geschrieben, [&] { ++schreibvorgaenge; });
    KelvoMeasurementPalette<Art> palette(cadTabs(), auswahl, Art::wand, MeasurementUnit::millimeters,
                                         std::nullopt);
    // mitWert returns a plain pointer, and from here on the palette deletes the binding. It is
    // parented after construction because the palette needs the binding as an argument first.
    auswahl->setParent(&palette);
    palette.show();
    QApplication::processEvents();
    EXPECT_EQ(palette.sichtbareTabs(), (std::vector<std::string>{"home", "wand", "ks"}));
    EXPECT_EQ(palette.effektiveAuswahl(), "wand");
    EXPECT_EQ(palette.size().height(), 58);

    // With a line selected the wall tab disappears while it is the chosen one. The choice is
    // written back into the binding, so the owner sees "home" too and the palette is not alone in
    // knowing it.
    palette.setContext(Art::linie);
    EXPECT_EQ(palette.tabKnoepfe().size(), 2u);
    EXPECT_EQ(palette.tabKnopf("wand"), nullptr);
    EXPECT_EQ(auswahl->wert(), "home") << "the hidden selected tab gives way to the first visible";
    EXPECT_EQ(qobject_cast<QLabel*>(palette.gezeigterInhalt())->text(), "Raster 10 mm");

    QTest::mouseClick(palette.tabKnopf("ks"), Qt::LeftButton);
    EXPECT_EQ(auswahl->wert(), "ks");
    EXPECT_EQ(qobject_cast<QLabel*>(palette.gezeigterInhalt())->text(), "Welt");
    // The count so far includes the writes from the context change and the click, so it is the
    // difference from here on that matters.
    const int vorher = schreibvorgaenge;
    palette.setContext(Art::linie);
    EXPECT_EQ(schreibvorgaenge, vorher) << "an equal context writes nothing";
    palette.setContext(Art::keine);
    EXPECT_EQ(auswahl->wert(), "ks") << "a still visible selection stays";
}

TEST_F(CommandBarTest, ATabsGlyphTakesTheFocusOnItsOwnAndTheMenuIsSmall) {
    auto* auswahl = KelvoTextBindung::mitWert("home");
    KelvoMeasurementPalette<Art> palette(cadTabs(), auswahl, Art::wand, MeasurementUnit::millimeters,
                                         std::nullopt);
    auswahl->setParent(&palette);
    palette.show();
    // Keyboard focus needs an active window; without it focusWidget() may be null and the key
    // press below would have no target.
    palette.activateWindow();
    QApplication::processEvents();
    QAbstractButton* tab = palette.tabKnopf("ks");
    ASSERT_NE(tab, nullptr);
    auto* glyph = tab->findChild<KelvoGlyphView*>(QStringLiteral("measurementPalette.tabGlyph"));
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->size(), QSize(12, 12));
    EXPECT_EQ(glyph->focusPolicy(), Qt::StrongFocus);
    tab->setFocus();
    // The key goes to whatever holds the focus after setFocus, and Tab then moves on to the next
    // widget in the focus chain, which has to be the glyph inside the tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), glyph) << "after its tab, the glyph";
    // A click on the glyph still chooses the tab.
    QTest::mouseClick(tab, Qt::LeftButton, {}, glyph->geometry().center());
    EXPECT_EQ(auswahl->wert(), "ks");

    auto* wahl = KelvoTextBindung::mitWert("b");
    MeasurementMenu menue(QStringLiteral("Art"), wahl, {{"a", "Eins"}, {"b", "Zwei"}});
    wahl->setParent(&menue);
    // An untouched combo box serves as the measure, so the comparison follows the style and font
    // of the platform and needs no fixed numbers.
    QComboBox gross;
    EXPECT_EQ(menue.menue()->height(), MeasurementMenu::kleineHoehe);
    // QFontInfo gives the size of the font really used. QFont::pixelSize() would return -1 for a
    // font whose size is set in points.
    EXPECT_LT(QFontInfo(menue.menue()->font()).pixelSize(), QFontInfo(gross.font()).pixelSize())
        << "smaller than a regular one";
    EXPECT_LT(MeasurementMenu::kleineHoehe, gross.sizeHint().height());
    EXPECT_EQ(menue.menue()->currentText(), "Zwei");
}

TEST_F(CommandBarTest, MeasurementPaletteWithoutVisibleTabShowsTheNoSelectionTextAndKeepsTheStoredId) {
    bool zeigen = true;
    // The predicates look at the flag by reference and ignore the context, so the test can make
    // both tabs disappear at once.
    const auto nurWennAn = [&zeigen](const Art&) { return zeigen; };
    std::vector<MeasurementTab<Art>> tabs{
        {"home", "cad.masspalette.home", KelvoGlyph::squaresFour, nurWennAn, [] { return steuerung("A"); }},
        {"ks", "cad.masspalette.ks", KelvoGlyph::crosshair, nurWennAn, [] { return steuerung("B"); }}};
    // A stored id no tab has: the first visible is shown, the stored one is not touched.
    auto* auswahl = KelvoTextBindung::mitWert("weg");
    KelvoMeasurementPalette<Art> palette(std::move(tabs), auswahl, Art::keine, MeasurementUnit::millimeters,
                                         400);
    auswahl->setParent(&palette);
    palette.resize(400, 58);
    palette.show();
    QApplication::processEvents();
    // What is shown and what is stored may differ. "weg" matches no tab, so the first visible one
    // stands in for it, and the binding keeps its text for its owner.
    EXPECT_EQ(palette.effektiveAuswahl(), "home");
    EXPECT_EQ(auswahl->wert(), "weg");

    zeigen = false;
    // Changing the flag alone tells the palette nothing. Setting a context makes it ask the
    // predicates again, and a different one is passed because an equal context may count as no
    // change.
    palette.setContext(Art::wand);
    QApplication::processEvents();
    EXPECT_TRUE(palette.tabKnoepfe().empty());
    // The cast gives both sides the same pointer type for the comparison. The text takes the place
    // of the tab content, so gezeigterInhalt() does not return null here.
    EXPECT_EQ(palette.gezeigterInhalt(), static_cast<QWidget*>(palette.keineAuswahlText()));
    EXPECT_EQ(palette.keineAuswahlText()->value(), "Nothing selected");
    // The stored id outlasts the state without tabs as well. This differs from a chosen tab that
    // becomes hidden while others stay visible, where the binding is rewritten.
    EXPECT_EQ(auswahl->wert(), "weg");
}

TEST_F(CommandBarTest, MeasurementPaletteSqueezesItsStripOnlyBelowItsNaturalWidth) {
    auto* auswahl = KelvoTextBindung::mitWert("home");
    // The last argument limits the width to 120, which is less than the three tabs and the content
    // need, so the strip has to be squeezed.
    KelvoMeasurementPalette<Art> palette(cadTabs(), auswahl, Art::wand, MeasurementUnit::millimeters, 120);
    auswahl->setParent(&palette);
    palette.resize(120, 58);
    palette.show();
    QApplication::processEvents();
    EXPECT_LE(palette.size().width(), 120);
    EXPECT_TRUE(palette.gestaucht());

    auto* frei = KelvoTextBindung::mitWert("home");
    KelvoMeasurementPalette<Art> ohneGrenze(cadTabs(), frei, Art::wand, MeasurementUnit::millimeters,
                                            std::nullopt);
    frei->setParent(&ohneGrenze);
    ohneGrenze.show();
    QApplication::processEvents();
    EXPECT_FALSE(ohneGrenze.gestaucht());
    // With nullopt there is no limit, and a palette shown without a resize takes its size hint,
    // which is its natural width.
    EXPECT_EQ(ohneGrenze.size().width(), ohneGrenze.sizeHint().width());

    // Offered more, the bar's frame takes it up to 900 and the content stays centred at its width.
    const int natur = ohneGrenze.sizeHint().width();
    const auto* rahmen = ohneGrenze.findChild<KelvoFloatingBarChrome*>();
    ASSERT_NE(rahmen, nullptr);
    // The first case needs a natural width of at most 700, since the frame stops at 900. The first
    // element is spelled out as std::pair so that the type of the list can be deduced from it.
    for (const auto& [angeboten, erwartet] : {std::pair{natur + 200, natur + 200}, {2000, 900}}) {
        ohneGrenze.resize(angeboten, KelvoMeasurementPaletteBasis::height);
        QApplication::processEvents();
        EXPECT_FALSE(ohneGrenze.gestaucht());
        // Below the limit the frame fills the palette and starts at 0; for 2000 it stays at 900
        // and starts at (2000 - 900) / 2 = 550.
        EXPECT_EQ(rahmen->geometry(), QRect((angeboten - erwartet) / 2, 0, erwartet, 58)) << angeboten;
        EXPECT_EQ(ohneGrenze.streifen()->width(), natur) << angeboten;
        // The strip keeps its natural width inside the frame and is centred there: with 200 to
        // spare it starts at 100.
        EXPECT_EQ(ohneGrenze.streifen()->mapTo(rahmen, QPoint()).x(), (erwartet - natur) / 2) << angeboten;
    }
}

TEST_F(CommandBarTest, PicturesOfTheMeasurementPaletteAndAPropertyBar) {
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        QWidget grund;
        // Without its own background the area around the bars would not be painted by this widget,
        // and the sample below the floating bar would have no defined colour to compare with.
        grund.setAutoFillBackground(true);
        auto* auswahl = KelvoTextBindung::mitWert("wand");
        auto* palette = new KelvoMeasurementPalette<Art>(cadTabs(), auswahl, Art::wand,
                                                         MeasurementUnit::millimeters, std::nullopt, &grund);
        auswahl->setParent(palette);
        palette->move(10, 10);
        floatingPropertyBar(&grund, true, 12,
                            {new PropertyBarText("Länge", "3,65 m"), new PropertyBarDivider,
                             new PropertyBarField("Dicke", 680.3149606299213, MeasurementUnit::millimeters,
                                                  std::nullopt, 0, 1.0, [](double) {})});
        // The size is set after the bar has been attached, so the bar has to follow its host's
        // resize. At 560 the host is below the limit of 900 and the bar spans the full width.
        grund.resize(560, 140);
        const QImage b = grabbe(grund, "measurementpalette", *theme);
        EXPECT_EQ(b.size(), QSize(560, 140));
        const QRect r = palette->geometry();
        EXPECT_EQ(r.height(), 58);
        // Row 29 is half of the palette's 58, away from its corners, so the sample meets the
        // straight part of the outline.
        EXPECT_EQ(b.pixel(r.left(), r.top() + 29), qColor(theme->separator).rgb()) << "the chrome's outline";
        const auto* tab = palette->tabKnopf("wand");
        ASSERT_NE(tab, nullptr);
        const QPoint ecke = tab->mapTo(&grund, QPoint(0, 0));
        // Two pixels inside the left edge at half height lies on the tab's fill, beside its glyph
        // and its label.
        EXPECT_EQ(b.pixel(ecke.x() + 2, ecke.y() + tab->height() / 2), qColor(theme->accent).rgb())
            << "the selected tab";
        // The bar is 34 high and ends 12 above the lower edge, so 12 + 17 up from there is its
        // middle row, at 111. Row 134 in the next check lies in the gap beneath it.
        EXPECT_EQ(b.pixel(3, 140 - 12 - 17), qColor(theme->backgroundSecondary).rgb()) << "the floating bar";
        EXPECT_EQ(b.pixel(280, 140 - 6), qColor(theme->backgroundPrimary).rgb()) << "below the bar";
    }
}

} // namespace kelvo_command_bar_tests

namespace kelvo_command_bar_tests {

// The caption font is the label's alone; a field given as content keeps its own text size.
TEST_F(CommandBarTest, AFieldGroupsCaptionIsSmallButItsContentKeepsItsFont) {
    auto* feld = new QLineEdit;
    MeasurementFieldGroup gruppe(QStringLiteral("Breite"), feld);
    gruppe.show();
    const auto* label = gruppe.findChild<KelvoThemenText*>();
    ASSERT_NE(label, nullptr);
    // A line edit without a group shows the font a field has by itself, which is the measure for
    // the one inside the group.
    const QLineEdit frei;
    // This difference is a precondition. If both sizes were equal, the two checks below would pass
    // even if the caption font spread to the content.
    ASSERT_NE(QFontInfo(kelvoFont(DesignTokens::Typography::caption)).pixelSize(),
              QFontInfo(frei.font()).pixelSize());
    EXPECT_EQ(QFontInfo(label->font()).pixelSize(),
              QFontInfo(kelvoFont(DesignTokens::Typography::caption)).pixelSize());
    EXPECT_EQ(QFontInfo(feld->font()).pixelSize(), QFontInfo(frei.font()).pixelSize());
    // The gap is measured from the end of the caption to the start of the field, so it stays 6
    // however wide the caption gets.
    EXPECT_EQ(feld->x() - (label->x() + label->width()), 6);
}

TEST_F(CommandBarTest, SymbolGroupFillsTheChosenOptionAndADisabledOneIsInert) {
    auto* gewaehlt = KelvoTextBindung::mitWert("b");
    // The chosen option "b" is disabled from the start. This separates the two rules: being
    // disabled stops clicks, but does not take the mark of the choice away.
    MeasurementSymbolGroup gruppe({{"a", KelvoGlyph::alignLeft, "Links", true},
                                   {"b", KelvoGlyph::alignCenterHorizontal, "Mitte", false},
                                   {"c", KelvoGlyph::alignRight, "Rechts", false}},
                                  gewaehlt);
    gewaehlt->setParent(&gruppe);
    gruppe.show();
    const auto& k = gruppe.knoepfe();
    // The colours are compared as pointers to members of the theme, so the checks say which token
    // a button uses and hold for light and dark alike.
    EXPECT_EQ(k[0]->fuellung(), std::optional<KelvoThemenFarbe>(&DesignTokens::Theme::surfaceOverlay));
    EXPECT_EQ(k[1]->fuellung(), std::optional<KelvoThemenFarbe>(&DesignTokens::Theme::accent))
        << "chosen, though disabled";
    EXPECT_EQ(k[2]->fuellung(), std::nullopt);
    QTest::mouseClick(k[2], Qt::LeftButton);
    EXPECT_EQ(gewaehlt->wert(), "b");
    QTest::mouseClick(k[0], Qt::LeftButton);
    EXPECT_EQ(gewaehlt->wert(), "a");
    EXPECT_TRUE(k[0]->weiss());
    // Once "a" is chosen, "b" is both disabled and not chosen, so it loses its fill altogether
    // instead of taking the surfaceOverlay of an enabled button.
    EXPECT_EQ(k[1]->fuellung(), std::nullopt);
}

TEST_F(CommandBarTest, ASymbolsGlyphTakesTheFocusOnItsOwn) {
    auto* gewaehlt = KelvoTextBindung::mitWert("a");
    MeasurementSymbolGroup gruppe(
        {{"a", KelvoGlyph::alignLeft, "Links", true}, {"b", KelvoGlyph::alignRight, "Rechts", true}},
        gewaehlt);
    gewaehlt->setParent(&gruppe);
    gruppe.show();
    gruppe.activateWindow();
    QApplication::processEvents();
    const auto& k = gruppe.knoepfe();
    auto* glyph = k[1]->findChild<KelvoGlyphView*>();
    ASSERT_NE(glyph, nullptr);
    // The glyph is larger than the 12 of a palette tab, and it sits in the centre of its button,
    // so a click in the middle of the button lands on it.
    EXPECT_EQ(glyph->size(), QSize(16, 16));
    // The glyph takes the focus as an element of its own, so it needs the option's name itself;
    // without one a screen reader would stop on a nameless element.
    EXPECT_EQ(glyph->accessibleName(), "Rechts");
    EXPECT_EQ(glyph->geometry().center(), k[1]->rect().center());
    k[1]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), glyph) << "after its button, the glyph";
    // A click on the glyph still chooses the option.
    QTest::mouseClick(k[1], Qt::LeftButton, {}, glyph->geometry().center());
    EXPECT_EQ(gewaehlt->wert(), "b");
}

} // namespace kelvo_command_bar_tests

namespace kelvo_command_bar_tests {

TEST_F(CommandBarTest, ALongReadOnlyValueIsCutInTheMiddleAndTheToolbarIs38High) {
    PropertyBarText text("Pfad", "Erdgeschoss/Wohnen/Wand 12/Schicht 3/Dämmung");
    // 120 is far too narrow for this path. Cutting in the middle keeps the start and the last
    // part, which tell paths with a common beginning apart.
    text.resize(120, 20);
    text.show();
    QApplication::processEvents();
    const QString gezeigt = text.gezeigterWert();
    EXPECT_TRUE(gezeigt.startsWith("Erd")) << gezeigt.toStdString();
    EXPECT_TRUE(gezeigt.endsWith("mung")) << gezeigt.toStdString();
    // U+2026 is the single ellipsis character; three separate dots would not pass.
    EXPECT_TRUE(gezeigt.contains(QChar(0x2026)));

    // The row keeps its 4-point gap after an empty label.
    PropertyBarText ohneLabel("", "12,5 m");
    ohneLabel.resize(120, 20);
    ohneLabel.show();
    QApplication::processEvents();
    // Direct children come in the order in which they were added, so the label is first and the
    // value second. The count is asserted before both are indexed.
    const auto kinder = ohneLabel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(kinder.size(), 2);
    EXPECT_EQ(kinder[1]->x(), kinder[0]->geometry().right() + 1 + 4);
    // An empty label at 0 has a right edge of -1, so the sum above gives -1 + 1 + 4 = 4, and the
    // value starts there.
    EXPECT_EQ(kinder[1]->x(), 4) << "an empty label takes no width";

    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        Toolbar leiste({steuerung("Datei"), new PropertyBarDivider, steuerung("Ansicht")});
        // The height of 60 is asked for to show that the toolbar stays at 38. Its separator is
        // then the last row, 37.
        leiste.resize(300, 60);
        const QImage b = grabbe(leiste, "toolbar", *theme);
        EXPECT_EQ(b.height(), 38);
        EXPECT_EQ(b.pixel(299, 37), qColor(theme->separator).rgb());
        EXPECT_EQ(b.pixel(299, 10), qColor(theme->backgroundPrimary).rgb());
    }
}

} // namespace kelvo_command_bar_tests

namespace kelvo_command_bar_tests {

TEST_F(CommandBarTest, PicturesOfAnOpenToolToolbarAndAFoldedOverflowToolbar) {
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        QWidget grund;
        grund.setAutoFillBackground(true);
        auto* leiste = new ContextToolbar("Wand", new ContextToolbarField("Dicke", new QLineEdit("240")),
                                          new ContextToolbarField("Höhe", new QLineEdit("2500")), &grund);
        // The row is opened before the geometry is set, because the size hint in the next line has
        // to include the extra row.
        leiste->setErweitertOffen(true);
        leiste->setGeometry(0, 0, 360, leiste->sizeHint().height());
        std::vector<OverflowToolbarItem> items;
        for (const auto& [id, glyph] :
             std::vector<std::pair<const char*, KelvoGlyph>>{{"undo", KelvoGlyph::arrowCounterClockwise},
                                                             {"redo", KelvoGlyph::arrowClockwise},
                                                             {"render", KelvoGlyph::cube},
                                                             {"share", KelvoGlyph::envelope},
                                                             {"settings", KelvoGlyph::gearSix}})
            items.push_back({id, id, glyph, std::string(id) != "redo", {}});
        auto* ueberlauf = new OverflowToolbar(items, &grund);
        // At 90 wide, five items fold to three buttons and the more button, as the 104 and 82
        // limits of the overflow test require.
        ueberlauf->setGeometry(10, 80, 90, 16);
        grund.resize(360, 110);
        const QImage b = grabbe(grund, "contexttoolbar-overflow", *theme);
        const int unten = leiste->size().height();
        EXPECT_GT(unten, 30);
        EXPECT_EQ(b.pixel(200, unten - 1), qColor(theme->separator).rgb()) << "the line under the extra row";
        // Row 29 is the last of the basic row, where the line would be if the toolbar were closed.
        // When open, the line moves down to the end of the extra row and there is one line, not
        // two.
        EXPECT_EQ(b.pixel(200, 29), qColor(theme->backgroundSecondary).rgb()) << "none under the basic row";
        EXPECT_EQ(ueberlauf->versteckt(), 2);
    }
}

} // namespace kelvo_command_bar_tests
