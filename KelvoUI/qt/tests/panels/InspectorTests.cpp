// Inspector sections remember their expansion per app, panel and title; the inspector column's width
// follows its handle within 220…560 and is stored when a drag ends.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <fstream>
#include <type_traits>

#include "KelvoUI/qt/panels/Inspector.hpp"
#include "KelvoUI/qt/panels/InspectorColumn.hpp"
#include "KelvoUI/qt/panels/InspectorColumnWidths.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/InspectorSectionZustand.hpp"
#include "KelvoUI/qt/panels/KelvoAufklappAnimation.hpp"
#include "KelvoUI/qt/panels/KelvoSektionsKopf.hpp"
#include "KelvoUI/qt/panels/KelvoSpaltenMessung.hpp"
#include "KelvoUI/qt/panels/KelvoThemenGlyph.hpp"
#include "KelvoUI/qt/tests/panels/AnimationTestSupport.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

using namespace kelvo::ui;
using kelvo::json::JSONValue;

// A column is made with its id (and the shared store); a store of its own is the tests' form, never a
// null that stands for the shared one.
static_assert(
    !std::is_constructible_v<InspectorColumn, const std::string&, InspectorColumnWidths*, QWidget*>);

namespace {

// Section flags sit behind static functions, so the whole process shares them. The fixture points
// them at the test's own store and back again, which keeps one test's flags out of another's.
class InspectorTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        // The bundle identifier becomes part of the storage key, so it is set before a section
        // builds one; the jq paths below spell it out.
        AppIdentity::setMainBundleIdentifier(AppIdentity::cad().bundleIdentifier);
        InspectorSectionZustand::setDefaults(defaults());
        InspectorSectionZustand::setSpeichernAktiv(true);
    }
    void TearDown() override {
        // The static state leaves this test's store before the base tears down. Writing is
        // switched on again because a test turns it off halfway and may end there.
        InspectorSectionZustand::setDefaults(kelvo::platform::UserDefaults::standard());
        InspectorSectionZustand::setSpeichernAktiv(true);
        DefaultsTest::TearDown();
    }
    // The panel id is fixed to "wand", so two sections with the same title share one stored flag.
    // Tests use that to see what a later section would read.
    std::unique_ptr<InspectorSection> section(const QString& titel, bool anfangs,
                                              std::function<void(bool)> b = {}) {
        return std::make_unique<InspectorSection>(titel, anfangs, "wand", std::move(b), new QLabel("Inhalt"));
    }
};

QString wert(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Value);
}

} // namespace

TEST_F(InspectorTest, KeyJoinsBundlePanelAndTitleVerbatim) {
    // An empty panel id still keeps its separator, hence the two dots before "T". Spaces, slashes,
    // umlauts and dots go into the key unescaped.
    EXPECT_EQ(InspectorSectionZustand::key("T", ""), "kelvo.inspector.com.kelvocreative.kelvocad..T");
    EXPECT_EQ(InspectorSectionZustand::key("Maße / Höhe", "wand.1"),
              "kelvo.inspector.com.kelvocreative.kelvocad.wand.1.Maße / Höhe");
}

TEST_F(InspectorTest, StoredFlagBeatsTheCallersDefault) {
    const std::string key = InspectorSectionZustand::key("Maße", "wand");
    struct Fall {
        std::optional<JSONValue> gespeichert;
        bool anfangs;
        bool erwartet;
    };
    // The caller's default counts only when nothing is stored. Of the stored values only the JSON
    // boolean true expands: the integer 1 and the string "YES" both give a collapsed section
    // although anfangs is true.
    const Fall faelle[] = {
        {std::nullopt, true, true},           {std::nullopt, false, false},
        {JSONValue(false), true, false},      {JSONValue(true), false, true},
        {JSONValue::integer(1), true, false}, {JSONValue::integer(0), true, false},
        {JSONValue("YES"), true, false},
    };
    for (const auto& f : faelle) {
        if (f.gespeichert)
            defaults().set(key, *f.gespeichert);
        else
            defaults().remove(key);
        const auto s = section("Maße", f.anfangs);
        EXPECT_EQ(s->isExpanded(), f.erwartet) << (f.gespeichert ? "stored" : "none") << f.anfangs;
        // The section is never shown here, so isVisible would be false in either state; isHidden
        // tells whether the content itself was hidden.
        EXPECT_EQ(s->content()->isHidden(), !f.erwartet);
        EXPECT_EQ(s->kopf()->chevron()->glyph(), f.erwartet ? KelvoGlyph::caretDown : KelvoGlyph::caretRight);
        EXPECT_EQ(wert(s->kopf()), f.erwartet ? "Expanded" : "Collapsed");
    }
}

TEST_F(InspectorTest, EveryToggleWritesUnlessWritingIsOff) {
    KELVO_JQ_NOETIG();
    auto s = section("Maße", true);
    QTest::mouseClick(s->kopf(), Qt::LeftButton);
    EXPECT_FALSE(s->isExpanded());
    EXPECT_EQ(jq(".\"kelvo.inspector.com.kelvocreative.kelvocad.wand.Maße\""), "false");
    s->kopf()->click();
    EXPECT_EQ(jq(".\"kelvo.inspector.com.kelvocreative.kelvocad.wand.Maße\""), "true");
    // Writing off: the view still toggles, the stored flag decides the next section.
    InspectorSectionZustand::setSpeichernAktiv(false);
    s->kopf()->click();
    EXPECT_FALSE(s->isExpanded());
    EXPECT_EQ(jq(".\"kelvo.inspector.com.kelvocreative.kelvocad.wand.Maße\""), "true");
    // The caller asks for collapsed, yet the section opens: the last written flag is still true,
    // because the click made with writing off left the store alone.
    EXPECT_TRUE(section("Maße", false)->isExpanded());
    // The return value is the flipped state even though nothing is written, so "x" stays without a
    // stored flag.
    EXPECT_EQ(InspectorSectionZustand::umschalten("x", true), false);
    EXPECT_EQ(InspectorSectionZustand::gelesen("x"), std::nullopt);
}

TEST_F(InspectorTest, ANewTitleKeepsTheShownStateAndTogglesUnderIt) {
    // A flag remembered for the new title is not read by a section already shown.
    const std::string alt = InspectorSectionZustand::key("Dicke: 240 mm", "wand");
    const std::string neu = InspectorSectionZustand::key("Dicke: 300 mm", "wand");
    defaults().set(neu, JSONValue(false));
    auto s = section("Dicke: 240 mm", true);
    ASSERT_TRUE(s->isExpanded());
    // Renaming swaps the key under which later toggles are stored, but neither reads the flag
    // waiting there (false) nor changes what is shown.
    s->setTitle("Dicke: 300 mm");
    EXPECT_TRUE(s->isExpanded());
    EXPECT_FALSE(s->content()->isHidden());
    EXPECT_EQ(s->kopf()->chevron()->glyph(), KelvoGlyph::caretDown);
    EXPECT_EQ(s->speicherKey(), neu);
    s->kopf()->click();
    EXPECT_FALSE(s->isExpanded());
    s->kopf()->click();
    EXPECT_EQ(InspectorSectionZustand::gelesen(neu), std::optional<bool>(true));
    // Nothing was ever written under the old title: both clicks came after the renaming, and
    // renaming itself stores nothing.
    EXPECT_EQ(InspectorSectionZustand::gelesen(alt), std::nullopt);
    // A section made anew with that title reads its flag.
    defaults().set(neu, JSONValue(false));
    EXPECT_FALSE(section("Dicke: 300 mm", true)->isExpanded());
}

TEST_F(InspectorTest, ObserverHearsTheStateEachTimeTheSectionComesOnScreen) {
    std::vector<bool> gehoert;
    auto s = section("Maße", false, [&](bool a) { gehoert.push_back(a); });
    s->show();
    s->kopf()->click();
    s->hide();
    s->show();
    // The first show reports false. The click expands the section but reports nothing by itself;
    // the second show then reports true. Two entries, not three, prove that.
    EXPECT_EQ(gehoert, (std::vector<bool>{false, true}));
}

TEST_F(InspectorTest, ColumnMeasureTellsTheRowsHeightNotTheViewports) {
    std::vector<std::pair<double, double>> berichte;
    // The callback is process-wide and captures a local vector by reference. The inspector
    // therefore lives in an inner scope, and the callback is emptied before the vector goes.
    KelvoSpaltenMessung::inspector() = [&](double inhalt, double spalte) {
        berichte.emplace_back(inhalt, spalte);
    };
    {
        Inspector inspector;
        auto* zeile = new QLabel("Zeile");
        zeile->setFixedHeight(100);
        inspector.addRow(zeile);
        inspector.resize(200, 300);
        inspector.show();
        QApplication::processEvents();
    }
    KelvoSpaltenMessung::inspector() = {};
    ASSERT_FALSE(berichte.empty());
    // The last report counts, since the layout may pass through interim sizes. 112 is the row's
    // 100 plus 12 that the inspector adds around it; 300 is the inspector's own height.
    EXPECT_EQ(berichte.back(), (std::pair<double, double>{112, 300}));
}

TEST_F(InspectorTest, ToggleChangesTheStateAtOnceAndTheHeightOver150msEaseInOut) {
    QWidget rahmen;
    auto* spalte = new QVBoxLayout(&rahmen);
    auto* inhalt = new QLabel("Zeile 1\nZeile 2\nZeile 3\nZeile 4");
    auto* s = new InspectorSection("Maße", true, "wand", {}, inhalt);
    spalte->addWidget(s);
    // The stretch takes the spare height of the 400-high frame, so the section's height is its own
    // and can be compared before and after.
    spalte->addStretch(1);
    rahmen.resize(240, 400);
    rahmen.show();
    QApplication::processEvents();
    const int offen = s->height();
    KelvoAufklappAnimation* a = s->aufklappAnimation();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->animation()->duration(), 150);
    EXPECT_EQ(a->animation()->easingCurve().type(), QEasingCurve::InOutQuad);

    s->kopf()->click();
    // The state and the content's visibility follow at once; the height starts where it was.
    EXPECT_FALSE(s->isExpanded());
    EXPECT_TRUE(inhalt->isHidden());
    EXPECT_TRUE(a->laeuft());
    EXPECT_EQ(s->height(), offen);
    // Held at half its course, the animation gives a height strictly between open and closed,
    // however slow the machine is.
    test::haltBeiHalb(a->animation());
    const int mitte = s->height();
    EXPECT_LT(mitte, offen);
    ASSERT_TRUE(test::laeuftAus(a->animation()));
    EXPECT_FALSE(a->laeuft());
    const int zu = s->height();
    EXPECT_LT(zu, mitte);
    // The height is free again: the section asks for its header only.
    EXPECT_EQ(s->maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_EQ(zu, s->sizeHint().height());

    // Two quick toggles: the second starts from the first's end, the final state wins.
    s->kopf()->click();
    EXPECT_TRUE(a->laeuft());
    s->kopf()->click();
    // From collapsed, the first click opens and the second closes again, so the section must end
    // at the height zu while the first animation is cut short.
    EXPECT_FALSE(s->isExpanded());
    ASSERT_TRUE(test::laeuftAus(a->animation()));
    EXPECT_EQ(s->height(), zu);
    s->kopf()->click();
    ASSERT_TRUE(test::laeuftAus(a->animation()));
    EXPECT_EQ(s->height(), offen);
    EXPECT_TRUE(inhalt->isVisible());
}

namespace {

// Columns of one test share a single widths object, made on first use, so a width stored by one
// column is found by the next one with the same id.
class ColumnTest : public test::DefaultsTest {
protected:
    InspectorColumn& spalte(const std::string& id = "cad") {
        if (!breiten_) breiten_ = std::make_unique<InspectorColumnWidths>(defaults());
        // Replacing the window destroys the column of the previous call, so a reference returned
        // earlier must not be used after calling this again. The new column belongs to the new
        // window.
        fenster_ = std::make_unique<QWidget>();
        auto* s = new InspectorColumn(id, *breiten_, fenster_.get());
        fenster_->resize(800, 400);
        fenster_->show();
        return *s;
    }
    // A drag on the handle through the given horizontal offsets from where it was pressed.
    static void ziehe(InspectorColumnGriff* griff, std::initializer_list<int> wege, bool loslassen = true) {
        const QPointF start(3, 50);
        // The global press point is taken once and the offsets are measured from it, not from each
        // other. Local positions are mapped afresh for each event because the handle moves as the
        // column is resized.
        const QPointF global = griff->mapToGlobal(start);
        QMouseEvent druck(QEvent::MouseButtonPress, start, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(griff, &druck);
        QPointF letzter = global;
        for (const int weg : wege) {
            letzter = global + QPointF(weg, 0);
            QMouseEvent zug(QEvent::MouseMove, griff->mapFromGlobal(letzter), letzter, Qt::NoButton,
                            Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(griff, &zug);
        }
        // Without the release the drag stays open, which lets a test look at the store before the
        // drag has ended.
        if (!loslassen) return;
        QMouseEvent los(QEvent::MouseButtonRelease, griff->mapFromGlobal(letzter), letzter, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(griff, &los);
    }
    static void aktion(InspectorColumn& s, const QString& name) {
        QAccessible::queryAccessibleInterface(s.griff())->actionInterface()->doAction(name);
    }
    static double zahl(InspectorColumn& s) {
        return QAccessible::queryAccessibleInterface(s.griff())->valueInterface()->currentValue().toDouble();
    }
    void schreibeRoh(const std::string& json) {
        // Opening the stream truncates the file, so this flag is gone again and the file holds
        // exactly the given text. Raw text can carry a number such as 1e999, which overflows a
        // double.
        defaults().setBoolean("anlegen", true);
        std::ofstream(defaults().filePath()) << json;
    }

    std::unique_ptr<InspectorColumnWidths> breiten_;
    std::unique_ptr<QWidget> fenster_;
};

} // namespace

TEST_F(ColumnTest, DragsFrom280ClampAndStoreOnlyAtTheEnd) {
    KELVO_JQ_NOETIG();
    struct Fall {
        std::initializer_list<int> wege;
        double erwartet;
    };
    // Dragging left widens: the width is 280 minus the offset, held within 220 and 560. So -100
    // gives 380, 100 gives 180 and thus 220, and -400 gives 680 and thus 560.
    const Fall faelle[] = {
        {{-100}, 380},
        {{100}, 220},
        {{-400}, 560},
        // Far right and back: held at 220 until the pointer passes the point where 220 was reached.
        {{200, 80, 60, 50}, 230},
    };
    for (const auto& f : faelle) {
        // A fresh widths object and a removed key make each case start from 280 rather than from
        // the width the previous case stored.
        breiten_.reset();
        defaults().remove(InspectorColumnWidths::schluessel);
        auto& s = spalte();
        EXPECT_EQ(s.breite(), 280);
        ziehe(s.griff(), f.wege, false);
        EXPECT_EQ(s.breite(), f.erwartet);
        EXPECT_EQ(s.width(), static_cast<int>(f.erwartet));
        EXPECT_EQ(jq(".\"kelvo.inspector.columnWidths\""), "null") << "nothing stored while moving";
        // This presses anew at the handle's present place and releases without moving, so the
        // width stays as it is and the release stores it.
        ziehe(s.griff(), {}, true);
        EXPECT_EQ(jq(".\"kelvo.inspector.columnWidths\".cad"), QString::number(f.erwartet).toStdString());
    }
    // Mid-drag: 220 while the pointer is still right of the turning point.
    auto& s = spalte("b");
    // 280 minus 70 is 210, so 220 holds. Adding the way back of 130 to the clamped width would
    // have given 350 instead.
    ziehe(s.griff(), {200, 70});
    EXPECT_EQ(s.breite(), 220);
}

TEST_F(ColumnTest, StoredWidthIsUsedUnclampedAndStepsClampIt) {
    defaults().set(InspectorColumnWidths::schluessel,
                   JSONValue(kelvo::json::JSONObject{{"cad", JSONValue::number(600)},
                                                     {"b", JSONValue::number(230)},
                                                     {"c", JSONValue::number(300.7)}}));
    auto& s = spalte();
    // The limits apply to changes, not to reading: a stored 600 is shown as it is, and even a step
    // upwards brings it down to 560.
    EXPECT_EQ(s.breite(), 600);
    aktion(s, QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(s.breite(), 560);
    EXPECT_EQ(breiten_->breite("cad"), 560);
    auto& b = spalte("b");
    aktion(b, QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(b.breite(), 220);
    aktion(b, QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(b.breite(), 220);
    auto& c = spalte("c");
    // The accessible value is cut to a whole number, not rounded (300.7 would round to 301), while
    // the column itself keeps the fraction.
    EXPECT_EQ(zahl(c), 300);
    EXPECT_EQ(wert(c.griff()), "300");
    EXPECT_EQ(c.griff()->accessibleName(), "Inspector Width");
    EXPECT_EQ(c.griff()->cursor().shape(), Qt::SizeHorCursor);
    // Adjustable by its steps only: a value set through the interface changes nothing.
    QAccessible::queryAccessibleInterface(c.griff())->valueInterface()->setCurrentValue(400);
    EXPECT_EQ(c.breite(), 300.7);
    EXPECT_EQ(breiten_->breite("c"), 300.7);
}

TEST_F(ColumnTest, AStoredDictionaryWithOneBadValueIsIgnoredWhole) {
    KELVO_JQ_NOETIG();
    for (const std::string schlecht : {"\"breit\"", "1e999", "null", "true"}) {
        schreibeRoh("{\"kelvo.inspector.columnWidths\": {\"a\": 300, \"cad\": " + schlecht + "}}");
        breiten_ = std::make_unique<InspectorColumnWidths>(defaults());
        EXPECT_TRUE(breiten_->werte().empty()) << schlecht;
        // The entry for "a" is valid by itself, yet its column starts at 280 because the bad
        // neighbour voids the whole dictionary.
        EXPECT_EQ(spalte("a").breite(), 280) << schlecht;
    }
    breiten_->setzeBreite("neu", 333);
    // The next write replaces the rejected dictionary, so "a" and "cad" do not survive beside the
    // new entry.
    EXPECT_EQ(jq(".\"kelvo.inspector.columnWidths\""), "{\"neu\":333}");
    // Not a dictionary at all.
    schreibeRoh("{\"kelvo.inspector.columnWidths\": [300]}");
    EXPECT_TRUE(InspectorColumnWidths(defaults()).werte().empty());
}

TEST_F(ColumnTest, ResetRemovesTheKeyButShownColumnsKeepTheirWidth) {
    KELVO_JQ_NOETIG();
    auto& s = spalte();
    ziehe(s.griff(), {-50});
    EXPECT_EQ(jq(".\"kelvo.inspector.columnWidths\".cad"), "330");
    breiten_->zuruecksetzen();
    EXPECT_EQ(jq("has(\"kelvo.inspector.columnWidths\")"), "false");
    // A shown column holds its own width (280 + 50), so the reset does not reach it; the column
    // made afterwards finds nothing stored and starts at 280.
    EXPECT_EQ(s.breite(), 330);
    EXPECT_EQ(spalte().breite(), 280);
}
