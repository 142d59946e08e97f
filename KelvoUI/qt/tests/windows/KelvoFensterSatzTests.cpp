// The window-set manager on two offscreen screens: remembering, reopening after a restart, forgetting
// closed windows, restoring against the platform's own resizes, and the Window-menu operations.
#include "KelvoUI/qt/tests/windows/FensterTestHilfe.hpp"

#include "KelvoUI/qt/windows/KelvoFensterBefehle.hpp"

#include <QAction>
#include <QApplication>

#include <optional>

using namespace kelvo::ui;
using namespace kelvo::ui::testhilfe;

namespace {
const std::string zweiBildschirme = "Links#0+Rechts#1";
}

TEST_F(FensterTest, ScreensAreNamedAndSignedInYUpForm) {
    const auto bs = KelvoFensterSatz::bildschirme();
    ASSERT_EQ(bs.size(), 2u);
    EXPECT_EQ(bs[0].id, "Links#0");
    EXPECT_EQ(bs[1].sichtbar, (KelvoRechteck{1440, -180, 1920, 1080})); // below the primary's top
    EXPECT_EQ(KelvoFensterSatz::aktuelleSignatur(), zweiBildschirme);
    EXPECT_EQ(KelvoFensterSatz::ausQt(QRect(100, 200, 500, 400)), (KelvoRechteck{100, 300, 500, 400}));
    EXPECT_EQ(KelvoFensterSatz::nachQt({100, 300, 500, 400}), QRect(100, 200, 500, 400));
}

TEST_F(FensterTest, WindowsOpenAtQuitReopenWithTheirFramesAfterRestart) {
    const auto d1 = dokument("/plaene/Haus.qvcad");
    const auto d2 = dokument("/plaene/Garage.qvcad");
    QRect r1, r2;
    const KelvoFensterAnsicht voll = dokument("/plaene/Voll.qvcad");
    {
        Programm p;
        p.mitOeffner();
        p.zeige(KelvoFensterAnsicht::haupt(), {50, 50, 800, 600});
        auto* f1 = p.zeige(d1, {200, 150, 500, 400});
        auto* f2 = p.zeige(d2, {1600, 100, 600, 500});
        ASSERT_TRUE(warteBis([&] { return p.gemeldet(d1) && p.gemeldet(d2); }));
        f2->move(1700, 200); // a move after the report is remembered
        ASSERT_TRUE(warteBis([&] { return p.eintrag(d2, zweiBildschirme)->absolut.x == 1700; }));
        EXPECT_EQ(f1->windowTitle(), QString::fromUtf8("KelvoCAD \u2014 Haus.qvcad"));
        r1 = f1->frameGeometry();
        r2 = f2->frameGeometry();
        const auto& d3 = voll;
        p.zeige(d3, {300, 300, 400, 300})->showFullScreen();
        ASSERT_TRUE(warteBis([&] { return p.gemeldet(d3) && p.eintrag(d3, zweiBildschirme)->vollbild; }));
    }
    Programm p; // a new defaults object: the memory comes from disk
    // The start delay runs on the test's clock.
    p.satz->startZeitgeber().setVonHand(true);
    int geoeffnet = 0;
    p.satz->setOeffner([&](const KelvoFensterAnsicht& a) {
        ++geoeffnet;
        p.zeige(a, p.neuesFenster);
    });
    p.zeige(KelvoFensterAnsicht::haupt(), {10, 10, 300, 200});
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(KelvoFensterAnsicht::haupt()); }));
    EXPECT_EQ(p.offen(KelvoFensterAnsicht::haupt())->frameGeometry(), QRect(50, 50, 800, 600));
    ASSERT_TRUE(p.satz->startZeitgeber().isActive());
    p.satz->startZeitgeber().vorruecken(p.satz->startVerzug - 1);
    EXPECT_EQ(geoeffnet, 0) << "reopened before 0.8 s";
    p.satz->startZeitgeber().vorruecken(1);
    EXPECT_EQ(geoeffnet, 3);
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(d1) && p.gemeldet(d2) && p.gemeldet(voll); }));
    EXPECT_TRUE(p.offen(voll)->isFullScreen());
    EXPECT_EQ(p.offen(d1)->frameGeometry(), r1);
    EXPECT_EQ(p.offen(d2)->frameGeometry(), r2);
    EXPECT_EQ(p.offen(d2)->windowTitle(), QString::fromUtf8("KelvoCAD \u2014 Garage.qvcad"));
}

TEST_F(FensterTest, EveryRecordingIsStoredAtOnce) {
    const auto d = dokument("/plaene/Haus.qvcad");
    Programm p;
    auto* f = p.zeige(d, {200, 150, 500, 400});
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(d); }));
    // What another reader of the defaults finds, with no quit and no pause in between.
    auto gespeichert = [&]() -> std::optional<KelvoFensterEintrag> {
        const auto daten =
            kelvo::platform::UserDefaults("kelvo-fenster-test").data(KelvoFensterSatz::schluessel);
        if (!daten) return std::nullopt;
        const auto g = KelvoFensterGedaechtnis::ausJSON(*daten);
        if (const auto* liste = g.liste(zweiBildschirme))
            for (const auto& e : *liste)
                if (e.ansicht.kennung == d.kennung) return e;
        return std::nullopt;
    };
    ASSERT_TRUE(gespeichert()) << "the report's recording is on disk";
    f->move(700, 250);
    ASSERT_TRUE(warteBis([&] { return p.eintrag(d, zweiBildschirme)->absolut.x == 700; }));
    EXPECT_EQ(gespeichert()->absolut.x, 700);
}

TEST_F(FensterTest, ClosedWindowIsForgottenAfterAMomentInTheCurrentArrangementOnly) {
    const auto d = dokument("/plaene/Haus.qvcad");
    {
        KelvoFensterGedaechtnis g;
        g.merke({d, "Alt#0", {0, 0, 0.5, 0.5}, {0, 0, 500, 400}, false}, "Alt#0");
        kelvo::platform::UserDefaults("kelvo-fenster-test").setData(KelvoFensterSatz::schluessel, g.json());
    }
    Programm p;
    p.zeige(d, {200, 150, 500, 400})->objectName();
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(d); }));

    // Closed and reopened within the moment: the entry stays. The moment passes on the test's clock.
    p.satz->setVergessenVonHand(true);
    p.offen(d)->close();
    EXPECT_FALSE(p.gemeldet(d));
    p.zeige(d, {300, 150, 500, 400});
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(d); }));
    // The closed window is deleted, which may bring a moment of its own: both are over here.
    ASSERT_TRUE(warteBis([&] { return p.fenster.front().isNull(); }));
    p.satz->vergessenVorruecken(p.satz->vergessVerzug);
    QApplication::processEvents();
    ASSERT_TRUE(p.eintrag(d, zweiBildschirme));

    // Closed for good: gone once the moment is over (never before) from the arrangement in force,
    // kept in the other one.
    p.offen(d)->close();
    EXPECT_TRUE(p.eintrag(d, zweiBildschirme));
    ASSERT_TRUE(warteBis([&] { return p.fenster[1].isNull(); }));
    p.satz->vergessenVorruecken(p.satz->vergessVerzug - 1);
    EXPECT_TRUE(p.eintrag(d, zweiBildschirme)) << "not before the moment is over";
    p.satz->vergessenVorruecken(1);
    EXPECT_FALSE(p.eintrag(d, zweiBildschirme));
    EXPECT_TRUE(p.eintrag(d, "Alt#0"));

    // Closed before its first report (no event in between): never registered, never remembered.
    const auto kurz = dokument("/plaene/Kurz.qvcad");
    p.zeige(kurz, {200, 150, 500, 400});
    p.fenster.back()->close();
    // Its tracker, and the pending report with it, goes with the window.
    ASSERT_TRUE(warteBis([&] { return p.fenster.back().isNull(); }));
    EXPECT_FALSE(p.gemeldet(kurz));
    EXPECT_FALSE(p.eintrag(kurz, zweiBildschirme));
}

TEST_F(FensterTest, FirstStartClampsTheMainWindowAndReopensNothing) {
    Programm p;
    p.satz->startZeitgeber().setVonHand(true);
    int geoeffnet = 0;
    p.satz->setOeffner([&](const KelvoFensterAnsicht&) { ++geoeffnet; });
    p.zeige(KelvoFensterAnsicht::haupt(), {-300, 100, 100, 50});
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(KelvoFensterAnsicht::haupt()); }));
    EXPECT_EQ(p.offen(KelvoFensterAnsicht::haupt())->frameGeometry(),
              QRect(0, 30, 160, 120)); // grown upwards from its bottom edge
    ASSERT_TRUE(p.eintrag(KelvoFensterAnsicht::haupt(), zweiBildschirme));
    ASSERT_TRUE(p.satz->startZeitgeber().ausloesen());
    EXPECT_EQ(geoeffnet, 0);
}

TEST_F(FensterTest, ResizeSoonAfterARestoreIsUndoneLaterOnesAreKept) {
    const auto d = dokument("/plaene/Haus.qvcad");
    {
        Programm p;
        p.zeige(d, {200, 150, 500, 400});
        ASSERT_TRUE(warteBis([&] { return p.gemeldet(d); }));
    }
    Programm p;
    // The tolerance is read at each resize: long while the soon one comes, none for the later one.
    p.satz->siedlungsToleranz = 60000;
    auto* f = p.zeige(d, {100, 100, 300, 200});
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(d); }));
    EXPECT_EQ(f->frameGeometry(), QRect(200, 150, 500, 400));
    const auto& liveResize = KelvoFensterVerfolger::von(f)->liveResizeZeitgeber();
    // After the restore's own resize has settled.
    ASSERT_TRUE(warteBis([&] { return !liveResize.isActive(); }));
    f->resize(250, 180); // the content shrinks the window
    ASSERT_TRUE(warteBis([&] { return f->frameGeometry() == QRect(200, 150, 500, 400); }));
    ASSERT_TRUE(warteBis([&] { return !liveResize.isActive(); }));
    p.satz->siedlungsToleranz = 0;
    f->resize(250, 180);
    // Recorded at the end of the resize.
    EXPECT_TRUE(warteBis([&] { return p.eintrag(d, zweiBildschirme)->absolut.width == 250; }));
    EXPECT_EQ(f->frameGeometry(), QRect(200, 150, 250, 180));
}

TEST_F(FensterTest, AShrinkRightAfterARestoreIsUndoneAndADragAfterTheUndoIsNot) {
    const auto d = dokument("/plaene/Haus.qvcad");
    {
        Programm p;
        p.zeige(d, {200, 150, 500, 400});
        ASSERT_TRUE(warteBis([&] { return p.gemeldet(d); }));
    }
    Programm p;
    p.satz->siedlungsToleranz = 60000;
    auto* f = p.zeige(d, {100, 100, 300, 200});
    // The live resize ends only when told, so nothing depends on how fast the events come.
    auto& liveResize = KelvoFensterVerfolger::von(f)->liveResizeZeitgeber();
    liveResize.setVonHand(true);
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(d) && f->frameGeometry() == QRect(200, 150, 500, 400); }));
    EXPECT_FALSE(liveResize.isActive()) << "the restore's own resize is no live resize";
    f->resize(250, 180); // the content shrinks the window at once
    ASSERT_TRUE(warteBis([&] { return f->frameGeometry() == QRect(200, 150, 500, 400); }));
    // The undo starts a live resize: the user's next drag events stand.
    EXPECT_TRUE(liveResize.isActive());
    f->resize(260, 190);
    ASSERT_TRUE(warteBis([&] { return f->frameGeometry() == QRect(200, 150, 260, 190); }));
    ASSERT_TRUE(liveResize.ausloesen());
    EXPECT_EQ(p.eintrag(d, zweiBildschirme)->absolut.width, 260);
}

TEST_F(FensterTest, ANewWindowIsPlacedAndRecordedEvenWhenItsIdentityWentMeanwhile) {
    Programm p;
    auto* key = p.zeige(KelvoFensterAnsicht::haupt(), {1600, 100, 600, 400});
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(KelvoFensterAnsicht::haupt()); }));
    QApplication::setActiveWindow(key);
    ASSERT_TRUE(warteBis([&] { return QApplication::activeWindow() == key; }));
    const auto d = dokument("/plaene/Haus.qvcad");
    p.satz->oeffne(d); // no opener: only the screen to open on is taken
    QWidget fenster;
    fenster.setGeometry(100, 100, 400, 300);
    fenster.show();
    p.satz->melde(&fenster, d);
    p.satz->abmelden(&fenster, d); // before the placement's turn comes
    // Centred on the right screen's 1920×1080 all the same, and recorded.
    EXPECT_TRUE(warteBis([&] { return fenster.frameGeometry() == QRect(1440 + 760, 390, 400, 300); }));
    EXPECT_TRUE(warteBis([&] {
        const auto e = p.eintrag(d, zweiBildschirme);
        return e && e->absolut.x == 2200;
    }));
}

TEST_F(FensterTest, ScreenChangeSettlesBeforeRecordingAndReappliesASeenArrangement) {
    const auto d = dokument("/plaene/Haus.qvcad");
    Programm p;
    auto* f = p.zeige(d, {200, 150, 500, 400});
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(d); }));
    auto& ruhe = p.satz->bildschirmRuheZeitgeber();
    ruhe.setVonHand(true);
    p.satz->bildschirmeGeaendert();
    f->move(900, 300); // moved by the platform while the screens change: not recorded
    ASSERT_TRUE(warteBis([&] { return f->frameGeometry().x() == 900; }));
    QApplication::processEvents();
    EXPECT_EQ(p.eintrag(d, zweiBildschirme)->absolut.x, 200);
    // Laid out again from the remembered arrangement once the screens are quiet.
    ruhe.vorruecken(p.satz->bildschirmRuhe - 1);
    EXPECT_EQ(f->frameGeometry().x(), 900);
    ruhe.vorruecken(1);
    EXPECT_TRUE(warteBis([&] { return f->frameGeometry() == QRect(200, 150, 500, 400); }));
    f->move(250, 150);
    ASSERT_TRUE(warteBis([&] { return p.eintrag(d, zweiBildschirme)->absolut.x == 250; }));
}

TEST_F(FensterTest, OperationsOnOpenWindows) {
    Programm p;
    std::vector<KelvoFensterAnsicht> geoeffnet;
    p.satz->setOeffner([&](const KelvoFensterAnsicht& a) { geoeffnet.push_back(a); });
    const auto d = dokument("/plaene/Haus.qvcad");
    auto* links = p.zeige(KelvoFensterAnsicht::haupt(), {100, 100, 600, 400});
    auto* rechts = p.zeige(d, {2000, 300, 400, 300});
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(d) && p.gemeldet(KelvoFensterAnsicht::haupt()); }));

    // Detach orders are taken once; without Option nothing opens.
    const KelvoFensterAnsicht loesend{"dokument", "/plaene/Haus.qvcad", kelvo::UUID::generate(), true};
    p.satz->oeffne(loesend);
    EXPECT_TRUE(p.satz->nimmLoesAuftrag(loesend.kennung));
    EXPECT_FALSE(p.satz->nimmLoesAuftrag(loesend.kennung));
    EXPECT_FALSE(p.satz->oeffneBeiOption("dokument", std::nullopt, false));
    EXPECT_EQ(geoeffnet.size(), 1u);

    // A new identity retitles the window and its entries; an unknown kennung changes nothing.
    p.satz->aendere(d.kennung, "dokument", "/plaene/Neu.qvcad");
    EXPECT_EQ(rechts->windowTitle(), QString::fromUtf8("KelvoCAD \u2014 Neu.qvcad"));
    EXPECT_EQ(p.eintrag(d, zweiBildschirme)->ansicht.parameter, "/plaene/Neu.qvcad");
    const auto vorher = p.satz->gedaechtnis();
    p.satz->aendere(kelvo::UUID::generate(), "vorschau", std::nullopt);
    EXPECT_EQ(p.satz->gedaechtnis(), vorher);
    rechts->move(1900, 300); // recorded under the new identity
    ASSERT_TRUE(warteBis([&] { return p.eintrag(d, zweiBildschirme)->absolut.x == 1900; }));
    EXPECT_EQ(p.eintrag(d, zweiBildschirme)->ansicht.parameter, "/plaene/Neu.qvcad");

    // The old identity of another window object stays registered.
    p.satz->abmelden(links, d);
    EXPECT_TRUE(p.gemeldet(d));

    // Gather on the key window's screen, then send the key window to the next screen.
    QApplication::setActiveWindow(links);
    ASSERT_TRUE(warteBis([&] { return QApplication::activeWindow() == links; }));
    KelvoFensterBefehle befehle(*p.satz);
    EXPECT_TRUE(befehle.naechsterBildschirm()->isEnabled());
    EXPECT_TRUE(befehle.alleHierher()->isEnabled());
    befehle.alleHierher()->trigger();
    EXPECT_EQ(rechts->frameGeometry(), QRect(520, 300, 400, 300)); // centred on 1440×900
    EXPECT_EQ(links->frameGeometry(), QRect(100, 100, 600, 400));
    befehle.naechsterBildschirm()->trigger();
    // Same relative place on 1920×1080 at x 1440.
    EXPECT_EQ(links->frameGeometry(), QRect(1440 + 133, 120, 800, 480));

    // "window.newWindow" opens the focused kind with its parameter under a new kennung.
    QApplication::setActiveWindow(rechts);
    ASSERT_TRUE(warteBis([&] { return QApplication::activeWindow() == rechts; }));
    befehle.aktualisiere();
    ASSERT_TRUE(befehle.neuesFenster()->isEnabled());
    ASSERT_EQ(kelvoAktuelleAnsicht()->parameter, "/plaene/Neu.qvcad");
    befehle.neuesFenster()->trigger();
    ASSERT_EQ(geoeffnet.size(), 2u);
    EXPECT_EQ(geoeffnet.back().parameter, "/plaene/Neu.qvcad");
    EXPECT_NE(geoeffnet.back().kennung, d.kennung);

    // Reset: forgets this arrangement, keeps the main window, closes the others.
    p.ablage->setString("kelvo.werkzeugleiste.app." + zweiBildschirme + ".oben", "x");
    p.ablage->setString("kelvo.werkzeugleiste.app.Alt#0.oben", "x");
    befehle.anordnungZuruecksetzen()->trigger();
    EXPECT_TRUE(warteBis([&] { return !p.gemeldet(d); }));
    EXPECT_TRUE(p.gemeldet(KelvoFensterAnsicht::haupt()));
    EXPECT_FALSE(p.ablage->string("kelvo.werkzeugleiste.app." + zweiBildschirme + ".oben"));
    EXPECT_TRUE(p.ablage->string("kelvo.werkzeugleiste.app.Alt#0.oben"));
    ASSERT_TRUE(p.satz->gedaechtnis().liste(zweiBildschirme));
    EXPECT_EQ(p.satz->gedaechtnis().liste(zweiBildschirme)->size(), 1u); // the main window, recorded again
}

TEST_F(FensterTest, NewWindowAppearsOnTheKeyWindowsScreen) {
    Programm p;
    p.mitOeffner(); // opens at (100, 100) on the left screen
    auto* key = p.zeige(KelvoFensterAnsicht::haupt(), {1600, 100, 600, 400});
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(KelvoFensterAnsicht::haupt()); }));
    QApplication::setActiveWindow(key);
    ASSERT_TRUE(warteBis([&] { return QApplication::activeWindow() == key; }));
    const auto d = dokument("/plaene/Haus.qvcad");
    p.satz->oeffne(d);
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(d) && p.offen(d)->frameGeometry().x() >= 1440; }));
    // Centred on the right screen's 1920×1080.
    EXPECT_EQ(p.offen(d)->frameGeometry(), QRect(1440 + 760, 390, 400, 300));
    ASSERT_TRUE(warteBis([&] { return p.eintrag(d, zweiBildschirme)->absolut.x == 2200; }));
}
