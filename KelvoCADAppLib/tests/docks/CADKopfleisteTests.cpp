// The header's work-area switch, purpose picker and action row, the left dock column and the
// storey-down command.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/docks/CADAnsichtSegment.hpp"
#include "KelvoCADAppLib/docks/CADBedienfelderSpalte.hpp"
#include "KelvoCADAppLib/docks/CADKopfAktionen.hpp"
#include "KelvoCADAppLib/docks/CADMasspaletteView.hpp"
#include "KelvoCADAppLib/docks/CADZweckWahl.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoCADAppLib/window/CADDock.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/panels/KelvoDockHost.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace kopfleiste_tests {

using namespace kelvo::app;
using kelvo::app::test::Fenster;
using namespace kelvo::cad;
using kelvo::ui::AppLanguage;

// Changes in the controller show in the header after the event loop has run; several turns also
// let follow-up work through.
void drehe() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Looks the item up anew on each call, because the strip is built again after changes and an item
// kept from before would show the old state. Use the reference at once and do not keep it across
// an event turn. An unknown id throws, and the test fails with the id as the message.
const kelvo::ui::OverflowToolbarItem& item(const CADKopfAktionen& k, const std::string& id) {
    for (const auto& i : k.leiste()->items())
        if (i.id == id) return i;
    throw std::runtime_error(id);
}

TEST(CADAnsichtSegment, HighlightsOnlyTheBoundAreaAndReportsAClick) {
    // The catalogue is not one of the segment's areas: it has no button, and while it is bound no
    // button may be lit.
    CADAnsichtSegment segment(CADArbeitsbereich::katalog);
    for (const auto b : CADAnsichtSegment::bereiche)
        EXPECT_FALSE(segment.hervorgehoben(b));
    EXPECT_EQ(segment.knopf(CADArbeitsbereich::katalog), nullptr);

    QSignalSpy spy(&segment, &CADAnsichtSegment::gewaehlt);
    segment.knopf(CADArbeitsbereich::dreiD)->click();
    // A click must signal once and also move the segment's own area along, without anyone setting
    // it from outside.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(segment.arbeitsbereich(), CADArbeitsbereich::dreiD);
    EXPECT_TRUE(segment.hervorgehoben(CADArbeitsbereich::dreiD));
    EXPECT_FALSE(segment.hervorgehoben(CADArbeitsbereich::grundriss));
    // Fails when both texts are empty; one of them is enough to name the button.
    EXPECT_FALSE(segment.knopf(CADArbeitsbereich::plan)->toolTip().isEmpty() &&
                 segment.knopf(CADArbeitsbereich::plan)->accessibleName().isEmpty());
}

TEST(CADZweckWahl, ShowsFloorPlanWithoutPurposeAndChoosingIsUndoable) {
    CADWerkzeugController c;
    ASSERT_FALSE(c.dokument().zweck.has_value());
    CADZweckWahl wahl(c);
    EXPECT_EQ(wahl.gezeigt(), CADZweck::grundriss);
    EXPECT_EQ(wahl.auswahl()->count(), 3);

    // The shown purpose again takes no undo step.
    wahl.waehle(CADZweck::grundriss);
    // The document still has no purpose here, so storing grundriss would be a change. The choice
    // has to be compared with the purpose shown, not with the one stored.
    EXPECT_FALSE(c.kannRueckgaengig());

    wahl.waehle(CADZweck::visualisierung);
    drehe();
    EXPECT_EQ(c.dokument().zweck, CADZweck::visualisierung);
    // The purpose decides which tools belong to it: three for visualisierung, against fifteen for
    // grundriss at the end of the test.
    EXPECT_EQ(CADZweckWerte::werkzeuge(*c.dokument().zweck),
              (std::vector<Werkzeug>{Werkzeug::auswahl, Werkzeug::raum, Werkzeug::symbol}));
    c.rueckgaengig();
    drehe();
    // Undo goes back to no purpose at all, which shows as grundriss again.
    EXPECT_EQ(wahl.gezeigt(), CADZweck::grundriss);
    EXPECT_EQ(CADZweckWerte::werkzeuge(c.dokument().zweck.value_or(CADZweck::grundriss)).size(), 15u);
}

TEST(CADKopfAktionen, UndoFollowsTheControllerCommandsRunOnlyOnceInstalled) {
    Fenster fenster;
    CADWerkzeugController c;
    CADKopfAktionen kopf(*fenster, c);
    const auto reihe = kopf.leiste()->items();
    ASSERT_EQ(reihe.size(), 5u);
    EXPECT_EQ(reihe[0].id, "undo");
    EXPECT_EQ(reihe[4].id, "settings");
    EXPECT_FALSE(item(kopf, "undo").isEnabled);
    EXPECT_FALSE(item(kopf, "redo").isEnabled);

    // Setting the purpose gives the controller one undo step; running the undo item then moves
    // that step over to redo.
    c.zweckSetzen(CADZweck::druckobjekt);
    drehe();
    EXPECT_TRUE(item(kopf, "undo").isEnabled);
    item(kopf, "undo").action();
    drehe();
    EXPECT_FALSE(item(kopf, "undo").isEnabled);
    EXPECT_TRUE(item(kopf, "redo").isEnabled);

    // Before the window installs its commands render and share do nothing.
    item(kopf, "render").action();
    item(kopf, "share").action();
    int gerendert = 0;
    int geteilt = 0;
    // The strip was built before these actions were installed, so its items must look the command
    // up when they run, not when they are made.
    fenster->befehlDispatch().setzeAktion(CADAppBefehl::blenderRender, [&] { ++gerendert; });
    fenster->befehlDispatch().setzeAktion(CADAppBefehl::exportieren, [&] { ++geteilt; });
    item(kopf, "render").action();
    item(kopf, "share").action();
    EXPECT_EQ(gerendert, 1);
    EXPECT_EQ(geteilt, 1);

    EXPECT_FALSE(fenster->zeigt(CADAppState::Blatt::einstellungen));
    // Settings needs no installed command here: the item opens the sheet in the window state.
    item(kopf, "settings").action();
    EXPECT_TRUE(fenster->zeigt(CADAppState::Blatt::einstellungen));
}

// Sets the interface language as Settings does: the table first, then every window hears of it.
void spracheWechseln(AppLanguage sprache) {
    kelvo::ui::L10n::setOverrideLanguage(sprache);
    QEvent wechsel(QEvent::LanguageChange);
    // QApplication passes a language change on to the top-level widgets as posted events, so the
    // loop has to run before the new texts can be read.
    QCoreApplication::sendEvent(qApp, &wechsel);
    drehe();
}

struct SpracheZurueck {
    // The override outlasts the test that sets it. Resetting it in a destructor also works when an
    // ASSERT leaves the test early; otherwise the next test would start in this language.
    ~SpracheZurueck() { kelvo::ui::L10n::setOverrideLanguage(AppLanguage::system); }
};

TEST(CADKopfAktionen, TitlesFollowALanguageChangeAndEitherPublisher) {
    SpracheZurueck zurueck;
    kelvo::ui::L10n::setOverrideLanguage(AppLanguage::de);
    Fenster fenster;
    CADWerkzeugController c;
    CADKopfAktionen kopf(*fenster, c);
    const std::array<std::pair<const char*, const char*>, 5> titel{{{"undo", "cad.toolbar.rueckgaengig"},
                                                                    {"redo", "cad.toolbar.wiederholen"},
                                                                    {"render", "cad.shell.rendern"},
                                                                    {"share", "cad.shell.teilen"},
                                                                    {"settings", "menu.settings"}}};
    // Asks werkzeugText anew at each call, so the same check serves both languages.
    const auto pruefe = [&] {
        for (const auto& [id, schluessel] : titel)
            EXPECT_EQ(item(kopf, id).title, werkzeugText(schluessel)) << id;
        for (QAbstractButton* knopf : kopf.leiste()->knoepfe())
            EXPECT_FALSE(knopf->accessibleName().isEmpty());
        EXPECT_EQ(kopf.leiste()->knoepfe().front()->accessibleName(),
                  werkzeugText("cad.toolbar.rueckgaengig"));
    };
    pruefe();
    const QString deutsch = item(kopf, "undo").title;

    spracheWechseln(AppLanguage::en);
    // If both languages had the same text, the check after it would pass without any change.
    EXPECT_NE(item(kopf, "undo").title, deutsch);
    pruefe();
    // The view segment's buttons are named anew as well.
    kelvo::ui::L10n::setOverrideLanguage(AppLanguage::de);
    // Without a parent the segment is a top-level widget and gets the language event itself.
    CADAnsichtSegment segment(CADArbeitsbereich::grundriss);
    const QString deutscheAnsicht = werkzeugText("cad.tab.grundriss");
    spracheWechseln(AppLanguage::en);
    ASSERT_NE(werkzeugText("cad.tab.grundriss"), deutscheAnsicht);
    EXPECT_EQ(segment.knopf(CADArbeitsbereich::grundriss)->accessibleName(),
              werkzeugText("cad.tab.grundriss"));

    // Without a language event, a change the window state publishes builds the strip again too.
    kelvo::ui::L10n::setOverrideLanguage(AppLanguage::de);
    // Just the override was switched back, which by itself tells no widget. Showing a sheet makes
    // the window state publish, and the strip built from that must read the German texts.
    fenster->setzeZeigen(CADAppState::Blatt::raumbuch, true);
    drehe();
    EXPECT_EQ(item(kopf, "undo").title, deutsch);
    kelvo::ui::L10n::setOverrideLanguage(AppLanguage::en);
    // The same from the controller's side: the change of purpose has to bring the English titles
    // and, at the end, an enabled undo item.
    c.zweckSetzen(CADZweck::druckobjekt);
    drehe();
    pruefe();
    EXPECT_TRUE(item(kopf, "undo").isEnabled);
}

// Assistive tools hear the picker's title as its name and the shown purpose as its value, also after
// a language change.
TEST(CADZweckWahl, NamedByItsTitleWithThePurposeAsValue) {
    SpracheZurueck zurueck;
    kelvo::ui::L10n::setOverrideLanguage(AppLanguage::en);
    CADWerkzeugController c;
    CADZweckWahl wahl(c);
    // One interface is asked again after each change, so it must give the name and value of the
    // moment.
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(wahl.auswahl());
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::ComboBox);
    EXPECT_EQ(zugang->text(QAccessible::Name), werkzeugText("cad.zweck.titel"));
    EXPECT_EQ(zugang->text(QAccessible::Value), werkzeugText("cad.zweck.grundriss"));
    wahl.waehle(CADZweck::visualisierung);
    drehe();
    EXPECT_EQ(zugang->text(QAccessible::Name), werkzeugText("cad.zweck.titel"));
    EXPECT_EQ(zugang->text(QAccessible::Value), werkzeugText("cad.zweck.visualisierung"));
    EXPECT_TRUE(
        zugang->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));

    const QString englisch = werkzeugText("cad.zweck.titel");
    spracheWechseln(AppLanguage::de);
    EXPECT_NE(werkzeugText("cad.zweck.titel"), englisch);
    EXPECT_EQ(zugang->text(QAccessible::Name), werkzeugText("cad.zweck.titel"));
    // A new language renames the entries but must leave the chosen purpose alone.
    EXPECT_EQ(zugang->text(QAccessible::Value), werkzeugText("cad.zweck.visualisierung"));
}

TEST(CADBedienfelderSpalte, LeftHostShowsTheLeftPanels) {
    CADWerkzeugController c;
    CADBedienfelderSpalte spalte(c, std::make_shared<std::string>(), nullptr);
    ASSERT_NE(spalte.host(), nullptr);
    EXPECT_EQ(spalte.host()->seite(), kelvo::ui::KelvoDockSeite::links);
    // The six left panels get rows; the right ones belong to the other side's host.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NE(spalte.host()->zeile(CADDock::panelIDs()[i]), nullptr) << CADDock::panelIDs()[i];
}

// The column holds the host itself, at the column's width and from its top: a short window cuts the
// panels off at its lower edge (they keep their height, nothing scrolls), a tall one gives the host
// the whole height, and the panels never make the window taller.
TEST(CADBedienfelderSpalte, HoldsTheHostWithoutScrollingAndCutsItOffAtTheBottom) {
    CADWerkzeugController c;
    QWidget fenster;
    auto* reihe = new QVBoxLayout(&fenster);
    // Without margins the column gets exactly the window's size, so the numbers below can be
    // compared directly.
    reihe->setContentsMargins(0, 0, 0, 0);
    auto* spalte = new CADBedienfelderSpalte(c, std::make_shared<std::string>(), nullptr);
    reihe->addWidget(spalte);
    fenster.resize(240, 200);
    fenster.show();
    QApplication::processEvents();
    auto* host = spalte->host();
    EXPECT_EQ(host->parentWidget(), spalte);
    // Walks from the host up to the window, so that a scroll area put in at any level between them
    // fails.
    for (QWidget* w = host; w && w != &fenster; w = w->parentWidget())
        EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(w), nullptr) << w->metaObject()->className();
    EXPECT_EQ(fenster.height(), 200);
    EXPECT_EQ(spalte->height(), 200);
    // The full height of the panels at a width of 240: from height-for-width where the host has
    // it, otherwise from its minimum size hint.
    const int voll = host->hasHeightForWidth() ? host->heightForWidth(240) : host->minimumSizeHint().height();
    // If the panels fitted into 200, nothing would be cut off and the next check would prove
    // nothing.
    ASSERT_GT(voll, 200) << "the left panels are taller than the short window";
    // The host reaches below its 200 high parent, and Qt clips a child widget at its parent's
    // edge.
    EXPECT_EQ(host->geometry(), QRect(0, 0, 240, voll));

    fenster.resize(260, voll + 300);
    QApplication::processEvents();
    EXPECT_EQ(host->geometry(), QRect(0, 0, 260, voll + 300)) << "the filler takes the rest";
}

TEST(CADBedienfelderCommands, StoreyDownFollowsElevationAndStopsAtTheLowest) {
    CADWerkzeugController c;
    // Ids are copied instead of keeping storey pointers, which later additions to the document
    // could leave dangling.
    const auto eg = c.aktivesGeschoss()->id;
    // KG is created after EG but lies below it, so the order of creation, EG, KG, OG, differs from
    // the order by height. Down from OG must give EG and then KG; by creation it would give KG
    // first.
    const auto kg = c.geschossAnlegen("KG", -2800)->id;
    const auto og = c.geschossAnlegen("OG", 2800)->id;
    c.geschossWaehlen(og);
    CADBedienfelderCommands::geschossRunter(c);
    EXPECT_EQ(c.aktivesGeschoss()->id, eg);
    CADBedienfelderCommands::geschossRunter(c);
    EXPECT_EQ(c.aktivesGeschoss()->id, kg);
    CADBedienfelderCommands::geschossRunter(c);
    EXPECT_EQ(c.aktivesGeschoss()->id, kg);
    // +1 asks for the next storey up. Above the highest there is none, and the result is empty
    // instead of the same storey.
    EXPECT_EQ(CADBedienfelderCommands::nachbar(c.dokument(), kg, +1), eg);
    EXPECT_EQ(CADBedienfelderCommands::nachbar(c.dokument(), og, +1), std::nullopt);
}

// Header (segment, purpose, actions) and the measure palette with a wall selected, for a person to
// look at in both themes.
TEST(CADKopfleisteBild, BothThemes) {
    namespace DT = kelvo::ui::DesignTokens;
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-docks"));
    // Controller and widgets are made anew for each theme, so nothing set up for the light one
    // carries over into the dark one.
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        Fenster fenster;
        CADWerkzeugController c;
        c.zweckSetzen(CADZweck::visualisierung);
        // Declared after fenster and the controller, so the header and the children its layout
        // gives it are destroyed before the objects they were built with.
        QWidget kopf;
        auto* zeile = new QHBoxLayout(&kopf);
        zeile->addWidget(new CADAnsichtSegment(CADArbeitsbereich::grundriss));
        zeile->addWidget(new CADZweckWahl(c));
        zeile->addStretch(1);
        zeile->addWidget(new CADKopfAktionen(*fenster, c));
        kopf.resize(560, 40);
        const QImage a = kelvo::ui::test::themenBild(kopf, ordner, QStringLiteral("header"), *thema);
        EXPECT_EQ(a.width(), 560);

        const kelvo::UUID w = kelvo::UUID::generate();
        aendereDokument(c, [&](CADDocument& d) {
            Wand wand(w, d.geschosse[0].id, d.ebenen[0].id, CADPoint(), {3650, 0}, 200, 2800,
                      WandAusrichtung::mittig, "", "vollwand");
            d.waende.bearbeiten().push_back(wand);
        });
        // The wall has to be in the document before its id is selected, and the palette is made
        // after both, so it starts with the selection in place.
        c.waehle(CADAuswahl::wand(w));
        CADMasspaletteView palette(c, std::nullopt);
        palette.resize(520, 44);
        drehe();
        const QImage b =
            kelvo::ui::test::themenBild(palette, ordner, QStringLiteral("measure-palette"), *thema);
        EXPECT_NE(a, b);
    }
}

} // namespace kopfleiste_tests
