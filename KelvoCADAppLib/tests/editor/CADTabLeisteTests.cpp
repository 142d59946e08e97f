// The document tab strip bound to a window state: titles, change marks, the four actions through the
// strip's own controls, and its picture.
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"

#include "KelvoCADAppLib/editor/CADTabLeiste.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/windows/DocumentTabBar.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cad_tab_leiste_tests {

using namespace kelvo;
using namespace kelvo::app;
using namespace kelvo::app::test;

// A window state and its strip in a 600 × 28 frame; `strip()` lets the strip catch up first.
struct TabAufbau {
    // Declared first so that it is destroyed last: the strip inside `rahmen` refers to the state,
    // and its callback writes into `geloest`, so both must still exist while the frame is torn
    // down.
    Fenster f;
    std::vector<UUID> geloest;
    QWidget rahmen;
    // Not deleted here: the strip is a Qt child of `rahmen` and goes with it.
    CADTabLeiste* leiste;

    explicit TabAufbau(bool startbildschirm = false)
        : f(startbildschirm) {
        rahmen.setFixedSize(600, 28);
        auto* spalte = new QVBoxLayout(&rahmen);
        spalte->setContentsMargins(0, 0, 0, 0);
        // The callback captures `this`, so the fixture has to stay at one address for as long as
        // the strip exists.
        leiste = new CADTabLeiste(
            *f, [this](const UUID& id) { geloest.push_back(id); }, &rahmen);
        spalte->addWidget(leiste);
    }
    ui::DocumentTabBar& strip() {
        // The pass runs before the pointer is read, because a state change can replace the inner
        // bar. Call `strip()` again after a change instead of keeping the reference.
        einDurchlauf();
        return *leiste->leiste();
    }
    std::vector<std::string> titel() {
        std::vector<std::string> t;
        for (const auto& tab : strip().tabs())
            t.push_back(tab.title);
        return t;
    }
    std::vector<bool> marken() {
        std::vector<bool> m;
        for (const auto& tab : strip().tabs())
            m.push_back(tab.hasUnsavedChanges);
        return m;
    }
    // Compares ids. If no session matches, the result is the session count, an index no tab has,
    // so an expectation fails instead of passing by chance on tab 0.
    std::size_t aktivIndex() {
        const auto& s = f->sitzungen();
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i]->id == f->aktiv()->id) return i;
        return s.size();
    }
    // A changed first tab and an untouched second one, which is active.
    void zweiTabs() {
        // The edit has to come first: on an untouched document `neu` adds no tab, and the helper
        // would end with one session.
        aendereAktives(*f, "Erster");
        CADTabLeiste::aktionen(*f, {}).neu();
        // `neu` opens the assistant; it is closed again so that the tests start from the plain
        // window.
        f->setzeZeigen(CADAppState::Blatt::assistent, false);
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_EQ(f->sitzungen().size(), 2u);
    }
};

TEST(CADTabLeiste, TitleIsTheFileNameWithoutExtensionElseTheDocumentTitleAndTheMarkFollowsSaves) {
    TabAufbau a;
    // The strip shows the stored title unchanged here, which for a new document holds when the
    // interface language is German; the language test below covers the others.
    EXPECT_EQ(a.titel(), (std::vector<std::string>{a.f->aktiv()->ablage().controller()->dokument().titel}));
    EXPECT_EQ(a.marken(), (std::vector<bool>{false}));

    aendereAktives(*a.f, "Entwurf");
    EXPECT_EQ(a.titel(), (std::vector<std::string>{"Entwurf"}));
    EXPECT_EQ(a.marken(), (std::vector<bool>{true}));
    // A second edit leaves the change flag as it was; the untitled tab still follows the title.
    aendereAktives(*a.f, "Skizze");
    EXPECT_EQ(a.titel(), (std::vector<std::string>{"Skizze"}));
    EXPECT_EQ(a.strip().reiter(0)->accessibleName(), QStringLiteral("Skizze"));

    // The name has two dots on purpose: just the last extension is cut, so "Haus.v2.qvcad" becomes
    // "Haus.v2" and not "Haus".
    ASSERT_TRUE(a.f->sichern(a.f.ordner / "Haus.v2.qvcad"));
    EXPECT_EQ(a.titel(), (std::vector<std::string>{"Haus.v2"}));
    EXPECT_EQ(a.marken(), (std::vector<bool>{false}));
    EXPECT_EQ(a.strip().tabs()[0].fileURL, a.f.ordner / "Haus.v2.qvcad");
    EXPECT_FALSE(a.strip().tabs()[0].fensterParameter.has_value());

    // With a file the document's own title no longer shows.
    aendereAktives(*a.f, "Villa Sonnenhang");
    EXPECT_EQ(a.titel(), (std::vector<std::string>{"Haus.v2"}));
    EXPECT_EQ(a.marken(), (std::vector<bool>{true}));
}

TEST(CADTabLeiste, ANewDocumentReadsAsUntitledInTheInterfaceLanguageWhileItsTitleStaysData) {
    for (const auto& [sprache, erwartet] :
         std::vector<std::pair<ui::AppLanguage, std::string>>{{ui::AppLanguage::en, "Untitled"},
                                                              {ui::AppLanguage::fr, "Sans titre"},
                                                              {ui::AppLanguage::de, "Unbenannt"}}) {
        // Set before the fixture is built, so that the strip starts in this language. Nothing in
        // the test resets it; German comes last and is the language set when the loop ends.
        ui::L10n::setOverrideLanguage(sprache);
        TabAufbau a;
        EXPECT_EQ(a.titel(), (std::vector<std::string>{erwartet}));
        // The translation is for display: the stored title stays "Unbenannt" under all three
        // languages, so the interface language does not leak into the document.
        EXPECT_EQ(a.f->aktiv()->ablage().controller()->dokument().titel, "Unbenannt");
        // A title the user gave is shown as it is.
        aendereAktives(*a.f, "Unbenannt 2");
        // Beginning with the default title is not enough to be translated: in English this still
        // reads "Unbenannt 2", not "Untitled 2".
        EXPECT_EQ(a.titel(), (std::vector<std::string>{"Unbenannt 2"}));
    }
}

TEST(CADTabLeiste, ClickingATabActivatesItsSessionAndAnUnchangedStateKeepsTheStrip) {
    TabAufbau a;
    a.zweiTabs();
    a.rahmen.show();
    EXPECT_EQ(a.titel(), (std::vector<std::string>{
                             "Erster", a.f->sitzungen()[1]->ablage().controller()->dokument().titel}));
    EXPECT_EQ(a.marken(), (std::vector<bool>{true, false}));
    EXPECT_EQ(a.aktivIndex(), 1u);

    QTest::mouseClick(a.strip().reiter(0), Qt::LeftButton);
    EXPECT_EQ(a.aktivIndex(), 0u);
    // Taken after the click has been worked off, so that a rebuild caused by the tab change is not
    // mistaken for one caused by the sheet flag.
    auto* vorher = &a.strip();
    // A sheet flag is no part of the strip: it stays as built.
    a.f->setzeZeigen(CADAppState::Blatt::raumbuch, true);
    EXPECT_EQ(&a.strip(), vorher);
}

TEST(CADTabLeiste, ActionsOnUnknownIdsOrAGoneStateDoNothing) {
    // Held by pointer so that the state can be destroyed halfway through while `aktionen` lives
    // on.
    auto f = std::make_unique<Fenster>();
    // With unsaved changes, a close that wrongly hit this session would raise the save question,
    // which the check on `verlust` would catch.
    aendereAktives(**f);
    std::vector<UUID> geloest;
    const auto aktionen = CADTabLeiste::aktionen(**f, [&](const UUID& id) { geloest.push_back(id); });
    const auto vorher = (*f)->aktiv();
    aktionen.waehlen(UUID::generate());
    aktionen.schliessen(UUID::generate());
    EXPECT_EQ((*f)->sitzungen().size(), 1u);
    EXPECT_EQ((*f)->aktiv(), vorher);
    EXPECT_TRUE(f->gefragt->verlust.empty());

    // Copied by value before the reset, so that the id stays usable once the state is gone.
    const UUID id = vorher->id;
    f.reset();
    // The actions must notice for themselves that the state no longer exists. Even `loesen`, with
    // an id that was once valid, must not reach the callback.
    aktionen.waehlen(id);
    aktionen.schliessen(id);
    aktionen.neu();
    aktionen.loesen(id);
    EXPECT_TRUE(geloest.empty());
}

// The save question runs a dialog of its own; the strip whose close button asked must outlive it.
TEST(CADTabLeiste, ClosingAChangedTabAsksOnceAndOnlyAnUnchangedOrDiscardedOneGoes) {
    struct Fall {
        // 0 saves, 1 discards, 2 cancels.
        CADVerlustAntwort antwort;
        bool sichernZiel;
        std::size_t tabsDanach;
    };
    // Cancel; don't save; save with a target; save with the panel cancelled.
    for (const Fall& fall : {Fall{2, false, 2}, Fall{1, false, 1}, Fall{0, true, 1}, Fall{0, false, 2}}) {
        // Two cases answer 0, so the suffix tells them apart in a failure message: "0 mit Ziel"
        // and "0".
        SCOPED_TRACE(std::to_string(fall.antwort) + (fall.sichernZiel ? " mit Ziel" : ""));
        TabAufbau a;
        a.zweiTabs();
        a.rahmen.show();
        a.strip();
        // A copy of the original handler, since the next statement overwrites it. The wrapper ends
        // by calling it, which keeps the questions recorded and the prepared answer in use.
        auto frage = a.f->fragen().verlustFrage;
        a.f->fragen().verlustFrage = [frage](const CADVerlustFrage& q) {
            QCoreApplication::processEvents();
            // `processEvents` alone may leave `deleteLater` objects waiting. Sending the deferred
            // deletes explicitly destroys them while the close button's click is still on the call
            // stack, as a dialog's own event loop could.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return frage(q);
        };
        a.f.gefragt->verlustAntwort = fall.antwort;
        const auto ziel = a.f.ordner / "Erster.qvcad";
        // Left unset, it plays the cancelled save panel: the answer was "save", yet no file
        // appears and both tabs stay.
        if (fall.sichernZiel) a.f.gefragt->sichernZiel = ziel;
        // Closes the changed first tab while the second is active, so the tab asked about is not
        // the active one.
        QTest::mouseClick(a.strip().schliessKnopf(0), Qt::LeftButton);
        EXPECT_EQ(a.f.gefragt->verlust.size(), 1u);
        EXPECT_EQ(std::filesystem::exists(ziel), fall.sichernZiel);
        EXPECT_EQ(a.f->sitzungen().size(), fall.tabsDanach);
        EXPECT_EQ(a.strip().tabs().size(), fall.tabsDanach);
        if (fall.tabsDanach == 1)
            EXPECT_EQ(a.titel(),
                      (std::vector<std::string>{a.f->aktiv()->ablage().controller()->dokument().titel}));
        else
            EXPECT_EQ(a.marken(), (std::vector<bool>{true, false}));
    }
}

TEST(CADTabLeiste, ClosingTheLastUnchangedTabLeavesOneFreshSessionAndTheStartScreen) {
    TabAufbau a;
    a.rahmen.show();
    // The tab count is 1 before and after, so only a different id shows that the session was
    // replaced.
    const UUID alt = a.f->aktiv()->id;
    QTest::mouseClick(a.strip().schliessKnopf(0), Qt::LeftButton);
    EXPECT_TRUE(a.f.gefragt->verlust.empty());
    EXPECT_TRUE(a.f->startbildschirm());
    ASSERT_EQ(a.strip().tabs().size(), 1u);
    EXPECT_NE(a.strip().tabs()[0].id, alt);
}

TEST(CADTabLeiste, NewTabControlAddsATabOnlyForATouchedDocumentAndAlwaysOpensTheAssistant) {
    struct Fall {
        const char* name;
        bool startbildschirm;
        bool geaendert;
        std::size_t tabs;
    };
    // A changed document gives 2 tabs with index 1 active; an untouched one is reused, giving 1
    // tab with index 0 active. Both follow from `tabs - 1` below.
    for (const Fall& fall : {Fall{"geaendert", false, true, 2}, Fall{"unberuehrt", false, false, 1},
                             Fall{"startbildschirm", true, false, 1}}) {
        SCOPED_TRACE(fall.name);
        TabAufbau a(fall.startbildschirm);
        if (fall.geaendert) aendereAktives(*a.f);
        a.rahmen.show();
        ASSERT_NE(a.strip().neuKnopf(), nullptr);
        // Checked before the click, so that the assistant seen afterwards is the click's doing.
        EXPECT_FALSE(a.f->assistentZeigen());
        QTest::mouseClick(a.strip().neuKnopf(), Qt::LeftButton);
        EXPECT_EQ(a.f->sitzungen().size(), fall.tabs);
        EXPECT_EQ(a.strip().tabs().size(), fall.tabs);
        EXPECT_EQ(a.aktivIndex(), fall.tabs - 1);
        EXPECT_TRUE(a.f->assistentZeigen());
        EXPECT_FALSE(a.f->startbildschirm());
        EXPECT_FALSE(a.f->aktiv()->geaendert());
    }
}

TEST(CADTabLeiste, OnlyATabWithAFileOpensInANewWindowAndHandsOverItsSessionId) {
    TabAufbau a;
    a.zweiTabs();
    // `sichern` writes the active session, and after `zweiTabs` that is the second one.
    a.f->aktiviere(a.f->sitzungen()[0]);
    ASSERT_TRUE(a.f->sichern(a.f.ordner / "Haus.qvcad"));
    a.rahmen.show();
    const UUID gesichert = a.f->sitzungen()[0]->id;

    const auto menue = a.strip().kontextMenue(0);
    ASSERT_NE(menue, nullptr);
    ASSERT_EQ(menue->actions().size(), 1);
    menue->actions()[0]->trigger();
    // The strip just reports the id. The session stays in the list, which is why tab 0 can be
    // clicked again below.
    EXPECT_EQ(a.geloest, (std::vector<UUID>{gesichert}));
    QTest::mouseClick(a.strip().reiter(0), Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(a.geloest, (std::vector<UUID>{gesichert, gesichert}));

    // The untitled tab offers no entry, and an Alt-click only selects it.
    EXPECT_EQ(a.strip().kontextMenue(1), nullptr);
    QTest::mouseClick(a.strip().reiter(1), Qt::LeftButton, Qt::AltModifier);
    // Still the two entries from the first tab: the Alt-click on the untitled one added none.
    EXPECT_EQ(a.geloest.size(), 2u);
    EXPECT_EQ(a.aktivIndex(), 1u);
}

TEST(CADTabLeiste, ALongRowBringsTheActiveTabIntoView) {
    TabAufbau a;
    // Each edit makes the following `neu` add a tab: the first session plus 11 new ones makes 12,
    // with the untouched last one, index 11, active.
    for (int i = 0; i < 11; ++i) {
        aendereAktives(*a.f, "Plan " + std::to_string(i));
        CADTabLeiste::aktionen(*a.f, {}).neu();
    }
    ASSERT_EQ(a.f->sitzungen().size(), 12u);
    a.rahmen.show();
    const auto ganzSichtbar = [&](std::size_t i) {
        auto& s = a.strip();
        einDurchlauf();
        QWidget* reiter = s.reiter(i);
        QWidget* sicht = s.scrollArea()->viewport();
        // Maps the tab into viewport coordinates and asks for its whole rectangle, so a tab cut
        // off at the edge counts as not visible.
        return sicht->rect().contains(QRect(reiter->mapTo(sicht, QPoint(0, 0)), reiter->size()));
    };
    EXPECT_TRUE(ganzSichtbar(11));
    a.f->aktiviere(a.f->sitzungen()[0]);
    EXPECT_TRUE(ganzSichtbar(0));
    // Proves that the row really is wider than the viewport; if all tabs fitted, the other checks
    // would pass without any scrolling.
    EXPECT_FALSE(ganzSichtbar(11));
    a.f->aktiviere(a.f->sitzungen()[11]);
    EXPECT_TRUE(ganzSichtbar(11));
}

TEST(CADTabLeisteBild, ThreeTabsWithTheActiveOneLitInBothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-tableiste"));
    for (const auto* theme : {&ui::DesignTokens::Themes::light(), &ui::DesignTokens::Themes::dark()}) {
        TabAufbau a;
        aendereAktives(*a.f, "Entwurf");
        ASSERT_TRUE(a.f->sichern(a.f.ordner / "Haus.qvcad"));
        // Adds a tab although the document has no unsaved changes: one with a file does not count
        // as untouched.
        CADTabLeiste::aktionen(*a.f, {}).neu();
        aendereAktives(*a.f, "Skizze Garage");
        CADTabLeiste::aktionen(*a.f, {}).neu();
        // The middle tab is made active, so that the picture has an inactive one on either side.
        a.f->aktiviere(a.f->sitzungen()[1]);
        ASSERT_EQ(a.titel(),
                  (std::vector<std::string>{"Haus", "Skizze Garage",
                                            a.f->sitzungen()[2]->ablage().controller()->dokument().titel}));
        const QImage bild = ui::test::themenBild(a.rahmen, ordner, QStringLiteral("tableiste"), *theme);
        // At exactly 600 × 28 one image pixel is one frame unit, which lets `farbeIn` use frame
        // coordinates as pixel positions.
        ASSERT_EQ(bild.size(), QSize(600, 28));
        const auto farbeIn = [&](std::size_t i) {
            // Samples the tab's background 2 to the right of and 4 below its top left corner.
            const QPoint p = a.strip().reiter(i)->mapTo(&a.rahmen, QPoint(2, 4));
            return QColor(bild.pixel(p));
        };
        const QColor vorne = ui::qColor(theme->backgroundPrimary);
        const QColor hinten = ui::qColor(theme->backgroundSecondary);
        // `rgb()` compares the plain colour values, so a different internal `QColor` format does
        // not matter.
        EXPECT_EQ(farbeIn(1).rgb(), vorne.rgb());
        EXPECT_EQ(farbeIn(0).rgb(), hinten.rgb());
        EXPECT_EQ(farbeIn(2).rgb(), hinten.rgb());
    }
}

} // namespace cad_tab_leiste_tests
