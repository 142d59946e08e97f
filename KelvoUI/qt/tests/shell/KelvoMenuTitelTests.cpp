// The File and View menu titles in the interface language: recognition by own and menu title, the
// count of retitled items, a second pass writing nothing, the master switch, other menus untouched.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <cstdlib>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/shell/KelvoMenuTitel.hpp"

namespace kelvo_menu_titel_tests {

using namespace kelvo::ui;

class KelvoMenuTitelTest : public ::testing::Test {
protected:
    void SetUp() override { L10n::setOverrideLanguage(AppLanguage::en); }
    void TearDown() override {
        KelvoMenuTitel::setAktiv(true);
        L10n::setOverrideLanguage(AppLanguage::system);
    }
    static QString text(const char* key) { return QString::fromStdString(L10n::resolve(key)); }
};

TEST_F(KelvoMenuTitelTest, RetitlesARecognisedMenuOnce) {
    L10n::setOverrideLanguage(AppLanguage::de);
    ASSERT_NE(text("menu.system.file"), "Archivo");
    QMenuBar leiste;
    QMenu* datei = leiste.addMenu(QStringLiteral("Archivo"));
    QMenu* bearbeiten = leiste.addMenu(QStringLiteral("Edit"));
    QMenu* hilfe = leiste.addMenu(QStringLiteral("Help"));
    EXPECT_EQ(KelvoMenuTitel::anwenden(&leiste), 1);
    EXPECT_EQ(datei->title(), text("menu.system.file"));
    EXPECT_EQ(datei->menuAction()->text(), text("menu.system.file"));
    EXPECT_EQ(KelvoMenuTitel::anwenden(&leiste), 0);
    EXPECT_EQ(bearbeiten->title(), "Edit");
    EXPECT_EQ(hilfe->title(), "Help");
}

TEST_F(KelvoMenuTitelTest, OwnTitlesCountAndTheFileSetComesFirst) {
    L10n::setOverrideLanguage(AppLanguage::fr);
    QMenuBar leiste;
    QMenu* beides = leiste.addMenu(QStringLiteral("Vista"));
    beides->menuAction()->setText(QStringLiteral("File"));
    QMenu* ansicht = leiste.addMenu(QStringLiteral("Sonstiges"));
    ansicht->menuAction()->setText(QStringLiteral("View"));
    EXPECT_EQ(KelvoMenuTitel::anwenden(&leiste), 2);
    EXPECT_EQ(beides->title(), text("menu.system.file"));
    EXPECT_EQ(ansicht->title(), text("menu.system.view"));
    EXPECT_EQ(ansicht->menuAction()->text(), text("menu.system.view"));
}

TEST_F(KelvoMenuTitelTest, NothingChangesWhenSwitchedOffWithoutAMenuOrWhenTheTitleIsAlreadyRight) {
    QMenuBar leiste;
    QMenu* datei = leiste.addMenu(QStringLiteral("Fichier"));
    EXPECT_EQ(KelvoMenuTitel::anwenden(nullptr), 0);
    KelvoMenuTitel::setAktiv(false);
    EXPECT_EQ(KelvoMenuTitel::anwenden(&leiste), 0);
    EXPECT_EQ(datei->title(), "Fichier");
    KelvoMenuTitel::setAktiv(true);
    // The German File text is itself one of the recognised titles.
    L10n::setOverrideLanguage(AppLanguage::de);
    datei->setTitle(text("menu.system.file"));
    EXPECT_EQ(KelvoMenuTitel::anwenden(&leiste), 0);
}

TEST_F(KelvoMenuTitelTest, BundleRegistrationAndLanguageChangesRunAPassOverTheMainWindows) {
    KelvoMenuTitel::installieren();
    KelvoMenuTitel::installieren();
    QMainWindow fenster;
    QMenu* datei = fenster.menuBar()->addMenu(QStringLiteral("Archivo"));
    QMenu* bearbeiten = fenster.menuBar()->addMenu(QStringLiteral("Edición"));
    L10n::registerBundle(L10n::uiBundle());
    QApplication::processEvents();
    EXPECT_EQ(datei->title(), text("menu.system.file"));
    // A title in a language outside the sets is no longer recognised; the platform's own comes back.
    L10n::setOverrideLanguage(AppLanguage::fr);
    datei->setTitle(QStringLiteral("File"));
    QEvent wechsel(QEvent::LanguageChange);
    QApplication::sendEvent(qApp, &wechsel);
    EXPECT_EQ(datei->title(), "Fichier");
    EXPECT_EQ(bearbeiten->title(), QStringLiteral("Edición"));
}

// The program's start hands the localisation the keepers' installation: the next bundle registration
// queues it, and the menus of the open windows follow the interface language.
TEST(KelvoMenuTitelStart, ABundleRegistrationInstallsTheKeepers) {
    // A process of its own, since the keepers are installed once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            L10n::setOverrideLanguage(AppLanguage::fr);
            QMainWindow fenster;
            QMenu* datei = fenster.menuBar()->addMenu(QStringLiteral("File"));
            KelvoMenuTitel::anbinden();
            QApplication::processEvents();
            const bool vorher = datei->title() == QStringLiteral("File");
            L10n::registerBundle(L10n::uiBundle());
            QApplication::processEvents();
            const QString fichier = QString::fromStdString(L10n::resolve("menu.system.file"));
            std::_Exit(vorher && fichier != QStringLiteral("File") && datei->title() == fichier ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace kelvo_menu_titel_tests
