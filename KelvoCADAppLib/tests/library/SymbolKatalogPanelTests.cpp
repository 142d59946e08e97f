// The catalogue panel on the offscreen platform: choosing, placing and editing symbols through two
// panels of one window, the height field's filter, the switcher's two forms, the pattern and material
// sections with their targets, and its picture in both themes.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCADAppLib/library/BibliothekSektionView.hpp"
#include "KelvoCADAppLib/library/CADKatalogWahl.hpp"
#include "KelvoCADAppLib/library/CADSymbolGrafikVorschau.hpp"
#include "KelvoCADAppLib/library/CADZeilenKnopf.hpp"
#include "KelvoCADAppLib/library/SymbolKatalogPanel.hpp"
#include "KelvoCADAppLib/materials/CADMusterEditorView.hpp"
#include "KelvoCADAppLib/materials/ZellenView.hpp"
#include "KelvoCADAppLib/tests/support/KatalogTestHilfen.hpp"
#include "KelvoCADAppLib/tests/support/SprachWechsel.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoThemaGlyph.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>

namespace symbol_katalog_panel_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
namespace DT = kelvo::ui::DesignTokens;

// Drives the catalogue panel with mouse, key and accessibility events and reads the outcome from
// the controller's document, the shared choice string and the panel's widgets. A test usually
// gives a document to a controller, builds a panel on it, acts, and lets the event loop run before
// it looks, since widgets may catch up on a later turn. That helper first carries out deferred
// deletes, which processEvents alone can leave waiting, then runs two rounds so that events posted
// in the first arrive in the second. The picture tests compare rendered pixels with theme colours
// instead.
void weiterLaufen() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::processEvents();
}

// Two storeys, one layer; sofas on both storeys and one chair on the first.
struct ZweiGeschosse {
    // Members are initialised in this order before the constructor body runs, so the document and
    // the four ids are ready when the body fills the storeys, symbols and wall.
    CADDocument d = CADWerkzeugController::standardDokument();
    UUID sofaOben = UUID::generate();
    UUID sofaUnten = UUID::generate();
    UUID stuhl = UUID::generate();
    UUID wand = UUID::generate();
    ZweiGeschosse() {
        // The new storey goes behind the standard document's own, so geschosse[0] stays the lower
        // one. The list receives a copy, and the local object still supplies its id below.
        Geschoss oben(UUID::generate(), "OG", 2800, 2800);
        d.geschosse.push_back(oben);
        // Places a symbol at the origin on the first layer. It gets no height of its own, so a
        // later test can take an empty hoehe as proof that an edit did not reach it.
        const auto symbol = [&](UUID id, const char* katalog, const UUID& geschoss) {
            CADSymbol s(id, katalog, geschoss, d.ebenen[0].id, {}, 0, 1, std::nullopt, std::nullopt,
                        std::nullopt);
            d.symbole.push_back(s);
        };
        symbol(sofaUnten, "sofa", d.geschosse[0].id);
        symbol(sofaOben, "sofa", oben.id);
        symbol(stuhl, "chair", d.geschosse[0].id);
        // The wall is a selection target that is not a symbol. Assigning the list instead of
        // appending leaves this as the document's single wall.
        Wand w(wand, d.geschosse[0].id, d.ebenen[0].id, CADPoint(), {4000, 0}, 200, 2800,
               WandAusrichtung::mittig, "", "vollwand");
        d.waende = {w};
    }
};

// Gives null when no placed symbol has the id. The tests dereference the result directly, so they
// pass ids of the fixture, and they look the symbol up again after an edit instead of keeping the
// pointer.
const CADSymbol* symbolMit(const CADWerkzeugController& c, const UUID& id) {
    for (const auto& s : c.dokument().symbole)
        if (s.id == id) return &s;
    return nullptr;
}

TEST(SymbolKatalogPanel, SektionenUndHoehenText) {
    for (const auto s : {SymbolKatalogPanel::Sektion::symbole, SymbolKatalogPanel::Sektion::muster,
                         SymbolKatalogPanel::Sektion::material, SymbolKatalogPanel::Sektion::bibliothek})
        EXPECT_EQ(SymbolKatalogPanel::sektionAus(SymbolKatalogPanel::rohwert(s)), s);
    // A text that is no raw value gives an empty result, not some default section. The capital
    // letter is enough to miss.
    EXPECT_FALSE(SymbolKatalogPanel::sektionAus("Symbole"));
    struct Fall {
        const char* text;
        std::optional<double> hoehe;
    };
    // Zero in any spelling and an empty text mean no height. The parser takes a decimal point, but
    // not an exponent, a sign or digits of another script: "1e3" gives nothing rather than 1000.
    for (const Fall& f : {Fall{"125", 125.0}, Fall{"0", std::nullopt}, Fall{"", std::nullopt},
                          Fall{"000", std::nullopt}, Fall{"12.5", 12.5}, Fall{"1e3", std::nullopt},
                          Fall{"-4", std::nullopt}, Fall{"\u0661\u0662", std::nullopt}})
        EXPECT_EQ(SymbolKatalogPanel::hoeheAus(QString::fromUtf8(f.text)), f.hoehe) << f.text;
}

TEST(SymbolKatalogPanel, KlickWaehltInBeidenPanelsDesFensters) {
    ZweiGeschosse haus;
    CADWerkzeugController controller(haus.d);
    // The choice lives in one string that both panels point to. A click in one panel can therefore
    // change what the other shows, although neither knows its neighbour.
    auto gewaehlt = std::make_shared<std::string>("chair");
    SymbolKatalogPanel arbeitsbereich(controller, gewaehlt);
    // This second panel is never shown. It must follow the choice all the same, so its state may
    // not depend on being visible.
    SymbolKatalogPanel dock(controller, gewaehlt);
    arbeitsbereich.resize(700, 500);
    arbeitsbereich.show();
    weiterLaufen();
    EXPECT_TRUE(arbeitsbereich.istMarkiert("chair"));
    // The count follows the placed symbols of all storeys.
    ASSERT_NE(arbeitsbereich.anzahlText("sofa"), nullptr);
    // isHidden asks whether the label itself was hidden, while isVisible would also depend on its
    // parents being shown. That makes it the right question for parts of a panel.
    EXPECT_FALSE(arbeitsbereich.anzahlText("sofa")->isHidden());
    // Two sofas are placed, one on each storey, so a count limited to the active storey would give
    // 1 here.
    EXPECT_EQ(arbeitsbereich.anzahlText("sofa")->text(), werkzeugText("cad.katalog.anzahl", 2));
    // No wc is placed, and a count of zero hides the label instead of printing 0.
    EXPECT_TRUE(arbeitsbereich.anzahlText("wc")->isHidden());

    QTest::mouseClick(arbeitsbereich.zeile("sofa"), Qt::LeftButton);
    weiterLaufen();
    EXPECT_EQ(*gewaehlt, "sofa");
    // Choosing a row also arms the symbol tool, so the next click in the plan can place the entry.
    EXPECT_EQ(controller.aktivesWerkzeug(), Werkzeug::symbol);
    // Row mark, preview drawing and preview name are checked in both panels, as one of them could
    // follow the change while another keeps the old entry.
    for (const SymbolKatalogPanel* p : {&arbeitsbereich, &dock}) {
        EXPECT_TRUE(p->istMarkiert("sofa"));
        EXPECT_FALSE(p->istMarkiert("chair"));
        EXPECT_EQ(p->vorschauGrafik()->symbolId(), "sofa");
        EXPECT_EQ(p->vorschauName()->text(), QStringLiteral("Sofa"));
    }
    // The three symbols are the fixture's two sofas and one chair.
    EXPECT_EQ(controller.dokument().symbole.size(), 3u) << "a click places nothing";

    // An id of no entry: no row marked, the preview says so.
    CADKatalogWahl::setze(gewaehlt, "gibt-es-nicht");
    // The choice was written from outside, without a click on a row, so both panels have to learn
    // of it through the shared choice itself.
    weiterLaufen();
    EXPECT_FALSE(dock.istMarkiert("sofa"));
    EXPECT_TRUE(arbeitsbereich.vorschau()->isHidden());
    EXPECT_FALSE(arbeitsbereich.keinSymbolText()->isHidden());
}

TEST(SymbolKatalogPanel, DoppelklickPlatziertImUrsprungUndWaehltAus) {
    CADWerkzeugController controller;
    auto gewaehlt = std::make_shared<std::string>("sofa");
    SymbolKatalogPanel panel(controller, gewaehlt);
    panel.resize(700, 500);
    panel.show();
    weiterLaufen();
    // Nothing is selected yet, so the hint stands where the edit form will appear.
    EXPECT_FALSE(panel.formularLeer()->isHidden());
    // A widget's double-click comes after the press and release of its first click.
    QTest::mouseClick(panel.zeile("wc"), Qt::LeftButton);
    QTest::mouseDClick(panel.zeile("wc"), Qt::LeftButton);
    weiterLaufen();
    ASSERT_EQ(controller.dokument().symbole.size(), 1u) << "the double-click's first click places nothing";
    // The id is made during placing and unknown to the test, so the symbol is read back from the
    // document to compare it with the selection.
    const CADSymbol s = controller.dokument().symbole[0];
    EXPECT_EQ(s.symbolId, "wc");
    EXPECT_EQ(s.einfuegepunkt.x, 0);
    EXPECT_EQ(s.einfuegepunkt.y, 0);
    // The new symbol is selected at once. This is also what brings up the edit form checked below.
    EXPECT_EQ(controller.auswahl(), CADAuswahl::symbol(s.id));
    EXPECT_EQ(controller.aktivesWerkzeug(), Werkzeug::symbol);
    EXPECT_EQ(*gewaehlt, "wc") << "written by the first click";
    // The form replaces the hint, and its entry menu shows the placed symbol's entry, not the
    // "sofa" the choice started with.
    EXPECT_FALSE(panel.formular()->isHidden());
    EXPECT_EQ(panel.eintragWahl()->currentText(), QStringLiteral("WC"));
}

TEST(SymbolKatalogPanel, DoppelklickOhneGeschossLegtNurDasProtokoll) {
    // The recorder stands before the controller and the panel, so messages from their construction
    // would be caught too and would break the exact comparison at the end.
    katalogtest::LogMitschnitt log;
    CADDocument d = CADWerkzeugController::standardDokument();
    // Without a storey there is nothing a symbol could belong to, so placing has to fail.
    d.geschosse.clear();
    CADWerkzeugController controller(d);
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.resize(700, 500);
    panel.show();
    weiterLaufen();
    QTest::mouseClick(panel.zeile("sofa"), Qt::LeftButton);
    QTest::mouseDClick(panel.zeile("sofa"), Qt::LeftButton);
    weiterLaufen();
    EXPECT_TRUE(controller.dokument().symbole.empty());
    // The tool is armed even though placing failed, as choosing a row does not depend on a storey.
    EXPECT_EQ(controller.aktivesWerkzeug(), Werkzeug::symbol);
    // Comparing the whole list proves that the failed placing reports exactly once and that the
    // click before it reports nothing.
    EXPECT_EQ(log.meldungen(), std::vector<std::string>{"error cad_symbol_ohne_geschoss"});
}

TEST(SymbolKatalogPanel, HoehenfeldBehaeltNurZiffernUndUebernimmt) {
    ZweiGeschosse haus;
    CADWerkzeugController controller(haus.d);
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.resize(700, 500);
    panel.show();
    // The selection is made at the controller, as a click in the plan would do it. The panel has
    // to open its form without any row being touched.
    controller.setzeAuswahl(CADAuswahl::symbol(haus.sofaUnten));
    weiterLaufen();
    ASSERT_FALSE(panel.formular()->isHidden());
    QLineEdit* feld = panel.hoeheFeld();
    // The letter and the comma are dropped while typing and the digits close up, so the result is
    // 125 and not 12.5.
    QTest::keyClicks(feld, QStringLiteral("12a,5"));
    EXPECT_EQ(feld->text(), QStringLiteral("125"));
    // Digits of another script and blanks go too.
    for (const QChar c : QString::fromUtf8("\u0663 -")) {
        // The events are built by hand because these characters have no fitting key code. The
        // filter must judge the text the event carries.
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(feld, &taste);
    }
    EXPECT_EQ(feld->text(), QStringLiteral("125"));
    QTest::mouseClick(panel.uebernehmenKnopf(), Qt::LeftButton);
    weiterLaufen();
    // Applying writes the typed number to the selected symbol and then empties the field. The
    // other sofa keeps its empty height because the switch for all instances is off.
    EXPECT_EQ(symbolMit(controller, haus.sofaUnten)->hoehe, 125.0);
    EXPECT_FALSE(symbolMit(controller, haus.sofaOben)->hoehe) << "only the selected one";
    EXPECT_TRUE(feld->text().isEmpty());

    // "0" and Return in the field: back to the catalogue's height.
    feld->setFocus();
    // hoeheAus turns "0" into no height, so applying it removes the symbol's own 125 instead of
    // storing a height of zero.
    QTest::keyClicks(feld, QStringLiteral("0"));
    // Return in the field has the same effect as the Apply button, including the emptied field.
    QTest::keyClick(feld, Qt::Key_Return);
    weiterLaufen();
    EXPECT_FALSE(symbolMit(controller, haus.sofaUnten)->hoehe);
    EXPECT_TRUE(feld->text().isEmpty());
}

// Finds the splitter by its object name. Renaming it in the panel makes this return null, which
// the callers dereference unless they check first.
QSplitter* symbolTeilung(const SymbolKatalogPanel& panel) {
    return panel.findChild<QSplitter*>(QStringLiteral("katalogSymbole"));
}

// Also depends on an object name. The scroll area is the one around both panes, not the one that
// holds the list of entries.
QScrollArea* symbolRollen(const SymbolKatalogPanel& panel) {
    return panel.findChild<QScrollArea*>(QStringLiteral("katalogSymbolRollen"));
}

// In the side dock (narrow, at most 360 high) the placed symbol's form keeps its Apply button whole:
// scrolled to, it shows entire and at its full height.
TEST(SymbolKatalogPanel, UebernehmenBleibtImSchmalenDockGanz) {
    // The first two sizes are too narrow for both panes, the third is wide but low. Sideways and
    // vertical scrolling are therefore both put to use.
    for (const QSize groesse : {QSize(280, 360), QSize(340, 300), QSize(700, 360)}) {
        SCOPED_TRACE(testing::Message() << groesse.width() << "x" << groesse.height());
        ZweiGeschosse haus;
        CADWerkzeugController controller(haus.d);
        SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
        panel.resize(groesse);
        panel.show();
        // Without a selected symbol the form is hidden, and its button could not be scrolled to.
        controller.setzeAuswahl(CADAuswahl::symbol(haus.sofaUnten));
        weiterLaufen();
        QPushButton* knopf = panel.uebernehmenKnopf();
        ASSERT_TRUE(knopf->isVisible());
        QScrollArea* rollen = symbolRollen(panel);
        ASSERT_NE(rollen, nullptr);
        // With margins of zero the area scrolls just far enough to show the button, so a button
        // larger than the view would be caught below.
        rollen->ensureWidgetVisible(knopf, 0, 0);
        weiterLaufen();
        // The button's position is translated into the viewport's coordinates, as both rectangles
        // must share one origin before they can be compared.
        const QRect r(knopf->mapTo(rollen->viewport(), QPoint(0, 0)), knopf->size());
        EXPECT_TRUE(rollen->viewport()->rect().contains(r))
            << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " in "
            << rollen->viewport()->width() << "x" << rollen->viewport()->height();
        // A tight layout can squeeze a button below the height its text needs. It would then still
        // lie inside the view, so the height is checked separately.
        EXPECT_GE(knopf->height(), knopf->minimumSizeHint().height());
        // The visible region is what the button's ancestors leave of it. If it equals the whole
        // rectangle, no parent between the button and the window cuts into it.
        EXPECT_EQ(knopf->visibleRegion().boundingRect(), knopf->rect());
    }
}

// The symbol section is a side-by-side split at every width: list at least 240 wide (ideally 300),
// preview and form at least 260 (ideally 340); a narrower host scrolls it sideways.
TEST(SymbolKatalogPanel, TeilungBleibtNebeneinanderMitIhrenMindestbreiten) {
    struct Fall {
        int breite;
        bool rollt;
    };
    // The two minima add up to 240 + 260 = 500 before the handle. At 480 the panes no longer fit
    // and the area scrolls, while 700 leaves room to spare.
    for (const Fall f : {Fall{200, true}, Fall{240, true}, Fall{300, true}, Fall{480, true}, Fall{700, false},
                         Fall{1000, false}}) {
        SCOPED_TRACE(f.breite);
        CADWerkzeugController controller;
        SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
        panel.resize(f.breite, 300);
        panel.show();
        weiterLaufen();
        QSplitter* teilung = symbolTeilung(panel);
        ASSERT_NE(teilung, nullptr);
        ASSERT_EQ(teilung->count(), 2);
        EXPECT_EQ(teilung->orientation(), Qt::Horizontal);
        QWidget* links = teilung->widget(0);
        QWidget* rechts = teilung->widget(1);
        // Equal top edges and a left pane that ends before the right one starts rule out both a
        // stacked and an overlapping layout.
        EXPECT_EQ(links->y(), rechts->y());
        EXPECT_LT(links->geometry().right(), rechts->x());
        EXPECT_GE(links->width(), 240);
        EXPECT_GE(rechts->width(), 260);
        EXPECT_EQ(symbolRollen(panel)->horizontalScrollBar()->isVisible(), f.rollt);
        if (f.rollt) {
            // Scrolled, both panes stand at their minima.
            EXPECT_EQ(links->width(), 240);
            EXPECT_EQ(rechts->width(), 260);
        } else {
            // Wider, they share the room as 300 to 340.
            EXPECT_NEAR(links->width() * 340.0 / rechts->width(), 300, 6);
        }
    }
    // At exactly the ideal widths the panes take them.
    CADWerkzeugController controller;
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.show();
    // The handle takes room between the panes, so its width is added. Without it the panes would
    // be a few pixels short of 300 and 340.
    panel.resize(300 + 340 + symbolTeilung(panel)->handleWidth(), 300);
    weiterLaufen();
    EXPECT_EQ(symbolTeilung(panel)->sizes(), (QList<int>{300, 340}));
}

TEST(SymbolKatalogPanel, AlleExemplareAendertJedesSofaAllerGeschosse) {
    ZweiGeschosse haus;
    CADWerkzeugController controller(haus.d);
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.resize(700, 500);
    panel.show();
    // The upper sofa is selected, so the change has to reach the lower storey as well as the
    // symbol's own.
    controller.setzeAuswahl(CADAuswahl::symbol(haus.sofaOben));
    weiterLaufen();
    // With this on, an edit goes to the placed symbols that share the selected one's catalogue
    // entry. The chair has another entry and stays as it is.
    panel.alleExemplare()->setChecked(true);
    QTest::keyClicks(panel.hoeheFeld(), QStringLiteral("900"));
    QTest::mouseClick(panel.uebernehmenKnopf(), Qt::LeftButton);
    weiterLaufen();
    EXPECT_EQ(symbolMit(controller, haus.sofaOben)->hoehe, 900.0);
    EXPECT_EQ(symbolMit(controller, haus.sofaUnten)->hoehe, 900.0);
    EXPECT_FALSE(symbolMit(controller, haus.stuhl)->hoehe);
    EXPECT_TRUE(panel.alleExemplare()->isChecked()) << "the switch keeps its state";

    // Choosing an entry takes effect at once, for every instance.
    const auto& eintraege = CADSymbolKatalog::eintraege();
    // The position in the catalogue serves as the index in the menu, so both must keep the same
    // order.
    const int armchair = static_cast<int>(
        std::find_if(eintraege.begin(), eintraege.end(), [](const auto& e) { return e.id == "armchair"; }) -
        eintraege.begin());
    panel.eintragWahl()->setCurrentIndex(armchair);
    // Setting the index in code does not emit activated, which Qt reserves for a choice by the
    // user. The test emits it to stand in for that choice.
    emit panel.eintragWahl()->activated(armchair);
    weiterLaufen();
    // No Apply button is pressed here. The switch is still on from the height edit, so both sofas
    // change entry together.
    EXPECT_EQ(symbolMit(controller, haus.sofaOben)->symbolId, "armchair");
    EXPECT_EQ(symbolMit(controller, haus.sofaUnten)->symbolId, "armchair");
    EXPECT_EQ(symbolMit(controller, haus.stuhl)->symbolId, "chair");
}

TEST(SymbolKatalogPanel, SchmalerWirtZeigtDasMenue) {
    CADWerkzeugController controller;
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.resize(900, 400);
    panel.show();
    weiterLaufen();
    EXPECT_FALSE(panel.zeigtMenue());
    // The same panel is made narrower while shown, so the switch between the two forms has to
    // happen on resize and not just on construction.
    panel.resize(180, 400);
    weiterLaufen();
    ASSERT_TRUE(panel.zeigtMenue());
    EXPECT_TRUE(panel.segmente()->isHidden());
    EXPECT_EQ(panel.sektionsMenue()->count(), 4);
    // Index 3 is the library section, as the menu lists the sections in the order of the tabs.
    emit panel.sektionsMenue()->activated(3);
    weiterLaufen();
    EXPECT_EQ(panel.sektion(), SymbolKatalogPanel::Sektion::bibliothek);
    EXPECT_NE(panel.bibliothek(), nullptr);
}

TEST(SymbolKatalogPanel, MaterialAnfrageOeffnetDieMaterialSektion) {
    ZweiGeschosse haus;
    CADWerkzeugController controller(haus.d);
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.resize(700, 500);
    panel.show();
    weiterLaufen();
    // A request for another field is the inspector's.
    controller.waehleUndFokussiere(CADAuswahl::wand(haus.wand), CADInspektorFeld::wandDicke);
    weiterLaufen();
    EXPECT_EQ(panel.sektion(), SymbolKatalogPanel::Sektion::symbole);
    // The panel must leave a request it does not serve in place, otherwise the inspector would
    // find nothing to focus.
    EXPECT_EQ(controller.inspektorFokus(), CADInspektorFeld::wandDicke);

    controller.waehleUndFokussiere(CADAuswahl::wand(haus.wand), CADInspektorFeld::katalogMaterial);
    weiterLaufen();
    EXPECT_EQ(panel.sektion(), SymbolKatalogPanel::Sektion::material);
    // A request the panel has served is cleared, so it is not left over for the inspector or acted
    // on again.
    EXPECT_FALSE(controller.inspektorFokus().has_value());
    // A wall is a target of both pickers: no hints.
    EXPECT_TRUE(panel.materialHinweis()->isHidden());
    ASSERT_NE(panel.materialKatalog(), nullptr);
    // The picker has to be on screen, not merely created, once its section is open.
    EXPECT_EQ(panel.materialKatalog()->isVisible(), true);
}

TEST(SymbolKatalogPanel, ZieleHinweiseNeuesMusterUndMaterial) {
    ZweiGeschosse haus;
    CADWerkzeugController controller(haus.d);
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.resize(700, 500);
    panel.show();
    panel.setzeSektion(SymbolKatalogPanel::Sektion::muster);
    weiterLaufen();
    EXPECT_FALSE(panel.musterHinweis()->isHidden()) << "nothing selected";
    controller.setzeAuswahl(CADAuswahl::wand(haus.wand));
    weiterLaufen();
    EXPECT_TRUE(panel.musterHinweis()->isHidden());
    controller.setzeAuswahl(CADAuswahl::symbol(haus.stuhl));
    weiterLaufen();
    // A symbol is a selection but no target for a pattern, so the hint returns just as with
    // nothing selected.
    EXPECT_FALSE(panel.musterHinweis()->isHidden());

    // Reads the list from the document at each call, so every check below sees the state at that
    // moment.
    const auto muster = [&] { return listenzugriff::alle<CADMuster>(controller.dokument().muster); };
    QTest::mouseClick(panel.musterNeuKnopf(), Qt::LeftButton);
    ASSERT_NE(panel.musterEditor(), nullptr);
    // The editor starts with the line tool, which is why the drag further down draws a line
    // without choosing a tool first.
    EXPECT_EQ(panel.musterEditor()->werkzeug(), CADMusterEditorLogik::Werkzeug::linie);
    QTest::mouseClick(panel.musterEditor()->abbrechenKnopf(), Qt::LeftButton);
    weiterLaufen();
    // The sheet is gone after the deferred deletes have run, and the cancelled pattern has left no
    // entry in the document.
    EXPECT_EQ(panel.musterBlatt(), nullptr);
    EXPECT_TRUE(muster().empty());
    QTest::mouseClick(panel.musterNeuKnopf(), Qt::LeftButton);
    ASSERT_NE(panel.musterEditor(), nullptr);
    // One line drawn in the cell, then done.
    for (const auto& [art, p] : {std::pair{QEvent::MouseButtonPress, QPoint(20, 20)},
                                 std::pair{QEvent::MouseButtonRelease, QPoint(120, 120)}}) {
        QWidget* zelle = panel.musterEditor()->zelle();
        // On release the left button is named as the cause but no longer as held down, which is
        // how Qt reports it. A press with no held button would not look like a drag.
        QMouseEvent e(art, QPointF(p), zelle->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(zelle, &e);
    }
    QTest::mouseClick(panel.musterEditor()->fertigKnopf(), Qt::LeftButton);
    weiterLaufen();
    ASSERT_EQ(muster().size(), 1u);
    // Nothing was typed or set, so name and cell size are the editor's starting values, and the
    // one element is the drawn line.
    EXPECT_EQ(muster()[0].name, "");
    EXPECT_EQ(muster()[0].zellenGroesseMm, 100);
    EXPECT_EQ(muster()[0].elemente.size(), 1u);
    EXPECT_EQ(panel.musterBlatt(), nullptr);

    panel.setzeSektion(SymbolKatalogPanel::Sektion::material);
    weiterLaufen();
    // The document may already hold materials of its own, so the test compares with the earlier
    // count instead of a fixed number.
    const auto vorher = controller.dokument().materialien.size();
    QTest::mouseClick(panel.materialNeuKnopf(), Qt::LeftButton);
    // Two clicks follow each other without a turn of the event loop, and both must count. The
    // materials share a name but differ in id, so the name cannot serve as a key.
    QTest::mouseClick(panel.materialNeuKnopf(), Qt::LeftButton);
    weiterLaufen();
    const auto materialien = listenzugriff::alle<CADMaterial>(controller.dokument().materialien);
    ASSERT_EQ(materialien.size(), vorher + 2);
    const CADMaterial& m = materialien.back();
    EXPECT_EQ(m.name, werkzeugText("cad.material.standardName").toStdString());
    EXPECT_EQ(m.name, materialien[materialien.size() - 2].name);
    EXPECT_NE(m.id, materialien[materialien.size() - 2].id);
    EXPECT_EQ(m.farbe, (CADFarbe{0.8, 0.8, 0.8}));
    EXPECT_EQ(m.musterArt, CADMaterial::MusterArt::ohne);
    EXPECT_EQ(m.skalierung, 500);
    EXPECT_EQ(m.richtungGrad, 0);
}

TEST(SymbolKatalogPanelBild, BeideThemen) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-katalog"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        ZweiGeschosse haus;
        CADWerkzeugController controller(haus.d);
        SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
        panel.resize(680, 460);
        // The sofa is selected before the picture is taken, so that the form is part of it.
        controller.setzeAuswahl(CADAuswahl::symbol(haus.sofaUnten));
        const QImage bild =
            kelvo::ui::test::themenBild(panel, ordner, QStringLiteral("katalog-panel"), *thema);
        ASSERT_EQ(bild.size(), QSize(680, 460));
        EXPECT_FALSE(panel.zeigtMenue());
        // The preview draws the sofa in the secondary text colour.
        auto* grafik = panel.vorschauGrafik();
        ASSERT_TRUE(grafik->isVisible());
        // The picture has the panel's size, so a position in the panel is also the pixel position
        // in the picture.
        const QRect r(grafik->mapTo(&panel, QPoint(0, 0)), grafik->size());
        const QColor strich = kelvo::ui::qColor(DT::Color::textSecondary(*thema));
        int treffer = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c(bild.pixel(x, y));
                // Smoothed edges mix line and ground colour, so a channel may be off by up to 39.
                // The corner pixel stands for the ground and is left out, or a ground close to the
                // line colour would count as drawing.
                if (std::abs(c.red() - strich.red()) < 40 && std::abs(c.green() - strich.green()) < 40 &&
                    std::abs(c.blue() - strich.blue()) < 40 && c != QColor(bild.pixel(r.left(), r.top())))
                    ++treffer;
            }
        EXPECT_GT(treffer, 40);
        // The marked row's icon in the accent colour, the form of the selected sofa below the preview.
        EXPECT_TRUE(panel.istMarkiert("sofa"));
        EXPECT_TRUE(panel.formular()->isVisible());
        EXPECT_GT(panel.formular()->mapTo(&panel, QPoint(0, 0)).y(), r.bottom());
    }
}

// The colour a translucent text colour gives over its background.
QColor ueber(const QColor& vorne, const QColor& hinten) {
    // Mixes each channel by the front colour's opacity and returns an opaque colour. Black at a
    // quarter opacity over white gives 0 * 0.25 + 255 * 0.75 = 191.25, rounded to 191.
    const double a = vorne.alphaF();
    const auto mische = [a](int v, int h) { return static_cast<int>(std::lround(v * a + h * (1 - a))); };
    return QColor(mische(vorne.red(), hinten.red()), mische(vorne.green(), hinten.green()),
                  mische(vorne.blue(), hinten.blue()));
}

// The distance is the largest difference in a single channel, not a sum. Between (10, 20, 30) and
// (12, 50, 31) it is 30.
int abstand(const QColor& a, const QColor& b) {
    return std::max(
        {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// The pixel of the region that stands out most from the background.
QColor kraeftigstes(const QImage& bild, const QRect& bereich, const QColor& hinten) {
    // Starting from the background gives a distance of zero, so an evenly filled region returns
    // the background itself. Smoothed text is paler at its edges, and the strongest pixel comes
    // closest to the real text colour.
    QColor best = hinten;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            if (const QColor c(bild.pixel(x, y)); abstand(c, hinten) > abstand(best, hinten)) best = c;
    return best;
}

// The use count, the preview's icon and category and the hint of the empty form are tertiary: the
// platform's faintest label colour, which the theme's secondary text is not.
TEST(SymbolKatalogPanelBild, TertiaereTexteInDerTertiaerfarbe) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-katalog"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        SCOPED_TRACE(thema->name);
        ZweiGeschosse haus;
        CADWerkzeugController controller(haus.d);
        SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
        panel.resize(700, 460);
        panel.show();
        // Nothing is selected, so the form's hint is on screen and can be measured with the other
        // three parts.
        weiterLaufen();
        // The sofa's row, with its count, scrolled into the list's view.
        panel.findChild<QScrollArea*>(QStringLiteral("katalogListe"))
            ->ensureWidgetVisible(panel.zeile("sofa"));
        const QImage bild =
            kelvo::ui::test::themenBild(panel, ordner, QStringLiteral("katalog-tertiaer"), *thema);
        const QColor tertiaer = kelvo::ui::qColor(kelvo::ui::PlattformFarben::fuer(*thema).tertiaerText);
        const QColor sekundaer = kelvo::ui::qColor(DT::Color::textSecondary(*thema));
        struct Teil {
            const char* name;
            QWidget* widget;
        };
        for (const Teil t :
             {Teil{"anzahl", panel.anzahlText("sofa")}, Teil{"kategorie", panel.vorschauKategorie()},
              Teil{"formularLeer", panel.formularLeer()}, Teil{"glyph", panel.vorschauGlyph()}}) {
            SCOPED_TRACE(t.name);
            ASSERT_TRUE(t.widget->isVisible());
            const QRect r(t.widget->mapTo(&panel, QPoint(0, 0)), t.widget->size());
            // Reading pixels outside the picture would give meaningless colours, so a part that is
            // cut off stops the test here.
            ASSERT_TRUE(bild.rect().contains(r));
            // The top left corner of the part is taken as its background, which holds as long as
            // nothing is drawn in that corner.
            const QColor hinten(bild.pixel(r.topLeft()));
            // The tertiary colour is translucent, so what reaches the screen depends on the ground
            // below and has to be worked out for each part.
            const QColor erwartet = ueber(tertiaer, hinten);
            const QColor gemalt = kraeftigstes(bild, r, hinten);
            EXPECT_LE(abstand(gemalt, erwartet), 12)
                << gemalt.name().toStdString() << " for " << erwartet.name().toStdString();
            // Being close to the expected colour is not enough if the secondary colour were close
            // as well. The gap of more than 30 shows that the two were really told apart.
            EXPECT_GT(abstand(gemalt, sekundaer), 30) << gemalt.name().toStdString();
        }
    }
}

// Settings switches the language and tells every window: the catalogue's texts follow at once.
TEST(SymbolKatalogPanel, TexteFolgenEinemSprachwechsel) {
    using kelvo::ui::AppLanguage;
    kelvo::app::test::SprachWechsel sprache;
    CADWerkzeugController controller;
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.resize(900, 500);
    panel.show();
    weiterLaufen();
    const QString deutsch = werkzeugText("cad.katalog.sektion.muster");
    sprache.zu(AppLanguage::en);
    // If both languages had the same word here, a text left unchanged would pass the checks below.
    ASSERT_NE(werkzeugText("cad.katalog.sektion.muster"), deutsch);
    weiterLaufen();
    EXPECT_EQ(panel.segmente()->tabText(1), werkzeugText("cad.katalog.sektion.muster"));
    // The tabs and the menu are both checked although one of them is in use at a time, since a
    // later resize can bring up the other.
    EXPECT_EQ(panel.sektionsMenue()->itemText(1), werkzeugText("cad.katalog.sektion.muster"));
    EXPECT_EQ(panel.formular()->title(), werkzeugText("cad.katalog.bearbeiten"));
    EXPECT_EQ(panel.formularLeer()->text(), werkzeugText("cad.katalog.keinSymbol"));
    const auto sofa = CADSymbolKatalog::eintrag("sofa");
    ASSERT_TRUE(sofa.has_value());
    // The entry's name is asked for after the switch, so the sentence and the name within it must
    // both be in the new language.
    EXPECT_EQ(panel.zeile("sofa")->accessibleName(),
              werkzeugText("cad.katalog.waehlen", sofa->anzeigeName()));
    const auto& alle = CADSymbolKatalog::eintraege();
    EXPECT_EQ(panel.eintragWahl()->itemText(0), QString::fromStdString(alle.front().anzeigeName()));
    QStringList texte;
    // Searches the whole widget tree, hidden labels included, so headings without an accessor of
    // their own are reached too.
    for (const QLabel* l : panel.findChildren<QLabel*>())
        texte << l->text();
    EXPECT_TRUE(texte.contains(werkzeugText("cad.katalog.kategorie.moebel")));
    EXPECT_TRUE(texte.contains(werkzeugText("cad.katalog.hoehe")));
    EXPECT_FALSE(texte.contains(deutsch));
}

// The section switcher is named by the catalogue's title in both forms; the section it shows is the
// selected tab or the menu's value.
TEST(SymbolKatalogPanel, UmschalterHeisstWieDerKatalog) {
    CADWerkzeugController controller;
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.resize(900, 400);
    panel.show();
    weiterLaufen();
    const QString titel = werkzeugText("cad.katalog.titel");
    QAccessibleInterface* segmente = QAccessible::queryAccessibleInterface(panel.segmente());
    ASSERT_NE(segmente, nullptr);
    EXPECT_EQ(segmente->role(), QAccessible::PageTabList);
    EXPECT_EQ(segmente->text(QAccessible::Name), titel);
    // Asks for at least four because Qt's tab bar may offer further children, such as scroll
    // buttons, behind its tabs.
    ASSERT_GE(segmente->childCount(), 4);
    const std::array<const char*, 4> sektionen{"cad.katalog.sektion.symbole", "cad.katalog.sektion.muster",
                                               "cad.katalog.sektion.material",
                                               "cad.katalog.sektion.bibliothek"};
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* tab = segmente->child(i);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), werkzeugText(sektionen[static_cast<std::size_t>(i)]));
        EXPECT_EQ(tab->state().selected, i == 0);
        EXPECT_EQ(segmente->indexOfChild(tab), i);
    }
    ASSERT_NE(segmente->child(2)->actionInterface(), nullptr);
    // Presses the third tab as a screen reader would, without a mouse. The panel must change
    // section just as after a click.
    segmente->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    weiterLaufen();
    EXPECT_EQ(panel.sektion(), SymbolKatalogPanel::Sektion::material);
    EXPECT_TRUE(segmente->child(2)->state().selected);

    QAccessibleInterface* menue = QAccessible::queryAccessibleInterface(panel.sektionsMenue());
    ASSERT_NE(menue, nullptr);
    EXPECT_EQ(menue->role(), QAccessible::ComboBox);
    EXPECT_EQ(menue->text(QAccessible::Name), titel);
    // The menu is not the form in use at this width, but it must already show the section that was
    // chosen through the tabs.
    EXPECT_EQ(menue->text(QAccessible::Value), werkzeugText("cad.katalog.sektion.material"));

    // The edit form's entry choice is named by its label; the entry it shows is its value.
    QAccessibleInterface* eintrag = QAccessible::queryAccessibleInterface(panel.eintragWahl());
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->text(QAccessible::Name), werkzeugText("cad.katalog.eintrag"));
    // Changing the index in code does not count as a user's choice, so this moves the shown value
    // without editing a symbol.
    panel.eintragWahl()->setCurrentIndex(0);
    EXPECT_EQ(eintrag->text(QAccessible::Value), panel.eintragWahl()->itemText(0));
}

} // namespace symbol_katalog_panel_tests
