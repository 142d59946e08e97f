/*
 * Checks how number fields read, show, change and report a value that is held in points but
 * displayed in a unit of its own. The first tests call the static parsing and formatting functions
 * directly, and most of the later ones open a small window with the field and a second input, so
 * that focus can really enter and leave. Key presses, drags, arrow buttons and presets are sent
 * through Qt, and the resulting points, displayed text and number of commits are compared. The
 * rule behind many of them is that only a real edit commits, so focusing or leaving must not alter
 * a value that is displayed rounded. The last test measures the colour of the drawn suffix in both
 * themes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>

#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/controls/KelvoCompactField.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoNumberPair.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include "KelvoUI/qt/tests/controls/ControlsTestHilfen.hpp"

namespace kelvo_number_field_tests {

using namespace kelvo::ui;

// The settings of the three fields are made from all their values; none has a default.
static_assert(!std::is_default_constructible_v<KelvoNumberField::Einstellungen>);
static_assert(!std::is_default_constructible_v<KelvoCompactField::Einstellungen>);
static_assert(!std::is_default_constructible_v<KelvoNumberPair::Einstellungen>);
// The first three values alone are not enough either: the later ones have to be given as well.
static_assert(!std::is_constructible_v<KelvoNumberField::Einstellungen, std::optional<MeasurementUnit>,
                                       std::optional<QString>, std::optional<KelvoBereich>>);
// A range is made from its two bounds.
static_assert(!std::is_default_constructible_v<KelvoBereich>);

namespace {

// Points per millimetre: 72 points and 25.4 mm both make one inch, so 25.4 * mm is 72.
constexpr double mm = 72 / 25.4;

// One input for parse with its result in points; nullopt means the text must be refused. A unit
// converts the number, while a suffix is only a text that may follow it.
struct ParseFall {
    const char* text;
    std::optional<MeasurementUnit> unit;
    std::optional<QString> suffix;
    std::optional<double> punkte;
};

// A window holding the field and a second focus target to leave it for.
struct Feldfenster {
    QWidget fenster;
    // Both inputs are children of fenster, which deletes them, so these pointers are valid as long
    // as this struct.
    KelvoNumberField* feld;
    QLineEdit* anderes;
    int commits = 0;
    // Runs inside the field's commit, after the counter has gone up. A test can set it at any time
    // after construction, and left empty it is skipped.
    std::function<void()> beimCommit;

    Feldfenster(double punkte, KelvoNumberField::Einstellungen e) {
        // Replaces any onCommit in the settings passed in; tests hook in through beimCommit
        // instead. The callback keeps this pointer, so the struct has to stay where it was built.
        e.onCommit = [this] {
            ++commits;
            if (beimCommit) beimCommit();
        };
        feld = new KelvoNumberField(punkte, std::move(e), &fenster);
        feld->setGeometry(10, 10, 120, 20);
        anderes = new QLineEdit(&fenster);
        anderes->setGeometry(10, 40, 120, 20);
        fenster.resize(200, 80);
        fenster.show();
        fenster.activateWindow();
        // Focus changes take effect only in an active window, so the constructor waits for that.
        // It uses EXPECT because the ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
    }
    // Focuses the inner input and not the field around it, then lets the events this causes run
    // before the test goes on.
    void fokussiere() {
        feld->eingabe()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Moves the focus to the second input, which is how the field learns that editing has ended.
    void verlasse() {
        anderes->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

// The settings have no defaults, so the neutral values are spelled out and only the unit is then
// set. Tests add their range, presets or label to the returned copy.
KelvoNumberField::Einstellungen millimeter() {
    KelvoNumberField::Einstellungen e(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                      std::nullopt, {});
    e.unit = MeasurementUnit::millimeters;
    return e;
}

// Plays a whole drag on ziel: press at von, a move halfway, a move to the end, one more on the
// same spot, then the release. Code that added up the distance of each move instead of measuring
// from the start would count 5 + 10 + 10 pixels for a drag of 10.
void ziehe(QWidget* ziel, QPoint von, QPointF weg) {
    const QPointF start(von);
    const auto sende = [&](QEvent::Type art, QPointF wo, Qt::MouseButtons knoepfe) {
        QMouseEvent e(art, wo, ziel->mapToGlobal(wo), Qt::LeftButton, knoepfe, Qt::NoModifier);
        QApplication::sendEvent(ziel, &e);
    };
    sende(QEvent::MouseButtonPress, start, Qt::LeftButton);
    sende(QEvent::MouseMove, start + weg / 2, Qt::LeftButton);
    sende(QEvent::MouseMove, start + weg, Qt::LeftButton);
    // Held still: the value must not move again.
    sende(QEvent::MouseMove, start + weg, Qt::LeftButton);
    // At the release no button is held any more, hence NoButton for the pressed buttons.
    sende(QEvent::MouseButtonRelease, start + weg, Qt::NoButton);
}

} // namespace

TEST(KelvoNumberFieldTest, ParseReadsNumbersUnitsAndSeparators) {
    const std::optional<MeasurementUnit> ohne;
    const std::optional<QString> keins;
    // With a unit the result is converted to points: "25.4" in millimetres is 72, and a unit typed
    // with the number takes precedence, so "1 in" is 72 as well. Without a unit the number stands
    // as it is, and only the field's own suffix may follow: "2400 mm" passes with the suffix mm,
    // "5 mm" without one does not. Text that is only partly a number is refused as a whole.
    const ParseFall faelle[] = {
        {"2400 mm", ohne, QStringLiteral("mm"), 2400},
        {"2400mm", ohne, QStringLiteral("mm"), 2400},
        {"\t 2400 \u00a0", ohne, QStringLiteral("mm"), 2400},
        {"2,5", ohne, keins, 2.5},
        {"2.5", ohne, keins, 2.5},
        {"-1e2", ohne, keins, -100},
        {"+.5", ohne, keins, 0.5},
        {"1 in", MeasurementUnit::millimeters, keins, 72},
        {"1 cm", MeasurementUnit::millimeters, keins, 72 / 2.54},
        {"25.4", MeasurementUnit::millimeters, keins, 72},
        {"10 px", MeasurementUnit::millimeters, keins, 10},
        {"1.234,5", ohne, keins, std::nullopt},
        {"", ohne, keins, std::nullopt},
        {"  ", MeasurementUnit::millimeters, keins, std::nullopt},
        {"abc", ohne, keins, std::nullopt},
        {"inf", ohne, keins, std::nullopt},
        {"nan", ohne, keins, std::nullopt},
        {"0x10", ohne, keins, std::nullopt},
        {"1e999", ohne, keins, std::nullopt},
        {"5 mm", ohne, keins, std::nullopt},
        {"5 cm", ohne, QStringLiteral("mm"), std::nullopt},
        {"\u22125", ohne, keins, std::nullopt}, // a minus sign other than the hyphen
        {"1\n", ohne, keins, std::nullopt},     // line breaks are not trimmed
        {"1e", ohne, keins, std::nullopt},
        {"--1", ohne, keins, std::nullopt},
        {"5 ft", MeasurementUnit::millimeters, keins, std::nullopt},
    };
    for (const auto& fall : faelle) {
        const auto wert = KelvoNumberField::parse(QString::fromUtf8(fall.text), fall.unit, fall.suffix);
        // Has to stop the test on a mismatch, because the lines below dereference both values.
        ASSERT_EQ(wert.has_value(), fall.punkte.has_value()) << fall.text;
        if (wert) {
            EXPECT_NEAR(*wert, *fall.punkte, 1e-9) << fall.text;
        }
    }
    // Compared with a written-out number, so the check does not depend on the same formula as the
    // table.
    EXPECT_NEAR(*KelvoNumberField::parse(QStringLiteral("1 cm"), MeasurementUnit::millimeters, keins),
                28.3464566929, 1e-9);
}

TEST(KelvoNumberFieldTest, DisplayUsesTheUnitsDigitsAndTheGivenSeparator) {
    const QString punkt = QStringLiteral(".");
    // The number of decimals depends on the unit: one for millimetres and centimetres, two for
    // inches and none for points. 72 points are 2.54 cm and therefore read "2.5".
    EXPECT_EQ(KelvoNumberField::anzeigeText(72, MeasurementUnit::millimeters, punkt), "25.4");
    EXPECT_EQ(KelvoNumberField::anzeigeText(72, MeasurementUnit::millimeters, QStringLiteral(",")), "25,4");
    EXPECT_EQ(KelvoNumberField::anzeigeText(72, MeasurementUnit::inches, punkt), "1.00");
    EXPECT_EQ(KelvoNumberField::anzeigeText(72, MeasurementUnit::centimeters, punkt), "2.5");
    EXPECT_EQ(KelvoNumberField::anzeigeText(12.6, MeasurementUnit::points, punkt), "13");
    EXPECT_EQ(KelvoNumberField::anzeigeText(2400, std::nullopt, punkt), "2400");
    // Without a unit a whole number has no decimals and others are shown with one. 2400.25 lies
    // exactly between two tenths and comes out as 2400.2, not 2400.3.
    EXPECT_EQ(KelvoNumberField::anzeigeText(2400.25, std::nullopt, punkt), "2400.2");
    EXPECT_EQ(KelvoNumberField::anzeigeText(-0.5, std::nullopt, punkt), "-0.5");
    EXPECT_EQ(KelvoNumberField::anzeigeText(1e6, std::nullopt, punkt), "1000000"); // no grouping

    KelvoNumberField feld(72, millimeter());
    EXPECT_EQ(feld.eingabe()->text(), "25.4");
    // The suffix is found by its object name and read through the property "text", so the test
    // does not depend on its class.
    const auto* suffix = feld.findChild<QWidget*>(QStringLiteral("suffix"));
    ASSERT_NE(suffix, nullptr);
    EXPECT_EQ(suffix->property("text").toString(), "mm");
}

TEST(KelvoNumberFieldTest, FocusWithoutTypingCommitsNothing) {
    // 12.34 mm is about 34.98 points but is displayed as 12.3. Reading the displayed text back
    // would lower the value to about 34.87, which is what this test rules out for Return and for
    // leaving.
    Feldfenster f(12.34 * mm, millimeter());
    // Starts at -1, a value the field does not hold here, so an unchanged variable proves that the
    // signal was not sent.
    double gemeldet = -1;
    QObject::connect(f.feld, &KelvoNumberField::pointsChanged, [&](double p) { gemeldet = p; });
    f.fokussiere();
    EXPECT_TRUE(f.feld->isEditing());
    EXPECT_EQ(f.feld->eingabe()->text(), "12.3");
    QTest::keyClick(f.feld->eingabe(), Qt::Key_Return);
    f.verlasse();
    EXPECT_DOUBLE_EQ(f.feld->points(), 12.34 * mm);
    EXPECT_EQ(f.commits, 0);
    EXPECT_EQ(gemeldet, -1);
    EXPECT_FALSE(f.feld->isEditing());
}

TEST(KelvoNumberFieldTest, TypingAndReturnStoresPointsAndCommitsOnce) {
    Feldfenster f(12.34 * mm, millimeter());
    f.fokussiere();
    f.feld->eingabe()->selectAll();
    // Types the very text already displayed. Since it was typed, it counts as an edit: 12.3 mm is
    // stored and the hidden 0.04 mm are gone.
    QTest::keyClicks(f.feld->eingabe(), QStringLiteral("12.3"));
    QTest::keyClick(f.feld->eingabe(), Qt::Key_Return);
    EXPECT_NEAR(f.feld->points(), 34.8661417, 1e-7);
    EXPECT_EQ(f.commits, 1);
    EXPECT_TRUE(f.feld->eingabe()->hasFocus()); // Return keeps focus
    // Leaving afterwards with the committed text left as it is commits nothing more.
    f.verlasse();
    EXPECT_EQ(f.commits, 1);

    // Leaving after typing commits, in another unit too; clamping applies.
    f.fokussiere();
    f.feld->eingabe()->selectAll();
    // The typed unit applies to this input only: one inch is stored as 72 points and displayed
    // again in millimetres as 25.4.
    QTest::keyClicks(f.feld->eingabe(), QStringLiteral("1 in"));
    f.verlasse();
    EXPECT_DOUBLE_EQ(f.feld->points(), 72);
    EXPECT_EQ(f.feld->eingabe()->text(), "25.4");
    EXPECT_EQ(f.commits, 2);
}

TEST(KelvoNumberFieldTest, TextThatIsNoNumberRevertsWithoutCommit) {
    Feldfenster f(72, millimeter());
    for (const char* text : {"abc", "1.234,5", ""}) {
        f.fokussiere();
        f.feld->eingabe()->selectAll();
        // Deleting the selected text is an edit by itself, so the empty case also tests a changed
        // input, although keyClicks then sends nothing.
        QTest::keyClick(f.feld->eingabe(), Qt::Key_Backspace);
        QTest::keyClicks(f.feld->eingabe(), QString::fromUtf8(text));
        QTest::keyClick(f.feld->eingabe(), Qt::Key_Return);
        // Return alone brings back the text of the stored value; the field need not lose focus for
        // it.
        EXPECT_EQ(f.feld->eingabe()->text(), "25.4") << text;
        f.verlasse();
    }
    EXPECT_DOUBLE_EQ(f.feld->points(), 72);
    EXPECT_EQ(f.commits, 0);
}

TEST(KelvoNumberFieldTest, ArrowKeysStepWithinTheRange) {
    KelvoNumberField::Einstellungen e(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                      std::nullopt, {});
    e.step = 1;
    e.range = KelvoBereich{0, 100};
    Feldfenster f(95, e);
    f.fokussiere();
    // With Shift the step is larger than the plain step of 1: from 95 it would pass the upper
    // bound and is held at 100.
    QTest::keyClick(f.feld->eingabe(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(f.feld->points(), 100);
    EXPECT_EQ(f.commits, 1);
    QTest::keyClick(f.feld->eingabe(), Qt::Key_Up);
    EXPECT_DOUBLE_EQ(f.feld->points(), 100); // held at the bound, still committed
    EXPECT_EQ(f.commits, 2);
    // The step starts from the held value, not from the sum that went past the bound: one down
    // from 100 is 99.
    QTest::keyClick(f.feld->eingabe(), Qt::Key_Down);
    EXPECT_DOUBLE_EQ(f.feld->points(), 99);
    EXPECT_EQ(f.feld->eingabe()->text(), "99");
    EXPECT_EQ(f.commits, 3);

    // The arrow buttons do the same; a click leaves the focus where it was.
    QTest::mouseClick(f.feld->runterKnopf(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(f.feld->points(), 98);
    // The button is named with the real minus sign U+2212, a character that parse refuses as
    // input.
    EXPECT_EQ(f.feld->runterKnopf()->accessibleName(), QString(QChar(0x2212)));
    EXPECT_EQ(f.feld->hochKnopf()->accessibleName(), "+");
}

TEST(KelvoNumberFieldTest, WithoutStepArrowKeysPassOn) {
    Feldfenster f(5, {std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt, std::nullopt, {}});
    // Without a step the arrow buttons are not created, so their accessors return null in this
    // case.
    EXPECT_EQ(f.feld->hochKnopf(), nullptr);
    f.fokussiere();
    QTest::keyClick(f.feld->eingabe(), Qt::Key_Up);
    // A direct call also has no effect, so the guard is not limited to the key handling.
    f.feld->schritt(+1, false);
    EXPECT_DOUBLE_EQ(f.feld->points(), 5);
    EXPECT_EQ(f.commits, 0);
}

TEST(KelvoNumberFieldTest, ScrubbingStepsFromTheStartValue) {
    KelvoNumberField::Einstellungen e(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                      std::nullopt, {});
    e.scrubStep = 1;
    Feldfenster f(10, e);
    // Ten pixels to the right make three steps of 1, from 10 to 13. The drag reports several moves
    // but commits once, at its end.
    ziehe(f.feld->eingabe(), QPoint(20, 10), QPointF(10, 0));
    EXPECT_DOUBLE_EQ(f.feld->points(), 13);
    EXPECT_EQ(f.commits, 1);

    // Less than 2 pixels is a click, not a drag.
    ziehe(f.feld->eingabe(), QPoint(20, 10), QPointF(1.4, 0));
    EXPECT_DOUBLE_EQ(f.feld->points(), 13);
    EXPECT_EQ(f.commits, 1);

    // Leftwards lowers, clamped; every drag's end commits, also over the field's own padding.
    KelvoNumberField::Einstellungen g(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                      std::nullopt, {});
    g.scrubStep = 2;
    g.range = KelvoBereich{0, 100};
    Feldfenster h(3, g);
    // The drag begins 2 px from the left edge on the field itself, not on its inner input. From 3
    // with a step of 2, two steps down already give -1, which the range lifts to 0.
    ziehe(h.feld, QPoint(2, 10), QPointF(-9, 0));
    EXPECT_DOUBLE_EQ(h.feld->points(), 0);
    EXPECT_EQ(h.commits, 1);
}

TEST(KelvoNumberFieldTest, PresetsAreInTheDisplayUnit) {
    KelvoNumberField::Einstellungen e = millimeter();
    // Presets are in the display unit but the range is in points, hence the factor mm in the range
    // alone. Choosing 10 stores 10 * mm, about 28.3 points; unconverted it would store 10.
    e.presets = {10, 2.5};
    e.range = KelvoBereich{0, 20 * mm};
    e.accessibilityLabel = QStringLiteral("Breite");
    Feldfenster f(0, e);
    ASSERT_NE(f.feld->vorgabenMenue(), nullptr);
    const auto eintraege = f.feld->vorgabenMenue()->actions();
    ASSERT_EQ(eintraege.size(), 2);
    // Menu entries leave out a trailing zero, while the field shows the same value with its fixed
    // decimal as "10.0".
    EXPECT_EQ(eintraege[0]->text(), "10 mm");
    EXPECT_EQ(eintraege[1]->text(), "2.5 mm");
    // The name joins the accessibility label and the word for presets with a dash. Without a label
    // the word stands alone, as the second field below shows.
    EXPECT_EQ(f.feld->vorgabenName(), QStringLiteral("Breite \u2013 Presets"));
    EXPECT_EQ(f.feld->vorgabenKnopf()->accessibleName(), f.feld->vorgabenName());
    eintraege[0]->trigger();
    EXPECT_DOUBLE_EQ(f.feld->points(), 10 * mm);
    EXPECT_EQ(f.feld->eingabe()->text(), "10.0");
    EXPECT_EQ(f.commits, 1);

    KelvoNumberField::Einstellungen ohneLabel(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                              std::nullopt, {});
    ohneLabel.presets = {12};
    ohneLabel.fixedSuffix = QStringLiteral("pt");
    KelvoNumberField schrift(9, ohneLabel);
    EXPECT_EQ(schrift.vorgabenName(), "Presets");
    schrift.vorgabenMenue()->actions().front()->trigger();
    EXPECT_DOUBLE_EQ(schrift.points(), 12); // no unit: stored as it stands
}

TEST(KelvoNumberFieldTest, AnOutsideChangeWaitsWhileEditing) {
    Feldfenster f(1, {std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt, std::nullopt, {}});
    f.fokussiere();
    f.feld->eingabe()->selectAll();
    QTest::keyClicks(f.feld->eingabe(), QStringLiteral("7"));
    // The typed 7 is not yet stored when this value arrives. Replacing the text now would destroy
    // the user's input, so the text stays, and leaving the field stores 7 over the 3.
    f.feld->setPoints(3);
    EXPECT_EQ(f.feld->eingabe()->text(), "7");
    f.verlasse();
    EXPECT_DOUBLE_EQ(f.feld->points(), 7);
    f.feld->setPoints(4.25);
    // Not being edited, the field displays the new value at once. 4.25 is exactly halfway between
    // two tenths and is displayed as 4.2.
    EXPECT_EQ(f.feld->eingabe()->text(), "4.2");
}

TEST(KelvoNumberFieldTest, AValueCorrectedAfterItsCommitIsShownWhileFocused) {
    // The caller corrects the value (a width of at least 1) when told of the new value, in onCommit,
    // or once its model has told its views; the focused field must show the stored value, not the
    // typed one.
    enum class Weg { pointsChanged, onCommit, danach };
    // The result has to be the same whether the correction comes during the signal, during the
    // commit callback or only after both.
    for (const Weg weg : {Weg::pointsChanged, Weg::onCommit, Weg::danach}) {
        SCOPED_TRACE(static_cast<int>(weg));
        Feldfenster f(900, {std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt, std::nullopt, {}});
        // Raises a value below 1 to 1, so the typed -500 becomes 1. It calls setPoints while the
        // field is still handling its own commit, which the field has to withstand.
        const auto korrigiere = [&f] { f.feld->setPoints(std::max(1.0, f.feld->points())); };
        if (weg == Weg::pointsChanged) QObject::connect(f.feld, &KelvoNumberField::pointsChanged, korrigiere);
        if (weg == Weg::onCommit) f.beimCommit = korrigiere;
        // An inspector row puts the value it knew back at once; its model's answer comes later.
        if (weg == Weg::danach) {
            // The value goes from -500 back to 900 and then to 1, so the field must not stop at
            // the first answer. The timer has the field as its context and does not fire once the
            // field is gone.
            f.beimCommit = [&f] {
                f.feld->setPoints(900);
                QTimer::singleShot(0, f.feld, [&f] { f.feld->setPoints(1); });
            };
        }
        f.fokussiere();
        f.feld->eingabe()->selectAll();
        QTest::keyClicks(f.feld->eingabe(), QStringLiteral("-500"));
        QTest::keyClick(f.feld->eingabe(), Qt::Key_Return);
        // The zero timer runs only in the event loop, so without this call the late correction
        // would not have arrived.
        QApplication::processEvents();
        EXPECT_TRUE(f.feld->eingabe()->hasFocus());
        EXPECT_DOUBLE_EQ(f.feld->points(), 1);
        EXPECT_EQ(f.feld->eingabe()->text(), "1");
        // The shown value is no fresh typing: leaving commits nothing more.
        f.verlasse();
        EXPECT_EQ(f.commits, 1);
    }
}

TEST(KelvoNumberFieldTest, WhileFocusedWithoutTypingAnOutsideChangeShows) {
    Feldfenster f(1, {std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt, std::nullopt, {}});
    f.fokussiere();
    // Focus alone does not hold back an outside value; typed text does. The new value is therefore
    // displayed at once, and since it is no edit, leaving does not commit.
    f.feld->setPoints(3);
    EXPECT_EQ(f.feld->eingabe()->text(), "3");
    f.verlasse();
    EXPECT_EQ(f.commits, 0);
}

} // namespace kelvo_number_field_tests

namespace kelvo_number_field_tests {

// The unit beside the number is drawn in the faintest text colour, in both themes: its strongest ink
// is that colour over the field's background, never the primary text.
TEST(KelvoNumberFieldTest, TheSuffixIsDrawnInTheTertiaryTextColour) {
    for (const auto* theme : {&DesignTokens::Themes::dark(), &DesignTokens::Themes::light()}) {
        QWidget fenster;
        setKelvoTheme(&fenster, *theme);
        KelvoNumberField::Einstellungen e(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                          std::nullopt, {});
        // Wide letters with thick stems make it likely that some pixels are covered fully, so
        // their colour can be compared with the text colour itself.
        e.fixedSuffix = QStringLiteral("MMMM");
        auto* feld = new KelvoNumberField(2400, std::move(e), &fenster);
        feld->setGeometry(0, 0, 160, 20);
        fenster.resize(160, 20);
        fenster.show();
        QApplication::processEvents();
        const QImage bild = feld->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QWidget* suffix = feld->findChild<QWidget*>(QStringLiteral("suffix"));
        ASSERT_NE(suffix, nullptr);
        const QColor grund = qColor(theme->backgroundPrimary);
        // The distance is the sum of the three channel differences from the background, so it
        // works for light ink on dark ground and the reverse.
        const auto abstand = [&](QColor c) {
            return std::abs(c.red() - grund.red()) + std::abs(c.green() - grund.green()) +
                   std::abs(c.blue() - grund.blue());
        };
        // Begins at the background with distance 0, so any ink replaces it. If no suffix were
        // drawn, the background would remain and the comparison below would fail wherever the two
        // colours differ enough.
        QColor staerkste = grund;
        // Inside the field's border.
        for (int y = 3; y < feld->height() - 3; ++y)
            for (int x = suffix->x(); x < suffix->x() + suffix->width(); ++x)
                if (const QColor c = bild.pixelColor(x, y); abstand(c) > abstand(staerkste)) staerkste = c;
        const QColor tinte = qColor(PlattformFarben::fuer(*theme).tertiaerText);
        const double a = tinte.alphaF();
        // The text colour can be translucent, so it is blended with the background first. Ink of
        // 255 at alpha 0.25 over 55 gives 63.75 + 41.25 = 105.
        const QColor soll = QColor::fromRgbF(tinte.redF() * a + grund.redF() * (1 - a),
                                             tinte.greenF() * a + grund.greenF() * (1 - a),
                                             tinte.blueF() * a + grund.blueF() * (1 - a));
        // The tolerance of 12 leaves room for smoothed letter edges, and the theme's name tells
        // which round failed.
        controls_test::erwarteFarbe(staerkste, soll, theme->name.c_str(), 12);
    }
}

} // namespace kelvo_number_field_tests
