/*
 * Lays out labelled control rows at chosen widths and checks when they change between one line and
 * a stacked form, often one pixel either side of the limit. The widgets are never shown: lege
 * sizes them and places their layout, after which the tests read geometry straight from the parts.
 * Since the arrangement belongs to the last width given, lege has to run again after a new width
 * or value before positions are read. Other checks cover the tooltip and accessible name a row
 * hands to its parts, and the later ones change a value by mouse, menu, accessibility or setter
 * and compare what the row reports.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QTest>

#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoCompactField.hpp"
#include "KelvoUI/qt/controls/KelvoFieldPair.hpp"
#include "KelvoUI/qt/controls/KelvoFieldRow.hpp"
#include "KelvoUI/qt/controls/KelvoNumberPair.hpp"
#include "KelvoUI/qt/controls/KelvoSchalter.hpp"
#include "KelvoUI/qt/controls/KelvoSegmentRow.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/controls/KelvoToggleRow.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/tests/GekuerzteTexte.hpp"

namespace kelvo_row_layout_tests {

using namespace kelvo::ui;

namespace {

// The placeholder for a missing modifier keeps that case apart from a modifier whose text is
// empty, which is a valid result below.
QString tooltip(QWidget* w) {
    // The search stays with direct children, so a tooltip attached to some nested widget is not
    // mistaken for this one's.
    const auto* m = w->findChild<KelvoTooltipModifier*>(QString(), Qt::FindDirectChildrenOnly);
    return m != nullptr ? m->inhalt().text : QStringLiteral("<none>");
}

// Lays a widget out at a width and the height it asks for there.
void lege(QWidget& w, int breite) {
    // heightForWidth() gives no usable height for a widget whose height does not depend on its
    // width, hence the size hint in that case. The widget must have a layout, which is used below
    // without a check.
    const int h = w.hasHeightForWidth() ? w.heightForWidth(breite) : w.sizeHint().height();
    w.resize(breite, h);
    // A hidden widget gets its resize event only when shown: the layout is placed directly.
    w.layout()->setGeometry(QRect(0, 0, breite, h));
}

// A block of a fixed height that never wraps.
QWidget* block(int hoehe) {
    auto* w = new QWidget;
    // Only the height is fixed, so a layout remains free to set the width, which is what the pair
    // tests measure.
    w->setFixedHeight(hoehe);
    return w;
}

} // namespace

TEST(KelvoFieldRowTest, StacksBelow164AndGoesSideBySideAgainWhenWide) {
    auto* feld = new KelvoNumberField(
        10, {std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt, std::nullopt, {}});
    KelvoFieldRow zeile(QStringLiteral("Dicke"), std::nullopt, std::nullopt, feld);
    lege(zeile, 163);
    EXPECT_TRUE(zeile.istGestapelt());
    // The cast is unchecked and holds because this row has a text caption. A row built with a
    // symbol has no KelvoBeschriftung, as the compact test below shows.
    const auto* caption = static_cast<KelvoBeschriftung*>(zeile.beschriftung());
    EXPECT_FALSE(caption->eineZeile());
    EXPECT_EQ(feld->x(), 0);
    EXPECT_EQ(feld->width(), 163);
    EXPECT_EQ(feld->y(), caption->y() + caption->height() + 4);
    EXPECT_EQ(caption->y(), 2);
    // Margin 2, caption, gap 4, field 20, margin 2: a caption 16 high gives 44.
    EXPECT_EQ(zeile.height(), 2 + caption->height() + 4 + 20 + 2);

    lege(zeile, 300);
    EXPECT_FALSE(zeile.istGestapelt());
    EXPECT_EQ(zeile.height(), 20);
    EXPECT_TRUE(caption->eineZeile());
    EXPECT_EQ(caption->geometry(), QRect(0, 0, 64, 20));
    // The caption column of 64 and a gap of 4 put the field at 68, leaving 300 - 68 = 232 for it.
    EXPECT_EQ(feld->geometry(), QRect(68, 0, 232, 20));

    // The choice is made again on every resize; 164 is the first side-by-side width.
    lege(zeile, 164);
    EXPECT_FALSE(zeile.istGestapelt());
    EXPECT_EQ(feld->accessibleName(), "Dicke");
    EXPECT_EQ(feld->eingabe()->accessibleName(), "Dicke");
    EXPECT_EQ(tooltip(zeile.beschriftung()), "Dicke");
}

TEST(KelvoFieldRowTest, ALongCaptionWidensItsColumnOrStacksButIsNeverCut) {
    auto* feld = new KelvoNumberField(
        10, {std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt, std::nullopt, {}});
    KelvoFieldRow zeile(QStringLiteral("Wandstärke innen"), std::nullopt, std::nullopt, feld);
    const auto* caption = static_cast<KelvoBeschriftung*>(zeile.beschriftung());
    const int b = caption->volleBreite();
    // The text's width depends on the font. Were it no wider than the normal column of 64, the
    // checks below would not show the column growing.
    ASSERT_GT(b, 64);
    lege(zeile, 300);
    EXPECT_FALSE(zeile.istGestapelt());
    EXPECT_EQ(caption->geometry(), QRect(0, 0, b, 20));
    // With a caption 100 wide the field starts at 104 and gets the remaining 196.
    EXPECT_EQ(feld->geometry(), QRect(b + 4, 0, 300 - b - 4, 20));
    EXPECT_TRUE(test::gekuerzteTexte(&zeile).empty());
    // Where the whole caption and the field's own width no longer fit, the caption goes above.
    lege(zeile, b + 4 + feld->sizeHint().width() - 1);
    EXPECT_TRUE(zeile.istGestapelt());
    EXPECT_TRUE(test::gekuerzteTexte(&zeile).empty());
}

TEST(KelvoFieldRowTest, HelpIsTheTooltipEvenWhenEmpty) {
    KelvoFieldRow mitHilfe(QStringLiteral("H"), std::nullopt, QStringLiteral("Höhe über Fußboden"),
                           new QWidget);
    EXPECT_EQ(tooltip(mitHilfe.beschriftung()), "Höhe über Fußboden");
    // An empty help text counts as given and does not fall back to the label; with nullopt, as in
    // the first test, the tooltip is the label.
    KelvoFieldRow leer(QStringLiteral("H"), std::nullopt, QString(), new QWidget);
    EXPECT_EQ(tooltip(leer.beschriftung()), "");
}

TEST(KelvoFieldRowTest, ASymbolMakesItOneCompactLine) {
    KelvoCompactField feld(QStringLiteral("Zeilenabstand"), KelvoFieldSymbol::zeichen(QStringLiteral("ZA")),
                           12, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, {}});
    // 80 is far below the 164 at which a captioned row stacks, so staying on one line here is due
    // to the symbol.
    lege(feld, 80);
    EXPECT_TRUE(feld.istKompakt());
    EXPECT_FALSE(feld.istGestapelt());
    EXPECT_EQ(feld.height(), 20);
    EXPECT_EQ(feld.beschriftung()->width(), 14);
    EXPECT_EQ(feld.findChild<KelvoBeschriftung*>(), nullptr); // no text caption
    // With no text caption to read, the title survives as the symbol's tooltip and as the name of
    // the input.
    EXPECT_EQ(tooltip(feld.beschriftung()), "Zeilenabstand");
    EXPECT_EQ(feld.feld()->eingabe()->accessibleName(), "Zeilenabstand");
    EXPECT_EQ(feld.feld()->einstellungen().scrubStep, 1);
    // The symbol is hidden from accessibility; the control stays.
    QAccessibleInterface* zeile = QAccessible::queryAccessibleInterface(&feld);
    EXPECT_EQ(zeile->indexOfChild(QAccessible::queryAccessibleInterface(feld.beschriftung())), -1);
    EXPECT_GE(zeile->indexOfChild(QAccessible::queryAccessibleInterface(feld.feld())), 0);
}

TEST(KelvoFieldPairTest, TwoColumnsFrom200ElseStacked) {
    // Different heights make it visible that the pair takes the taller one side by side but the
    // sum when stacked, while both blocks keep their own height.
    auto* erstes = block(20);
    auto* zweites = block(30);
    KelvoFieldPair paar(erstes, zweites);
    EXPECT_EQ(paar.sizeHint(), QSize(200, 30));

    lege(paar, 199);
    // Stacked: 20 + 4 + 30 = 54, with the second block starting at 24.
    EXPECT_EQ(paar.height(), 54);
    EXPECT_EQ(erstes->geometry(), QRect(0, 0, 199, 20));
    EXPECT_EQ(zweites->geometry(), QRect(0, 24, 199, 30));

    lege(paar, 200);
    EXPECT_EQ(paar.height(), 30);
    // Side by side, the gap of 4 comes off first: (200 - 4) / 2 = 98 for both, so the second
    // starts at 102.
    EXPECT_EQ(erstes->geometry(), QRect(0, 0, 98, 20));
    EXPECT_EQ(zweites->geometry(), QRect(102, 0, 98, 30));
}

TEST(KelvoFieldPairTest, NumberPairCaptionsAndHelp) {
    KelvoNumberPair ohne(QStringLiteral("B"), 1, QStringLiteral("H"), 2,
                         {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}});
    EXPECT_EQ(tooltip(ohne.firstCaption()), "B");
    EXPECT_EQ(ohne.firstCaption()->accessibleName(), "B");
    EXPECT_EQ(ohne.secondField()->eingabe()->accessibleName(), "H");
    // With these settings the field has neither of the two buttons, and the accessors answer with
    // null, so callers have to check.
    EXPECT_EQ(ohne.firstField()->hochKnopf(), nullptr);
    EXPECT_EQ(ohne.firstField()->vorgabenKnopf(), nullptr);

    KelvoNumberPair::Einstellungen e(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                     {});
    e.firstHelp = QStringLiteral("Breite");
    e.secondHelp = QStringLiteral("Höhe");
    int commits = 0;
    // The callback has to be set before the settings are handed to the pair on the next line.
    e.onCommit = [&] { ++commits; };
    KelvoNumberPair mit(QStringLiteral("B"), 1, QStringLiteral("H"), 2, e);
    EXPECT_EQ(tooltip(mit.secondCaption()), "Höhe");
    // A given help text replaces the short caption in the tooltip and in the accessible name, so
    // \"H\" is announced as \"Höhe\".
    EXPECT_EQ(mit.secondCaption()->accessibleName(), "Höhe");
    EXPECT_EQ(mit.firstField()->eingabe()->accessibleName(), "Breite");
    mit.secondField()->schritt(1, false); // no step: nothing
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(mit.firstCaption()->width(), 15);
}

TEST(KelvoToggleRowTest, OneLineWhenLabelAndSwitchFitElseStacked) {
    KelvoToggleRow zeile(QStringLiteral("Raster einblenden"), false, std::nullopt);
    // Spacing 4 before and after the empty spacer.
    const int passt = zeile.beschriftung()->volleBreite() + 8 + zeile.schalter()->width();
    lege(zeile, 400);
    EXPECT_FALSE(zeile.istGestapelt());
    // The switch follows the whole label, the pair only as wide as it needs.
    EXPECT_EQ(zeile.beschriftung()->width(), zeile.beschriftung()->volleBreite());
    // At 400 there is plenty of room, yet the switch stays right behind the label and its gap of
    // 8: at 108 for a label 100 wide, not at the far edge.
    EXPECT_EQ(zeile.schalter()->x(), passt - zeile.schalter()->width());
    lege(zeile, passt);
    EXPECT_FALSE(zeile.istGestapelt());
    lege(zeile, passt - 1);
    EXPECT_TRUE(zeile.istGestapelt());
    EXPECT_EQ(zeile.schalter()->x(), 0);
    EXPECT_GT(zeile.schalter()->y(), zeile.beschriftung()->y());
    EXPECT_EQ(tooltip(zeile.beschriftung()), "Raster einblenden");
    EXPECT_EQ(zeile.schalter()->accessibleName(), "Raster einblenden");

    // Starts false, and the row starts off, so it turns true only if the signal is sent and
    // carries the new state.
    bool gemeldet = false;
    QObject::connect(&zeile, &KelvoToggleRow::toggled, [&](bool an) { gemeldet = an; });
    QTest::mouseClick(zeile.schalter(), Qt::LeftButton);
    EXPECT_TRUE(zeile.isOn());
    EXPECT_TRUE(gemeldet);

    KelvoToggleRow mitHilfe(QStringLiteral("Fang"), true, QStringLiteral("Fängt an Punkten"));
    EXPECT_EQ(tooltip(mitHilfe.beschriftung()), "Fängt an Punkten");
}

TEST(KelvoValueRowTest, LongValueGoesToItsOwnLine) {
    KelvoValueRow zeile(QStringLiteral("Fläche"), QStringLiteral("12,5 m²"));
    lege(zeile, 260);
    EXPECT_FALSE(zeile.istGestapelt());
    EXPECT_EQ(zeile.wert()->x() + zeile.wert()->width(), 260); // at the trailing edge
    EXPECT_EQ(tooltip(zeile.wert()), "12,5 m²");
    // Spacing 4, a spacer of at least 4 and spacing 4 between label and value.
    const int passt = zeile.beschriftung()->volleBreite() + 12 + zeile.wert()->volleBreite();
    // The exact sum still fits on one line; one pixel less stacks the row.
    lege(zeile, passt);
    EXPECT_FALSE(zeile.istGestapelt());
    lege(zeile, passt - 1);
    EXPECT_TRUE(zeile.istGestapelt());

    const QString lang = QStringLiteral("Außenwand Mauerwerk 36,5 cm mit Wärmedämmverbundsystem und Putz");
    // The same row is reused, so the new value has to change the arrangement at the unchanged
    // width of 260 and update the tooltip too.
    zeile.setValue(lang);
    lege(zeile, 260);
    EXPECT_TRUE(zeile.istGestapelt());
    EXPECT_EQ(zeile.wert()->x(), 0);
    EXPECT_GE(zeile.wert()->y(), zeile.beschriftung()->y() + zeile.beschriftung()->height() + 4);
    EXPECT_GT(zeile.wert()->height(), QFontMetrics(zeile.wert()->font()).height()); // wrapped, not cut
    EXPECT_EQ(tooltip(zeile.wert()), lang);
}

TEST(KelvoPickerRowTest, SelectAndSegmentRowsFollowTheFieldRowRule) {
    const std::vector<KelvoAuswahl> eintraege{{QStringLiteral("Massiv"), 1}, {QStringLiteral("Holz"), 2}};
    KelvoSelectRow auswahl(QStringLiteral("Bauart"), eintraege, 2);
    // The selection is the entry's value and not its position: 2 belongs to \"Holz\", which stands
    // at index 1.
    EXPECT_EQ(auswahl.selection(), QVariant(2));
    EXPECT_EQ(auswahl.menue()->accessibleName(), "Bauart");
    lege(auswahl, 163);
    EXPECT_TRUE(auswahl.istGestapelt());
    lege(auswahl, 240);
    EXPECT_FALSE(auswahl.istGestapelt());
    QVariant gewaehlt;
    QObject::connect(&auswahl, &KelvoSelectRow::selectionChanged, [&](const QVariant& v) { gewaehlt = v; });
    auswahl.menue()->setCurrentIndex(0);
    // Choosing index 0 reports the value 1. The variable was an invalid QVariant before, so a
    // signal that is not sent cannot match.
    EXPECT_EQ(gewaehlt, QVariant(1));

    KelvoSegmentRow segmente(QStringLiteral("Seite"), eintraege, 1);
    lege(segmente, 163);
    EXPECT_TRUE(segmente.istGestapelt());
    EXPECT_TRUE(segmente.segment(0)->isChecked());
    // The variable still holds 1 from the select row, so reading 2 after the click shows that the
    // segment row itself reported.
    QObject::connect(&segmente, &KelvoSegmentRow::selectionChanged, [&](const QVariant& v) { gewaehlt = v; });
    QTest::mouseClick(segmente.segment(1), Qt::LeftButton);
    EXPECT_EQ(gewaehlt, QVariant(2));
    EXPECT_EQ(segmente.selection(), QVariant(2));
    EXPECT_FALSE(segmente.segment(0)->isChecked());
}

} // namespace kelvo_row_layout_tests

namespace kelvo_row_layout_tests {

TEST(KelvoPickerRowTest, SegmentRowIsOneChoiceNamedByItsLabel) {
    using namespace kelvo::ui;
    const std::vector<KelvoAuswahl> eintraege{
        {QStringLiteral("Links"), 1}, {QStringLiteral("Mitte & Achse"), 2}, {QStringLiteral("Rechts"), 3}};
    // Titles are shown as given: "&" marks no mnemonic.
    KelvoSegmentRow zeile(QStringLiteral("Anschlag"), eintraege, 2);
    // The tab list is the row's content, not the row, and it takes its name from the row's label.
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(zeile.content());
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->role(), QAccessible::PageTabList);
    EXPECT_EQ(liste->text(QAccessible::Name), "Anschlag");
    // Reads the states afresh on every call and gathers the titles of all selected tabs, so no
    // selection and a double selection would both show in the result.
    const auto gewaehlt = [&] {
        std::vector<QString> an;
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* segment = QAccessible::queryAccessibleInterface(zeile.segment(i));
            EXPECT_EQ(segment->role(), QAccessible::PageTab);
            EXPECT_EQ(segment->text(QAccessible::Name), eintraege[size_t(i)].titel);
            const QAccessible::State zustand = segment->state();
            // The buttons are checkable inside, as isChecked() in the test above shows, but a tab
            // must be announced as selected and not as ticked.
            EXPECT_FALSE(zustand.checkable || zustand.checked) << i;
            EXPECT_TRUE(zustand.selectable);
            if (zustand.selected) an.push_back(segment->text(QAccessible::Name));
        }
        return an;
    };
    EXPECT_EQ(gewaehlt(), std::vector<QString>{"Mitte & Achse"});
    QVariant gemeldet;
    QObject::connect(&zeile, &KelvoSegmentRow::selectionChanged, [&](const QVariant& v) { gemeldet = v; });
    QAccessible::queryAccessibleInterface(zeile.segment(2))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // Segment 2 is the third entry and carries the value 3; pressing through accessibility has to
    // send the signal just as a click does.
    EXPECT_EQ(gemeldet, QVariant(3));
    EXPECT_EQ(gewaehlt(), std::vector<QString>{"Rechts"});
    // A change from outside moves the selected tab too; a value no entry carries selects none.
    zeile.setSelection(1);
    EXPECT_EQ(gewaehlt(), std::vector<QString>{"Links"});
    // \"Links\" was selected a moment ago, so an empty result means the old choice was really
    // cleared and not just left in place.
    zeile.setSelection(9);
    EXPECT_TRUE(gewaehlt().empty());
}

} // namespace kelvo_row_layout_tests
