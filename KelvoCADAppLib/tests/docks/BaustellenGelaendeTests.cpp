// The building sites and terrain panels with their add sheets, on the offscreen platform; the saved
// terrain is read back from the container by unzip and jq.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADBaustelle.hpp"
#include "KelvoCAD/model/CADGelaende.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/docks/BaustellenSektion.hpp"
#include "KelvoCADAppLib/docks/GelaendeSektion.hpp"
#include "KelvoCADAppLib/tests/support/SprachWechsel.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <string>

namespace baustellen_tests {

using namespace kelvo::app;
using namespace kelvo::cad;

// Clicks, undo and redo show in the panels after the event loop has run. Three turns leave room
// for work that one turn sets off for the next.
void drehe() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Reads the titles from the row widgets and not from the document, so it proves what the list
// shows and in which order.
std::vector<std::string> titel(const BaustellenSektion& s) {
    std::vector<std::string> t;
    for (auto* z : s.zeilen())
        t.push_back(z->findChild<QLabel*>(QStringLiteral("titel"))->text().toStdString());
    return t;
}

// Fires the menu's entry directly, without opening the menu. The index follows the order of the
// entries: the tests use 0 for geplant and 1 for laufend.
void waehleStatus(QWidget* zeile, int index) {
    auto* menue = zeile->findChild<QToolButton*>(QStringLiteral("statusMenue"))->menu();
    menue->actions().at(index)->trigger();
    drehe();
}

TEST(BaustellenSektion, SavesTrimmedSiteLastAndStatusChoiceOnlyStepsWhenItDiffers) {
    CADWerkzeugController c;
    BaustellenSektion s(c);
    s.show();
    EXPECT_TRUE(s.leerHinweis()->isVisibleTo(&s));
    EXPECT_TRUE(s.zeilen().isEmpty());

    // Each call opens a sheet and checks its starting state, so the second one also shows that
    // nothing of the first is left over. Spaces and tabs alone do not count as a title. A failed
    // ASSERT leaves just this lambda, and the test runs on.
    const auto anlegen = [&](const QString& t) {
        s.hinzufuegen()->click();
        ASSERT_NE(s.blatt(), nullptr);
        auto* b = s.blatt();
        EXPECT_EQ(b->status()->currentIndex(), 0);
        const auto* statusLabel = b->findChild<QLabel*>(QStringLiteral("statusLabel"));
        ASSERT_NE(statusLabel, nullptr);
        EXPECT_EQ(statusLabel->text(), werkzeugText("ux29.cad.baustelle.status"));
        EXPECT_EQ(statusLabel->buddy(), b->status());
        EXPECT_TRUE(b->titel()->text().isEmpty());
        EXPECT_FALSE(b->speichern()->isEnabled());
        b->titel()->setText(QStringLiteral(" \t "));
        EXPECT_FALSE(b->speichern()->isEnabled());
        b->titel()->setText(t);
        EXPECT_TRUE(b->speichern()->isEnabled());
        QTest::keyClick(b->titel(), Qt::Key_Return);
        drehe();
        EXPECT_EQ(s.blatt(), nullptr);
    };
    anlegen(QStringLiteral("Keller"));
    anlegen(QStringLiteral("  Dach  "));
    EXPECT_FALSE(s.leerHinweis()->isVisibleTo(&s));
    // The blanks around Dach are gone, and the new site stands behind Keller, in the order of
    // saving.
    EXPECT_EQ(titel(s), (std::vector<std::string>{"Keller", "Dach"}));
    // The reference is used up before the next undo; later checks call back() again, because undo
    // and redo change the document.
    const auto& dach = c.dokument().baustellen->back();
    // With the title alone filled in, the site lies at the origin and von stays unset.
    EXPECT_EQ(dach.punkt, CADPoint(0, 0));
    EXPECT_FALSE(dach.von.has_value());

    // Same status: no step; another: one step that undo takes back.
    c.rueckgaengig();
    c.wiederholen();
    drehe();
    const auto vorher = c.kannWiederholen();
    waehleStatus(s.zeilen().at(1), 0);
    EXPECT_EQ(c.kannWiederholen(), vorher);
    waehleStatus(s.zeilen().at(1), 1);
    EXPECT_EQ(c.dokument().baustellen->back().status, CADBaustellenStatus::laufend);
    // One undo is enough to get back to geplant, so the change of status was a single step. The
    // row's label must follow the undo too.
    c.rueckgaengig();
    drehe();
    EXPECT_EQ(c.dokument().baustellen->back().status, CADBaustellenStatus::geplant);
    EXPECT_EQ(s.zeilen().at(1)->findChild<QLabel*>(QStringLiteral("status"))->text(),
              werkzeugText(anzeigeSchluessel(CADBaustellenStatus::geplant)));

    // Delete and undo bring the first row back in its place.
    s.zeilen().at(0)->findChild<QPushButton*>(QStringLiteral("loeschen"))->click();
    drehe();
    EXPECT_EQ(titel(s), (std::vector<std::string>{"Dach"}));
    // Undo has to put Keller back at index 0; added at the end, the list would read Dach, Keller.
    c.rueckgaengig();
    drehe();
    EXPECT_EQ(titel(s), (std::vector<std::string>{"Keller", "Dach"}));
}

// The list lives as long as its dock: hint, add button and the rows' texts follow a language change.
TEST(BaustellenSektion, TextsFollowALanguageChange) {
    // Declared before the controller and the section, so it is destroyed after both.
    kelvo::app::test::SprachWechsel sprache;
    CADWerkzeugController c;
    BaustellenSektion s(c);
    s.show();
    ASSERT_TRUE(c.baustelleHinzufuegen("Keller", "", CADBaustellenStatus::geplant, std::nullopt, std::nullopt,
                                       {0, 0}));
    drehe();
    ASSERT_EQ(s.zeilen().size(), 1);
    // The German text is checked first, so that the English one below can be put down to the
    // change of language.
    ASSERT_EQ(s.hinzufuegen()->text(), QStringLiteral("Baustelle hinzufügen"));

    sprache.zu(kelvo::ui::AppLanguage::en);
    drehe();
    EXPECT_EQ(s.hinzufuegen()->text(), QStringLiteral("Add building site"));
    // The hint is hidden while there is a row, but its text must change as well, because it shows
    // again once the last row is deleted.
    EXPECT_EQ(s.leerHinweis()->text(), QStringLiteral("No building sites yet."));
    ASSERT_EQ(s.zeilen().size(), 1);
    QStringList knoepfe;
    // The status menu hangs on a QToolButton, which is not a QPushButton, so Delete is the one
    // text found.
    for (auto* k : s.zeilen()[0]->findChildren<QPushButton*>())
        knoepfe << k->text();
    EXPECT_EQ(knoepfe, QStringList{QStringLiteral("Delete")});
    EXPECT_EQ(s.zeilen()[0]->findChild<QLabel*>(QStringLiteral("status"))->text(),
              werkzeugText(anzeigeSchluessel(CADBaustellenStatus::geplant)));
}

TEST(BaustellenSektion, SheetCancelsOnEscapeAndWithoutStoreyCannotSave) {
    CADWerkzeugController c;
    BaustellenSektion s(c);
    s.show();
    s.hinzufuegen()->click();
    s.blatt()->titel()->setText(QStringLiteral("Bad"));
    QTest::keyClick(s.blatt(), Qt::Key_Escape);
    drehe();
    EXPECT_EQ(s.blatt(), nullptr);
    // baustellen is optional: an unset list and an empty one both mean that Escape saved nothing.
    EXPECT_FALSE(c.dokument().baustellen && !c.dokument().baustellen->empty());

    aendereDokument(c, [](CADDocument& d) { d.geschosse = {}; });
    drehe();
    s.hinzufuegen()->click();
    auto* b = s.blatt();
    // The title typed into the cancelled sheet must not turn up in the new one.
    EXPECT_TRUE(b->titel()->text().isEmpty());
    b->titel()->setText(QStringLiteral("Bad"));
    // A title is there, so it is the missing storey that keeps saving off, and the sheet shows its
    // notice for that.
    EXPECT_FALSE(b->speichern()->isEnabled());
    EXPECT_TRUE(b->ohneGeschoss()->isVisibleTo(b));
}

TEST(GelaendeSektion, NameAloneGivesFlatTenMetreSquareAndWidthZeroKeepsSaveOff) {
    CADWerkzeugController c;
    // Unlike a building site, terrain can be saved without a storey; taking them all away first
    // shows it.
    aendereDokument(c, [](CADDocument& d) { d.geschosse = {}; });
    GelaendeSektion s(c);
    s.show();
    EXPECT_TRUE(s.leerHinweis()->isVisibleTo(&s));
    s.hinzufuegen()->click();
    auto* b = s.blatt();
    ASSERT_NE(b, nullptr);
    b->name()->setText(QStringLiteral("Garten"));
    EXPECT_TRUE(b->speichern()->isEnabled());
    // After setting a width in code the test calls pruefen itself, then reads the state of the
    // save button.
    b->breite()->setPoints(0);
    b->pruefen();
    EXPECT_FALSE(b->speichern()->isEnabled());
    b->breite()->setPoints(10000);
    b->pruefen();
    b->speichern()->click();
    drehe();
    EXPECT_EQ(s.blatt(), nullptr);
    ASSERT_EQ(s.zeilen().size(), 1);
    EXPECT_EQ(s.zeilen().at(0)->findChild<QLabel*>(QStringLiteral("punkte"))->text(),
              QStringLiteral("4 \u00B7"));
    const auto& g = c.dokument().gelaende->front();
    ASSERT_EQ(g.punkte.size(), 4u);
    // 10000 mm each way from the origin put the third corner, diagonally opposite the first, at
    // (10000, 10000).
    EXPECT_EQ(g.punkte[2].position, CADPoint(10000, 10000));
    for (const auto& p : g.punkte)
        EXPECT_EQ(p.hoeheMm, 0);

    s.zeilen().at(0)->findChild<QPushButton*>(QStringLiteral("loeschen"))->click();
    drehe();
    EXPECT_TRUE(s.zeilen().isEmpty());
    EXPECT_TRUE(s.leerHinweis()->isVisibleTo(&s));
}

// A title that looks like markup is shown as typed: a label left to guess would show it as rich text.
TEST(BaustellenSektion, SiteAndTerrainNamesAreShownAsWritten) {
    CADWerkzeugController c;
    const std::string titelText = "Bad <b>OG</b>";
    const std::string gelaendeName = "Hang <i>Nord</i>";
    // Both entries exist before the panels are built, so the panels must fill their rows from the
    // document as they find it, with no later change to prompt them.
    ASSERT_TRUE(c.baustelleHinzufuegen(titelText, "", CADBaustellenStatus::geplant, std::nullopt,
                                       std::nullopt, CADPoint(0, 0)));
    ASSERT_TRUE(c.gelaendeRechteckAnlegen(gelaendeName, 0, 0, 1000, 1000, {0, 0, 0, 0}));
    BaustellenSektion baustellen(c);
    GelaendeSektion gelaende(c);
    drehe();
    ASSERT_EQ(baustellen.zeilen().size(), 1);
    ASSERT_EQ(gelaende.zeilen().size(), 1);
    for (const QLabel* l : {baustellen.zeilen().at(0)->findChild<QLabel*>(QStringLiteral("titel")),
                            gelaende.zeilen().at(0)->findChild<QLabel*>(QStringLiteral("name"))}) {
        ASSERT_NE(l, nullptr);
        // A QLabel starts out as AutoText and guesses by the content. Text with these tags would
        // be taken for rich text, so a label that holds the name unchanged has to be set to
        // PlainText.
        EXPECT_TRUE(l->textFormat() == Qt::PlainText ||
                    (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(l->text())))
            << l->text().toStdString();
    }
    // Rules out escaping the tags as a way to pass: the label must hold the title character for
    // character.
    EXPECT_EQ(baustellen.zeilen().at(0)->findChild<QLabel*>(QStringLiteral("titel"))->text().toStdString(),
              titelText);
}

TEST(GelaendeSektion, FirstHeightRaisesOnlyTheFirstCornerInTheSavedDocument) {
    CADWerkzeugController c;
    GelaendeSektion s(c);
    s.hinzufuegen()->click();
    auto* b = s.blatt();
    b->name()->setText(QStringLiteral("Hang"));
    // x is set to -500 and y is left alone, which puts the first corner at (-500, 0).
    b->x()->setPoints(-500);
    b->hoehe(0)->setPoints(100);
    b->speichern()->click();
    drehe();

    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-hang");
    const std::string pfad = (ordner / "hang.qvcad").string();
    CADDocumentStore::save(c.dokument(), pfad, nullptr, "test");
    for (const char* werkzeug : {"unzip", "jq"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug)) KELVO_WERKZEUG_FEHLT(werkzeug);
    // The filter keeps corners with a height other than 0, so a single position in the output
    // shows that the other three stayed flat.
    const std::string raus = kelvo::testwerkzeuge::befehlsAusgabe(
        "unzip -p '" + pfad +
        "' document.json | jq -c '[.gelaende[0].punkte[] | select(.hoeheMm != 0) | .position]'");
    EXPECT_EQ(raus, "[{\"x\":-500,\"y\":0}]\n") << raus;
}

} // namespace baustellen_tests
