// The dock's everyday panels on the offscreen platform, in German: the panel frame, the layers and
// pens panel with its values, the saved views panel, a window's 3D view mode and the short room list.
#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/docks/AnsichtenSektionView.hpp"
#include "KelvoCADAppLib/docks/CADDockPanelInhalt.hpp"
#include "KelvoCADAppLib/docks/CADDreiDModus.hpp"
#include "KelvoCADAppLib/docks/CADEbenenPanel.hpp"
#include "KelvoCADAppLib/docks/CADEbenenSektion.hpp"
#include "KelvoCADAppLib/docks/CADRaumbuchKurzlistePanel.hpp"
#include "KelvoCADAppLib/docks/EbenenNameFeld.hpp"
#include "KelvoCADAppLib/docks/EbenenStiftZeile.hpp"
#include "KelvoCADAppLib/docks/EbenenWerte.hpp"
#include "KelvoCADAppLib/state/CADFensterAnsichtsart.hpp"
#include "KelvoCADAppLib/tests/support/SprachWechsel.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoCADAppLib/tools/CADGlyphKnopf.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/colour/KelvoColorWell.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/panels/KelvoSektionsKopf.hpp"
#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/panels/PanelSection.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace dock_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
namespace EW = EbenenWerte;

// The layer section keeps its collapsed state in the shared panel store; no other store is taken.
static_assert(!std::is_constructible_v<CADEbenenSektion, CADWerkzeugController&, bool, QWidget*,
                                       kelvo::ui::PanelLayoutStore*>);

// Lets queued work run without waiting for time to pass. Each pass handles the events pending at
// that moment; the later passes pick up what those handlers queued in turn. The tests call it
// between a change to the document or language and reading the widgets.
void drehe(int runden = 3) {
    for (int i = 0; i < runden; ++i)
        QCoreApplication::processEvents();
}

// Selects all of a line edit's text and types over it.
void tippe(QLineEdit* e, const QString& text) {
    // Takes real focus first, because several tests then move the focus to another widget and
    // check how the field reacts to losing it.
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    // Typing an empty string would send no key at all and leave the old, selected text standing,
    // so the selection is deleted with Backspace. The other two branches replace the selection as
    // they type or insert.
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else if (ascii)
        QTest::keyClicks(e, text);
    else
        e->insert(text); // the test's key tables know ASCII only
}

// The id must belong to a layer of the document, as the search result is dereferenced unchecked.
// The reference points into the current document, so callers read one field at once or copy the
// layer, and look it up again after an edit.
const Ebene& ebene(const CADWerkzeugController& c, const UUID& id) {
    const auto& l = c.dokument().ebenen;
    return *std::find_if(l.begin(), l.end(), [&](const Ebene& e) { return e.id == id; });
}

// ---- Values without widgets ---------------------------------------------------------------------

TEST(DockEbenenWerte, WeightTextIsPointedAndShort) {
    // A layer without a weight of its own reads as empty text, not as zero. The numbers come out
    // as with six significant digits: 0.1234567 is rounded to 0.123457, 1.0 loses its fraction,
    // and 1e7 is large enough to need an exponent.
    EXPECT_EQ(EW::staerkeText(std::nullopt), "");
    EXPECT_EQ(EW::staerkeText(0.35), "0.35");
    EXPECT_EQ(EW::staerkeText(1.0), "1");
    EXPECT_EQ(EW::staerkeText(0.1234567), "0.123457");
    EXPECT_EQ(EW::staerkeText(1e7), "1e+07");
}

// Typed text falls into three outcomes: set a value, remove the value, or refuse. Blank text
// removes, while a zero, a negative or a non-finite number is refused, so a stored weight is
// positive and finite.
TEST(DockEbenenWerte, TypedWeights) {
    struct Fall {
        const char* text;
        EW::StaerkeArt art;
        double mm;
    };
    // Comma and point both work as the decimal separator, and white space around the number is
    // dropped, so " 0.5\t" gives 0.5. What remains must be one decimal number in full: "1 mm", "1
    // 5" and "1e" fail on what is left over or lacking, and "0x10" is not read as hexadecimal.
    const Fall faelle[] = {
        {"0,25", EW::StaerkeArt::setzen, 0.25},
        {" 0.5\t", EW::StaerkeArt::setzen, 0.5},
        {"+2", EW::StaerkeArt::setzen, 2},
        {".5", EW::StaerkeArt::setzen, 0.5},
        {"1e2", EW::StaerkeArt::setzen, 100},
        {"", EW::StaerkeArt::entfernen, 0},
        {"  ", EW::StaerkeArt::entfernen, 0},
        {"0", EW::StaerkeArt::ungueltig, 0},
        {"-1", EW::StaerkeArt::ungueltig, 0},
        {"\xE2\x88\x92"
         "1",
         EW::StaerkeArt::ungueltig, 0},
        {"abc", EW::StaerkeArt::ungueltig, 0},
        {"1 mm", EW::StaerkeArt::ungueltig, 0},
        {"inf", EW::StaerkeArt::ungueltig, 0},
        {"nan", EW::StaerkeArt::ungueltig, 0},
        {"1e999", EW::StaerkeArt::ungueltig, 0},
        {"1 5", EW::StaerkeArt::ungueltig, 0},
        {".", EW::StaerkeArt::ungueltig, 0},
        {"1e", EW::StaerkeArt::ungueltig, 0},
        {"0x10", EW::StaerkeArt::ungueltig, 0},
        {"1,2,3", EW::StaerkeArt::ungueltig, 0},
    };
    for (const auto& f : faelle) {
        const auto e = EW::liesStaerke(f.text);
        EXPECT_EQ(e.art, f.art) << f.text;
        // The millimetres are compared only when a value is to be set; for the other two outcomes
        // the table's 0 is a filler and not an expectation.
        if (f.art == EW::StaerkeArt::setzen) {
            EXPECT_DOUBLE_EQ(e.mm, f.mm) << f.text;
        }
    }
}

TEST(DockEbenenWerte, ColourTexts) {
    // Channels run from 0 to 1 and are scaled to 255 with rounding: 0.5 gives 127.5, hence 128 or
    // 80 in hex. Values outside the range are clamped, so 1.2 becomes FF and -0.1 becomes 00.
    EXPECT_EQ(EW::hex(1, 0.5, 0), "#FF8000");
    EXPECT_EQ(EW::hex(0, 0, 0), "#000000");
    EXPECT_EQ(EW::hex(1.2, -0.1, 1), "#FF00FF");
    // The first of seven characters is dropped unread, whatever it is (one user-perceived character).
    for (const char* gut : {"#12ab9F", "X12AB9f", "112ab9f", "\u00e912ab9F", "e\u030112ab9F"}) {
        const auto rgb = EW::ausHex(gut);
        ASSERT_TRUE(rgb) << gut;
        EXPECT_EQ(rgb->rot, 0x12) << gut;
        EXPECT_EQ(rgb->gruen, 0xAB) << gut;
        EXPECT_EQ(rgb->blau, 0x9F) << gut;
    }
    // Six and eight characters both fail, so a trailing line break is not forgiven. In the last
    // two texts the count is seven, but the final character carries an accent and is no hex digit;
    // reading "F" and its accent separately would judge the last one differently.
    for (const char* falsch :
         {"#12345", "12ab9F", "red", "#1234567", "#12345G", "", "#12ab9F\n", "#12ab9\u00e9", "#12ab9F\u0301"})
        EXPECT_FALSE(EW::ausHex(falsch)) << falsch;
}

TEST(DockEbenenWerte, FilterMatchesDisplayNamesIgnoringCase) {
    std::vector<Ebene> ebenen;
    for (const std::string name :
         {std::string(StandardEbenen::moeblierung), std::string("Elektro Keller"), std::string("ÄUSSERES")})
        ebenen.push_back(Ebene(UUID(), name, true, false, std::nullopt, std::nullopt, std::nullopt));
    // Returns the stored names of the matches, although the filter looks at the display names.
    // That is why a search for "MÖBL" is expected to give "moeblierung".
    const auto namen = [&](std::string_view filter) {
        std::vector<std::string> n;
        for (const auto& e : EW::gefiltert(ebenen, filter, "de"))
            n.push_back(e.name);
        return n;
    };
    // A filter of nothing but white space counts as no filter and lets all three layers through.
    EXPECT_EQ(namen(" \t ").size(), 3u);
    // The cases below mean something only if the display name differs from the stored one, so the
    // test stops here if it doesn't.
    ASSERT_EQ(ebenen[0].anzeigeName(), "Möblierung");
    // The localised name in other letters' case finds the standard layer, its stored name does not.
    EXPECT_EQ(namen(" MÖBL "), std::vector<std::string>{"moeblierung"});
    // "moebl" occurs in the stored name alone, so a filter that also looked there would find one
    // layer.
    EXPECT_TRUE(namen("moebl").empty());
    EXPECT_EQ(namen("äuss"), std::vector<std::string>{"ÄUSSERES"});
    EXPECT_EQ(namen("keller"), std::vector<std::string>{"Elektro Keller"});
    EXPECT_TRUE(namen("gibtsnicht").empty());
}

// The filter ignores case as the interface language writes letters, not as the process locale does:
// under an English interface "IŞIK" reads "işik" also for a Turkish locale, where it would read "ışık".
TEST(DockEbenen, FilterComparesInTheInterfaceLanguage) {
    // The value is copied before setenv, which may invalidate the pointer getenv returned. After
    // that the pointer only tells whether the variable was set at all, which decides between
    // restoring it and removing it.
    const char* vorher = std::getenv("LC_ALL");
    const std::string gemerkt = vorher ? vorher : "";
    const auto sprache = kelvo::ui::L10n::overrideLanguage();
    setenv("LC_ALL", "tr_TR.UTF-8", 1);
    kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
    {
        // The inner block destroys the panel and the controller before the language and the locale
        // are put back. The checks in it are EXPECT and not ASSERT: an ASSERT returns from the
        // test and would leave the changed language and locale to the tests that follow.
        CADWerkzeugController c;
        const Ebene licht = c.ebeneAnlegen("I\u015eIK");
        CADEbenenPanel panel(c);
        panel.setSuchfilter(QStringLiteral("i\u015fik"));
        EXPECT_EQ(panel.sichtbareIds(), std::vector<UUID>{licht.id});
        panel.setSuchfilter(QStringLiteral("\u0131\u015f\u0131k"));
        EXPECT_TRUE(panel.sichtbareIds().empty());
    }
    kelvo::ui::L10n::setOverrideLanguage(sprache);
    if (vorher)
        setenv("LC_ALL", gemerkt.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// The rows' names for assistive tools follow a language change.
TEST(DockEbenen, RowNamesFollowALanguageChange) {
    // Declared first and therefore destroyed last, after the panel and the controller that live
    // under the language it switches.
    kelvo::app::test::SprachWechsel sprache;
    CADWerkzeugController c;
    const Ebene ebene = c.ebeneAnlegen("Möbel");
    CADEbenenPanel panel(c);
    panel.show();
    const auto* z = panel.zeile(ebene.id);
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(z->name->accessibleName(), QStringLiteral("Ebenenname"));
    sprache.zu(kelvo::ui::AppLanguage::en);
    drehe();
    // The row must be the same object as before: a language change renames rows in place. The
    // comparison also comes before z is used again, since z would dangle if the rows had been
    // rebuilt.
    ASSERT_EQ(panel.zeile(ebene.id), z);
    EXPECT_EQ(z->name->accessibleName(), QStringLiteral("Layer name"));
    // Which of the two texts applies depends on whether the new layer is the active one. That does
    // not matter here, so either is accepted as long as it is English and still names the layer.
    EXPECT_TRUE(z->aktiv->accessibleName() == QStringLiteral("Make Möbel active") ||
                z->aktiv->accessibleName() == QStringLiteral("Active layer: Möbel"))
        << z->aktiv->accessibleName().toStdString();
}

// ---- Panel frame ----------------------------------------------------------------------------------

TEST(DockPanelRahmen, ShowsOnlyWhatIsSet) {
    // The content callback gets the search text and returns the widget to show. It creates the
    // label on the first call and hands back the same one afterwards, so a repeated call never
    // produces a second label.
    QWidget* inhalt = nullptr;
    CADDockPanelInhalt nackt(false, {}, {}, {}, [&](const QString&) {
        if (!inhalt) inhalt = new QLabel(QStringLiteral("Inhalt"));
        return inhalt;
    });
    // With no search and no button callback neither row exists at all, as opposed to being empty
    // or hidden, and the content then starts at the very top of the frame.
    EXPECT_EQ(nackt.knopfZeile(), nullptr);
    EXPECT_EQ(nackt.suchZeile(), nullptr);
    EXPECT_EQ(nackt.inhalt(), inhalt);
    nackt.resize(200, 100);
    nackt.show();
    drehe();
    EXPECT_EQ(inhalt->y(), 0);

    int geloescht = 0;
    // A single callback is enough to bring up the button row, and it holds one button for that
    // callback only. The content callback may return null, which the frame accepts as having no
    // content.
    CADDockPanelInhalt nurLoeschen(
        false, {}, {}, [&] { ++geloescht; }, [](const QString&) { return nullptr; });
    ASSERT_NE(nurLoeschen.knopfZeile(), nullptr);
    ASSERT_EQ(nurLoeschen.knoepfe().size(), 1u);
    auto* knopf = static_cast<CADGlyphKnopf*>(nurLoeschen.knoepfe()[0]);
    EXPECT_EQ(knopf->glyph(), kelvo::ui::KelvoGlyph::trash);
    EXPECT_EQ(knopf->accessibleName(),
              QString::fromStdString(kelvo::ui::L10n::resolve("shell.action.delete")));
    nurLoeschen.show();
    drehe();
    // The button stands at the leading edge, so the buttons that were not asked for leave no gap
    // before it.
    EXPECT_EQ(knopf->x(), 0);
    knopf->click();
    EXPECT_EQ(geloescht, 1);

    CADDockPanelInhalt alle(
        false, [] {}, [] {}, [] {}, [](const QString&) { return nullptr; });
    std::vector<kelvo::ui::KelvoGlyph> glyphen;
    for (auto* k : alle.knoepfe())
        glyphen.push_back(static_cast<CADGlyphKnopf*>(k)->glyph());
    // The order on screen follows the order of the callbacks in the constructor, with delete last
    // as the single-button case above shows.
    EXPECT_EQ(glyphen, (std::vector{kelvo::ui::KelvoGlyph::plus, kelvo::ui::KelvoGlyph::pencilSimple,
                                    kelvo::ui::KelvoGlyph::trash}));
}

TEST(DockPanelRahmen, SearchTextReachesTheContentAtEveryKeystroke) {
    std::vector<QString> gesehen;
    auto* inhalt = new QLabel;
    CADDockPanelInhalt rahmen(true, {}, {}, {}, [&](const QString& text) {
        gesehen.push_back(text);
        return inhalt;
    });
    ASSERT_NE(rahmen.suchFeld(), nullptr);
    rahmen.show();
    rahmen.suchFeld()->setFocus();
    QTest::keyClicks(rahmen.suchFeld(), "ab");
    // The whole list is compared, so it also fixes the number of calls: one with empty text before
    // anything is typed, then one for each key and none in between.
    EXPECT_EQ(gesehen, (std::vector<QString>{"", "a", "ab"}));
    // Clearing by program reaches the content as well, not just typing. Only the last call is
    // looked at, so how many calls the clearing makes is left open.
    rahmen.suchFeld()->clear();
    EXPECT_EQ(gesehen.back(), "");
    EXPECT_EQ(rahmen.inhalt(), inhalt);
}

// ---- Layers and pens -------------------------------------------------------------------------------

struct EbenenAufbau {
    // Must stay before the window: members are destroyed in reverse order, so the window takes the
    // section down while the controller it refers to is still alive.
    CADWerkzeugController controller{CADDocument::neu("Unbenannt")};
    QWidget fenster;
    // Both pointers belong to the window, which becomes the parent of the widgets through its
    // layout. They must not be deleted separately.
    CADEbenenSektion* sektion;
    // A second field to move the focus to, so that a test can make a layer field lose it.
    QLineEdit* anderes;

    EbenenAufbau() {
        auto* spalte = new QVBoxLayout(&fenster);
        anderes = new QLineEdit;
        spalte->addWidget(anderes);
        sektion = new CADEbenenSektion(controller, true);
        spalte->addWidget(sektion);
        fenster.resize(320, 500);
        fenster.show();
        fenster.activateWindow();
        // Focus changes reach widgets only in an active window, so the tests that commit on focus
        // loss depend on this wait. It is an EXPECT because GoogleTest's ASSERT macros return a
        // value and cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
        drehe();
    }
    const CADListe<Ebene>& ebenen() const { return controller.dokument().ebenen; }
    // Needs an active layer, since the result is dereferenced without a check.
    UUID aktiv() const { return controller.aktiveEbene()->id; }
    // The hint widget does not exist while there is no hint; this turns that into an empty string
    // so that a comparison fails instead of crashing.
    QString hinweisText() const {
        return sektion->hinweisAnzeige() ? sektion->hinweisAnzeige()->text() : QString();
    }
};

TEST(DockEbenen, AddNamesByCountAndDeleteRefusalsShowTheHint) {
    EbenenAufbau a;
    ASSERT_EQ(a.ebenen().size(), 3u);
    // A new document has three layers, so the next one added is numbered 3 + 1 = 4. Giving the
    // second layer that very name in advance shows that the number comes from the count and not
    // from a search for a free name.
    a.controller.ebeneUmbenennen(a.ebenen()[1].id, inspektorText("cad.ebene.standardName", 4).toStdString());
    a.sektion->anlegen();
    ASSERT_EQ(a.ebenen().size(), 4u);
    // Names need not be unique: the count decides.
    EXPECT_EQ(a.ebenen()[3].name, inspektorText("cad.ebene.standardName", 4).toStdString());
    EXPECT_EQ(a.aktiv(), a.ebenen()[3].id);
    drehe();
    ASSERT_NE(a.sektion->stiftZeile(), nullptr);
    // Adding a layer also makes it active, and the pen row moves to it. The new layer has no
    // weight of its own, so the weight field is empty.
    EXPECT_EQ(a.sektion->stiftZeile()->ebenenId(), a.ebenen()[3].id);
    EXPECT_EQ(a.sektion->stiftZeile()->staerke()->text(), "");

    // A wall on the active layer refuses the delete.
    Wand w(UUID::generate(), a.controller.aktivesGeschoss()->id, a.aktiv(), CADPoint(), {1000, 0}, 200, 2800,
           WandAusrichtung::mittig, "", "vollwand");
    aendereDokument(a.controller, [&](CADDocument& d) { d.waende.push_back(w); });
    // The whole document is kept and compared, so a refused delete may not change anything, not
    // even beyond the layers.
    const CADDocument vorher = a.controller.dokument();
    a.sektion->loescheAktive();
    EXPECT_EQ(a.controller.dokument(), vorher);
    EXPECT_EQ(a.hinweisText(), inspektorText("cad.ebene.loeschenNicht"));
    a.sektion->anlegen();
    // The next successful action clears the refusal: both the stored text and the widget that
    // showed it are gone.
    EXPECT_FALSE(a.sektion->hinweis());
    EXPECT_EQ(a.sektion->hinweisAnzeige(), nullptr);

    // Deleting the active layer makes the first one active and clears an earlier refusal.
    a.sektion->loescheAktive();
    drehe();
    // The second add made five layers. The fifth was active and has no wall on it, so its deletion
    // goes through and leaves four, among them the one with the wall.
    EXPECT_EQ(a.ebenen().size(), 4u);
    EXPECT_EQ(a.aktiv(), a.ebenen()[0].id);
    EXPECT_EQ(a.sektion->panel()->zeile(a.ebenen()[0].id)->aktiv->glyph(),
              kelvo::ui::KelvoGlyph::checkCircle);
}

TEST(DockEbenen, TheOnlyLayerIsNotDeleted) {
    CADDocument d = CADDocument::neu("Unbenannt");
    // The braces copy the first layer into a list before the old list is replaced, so nothing is
    // read from a layer that is already gone. Nothing is drawn on it, so the refusal below can
    // only come from its being the last.
    d.ebenen.setze({d.ebenen.front()});
    CADWerkzeugController c(d);
    CADEbenenSektion s(c, true);
    s.loescheAktive();
    EXPECT_EQ(c.dokument().ebenen.size(), 1u);
    EXPECT_EQ(s.hinweis(), inspektorText("cad.ebene.loeschenNicht"));
    s.anlegen();
    EXPECT_FALSE(s.hinweis());
}

TEST(DockEbenen, FilterAndRowButtonsCallTheirOperations) {
    EbenenAufbau a;
    // The cast holds because the section was built for a dock; built with false it has a different
    // kind of frame, as a later test checks.
    auto* rahmen = static_cast<CADDockPanelInhalt*>(a.sektion->rahmen());
    ASSERT_NE(rahmen->suchFeld(), nullptr);
    CADEbenenPanel* p = a.sektion->panel();
    tippe(rahmen->suchFeld(), "   ");
    EXPECT_EQ(p->sichtbareIds().size(), 3u);
    // The stored name of a standard layer is not searched.
    const Ebene zweite = a.ebenen()[1];
    // Guards the two searches that follow: if both names were alike, the search for the stored
    // name would find the layer and the test would prove nothing.
    ASSERT_NE(zweite.anzeigeName(), zweite.name);
    tippe(rahmen->suchFeld(), QString::fromStdString(zweite.anzeigeName()).toLower());
    EXPECT_EQ(p->sichtbareIds(), std::vector<UUID>{zweite.id});
    tippe(rahmen->suchFeld(), QString::fromStdString(zweite.name));
    EXPECT_TRUE(p->sichtbareIds().empty());
    // The pen row of the active layer stays while the list is empty.
    EXPECT_NE(a.sektion->stiftZeile(), nullptr);
    tippe(rahmen->suchFeld(), "");
    ASSERT_EQ(p->sichtbareIds().size(), 3u);

    // This pointer is used through all the clicks below, so a change of a layer's state has to
    // update its row in place and not rebuild it.
    const auto* z = p->zeile(zweite.id);
    z->aktiv->click();
    EXPECT_EQ(a.aktiv(), zweite.id);
    z->sperre->click();
    // The document changes within the click itself, so it is checked at once. The row's glyphs are
    // read only after the event loop has run.
    EXPECT_TRUE(ebene(a.controller, zweite.id).gesperrt);
    z->auge->click();
    EXPECT_FALSE(ebene(a.controller, zweite.id).sichtbar);
    drehe();
    EXPECT_EQ(z->sperre->glyph(), kelvo::ui::KelvoGlyph::lock);
    EXPECT_EQ(z->auge->glyph(), kelvo::ui::KelvoGlyph::eyeSlash);
    EXPECT_EQ(z->aktiv->glyph(), kelvo::ui::KelvoGlyph::checkCircle);
    // The name tells what the next click does, not what the layer is now: the layer is hidden, so
    // the button offers to show it.
    EXPECT_EQ(z->auge->accessibleName(), inspektorText("cad.ebene.einblenden", zweite.anzeigeName()));
    z->sperre->click();
    z->auge->click();
    EXPECT_FALSE(ebene(a.controller, zweite.id).gesperrt);
    EXPECT_TRUE(ebene(a.controller, zweite.id).sichtbar);
}

TEST(DockEbenen, NameCommitsOnReturnAndFocusLossButNotBlanks) {
    EbenenAufbau a;
    const UUID id = a.ebenen()[0].id;
    EbenenNameFeld* feld = a.sektion->panel()->zeile(id)->name;
    // Counting undo steps catches commits that store the same value again, which the name alone
    // would not reveal.
    const int schritte = a.controller.anzahlUndoSchritte();
    // Leaving an untouched field changes nothing.
    feld->setFocus();
    a.anderes->setFocus();
    EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte);

    tippe(feld, "Statik");
    a.anderes->setFocus();
    EXPECT_EQ(ebene(a.controller, id).name, "Statik");
    // A blank name is not committed even with Return; the layer keeps "Statik".
    tippe(feld, "   ");
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_EQ(ebene(a.controller, id).name, "Statik");
    tippe(feld, "Dach");
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_EQ(ebene(a.controller, id).name, "Dach");
    a.anderes->setFocus();
    // Two steps for "Statik" and "Dach". The untouched field, the blank name and the focus loss
    // after Return had already committed add none.
    EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte + 2);
}

TEST(DockEbenen, WeightField) {
    EbenenAufbau a;
    EbenenStiftZeile* z = a.sektion->stiftZeile();
    ASSERT_NE(z, nullptr);
    const UUID id = z->ebenenId();
    // Reads the weight from the document each time, so what is stored can be checked apart from
    // what the field shows.
    const auto staerke = [&] { return ebene(a.controller, id).strichstaerkeMm; };

    tippe(z->staerke(), "0,25");
    QTest::keyClick(z->staerke(), Qt::Key_Return);
    EXPECT_EQ(staerke(), 0.25);
    // After a commit the field shows the stored value in its own notation: "0,25" was typed, and a
    // point replaces the comma.
    EXPECT_EQ(z->staerke()->text(), "0.25");

    const int schritte = a.controller.anzahlUndoSchritte();
    // Each refused text leaves the document alone and puts the stored value back into the field.
    // The minus sign literal is split because a \x escape takes in every hex digit that follows,
    // so the "1" would otherwise become part of it.
    for (const char* falsch : {"0", "-1",
                               "\xE2\x88\x92"
                               "1",
                               "abc", "1 mm", "inf", "1e999"}) {
        tippe(z->staerke(), QString::fromUtf8(falsch));
        QTest::keyClick(z->staerke(), Qt::Key_Return);
        EXPECT_EQ(staerke(), 0.25) << falsch;
        EXPECT_EQ(z->staerke()->text(), "0.25") << falsch;
    }
    EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte);

    // The same value typed otherwise keeps the typed text.
    tippe(z->staerke(), "0,250");
    // "0,250" reads as 0.25, which is what is stored. So there is no change, no undo step and
    // nothing that would rewrite the field.
    QTest::keyClick(z->staerke(), Qt::Key_Return);
    EXPECT_EQ(z->staerke()->text(), "0,250");
    EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte);

    // Leaving without Return stores nothing.
    tippe(z->staerke(), "2");
    a.anderes->setFocus();
    EXPECT_EQ(staerke(), 0.25);
    // Unlike the name field, this one does not commit on focus loss. The typed text stays visible
    // and differs from the document until Return is pressed or the document changes.
    EXPECT_EQ(z->staerke()->text(), "2");

    tippe(z->staerke(), "");
    // Return in an empty field removes the layer's own weight; it is neither refused nor stored as
    // zero.
    QTest::keyClick(z->staerke(), Qt::Key_Return);
    EXPECT_EQ(staerke(), std::nullopt);

    // Undo reaches the field, replacing the typed text.
    tippe(z->staerke(), "7");
    // The typed "7" was never committed and so is no undo step. Undo takes back the removal before
    // it, and the stored 0.25 returns.
    a.controller.rueckgaengig();
    drehe();
    ASSERT_EQ(a.sektion->stiftZeile(), z);
    EXPECT_EQ(z->staerke()->text(), "0.25");
}

TEST(DockEbenen, ColourAndLineType) {
    EbenenAufbau a;
    const UUID id = a.aktiv();
    Ebene e = ebene(a.controller, id);
    // Writes a colour with one digit too few straight into the document, to see how the pen row
    // deals with a stored text it cannot read.
    aendereDokument(a.controller, [&](CADDocument& d) {
        for (auto& x : d.ebenen.bearbeiten())
            if (x.id == id) x.farbeHex = "#12345";
    });
    drehe();
    EbenenStiftZeile* z = a.sektion->stiftZeile();
    ASSERT_NE(z, nullptr);
    // An unreadable colour is shown as black, but it still counts as a colour: the button that
    // removes it stays available, so the bad value can be cleared.
    EXPECT_EQ(z->farbWert(), QColor(Qt::black));
    EXPECT_FALSE(z->keineFarbe()->isHidden());
    // Goes the full way from a picked colour to the stored text and back: 0.5 is stored as 80 in
    // hex, which reads as 128.
    z->setzeFarbe(QColor::fromRgbF(1, 0.5, 0));
    EXPECT_EQ(ebene(a.controller, id).farbeHex, std::optional<std::string>("#FF8000"));
    EXPECT_EQ(z->farbWert(), QColor(255, 128, 0));
    z->keineFarbe()->click();
    EXPECT_EQ(ebene(a.controller, id).farbeHex, std::nullopt);
    EXPECT_TRUE(z->keineFarbe()->isHidden());

    // Line type entries keep colour and weight.
    tippe(z->staerke(), "0.5");
    QTest::keyClick(z->staerke(), Qt::Key_Return);
    auto aktionen = z->linientyp()->menu()->actions();
    // The position in the menu matters here: entry 0 takes the layer's own line type away, entry 2
    // sets strich. An entry added or moved has to be followed in the indices below.
    ASSERT_EQ(aktionen.size(), 5);
    aktionen[2]->trigger();
    // The local e is a copy from before the edits and must be fetched again to see them.
    e = ebene(a.controller, id);
    EXPECT_EQ(e.linientyp, Linientyp::strich);
    EXPECT_EQ(e.strichstaerkeMm, 0.5);
    EXPECT_EQ(z->linientyp()->text(), inspektorText("cad.ebene.linientyp.strich"));
    aktionen[0]->trigger();
    EXPECT_EQ(ebene(a.controller, id).linientyp, std::nullopt);
    EXPECT_EQ(ebene(a.controller, id).strichstaerkeMm, 0.5);
}

TEST(DockEbenen, OutsideADockItIsACollapsibleSection) {
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    CADEbenenSektion s(c, false);
    // The dock frame with its search and buttons is used in a dock only. The layer list inside is
    // the same either way, with the three layers of a new document.
    EXPECT_EQ(qobject_cast<CADDockPanelInhalt*>(s.rahmen()), nullptr);
    EXPECT_NE(s.rahmen(), nullptr);
    EXPECT_EQ(s.panel()->sichtbareIds().size(), 3u);
}

// The section's title and the active layer's pen row follow a language change.
TEST(DockEbenen, TitleAndPenRowFollowALanguageChange) {
    kelvo::app::test::SprachWechsel sprache;
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    CADEbenenSektion s(c, false);
    s.show();
    auto* sektion = qobject_cast<kelvo::ui::PanelSection*>(s.rahmen());
    ASSERT_NE(sektion, nullptr);
    ASSERT_NE(s.stiftZeile(), nullptr);
    ASSERT_EQ(s.stiftZeile()->linientyp()->accessibleName(), QStringLiteral("Linientyp"));
    sprache.zu(kelvo::ui::AppLanguage::en);
    drehe();
    EXPECT_EQ(sektion->kopf()->accessibleName(), QStringLiteral("Layers"));
    // The pen row is fetched anew after the switch instead of keeping the old pointer, so the
    // section is free to rebuild it.
    ASSERT_NE(s.stiftZeile(), nullptr);
    EXPECT_EQ(s.stiftZeile()->linientyp()->accessibleName(), QStringLiteral("Line type"));
}

// A refusal hint already showing takes the new language's text.
TEST(DockEbenen, ShownDeleteHintFollowsALanguageChange) {
    kelvo::app::test::SprachWechsel sprache;
    CADDocument d = CADDocument::neu("Unbenannt");
    d.ebenen.setze({d.ebenen.front()});
    CADWerkzeugController c(d);
    CADEbenenSektion s(c, false);
    s.show();
    s.loescheAktive();
    ASSERT_NE(s.hinweisAnzeige(), nullptr);
    const QString deutsch = s.hinweisAnzeige()->text();
    EXPECT_EQ(deutsch, inspektorText("cad.ebene.loeschenNicht"));
    sprache.zu(kelvo::ui::AppLanguage::en);
    drehe();
    ASSERT_NE(s.hinweisAnzeige(), nullptr);
    // The expected text is looked up in the language now in force, so this line alone would also
    // pass if the switch had done nothing. The comparison with the German text after it rules that
    // out.
    EXPECT_EQ(s.hinweisAnzeige()->text(), inspektorText("cad.ebene.loeschenNicht"));
    EXPECT_NE(s.hinweisAnzeige()->text(), deutsch);
    EXPECT_EQ(s.hinweis(), inspektorText("cad.ebene.loeschenNicht"));
}

// ---- Saved views -----------------------------------------------------------------------------------

// The section lives as long as its window: its fixed texts and its rows' names follow a language change.
TEST(DockAnsichten, TextsFollowALanguageChange) {
    kelvo::app::test::SprachWechsel sprache;
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    AnsichtenSektionView v(c);
    v.show();
    // Saved through the controller and not through the section's own button, so the row appears
    // only because the section follows the controller's changes.
    c.ansichtszustandSpeichern("A");
    drehe();
    ASSERT_EQ(v.zeilen().size(), 1u);
    ASSERT_EQ(v.speichernKnopf()->text(), QStringLiteral("Ansicht speichern"));

    sprache.zu(kelvo::ui::AppLanguage::en);
    drehe();
    EXPECT_EQ(v.speichernKnopf()->text(), QStringLiteral("Save view"));
    EXPECT_EQ(v.speichernKnopf()->accessibleName(), QStringLiteral("Save view"));
    // The placeholder is compared with the text in the current language, which is English by now.
    EXPECT_EQ(v.neuerName()->placeholderText(), inspektorText("cad.ansichten.name"));
    EXPECT_EQ(v.zeilen()[0].anwenden->accessibleName(), QStringLiteral("Apply view “A”"));
    // With one view saved this label is hidden, but it still exists and has to be translated, as
    // it comes back once the last view is deleted.
    EXPECT_EQ(v.leerHinweis()->text(), QStringLiteral("No saved views yet."));
}

TEST(DockAnsichten, SaveApplyRenameAndDelete) {
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    AnsichtenSektionView v(c);
    v.show();
    EXPECT_FALSE(v.leerHinweis()->isHidden());
    EXPECT_FALSE(v.speichernKnopf()->isEnabled());
    // Two spaces are enough to enable saving: the name is not trimmed, and only a truly empty
    // field blocks the button.
    tippe(v.neuerName(), "  ");
    EXPECT_TRUE(v.speichernKnopf()->isEnabled());
    // Return does not save.
    QTest::keyClick(v.neuerName(), Qt::Key_Return);
    EXPECT_TRUE(c.ansichtszustaende().empty());

    const UUID erste = c.dokument().ebenen[0].id;
    // View "A" is saved while the first layer is hidden. The layer is shown again afterwards, so
    // applying the view has something to change.
    c.setztEbeneSichtbar(erste, false);
    tippe(v.neuerName(), "A");
    v.speichernKnopf()->click();
    EXPECT_EQ(v.neuerName()->text(), "");
    // Saving empties the name field, which disables the button again and so keeps a second click
    // from storing a nameless copy.
    EXPECT_FALSE(v.speichernKnopf()->isEnabled());
    c.setztEbeneSichtbar(erste, true);
    c.ebeneAnlegen("Später");
    // Undo of an earlier edit keeps the saved view.
    c.rueckgaengig();
    // Undo has just taken the layer away, so it is added again. It did not exist when "A" was
    // saved, which matters for applying the view below.
    c.ebeneAnlegen("Später");
    drehe();
    ASSERT_EQ(v.zeilen().size(), 1u);
    EXPECT_TRUE(v.leerHinweis()->isHidden());
    EXPECT_EQ(v.zeilen()[0].name->text(), "A");
    EXPECT_EQ(v.zeilen()[0].anwenden->accessibleName(),
              inspektorText("cad.ansichten.anwenden", std::string("A")));
    // The row's glyph buttons are named for assistive tools only: no hover tooltip, no description.
    for (QWidget* knopf :
         {static_cast<QWidget*>(v.zeilen()[0].anwenden), static_cast<QWidget*>(v.zeilen()[0].loeschen)}) {
        const auto* tipp = knopf->findChild<kelvo::ui::KelvoTooltipModifier*>();
        EXPECT_TRUE(tipp == nullptr || tipp->inhalt().istLeer());
        EXPECT_TRUE(knopf->accessibleDescription().isEmpty());
    }
    v.zeilen()[0].anwenden->click();
    EXPECT_FALSE(c.dokument().ebenen[0].sichtbar);
    // The view holds the layers visible at the time of saving. "Später" is not among them, so
    // applying "A" hides it, though it was never hidden by hand.
    EXPECT_FALSE(c.dokument().ebenen.back().sichtbar);
    EXPECT_TRUE(c.dokument().ebenen[1].sichtbar);

    // Blank names are stored as typed; the same name twice gives two rows.
    tippe(v.neuerName(), "  ");
    v.speichernKnopf()->click();
    tippe(v.neuerName(), "A");
    v.speichernKnopf()->click();
    drehe();
    ASSERT_EQ(v.zeilen().size(), 3u);
    EXPECT_EQ(c.ansichtszustaende()[1].name, "  ");
    EXPECT_EQ(c.ansichtszustaende()[2].name, "A");
    // Views are told apart by their id, so two with the same name can coexist and be renamed or
    // deleted separately.
    EXPECT_NE(c.ansichtszustaende()[0].id, c.ansichtszustaende()[2].id);

    // Typing renames at every keystroke; text set from outside renames nothing.
    QLineEdit* name = v.zeilen()[0].name;
    name->setFocus();
    // Moves the cursor to the end without selecting, so the key adds to the name and does not
    // replace it: "A" becomes "Ab", in lower case because no Shift is held.
    name->end(false);
    QTest::keyClick(name, Qt::Key_B);
    EXPECT_EQ(c.ansichtszustaende()[0].name, "Ab");
    // QLineEdit reports setText as a changed text but not as an edited one, which is the
    // difference that matters here: refreshing the row from the document must not write back to
    // it.
    name->setText("Programm");
    EXPECT_EQ(c.ansichtszustaende()[0].name, "Ab");
    // Deleting the text with Backspace does count as typing, so the name really becomes empty.
    tippe(name, "");
    EXPECT_EQ(c.ansichtszustaende()[0].name, "");

    v.zeilen()[1].loeschen->click();
    drehe();
    ASSERT_EQ(c.ansichtszustaende().size(), 2u);
    ASSERT_EQ(v.zeilen().size(), 2u);
    // The middle view with the blank name is gone. The first view now has an empty name, so "A" in
    // the second row shows that the right one was deleted.
    EXPECT_EQ(v.zeilen()[1].name->text(), "A");
}

// Looks at the saved file with outside tools, independently of the code that would read it back,
// and skips nothing in between: the keys must be exactly these four.
TEST(DockAnsichten, SavedFileHoldsTheFourKeys) {
    if (!kelvo::testwerkzeuge::programmVorhanden("unzip") || !kelvo::testwerkzeuge::programmVorhanden("jq"))
        KELVO_WERKZEUG_FEHLT("unzip and jq");
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    // Hides a layer first, so that the view saved next differs from the state of a new document.
    c.setztEbeneSichtbar(c.dokument().ebenen[0].id, false);
    c.ansichtszustandSpeichern("A");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-dock");
    const std::filesystem::path datei = ordner / "doc.qvcad";
    CADDocumentStore::save(c.dokument(), datei, nullptr, "1.0");
    // The saved file is a zip archive with the document as JSON inside. The keys filter of jq
    // sorts by name, so the order in which the store writes them has no influence; -c puts the
    // list on one line.
    const std::string aus = kelvo::testwerkzeuge::befehlsAusgabe(
        "unzip -p '" + datei.string() + "' document.json | jq -c '.ansichtszustaende[0]|keys'");
    EXPECT_EQ(aus, "[\"ausgeblendeteGeschosse\",\"id\",\"name\",\"sichtbareEbenen\"]\n");
}

// ---- A window's 3D view mode ---------------------------------------------------------------------

TEST(DockDreiDModus, NewWindowsFollowTheSharedModeShownOnesKeepTheirOwn) {
    // A fresh id in the suite's name keeps the values of one run from being seen by another or by
    // the user's own settings.
    kelvo::platform::UserDefaults vorgaben("kelvo-dock-tests-" + UUID::generate().uuidString());
    // The suite's file goes with the test, not left in the user's settings.
    struct SuiteWeg {
        const kelvo::platform::UserDefaults& v;
        ~SuiteWeg() {
            // The overload with an error code does not throw, so a file that is already gone
            // cannot end the test run from within a destructor.
            std::error_code fehler;
            std::filesystem::remove(v.filePath(), fehler);
        }
    } suiteWeg{vorgaben};
    kelvo::ui::KelvoPanelState geteilt(vorgaben);
    geteilt.configure("KelvoCAD");
    geteilt.setViewMode(std::string(CADDreiDModus::zu));
    // The shared mode is written through to the settings at once, under a key that contains the
    // configured program name.
    EXPECT_EQ(vorgaben.string("kelvo.KelvoCAD.panel.viewMode"), std::optional<std::string>("dreiD-zu"));

    CADFensterAnsichtsart eins, zwei;
    // A window's first showing copies the shared mode into the window. From then on the window
    // follows its own copy.
    CADDreiDModus::ersteAnzeige(eins, geteilt);
    CADDreiDModus::ersteAnzeige(zwei, geteilt);
    // A width of 2000 would be enough to open the view, but an explicit mode takes precedence over
    // the width. For the same reason the view below is open at only 300.
    EXPECT_FALSE(CADDreiDModus::sichtbar(eins, geteilt, 2000));
    CADDreiDModus::setze(true, eins, geteilt);
    EXPECT_TRUE(CADDreiDModus::sichtbar(eins, geteilt, 300));
    // Opening the view in one window changes that window and the shared mode, which the third
    // window then picks up; the second window's copy is untouched.
    EXPECT_EQ(zwei.modus(), CADFensterAnsichtsart::Modus{std::string("dreiD-zu")});
    EXPECT_FALSE(CADDreiDModus::sichtbar(zwei, geteilt, 2000));
    // A window opened now starts open; a second first showing changes nothing.
    CADFensterAnsichtsart drei;
    EXPECT_FALSE(drei.istGesetzt());
    CADDreiDModus::ersteAnzeige(drei, geteilt);
    EXPECT_TRUE(CADDreiDModus::sichtbar(drei, geteilt, 300));
    CADDreiDModus::ersteAnzeige(zwei, geteilt);
    EXPECT_FALSE(CADDreiDModus::sichtbar(zwei, geteilt, 2000));

    // Without a remembered mode the width decides.
    geteilt.setViewMode(std::nullopt);
    CADFensterAnsichtsart vier;
    CADDreiDModus::ersteAnzeige(vier, geteilt);
    // Having been shown once and having a mode are two things: this window counts as set although
    // there was no mode to take over.
    EXPECT_TRUE(vier.istGesetzt());
    // The limit is inclusive: 779 is too narrow, 780 is enough.
    EXPECT_FALSE(CADDreiDModus::sichtbar(vier, geteilt, 779));
    EXPECT_TRUE(CADDreiDModus::sichtbar(vier, geteilt, 780));
}

// ---- Short room list -------------------------------------------------------------------------------

void zeichneRing(CADWerkzeugController& c, const std::vector<CADPoint>& punkte) {
    // Needs at least one point. To close a ring the first point is repeated at the end, so the
    // five points the tests pass make four walls. The chain is begun once, so each finished wall
    // has to leave the next one to start at its end; the last call ends the drawing.
    c.beginneLinie(punkte.front());
    for (std::size_t i = 1; i < punkte.size(); ++i) {
        c.aktualisiereEnde(punkte[i], false);
        c.beendeWand(c.wandDicke(), c.wandHoehe(), true);
    }
    c.abbrucheZeichnen();
}

// A drawn room named "Wohnen" with the number "0.01", its copy "Bad" without a number and, when a
// name is given, a third with that name and the number "12.345".
void zweiRaeume(CADWerkzeugController& c, const std::string& dritter = {}) {
    zeichneRing(c, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}, {0, 0}});
    aendereDokument(c, [&](CADDocument& d) {
        d.raeume.bearbeiten(0).name = "Wohnen";
        d.raeume.bearbeiten(0).nummer = "0.01";
        // A copy by value, changed and appended step by step. Every appended room needs a fresh
        // id, since the copy brings along the old one, and the number must be emptied for the same
        // reason.
        Raum r = d.raeume[0];
        r.id = UUID::generate();
        r.name = "Bad";
        r.nummer = "";
        d.raeume.push_back(r);
        // Leaves the lambda only; the two rooms made so far still go into the document.
        if (dritter.empty()) return;
        r.id = UUID::generate();
        r.name = dritter;
        r.nummer = "12.345";
        d.raeume.push_back(r);
    });
}

using RaumModell = CADRaumbuchKurzlisteModell;

// The rows as the list view shows them: name, number and id of each.
std::vector<std::array<QString, 3>> zeilenTexte(const CADRaumbuchKurzlistePanel& p) {
    std::vector<std::array<QString, 3>> z;
    // Reads from the model and not from what is painted, so rows that are cut off or scrolled out
    // of view are included.
    const auto* m = p.liste()->model();
    for (int i = 0; i < m->rowCount(); ++i) {
        const auto x = m->index(i, 0);
        z.push_back({x.data(Qt::DisplayRole).toString(), x.data(RaumModell::nummerRolle).toString(),
                     x.data(RaumModell::idRolle).toString()});
    }
    return z;
}

// The room list's name and its empty text follow a language change.
TEST(DockRaumbuch, NameAndEmptyTextFollowALanguageChange) {
    kelvo::app::test::SprachWechsel sprache;
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    CADRaumbuchKurzlistePanel p(c);
    p.show();
    ASSERT_NE(p.leerHinweis(), nullptr);
    ASSERT_EQ(p.leerHinweis()->text(), QStringLiteral("Noch keine Räume."));
    sprache.zu(kelvo::ui::AppLanguage::en);
    drehe();
    // The empty text is fetched anew after the switch, so the panel may replace the label.
    ASSERT_NE(p.leerHinweis(), nullptr);
    EXPECT_EQ(p.leerHinweis()->text(), QStringLiteral("No rooms yet."));
    EXPECT_EQ(p.liste()->accessibleName(), QStringLiteral("Room schedule"));
}

TEST(DockRaumbuch, EmptyStateThenRowsInDocumentOrder) {
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    CADRaumbuchKurzlistePanel p(c);
    ASSERT_NE(p.leerHinweis(), nullptr);
    EXPECT_EQ(p.leerHinweis()->text(), inspektorText("cad.raumbuch.keineRaeume"));
    // Without rooms the list stays in place but hidden, and the empty text takes over. Once there
    // is a room it is the other way round, with the empty text gone altogether.
    EXPECT_TRUE(p.liste()->isHidden());
    EXPECT_EQ(p.liste()->model()->rowCount(), 0);

    zeichneRing(c, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}, {0, 0}});
    ASSERT_EQ(c.dokument().raeume.size(), 1u);
    drehe();
    EXPECT_EQ(p.leerHinweis(), nullptr);
    EXPECT_FALSE(p.liste()->isHidden());
    ASSERT_EQ(zeilenTexte(p).size(), 1u);
    EXPECT_EQ(zeilenTexte(p)[0][1], "");

    // Two rooms alike, one on another storey, none sorted: the document's order, each by its id.
    aendereDokument(c, [](CADDocument& d) {
        // The copy is taken before the first room gets its number, so "Bad" has none, although the
        // first room ends up with "1.02". The two rooms named "Abstellraum" then differ in nothing
        // but their id.
        Raum r = d.raeume[0];
        d.raeume.bearbeiten(0).nummer = "1.02";
        r.id = UUID::generate();
        r.name = "Bad";
        d.raeume.push_back(r);
        r.id = UUID::generate();
        r.name = "Abstellraum";
        r.nummer = "0.01";
        d.raeume.push_back(r);
        r.id = UUID::generate();
        d.raeume.push_back(r);
        Geschoss g = d.geschosse.front();
        g.id = UUID::generate();
        d.geschosse.push_back(g);
        // This room still carries the number "0.01" from the copy; its storey is the new one, and
        // the list must show it all the same.
        r.id = UUID::generate();
        r.name = "Dachboden";
        r.geschossId = g.id;
        d.raeume.push_back(r);
    });
    drehe();
    const auto& raeume = c.dokument().raeume;
    const auto z = zeilenTexte(p);
    ASSERT_EQ(z.size(), 5u);
    for (std::size_t i = 0; i < z.size(); ++i) {
        EXPECT_EQ(z[i][0].toStdString(), raeume[i].name);
        EXPECT_EQ(z[i][1].toStdString(), raeume[i].nummer);
        EXPECT_EQ(z[i][2].toStdString(), raeume[i].id.uuidString());
    }
    EXPECT_EQ(z[1][0], "Bad");
    EXPECT_EQ(z[1][1], "");
    EXPECT_EQ(z[2][0], z[3][0]);
    EXPECT_EQ(z[2][1], z[3][1]);
    // Name and number are equal in these two rows, so only the id shows that both rooms are listed
    // and not one of them twice.
    EXPECT_NE(z[2][2], z[3][2]);
    EXPECT_EQ(z[4][0], "Dachboden");

    // A renamed room: the same rows, the new name.
    aendereDokument(c, [](CADDocument& d) { d.raeume.bearbeiten(1).name = "Gäste-WC"; });
    drehe();
    EXPECT_EQ(zeilenTexte(p)[1][0], "Gäste-WC");

    // Two edits have been made to the document since the ring was drawn. Three undos go back past
    // both of them to a state without the closed ring, and so without a room.
    c.rueckgaengig();
    c.rueckgaengig();
    c.rueckgaengig();
    drehe();
    EXPECT_EQ(p.liste()->model()->rowCount(), 0);
    EXPECT_TRUE(p.liste()->isHidden());
    EXPECT_NE(p.leerHinweis(), nullptr);
}

TEST(DockRaumbuch, WidgetsDoNotGrowWithTheRooms) {
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    zeichneRing(c, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}, {0, 0}});
    // In a scrolling column, as the dock holds it.
    QScrollArea spalte;
    spalte.setWidgetResizable(true);
    spalte.resize(300, 400);
    // The scroll area takes ownership of the panel with setWidget, so it is not deleted here.
    auto* p = new CADRaumbuchKurzlistePanel(c);
    spalte.setWidget(p);
    spalte.show();
    drehe();
    // Counted while the list has a single row. If a row needed any object of its own, 25,000 more
    // rooms would show up in the second count.
    const auto vorher = p->findChildren<QObject*>().size();
    aendereDokument(c, [](CADDocument& d) {
        Raum r = d.raeume[0];
        for (int i = 0; i < 25000; ++i) {
            r.id = UUID::generate();
            r.name = "Raum " + std::to_string(i);
            r.nummer = std::to_string(i);
            d.raeume.push_back(r);
        }
    });
    drehe();
    ASSERT_EQ(p->liste()->model()->rowCount(), 25001);
    EXPECT_EQ(p->findChildren<QObject*>().size(), vorher);
    // As tall as its rows, so the column scrolls it, and a row far down is where the rows' pitch puts it.
    const int zeile =
        QFontMetrics(kelvo::ui::kelvoFont(kelvo::ui::DesignTokens::Typography::caption)).height() + 4;
    // The row pitch is one caption line plus 4. The list takes the full height of its rows and
    // thus has nothing to scroll itself.
    EXPECT_EQ(p->liste()->height(), 25001 * zeile);
    spalte.verticalScrollBar()->setValue(20000 * zeile);
    drehe();
    const QModelIndex unten = p->liste()->indexAt(p->liste()->viewport()->mapFrom(&spalte, QPoint(20, 1)));
    EXPECT_EQ(unten.row(), 20000);
    // Row 0 is the room that was drawn, so the numbered rooms are shifted by one and row 20000
    // holds "Raum 19999".
    EXPECT_EQ(unten.data().toString(), "Raum 19999");
}

// Rows as painted: 4 between rows, 6 at either side, one caption line each, the name cut before the
// number, the number at the trailing edge in the secondary colour and only where there is one.
TEST(DockRaumbuch, PaintedRowsKeepTheirSpacingInsetsAndColours) {
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    // The third room's name of 120 wide letters cannot fit into 300 pixels and has to be cut.
    zweiRaeume(c, std::string(120, 'W'));
    const auto& theme = kelvo::ui::DesignTokens::Themes::light();
    CADRaumbuchKurzlistePanel p(c);
    p.setFixedWidth(300);
    kelvo::ui::setKelvoTheme(&p, theme);
    p.show();
    drehe();
    const QImage bild = p.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QFont caption = kelvo::ui::kelvoFont(kelvo::ui::DesignTokens::Typography::caption);
    const int h = QFontMetrics(caption).height();
    // The corner lies in the side inset, where nothing is painted, so its colour serves as the
    // background that all other pixels are compared with.
    const QRgb grund = bild.pixel(0, 0);
    // The list gives its row rectangles relative to its viewport, while the picture shows the
    // whole panel; this offset carries one over to the other.
    const QPoint ursprung = p.liste()->viewport()->mapTo(&p, QPoint(0, 0));

    struct Tinte {
        // Starts out inverted, so that the first differing pixel sets all four edges. If there is
        // none, rechts stays at -1, which the checks below use as the sign of an empty area.
        int links = 1 << 20, rechts = -1, oben = 1 << 20, unten = -1;
        std::set<QRgb> farben;
    };
    // Finds the extent and the colours of everything that differs from the background. The upper
    // bounds are exclusive, so neighbouring areas share no pixel, and areas reaching past the
    // picture are clipped.
    const auto tinte = [&](int x0, int x1, int y0, int y1) {
        Tinte t;
        for (int y = std::max(0, y0); y < std::min(bild.height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(bild.width(), x1); ++x)
                if (bild.pixel(x, y) != grund) {
                    t.links = std::min(t.links, x);
                    t.rechts = std::max(t.rechts, x);
                    t.oben = std::min(t.oben, y);
                    t.unten = std::max(t.unten, y);
                    t.farben.insert(bild.pixel(x, y));
                }
        return t;
    };
    const auto* m = p.liste()->model();
    for (int i = 0; i < 3; ++i) {
        const QRect r = p.liste()->visualRect(m->index(i, 0)).translated(ursprung);
        EXPECT_EQ(r.top(), i * (h + 4)) << i;
        EXPECT_EQ(r.left(), 6);
        // QRect::right() names the last pixel inside, one less than left plus width, so the row
        // ends at 293 and the inset begins at 294.
        EXPECT_EQ(r.right(), 300 - 6 - 1);
        // Nothing in the insets or the gap below the line.
        EXPECT_EQ(tinte(0, 6, r.top(), r.top() + h + 4).rechts, -1) << i;
        EXPECT_EQ(tinte(294, 300, r.top(), r.top() + h + 4).rechts, -1) << i;
        EXPECT_EQ(tinte(0, 300, r.top() + h, r.top() + h + 4).rechts, -1) << i;
        const Tinte zeile = tinte(0, 300, r.top(), r.top() + h);
        // Up to two pixels are allowed after the inset, as glyphs need not begin exactly at their
        // origin.
        EXPECT_GE(zeile.links, 6);
        EXPECT_LE(zeile.links, 8) << "the name starts at the inset";
    }
    const auto zeile = [&](int i) {
        return p.liste()->visualRect(m->index(i, 0)).translated(ursprung).top();
    };
    const QColor zweitrangig = kelvo::ui::qColor(theme.textSecondary);
    const auto inZweitrangig = [&](const Tinte& t) {
        // The darkest pixel of anti-aliased text is the pen's colour.
        QColor dunkel = Qt::white;
        for (const auto f : t.farben)
            if (QColor(f).lightness() < dunkel.lightness()) dunkel = QColor(f);
        // The tolerance of 24 per channel allows for thin strokes in small text that never quite
        // reach the full colour.
        return std::abs(dunkel.red() - zweitrangig.red()) <= 24 &&
               std::abs(dunkel.green() - zweitrangig.green()) <= 24 &&
               std::abs(dunkel.blue() - zweitrangig.blue()) <= 24;
    };
    // Rounded up, so that the measured strip holds the whole number even when its width falls
    // between two pixels.
    const int nummerBreite = static_cast<int>(std::ceil(QFontMetricsF(caption).horizontalAdvance("0.01")));
    const Tinte nummer = tinte(300 - 6 - nummerBreite, 294, zeile(0), zeile(0) + h);
    EXPECT_GE(nummer.rechts, 294 - 3) << "the number ends at the trailing inset";
    EXPECT_TRUE(inZweitrangig(nummer));
    // No number: nothing at the trailing edge.
    EXPECT_EQ(tinte(200, 300, zeile(1), zeile(1) + h).rechts, -1);
    // The long name on its one line, cut before the number with 6 between.
    const int langeNummer = static_cast<int>(std::ceil(QFontMetricsF(caption).horizontalAdvance("12.345")));
    const Tinte lang = tinte(0, 300 - 6 - langeNummer - 6, zeile(2), zeile(2) + h);
    // The name has to reach well to the right, which shows that it is cut for lack of room and not
    // dropped or shortened too early.
    EXPECT_GT(lang.rechts, 200);
    // The strip of 6 pixels just before the number must be empty, or the cut name would run into
    // it.
    EXPECT_EQ(tinte(300 - 6 - langeNummer - 6, 300 - 6 - langeNummer, zeile(2), zeile(2) + h).rechts, -1);
    EXPECT_TRUE(inZweitrangig(tinte(300 - 6 - langeNummer, 294, zeile(2), zeile(2) + h)));
}

TEST(DockRaumbuch, RowsCarryNoActionAndReadAloud) {
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    zweiRaeume(c);
    // Starts with nothing selected, so that a selection found at the end can only stem from the
    // clicks.
    c.waehle(std::optional<CADAuswahl>{});
    CADRaumbuchKurzlistePanel p(c);
    p.setFixedWidth(300);
    p.show();
    drehe();
    auto* liste = p.liste();
    const QRect erste = liste->visualRect(liste->model()->index(0, 0));
    // Item views receive their mouse events through the viewport, and the row's rectangle is in
    // the viewport's coordinates, so the clicks are sent there and not to the list itself.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, erste.center());
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, erste.center());
    drehe();
    EXPECT_TRUE(liste->selectionModel()->selectedIndexes().empty());
    EXPECT_FALSE(c.auswahl());
    EXPECT_EQ(liste->indexWidget(liste->model()->index(0, 0)), nullptr) << "no editor opened";

    // Qt keeps this interface and manages its lifetime, so the test does not delete it.
    auto* zugang = QAccessible::queryAccessibleInterface(liste);
    ASSERT_NE(zugang, nullptr);
    ASSERT_EQ(zugang->childCount(), 2);
    // A screen reader hears name and number as one text. A room without a number gives the bare
    // name, with no comma left at the end.
    EXPECT_EQ(zugang->child(0)->text(QAccessible::Name), "Wohnen, 0.01");
    EXPECT_EQ(zugang->child(1)->text(QAccessible::Name), "Bad");
}

// ---- Pictures ---------------------------------------------------------------------------------------

std::size_t farbAnzahl(const QImage& bild) {
    // Looks at every second pixel in both directions, a quarter of the picture. The result is a
    // lower bound, which is enough to tell a drawn panel from a blank one.
    std::set<QRgb> farben;
    for (int y = 0; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2)
            farben.insert(bild.pixel(x, y));
    return farben.size();
}

TEST(DockPanelBilder, BothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-docks"));
    for (const auto* theme :
         {&kelvo::ui::DesignTokens::Themes::light(), &kelvo::ui::DesignTokens::Themes::dark()}) {
        // Made anew for each theme and declared before the three widgets, so it outlives the
        // panels that refer to it.
        CADWerkzeugController c{CADDocument::neu("Unbenannt")};
        const UUID erste = c.dokument().ebenen[0].id;
        // The three layers are given different states, a pen, a lock and a hidden layer, so that
        // one picture shows the variants of a row side by side.
        c.setztEbenenStift(erste, std::string("#C04020"), Linientyp::strich, 0.35);
        c.setztEbeneGesperrt(c.dokument().ebenen[1].id, true);
        c.setztEbeneSichtbar(c.dokument().ebenen[2].id, false);
        c.ansichtszustandSpeichern("Grundriss ohne Elektro");
        c.ansichtszustandSpeichern("Alles");
        zeichneRing(c, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}, {0, 0}});
        aendereDokument(c, [](CADDocument& d) {
            // One room with a number and one without, as the two kinds of row are laid out
            // differently.
            d.raeume.bearbeiten(0).nummer = "0.01";
            Raum r = d.raeume[0];
            r.id = UUID::generate();
            r.name = "Küche";
            r.nummer = "";
            d.raeume.push_back(r);
        });

        QWidget ebenen;
        ebenen.setFixedSize(300, 260);
        (new QVBoxLayout(&ebenen))->addWidget(new CADEbenenSektion(c, true));
        const QImage b1 = kelvo::ui::test::themenBild(ebenen, ordner, "ebenen", *theme);
        EXPECT_EQ(b1.size(), QSize(300, 260));
        // An empty widget would yield one or two colours. The number is only a floor: the pictures
        // are written for looking at and are not compared pixel by pixel.
        EXPECT_GT(farbAnzahl(b1), 20u);

        QWidget ansichten;
        ansichten.setFixedSize(300, 140);
        (new QVBoxLayout(&ansichten))->addWidget(new AnsichtenSektionView(c));
        const QImage b2 = kelvo::ui::test::themenBild(ansichten, ordner, "ansichten", *theme);
        EXPECT_GT(farbAnzahl(b2), 20u);

        QWidget raeume;
        raeume.setFixedSize(300, 80);
        (new QVBoxLayout(&raeume))->addWidget(new CADRaumbuchKurzlistePanel(c));
        const QImage b3 = kelvo::ui::test::themenBild(raeume, ordner, "raumbuch", *theme);
        EXPECT_GT(farbAnzahl(b3), 10u);
    }
}

} // namespace dock_tests
