// The canvas command palette: the choice and run rules headless, then opening by Ctrl+K and "/",
// typing, moving the highlight, running and closing with real key events on the offscreen platform,
// and pictures of the open palette in both themes.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/canvas/CADBefehlsPaletteBox.hpp"
#include "KelvoCADAppLib/canvas/CADKontextOptionen.hpp"
#include "KelvoCADAppLib/canvas/CADKopfBereich.hpp"
#include "KelvoCADAppLib/canvas/CADKopfTasten.hpp"
#include "KelvoCADAppLib/canvas/CADPalettenAktion.hpp"
#include "KelvoCADAppLib/canvas/CADSchrittLeiste.hpp"
#include "KelvoCADAppLib/canvas/ZeichenPalette.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace zeichen_befehlspalette_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
namespace DT = kelvo::ui::DesignTokens;

// Handling one event can queue others, such as a repaint after a change of focus, so the queue is
// run several times before a test looks at the result.
void drehe() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Keeps the order of the commands, so a position found here can also be used as the index of the
// row that shows the command.
std::vector<std::string> ids(const std::vector<CADBefehl>& befehle) {
    std::vector<std::string> out;
    for (const auto& b : befehle)
        out.push_back(b.id);
    return out;
}

TEST(ZeichenPalette, ReturnRulesAndTheLastCommand) {
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    ZeichenZustand z;
    std::vector<CADAppBefehl> gelaufen;
    // Stands in for the owner of the canvas and records the application commands it is asked to
    // run.
    const ZeichenPalette::BefehlAusfuehrer ausfuehrer = [&](CADAppBefehl b) { gelaufen.push_back(b); };
    // Plays a press of Return. It passes no explicit row, so the alias, the highlight or the last
    // command decides. The highlight in z is left as it is, which lets a test set paletteSelektion
    // beforehand.
    const auto enter = [&](const std::string& anfrage) {
        z.paletteOffen = true;
        z.paletteAnfrage = anfrage;
        return ZeichenPalette::fuehreAus(c, z, ZeichenPalette::treffer(z), std::nullopt, anfrage, ausfuehrer);
    };

    // A first empty Return takes the first command: the selection tool.
    c.aktivesWerkzeug.setze(Werkzeug::linie);
    ASSERT_TRUE(enter(""));
    EXPECT_EQ(c.aktivesWerkzeug(), Werkzeug::auswahl);
    EXPECT_FALSE(z.paletteOffen);

    // The alias wins over the highlight.
    z.paletteSelektion = 1;
    ASSERT_TRUE(enter("w"));
    EXPECT_EQ(c.aktivesWerkzeug(), Werkzeug::wand);
    EXPECT_EQ(z.paletteLetzter->id, "werkzeug.wand");
    // Running a command resets the highlight and the query as well as closing the palette, so the
    // next opening starts from the first row.
    EXPECT_EQ(z.paletteSelektion, 0);
    EXPECT_EQ(z.paletteAnfrage, "");

    // An empty Return at the first row repeats it, blanks included; lower rows run themselves.
    c.aktivesWerkzeug.setze(Werkzeug::auswahl);
    // Blanks count as an empty query, and the highlight is back on the first row, so the last
    // command, the wall tool, runs again instead of the first row's selection tool.
    ASSERT_TRUE(enter("  "));
    EXPECT_EQ(c.aktivesWerkzeug(), Werkzeug::wand);
    // Row 2 of the full list, counted from 0, is the door tool. The last command is still the wall
    // tool, so this shows that repeating applies to the first row only.
    z.paletteSelektion = 2;
    ASSERT_TRUE(enter(""));
    EXPECT_EQ(c.aktivesWerkzeug(), Werkzeug::tuer);

    // Nothing matches: nothing changes, the palette stays open.
    EXPECT_FALSE(enter("qqq"));
    EXPECT_TRUE(z.paletteOffen);
    EXPECT_EQ(z.paletteLetzter->id, "werkzeug.tuer");

    // Application commands go to the owner's executor; without one they are still remembered.
    ASSERT_TRUE(enter("sichern"));
    EXPECT_EQ(gelaufen, std::vector<CADAppBefehl>{CADAppBefehl::sichern});
    z.paletteOffen = true;
    const auto treffer = ZeichenPalette::katalog();
    // Here the row is given outright: index 38 in the catalogue, counted from 0. It runs without a
    // query or a highlight to choose it, and with no executor at hand.
    ASSERT_TRUE(ZeichenPalette::fuehreAus(c, z, treffer, 38, "", nullptr));
    EXPECT_EQ(z.paletteLetzter->id, "app.dachDesigner");
    EXPECT_FALSE(z.paletteOffen);
    // Still the one entry from sichern: the command without an executor was remembered but reached
    // no one.
    EXPECT_EQ(gelaufen.size(), 1u);

    // A modify command cancels the stroke and becomes the selection tool's modification.
    c.aktivesWerkzeug.setze(Werkzeug::linie);
    // Leaves a line half drawn, so the last check of this test can show that the stroke was
    // dropped and not merely that the tool changed.
    c.beginneLinie({0, 0});
    ASSERT_TRUE(enter("trim"));
    EXPECT_EQ(c.aktivesWerkzeug(), Werkzeug::auswahl);
    ASSERT_TRUE(c.aktiveAenderung().has_value());
    EXPECT_EQ(c.aktiveAenderung()->id, "trimmen");
    EXPECT_FALSE(c.zeichnetGerade());
}

TEST(ZeichenPalette, HighlightStaysInsideTheRows) {
    ZeichenZustand z;
    struct Fall {
        int von;
        bool runter;
        int anzahl;
        int nach;
    };
    // Covers both ends, the steps between them and an empty list. With no rows, moving down must
    // leave 0; limiting to the count minus one alone would give -1.
    for (const Fall f : {Fall{0, false, 5, 0}, Fall{4, true, 5, 4}, Fall{0, true, 0, 0}, Fall{2, true, 5, 3},
                         Fall{2, false, 5, 1}}) {
        z.paletteSelektion = f.von;
        if (f.runter) {
            ZeichenPalette::runter(z, f.anzahl);
        } else {
            ZeichenPalette::hoch(z);
        }
        EXPECT_EQ(z.paletteSelektion, f.nach) << f.von << (f.runter ? " down " : " up ") << f.anzahl;
    }
    // The stored highlight can lie past the end when the list gets shorter. Reading it limits it
    // to the last row: 9 with three rows gives 2.
    z.paletteSelektion = 9;
    EXPECT_EQ(ZeichenPalette::hervorgehoben(z, 3), 2);
}

TEST(ZeichenPalette, ToolSwitchDropsStrokePreviewAndPendingPoints) {
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    // The preview needs an object to work on, so a line from the origin to (1000, 0) is put into
    // the document first.
    aendereDokument(c, [](CADDocument& d) {
        CADLinie l(kelvo::UUID::generate(), d.ebenen[0].id, CADPoint{}, {1000, 0}, 0);
        d.linien.bearbeiten().push_back(l);
    });
    const auto linie = CADAuswahl::linie(c.dokument().linien[0].id);
    c.aktivesWerkzeug.setze(Werkzeug::wand);
    c.beginneLinie({0, 0});
    c.eingabe.setze("2500");
    c.beginneVorschau(linie);
    ZeichenZustand z;
    // Sets four pending points at once. Each is optional, so the check after the switch can tell a
    // cleared one from one that was kept.
    z.bogenMitte = z.spiegelAchseVon = z.vorschauAnker = z.bemassungVon = CADPoint{1, 1};
    z.griffZug = CADGriffArt::drehung;
    z.liveWinkel = 30;
    z.dachEcke = CADPoint{5, 5};
    // Without a preview at this point, finding it empty after the switch would prove nothing.
    ASSERT_FALSE(c.vorschauPolygon().empty());

    // Also when the tool already is the active one.
    ZeichenPalette::wechsleWerkzeug(c, z, Werkzeug::wand);
    EXPECT_EQ(c.aktivesWerkzeug(), Werkzeug::wand);
    EXPECT_FALSE(c.zeichnetGerade());
    EXPECT_EQ(c.eingabe(), "");
    EXPECT_TRUE(c.vorschauPolygon().empty());
    // One expression for all six fields: it is true as soon as any of them still holds a value.
    EXPECT_FALSE(z.bogenMitte || z.spiegelAchseVon || z.vorschauAnker || z.bemassungVon || z.griffZug ||
                 z.liveWinkel);
    // Fields outside the switch's list stay.
    EXPECT_TRUE(z.dachEcke.has_value());
    // The preview was dropped, not applied, so the line in the document still ends where it was
    // created.
    EXPECT_EQ(c.dokument().linien[0].ende, (CADPoint{1000, 0}));
}

// A canvas in an active window that carries the palette action.
struct Fenster {
    // Declared before the window because members are destroyed in reverse order: the view inside
    // the window goes first, while the controller it was given still exists.
    CADWerkzeugController controller{CADDocument::neu("Unbenannt")};
    QWidget fenster;
    // Owned by the window as its child widget; this is only a pointer to reach it.
    ZeichenflaecheView* view;
    std::vector<CADAppBefehl> gelaufen;

    Fenster() {
        auto* layout = new QVBoxLayout(&fenster);
        // Without margins the view fills the whole window, so positions in the view and in the
        // window agree.
        layout->setContentsMargins(0, 0, 0, 0);
        view = new ZeichenflaecheView(
            controller, "sofa", nullptr, true, nullptr, [this](CADAppBefehl b) { gelaufen.push_back(b); },
            &fenster);
        layout->addWidget(view);
        fenster.resize(1080, 880);
        fenster.show();
        QApplication::setActiveWindow(&fenster);
        // Qt reports a focus widget only in an active window. The key helpers below depend on it,
        // so the constructor waits here before any test sends keys.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
        drehe();
    }
    CADBefehlsPaletteBox& palette() const { return *view->kopf()->befehlsPalette(); }
    ZeichenZustand& zustand() const { return view->zeichenZustand(); }
    QWidget* fokus() const { return QApplication::focusWidget(); }
    // Sends the key to whatever has the focus, as a keyboard would, and falls back to the window
    // when nothing has it. The events are run afterwards, so a test can check the result at once.
    void taste(int key, Qt::KeyboardModifiers m = {}) {
        QTest::keyClick(fokus() ? fokus() : &fenster, static_cast<Qt::Key>(key), m);
        drehe();
    }
    // Has no fallback to the window: a widget must hold the focus when this is called.
    void tippe(const char* text) {
        QTest::keyClicks(fokus(), QString::fromUtf8(text));
        drehe();
    }
};

TEST(CADBefehlsPaletteBox, CtrlKOpensWithTheFocusInTheSearchField) {
    Fenster f;
    QAction* aktion = CADPalettenAktion::fuer(&f.fenster);
    EXPECT_EQ(aktion, CADPalettenAktion::fuer(&f.fenster)); // once per window
    EXPECT_EQ(aktion->objectName(), QStringLiteral("view.commandPalette"));
    EXPECT_EQ(aktion->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_FALSE(f.palette().isVisible());

    // Puts the focus on the plan first, so finding it in the search field later shows that the
    // shortcut moved it.
    f.view->setFocus();
    f.taste(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(f.zustand().paletteOffen);
    EXPECT_TRUE(f.palette().isVisible());
    EXPECT_EQ(f.fokus(), f.palette().suchfeld());
    EXPECT_EQ(f.palette().suchfeld()->placeholderText(), werkzeugText("cad.palette.titel"));
    // With an empty query every command has its row; tests that reopen the palette use the same
    // count to show that the query was cleared.
    EXPECT_EQ(f.palette().zeilen().size(), 39u);
    EXPECT_EQ(f.palette().hervorgehoben(), 0);
    EXPECT_EQ(f.palette().liste()->height(), CADBefehlsPaletteBox::listeHoehe);
    EXPECT_TRUE(f.palette().zeilen()[0]->isVisible());
    EXPECT_GT(f.palette().zeilen()[0]->height(), 18);
    EXPECT_EQ(f.palette().width(), CADBefehlsPaletteBox::breite);
    // Below the step bar.
    EXPECT_GT(f.palette().geometry().top(), f.view->kopf()->schrittLeiste()->geometry().bottom());

    // Pressed again while open: stays open.
    f.taste(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(f.zustand().paletteOffen);
}

TEST(CADBefehlsPaletteBox, AliasWinsOverTheHighlight) {
    Fenster f;
    f.view->paletteOeffnen();
    drehe();
    f.tippe("w");
    ASSERT_FALSE(f.palette().treffer().empty());
    EXPECT_EQ(f.palette().treffer()[0].id, "werkzeug.wand");
    // Moves the highlight off the wall tool's row, so the Return below can end in the wall tool
    // only through its alias.
    f.taste(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(f.palette().hervorgehoben(), 1);
    EXPECT_TRUE(f.palette().zeilen()[1]->hervorgehoben());
    f.taste(Qt::Key_Return);
    EXPECT_EQ(f.controller.aktivesWerkzeug(), Werkzeug::wand);
    EXPECT_FALSE(f.palette().isVisible());
    // The keyboard is back on the plan, not in a field of the step bar.
    EXPECT_EQ(f.fokus(), f.view);
}

// Only the highlighted row lies on the accent at 15 %; the others stay clear, also while pressed.
TEST(CADBefehlsPaletteBox, OnlyTheHighlightedRowIsFilled) {
    Fenster f;
    f.view->paletteOeffnen();
    drehe();
    ASSERT_GE(f.palette().zeilen().size(), 2u);
    const auto grund = [](QWidget* zeile) {
        // On a transparent image the alpha of a pixel is exactly what the row itself painted. The
        // empty render flags leave out the background and the child widgets, such as the title.
        QImage bild(zeile->size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        zeile->render(&bild, QPoint(), QRegion(), QWidget::RenderFlags());
        // Right of the title, where only the row's ground is.
        return bild.pixelColor(bild.width() - 12, bild.height() / 2);
    };
    CADBefehlsZeile* erste = f.palette().zeilen()[0];
    CADBefehlsZeile* zweite = f.palette().zeilen()[1];
    ASSERT_TRUE(erste->hervorgehoben());
    // Alpha has 8 bits, so 15 percent cannot be met exactly: 38 of 255 is 0.149.
    EXPECT_NEAR(grund(erste).alphaF(), 0.15, 0.01);
    // Only sets the pressed look. Neither this nor taking it back emits a click, so the row's
    // command does not run.
    zweite->setDown(true);
    EXPECT_EQ(grund(zweite).alpha(), 0);
    zweite->setDown(false);
}

// Assistive tools hear each row as one button named by its title, not its icon and text again, and
// can run it.
TEST(CADBefehlsPaletteBox, ARowIsOneButtonNamedByItsTitle) {
    Fenster f;
    f.view->paletteOeffnen();
    drehe();
    f.tippe("w");
    ASSERT_FALSE(f.palette().zeilen().empty());
    ASSERT_EQ(f.palette().treffer()[0].id, "werkzeug.wand");
    QAccessibleInterface* zeile = QAccessible::queryAccessibleInterface(f.palette().zeilen()[0]);
    ASSERT_NE(zeile, nullptr);
    EXPECT_EQ(zeile->role(), QAccessible::Button);
    EXPECT_EQ(zeile->text(QAccessible::Name), werkzeugText(f.palette().treffer()[0].titelSchluessel));
    // No children means that the icon and the labels inside the row are not announced a second
    // time.
    EXPECT_EQ(zeile->childCount(), 0);
    ASSERT_NE(zeile->actionInterface(), nullptr);
    // Runs the row through the accessibility interface, without mouse or keyboard, and must choose
    // the tool as a click does.
    zeile->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    drehe();
    EXPECT_EQ(f.controller.aktivesWerkzeug(), Werkzeug::wand);
}

TEST(CADBefehlsPaletteBox, EmptyReturnTakesTheSelectionToolThenRepeats) {
    Fenster f;
    // Starts from another tool, so the change to the selection tool can be seen.
    f.controller.aktivesWerkzeug.setze(Werkzeug::bemassung);
    f.view->paletteOeffnen();
    drehe();
    f.taste(Qt::Key_Return);
    EXPECT_EQ(f.controller.aktivesWerkzeug(), Werkzeug::auswahl);

    // A click runs its own row.
    f.view->paletteOeffnen();
    drehe();
    f.tippe("sichern");
    const auto hits = ids(f.palette().treffer());
    const auto it = std::find(hits.begin(), hits.end(), "app.sichern");
    ASSERT_NE(it, hits.end());
    // Rows stand in the order of the hits, so the position of the id is the index of its row. The
    // check before this keeps a missing command from indexing past the end.
    QTest::mouseClick(f.palette().zeilen()[static_cast<std::size_t>(it - hits.begin())], Qt::LeftButton);
    drehe();
    EXPECT_EQ(f.gelaufen, std::vector<CADAppBefehl>{CADAppBefehl::sichern});

    f.view->paletteOeffnen();
    drehe();
    EXPECT_EQ(f.palette().suchfeld()->text(), QString());
    f.taste(Qt::Key_Return);
    // The second entry comes from the empty Return, which shows that a command run by a click is
    // remembered like one run by a key.
    EXPECT_EQ(f.gelaufen, (std::vector<CADAppBefehl>{CADAppBefehl::sichern, CADAppBefehl::sichern}));
}

TEST(CADBefehlsPaletteBox, NoMatchKeepsItOpenAndEscapeNeedsCtrl) {
    Fenster f;
    f.view->paletteOeffnen();
    drehe();
    f.tippe("qqq");
    EXPECT_TRUE(f.palette().zeilen().empty());
    EXPECT_TRUE(f.palette().leerHinweis()->isVisible());
    EXPECT_EQ(f.palette().leerHinweis()->text(), werkzeugText("cad.palette.leer"));
    EXPECT_FALSE(f.palette().liste()->isVisible());
    // There are no rows to move to, so the highlight has to stay at 0.
    f.taste(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(f.zustand().paletteSelektion, 0);
    f.taste(Qt::Key_Return);
    EXPECT_TRUE(f.palette().isVisible());
    EXPECT_EQ(f.palette().suchfeld()->text(), QStringLiteral("qqq"));

    // Escape alone leaves the palette open; only together with Ctrl does it close.
    f.taste(Qt::Key_Escape);
    EXPECT_TRUE(f.palette().isVisible());
    f.taste(Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_FALSE(f.palette().isVisible());
    // Closing without running a command clears the query and the highlight too, so nothing of the
    // failed search is left at the next opening.
    EXPECT_EQ(f.zustand().paletteAnfrage, "");
    EXPECT_EQ(f.zustand().paletteSelektion, 0);
    f.view->paletteOeffnen();
    drehe();
    EXPECT_EQ(f.palette().suchfeld()->text(), QString());
    EXPECT_EQ(f.palette().zeilen().size(), 39u);
}

// Three invisible 1 × 1 buttons under the list carry the keys, so they work with the keyboard anywhere in
// the window; assistive tools never meet them.
TEST(CADBefehlsPaletteBox, CommandButtonsCarryTheKeysOutsideTheSearchField) {
    Fenster f;
    f.view->paletteOeffnen();
    drehe();
    const auto& knoepfe = f.palette().befehlsKnoepfe();
    // In the order of the buttons: previous, next, close. The loop pairs them by index.
    const char* namen[] = {"Vorheriger Befehl", "Nächster Befehl", "Befehlspalette schließen"};
    for (std::size_t i = 0; i < knoepfe.size(); ++i) {
        ASSERT_NE(knoepfe[i], nullptr);
        EXPECT_EQ(knoepfe[i]->accessibleName(), QString::fromUtf8(namen[i]));
        EXPECT_EQ(knoepfe[i]->size(), QSize(1, 1));
        EXPECT_TRUE(knoepfe[i]->isVisible());
    }
    // Walks the palette's accessible tree from its root with a list of nodes still to visit, so a
    // button hidden deep inside a child would be found too. Children that come back null are
    // skipped.
    std::vector<QAccessibleInterface*> offen{QAccessible::queryAccessibleInterface(&f.palette())};
    while (!offen.empty()) {
        QAccessibleInterface* i = offen.back();
        offen.pop_back();
        for (const char* name : namen)
            EXPECT_NE(i->text(QAccessible::Name), QString::fromUtf8(name));
        for (int k = 0; k < i->childCount(); ++k)
            if (QAccessibleInterface* kind = i->child(k)) offen.push_back(kind);
    }

    // Takes the focus out of the search field while the palette is open. From here on the keys can
    // only work through the buttons, not through the field.
    f.view->setFocus();
    drehe();
    ASSERT_EQ(f.fokus(), f.view);
    f.taste(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(f.palette().hervorgehoben(), 1);
    f.taste(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(f.palette().hervorgehoben(), 0);
    f.taste(Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_FALSE(f.zustand().paletteOffen);
    EXPECT_FALSE(f.palette().isVisible());
}

TEST(CADBefehlsPaletteBox, SlashOpensFromThePlanButStaysTextInAField) {
    Fenster f;
    // The wall tool is chosen first because the thickness field used below belongs to its options
    // in the step bar.
    f.controller.aktivesWerkzeug.setze(Werkzeug::wand);
    drehe();
    auto* dicke = f.view->kopf()
                      ->schrittLeiste()
                      ->optionen()
                      ->steuerung(CADKontextOption::wandDicke)
                      ->findChild<kelvo::ui::KelvoNumberField*>();
    dicke->eingabe()->setFocus();
    f.tippe("/");
    EXPECT_FALSE(f.zustand().paletteOffen);
    // The slash arrived as a character in the field, so it was not swallowed on the way.
    EXPECT_TRUE(dicke->eingabe()->text().endsWith(QLatin1Char('/')));

    f.view->setFocus();
    f.tippe("/");
    ASSERT_TRUE(f.zustand().paletteOffen);
    EXPECT_EQ(f.fokus(), f.palette().suchfeld());
    // In the search field the slash is text.
    f.tippe("/");
    EXPECT_EQ(f.palette().suchfeld()->text(), QStringLiteral("/"));
    // Another part of the canvas that takes characters first keeps the slash.
    f.taste(Qt::Key_Escape, Qt::ControlModifier);
    // Replaces the hook that says whether characters go elsewhere first. With true, a slash on the
    // plan no longer opens the palette, although the same key did so above.
    f.view->kopf()->tasten()->zeichenGehenVor = [] { return true; };
    f.view->setFocus();
    f.tippe("/");
    EXPECT_FALSE(f.zustand().paletteOffen);
}

TEST(CADBefehlsPaletteBox, ChoosingAToolCancelsTheRunningStroke) {
    Fenster f;
    f.controller.aktivesWerkzeug.setze(Werkzeug::wand);
    // Draws with real mouse events, and the button stays down while the palette is used, so the
    // tool changes in the middle of a stroke.
    QTest::mousePress(f.view, Qt::LeftButton, {}, {300, 500});
    QTest::mouseMove(f.view, {500, 500});
    drehe();
    ASSERT_TRUE(f.controller.zeichnetGerade());
    // Adds a typed length to the running stroke, which has to vanish together with it.
    f.controller.eingabe.setze("12");
    f.view->paletteOeffnen();
    drehe();
    f.tippe("l");
    f.taste(Qt::Key_Return);
    EXPECT_EQ(f.controller.aktivesWerkzeug(), Werkzeug::linie);
    EXPECT_FALSE(f.controller.zeichnetGerade());
    EXPECT_EQ(f.controller.eingabe(), "");
    // Lets go of the button only after the checks, so the release has no part in ending the
    // stroke.
    QTest::mouseRelease(f.view, Qt::LeftButton, {}, {500, 500});
}

TEST(CADBefehlsPaletteBox, PicturesOfTheOpenPaletteInBothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-canvas"));
    for (const DT::Theme* theme : {&DT::Themes::light(), &DT::Themes::dark()}) {
        // Each theme gets its own window, so no query, highlight or last command carries over from
        // the other picture.
        Fenster f;
        f.view->paletteOeffnen();
        drehe();
        f.tippe("a");
        // Moves the highlight to row 1, the row whose tint is measured below.
        f.taste(Qt::Key_Down, Qt::ControlModifier);
        const QImage bild =
            kelvo::ui::test::themenBild(f.fenster, ordner, QStringLiteral("befehlspalette"), *theme);
        // At this size one pixel of the picture is one unit of the window, so positions mapped to
        // the window can be read straight from the picture.
        ASSERT_EQ(bild.size(), QSize(1080, 880));
        const QRect box(f.palette().mapTo(&f.fenster, QPoint(0, 0)), f.palette().size());
        EXPECT_EQ(box.width(), 400);
        // The highlighted row is tinted against the box's material.
        auto* zeile = f.palette().zeilen()[1];
        ASSERT_TRUE(zeile->isVisible());
        // The list scrolls, so the row must lie within the box before a pixel is taken from it.
        ASSERT_TRUE(box.contains(QRect(zeile->mapTo(&f.fenster, QPoint(0, 0)), zeile->size())));
        // Both samples avoid text: the first lies 20 pixels from the row's right end, the second 6
        // below the top edge of the box, above the rows.
        const QPoint innen = zeile->mapTo(&f.fenster, QPoint(zeile->width() - 20, zeile->height() / 2));
        const QPoint material = box.topLeft() + QPoint(box.width() / 2, 6);
        EXPECT_NE(QColor(bild.pixel(innen)), QColor(bild.pixel(material))) << theme->name;
        // Opaque: whatever lies below, the box's material and its rows look the same.
        std::vector<QImage> ueber;
        // Paints the palette once over red and once over blue. If any of the ground showed
        // through, the same pixel would differ between the two images.
        for (const QColor unten : {QColor(Qt::red), QColor(Qt::blue)}) {
            QImage b(f.palette().size(), QImage::Format_ARGB32);
            b.fill(unten);
            f.palette().render(&b, {}, {}, QWidget::DrawChildren);
            ueber.push_back(b);
        }
        const QPoint mitte(f.palette().width() / 2, 6);
        EXPECT_EQ(qAlpha(ueber[0].pixel(mitte)), 255) << theme->name;
        EXPECT_EQ(ueber[0].pixel(mitte), ueber[1].pixel(mitte)) << theme->name;
        const QPoint inZeile = zeile->mapTo(&f.palette(), QPoint(zeile->width() - 20, zeile->height() / 2));
        // The row's own fill is translucent, but it lies on the box's opaque material, so it too
        // must look the same over both grounds.
        EXPECT_EQ(ueber[0].pixel(inZeile), ueber[1].pixel(inZeile)) << theme->name;
    }
}

} // namespace zeichen_befehlspalette_tests
