// The Help menu's update entries, the launch check their construction starts, the message box that
// stands for a person, and the list of published apps.
#include "KelvoUI/qt/tests/LabelAnzeige.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "KelvoUI/qt/tests/update/UpdateTestHilfe.hpp"
#include "KelvoUI/qt/update/KelvoUpdateCommands.hpp"
#include "KelvoUI/qt/update/KelvoVeroeffentlichung.hpp"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <type_traits>

using namespace kelvo::ui;
using namespace kelvo::ui::updatetest;
using kelvo::update::KelvoUpdater::Trigger;

// The entries act on the process's update messages; no other instance can be given.
static_assert(!std::is_constructible_v<KelvoUpdateCommands, AppIdentity, KelvoUpdateMeldungen*>);

namespace {

// Connects the fixture's services to the process-wide update messages, since the menu entries
// reach only those.
class UpdateMenue : public UpdateMeldungenTest {
protected:
    // The check service has to be replaced before the services are assigned to the shared
    // instance: the assignment copies them, so a later change to dienste() would not arrive there.
    void SetUp() override {
        UpdateMeldungenTest::SetUp();
        // Notes which trigger asked and reports no update, so a launch check stays silent and a
        // manual one shows an info alert.
        dienste().pruefe = [this](const KelvoUpdateMeldungen::PruefAuftrag& a) {
            ausloeser_.push_back(a.ausloeser);
            return kelvo::update::KelvoAppUpdate::Ergebnis::keinUpdate();
        };
        // The entries act on the process's own update messages: they get this test's services until
        // it ends.
        vorher_ = KelvoUpdateMeldungen::shared().dienste();
        KelvoUpdateMeldungen::shared().dienste() = dienste();
    }
    // The shared instance outlives the test, while the services given to it refer to this fixture.
    // They have to be taken out before the fixture goes.
    void TearDown() override {
        KelvoUpdateMeldungen::shared().dienste() = vorher_;
        UpdateMeldungenTest::TearDown();
    }
    // The Help menu of a window as the program builds it; the entries' object names.
    QStringList hilfeMenue(QMainWindow& fenster) {
        QMenu* hilfe = fenster.menuBar()->addMenu(QStringLiteral("Help"));
        // The launch check starts during construction, so the spy is set up before the entries are
        // built.
        QSignalSpy fertig(&KelvoUpdateMeldungen::shared(), &KelvoUpdateMeldungen::pruefungBeendet);
        // The commands object is a temporary and gone after this statement; the entries stay in
        // the menu and have to work without it.
        KelvoUpdateCommands(AppIdentity::cad()).einfuegen(hilfe);
        // Waiting here means that ausloeser_ is complete when the caller reads it.
        EXPECT_TRUE(fertig.wait(60'000));
        QStringList namen;
        for (QAction* a : hilfe->actions())
            namen << a->objectName();
        return namen;
    }
    std::vector<Trigger> ausloeser_;
    // A copy of the shared instance's earlier services, put back in TearDown.
    KelvoUpdateMeldungen::Dienste vorher_;
};

} // namespace

TEST_F(UpdateMenue, InstallierenNurFuerEinenReleaseOrdnerAusserhalbDerProgramme) {
    const fs::path programme = kelvo::update::KelvoUpdater::programmeOrdner();
    // Only a release folder outside the programs folder gets the install entry. A release already
    // in place and a run without a release folder offer just the check.
    const struct {
        std::optional<fs::path> bundle;
        QStringList eintraege;
    } faelle[] = {
        {legeReleaseAn(programme / "KelvoCAD", "a"), {"kelvoUpdatePruefenAktion"}},
        {legeReleaseAn(wurzel_ / "home" / "Downloads" / "KelvoCAD", "b"),
         {"kelvoUpdatePruefenAktion", "kelvoUpdateInstallierenAktion"}},
        {std::nullopt, {"kelvoUpdatePruefenAktion"}}, // the system's packages or the build tree
    };
    for (const auto& f : faelle) {
        bundle_ = f.bundle;
        // The launch check of the previous pass stored its time and would hold this one back,
        // leaving ausloeser_ empty.
        defaults_->remove("kelvo.update.lastCheck.KelvoCAD");
        ausloeser_.clear();
        QMainWindow fenster;
        EXPECT_EQ(hilfeMenue(fenster), f.eintraege) << (f.bundle ? f.bundle->string() : "none");
        // Building the entries started the launch check.
        EXPECT_EQ(ausloeser_, std::vector<Trigger>{Trigger::launch});
    }

    // The entries carry their texts and do their work; the install entry offers the running release.
    bundle_ = faelle[1].bundle;
    QMainWindow fenster;
    // No stored time is removed this time, so the launch check is held back; the end signal the
    // helper waits for comes nevertheless.
    hilfeMenue(fenster);
    QMenu* hilfe = fenster.menuBar()->findChild<QMenu*>();
    ASSERT_NE(hilfe, nullptr);
    auto* pruefen = hilfe->findChild<QAction*>(QStringLiteral("kelvoUpdatePruefenAktion"));
    auto* installieren = hilfe->findChild<QAction*>(QStringLiteral("kelvoUpdateInstallierenAktion"));
    ASSERT_TRUE(pruefen && installieren);
    EXPECT_EQ(pruefen->text(), testhilfe::qt(t("update.menu.check")));
    EXPECT_EQ(installieren->text(), testhilfe::qt(t("update.installLocation.install")));
    // Rules out that both sides of the comparison above are just the untranslated key.
    EXPECT_NE(t("update.menu.check"), "update.menu.check");

    // A language change in Settings retitles both entries.
    for (const auto sprache : {AppLanguage::de, AppLanguage::fr}) {
        L10n::setOverrideLanguage(sprache);
        QEvent wechsel(QEvent::LanguageChange);
        // sendEvent delivers at once, so the new texts can be checked in the next line without
        // running the event loop.
        QCoreApplication::sendEvent(qApp, &wechsel);
        EXPECT_EQ(pruefen->text(), testhilfe::qt(t("update.menu.check")));
        EXPECT_EQ(installieren->text(), testhilfe::qt(t("update.installLocation.install")));
    }
    L10n::setOverrideLanguage(AppLanguage::de);
    // The language is switched back to German without an event, so the entry still carries its
    // French text. That it differs from the German one proves the loop above saw a real change.
    EXPECT_NE(pruefen->text(), testhilfe::qt(t("update.menu.check"))) << "French still shown";
    L10n::setOverrideLanguage(AppLanguage::system);
    QEvent zurueck(QEvent::LanguageChange);
    // Back to the system's language, this time with the event, so the entries are current again
    // for the steps below.
    QCoreApplication::sendEvent(qApp, &zurueck);

    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QSignalSpy fertig(&KelvoUpdateMeldungen::shared(), &KelvoUpdateMeldungen::pruefungBeendet);
    ausloeser_.clear();
    // popup returns at once, where exec would block until the menu closes and the click could not
    // be sent.
    hilfe->popup(fenster.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hilfe));
    // A real click at the middle of the entry tests the way through the menu, not just the
    // action's signal.
    QTest::mouseClick(hilfe, Qt::LeftButton, {}, hilfe->actionGeometry(pruefen).center());
    ASSERT_TRUE(fertig.wait(60'000));
    EXPECT_EQ(ausloeser_, std::vector<Trigger>{Trigger::manual});
    // The only alert so far: the launch checks above found nothing and stayed silent.
    ASSERT_EQ(praesentator_->gezeigt.size(), 1u);
    EXPECT_EQ(praesentator_->gezeigt[0].art, UpdateAlarm::Art::info);

    // Triggering the action directly is enough here. The offer appears within the call, so no
    // signal is awaited.
    installieren->trigger();
    ASSERT_EQ(praesentator_->gezeigt.size(), 2u);
    EXPECT_EQ(praesentator_->gezeigt[1].art, UpdateAlarm::Art::installationsAngebot);
}

TEST(UpdateAlarmBox, ErsterKnopfIstDerVorgabeUndSpaeterSchliesstNur) {
    auto praesentator = UpdateMeldungsPraesentator::standard();
    const UpdateAlarm alarm{UpdateAlarm::Art::update, "Titel", "Text", {"Installieren", "Später"}};
    // The number is both the way the box is closed and the index expected back: 0 for the first
    // button, 1 for the second.
    for (const int knopf : {0, 1}) {
        QStringList knoepfe;
        QString vorgabe, titel, text;
        // -2 is no button index, so a call that never delivers an answer is noticed.
        int antwort = -2;
        // The first function acts on the open box, the second opens it and blocks until it is
        // closed.
        testhilfe::beantworte(
            [&](QMessageBox* box) {
                knoepfe = testhilfe::titel(box);
                vorgabe = box->defaultButton() ? box->defaultButton()->text() : QString();
                titel = box->windowTitle();
                text = box->text();
                EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
                // Return presses the default button. Escape has to count as the second button, so
                // closing the box never installs.
                if (knopf == 0)
                    QTest::keyClick(box, Qt::Key_Return);
                else
                    QTest::keyClick(box, Qt::Key_Escape);
            },
            [&] { antwort = praesentator->zeige(alarm); });
        EXPECT_EQ(antwort, knopf);
        EXPECT_EQ(knoepfe, (QStringList{"Installieren", QString::fromUtf8("Später")}));
        EXPECT_EQ(vorgabe, QStringLiteral("Installieren"));
        EXPECT_EQ(titel, QStringLiteral("Titel"));
        EXPECT_EQ(text, QStringLiteral("Text"));
    }
}

// A feed's version text or a download error that looks like markup is shown as it is.
TEST(UpdateAlarmBox, TextErscheintWieGeschrieben) {
    auto praesentator = UpdateMeldungsPraesentator::standard();
    for (const auto art : {UpdateAlarm::Art::update, UpdateAlarm::Art::fehler}) {
        // Read as rich text, the tags would vanish and the line would break; the text mixes a tag
        // pair, a lone ampersand and an unknown tag to show that none of it is interpreted.
        const UpdateAlarm alarm{art, "Titel", "Version <b>2.0</b> & <br>mehr: curl: (6) <host>", {"OK"}};
        QString gezeigt;
        testhilfe::beantworte(
            [&](QMessageBox* box) {
                // Qt gives this object name to the box's text label. If it is not found, gezeigt
                // stays empty and the comparison fails.
                if (auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                    gezeigt = test::labelZeigt(l);
                QTest::keyClick(box, Qt::Key_Return);
            },
            [&] { praesentator->zeige(alarm); });
        EXPECT_EQ(gezeigt.toStdString(), alarm.text);
    }
}

TEST(KelvoVeroeffentlichung, AlleBekanntenAppsSindSichtbar) {
    // Checked while compiling, so switching the release off stops the build of the tests.
    static_assert(KelvoVeroeffentlichung::cadFreigegeben);
    EXPECT_EQ(KelvoVeroeffentlichung::sichtbareApps(), AppIdentity::all());
    EXPECT_TRUE(KelvoVeroeffentlichung::istSichtbar("KelvoCAD"));
    EXPECT_TRUE(KelvoVeroeffentlichung::istSichtbar(AppIdentity::hub().id));
    // An identity can exist without being listed: this one is defined but not visible.
    EXPECT_FALSE(KelvoVeroeffentlichung::istSichtbar(AppIdentity::officeLight().id));
    // The id is compared with its capitals.
    EXPECT_FALSE(KelvoVeroeffentlichung::istSichtbar("kelvocad"));
}
