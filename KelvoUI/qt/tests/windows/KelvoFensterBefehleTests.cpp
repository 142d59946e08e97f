// The Window menu's items on a single offscreen screen.
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/windows/KelvoFensterBefehle.hpp"
#include "KelvoUI/qt/windows/KelvoFensterKennung.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace kelvo::ui;

TEST(KelvoFensterBefehle, OneScreenDisablesScreenCommandsAndNoOpenerDisablesNewWindow) {
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-befehle");
    const auto wurzel = ordner / "wurzel";
    // Set before `UserDefaults` is created, so that the stored settings go into the temporary
    // folder. The inner block destroys everything that uses them before the override is removed.
    kelvo::platform::PlatformFolders::setOverrideRoot(wurzel);
    {
        kelvo::platform::UserDefaults ablage("kelvo-befehle-test");
        KelvoFensterSatz satz(ablage);
        KelvoFensterBefehle befehle(satz);
        QMenu menue;
        auto* vorhanden = menue.addAction("Minimieren");
        befehle.fuelle(&menue);
        // Four commands and a separator are put in front of the one item that was already there.
        ASSERT_EQ(menue.actions().size(), 6);
        EXPECT_EQ(menue.actions()[0], befehle.neuesFenster());
        EXPECT_TRUE(menue.actions()[4]->isSeparator());
        EXPECT_EQ(menue.actions()[5], vorhanden);
        EXPECT_EQ(befehle.naechsterBildschirm()->shortcut(),
                  QKeySequence(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::Key_Right));
        EXPECT_EQ(befehle.neuesFenster()->shortcut(),
                  QKeySequence(Qt::ControlModifier | Qt::MetaModifier | Qt::Key_N));

        EXPECT_EQ(satz.bildschirmAnzahl(), 1);
        EXPECT_FALSE(befehle.naechsterBildschirm()->isEnabled());
        EXPECT_FALSE(befehle.alleHierher()->isEnabled());
        // Resetting the arrangement makes sense with a single screen, so it stays enabled.
        EXPECT_TRUE(befehle.anordnungZuruecksetzen()->isEnabled());

        // A typed window has focus, but the opener is not registered yet.
        QWidget fenster;
        kelvoFenster(&fenster, {"dokument", "/a.qvcad", kelvo::UUID::generate(), std::nullopt});
        fenster.show();
        QApplication::setActiveWindow(&fenster);
        // Activation may take effect only after events have run, so the loop polls for up to 3000
        // times 10 ms, about 30 seconds.
        for (int i = 0; i < 3000 && QApplication::activeWindow() != &fenster; ++i) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Without an active typed window the command could be disabled for another reason, and the
        // next check would prove nothing about the opener.
        ASSERT_EQ(QApplication::activeWindow(), &fenster);
        befehle.aktualisiere();
        EXPECT_FALSE(befehle.neuesFenster()->isEnabled());
        // No `aktualisiere()` follows: registering the opener has to enable the command by itself.
        satz.setOeffner([](const KelvoFensterAnsicht&) {});
        EXPECT_TRUE(befehle.neuesFenster()->isEnabled());

        // Without a key window the next-screen command does nothing.
        QApplication::setActiveWindow(nullptr);
        // The window stays visible although it is no longer active, so an unwanted move would show
        // in its frame.
        const QRect vorher = fenster.frameGeometry();
        satz.aufNaechstenBildschirm();
        EXPECT_EQ(fenster.frameGeometry(), vorher);
    }
    // The override applies to the whole process; clearing it keeps later tests from using the
    // temporary folder.
    kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
}
