// The team-sync panel and the connection sheet offscreen, over a coordinator whose profiles live in a
// temporary user-defaults folder and an in-memory secret store; both views grabbed in both themes.
#include "KelvoAssetKit/qt/versionsync/VersionSyncControl.hpp"
#include "KelvoAssetKit/qt/versionsync/WorkspaceSyncConfigSheet.hpp"

#include "KelvoAssetKit/secrets/InMemorySecretStore.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/controls/KelvoTrennlinie.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::assets;

namespace version_sync_view_tests {

// Each call draws a fresh UUID, so two calls with the same number still give two different
// profiles; keep the returned value when its id matters later. The number goes into the name and
// both secrets, so configured(2) carries "Profil 2", "key-2" and "token-2". A blank workspace
// makes a profile that the panel treats as not configured.
WorkspaceSyncConnection configured(int n, std::string workspace = "buero") {
    return WorkspaceSyncConnection(UUID::generate(), "Profil " + std::to_string(n), "https://sync.example/v1",
                                   std::move(workspace), "key-" + std::to_string(n),
                                   "token-" + std::to_string(n), 0, true);
}

// Tests build a coordinator over the shared store, then put a panel or a sheet into the window.
// Nothing spins the executor on its own: whatever the coordinator queues there runs only while a
// test pumps it with runUntil. Views and sheets are children of the window, which frees those that
// a test has not deleted.
class VersionSyncViewTest : public ::testing::Test {
protected:
    VersionSyncViewTest() {
        platform::PlatformFolders::setOverrideRoot(folder.path);
        window.resize(600, 500);
        // A child widget counts as visible only when its ancestors are shown too, so without this
        // call every visibility check below would read false.
        window.show();
    }
    // The override goes before the members are destroyed, so the platform folders never point at a
    // temporary folder that is already gone.
    ~VersionSyncViewTest() override { platform::PlatformFolders::setOverrideRoot(std::nullopt); }

    // Loading reports back through a callback, so the executor is pumped until that has run, for
    // at most 60 seconds. The scope "S" is the one the two-profile test saves and loads under, so
    // profiles stored there before this call are found. EXPECT is used because an ASSERT cannot
    // stand in a function that returns a value.
    std::shared_ptr<VersionSyncCoordinator> makeCoordinator() {
        VersionSyncCoordinator::Environment environment;
        environment.main = &main;
        auto coordinator = VersionSyncCoordinator::make(store, "S", false, environment);
        bool loaded = false;
        coordinator->loadProfiles([&] { loaded = true; });
        EXPECT_TRUE(main.runUntil([&] { return loaded; }, std::chrono::seconds(60)));
        return coordinator;
    }

    // The panel's two callbacks only count, so no real sync starts and no settings sheet opens.
    // Each call adds another panel to the window; tests that build several in a row delete the old
    // one first.
    VersionSyncControl* control(const std::shared_ptr<VersionSyncCoordinator>& coordinator) {
        auto* view = new VersionSyncControl(
            coordinator, [this] { ++syncs; }, [this] { ++configures; }, &window);
        view->setFixedWidth(280);
        view->show();
        QApplication::processEvents();
        return view;
    }

    // False means either hidden or absent, so an expectation of false does not tell the two apart.
    static bool shows(QWidget* view, const char* name) {
        auto* w = view->findChild<QWidget*>(QString::fromLatin1(name));
        return w != nullptr && w->isVisible();
    }
    // Looks for a label first and then for a button of that name. Visibility plays no part, so the
    // text of a hidden widget is returned as well; with neither found the result is an empty
    // string.
    static QString textOf(QWidget* view, const char* name) {
        if (auto* label = view->findChild<QLabel*>(QString::fromLatin1(name))) return label->text();
        if (auto* button = view->findChild<QPushButton*>(QString::fromLatin1(name))) return button->text();
        return {};
    }

    // The order of these members matters: the store's initialiser uses the defaults and the
    // secrets, which therefore come before it. The folder comes first so that it is destroyed
    // last.
    testwerkzeuge::TempOrdner folder{"kelvo-sync-views"};
    platform::UserDefaults defaults{"com.kelvocreate.test"};
    std::shared_ptr<InMemorySecretStore> secrets = std::make_shared<InMemorySecretStore>();
    std::shared_ptr<WorkspaceSyncConnectionStore> store =
        std::make_shared<WorkspaceSyncConnectionStore>(defaults, "P", secrets);
    // Coordinators get a plain pointer to this executor. Declared before the window, it outlives
    // the window and any panel or sheet still inside it.
    reactive::MainExecutor main;
    QWidget window;
    // Both counters run on through a whole test and are not reset between clicks, so later
    // expectations are totals.
    int syncs = 0;
    int configures = 0;
};

TEST_F(VersionSyncViewTest, WithoutProfilesTheControlOffersToSetUpAConnection) {
    auto* view = control(makeCoordinator());
    EXPECT_FALSE(shows(view, "kelvo.versionSync.profile"));
    EXPECT_TRUE(shows(view, "kelvo.versionSync.notConfigured"));
    EXPECT_EQ(textOf(view, "kelvo.versionSync.notConfigured"), QStringLiteral("Noch nicht konfiguriert"));
    EXPECT_EQ(textOf(view, "kelvo.versionSync.setUp"), QStringLiteral("Verbindung einrichten …"));
    EXPECT_FALSE(shows(view, "kelvo.versionSync.sync"));
    EXPECT_FALSE(shows(view, "kelvo.versionSync.status"));
    EXPECT_FALSE(shows(view, "kelvo.versionSync.footer"));
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("kelvo.versionSync.setUp")),
                      Qt::LeftButton);
    EXPECT_EQ(configures, 1);
}

// Follows one panel through one profile, two, one again and then a new empty one. The remove
// button shows only while there are two, so the last profile cannot be removed from the panel.
TEST_F(VersionSyncViewTest, ProfilesDecideWhichButtonsShow) {
    auto coordinator = makeCoordinator();
    coordinator->updateActiveProfile(configured(1));
    auto* view = control(coordinator);
    auto* picker = view->findChild<QComboBox*>(QStringLiteral("kelvo.versionSync.profile"));
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->count(), 1);
    EXPECT_TRUE(shows(view, "kelvo.versionSync.sync"));
    EXPECT_EQ(textOf(view, "kelvo.versionSync.connection"), QStringLiteral("Verbindung …"));
    EXPECT_EQ(textOf(view, "kelvo.versionSync.newProfile"), QStringLiteral("Neues Profil"));
    EXPECT_FALSE(shows(view, "kelvo.versionSync.remove"));
    EXPECT_FALSE(shows(view, "kelvo.versionSync.notConfigured"));
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("kelvo.versionSync.sync")),
                      Qt::LeftButton);
    EXPECT_EQ(syncs, 1);

    // A blank profile is listed as "Profil"; choosing it in the picker makes it active.
    auto blank = configured(2, " ");
    blank.displayName = " ";
    // The blank profile has its own id, so it joins the list as entry 1 instead of replacing the
    // first. Switching back to entry 0 afterwards gives the picker's choice below something to
    // change.
    coordinator->updateActiveProfile(blank);
    coordinator->switchActive(coordinator->profiles()[0].id);
    EXPECT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->itemText(1), QStringLiteral("Profil"));
    EXPECT_TRUE(shows(view, "kelvo.versionSync.remove"));
    // Emits the signal that Qt sends for a user's choice; setting the current index from code
    // would not send it. Index 1 has to lead to the profile at place 1 of the coordinator's list.
    picker->activated(1);
    EXPECT_EQ(coordinator->activeID(), blank.id);
    EXPECT_TRUE(shows(view, "kelvo.versionSync.notConfigured"));

    // The first of the two configure calls counted in this test; the new-profile button below
    // brings the total to 2.
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("kelvo.versionSync.setUp")),
                      Qt::LeftButton);
    coordinator->switchActive(coordinator->profiles()[0].id);
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("kelvo.versionSync.remove")),
                      Qt::LeftButton);
    EXPECT_EQ(coordinator->profiles().size(), 1u);
    EXPECT_FALSE(shows(view, "kelvo.versionSync.remove"));

    // A new profile is empty, active and not configured; the settings open for it.
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("kelvo.versionSync.newProfile")),
                      Qt::LeftButton);
    EXPECT_EQ(configures, 2);
    ASSERT_EQ(coordinator->profiles().size(), 2u);
    EXPECT_EQ(coordinator->connection().baseURL, defaultSyncBaseURL);
    EXPECT_EQ(coordinator->activeID(), coordinator->profiles()[1].id);
    EXPECT_TRUE(shows(view, "kelvo.versionSync.notConfigured"));
}

// The panel's texts are their own keys, shown in the interface language (the German keys themselves in
// German); the profile picker is named by its label, the chosen profile is its value.
TEST_F(VersionSyncViewTest, TextsFollowTheLanguageAndThePickerIsNamedByItsLabel) {
    auto coordinator = makeCoordinator();
    auto profile = configured(1);
    profile.displayName = "Büro";
    // Any time other than 0 will do here: with 0 the footer would stay hidden and have no text to
    // compare.
    profile.lastSyncTimestamp = 1'700'000'000'000;
    coordinator->updateActiveProfile(profile);
    struct Sprache {
        ui::AppLanguage language;
        const char* heading;
        const char* connection;
        const char* footer;
    };
    for (const auto& [language, heading, connection, footer] :
         {Sprache{ui::AppLanguage::en, "Team Sync", "Connection …", "Last: "},
          Sprache{ui::AppLanguage::de, "Team-Sync", "Verbindung …", "Zuletzt: "}}) {
        // The language has to be set before the panel is built. The override holds for the whole
        // process, and German comes last in the list so that the loop ends in the language the
        // other tests of this program expect.
        ui::L10n::setOverrideLanguage(language);
        auto* view = control(coordinator);
        EXPECT_EQ(textOf(view, "kelvo.versionSync.heading"), QString::fromUtf8(heading));
        EXPECT_EQ(textOf(view, "kelvo.versionSync.connection"), QString::fromUtf8(connection));
        EXPECT_TRUE(textOf(view, "kelvo.versionSync.footer").startsWith(QString::fromUtf8(footer)))
            << textOf(view, "kelvo.versionSync.footer").toStdString();
        delete view;
    }
    auto* view = control(coordinator);
    auto* access = QAccessible::queryAccessibleInterface(
        view->findChild<QComboBox*>(QStringLiteral("kelvo.versionSync.profile")));
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Profil"));
    EXPECT_EQ(access->text(QAccessible::Value), QStringLiteral("Büro"));
}

// Drives the coordinator's observable values directly, so each state of the panel can be checked
// without a server. No events are processed between setting a value and checking it, so the panel
// has to update within the set call itself.
TEST_F(VersionSyncViewTest, SyncingStatusAndFooter) {
    auto coordinator = makeCoordinator();
    auto profile = configured(1);
    profile.lastSyncTimestamp = 1'700'000'000'000;
    coordinator->updateActiveProfile(profile);
    auto* view = control(coordinator);
    auto* sync = view->findChild<QPushButton*>(QStringLiteral("kelvo.versionSync.sync"));
    // Read before the sync state changes, as the later checks compare against it: the title must
    // differ while syncing and return afterwards.
    const QString idleTitle = sync->text();

    coordinator->isSyncing().set(true);
    coordinator->status().set(VersionSyncStatus::syncing());
    EXPECT_FALSE(sync->isEnabled());
    EXPECT_NE(sync->text(), idleTitle);
    EXPECT_TRUE(shows(view, "kelvo.versionSync.status"));
    EXPECT_EQ(textOf(view, "kelvo.versionSync.statusText"),
              QString::fromStdString(VersionSyncStatus::syncing().displayMessage()));
    view->repaint();
    const QImage image = view->grab().toImage();
    auto* dot = view->findChild<QWidget*>(QStringLiteral("kelvo.versionSync.dot"));
    // The dot's point (4, 4) is mapped into the panel's coordinates because the image shows the
    // whole panel. This needs one image pixel per widget unit, so it holds only at a device pixel
    // ratio of 1.
    EXPECT_EQ(image.pixelColor(dot->mapTo(view, QPoint(4, 4))).rgb(), QColor(255, 149, 0).rgb());

    coordinator->isSyncing().set(false);
    coordinator->status().set(VersionSyncStatus::ok(1'700'000'000'000));
    EXPECT_TRUE(sync->isEnabled());
    EXPECT_EQ(sync->text(), idleTitle);
    EXPECT_FALSE(shows(view, "kelvo.versionSync.status"));
    // German short date: day.month.two-digit year, then hours:minutes.
    EXPECT_TRUE(textOf(view, "kelvo.versionSync.footer")
                    .contains(QRegularExpression(R"(^Zuletzt: \d{2}\.\d{2}\.\d{2}, \d{2}:\d{2}$)")))
        << textOf(view, "kelvo.versionSync.footer").toStdString();

    // A message takes the footer's place; an error shows its row in red.
    coordinator->statusMessage().set("Zugangsdaten konnten nicht gespeichert werden.");
    coordinator->status().set(VersionSyncStatus::unauthorized());
    EXPECT_EQ(textOf(view, "kelvo.versionSync.footer"),
              QStringLiteral("Zugangsdaten konnten nicht gespeichert werden."));
    EXPECT_TRUE(shows(view, "kelvo.versionSync.status"));

    // A last sync time of 0 shows no footer.
    coordinator->statusMessage().set(std::nullopt);
    // The message is cleared first because it would fill the footer whatever the sync time. The
    // profile keeps its id, so the update replaces the entry and adds none.
    profile.lastSyncTimestamp = 0;
    coordinator->updateActiveProfile(profile);
    EXPECT_FALSE(shows(view, "kelvo.versionSync.footer"));
}

// The idle badge takes the caller's colour, so an unlikely one, (1, 2, 3), shows that it is passed
// through and not a fixed grey. The other states ignore it: green for ok, orange for offline, and
// one red for all four errors.
TEST_F(VersionSyncViewTest, BadgeColours) {
    const QColor secondary(1, 2, 3);
    EXPECT_EQ(VersionSyncControl::badgeColor(VersionSyncStatus::idle(), secondary), secondary);
    EXPECT_EQ(VersionSyncControl::badgeColor(VersionSyncStatus::ok(1), secondary), QColor(52, 199, 89));
    EXPECT_EQ(VersionSyncControl::badgeColor(VersionSyncStatus::offline(), secondary), QColor(255, 149, 0));
    for (const auto& error : {VersionSyncStatus::server("x"), VersionSyncStatus::unauthorized(),
                              VersionSyncStatus::forbidden(), VersionSyncStatus::misconfigured()})
        EXPECT_EQ(VersionSyncControl::badgeColor(error, secondary), QColor(255, 59, 48));
}

// The saved connection stays empty until the first save. The sheet's callback writes here by
// reference while the window owns the sheet, so a sheet must not be confirmed once its result has
// gone out of scope.
struct SheetResult {
    int saves = 0;
    std::optional<WorkspaceSyncConnection> saved;
};

// Uses open(), which returns at once, so the test can fill in fields and click buttons while the
// sheet is up. The events processed here let it show before the first check.
WorkspaceSyncConfigSheet* openSheet(QWidget& window, const WorkspaceSyncConnection& connection,
                                    SheetResult& result) {
    auto* sheet = new WorkspaceSyncConfigSheet(
        connection,
        [&result](const WorkspaceSyncConnection& c) {
            ++result.saves;
            result.saved = c;
        },
        &window);
    sheet->open();
    QApplication::processEvents();
    return sheet;
}

TEST_F(VersionSyncViewTest, SheetShowsTheConnectionMaskedAndSavesTrimmedValues) {
    SheetResult result;
    auto connection = configured(1);
    auto* sheet = openSheet(window, connection, result);
    EXPECT_EQ(sheet->baseURLField()->text(), QStringLiteral("https://sync.example/v1"));
    EXPECT_EQ(sheet->workspaceField()->text(), QStringLiteral("buero"));
    EXPECT_EQ(sheet->accessKeyField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(sheet->sessionTokenField()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(sheet->secretsWarning()->isVisible());

    // Plain http is accepted here only because the host is the local machine; the same scheme with
    // a remote host is refused in the next test.
    sheet->baseURLField()->setText(" http://127.0.0.1:9000/v1\n");
    sheet->workspaceField()->setText("\t team \n");
    sheet->accessKeyField()->setText(" neu ");
    sheet->sessionTokenField()->clear();
    sheet->findChild<ui::KelvoSheetConfirm*>()->click();
    // Stops the test if nothing was saved, since the lines below read the optional without
    // checking it.
    ASSERT_EQ(result.saves, 1);
    EXPECT_EQ(result.saved->baseURL, "http://127.0.0.1:9000/v1");
    EXPECT_EQ(result.saved->workspaceIdentifier, "team");
    EXPECT_EQ(result.saved->accessKey, "neu");
    EXPECT_EQ(result.saved->sessionToken, "");
    // The id and the name have no part in the edit and must come back unchanged; with a new id the
    // save would count as another profile.
    EXPECT_EQ(result.saved->id, connection.id);
    EXPECT_EQ(result.saved->displayName, connection.displayName);
    EXPECT_FALSE(sheet->isVisible());
}

// The refused inputs are an empty and a blank text, one that does not parse as a server address,
// http to a remote host, a foreign scheme, and https without a host. The accepted ones show the
// rule from the other side: https with a host, or http to localhost or a loopback address.
TEST_F(VersionSyncViewTest, SheetRefusesAnUnusableServerURL) {
    for (const char* url : {"", " \n", "::bad", "http://sync.example/v1", "ftp://sync.example", "https://"}) {
        SheetResult result;
        auto* sheet = openSheet(window, configured(1), result);
        sheet->baseURLField()->setText(QString::fromUtf8(url));
        // This edit is valid, so the URL alone can be what holds back the save.
        sheet->workspaceField()->setText("anders");
        sheet->findChild<ui::KelvoSheetConfirm*>()->click();
        EXPECT_EQ(result.saves, 0) << url;
        EXPECT_TRUE(sheet->isVisible()) << url;
        EXPECT_TRUE(sheet->urlError()->isVisible()) << url;
        EXPECT_FALSE(sheet->urlError()->text().isEmpty()) << url;
        sheet->reject();
    }
    for (const char* url : {"https://sync.example/v1", "http://localhost:8080/v1", "http://[::1]:8080/v1"})
        EXPECT_FALSE(WorkspaceSyncConfigSheet::urlProblem(url)) << url;
}

TEST_F(VersionSyncViewTest, CancelRunsNoSaveAndUnreadableSecretsAreSaid) {
    SheetResult result;
    auto connection = configured(1);
    connection.secretsReadable = false;
    auto* sheet = openSheet(window, connection, result);
    EXPECT_TRUE(sheet->secretsWarning()->isVisible());
    sheet->workspaceField()->setText("anders");
    // Cancelling only hides the sheet; the object has to live on, as the lines below query it and
    // open it again.
    sheet->findChild<ui::KelvoSheetCancel*>()->click();
    EXPECT_EQ(result.saves, 0);
    EXPECT_FALSE(sheet->isVisible());
    // Shown again, it starts from the connection, not from the dropped edit.
    sheet->open();
    QApplication::processEvents();
    EXPECT_EQ(sheet->workspaceField()->text(), QStringLiteral("buero"));
}

TEST_F(VersionSyncViewTest, SavingTheSecondOfTwoProfilesKeepsBothAndTheFirstsSecrets) {
    const auto first = configured(1);
    const auto second = configured(2);
    // Written to the store before the coordinator exists, so both profiles arrive by loading, with
    // the second one active.
    store->save(WorkspaceSyncProfileSet{second.id, {first, second}}, "S");
    auto coordinator = makeCoordinator();
    ASSERT_EQ(coordinator->activeID(), second.id);
    // Unlike openSheet, this ties the sheet to the coordinator: it shows the active profile, and
    // its save goes through to the store.
    auto* sheet = WorkspaceSyncConfigSheet::zeigen(&window, coordinator);
    QApplication::processEvents();
    EXPECT_EQ(sheet->workspaceField()->text(), QStringLiteral("buero"));
    sheet->workspaceField()->setText("zweites");
    sheet->findChild<ui::KelvoSheetConfirm*>()->click();
    // Runs what the save has queued on the executor before the store is read; otherwise the load
    // below could still see the old set.
    main.runUntil([&] { return main.pendingCount() == 0; }, std::chrono::seconds(60));

    const auto stored = store->load("S");
    ASSERT_EQ(stored.profiles.size(), 2u);
    // Compares the whole first profile, so a lost key or token of the profile that was not edited
    // would show here.
    EXPECT_EQ(stored.profiles[0], first);
    EXPECT_EQ(stored.profiles[1].workspaceIdentifier, "zweites");
    EXPECT_EQ(stored.profiles[1].accessKey, "key-2");
    EXPECT_EQ(stored.activeID, second.id);
}

// One column padded 9 with 9 between title, form and buttons, at least 420 × 220, the title in the
// title font; no dividers.
TEST_F(VersionSyncViewTest, SheetLayoutIsItsOwnColumn) {
    SheetResult result;
    auto* sheet = openSheet(window, configured(1), result);
    // Gives a widget's rectangle in the sheet's coordinates, however deeply it is nested, so that
    // positions can be compared with each other.
    const auto box = [&](QWidget* widget) {
        return QRect(widget->mapTo(sheet, QPoint(0, 0)), widget->size());
    };
    EXPECT_EQ(sheet->minimumSize(), QSize(420, 220));
    EXPECT_EQ(sheet->width(), 420);
    EXPECT_GE(sheet->height(), 220);
    EXPECT_TRUE(sheet->findChildren<ui::KelvoTrennlinie*>().isEmpty());
    auto* title = sheet->findChild<QLabel*>(QStringLiteral("kelvo.versionSync.configTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Team-Sync-Verbindung"));
    EXPECT_EQ(title->font(), ui::kelvoFont(ui::DesignTokens::Typography::title));
    EXPECT_EQ(box(title).topLeft(), QPoint(9, 9));
    const QRect url = box(sheet->baseURLField());
    // A QRect's bottom() is its last row, not the one after it, hence the 1 before the gap of 9. A
    // title 20 high starting at row 9 ends at row 28, and the field then starts at 38.
    EXPECT_EQ(url.top(), box(title).bottom() + 1 + 9);
    const QRect save = box(sheet->findChild<ui::KelvoSheetConfirm*>());
    // In a sheet 420 wide the button's last column is 410, which leaves columns 411 to 419, nine
    // in all, as padding.
    EXPECT_EQ(save.right(), sheet->width() - 9 - 1);
    EXPECT_LE(save.bottom(), sheet->height() - 9 - 1);
    EXPECT_GE(save.top(), box(sheet->sessionTokenField()).bottom() + 1 + 9);
    EXPECT_EQ(sheet->findChild<ui::KelvoSheetCancel*>()->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(sheet->findChild<ui::KelvoSheetConfirm*>()->text(), QStringLiteral("Speichern"));
    sheet->reject();
}

TEST_F(VersionSyncViewTest, PicturesInBothThemes) {
    const QDir folderOut(QStringLiteral(KELVO_BINARY_DIR "/pictures/assetkit"));
    ASSERT_TRUE(QDir().mkpath(folderOut.path()));
    auto coordinator = makeCoordinator();
    auto profile = configured(1);
    profile.lastSyncTimestamp = 1'700'000'000'000;
    coordinator->updateActiveProfile(profile);
    // With a second profile the picture also shows the remove button.
    coordinator->updateActiveProfile(configured(2));
    coordinator->status().set(VersionSyncStatus::offline());
    for (const auto* theme : {&ui::DesignTokens::Themes::light(), &ui::DesignTokens::Themes::dark()}) {
        const QString name = QString::fromStdString(theme->name);
        // Set on the window before the panel and the sheet are built, so both take the theme from
        // their parent.
        ui::setKelvoTheme(&window, *theme);
        auto* view = control(coordinator);
        view->setAutoFillBackground(true);
        view->resize(280, view->sizeHint().height());
        QApplication::processEvents();
        const QImage panel = view->grab().toImage();
        ASSERT_TRUE(panel.save(folderOut.filePath(QStringLiteral("sync-control-%1.png").arg(name))));
        EXPECT_EQ(panel.width(), 280);
        EXPECT_EQ(panel.pixelColor(panel.width() - 2, panel.height() - 2).rgb(),
                  ui::qColor(theme->backgroundPrimary).rgb());
        auto* dot = view->findChild<QWidget*>(QStringLiteral("kelvo.versionSync.dot"));
        EXPECT_EQ(panel.pixelColor(dot->mapTo(view, QPoint(4, 4))).rgb(), QColor(255, 149, 0).rgb());
        delete view;

        SheetResult result;
        auto connection = configured(1);
        connection.secretsReadable = false;
        auto* sheet = openSheet(window, connection, result);
        // An http address with a remote host is refused on confirming, which keeps the sheet open
        // with its error line. Together with the unreadable secrets, the picture then shows both
        // notices.
        sheet->baseURLField()->setText("http://sync.example/v1");
        sheet->findChild<ui::KelvoSheetConfirm*>()->click();
        // The refusal line adds a row: the picture shows the sheet at its new natural height.
        sheet->resize(sheet->sizeHint());
        QApplication::processEvents();
        const QImage image = sheet->grab().toImage();
        ASSERT_TRUE(image.save(folderOut.filePath(QStringLiteral("sync-connection-%1.png").arg(name))));
        EXPECT_EQ(image.width(), 420);
        EXPECT_GE(image.height(), 220);
        EXPECT_EQ(image.pixelColor(2, 2).rgb(), ui::qColor(theme->backgroundPrimary).rgb());
        // The red line under the URL field.
        auto* error = sheet->urlError();
        ASSERT_TRUE(error->isVisible());
        const QRect box(error->mapTo(sheet, QPoint(0, 0)), error->size());
        // Counts clearly red pixels inside the error line's box. The limits allow for some
        // smoothing at the letters' edges: (255, 59, 48) counts, but the same red mixed half with
        // white, about (255, 157, 151), does not. Needing more than 20 rules out a few stray
        // pixels.
        int red = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (const QColor c = image.pixelColor(x, y);
                    c.red() > 180 && c.green() < 120 && c.blue() < 120)
                    ++red;
        EXPECT_GT(red, 20);
        // The result ends with this pass of the loop, and the sheet's callback refers to it, so
        // the sheet goes first.
        delete sheet;
    }
}

} // namespace version_sync_view_tests
