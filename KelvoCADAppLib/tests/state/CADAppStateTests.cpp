/*
 * Drives CADAppState, the state behind one window, through its command dispatch and tab methods,
 * and checks the sessions, sheet flags and questions that result. Fenster wraps a state with
 * scripted answers: a test sets verlustAntwort in gefragt before an action and reads the recorded
 * prompts afterwards. Sessions are shared pointers that several states can hold at once, which the
 * tests for detaching and sharing rely on. aendereAktives marks the active tab as changed, and
 * that decides whether a tab is reused and whether closing it asks. Wishes set on a controller
 * arrive only after einDurchlauf has turned the event loop.
 */
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"

#include <QSignalSpy>
#include <QWidget>

#include <type_traits>

namespace cad_app_state_tests {

using namespace kelvo::app;
using namespace kelvo::app::test;
using kelvo::cad::CADAppBefehl;
using kelvo::cad::CADMenueBefehl;

// The questions are set on the made state, never handed to its initialiser.
static_assert(!std::is_constructible_v<CADAppState, kelvo::cad::CADAssistentGedaechtnis,
                                       kelvo::preferences::RecoveryStore*,
                                       kelvo::preferences::PreferencesStore*, bool, CADAppState::Fragen>);

TEST(CADAppState, NewStateHasOneUntouchedActiveSessionAndAsksForTheAssistantUntilSeen) {
    for (const bool gesehen : {false, true}) {
        // The first argument asks for the start screen, the second says whether the assistant has
        // been seen already.
        Fenster f(false, gesehen);
        ASSERT_EQ(f->sitzungen().size(), 1u);
        EXPECT_EQ(f->aktiv(), f->sitzungen().front());
        EXPECT_TRUE(f->aktiv()->istUnberuehrt());
        EXPECT_FALSE(f->startbildschirm());
        EXPECT_EQ(f->assistentZeigen(), !gesehen);
        EXPECT_EQ(f->undoGrenzeWert, 500);
        // The trailing underscore is needed because register is a reserved word in C++.
        const auto register_ = CADAppState::fensterRegister();
        EXPECT_NE(std::find(register_.begin(), register_.end(), f.state.get()), register_.end());
    }
    // A freed state leaves the register.
    CADAppState* weg = nullptr;
    {
        Fenster f;
        // Kept only as an address to search for; it is not dereferenced after the state is gone.
        weg = f.state.get();
    }
    const auto register_ = CADAppState::fensterRegister();
    EXPECT_EQ(std::find(register_.begin(), register_.end(), weg), register_.end());
}

TEST(CADAppState, NewCommandReusesAnUntouchedTabOrTheStartScreenTabAndOpensTheAssistant) {
    Fenster f;
    const auto erste = f->aktiv();
    f->befehlDispatch().ausfuehren(CADAppBefehl::neu);
    EXPECT_EQ(f->sitzungen().size(), 1u) << "an untouched tab takes the new document";
    EXPECT_TRUE(f->assistentZeigen());

    // Puts the sheet away by hand, so that the flag checked after the second command can only come
    // from that command.
    f->setzeZeigen(CADAppState::Blatt::assistent, false);
    aendereAktives(*f);
    f->befehlDispatch().ausfuehren(CADAppBefehl::neu);
    ASSERT_EQ(f->sitzungen().size(), 2u);
    EXPECT_EQ(f->aktiv(), f->sitzungen()[1]);
    EXPECT_NE(f->aktiv(), erste);
    EXPECT_TRUE(f->assistentZeigen());
    EXPECT_TRUE(f.gefragt->verlust.empty()) << "a new tab replaces nothing";

    // With the start screen showing, even a changed active tab receives it (after the question).
    Fenster s(true);
    aendereAktives(*s);
    // Answer 1 picks the second button, which gives up the changes. Without it the scripted
    // default cancels and the changed document would stay.
    s.gefragt->verlustAntwort = 1;
    s->befehlDispatch().ausfuehren(CADAppBefehl::neu);
    EXPECT_EQ(s->sitzungen().size(), 1u);
    EXPECT_FALSE(s->startbildschirm());
    EXPECT_FALSE(s->aktiv()->geaendert());
}

TEST(CADAppState, SlotsThatOpenSheetsOnlySetTheirFlag) {
    const std::vector<std::pair<CADAppBefehl, CADAppState::Blatt>> faelle{
        {CADAppBefehl::exportieren, CADAppState::Blatt::austauschExport},
        {CADAppBefehl::planExportieren, CADAppState::Blatt::planExport},
        {CADAppBefehl::raumbuch, CADAppState::Blatt::raumbuch},
        {CADAppBefehl::druckAssistent, CADAppState::Blatt::druckAssistent},
        {CADAppBefehl::flaechenberechnung, CADAppState::Blatt::flaechenberechnung},
        {CADAppBefehl::blenderRender, CADAppState::Blatt::blenderRender},
        {CADAppBefehl::dachDesigner, CADAppState::Blatt::dachDesigner},
    };
    for (const auto& [befehl, blatt] : faelle) {
        // A fresh window for each case, so no flag or signal from the case before can satisfy the
        // checks.
        Fenster f;
        QSignalSpy spy(f.state.get(), &CADAppState::blattGeaendert);
        f->befehlDispatch().ausfuehren(befehl);
        EXPECT_TRUE(f->zeigt(blatt));
        // Exactly one signal: opening a sheet must neither stay silent nor announce itself twice.
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(f->sitzungen().size(), 1u);
    }
}

TEST(CADAppState, ControllerWishRunsOneTurnLaterAndIsClearedFirstAlsoAfterTheControllerChanged) {
    Fenster f;
    auto controller = f->aktiv()->ablage().controller();
    controller->befehlAnfrage.setze(CADMenueBefehl::dachDesigner);
    EXPECT_FALSE(f->dachDesignerZeigen()) << "delivered on the next turn";
    einDurchlauf();
    EXPECT_TRUE(f->dachDesignerZeigen());
    // The wish is emptied on delivery, so a later turn finds nothing left to run again.
    EXPECT_FALSE(controller->befehlAnfrage().has_value());

    // The wish follows the newest controller of the active tab, and the old one is no longer heard.
    f->aktiv()->ablage().neu();
    // The tab is unchanged, so neu swaps the controller without a question. Were it still the same
    // object, the check that the old one is no longer heard would prove nothing, hence the
    // assertion.
    auto neu = f->aktiv()->ablage().controller();
    ASSERT_NE(neu, controller);
    // Both wishes are set before the same turn, so the missing raumbuch sheet cannot be explained
    // by a delivery that is merely late.
    controller->befehlAnfrage.setze(CADMenueBefehl::raumbuch);
    neu->befehlAnfrage.setze(CADMenueBefehl::flaechenberechnung);
    einDurchlauf();
    EXPECT_FALSE(f->zeigt(CADAppState::Blatt::raumbuch));
    EXPECT_TRUE(f->zeigt(CADAppState::Blatt::flaechenberechnung));

    // A wish that arrives after its window is gone does nothing.
    {
        Fenster g;
        // The wish is queued and g is destroyed before the loop turns. There is no value to check
        // afterwards; the test passes when the late delivery does not reach the freed state.
        g->aktiv()->ablage().controller()->befehlAnfrage.setze(CADMenueBefehl::dachDesigner);
    }
    einDurchlauf();
}

TEST(CADAppState, ChangeMirrorFollowsTheActiveTabAndAnyTabRedrawsTheWindow) {
    Fenster f;
    aendereAktives(*f);
    EXPECT_TRUE(f->geaendert());
    f->befehlDispatch().ausfuehren(CADAppBefehl::neu);
    EXPECT_FALSE(f->geaendert()) << "the new active tab is clean";
    // Created after the new tab was opened, so the signals of that step are not counted.
    QSignalSpy spy(f.state.get(), &CADAppState::wirdGeaendert);
    f->sitzungen()[0]->ablage().waechter().markeZuruecksetzen();
    // At least one, because the number of redraws for one change is not part of the rule.
    EXPECT_GE(spy.count(), 1) << "an inactive tab's flag redraws the window";
    f->aktiviere(f->sitzungen()[0]->id);
    EXPECT_EQ(f->aktiv(), f->sitzungen()[0]);
    // A freshly generated id belongs to no tab. The call has to leave the active tab alone instead
    // of clearing it or falling back to another.
    f->aktiviere(kelvo::UUID::generate());
    EXPECT_EQ(f->aktiv(), f->sitzungen()[0]) << "an unknown id changes nothing";
}

// Window a with three tabs, the middle one active.
struct DreiTabs {
    Fenster a;
    // Each change has to come before the next neu, or the untouched tab would be reused and the
    // window would end with one tab. The result is Eins at 0, Zwei at 1 and Drei at 2, all
    // changed, with 1 active.
    DreiTabs() {
        aendereAktives(*a, "Eins");
        a->befehlDispatch().ausfuehren(CADAppBefehl::neu);
        aendereAktives(*a, "Zwei");
        a->befehlDispatch().ausfuehren(CADAppBefehl::neu);
        aendereAktives(*a, "Drei");
        a->aktiviere(a->sitzungen()[1]);
    }
};

TEST(CADAppState, DetachingATabActivatesItsRightNeighbourOrTheNewLastTab) {
    {
        DreiTabs d;
        Fenster b(true);
        const auto mitte = d.a->sitzungen()[1];
        const auto rechts = d.a->sitzungen()[2];
        // With true as the second argument the other windows give the session up; with false they
        // keep it and it is shared.
        EXPECT_TRUE(b->uebernehmeOffeneSitzung(mitte, true));
        ASSERT_EQ(d.a->sitzungen().size(), 2u);
        // Eins and Drei remain, and Drei has moved from index 2 to the freed index 1.
        EXPECT_EQ(d.a->aktiv(), rechts);
        EXPECT_EQ(b->aktiv(), mitte);
        EXPECT_FALSE(b->startbildschirm());
        // The tab b started with stays next to the one it took over: 1 + 1 = 2.
        EXPECT_EQ(b->sitzungen().size(), 2u);
        // The moved tab has unsaved changes, but moving loses nothing, so no question may appear.
        EXPECT_TRUE(d.a.gefragt->verlust.empty());
    }
    {
        DreiTabs d;
        // The last tab has no right neighbour. Once index 2 is gone, the choice falls to the new
        // last tab at index 1.
        d.a->aktiviere(d.a->sitzungen()[2]);
        const auto mitte = d.a->sitzungen()[1];
        Fenster b;
        b->uebernehmeOffeneSitzung(d.a->sitzungen()[2], true);
        EXPECT_EQ(d.a->aktiv(), mitte);
    }
}

TEST(CADAppState, DetachingTheOnlyTabLeavesOneFreshSessionAndTheStartScreen) {
    Fenster a;
    aendereAktives(*a);
    const auto einzige = a->aktiv();
    Fenster b;
    EXPECT_TRUE(b->uebernehmeOffeneSitzung(einzige, true));
    // A window is never left without a session, so giving up the only one creates a replacement at
    // once.
    ASSERT_EQ(a->sitzungen().size(), 1u);
    EXPECT_NE(a->aktiv(), einzige);
    EXPECT_TRUE(a->aktiv()->istUnberuehrt());
    EXPECT_TRUE(a->startbildschirm());
    // The replacement has to receive the window's undo limit like any other session of that
    // window.
    EXPECT_EQ(a->aktiv()->ablage().undoGrenze(), a->undoGrenzeWert);

    // Taking it again adds nothing; with loest the others still give it up.
    Fenster c;
    // Nobody gives the session up here, so b and c now both hold it.
    c->uebernehmeOffeneSitzung(einzige, false);
    // The result is false because b already has the session, but the release by the others still
    // runs: c drops from two tabs to its own one, while b stays at two.
    EXPECT_FALSE(b->uebernehmeOffeneSitzung(einzige, true));
    EXPECT_EQ(b->sitzungen().size(), 2u);
    EXPECT_EQ(c->sitzungen().size(), 1u);
    EXPECT_NE(c->aktiv(), einzige);
}

TEST(CADAppState, DetachedSessionAsksThroughItsNewWindowOnceTheOldOneIsGone) {
    auto b = std::make_unique<Fenster>();
    std::shared_ptr<CADDokumentSitzung> sitzung;
    {
        // This window is destroyed at the end of the block, while the session lives on through b
        // and the local pointer.
        Fenster a;
        aendereAktives(*a);
        sitzung = a->aktiv();
        (*b)->uebernehmeOffeneSitzung(sitzung, true);
    }
    b->gefragt->verlustAntwort = 1;
    EXPECT_TRUE((*b)->schliesse(sitzung));
    // The prompt is recorded in b, so the session no longer asks through the functions of the
    // window that was destroyed.
    EXPECT_EQ(b->gefragt->verlust.size(), 1u);
}

TEST(CADAppState, SharingCountsOnlyVisibleOrWindowlessOtherStates) {
    Fenster a;
    aendereAktives(*a);
    const auto s = a->aktiv();
    EXPECT_FALSE(a->teiltSitzung(*s));
    EXPECT_TRUE(a->hatVerlustbehafteteDokumente());

    Fenster b;
    // Shared without detaching, so a and b hold the same changed session for the rest of the test.
    b->uebernehmeOffeneSitzung(s, false);
    QWidget fenster;
    b->setZugehoerigesFenster(&fenster);
    EXPECT_FALSE(a->teiltSitzung(*s)) << "a hidden window does not count";
    fenster.show();
    EXPECT_TRUE(a->teiltSitzung(*s));
    // The two queries part here. Closing a would lose nothing while a visible window still holds
    // the document, but the document itself remains unsaved.
    EXPECT_FALSE(a->hatVerlustbehafteteDokumente());
    EXPECT_TRUE(a->hatUngesicherteDokumente());
    // This also takes the widget's address out of b before the widget is destroyed, which happens
    // ahead of b because it was declared later.
    b->setZugehoerigesFenster(nullptr);
    EXPECT_TRUE(a->teiltSitzung(*s)) << "a state without a window counts";
}

TEST(CADAppState, ClosingTabs) {
    // The last tab: one new untouched tab and the start screen.
    {
        Fenster f;
        const auto alt = f->aktiv();
        EXPECT_TRUE(f->schliesse(alt));
        ASSERT_EQ(f->sitzungen().size(), 1u);
        EXPECT_NE(f->aktiv(), alt);
        EXPECT_TRUE(f->startbildschirm());
    }
    // An inactive tab: the active one stays.
    {
        DreiTabs d;
        const auto mitte = d.a->aktiv();
        // Clears the change mark, so this tab can be closed without a prompt although DreiTabs
        // changed all three.
        d.a->sitzungen()[0]->ablage().waechter().markeZuruecksetzen();
        d.a->schliesse(d.a->sitzungen()[0]->id);
        EXPECT_EQ(d.a->aktiv(), mitte);
        EXPECT_EQ(d.a->sitzungen().size(), 2u);
        EXPECT_TRUE(d.a.gefragt->verlust.empty());
    }
    // Cancel in the prompt of a changed, unshared tab: it stays and is active.
    {
        DreiTabs d;
        const auto erste = d.a->sitzungen()[0];
        // No answer was scripted, so the default cancels. The tab was inactive before and is
        // brought forward so that the user sees what the question is about.
        EXPECT_FALSE(d.a->schliesse(erste));
        EXPECT_EQ(d.a->sitzungen().size(), 3u);
        EXPECT_EQ(d.a->aktiv(), erste);
    }
    // The active middle tab: its right neighbour becomes active.
    {
        DreiTabs d;
        d.a.gefragt->verlustAntwort = 1;
        // Fetched before closing, because the indices shift once the middle tab is gone.
        const auto rechts = d.a->sitzungen()[2];
        EXPECT_TRUE(d.a->schliesse(d.a->aktiv()));
        EXPECT_EQ(d.a->aktiv(), rechts);
    }
}

TEST(CADAppState, SavePromptOffersDontSaveWhenClosingAndDiscardWhenReplacing) {
    Fenster f;
    aendereAktives(*f, "Haus");
    f->befehlDispatch().ausfuehren(CADAppBefehl::neu); // second tab
    aendereAktives(*f, "Garage");
    const auto garage = f->aktiv();
    // Makes the other tab active, so that the check on garage below shows the prompt itself
    // switched tabs.
    f->aktiviere(f->sitzungen()[0]);

    // Closing asks about (and first shows) the tab it closes.
    f.gefragt->verlustAntwort = 2;
    EXPECT_FALSE(f->schliesse(garage));
    ASSERT_EQ(f.gefragt->verlust.size(), 1u);
    EXPECT_EQ(f->aktiv(), garage);
    // A reference into the recorded list, so it is read only before the next prompt is added and
    // may move the entries.
    const auto& schliessen = f.gefragt->verlust[0];
    EXPECT_EQ(schliessen.dokumentTitel, "Garage");
    EXPECT_EQ(schliessen.nachrichtSchluessel, "cad.ablage.verlust.titel");
    EXPECT_EQ(schliessen.knoepfe,
              (std::vector<std::string>{"cad.ablage.verlust.sichern", "cad.ablage.verlust.nichtSichern",
                                        "cad.ablage.verlust.abbrechen"}));

    // Replacing in place (the holder's own new) asks with discard; an unknown answer cancels.
    f.gefragt->verlustAntwort = 7;
    const auto vorher = garage->ablage().controller();
    garage->ablage().neu();
    ASSERT_EQ(f.gefragt->verlust.size(), 2u);
    EXPECT_EQ(f.gefragt->verlust[1].knoepfe[1], "cad.ablage.verlust.verwerfen");
    // The same controller as before shows that the cancelled neu replaced nothing.
    EXPECT_EQ(garage->ablage().controller(), vorher);

    // The prompt names the document by its title, also when its file has another name.
    garage->dokumentURL = std::filesystem::path("/tmp/Schuppen.qvcad");
    // The answer is still 7 from above, so this closing is cancelled too and the tab survives for
    // the next steps.
    EXPECT_FALSE(f->schliesse(garage));
    ASSERT_EQ(f.gefragt->verlust.size(), 3u);
    EXPECT_EQ(f.gefragt->verlust[2].dokumentTitel, "Garage");
    garage->dokumentURL.reset();

    // The whole window: each changed tab once, the first cancel stops.
    f.gefragt->verlust.clear();
    f.gefragt->verlustAntwort = 2;
    EXPECT_FALSE(f->fensterDarfSchliessen());
    EXPECT_EQ(f.gefragt->verlust.size(), 1u);
    f.gefragt->verlustAntwort = 1;
    EXPECT_TRUE(f->fensterDarfSchliessen());
    // One prompt from the cancelled round plus one each for Haus and Garage: 1 + 2 = 3.
    EXPECT_EQ(f.gefragt->verlust.size(), 3u);
    EXPECT_TRUE(f->schliessenSichernOderVerwerfen());
}

TEST(CADAppState, TabsShowTheDocumentTitleUntilSaved) {
    Fenster f;
    aendereAktives(*f, "Mein Entwurf");
    const auto tabs = f->tabs();
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].id, f->aktiv()->id);
    EXPECT_EQ(tabs[0].title, "Mein Entwurf");
    EXPECT_TRUE(tabs[0].hasUnsavedChanges);
    EXPECT_FALSE(tabs[0].fileURL);
}

TEST(CADAppState, LinkRefreshWithoutAFileNamesNoSavedDocumentAndPrintUsesTheActiveController) {
    Fenster f;
    std::vector<std::filesystem::path> erneuert;
    // Both hooks are replaced by recorders, so the test sees what the commands pass on without
    // running a refresh or a print.
    f->verknuepfungenErneuern = [&](kelvo::cad::CADWerkzeugController&, const std::filesystem::path& p) {
        erneuert.push_back(p);
    };
    // A title that reads like another document's path.
    aendereAktives(*f, "/tmp/Anderes.qvcad");
    f->befehlDispatch().ausfuehren(CADAppBefehl::verknuepfungenAktualisieren);
    ASSERT_EQ(erneuert.size(), 1u) << "the refresh still runs, so a missing Blender is noticed";
    // The title stands in for the missing file, but without its leading slash. The path is
    // therefore relative and cannot match the absolute /tmp/Anderes.qvcad of another document.
    EXPECT_EQ(erneuert[0], std::filesystem::path("tmp/Anderes.qvcad"));
    kelvo::cad::CADWerkzeugController* gedruckt = nullptr;
    f->schnelldruck = [&](kelvo::cad::CADWerkzeugController& c) { gedruckt = &c; };
    f->befehlDispatch().ausfuehren(CADAppBefehl::drucken);
    // Compares addresses, because an equal but different controller would mean that another tab
    // gets printed.
    EXPECT_EQ(gedruckt, f->aktiv()->ablage().controller().get());
}

} // namespace cad_app_state_tests
